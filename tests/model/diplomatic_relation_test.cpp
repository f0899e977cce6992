/*
 * Pins the text, colours and game effects attached to two enums, plus the thresholds that turn a
 * karma number into a tier. Both display tests walk a table with one row for each enum value, then
 * compare the collected values with allCases, so the table doubles as a check on the enum's
 * contents and order. The remaining tests cover JSON decoding from raw strings and the karma bands
 * with their clamp.
 */
#include "core/model/diplomatic_relation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tilora {
namespace {

using R = DiplomaticRelation;
using Tier = DiplomacyKarmaTier;

TEST(DiplomaticRelationTest, DisplayAttributesOfEveryRelation) {
  struct Row {
    R relation;
    const char* raw;
    const char* name;
    const char* badge;
    const char* color;
    bool hostile;
    bool coalition;
    bool nonAggression;
  };
  const std::vector<Row> rows = {
      {R::neutral, "neutral", "Neutral", "\u2696\uFE0F", "#F96934", false, false, false},
      {R::hostile, "hostile", "At War", "\u2694\uFE0F", "#E63946", true, false, false},
      {R::pact, "pact", "Ally", "\U0001F6E1\uFE0F", "#2EC4B6", false, false, true},
      {R::tradePartner, "tradePartner", "Ally", "\U0001F6E1\uFE0F", "#2EC4B6", false, false, true},
      {R::coalitionAlly, "coalitionAlly", "Ally", "\U0001F6E1\uFE0F", "#00E5FF", false, true, true},
  };
  // Collected in table order. The vector comparison after the loop fails on a missing row, an
  // additional row or a swapped pair, so a new relation must be added above at its declared
  // position.
  std::vector<R> order;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.raw);
    order.push_back(row.relation);
    EXPECT_EQ(rawValue(row.relation), row.raw);
    EXPECT_EQ(displayName(row.relation), row.name);
    EXPECT_EQ(badgeEmoji(row.relation), row.badge);
    EXPECT_EQ(colorHex(row.relation), row.color);
    EXPECT_EQ(isHostile(row.relation), row.hostile);
    EXPECT_EQ(isCoalitionAllied(row.relation), row.coalition);
    EXPECT_EQ(hasNonAggression(row.relation), row.nonAggression);
  }
  EXPECT_EQ(allCases<R>(), order);
}

TEST(DiplomaticRelationTest, DecodesTheRawValueButNotTheLabel) {
  EXPECT_EQ(json::decode<R>(Json("coalitionAlly")), R::coalitionAlly);
  EXPECT_EQ(json::encode(R::tradePartner), Json("tradePartner"));
  // "Ally" is the label of three relations, so it could not pick one. "Hostile" differs from the
  // raw value only in its capital, which shows that matching is case-sensitive.
  EXPECT_THROW(json::decode<R>(Json("Ally")), JsonDecodingError);
  EXPECT_THROW(json::decode<R>(Json("Hostile")), JsonDecodingError);
}

TEST(DiplomacyKarmaTierTest, DisplayAttributesOfEveryTier) {
  struct Row {
    Tier tier;
    const char* raw;
    const char* name;
    const char* badge;
    const char* color;
    std::int64_t defense;
  };
  // Only three tiers change the defence of neighbours: -1 for tarnished, 1 for honorable and 2 for
  // exemplary. The two in between give 0.
  const std::vector<Row> rows = {
      {Tier::tarnished, "tarnished", "Untrusted", "\u26A0\uFE0F", "#E63946", -1},
      {Tier::wary, "wary", "Cautious", "\U0001F441\uFE0F", "#FFB703", 0},
      {Tier::steady, "steady", "Neutral", "\u2696\uFE0F", "#94A3B8", 0},
      {Tier::honorable, "honorable", "Trusted", "\U0001F54A\uFE0F", "#2EC4B6", 1},
      {Tier::exemplary, "exemplary", "Honored", "\U0001F6E1\uFE0F", "#00E5FF", 2},
  };
  std::vector<Tier> order;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.raw);
    order.push_back(row.tier);
    EXPECT_EQ(rawValue(row.tier), row.raw);
    EXPECT_EQ(displayName(row.tier), row.name);
    EXPECT_EQ(badgeEmoji(row.tier), row.badge);
    EXPECT_EQ(colorHex(row.tier), row.color);
    EXPECT_EQ(neighborDefenseModifier(row.tier), row.defense);
  }
  EXPECT_EQ(allCases<Tier>(), order);
  EXPECT_THROW(json::decode<Tier>(Json("Trusted")), JsonDecodingError);
}

TEST(DiplomacyKarmaTierTest, BandsAndClampIncludingValuesOutsideTheRange) {
  EXPECT_EQ(diplomacy_karma::tier(-500), Tier::tarnished);
  // -25 still belongs to the lowest band and -24 starts the next; 39 and 40 mark the upper edge
  // the same way. Values far outside, such as -500, land in the end bands without being clamped
  // first.
  EXPECT_EQ(diplomacy_karma::tier(-25), Tier::tarnished);
  EXPECT_EQ(diplomacy_karma::tier(-24), Tier::wary);
  EXPECT_EQ(diplomacy_karma::tier(0), Tier::steady);
  EXPECT_EQ(diplomacy_karma::tier(39), Tier::honorable);
  EXPECT_EQ(diplomacy_karma::tier(40), Tier::exemplary);
  EXPECT_EQ(diplomacy_karma::tier(500), Tier::exemplary);
  EXPECT_EQ(diplomacy_karma::clamp(-101), diplomacy_karma::minKarma);
  EXPECT_EQ(diplomacy_karma::clamp(101), diplomacy_karma::maxKarma);
  EXPECT_EQ(diplomacy_karma::clamp(-7), -7);
}

}  // namespace
}  // namespace tilora
