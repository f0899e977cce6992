// The tile node: outline colours, what a wild tile skips, unit and prop
// placement, strata, the underside, boulder jitter and the badge height.
#include <gtest/gtest.h>

#include "app/region/models/region_tile_node.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using testing::child;
using testing::countNamedPrefix;
using testing::shapeOf;
using testing::sunlitPalette;
using testing::tacticalPalette;

// Shared starting tile for the tests in this file, which change only the fields they are about. It
// is owned, has no structure or unit set, and its lr of 5 is high enough to show a badge and one
// stratum ring.
MyRegionTileSnapshot ownedTile() {
  MyRegionTileSnapshot tile;
  tile.coordinate = HexCoordinate(3, -2);
  tile.worldX = 1.5f;
  tile.worldY = 0.25f;
  tile.worldZ = -2;
  tile.affiliation = MyRegionTileAffiliation::owned;
  tile.lr = 5;
  tile.lrElevation = 0.2f;
  return tile;
}

// The reference points into root, so it is good only while that tree lives. A call on a temporary
// tree has to finish with the outline in the same expression.
const RegionModelNode& topOutline(const RegionModelNode& root) { return child(root, "HexOutline"); }

TEST(TileNode, RootNamePositionAndLift) {
  auto tile = ownedTile();
  auto root = buildTileNode(tile, sunlitPalette(), "#FF0000");
  EXPECT_EQ(root.name, "hex:3,-2");
  EXPECT_EQ(root.category, kCategoryInteractive);
  // 0.45 is worldY 0.25 plus lrElevation 0.2, so the root carries the tile's whole height and the
  // child nodes are placed relative to it.
  EXPECT_FLOAT_EQ(root.position[1], 0.45f);
  tile.isCommandReady = true;
  root = buildTileNode(tile, sunlitPalette(), "#FF0000");
  // Command readiness raises the root by a further 0.08, from 0.45 to 0.53, and brings the halo,
  // even though the tile is not selected.
  EXPECT_FLOAT_EQ(root.position[1], 0.53f);
  EXPECT_NE(root.find(kSelectionHaloName), nullptr);
}

// Each row fixes one step of the precedence: a ranged target beats selection, and selection beats
// affiliation. The first row sets both flags and still gets the mortar colour at 0.98. The fifth
// is a selected raider tile that shows the selection blue instead of raider red. Only the last
// row, an owned tile with no flags, takes the colour the caller passed.
TEST(TileNode, OutlineColourTable) {
  struct Case {
    bool target, selected;
    std::optional<RangedAttackKind> kind;
    MyRegionTileAffiliation affiliation;
    const char* hex;
    float opacity;
  };
  const auto owned = MyRegionTileAffiliation::owned;
  const auto sun = sunlitPalette();
  // A target with no attack kind gets the same blue as the directional beam, so a missing kind
  // still yields a definite colour.
  for (const Case c : {Case{true, true, RangedAttackKind::mortar, owned, "#FB923C", 0.98f},
                       Case{true, false, RangedAttackKind::archerVolley, owned, "#2EC4B6", 0.98f},
                       Case{true, false, RangedAttackKind::directionalBeamExplode, owned, "#38BDF8", 0.98f},
                       Case{true, false, std::nullopt, owned, "#38BDF8", 0.98f},
                       Case{false, true, std::nullopt, MyRegionTileAffiliation::raider, "#6AD7FE", 0.95f},
                       Case{false, false, std::nullopt, MyRegionTileAffiliation::raider, "#DC2626", 0.88f},
                       Case{false, false, std::nullopt, MyRegionTileAffiliation::rivalAtWar, "#EF4444", 0.88f},
                       Case{false, false, std::nullopt, MyRegionTileAffiliation::rivalNeutral, "#F97316", 0.88f},
                       Case{false, false, std::nullopt, MyRegionTileAffiliation::ally, "#2EC4B6", 0.88f},
                       Case{false, false, std::nullopt, MyRegionTileAffiliation::wild, "#8B7E6A", 0.36f},
                       Case{false, false, std::nullopt, owned, "#FF0000", 0.92f}}) {
    auto tile = ownedTile();
    tile.isRangedTarget = c.target;
    tile.isSelected = c.selected;
    tile.rangedTargetingKind = c.kind;
    tile.affiliation = c.affiliation;
    // The tree is kept in a local because outline is a reference into it. Building it inside the
    // topOutline call would leave that reference dangling for the checks below.
    const auto root = buildTileNode(tile, sun, "#FF0000");
    const auto& outline = topOutline(root);
    EXPECT_EQ(outline.material->diffuseHex, c.hex);
    EXPECT_FLOAT_EQ(outline.material->alpha, c.opacity);
    EXPECT_EQ(outline.category, kCategoryDecorative);
    EXPECT_FLOAT_EQ(shapeOf<HexOutlineShape>(outline).radius, 0.965f);
  }
  auto wild = ownedTile();
  wild.affiliation = MyRegionTileAffiliation::wild;
  // Wild land ignores the faction colour in the tactical theme too, but takes that theme's own
  // grey instead of the sunlit brown.
  EXPECT_EQ(topOutline(buildTileNode(wild, tacticalPalette(), "#F00")).material->diffuseHex, "#64748B");
  EXPECT_FLOAT_EQ(topOutline(buildTileNode(ownedTile(), tacticalPalette(), "#F00")).material->alpha, 0.92f);
  // Without a faction colour an own tile keeps the theme's faint accent.
  EXPECT_EQ(topOutline(buildTileNode(ownedTile(), sun, "")).material->diffuseHex, sun.edgeAccentHex);
  EXPECT_FLOAT_EQ(topOutline(buildTileNode(ownedTile(), sun, "")).material->alpha, 0.24f);
  // The faint accent is theme dependent, 0.4 on tactical against 0.24 on sunlit, whereas an
  // outline in the faction colour is 0.92 on both.
  EXPECT_FLOAT_EQ(topOutline(buildTileNode(ownedTile(), tacticalPalette(), "")).material->alpha, 0.4f);
}

// One's own land carries the faction colour on its top (strongly) and its
// sides (lightly); wild land and other factions' land keep their colours
// whatever colour the caller passes.
TEST(TileNode, OwnTilesTakeAShareOfTheFactionColour) {
  // With no declared return type the lambda returns a copy of the hex, so it can be handed a
  // temporary tree and the result outlives it.
  const auto capHex = [](const RegionModelNode& root) { return child(child(root, "HexBase"), "cap").material->diffuseHex; };
  const auto bodyHex = [](const RegionModelNode& root) {
    return child(child(root, "HexBase"), "body").material->diffuseHex;
  };
  auto tile = ownedTile();
  tile.biome = TerrainBiome::grassland;
  // Grassland "#86B469" / rim "#75614C" towards pure blue: 55 % on a sunlit
  // top, 42 % on a tactical one ("#1F5347"), 22 % on the sides.
  auto root = buildTileNode(tile, sunlitPalette(), "#0000FF");
  // Each channel moves 55 % of the way to blue and is rounded. Red 134 * 0.45 = 60.3 gives 3C,
  // green 180 * 0.45 = 81 gives 51, and blue 105 + 150 * 0.55 = 187.5 rounds up to BC.
  EXPECT_EQ(capHex(root), "#3C51BC");
  EXPECT_EQ(bodyHex(root), "#5B4C73");
  EXPECT_EQ(capHex(buildTileNode(tile, tacticalPalette(), "#0000FF")), "#123094");
  // No faction colour: the biome's own colours.
  EXPECT_EQ(capHex(buildTileNode(tile, sunlitPalette(), "")), "#86B469");

  // Building with two opposite colours and comparing the caps shows that the colour has no effect,
  // without tying the test to what each affiliation's cap looks like.
  for (const auto affiliation : {MyRegionTileAffiliation::wild, MyRegionTileAffiliation::rivalNeutral,
                                 MyRegionTileAffiliation::rivalAtWar, MyRegionTileAffiliation::ally}) {
    tile.affiliation = affiliation;
    EXPECT_EQ(capHex(buildTileNode(tile, sunlitPalette(), "#0000FF")),
              capHex(buildTileNode(tile, sunlitPalette(), "#FF0000")))
        << static_cast<int>(affiliation);
  }
  tile.affiliation = MyRegionTileAffiliation::wild;
  // Wild grassland has a paler cap than the "#86B469" an owned tile shows without a faction
  // colour, so the two must not be merged into one lookup.
  EXPECT_EQ(capHex(buildTileNode(tile, sunlitPalette(), "#0000FF")), "#9FC188");
}

TEST(TileNode, TargetAndSelectedGetsReticleNotHalo) {
  std::vector<std::pair<RangedAttackKind, bool>> reticles;
  RegionTileBuildContext context;
  // The callback records its arguments and returns a bare named node, so the test sees which
  // reticle the builder asks for without depending on the real model.
  context.rangedReticle = [&](RangedAttackKind kind, bool isTarget) {
    reticles.emplace_back(kind, isTarget);
    return RegionModelNode(kRangedReticleName);
  };
  auto tile = ownedTile();
  tile.isRangedTarget = true;
  tile.isSelected = true;
  const auto root = buildTileNode(tile, sunlitPalette(), "#F00", context);
  EXPECT_EQ(root.find(kSelectionHaloName), nullptr);
  ASSERT_EQ(reticles.size(), 1u);
  // No attack kind was set on this tile, so mortar is the reticle's fallback. The outline's
  // fallback for a missing kind is the beam blue, not the mortar orange, so the two defaults
  // differ.
  EXPECT_EQ(reticles[0], std::pair(RangedAttackKind::mortar, true));
  tile.isRangedTarget = false;
  tile.isRangedSource = true;
  tile.rangedTargetingKind = RangedAttackKind::archerVolley;
  // The build is run only for its effect on the callback. The tile is still selected, but now as
  // the source of the attack, so the flag arrives as false and the kind is the one set on the
  // tile.
  buildTileNode(tile, sunlitPalette(), "#F00", context);
  EXPECT_EQ(reticles.back(), std::pair(RangedAttackKind::archerVolley, false));
}

TEST(TileNode, WildTileSkipsStructureUnitAndBadgeButKeepsResourceProp) {
  auto tile = ownedTile();
  tile.affiliation = MyRegionTileAffiliation::wild;
  tile.isHomeBase = true;
  tile.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
  // An lr of 9 would earn a badge on any other affiliation in the badge table below, so its
  // absence here comes from the tile being wild.
  tile.lr = 9;
  tile.resourceNode = RegionalResourceNode(TacticalResourceType::ore);
  const auto root = buildTileNode(tile, sunlitPalette(), "#F00");
  EXPECT_EQ(countNamedPrefix(root, "HomeBaseCitadel"), 0u);
  EXPECT_EQ(countNamedPrefix(root, "Unit_"), 0u);
  EXPECT_EQ(root.find(kLRBadgeName), nullptr);
  const auto& props = child(root, "BiomeProps:Grasslands");
  EXPECT_FLOAT_EQ(props.scale[0], 0.86f);
  EXPECT_EQ(countNamedPrefix(props, "PineTree"), 0u);  // compact
  // The citadel and the archer are not drawn, yet they still push the prop aside and shrink it. A
  // bare tile has it at x 0.42 and full size.
  const auto& prop = child(root, kResourcePropName);
  EXPECT_FLOAT_EQ(prop.position[0], 0.5f);  // the snapshot has a structure and a unit
  EXPECT_FLOAT_EQ(prop.scale[0], 0.84f);
  const auto& base = child(root, "HexBase");
  EXPECT_EQ(base.find("FloatingUnderside"), nullptr);
  EXPECT_FLOAT_EQ(shapeOf<HexPrismShape>(child(base, "cap")).depth, 0.12f);
}

// A badge needs both an lr above zero and a tile that is not wild: an lr of 1 is enough for an
// owner, a raider or an ally, while 50 on wild land shows nothing.
TEST(TileNode, BadgeRulesAndHeights) {
  struct Case {
    MyRegionTileAffiliation affiliation;
    std::int64_t lr;
    bool shown;
  };
  for (const Case c : {Case{MyRegionTileAffiliation::owned, 1, true}, Case{MyRegionTileAffiliation::owned, 0, false},
                       Case{MyRegionTileAffiliation::raider, 1, true}, Case{MyRegionTileAffiliation::ally, 1, true},
                       Case{MyRegionTileAffiliation::rivalNeutral, 0, false}, Case{MyRegionTileAffiliation::wild, 50, false}}) {
    auto tile = ownedTile();
    tile.affiliation = c.affiliation;
    tile.lr = c.lr;
    // No badge callback is supplied here, so the builder has to provide a badge node by itself.
    EXPECT_EQ(buildTileNode(tile, sunlitPalette(), "#F00").find(kLRBadgeName) != nullptr, c.shown);
  }
  auto tile = ownedTile();
  tile.biome = TerrainBiome::forestAndJungle;
  EXPECT_FLOAT_EQ(*lrBadgeHeight(tile), 0.78f);
  tile.biome = TerrainBiome::cobblestone;
  EXPECT_FLOAT_EQ(*lrBadgeHeight(tile), 0.56f);
  tile.biome = TerrainBiome::desert;
  EXPECT_FLOAT_EQ(*lrBadgeHeight(tile), 0.44f);
  // From here the changes pile up on one desert tile. The medic lifts the badge from 0.44 to 1.06,
  // and the home base added next lifts it to 1.54 with the medic still present.
  tile.combatUnit = CombatUnitState(CombatUnitType::medic, 3);
  EXPECT_NEAR(*lrBadgeHeight(tile), 1.06f, 1e-6);
  tile.isHomeBase = true;
  tile.structureTier = 5;
  EXPECT_NEAR(*lrBadgeHeight(tile), 1.54f, 1e-6);
  std::optional<float> passedY;
  RegionTileBuildContext context;
  // The builder must pass the callback the same height that lrBadgeHeight reports, so that a
  // custom badge clears the structure just as the default one would.
  context.lrBadge = [&](const MyRegionTileSnapshot&, float y, bool isTactical) {
    passedY = y;
    EXPECT_TRUE(isTactical);
    return RegionModelNode(kLRBadgeName);
  };
  buildTileNode(tile, tacticalPalette(), "#F00", context);
  EXPECT_NEAR(*passedY, 1.54f, 1e-6);
}

TEST(TileNode, StrataCounts) {
  // The counts fit (lr - 1) / 3 in whole numbers, held between 0 and 4. So 3 gives 0, 4 gives 1,
  // 12 gives 11 / 3 = 3, and 13 reaches the cap that 40 cannot pass. A negative lr gives no rings.
  for (const auto& [lr, rings] : {std::pair{1, 0}, {3, 0}, {4, 1}, {6, 1}, {7, 2}, {12, 3}, {13, 4}, {40, 4}, {-5, 0}}) {
    EXPECT_EQ(powerStrataCount(lr), rings) << lr;
    auto tile = ownedTile();
    tile.lr = lr;
    EXPECT_EQ(countNamedPrefix(child(buildTileNode(tile, sunlitPalette(), "#F00"), "HexBase"), "Stratum"),
              static_cast<std::size_t>(rings));
  }
  auto tile = ownedTile();
  tile.lr = 4;
  // A ring's depth is held in its shape's y while the node itself stays at 0. Setting both would
  // shift the ring twice.
  EXPECT_FLOAT_EQ(child(buildFloatingHexBase(tile, sunlitPalette()), "Stratum0").position[1], 0);
  EXPECT_FLOAT_EQ(shapeOf<HexOutlineShape>(child(buildFloatingHexBase(tile, sunlitPalette()), "Stratum0")).y, -0.19f);
}

TEST(TileNode, BodyStrataAndUndersideForElevationPointThree) {
  auto tile = ownedTile();
  tile.lrElevation = 0.3f;
  tile.lr = 7;
  const auto base = buildFloatingHexBase(tile, sunlitPalette());
  EXPECT_NEAR(shapeOf<HexPrismShape>(child(base, "body")).depth, 0.44f, 1e-6);
  // -0.34 is -0.12 less half the 0.44 depth, which puts the top of a centred prism at -0.12 and
  // its bottom at -0.56, just below the underside's -0.54.
  EXPECT_NEAR(child(base, "body").position[1], -0.34f, 1e-6);
  EXPECT_NEAR(shapeOf<HexOutlineShape>(child(base, "Stratum0")).y, -0.19f, 1e-6);
  // An lr of 7 gives two rings, and the second lies 0.1 below the first.
  EXPECT_NEAR(shapeOf<HexOutlineShape>(child(base, "Stratum1")).y, -0.29f, 1e-6);
  EXPECT_NEAR(child(base, "FloatingUnderside").position[1], -0.54f, 1e-6);
  EXPECT_EQ(child(base, "Stratum0").material->diffuseHex, "#F2ECE0");
}

TEST(TileNode, BoulderJitterFollowsTheSeed) {
  auto tile = ownedTile();
  tile.seed = 0;
  auto base = buildFloatingHexBase(tile, sunlitPalette());
  // Expected values are written as resting place plus offset, so a failure shows which part moved.
  // The offset depends on the seed, the boulder and the axis: with seed 7, boulder0 moves +0.12 in
  // x and -0.12 in z, while boulder1 moves -0.09 in x.
  EXPECT_NEAR(child(base, "boulder0").position[0], 0.46f - 0.09f, 1e-6);
  EXPECT_NEAR(child(base, "boulder3").position[2], -0.15f + 0.09f, 1e-6);
  tile.seed = 7;
  base = buildFloatingHexBase(tile, sunlitPalette());
  EXPECT_NEAR(child(base, "boulder0").position[0], 0.46f + 0.12f, 1e-6);
  EXPECT_NEAR(child(base, "boulder0").position[2], 0.24f - 0.12f, 1e-6);
  EXPECT_NEAR(child(base, "boulder1").position[0], -0.44f - 0.09f, 1e-6);
  EXPECT_FLOAT_EQ(shapeOf<SphereShape>(child(base, "boulder2")).radius, 0.72f * 0.2f);
}

TEST(TileNode, UnitPlacementWithAndWithoutStructure) {
  auto tile = ownedTile();
  tile.combatUnit = CombatUnitState(CombatUnitType::artillery, 7);
  auto root = buildTileNode(tile, sunlitPalette(), "#F00");
  // Level 7 is drawn as tier 3, the highest model. This reference points into root, so it must not
  // be used once root is reassigned below.
  const auto& alone = child(root, "ArtilleryBattery_T3");
  EXPECT_FLOAT_EQ(alone.position[0], 0);
  EXPECT_FLOAT_EQ(alone.position[1], 0.015f);
  EXPECT_FLOAT_EQ(alone.scale[0], 1);

  tile.isHomeBase = true;
  tile.structureTier = 2;
  RegionTileBuildContext context;
  // A returned node replaces the built-in model, while nullopt falls back to it. That is why the
  // artillery appears under its template name and the citadel under its ordinary one.
  context.templates = [](const std::string& slug, const MyRegionThemePalette* palette,
                         const std::string* faction) -> std::optional<RegionModelNode> {
    if (slug.rfind("lirian_terrain", 0) == 0) return std::nullopt;  // the props ask without a palette
    EXPECT_NE(palette, nullptr);
    EXPECT_EQ(*faction, "#F00");
    if (slug == "lirian_unit_artillery_t3") return RegionModelNode("usdz:" + slug);
    return std::nullopt;
  };
  root = buildTileNode(tile, sunlitPalette(), "#F00", context);
  const auto& figure = child(root, "usdz:lirian_unit_artillery_t3");
  // Beside a structure the unit moves off centre and shrinks to 0.74. This applies to a template's
  // node just as to a built-in one.
  EXPECT_FLOAT_EQ(figure.position[0], -0.46f);
  EXPECT_FLOAT_EQ(figure.position[2], 0.52f);
  EXPECT_FLOAT_EQ(figure.scale[1], 0.74f);
  EXPECT_NE(root.find("HomeBaseCitadel_T2"), nullptr);
}

TEST(TileNode, StructuresAndUnitsByType) {
  auto tile = ownedTile();
  tile.improvement = RegionalImprovement::spring;
  // Structure tiers are clamped at both ends: 9 becomes T3 here, and 0 becomes T1 for the market
  // below.
  tile.structureTier = 9;
  EXPECT_NE(buildTileNode(tile, sunlitPalette(), "#F00").find("CrystalSpringShrine_T3"), nullptr);
  tile.improvement = RegionalImprovement::market;
  tile.structureTier = 0;
  EXPECT_NE(buildTileNode(tile, sunlitPalette(), "#F00").find("MarketBazaar_T1"), nullptr);
  // The improvement is cleared so that the loop below checks units on a tile without a structure.
  tile.improvement.reset();
  struct Case {
    CombatUnitType type;
    const char* name;
  };
  for (const Case c : {Case{CombatUnitType::vanguard, "Unit_Vanguard_T2"}, Case{CombatUnitType::archer, "Unit_Archer_T2"},
                       Case{CombatUnitType::medic, "Unit_Medic_T2"}, Case{CombatUnitType::siphon, "EnergySiphonSpire_T2"},
                       Case{CombatUnitType::beam, "SolarBeamObelisk_T2"}}) {
    tile.combatUnit = CombatUnitState(c.type, 2);
    EXPECT_NE(buildTileNode(tile, sunlitPalette(), "#F00").find(c.name), nullptr) << c.name;
  }
}

TEST(TileNode, ResourcePropOnABareTile) {
  auto tile = ownedTile();
  tile.resourceNode = RegionalResourceNode(TacticalResourceType::ore);
  const auto root = buildTileNode(tile, sunlitPalette(), "#F00");
  const auto& prop = child(root, kResourcePropName);
  EXPECT_FLOAT_EQ(prop.position[0], 0.42f);
  EXPECT_FLOAT_EQ(prop.position[2], -0.38f);
  EXPECT_FLOAT_EQ(prop.scale[0], 1);
}

// A landmark's temple stands on its tile whoever holds it, wild included,
// in the middle of a bare tile and beside a structure.
TEST(TileNode, ALandmarkStandsOnWildAndOwnedTiles) {
  struct Case {
    MyRegionTileAffiliation affiliation;
    bool homeBase;
    float x;
  };
  for (const Case c : {Case{MyRegionTileAffiliation::wild, false, 0}, Case{MyRegionTileAffiliation::owned, false, 0},
                       Case{MyRegionTileAffiliation::owned, true, 0.34f}}) {
    auto tile = ownedTile();
    tile.affiliation = c.affiliation;
    tile.isHomeBase = c.homeBase;
    // The same tile is built first without the flag, which proves that the temple comes from
    // hasLandmark and not from the affiliation or home base.
    EXPECT_EQ(buildTileNode(tile, sunlitPalette(), "#F00").find("PublicLandmark"), nullptr);
    tile.hasLandmark = true;
    const auto root = buildTileNode(tile, sunlitPalette(), "#F00");
    const RegionModelNode* temple = root.find("PublicLandmark");
    ASSERT_NE(temple, nullptr) << static_cast<int>(c.affiliation);
    EXPECT_FLOAT_EQ(temple->position[0], c.x);
  }
}

TEST(TileNode, CategoryLeavesDecorativeNodes) {
  auto tile = ownedTile();
  tile.lr = 10;
  const auto root = buildTileNode(tile, sunlitPalette(), "#F00");
  std::size_t decorative = 0;
  // The lambda calls itself for the children, which needs a named std::function type, since an
  // auto variable cannot be used in its own initialiser.
  const std::function<void(const RegionModelNode&)> walk = [&](const RegionModelNode& n) {
    if (n.category == kCategoryDecorative) ++decorative;
    else EXPECT_EQ(n.category, kCategoryInteractive) << n.name;
    for (const auto& c : n.children) walk(c);
  };
  walk(root);
  // An lr of 10 gives (10 - 1) / 3 = 3 strata. A new decorative node changes this total, and a
  // node of any third category fails inside the walk.
  EXPECT_EQ(decorative, 1u + 3u + 1u);  // top outline, three strata, badge
}

}  // namespace
}  // namespace tilora::region
