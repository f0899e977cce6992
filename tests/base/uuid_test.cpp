/*
 * Checks the text form of identifiers drawn from random sources and which texts the parser takes
 * back. Fixed seeds make the first two tests repeatable, while the last draws from the default
 * source.
 */
#include "core/base/uuid.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/base/random.hpp"

namespace tilora {
namespace {

TEST(UUIDTest, RandomIsVersion4UpperCase) {
  SeededRandomSource source(42);
  const UUID id = UUID::random(source);
  const std::string text = id.uuidString();
  ASSERT_EQ(text.size(), 36u);
  // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth, whose
  // top two bits are fixed at 10, leaving only 8, 9, A or B.
  EXPECT_EQ(text[14], '4');
  EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
  for (char c : text) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << text;
}

TEST(UUIDTest, SameSeedSameIdentifiers) {
  SeededRandomSource a(7), b(7);
  EXPECT_EQ(UUID::random(a), UUID::random(b));
  EXPECT_NE(UUID::random(a), UUID::random(a));
}

TEST(UUIDTest, ParsesEitherCaseAndWritesUpperCase) {
  auto lower = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  auto upper = UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  ASSERT_TRUE(lower && upper);
  EXPECT_EQ(*lower, *upper);
  EXPECT_EQ(lower->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

TEST(UUIDTest, RefusesMalformedTexts) {
  // Besides the empty text, the cases cover missing hyphens, a last group one digit short or long,
  // a non-hex letter, a wrong separator and braces.
  for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                           "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                           "E621E1F8-C36C-495A-93FC_0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}"}) {
    EXPECT_FALSE(UUID::parse(text)) << text;
  }
}

TEST(UUIDTest, SystemSourceGivesDistinctValues) {
  std::set<UUID> seen;
  for (int i = 0; i < 100; ++i) seen.insert(UUID::random());
  EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
}  // namespace tilora
