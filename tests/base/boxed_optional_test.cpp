/*
 * Holds BoxedOptional to the behaviour of std::optional, first by comparing an empty and a filled
 * pair side by side, then by walking one box through copies, assignments, reset, emplace and a
 * move. Each step of that walk starts from the state the previous one left, so their order
 * matters.
 */
#include "core/base/boxed_optional.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tilora {
namespace {

TEST(BoxedOptional, ComparesLikeStdOptional) {
  const BoxedOptional<std::string> none;
  const BoxedOptional<std::string> ne = std::string("NE");
  const std::optional<std::string> stdNone;
  const std::optional<std::string> stdNE = "NE";
  // The members are references, so the named boxes above are compared directly and must outlive
  // the cases.
  struct Case {
    const BoxedOptional<std::string>& box;
    const std::optional<std::string>& same;
  };
  for (const Case& c : {Case{none, stdNone}, Case{ne, stdNE}}) {
    EXPECT_EQ(c.box.has_value(), c.same.has_value());
    EXPECT_TRUE(c.box == c.same);
    EXPECT_TRUE(c.box == BoxedOptional<std::string>(c.same));
    EXPECT_EQ(c.box == std::nullopt, !c.same);
    EXPECT_EQ(c.box == "NE", c.same == "NE");
    EXPECT_EQ(c.box.value_or("none"), c.same.value_or("none"));
    EXPECT_EQ(static_cast<std::optional<std::string>>(c.box), c.same);
  }
  EXPECT_FALSE(none == ne);
  EXPECT_FALSE(ne == stdNone);
  EXPECT_FALSE(none == stdNE);
  EXPECT_FALSE(ne == "SW");
  EXPECT_THROW((void)none.value(), std::bad_optional_access);
}

TEST(BoxedOptional, CopiesAreDeepAndAssignmentsReplace) {
  BoxedOptional<std::string> a = "NE";
  BoxedOptional<std::string> b = a;
  *b = "SW";
  EXPECT_EQ(a, "NE");
  EXPECT_EQ(b, "SW");

  b = a;  // over a held value
  EXPECT_EQ(b, "NE");
  // Source and target are the same box here; dropping the held value before copying it would lose
  // "NE".
  const BoxedOptional<std::string>& same = b;
  b = same;  // onto itself
  EXPECT_EQ(b, "NE");
  // Emptying the source must leave the earlier copy untouched.
  a.reset();
  EXPECT_EQ(b, "NE");
  b = a;  // an empty one empties
  EXPECT_FALSE(b);

  b = std::optional<std::string>("W");
  EXPECT_EQ(b, "W");
  b = std::optional<std::string>();
  EXPECT_FALSE(b.has_value());
  // The arguments go to the string constructor, giving three x characters, and b is empty at this
  // point, so emplace must also work without a held value.
  b.emplace(3, 'x');
  EXPECT_EQ(*b, "xxx");
  BoxedOptional<std::string> moved = std::move(b);
  EXPECT_EQ(moved, "xxx");
  moved = std::nullopt;
  EXPECT_EQ(moved, std::nullopt);
}

}  // namespace
}  // namespace tilora
