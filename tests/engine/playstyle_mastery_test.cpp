/*
 * Checks how a mastery record turns XP into tiers, progress and perks, and how it is read from and
 * written to JSON. The tier is stored beside the XP rather than computed on each read, so the two
 * can disagree until an award brings them together. Progress and perks follow the stored tier.
 */
#include "core/engine/playstyle_mastery.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using M = PlaystyleMasteryState;

TEST(PlaystyleMasteryTest, AwardingXPRaisesTheTierButNeverLowersIt) {
  M a(Playstyle::explorer, 90, 1, 0);
  // 90 + 15 = 105 passes the threshold of 100, so the new tier is returned. The true flag also
  // raises the quest count.
  EXPECT_EQ(a.awardXP(15, true), 2);
  EXPECT_EQ(a, M(Playstyle::explorer, 105, 2, 1));

  M b(Playstyle::builder);
  EXPECT_EQ(b.awardXP(300, true), 3);
  EXPECT_EQ(b.progressToNextTier(), 1.0);
  EXPECT_EQ(b.nextTierXPThreshold(), std::nullopt);
  EXPECT_EQ(b.nextLockedPerk(), std::nullopt);

  // Zero and negative awards leave the XP at 40, yet both calls count a quest, taking the count
  // from 2 to 4.
  M c(Playstyle::builder, 40, 1, 2);
  EXPECT_EQ(c.awardXP(0, true), std::nullopt);
  EXPECT_EQ(c.awardXP(-5, true), std::nullopt);
  EXPECT_EQ(c, M(Playstyle::builder, 40, 1, 4));

  // A stored tier is not raised to match the XP until the next award.
  M d(Playstyle::builder, 300, 1, 0);
  EXPECT_EQ(d.tier, 1);
  EXPECT_EQ(d.awardXP(1, false), 3);

  M e(Playstyle::builder, 300, 5, 0);
  EXPECT_EQ(e.tier, 3);
  // The constructor caps the tier at 3, but a direct write to the field isn't capped; the next
  // award brings it back and reports no tier gain.
  e.tier = 5;
  EXPECT_EQ(e.awardXP(1, false), std::nullopt);
  EXPECT_EQ(e.tier, 3);
}

TEST(PlaystyleMasteryTest, ProgressTowardTheNextTier) {
  // Tier 2 spans 100 to 250 XP, so 175 gives 75 / 150 = 0.5. XP below the tier's base gives 0
  // rather than a negative value.
  EXPECT_DOUBLE_EQ(M(Playstyle::explorer, 175, 2, 0).progressToNextTier(), 0.5);
  EXPECT_DOUBLE_EQ(M(Playstyle::explorer, 90, 2, 0).progressToNextTier(), 0.0);
  EXPECT_DOUBLE_EQ(M(Playstyle::explorer, 25, 1, 0).progressToNextTier(), 0.25);
  EXPECT_EQ(M(Playstyle::explorer, 0, 2, 0).currentTierBaseXP(), 100);
}

TEST(PlaystyleMasteryTest, PerksFollowStyleAndTier) {
  const M strategist(Playstyle::strategist, 120, 2, 0);
  std::vector<std::string> titles;
  for (const auto& p : strategist.unlockedPerks()) titles.push_back(p.title());
  EXPECT_EQ(titles, (std::vector<std::string>{"Home Base Defense", "Outpost Offensive"}));
  ASSERT_TRUE(strategist.nextLockedPerk().has_value());
  EXPECT_EQ(strategist.nextLockedPerk()->title(), "Relentless Siege");
  EXPECT_EQ(strategist.homeBaseDefenseBonus(), 1);
  EXPECT_EQ(strategist.fortifiedAttackBonus(), 1);
  EXPECT_EQ(strategist.bonusSiegeAttrition(), 0);
  EXPECT_EQ(strategist.structuredTileMaxLRBonus(), 0);

  // With 0 XP the tier 2 perks still apply, since the stored tier decides.
  const M explorer(Playstyle::explorer, 0, 2, 0);
  EXPECT_EQ(explorer.trailheadStrideBonusLR(), 1);
  EXPECT_TRUE(explorer.hasFreeFirstFootholdPerStride());
  EXPECT_EQ(explorer.strideVisionRadiusBonus(), 0);

  const M builder(Playstyle::builder, 300, 3, 0);
  EXPECT_EQ(builder.structuredTileMaxLRBonus(), 5);
  EXPECT_TRUE(builder.builderStartingResourceBonus().isEmpty());
  EXPECT_EQ(builder.structureUpgradeLRDiscount(), 0);
  EXPECT_EQ(builder.homeBaseDefenseBonus(), 0);
}

// A missing tier is derived from the XP, while a stored one wins even if the XP would give more,
// subject to the cap of 3. Negative XP becomes 0, but a value of the wrong type throws.
TEST(PlaystyleMasteryTest, ReadingIsLenient) {
  EXPECT_EQ(M::fromJson(Json::parse(R"({"xp": -20})")), M(Playstyle::explorer, 0, 1, 0));
  EXPECT_EQ(M::fromJson(Json::parse(R"({"playstyle": "Builder", "xp": 120})")), M(Playstyle::builder, 120, 2, 0));
  EXPECT_EQ(M::fromJson(Json::parse(R"({"xp": 300, "tier": 1})")).tier, 1);
  EXPECT_EQ(M::fromJson(Json::parse(R"({"tier": 9, "completedQuestCount": null})")).tier, 3);
  EXPECT_THROW(M::fromJson(Json::parse(R"({"xp": "many"})")), JsonDecodingError);

  const M saved(Playstyle::strategist, 260, 3, 4);
  EXPECT_EQ(saved.toJson(), Json::parse(R"({"playstyle":"Strategist","xp":260,"tier":3,"completedQuestCount":4})"));
  EXPECT_EQ(M::fromJson(saved.toJson()), saved);
}

}  // namespace
}  // namespace tilora
