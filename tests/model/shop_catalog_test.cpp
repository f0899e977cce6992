// The shop catalogue: its rows, look-ups, derived texts and record format.
#include "core/model/shop_catalog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/player_shop_state.hpp"

namespace tilora {
namespace {

// Reduces the rows to their ids, so that one comparison checks both membership and order and a
// failure prints a short list.
std::vector<std::string> idsOf(const std::vector<ShopCatalogItem>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

TEST(ShopCatalogTest, HoldsTheFifteenItemsInShopOrderByTab) {
  // The rows are grouped by tab, so each tab is one unbroken slice: indices 0 to 4 are speed, 5 to
  // 8 packs and 9 to 14 style. An item added to a group shifts the slice bounds below, and one
  // added near the front also shifts the index limits in the loop.
  const std::vector<std::string> expected = {"speed_2x_1h",
                                             "speed_5x_15m",
                                             "speed_10x_5m",
                                             "walk_booster_1h",
                                             "monthly_realm_pass",
                                             "sidegrade_frost_mortar",
                                             "sidegrade_solar_beam",
                                             "sidegrade_clockwork_siphon",
                                             "pack_coastal_navigators",
                                             "theme_sakura_spring",
                                             "theme_neon_dusk",
                                             "theme_coastal_sun",
                                             "theme_obsidian_night",
                                             "trail_emerald_ribbon",
                                             "border_gilded_trim"};
  EXPECT_EQ(idsOf(ShopCatalog::allItems()), expected);
  EXPECT_EQ(idsOf(ShopCatalog::items(ShopBucket::speed)),
            std::vector<std::string>(expected.begin(), expected.begin() + 5));
  EXPECT_EQ(idsOf(ShopCatalog::items(ShopBucket::packs)),
            std::vector<std::string>(expected.begin() + 5, expected.begin() + 9));
  EXPECT_EQ(idsOf(ShopCatalog::items(ShopBucket::style)),
            std::vector<std::string>(expected.begin() + 9, expected.end()));

  // Only the boosts are consumable; only priced items can be bought.
  for (std::size_t i = 0; i < ShopCatalog::allItems().size(); ++i) {
    const ShopCatalogItem& item = ShopCatalog::allItems()[i];
    SCOPED_TRACE(item.id);
    // Rows 0 to 3 are the boosts. Row 4, the realm pass, is neither a consumable boost nor for
    // sale for credits, which is why the two limits differ by one.
    EXPECT_EQ(item.isConsumableBoost(), i < 4);
    EXPECT_EQ(item.canUnlockWithCredits(), i >= 5);
  }
}

TEST(ShopCatalogTest, RowsCarryTheirPricesEffectsAndTexts) {
  const auto tempo = ShopCatalog::item("speed_2x_1h");
  // A look-up can come back empty, so the test stops here rather than read fields through nothing.
  ASSERT_TRUE(tempo);
  EXPECT_EQ(tempo->title, "2\u00D7 Tempo (1 hr)");
  EXPECT_EQ(tempo->boostMultiplier, 2.0);
  EXPECT_EQ(tempo->boostDurationSeconds, 3600.0);

  const auto walk = ShopCatalog::item("walk_booster_1h");
  ASSERT_TRUE(walk);
  EXPECT_TRUE(walk->isWalkBooster);
  // A walk booster has a duration but no multiplier, so code that reads one of these fields cannot
  // assume that the other is set. The realm pass below has neither.
  EXPECT_FALSE(walk->boostMultiplier);
  EXPECT_EQ(walk->boostDurationSeconds, 3600.0);

  const auto pass = ShopCatalog::item("monthly_realm_pass");
  ASSERT_TRUE(pass);
  EXPECT_TRUE(pass->isRealmPass);
  EXPECT_FALSE(pass->boostDurationSeconds);
  EXPECT_FALSE(pass->boostMultiplier);

  const auto pack = ShopCatalog::item("pack_coastal_navigators");
  ASSERT_TRUE(pack);
  EXPECT_FALSE(pack->cosmeticSlot);
  // The parts follow the order of the premium enum, silk, dyes, gems, gold, and kinds that are not
  // part of the price are left out.
  EXPECT_EQ(pack->creditCostSummary(), "4 Silk \u00B7 4 Dyes \u00B7 2 Gold");
  EXPECT_EQ(ShopCatalog::item("theme_obsidian_night")->creditCostSummary(), "4 Gems");
  EXPECT_EQ(ShopCatalog::item("sidegrade_frost_mortar")->creditCostSummary(), "4 Gems \u00B7 2 Gold");

  const auto border = ShopCatalog::item("border_gilded_trim");
  ASSERT_TRUE(border);
  EXPECT_EQ(border->cosmeticSlot, ShopCosmeticSlot::territoryBorder);
  EXPECT_EQ(border->systemImage, "square.dashed");
}

TEST(ShopCatalogTest, LooksItemsUpByTheExactID) {
  const auto neon = ShopCatalog::item("theme_neon_dusk");
  ASSERT_TRUE(neon);
  // Index 10, counted from 0, is this theme's place in the shop order, so moving rows means
  // changing this number.
  EXPECT_EQ(*neon, ShopCatalog::allItems()[10]);
  EXPECT_EQ(neon->cosmeticSlot, ShopCosmeticSlot::islandTheme);
  EXPECT_EQ(neon->themePreset, FloatingIslandThemePreset::neonDusk);
  EXPECT_EQ(neon->subtitle, "Twilight magenta and electric cyan lighting for My Region.");
  // Neither letter case nor a trailing blank is forgiven, and an id without a row gives an empty
  // result rather than an error.
  for (const char* other : {"THEME_NEON_DUSK", "Theme_neon_dusk", "", "theme_neon_dusk ", "nope"}) {
    EXPECT_FALSE(ShopCatalog::item(other)) << other;
  }
}

TEST(ShopCatalogTest, EnumerationsHaveTheirRawValuesAndNames) {
  EXPECT_EQ(id(ShopBucket::speed), "Speed");
  EXPECT_EQ(displayName(ShopBucket::speed), "Speed & Momentum");
  EXPECT_EQ(displayName(ShopBucket::packs), "Signature Packs");
  EXPECT_EQ(systemImage(ShopBucket::style), "paintpalette.fill");
  EXPECT_EQ(enumFromRawValue<ShopBucket>("Packs"), ShopBucket::packs);
  // Bucket raw values are capitalised, so the lower-case name finds nothing. Cosmetic slots
  // differ: their raw value is the case name as it stands.
  EXPECT_FALSE(enumFromRawValue<ShopBucket>("packs"));
  EXPECT_EQ(displayName(ShopCosmeticSlot::territoryBorder), "Territory Border");
  EXPECT_EQ(id(ShopCosmeticSlot::unitVariant), "unitVariant");
  EXPECT_EQ(displayName(FloatingIslandThemePreset::defaultTheme), "Classic Sunlit");
  EXPECT_EQ(allCases<FloatingIslandThemePreset>().front(), FloatingIslandThemePreset::defaultTheme);
  EXPECT_EQ(rawValue(ShopUnlockMethod::credits), "credits");
}

TEST(ShopCatalogTest, ItemsRoundTripThroughJsonWithOptionalFieldsLeftOut) {
  for (const ShopCatalogItem& item : ShopCatalog::allItems()) {
    SCOPED_TRACE(item.id);
    const Json j = item.toJson();
    // An empty optional is left out of the object, not written as null, so the presence of the key
    // must mirror has_value() for every row.
    EXPECT_EQ(j.contains("boostMultiplier"), item.boostMultiplier.has_value());
    EXPECT_EQ(j.contains("cosmeticSlot"), item.cosmeticSlot.has_value());
    EXPECT_EQ(j.contains("themePreset"), item.themePreset.has_value());
    EXPECT_EQ(ShopCatalogItem::fromJson(j), item);
  }
  const Json mortar = ShopCatalog::item("sidegrade_frost_mortar")->toJson();
  // Prices are keyed by the raw text of the resource, so a change to those texts would also change
  // this record format.
  EXPECT_EQ(mortar.at("creditCost"), Json::parse(R"({"Gems": 4, "Gold": 2})"));
  EXPECT_EQ(mortar.at("bucket"), "Packs");
  EXPECT_EQ(mortar.at("cosmeticSlot"), "unitVariant");
}

TEST(ShopCatalogTest, DecodingFillsDefaultsAndDropsUnusablePrices) {
  // Apart from the price, only id, title and bucket are given; the other fields must take
  // defaults. In the price map Gems is dropped for its zero and Amber because no such kind exists,
  // which leaves Gold at 2.
  const auto item = ShopCatalogItem::fromJson(
      Json::parse(R"({"id": "x", "title": "X", "bucket": "Style", "creditCost": {"Gems": 0, "Amber": 3, "Gold": 2}})"));
  EXPECT_EQ(item.creditCost, (std::map<PremiumResourceType, std::int64_t>{{PremiumResourceType::gold, 2}}));
  EXPECT_EQ(item.subtitle, "");
  EXPECT_EQ(item.systemImage, "bag.fill");
  EXPECT_FALSE(item.isWalkBooster);
  EXPECT_FALSE(item.cosmeticSlot);

  // Unknown names are tolerated among the prices but not here: a bad bucket, slot or preset fails
  // the whole item, and so does a missing id. The second text fails only because "style" is in
  // lower case.
  for (const char* bad : {R"({"title": "X", "bucket": "Style"})", R"({"id": "x", "title": "X", "bucket": "style"})",
                          R"({"id": "x", "title": "X", "bucket": "Style", "cosmeticSlot": "hat"})",
                          R"({"id": "x", "title": "X", "bucket": "Style", "themePreset": "pink"})"}) {
    EXPECT_THROW(ShopCatalogItem::fromJson(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

TEST(ShopCatalogTest, EquippedThemePresetFollowsTheIslandThemeSlot) {
  PlayerShopState state;
  EXPECT_EQ(state.equippedThemePreset(), FloatingIslandThemePreset::defaultTheme);
  // The state stores an item id, and the preset comes from the catalogue row with that id. A
  // stored id can therefore name an item that the catalogue does not hold, which the loop below
  // covers.
  state.equippedCosmetics[ShopCosmeticSlot::islandTheme] = "theme_sakura_spring";
  EXPECT_EQ(state.equippedThemePreset(), FloatingIslandThemePreset::sakuraSpring);
  // Unknown items and items without a preset fall back to the default.
  for (const char* id : {"theme_retired", "trail_emerald_ribbon"}) {
    state.equippedCosmetics[ShopCosmeticSlot::islandTheme] = id;
    EXPECT_EQ(state.equippedThemePreset(), FloatingIslandThemePreset::defaultTheme) << id;
  }
  // Another slot does not choose the island's preset.
  state.equippedCosmetics.clear();
  // This item does carry a preset, as the look-up test shows, so getting the default here proves
  // that the slot decides and not merely the item.
  state.equippedCosmetics[ShopCosmeticSlot::walkTrail] = "theme_neon_dusk";
  EXPECT_EQ(state.equippedThemePreset(), FloatingIslandThemePreset::defaultTheme);
}

}  // namespace
}  // namespace tilora
