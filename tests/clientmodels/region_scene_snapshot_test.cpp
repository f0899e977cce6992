/*
 * Pins down the values that make up a region scene: theme palettes, asset slot names, tile
 * snapshots with their position, height, equality and hash, the order of render tiles, and
 * frontier contacts with their JSON form. Colours and names are compared with literals, so a
 * changed table entry shows up here. The last case ties the seed of a tile to the splitMix64
 * finaliser, on which the height offset of own tiles depends.
 */
#include "core/clientmodels/region_scene_snapshot.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/base/random.hpp"

namespace tilora {
namespace {

using Style = MyRegionThemeStyle;
using Preset = FloatingIslandThemePreset;

// For the default theme the palette has no colours of its own: each one must equal the per-style
// function of the same name, for each style.
TEST(MyRegionThemePaletteTest, StyleColoursAreTheDefaultThemePalette) {
  for (Style style : allCases<Style>()) {
    const auto p = MyRegionThemePalette::palette(style, Preset::defaultTheme);
    EXPECT_EQ(p.style, style);
    EXPECT_EQ(p.skyHex, skyHex(style));
    EXPECT_EQ(p.keyLightHex, keyLightHex(style));
    EXPECT_EQ(p.fillLightHex, fillLightHex(style));
    EXPECT_EQ(p.ambientSkyHex, ambientSkyHex(style));
    EXPECT_EQ(p.edgeAccentHex, edgeAccentHex(style));
    EXPECT_EQ(p.cliffDarkHex, cliffDarkHex(style));
    EXPECT_EQ(p.cliffLightHex, cliffLightHex(style));
    EXPECT_EQ(p.parchmentHex, parchmentHex(style));
    EXPECT_EQ(p.cloudHex, cloudHex(style));
    EXPECT_EQ(p.cloudShadowHex, cloudShadowHex(style));
  }
  // The preset is the same in both checks, so it is the style that decides whether a palette is
  // tactical.
  EXPECT_TRUE(MyRegionThemePalette::palette(Style::tactical, Preset::neonDusk).isTactical());
  EXPECT_FALSE(MyRegionThemePalette::palette(Style::sunlit, Preset::neonDusk).isTactical());
}

TEST(MyRegionThemePaletteTest, PresetColumns) {
  const auto neon = MyRegionThemePalette::palette(Style::sunlit, Preset::neonDusk);
  EXPECT_EQ(neon.preset, Preset::neonDusk);
  EXPECT_EQ(neon.skyHex, "#271847");
  EXPECT_EQ(neon.cloudShadowHex, "#533880");
  const auto obsidian = MyRegionThemePalette::palette(Style::tactical, Preset::obsidianNight);
  EXPECT_EQ(obsidian.skyHex, "#05070C");
  EXPECT_EQ(obsidian.cliffLightHex, "#1E293B");
  EXPECT_EQ(obsidian.cloudShadowHex, "#192332");
  EXPECT_EQ(MyRegionThemePalette::palette(Style::tactical, Preset::coastalSun).fillLightHex, "#2DD4BF");
  EXPECT_EQ(MyRegionThemePalette::palette(Style::sunlit, Preset::sakuraSpring).parchmentHex, "#EFE0E5");
}

TEST(MyRegionThemePaletteTest, InitialiserTakesTheStyleShadowWhenNoneIsGiven) {
  // The nine short texts only fill the required colours. The tenth, the cloud shadow, is left out
  // and must come from the style: the preset is the same here and below, but the two shadows
  // differ.
  const MyRegionThemePalette sunlit(Style::sunlit, Preset::coastalSun, "#1", "#2", "#3", "#4", "#5", "#6", "#7", "#8",
                                    "#9");
  EXPECT_EQ(sunlit.cloudShadowHex, "#9BA9BD");
  const MyRegionThemePalette tactical(Style::tactical, Preset::coastalSun, "#1", "#2", "#3", "#4", "#5", "#6", "#7",
                                      "#8", "#9");
  EXPECT_EQ(tactical.cloudShadowHex, "#1E2D47");
  const MyRegionThemePalette given(Style::tactical, Preset::coastalSun, "#1", "#2", "#3", "#4", "#5", "#6", "#7",
                                   "#8", "#9", "#ABCDEF");
  EXPECT_EQ(given.cloudShadowHex, "#ABCDEF");
}

TEST(MyRegionSlotTest, SlotNames) {
  using Slot = MyRegionAssetSlotIdentifier;
  EXPECT_EQ(Slot::terrainSlug(TerrainBiome::lakeAndRiver), "lirian_tile_crystal_water");
  EXPECT_EQ(Slot::terrainSlug(TerrainBiome::cobblestone), "lirian_terrain_urban_plaza");
  // Neither an improvement nor a home base means there is no structure to draw, so there is no
  // name at all.
  EXPECT_EQ(Slot::structureSlug(std::nullopt, false, 2), std::nullopt);
  EXPECT_EQ(Slot::structureSlug(std::nullopt, true, 2), "lirian_structure_home_base_t2");
  // The home base wins over an improvement on the same tile.
  EXPECT_EQ(Slot::structureSlug(RegionalImprovement::spring, true, 1), "lirian_structure_home_base_t1");
  // Tiers are clamped to 1 through 3, as there are names for those: 0 and -4 become t1, 7 becomes
  // t3. Unit tiers are capped in the same way.
  EXPECT_EQ(Slot::structureSlug(RegionalImprovement::market, false, 0), "lirian_structure_market_t1");
  EXPECT_EQ(Slot::structureSlug(RegionalImprovement::spring, false, -4), "lirian_structure_spring_t1");
  EXPECT_EQ(Slot::structureSlug(RegionalImprovement::market, false, 7), "lirian_structure_market_t3");
  EXPECT_EQ(Slot::unitSlug(CombatUnitType::archer, 3), "lirian_unit_archer_t3");
  EXPECT_EQ(Slot::unitSlug(CombatUnitType::artillery, 9), "lirian_unit_artillery_t3");
}

TEST(MyRegionTileSnapshotTest, SceneMappingAndElevation) {
  // x is 1.7840122 * (q + r / 2) and z is 1.545 * r, so each row is shifted by half a column. For
  // (-3, -2) that gives x = -4 * 1.7840122 and z = -3.09.
  EXPECT_EQ(MyRegionTileSnapshot::axialToWorldXZ(0, 0), (std::pair<float, float>{0, 0}));
  const auto [x1, z1] = MyRegionTileSnapshot::axialToWorldXZ(1, 0);
  EXPECT_FLOAT_EQ(x1, 1.7840122f);
  EXPECT_EQ(z1, 0);
  const auto [x2, z2] = MyRegionTileSnapshot::axialToWorldXZ(0, 1);
  EXPECT_FLOAT_EQ(x2, 0.8920061f);
  EXPECT_FLOAT_EQ(z2, 1.545f);
  const auto [x3, z3] = MyRegionTileSnapshot::axialToWorldXZ(-3, -2);
  EXPECT_FLOAT_EQ(x3, -4 * 1.7840122f);
  EXPECT_FLOAT_EQ(z3, -3.09f);

  // Levels of 1 and below, negative ones included, lie flat.
  EXPECT_EQ(MyRegionTileSnapshot::dioramaElevation(-3), 0);
  EXPECT_EQ(MyRegionTileSnapshot::dioramaElevation(0), 0);
  EXPECT_EQ(MyRegionTileSnapshot::dioramaElevation(1), 0);
  // 0.264 is 0.066 for each of the four levels above 1. The rise then slows, since at that rate
  // level 15 would reach 0.924 and not 0.657.
  EXPECT_FLOAT_EQ(MyRegionTileSnapshot::dioramaElevation(5), 0.264f);
  EXPECT_NEAR(MyRegionTileSnapshot::dioramaElevation(15), 0.657, 0.001);
  // Exact equality shows that the height has levelled off by 15, so a very high level can't raise
  // a tile without limit.
  EXPECT_EQ(MyRegionTileSnapshot::dioramaElevation(15), MyRegionTileSnapshot::dioramaElevation(40));
  EXPECT_LT(MyRegionTileSnapshot::dioramaElevation(6), MyRegionTileSnapshot::dioramaElevation(7));
}

TEST(MyRegionTileSnapshotTest, InitialiserPutsUnitAndNodeLast) {
  // The arguments are positional, with several flags in a row. They alternate between false and
  // true, so neighbouring ones differ and a slip by one place shows in the checks below.
  const MyRegionTileSnapshot tile({1, 2}, 1, 2, 0.5f, 0.1f, 0.25f, 0.0f, TerrainBiome::desert, 3, 10,
                                  RegionalImprovement::market, 2, false, true, false, true, false, {}, 99,
                                  MyRegionTileAffiliation::owned, "#112233", true, false,
                                  RangedAttackKind::mortar, CombatUnitState(CombatUnitType::beam, 2),
                                  RegionalResourceNode::tactical(TacticalResourceType::ore));
  EXPECT_EQ(tile.structureTier, 2);
  EXPECT_TRUE(tile.isUnderSiege);
  EXPECT_TRUE(tile.isSelected);
  EXPECT_EQ(tile.combatUnit, CombatUnitState(CombatUnitType::beam, 2));
  EXPECT_EQ(tile.resourceNode, RegionalResourceNode::tactical(TacticalResourceType::ore));
  EXPECT_EQ(tile.rangedTargetingKind, RangedAttackKind::mortar);

  // The seed takes part in equality and hashing; both zeros hash alike.
  MyRegionTileSnapshot other = tile;
  other.seed = 100;
  EXPECT_NE(tile, other);
  MyRegionTileSnapshot positive = tile;
  // The two zeros compare equal but have different bits. A hash taken straight from the bits would
  // tell them apart and break the rule that equal values hash alike, on which unordered containers
  // rely.
  positive.lrElevation = 0.0f;
  MyRegionTileSnapshot negative = tile;
  negative.lrElevation = -0.0f;
  EXPECT_EQ(positive, negative);
  EXPECT_EQ(std::hash<MyRegionTileSnapshot>{}(positive), std::hash<MyRegionTileSnapshot>{}(negative));
  // tile already has an lrElevation of zero, so positive is a duplicate of it. other differs in
  // its seed and is kept, which makes two entries.
  std::unordered_set<MyRegionTileSnapshot> set{tile, other, positive};
  EXPECT_EQ(set.size(), 2U);
}

TEST(MyRegionSceneSnapshotTest, AllRenderTilesPutsOwnTilesFirst) {
  MyRegionSceneSnapshot snapshot;
  MyRegionTileSnapshot a, b, c;
  a.coordinate = {0, 0};
  b.coordinate = {1, 0};
  c.coordinate = {5, 5};
  snapshot.tiles = {a, b};
  // With no surrounding tiles the result is just the own tiles, in their given order.
  EXPECT_EQ(snapshot.allRenderTiles(), snapshot.tiles);
  snapshot.surroundingTiles = {c};
  EXPECT_EQ(snapshot.allRenderTiles(), (std::vector<MyRegionTileSnapshot>{a, b, c}));
}

TEST(MyRegionFrontierContactTest, JsonKeysAreTheFieldNames) {
  // The direction index, the coordinate and the level all hold different numbers, so keys that
  // were mixed up would not compare equal.
  const MyRegionFrontierContact contact{3, {4, -1}, MyRegionFrontierKind::rivalAtWar, 6, "Crimson Pact"};
  const Json j = contact.toJson();
  EXPECT_EQ(j, Json::parse(R"({"directionIndex":3,"neighborCoordinate":{"q":4,"r":-1},"kind":"rivalAtWar",
                               "neighborLR":6,"factionName":"Crimson Pact"})"));
  EXPECT_EQ(MyRegionFrontierContact::fromJson(j), contact);
  Json missing = j;
  missing.erase("factionName");
  // A missing key is an error and is not replaced by an empty name.
  EXPECT_THROW(MyRegionFrontierContact::fromJson(missing), JsonDecodingError);
  EXPECT_EQ(label(MyRegionFrontierKind::ally), "Allied Border");
  EXPECT_EQ(markerColorHex(MyRegionFrontierKind::raider), "#D62839");
  // Own tiles have no accent colour, so callers must handle the empty result.
  EXPECT_EQ(accentColorHex(MyRegionTileAffiliation::owned), std::nullopt);
  EXPECT_EQ(accentColorHex(MyRegionTileAffiliation::rivalNeutral), "#F97316");
}

TEST(SplitMix64FinalizerTest, IsTheOutputMixWithoutTheIncrement) {
  // The generator step adds the golden-ratio increment before mixing; the
  // finaliser mixes the value as it is.
  for (std::uint64_t x : {0ull, 1ull, 0xDEADBEEFull, ~0ull}) {
    EXPECT_EQ(splitMix64(x), splitMix64Finalizer(x + 0x9E3779B97F4A7C15ull));
  }
  // First output of the reference generator seeded with 0.
  EXPECT_EQ(splitMix64Finalizer(0x9E3779B97F4A7C15ull), 0xE220A8397B1DCDAFull);
  // Zero stays zero, because shifting, xor and multiplication can't make a set bit from nothing.
  // The increment is what keeps a generator seeded with 0 from returning 0 first.
  EXPECT_EQ(splitMix64Finalizer(0), 0u);
  // Matches the decoration seed of the biome profile.
  for (HexCoordinate c : {HexCoordinate{0, 0}, HexCoordinate{-7, 3}, HexCoordinate{123456, -98765}}) {
    // Negative coordinates are cast to unsigned before multiplying, so -7 becomes 2^64 - 7 and
    // overflow wraps instead of being undefined. Different factors for q and r keep swapped
    // coordinates from cancelling out. For (0, 0) the input is 0, and so is the seed.
    const std::uint64_t x = (static_cast<std::uint64_t>(c.q) * 0x517CC1B727220A95ull) ^
                            (static_cast<std::uint64_t>(c.r) * 0x9E3779B97F4A7C15ull);
    EXPECT_EQ(splitMix64Finalizer(x), HexBiomeProfile(TerrainBiome::swamp, c).seed);
  }
}

}  // namespace
}  // namespace tilora
