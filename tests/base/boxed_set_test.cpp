/*
 * Holds BoxedSet to the behaviour of std::set: sorted iteration, no duplicates, deep copies and
 * comparison with a std::set. Special attention goes to the empty state, which must look the same
 * whether a set was never filled, was emptied by erase or clear, or was built from an empty
 * std::set.
 */
#include "core/base/boxed_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tilora {
namespace {

std::vector<std::string> listed(const BoxedSet<std::string>& ids) { return {ids.begin(), ids.end()}; }

TEST(BoxedSet, ReadsLikeASortedSet) {
  BoxedSet<std::string> ids;
  EXPECT_TRUE(ids.empty());
  // Iteration, lookup and erase have to work before anything was ever inserted.
  EXPECT_EQ(ids.begin(), ids.end());
  EXPECT_FALSE(ids.contains("p"));
  EXPECT_EQ(ids.find("p"), ids.end());
  EXPECT_EQ(ids.erase("p"), 0u);

  EXPECT_TRUE(ids.insert("p2").second);
  EXPECT_TRUE(ids.insert(std::string("p1")).second);
  // The second "p2" is a duplicate: insert reports false and the size counts it once.
  EXPECT_FALSE(ids.insert("p2").second);
  const std::vector<std::string> more{"p3", "p0"};
  ids.insert(more.begin(), more.end());
  EXPECT_EQ(listed(ids), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids.count("p1"), 1u);
  EXPECT_EQ(*ids.find("p3"), "p3");
  EXPECT_EQ(ids, (std::set<std::string>{"p0", "p1", "p2", "p3"}));
  const std::set<std::string> sub{"p1", "p3"};
  // std::includes requires both ranges to be sorted, so this relies on ascending iteration.
  EXPECT_TRUE(std::includes(ids.begin(), ids.end(), sub.begin(), sub.end()));
}

TEST(BoxedSet, EmptiedSetsEqualNeverFilledOnes) {
  BoxedSet<std::string> ids = {"a", "b"};
  // Erasing the last element has to lead back to a state equal to a new set.
  ids.erase("a");
  ids.erase("b");
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(ids, BoxedSet<std::string>());
  EXPECT_EQ(ids, std::set<std::string>());
  ids = {"c"};
  ids.clear();
  EXPECT_EQ(ids, BoxedSet<std::string>());
  EXPECT_EQ(BoxedSet<std::string>(std::set<std::string>()), BoxedSet<std::string>());
}

TEST(BoxedSet, CopiesAreDeep) {
  BoxedSet<std::string> a = {"a"};
  BoxedSet<std::string> b = a;
  b.insert("b");
  EXPECT_EQ(listed(a), std::vector<std::string>{"a"});
  a = b;  // over a held set
  // Changing b after the assignment shows that a received its own elements: a keeps both, b only
  // "b".
  b.erase("a");
  EXPECT_EQ(listed(a), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(listed(b), std::vector<std::string>{"b"});
  const BoxedSet<std::string>& same = a;
  // Assigning a set to itself must keep its two elements.
  a = same;
  EXPECT_EQ(a.size(), 2u);
  a = BoxedSet<std::string>();
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(listed(b), std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace tilora
