/*
 * Pins the improvement vocabularies, the per-tier and build-cost values and the structure upgrade
 * recipes to literal numbers and strings. Raw value strings are also the JSON form, so a changed
 * spelling breaks both the vocabulary checks and the decoding checks. Two decoding policies sit
 * side by side: regional improvements turn legacy and unknown names into market, while home base
 * improvements and structure categories throw. Tier getters clamp odd tiers into range, but the
 * recipe lookup answers them with nullopt.
 */
#include "core/model/improvements.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

TEST(RegionalImprovementTest, Vocabulary) {
  EXPECT_EQ(allCases<RegionalImprovement>(), (std::vector{RegionalImprovement::market, RegionalImprovement::spring}));
  EXPECT_EQ(rawValue(RegionalImprovement::spring), "Spring");
  EXPECT_EQ(category(RegionalImprovement::spring), StructureCategory::economy);
  EXPECT_EQ(rawValue(StructureCategory::economy), "Economy");
  EXPECT_EQ(resourceRequirement(RegionalImprovement::market), ResourceBundle::zero());
  EXPECT_EQ(description(RegionalImprovement::spring),
            "Bubbles +1 LR/m onto adjacent friendly stacks below cap (T1: 2, T2: 4, T3: 6 lowest neighbors).");
  // The plain raw value lookup does not know legacy names. "Windmill" is nullopt here although
  // fromLegacyRawValue maps it to market.
  EXPECT_EQ(enumFromRawValue<RegionalImprovement>("Windmill"), std::nullopt);
}

TEST(RegionalImprovementTest, LegacyNames) {
  // Matching is case sensitive, so "spring" is as unknown as "Archer". The nullopt lets a caller
  // tell an unknown name from a real market.
  const std::pair<const char*, std::optional<RegionalImprovement>> cases[] = {
      {"Market", RegionalImprovement::market},
      {"Windmill", RegionalImprovement::market},
      {"Hydroelectric Dam", RegionalImprovement::market},
      {"Trading Post", RegionalImprovement::market},
      {"Trade Hub", RegionalImprovement::market},
      {"Spring", RegionalImprovement::spring},
      {"spring", std::nullopt},
      {"Archer", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(regionalImprovement::fromLegacyRawValue(text), expected) << text;
  }
}

TEST(RegionalImprovementTest, JsonReadFallsBackToMarket) {
  EXPECT_EQ(json::decode<RegionalImprovement>(Json("Trade Hub")), RegionalImprovement::market);
  EXPECT_EQ(json::decode<RegionalImprovement>(Json("Spring")), RegionalImprovement::spring);
  // A string the legacy lookup rejects becomes market rather than an error, so a wrongly cased
  // "spring" changes the building instead of failing.
  EXPECT_EQ(json::decode<RegionalImprovement>(Json("spring")), RegionalImprovement::market);
  EXPECT_EQ(json::decode<RegionalImprovement>(Json("Castle")), RegionalImprovement::market);
  // The fallback covers unknown text only; a value of the wrong JSON type still throws.
  EXPECT_THROW(json::decode<RegionalImprovement>(Json(1)), JsonDecodingError);
  EXPECT_EQ(json::encode(RegionalImprovement::spring), Json("Spring"));
}

TEST(RegionalImprovementTest, PerTierValuesClampTiers) {
  namespace ri = regionalImprovement;
  // Each row is tier, market yield, vault bonus, spring targets and tile bonus. Tiers clamp to 1
  // through 3, so 0 repeats the tier 1 row and 7 repeats the tier 3 row. The literals of the first
  // tuple fix the element type for the braced rows after it.
  for (auto [tier, yield, vault, springs, bonus] : {std::tuple{0LL, 1.0, 10LL, 2LL, 0LL},
                                                    {1, 1.0, 10, 2, 0},
                                                    {2, 1.5, 15, 4, 2},
                                                    {3, 2.0, 20, 6, 5},
                                                    {7, 2.0, 20, 6, 5}}) {
    EXPECT_EQ(ri::marketYieldPerFriendlyNeighbor(tier), yield) << tier;
    EXPECT_EQ(ri::marketVaultCapBonus(tier), vault) << tier;
    EXPECT_EQ(ri::springTargetCount(tier), springs) << tier;
    // Both improvements share one bonus table, and its steps are uneven: 0, 2, then 5.
    EXPECT_EQ(maxTileLRBonus(RegionalImprovement::market, tier), bonus) << tier;
    EXPECT_EQ(maxTileLRBonus(RegionalImprovement::spring, tier), bonus) << tier;
  }
}

TEST(RegionalImprovementTest, BuildCostGrowsWithOwnedCount) {
  // The owned count clamps to 0 through 2 and each step adds 2: one owned gives a minimum of 6 + 2
  // = 8, while five owned stays at 10 like two owned. The cost is one below the minimum in each
  // row.
  for (auto [owned, minimum, cost] : {std::tuple{-1LL, 6LL, 5LL}, {0, 6, 5}, {1, 8, 7}, {2, 10, 9}, {5, 10, 9}}) {
    EXPECT_EQ(regionalImprovement::buildMinimumTileLR(owned), minimum) << owned;
    EXPECT_EQ(regionalImprovement::buildStackCompressionCost(owned), cost) << owned;
  }
  // Home base buildings have fixed constants, equal to the regional values for an owned count of
  // 0.
  EXPECT_EQ(homeBaseImprovement::buildMinimumTileLR, 6);
  EXPECT_EQ(homeBaseImprovement::buildStackCompressionCost, 5);
}

TEST(HomeBaseImprovementTest, VocabularyIsStrict) {
  EXPECT_EQ(allCases<HomeBaseImprovement>().size(), 6u);
  EXPECT_EQ(systemImage(HomeBaseImprovement::transitHub), "arrow.triangle.branch");
  EXPECT_EQ(json::decode<HomeBaseImprovement>(Json("Town Hall")), HomeBaseImprovement::townHall);
  // "townHall" is the name of the C++ case, not its raw value "Town Hall". Accepting it would give
  // one building two spellings in JSON.
  EXPECT_THROW(json::decode<HomeBaseImprovement>(Json("townHall")), JsonDecodingError);
  EXPECT_THROW(json::decode<StructureCategory>(Json("economy")), JsonDecodingError);
  EXPECT_EQ(json::encode(HomeBaseImprovement::synthWorkshop), Json("Synth Workshop"));
}

TEST(HomeBaseImprovementTest, PerTierSteps) {
  namespace hb = homeBaseImprovement;
  EXPECT_EQ(hb::townHallIncomeBonus(0), 0.5);
  EXPECT_EQ(hb::townHallVaultBonus(7), 15);
  EXPECT_EQ(hb::healthDeptHealIntervalTurns(1), 3);
  // The interval shrinks as the tier rises, from 3 at tier 1 to 1 at tier 3, so a smaller number
  // is the better effect.
  EXPECT_EQ(hb::healthDeptHealIntervalTurns(3), 1);
  EXPECT_EQ(hb::healthDeptRespawnShieldBonus(2), 2);
  EXPECT_EQ(hb::scoutGuildWalkRange(2), 20);
  EXPECT_EQ(hb::transitHubHopLimit(9), 4);
  // The steps fall at different tiers.
  EXPECT_EQ(hb::synthWorkshopSlotCount(2), 2);
  // Trade routes reach 2 at tier 2 and stay there, while the vision bonus below waits until tier
  // 3, so the getters cannot share one step rule.
  EXPECT_EQ(hb::civicChapterExtraTradeRoutes(2), 2);
  EXPECT_EQ(hb::civicChapterExtraTradeRoutes(3), 2);
  EXPECT_EQ(hb::scoutGuildVisionBonus(2), 1);
  EXPECT_EQ(hb::scoutGuildVisionBonus(3), 2);
}

TEST(HomeBaseImprovementTest, TierEffectSummaries) {
  using H = HomeBaseImprovement;
  // The texts must agree with the getters: scoutGuildWalkRange(2) is 20 and appears as "20h". Rows
  // for counts of 1 and 2 pin singular and plural ("slot", "slots"), "+1.0" pins the fixed
  // decimal, and tiers 0 and 9 show that the texts clamp as well.
  const std::tuple<H, std::int64_t, const char*> cases[] = {
      {H::townHall, 1, "+0.5 LR/m Home \u00B7 +5 Vault"},
      {H::townHall, 2, "+1.0 LR/m Home \u00B7 +10 Vault"},
      {H::townHall, 9, "+1.5 LR/m Home \u00B7 +15 Vault"},
      {H::healthDepartment, 1, "Heals +1 LR/3m \u00B7 +1 Shield"},
      {H::healthDepartment, 3, "Heals +1 LR/1m \u00B7 +3 Shield"},
      {H::civicChapter, 1, "+1 Trust \u00B7 +1 Trade slot"},
      {H::civicChapter, 2, "+1 Trust \u00B7 +2 Trade slots"},
      {H::scoutGuild, 2, "+1 Vision \u00B7 +1 LR Walk (20h)"},
      {H::scoutGuild, 3, "+2 Vision \u00B7 +1 LR Walk (30h)"},
      {H::transitHub, 0, "Relay LR up to 2 hops"},
      {H::synthWorkshop, 1, "Supplies 1 missing resource"},
      {H::synthWorkshop, 3, "Supplies 2 missing resources"},
  };
  for (const auto& [building, tier, text] : cases) {
    EXPECT_EQ(tierEffectSummary(building, tier), text) << rawValue(building) << " " << tier;
  }
}

TEST(StructureUpgradeRecipeTest, RecipeTable) {
  // Recipes do not clamp. A target tier is either 2 or 3, and nullopt tells the caller that no
  // such upgrade exists.
  for (std::int64_t tier : {1, 4, 0, -1}) EXPECT_EQ(StructureUpgradeRecipe::recipe(tier), std::nullopt) << tier;
  EXPECT_EQ(StructureUpgradeRecipe::recipe(2), (StructureUpgradeRecipe{2, 10, 9, 0, ResourceBundle::zero()}));
  EXPECT_EQ(StructureUpgradeRecipe::recipe(3), (StructureUpgradeRecipe{3, 12, 11, 0, ResourceBundle::zero()}));
}

TEST(StructureUpgradeRecipeTest, JsonRequiresEveryKey) {
  // The lrCost and resources are nonzero, unlike in the recipe table, so losing either field would
  // show. The bundle's middle amount is 0 and is left out of the written JSON.
  const StructureUpgradeRecipe recipe{3, 12, 11, 4, ResourceBundle(1, 0, 2)};
  const Json j = recipe.toJson();
  EXPECT_EQ(j, Json::parse(R"({"targetTier":3,"requiredTileLR":12,"stackCompressionCost":11,"lrCost":4,
                               "resourceCost":{"amounts":{"Wood":1,"Water":2}}})"));
  EXPECT_EQ(StructureUpgradeRecipe::fromJson(j), recipe);
  for (const char* key : {"targetTier", "requiredTileLR", "stackCompressionCost", "lrCost", "resourceCost"}) {
    // Each round starts from a full copy, so the exception can come from the one erased key alone.
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(StructureUpgradeRecipe::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrong = j;
  // A number in quotes is not converted.
  wrong["lrCost"] = "4";
  EXPECT_THROW(StructureUpgradeRecipe::fromJson(wrong), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
