/*
 * Checks a record of season modifiers, whose values are raised to fixed minimums whether they come
 * from the constructor or from JSON, and the enum of season twists with its texts. Reading a
 * record tolerates missing keys but not values of the wrong type, and twist names must match
 * exactly.
 */
#include "core/model/seasonal_rule_modifiers.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tilora {
namespace {

using M = SeasonalRuleModifiers;

TEST(SeasonalRuleModifiersTest, ValuesAreRaisedToTheirMinimums) {
  const M low(0.1, 0.2, -4, 0.0, 0);
  EXPECT_EQ(low, M(0.25, 0.5, 0, 0.5, 3));
  EXPECT_EQ(M::fromJson(Json::parse(R"({"passiveLRMultiplier": 0.1, "raiderBountyMultiplier": 0.2,
      "unitCapBonus": -4, "landmarkYieldMultiplier": 0.0, "startingReserveLR": 0})")),
            low);
  // Ordered comparisons with NaN are false, so a plain "less than the minimum" test would let it
  // through. It has to end at the minimum like any value that is too low.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(M(nan, nan, 0, nan, 12), M(0.25, 0.5, 0, 0.5, 12));
  EXPECT_EQ(M(1, 1, 0, 1, 3).startingReserveLR, 3);
  EXPECT_EQ(M(1, 1, 0, 1, 4).startingReserveLR, 4);
}

TEST(SeasonalRuleModifiersTest, MissingKeysReadAsStandard) {
  EXPECT_EQ(M::fromJson(Json::object()), M::standard());
  // The 2 is raised to 3 on reading as well, and the null does not make the read fail.
  EXPECT_EQ(M::fromJson(Json::parse(R"({"startingReserveLR": 2, "unitCapBonus": null})")).startingReserveLR, 3);
  EXPECT_EQ(M::standard(), M(1.0, 1.0, 0, 1.0, 12));
  const Json written = M::standard().toJson();
  EXPECT_EQ(written.size(), 5u);
  EXPECT_EQ(M::fromJson(written), M::standard());
  EXPECT_THROW(M::fromJson(Json::parse(R"({"unitCapBonus": "two"})")), JsonDecodingError);
}

TEST(SeasonalRuleTwistKindTest, TextsAndStrictDecoding) {
  EXPECT_EQ(displayName(SeasonalRuleTwistKind::lrSurge), "1.5\u00D7 LR Flow");
  EXPECT_EQ(shortBadge(SeasonalRuleTwistKind::raiderBountyRush), "2\u00D7 Raiders");
  EXPECT_EQ(shortBadge(SeasonalRuleTwistKind::coastalFrontier), "Archipelago");
  EXPECT_EQ(systemImage(SeasonalRuleTwistKind::landmarkFortune), "building.columns.fill");
  EXPECT_EQ(id(SeasonalRuleTwistKind::expandedUnitCap), "expandedUnitCap");
  EXPECT_EQ(allCases<SeasonalRuleTwistKind>().front(), SeasonalRuleTwistKind::lrSurge);
  EXPECT_EQ(allCases<SeasonalRuleTwistKind>().back(), SeasonalRuleTwistKind::coastalFrontier);
  using Twists = std::vector<SeasonalRuleTwistKind>;
  EXPECT_EQ(json::decode<Twists>(Json::parse(R"(["lrSurge", "coastalFrontier"])")),
            (Twists{SeasonalRuleTwistKind::lrSurge, SeasonalRuleTwistKind::coastalFrontier}));
  // One unknown name fails the whole list instead of being skipped.
  EXPECT_THROW(json::decode<Twists>(Json::parse(R"(["lrSurge", "LRSurge"])")), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
