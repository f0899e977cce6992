// The tile node: root named "hex:q,r" at the tile's scene position, the
// floating island base under it and the content on its top.
#include "app/region/models/region_tile_node.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "app/region/models/structure_models.hpp"
#include "app/region/models/unit_models.hpp"
#include "app/region/region_color.hpp"

namespace tilora::region {
namespace {

// Each pair is the top colour followed by the rim colour.
struct BiomeColourRow {
  TerrainBiome biome;
  const char* ownedSunlit[2];
  const char* ownedTactical[2];
  const char* wildSunlit[2];
  const char* wildTactical[2];
};

constexpr BiomeColourRow kBiomeColours[] = {
    {TerrainBiome::forestAndJungle, {"#5D8B5A", "#5F5040"}, {"#184239", "#0D1624"}, {"#7AA076", "#746655"},
     {"#132E2D", "#0C1722"}},
    {TerrainBiome::lakeAndRiver, {"#D4C9B2", "#6A767E"}, {"#143A52", "#0B1D2E"}, {"#9DC3D4", "#7C8890"},
     {"#122D42", "#0B1B2B"}},
    {TerrainBiome::cobblestone, {"#E0D6BD", "#786758"}, {"#24324A", "#11192A"}, {"#E4DCCB", "#94887A"},
     {"#1C2638", "#101826"}},
    {TerrainBiome::beach, {"#D4C9B2", "#83725C"}, {"#2C3A4E", "#121C2B"}, {"#E0D6C2", "#9A8B75"},
     {"#242E3D", "#121A26"}},
    {TerrainBiome::swamp, {"#5B754E", "#4A4338"}, {"#193836", "#0D1A1D"}, {"#7A9170", "#655E52"},
     {"#152A2E", "#0C181F"}},
    {TerrainBiome::grassland, {"#86B469", "#75614C"}, {"#1F5347", "#101B2D"}, {"#9FC188", "#8B7D68"},
     {"#1A3936", "#0F1C28"}},
    {TerrainBiome::desert, {"#D9BA82", "#8C6B48"}, {"#3D352B", "#1A1817"}, {"#E2CAA0", "#A28666"},
     {"#302A24", "#181617"}},
};

// A biome without a row falls back to index 5, grassland, so that index must follow if the table
// is reordered.
const BiomeColourRow& rowOf(TerrainBiome biome) {
  for (const auto& row : kBiomeColours) {
    if (row.biome == biome) return row;
  }
  return kBiomeColours[5];
}

// When this holds and the tile is no home base, `improvement` has a value; buildTileNode
// dereferences it on that ground.
bool hasStructure(const MyRegionTileSnapshot& tile) { return tile.isHomeBase || tile.improvement.has_value(); }

// The player's own land carries their colour, as a rival's carries its
// relation's: the top takes a strong share of it and the sides a lighter
// one, so one's own tiles read apart from the pale wild land around them
// at the opening zoom. The biome still shows through.
constexpr float kOwnTopTintSunlit = 0.55f;
constexpr float kOwnTopTintTactical = 0.42f;
constexpr float kOwnRimTint = 0.22f;
// A rival in a colour-vision palette is told apart by colour alone: most of
// its top and rim take the palette's colour.
constexpr float kRivalTopTint = 0.72f;
constexpr float kRivalRimTint = 0.6f;
// The owner's outline on their own tiles, drawn as firmly as a rival's.
constexpr float kOwnOutlineOpacity = 0.92f;

// Mixes each channel linearly: share 0 keeps `from`, share 1 gives `to`. A channel going from 0 to
// 1 at share 0.55 becomes 0.55 · 255 = 140.25, rounded to 140 and written 8C.
std::string mixedHex(const std::string& from, const std::string& to, float share) {
  const app::Rgba a = app::MyRegionColorHelper::color(from, 1);
  const app::Rgba b = app::MyRegionColorHelper::color(to, 1);
  const auto channel = [share](float x, float y) {
    return static_cast<int>(std::lround(std::clamp(x + (y - x) * share, 0.0f, 1.0f) * 255));
  };
  // Room for the hash, six digits and the terminator. The clamp above keeps each channel to two
  // digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
  return text;
}

// The first match wins: ranged target, then selection, then the palette's rival colour, then the
// affiliation. The targeting and selection colours thus hide whose tile it is while they last.
std::pair<std::string, float> outlineStyle(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                           const std::string& factionColorHex) {
  if (tile.isRangedTarget) {
    if (tile.rangedTargetingKind == RangedAttackKind::mortar) return {"#FB923C", 0.98f};
    if (tile.rangedTargetingKind == RangedAttackKind::archerVolley) return {"#2EC4B6", 0.98f};
    return {"#38BDF8", 0.98f};
  }
  if (tile.isSelected) return {"#6AD7FE", 0.95f};
  if (tile.paletteRivalColorHex) return {*tile.paletteRivalColorHex, 0.88f};
  switch (tile.affiliation) {
    case MyRegionTileAffiliation::raider:
      return {"#DC2626", 0.88f};
    case MyRegionTileAffiliation::rivalAtWar:
      return {"#EF4444", 0.88f};
    case MyRegionTileAffiliation::rivalNeutral:
      return {"#F97316", 0.88f};
    case MyRegionTileAffiliation::ally:
      return {"#2EC4B6", 0.88f};
    case MyRegionTileAffiliation::wild:
      return {byStyle<std::string>(palette, "#8B7E6A", "#64748B"), 0.36f};
    // Own tiles leave the switch and take the faction colour below, or the theme's accent at a
    // weaker opacity when that colour is empty.
    case MyRegionTileAffiliation::owned:
      break;
  }
  if (!factionColorHex.empty()) return {factionColorHex, kOwnOutlineOpacity};
  return {palette.edgeAccentHex, byStyle(palette, 0.24f, 0.4f)};
}

// Returns the top colour, then the rim colour. A rival colour from the palette replaces the fixed
// relation colours, but own and wild tiles ignore it.
std::pair<std::string, std::string> baseColours(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                                const std::string& ownerColorHex) {
  if (tile.paletteRivalColorHex && tile.affiliation != MyRegionTileAffiliation::owned &&
      tile.affiliation != MyRegionTileAffiliation::wild) {
    const auto [top, rim] = biomeColors(tile.biome, palette);
    return {mixedHex(top, *tile.paletteRivalColorHex, kRivalTopTint), mixedHex(rim, *tile.paletteRivalColorHex, kRivalRimTint)};
  }
  switch (tile.affiliation) {
    case MyRegionTileAffiliation::owned: {
      if (ownerColorHex.empty()) return biomeColors(tile.biome, palette);
      // Every own tile of a biome asks for the same pair: mixed once (GUI
      // thread only, like the scene's other caches).
      static std::map<std::tuple<TerrainBiome, bool, std::string>, std::pair<std::string, std::string>> mixed;
      // Inserts an empty pair when the key is new, and `added` tells that it still has to be
      // filled. The key must hold whatever the mix depends on, here biome, style and owner colour;
      // a further input left out of it would return stale colours.
      auto [at, added] = mixed.try_emplace({tile.biome, palette.isTactical(), ownerColorHex});
      if (added) {
        const auto [top, rim] = biomeColors(tile.biome, palette);
        at->second = {mixedHex(top, ownerColorHex, byStyle(palette, kOwnTopTintSunlit, kOwnTopTintTactical)),
                      mixedHex(rim, ownerColorHex, kOwnRimTint)};
      }
      return at->second;
    }
    case MyRegionTileAffiliation::wild:
      return wildBiomeColors(tile.biome, palette);
    case MyRegionTileAffiliation::raider:
    case MyRegionTileAffiliation::rivalAtWar:
      return {byStyle<std::string>(palette, "#C96A6B", "#4A1822"), byStyle<std::string>(palette, "#8F393D", "#2B0D14")};
    case MyRegionTileAffiliation::rivalNeutral:
      return {byStyle<std::string>(palette, "#D69868", "#4A2B18"), byStyle<std::string>(palette, "#9A6138", "#2B180D")};
    case MyRegionTileAffiliation::ally:
      // Allies leave the switch and take the colours of the final return.
      break;
  }
  return {byStyle<std::string>(palette, "#74B8AE", "#154042"), byStyle<std::string>(palette, "#447C76", "#0B2428")};
}

std::string strataHex(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette) {
  // Another faction's tile shows its affiliation's accent; own and wild
  // tiles take the theme's strata colour.
  if (tile.affiliation != MyRegionTileAffiliation::wild) {
    if (tile.paletteRivalColorHex) return *tile.paletteRivalColorHex;
    // An affiliation without an accent falls through to the theme's colour.
    if (const auto accent = accentColorHex(tile.affiliation)) return std::string(*accent);
  }
  return byStyle<std::string>(palette, "#F2ECE0", "#38BDF8");
}

RegionModelNode unitModel(const CombatUnitState& unit, const MyRegionThemePalette& palette,
                          const std::string& factionColorHex) {
  // Brings the tier into 1 to 3 for the builders: 0 becomes 1 and 7 becomes 3.
  const std::int64_t t = std::clamp<std::int64_t>(unit.tier, 1, 3);
  switch (unit.type) {
    case CombatUnitType::vanguard:
      return buildVanguardUnitNode(t, palette, factionColorHex);
    case CombatUnitType::archer:
      return buildArcherUnitNode(t, palette, factionColorHex);
    case CombatUnitType::medic:
      return buildMedicUnitNode(t, palette, factionColorHex);
    case CombatUnitType::siphon:
      return buildSiphonNode(t, palette);
    case CombatUnitType::beam:
      return buildBeamNode(t, palette);
    case CombatUnitType::artillery:
      break;
  }
  return buildArtilleryNode(t, palette);
}

// A supplied piece, or an empty placeholder under the same name.
template <typename Fn, typename... Args>
RegionModelNode supplied(const Fn& fn, const char* name, Args&&... args) {
  // An unset callback is no error. The empty node keeps the tree's names the same, so find() still
  // locates the slot.
  if (fn) return fn(std::forward<Args>(args)...);
  return RegionModelNode(name);
}

}  // namespace

std::pair<std::string, std::string> biomeColors(TerrainBiome biome, const MyRegionThemePalette& palette) {
  const auto& row = rowOf(biome);
  const auto& pair = palette.isTactical() ? row.ownedTactical : row.ownedSunlit;
  return {pair[0], pair[1]};
}

std::pair<std::string, std::string> wildBiomeColors(TerrainBiome biome, const MyRegionThemePalette& palette) {
  const auto& row = rowOf(biome);
  const auto& pair = palette.isTactical() ? row.wildTactical : row.wildSunlit;
  return {pair[0], pair[1]};
}

// The height is stored in the shape, so the node itself stays at its parent's origin. The
// decorative category makes setCategoryRecursive pass it over when the tile is marked interactive.
RegionModelNode buildCrispHexOutline(float radius, float y, const std::string& colorHex, float opacity) {
  RegionModelNode node("HexOutline");
  node.shape = HexOutlineShape{radius, y};
  node.material = lineMaterial(colorHex, opacity);
  node.category = kCategoryDecorative;
  return node;
}

// One stratum for each three full steps above 1, four at most: 1 to 3 give none, 4 gives one, 7
// two, 10 three, 13 and more four. Zero and negative values give none.
int powerStrataCount(std::int64_t lr) { return static_cast<int>(std::clamp<std::int64_t>((lr - 1) / 3, 0, 4)); }

std::optional<float> lrBadgeHeight(const MyRegionTileSnapshot& tile) {
  // Any owned tile, one's own from 1 LR as well: its power reads at a glance.
  const bool shown = tile.affiliation != MyRegionTileAffiliation::wild && tile.lr >= 1;
  if (!shown) return std::nullopt;
  // A structure outranks a unit when both are present. Tier 2 puts the badge at 1.24, while a tier
  // 2 unit alone puts it at 0.98.
  if (hasStructure(tile)) return static_cast<float>(tile.structureTier) * 0.1f + 1.04f;
  if (tile.combatUnit) return static_cast<float>(tile.combatUnit->tier) * 0.08f + 0.82f;
  switch (tile.biome) {
    case TerrainBiome::forestAndJungle:
      return 0.78f;
    case TerrainBiome::cobblestone:
      return 0.56f;
    default:
      return 0.44f;
  }
}

// The top surface lies at y = 0 and the base hangs below it, so the tile's content can be placed
// from zero upwards.
RegionModelNode buildFloatingHexBase(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                     const std::string& ownerColorHex) {
  RegionModelNode root("HexBase");
  const auto [topHex, rimHex] = baseColours(tile, palette, ownerColorHex);
  // Wild tiles end here with three stacked pieces: no strata, underside or boulders. The pieces
  // overlap slightly, the cap ending at -0.12 and the slab starting at -0.105, which leaves no gap
  // between them.
  if (tile.affiliation == MyRegionTileAffiliation::wild) {
    root.add(makeLyingPrism("cap", 0.99f, 0.12f, 0.02f, standardMaterial(topHex, 0.84f), {0, -0.06f, 0}));
    root.add(makeLyingPrism("rimSlab", 0.972f, 0.09f, 0.014f, standardMaterial(rimHex, 0.88f), {0, -0.15f, 0}, false));
    root.add(makePart("rock", HexFrustumShape{0.84f, 0.42f, 0.34f}, standardMaterial(palette.cliffDarkHex, 0.92f),
                      {0, -0.36f, 0}, false, true));
    return root;
  }
  // buildTileNode raises the tile by lrElevation and the body grows by the same amount, so its
  // lower end stays put: it lies at -(lrElevation + 0.26) here, which is worldY - 0.26 in the
  // scene before any extra lift.
  const float bodyDepth = tile.lrElevation + 0.14f;
  root.add(makeLyingPrism("cap", 0.99f, 0.14f, 0.025f, standardMaterial(topHex, 0.76f), {0, -0.07f, 0}));
  // The body's top is at -0.12, 0.02 inside the cap, whose underside is at -0.14.
  root.add(makeLyingPrism("body", 0.975f, bodyDepth, 0.018f, standardMaterial(rimHex, 0.86f),
                          {0, -(bodyDepth / 2 + 0.14f - 0.02f), 0}));
  const int strata = powerStrataCount(tile.lr);
  for (int k = 0; k < strata; ++k) {
    // Rings step down from -0.19 by equal parts of the elevation. Two strata at elevation 0.3 lie
    // at -0.19 and -0.29. The loop doesn't run for zero strata, so the divisor is at least 2.
    auto ring = buildCrispHexOutline(
        0.958f, -0.19f - static_cast<float>(k) * tile.lrElevation / static_cast<float>(strata + 1), strataHex(tile, palette),
        byStyle(palette, 0.42f, 0.5f));
    // Left as "HexOutline", a ring would be what find() returns for the tile's own outline,
    // because the base is added to the tile first.
    ring.name = "Stratum" + std::to_string(k);
    root.add(std::move(ring));
  }
  // `under` refers into root's children. Adding another child to the root while it is in use could
  // move the storage and leave it dangling.
  auto& under = root.add(RegionModelNode("FloatingUnderside"));
  // Starts 0.02 above the body's lower end, so the two overlap.
  under.position = {0, -(0.14f + bodyDepth - 0.04f), 0};
  const auto cliffDark = standardMaterial(palette.cliffDarkHex, 0.9f);
  // Spans 0 to -0.46 below the underside's origin; the lower cliff begins at that height with the
  // same radius of 0.58.
  under.add(makePart("cliffUpper", HexFrustumShape{0.86f, 0.58f, 0.46f}, cliffDark, {0, -0.23f, 0}, true, true));
  auto& lower =
      under.add(makePart("cliffLower", HexFrustumShape{0.58f, 0.06f, 0.58f}, cliffDark, {0.02f, -0.75f, -0.02f}, true, true));
  // Must be set before the boulders are added, since growing the children can invalidate `lower`.
  lower.euler[1] = 0.14f;
  struct Boulder {
    float x, y, z, r, rot;
  };
  static const Boulder kBoulders[] = {{0.46f, -0.24f, 0.24f, 0.19f, 0.4f},
                                      {-0.44f, -0.34f, 0.28f, 0.17f, 1.2f},
                                      {0.10f, -0.52f, -0.40f, 0.20f, 2.1f},
                                      {-0.20f, -0.68f, -0.15f, 0.14f, 0.8f}};
  const auto cliffLight = standardMaterial(palette.cliffLightHex, 0.85f);
  for (int i = 0; i < 4; ++i) {
    const auto& b = kBoulders[i];
    const auto shift = static_cast<unsigned>(5 * i);
    // Takes three bits of the seed per boulder, from bits 0, 5, 10 and 15 up. The values 0 to 7
    // become -0.09 to 0.12, so 5 gives 0.06. The same seed yields the same rocks on each rebuild.
    const float jitter = (static_cast<float>((tile.seed >> shift) & 7) - 3) * 0.03f;
    auto& rock = under.add(makePart("boulder" + std::to_string(i), SphereShape{0.72f * b.r, 6}, cliffLight,
                                    {b.x + jitter, b.y, b.z - jitter}, true, true));
    // Unequal scale and a tilt about all three axes make the coarse spheres look like rocks.
    rock.scale = {1.2f, 0.85f, 1.1f};
    rock.euler = {0.4f * b.rot, b.rot, 0.3f * b.rot};
  }
  return root;
}

RegionModelNode buildTileNode(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                              const std::string& factionColorHex, const RegionTileBuildContext& context) {
  RegionModelNode root("hex:" + std::to_string(tile.coordinate.q) + "," + std::to_string(tile.coordinate.r));
  root.category = kCategoryInteractive;
  const float lift = tile.isCommandReady || tile.isRangedTarget ? 0.08f : 0.0f;
  // The root sits at the tile's top surface, which is why the elevation goes in here and the base
  // reaches downwards.
  root.position = {tile.worldX, tile.worldY + tile.lrElevation + lift, tile.worldZ};

  // The faction colour marks the tile as the player's only on their own land.
  const std::string ownerColorHex = tile.affiliation == MyRegionTileAffiliation::owned ? factionColorHex : std::string();
  root.add(buildFloatingHexBase(tile, palette, ownerColorHex));
  const auto [outlineHex, outlineOpacity] = outlineStyle(tile, palette, ownerColorHex);
  // Drawn 0.004 above the cap, so the line doesn't share a plane with the surface.
  root.add(buildCrispHexOutline(0.965f, 0.004f, outlineHex, outlineOpacity));

  const bool wild = tile.affiliation == MyRegionTileAffiliation::wild;
  const bool structure = hasStructure(tile);
  const bool unit = tile.combatUnit.has_value();
  auto props = buildBiomePropsNode(tile, palette, unit || wild || structure || tile.hasLandmark, context.templates);
  if (wild) props.scale = {0.86f, 0.86f, 0.86f};
  root.add(std::move(props));

  // Gives nothing when there is no slug, no template source or no matching template. The callers
  // then build the model in code.
  const auto fromTemplate = [&](const std::optional<std::string>& slug) -> std::optional<RegionModelNode> {
    if (!slug || !context.templates) return std::nullopt;
    return context.templates(*slug, &palette, &factionColorHex);
  };
  // Wild tiles show neither structure nor unit, even if the snapshot carries one.
  if (!wild && structure) {
    // The home base takes precedence over an improvement on the same tile.
    if (tile.isHomeBase) {
      auto model = fromTemplate(MyRegionAssetSlotIdentifier::structureSlug(std::nullopt, true, tile.structureTier));
      root.add(model ? std::move(*model) : buildHomeBaseNode(tile.structureTier, palette, factionColorHex));
    } else {
      auto model = fromTemplate(MyRegionAssetSlotIdentifier::structureSlug(tile.improvement, false, tile.structureTier));
      const std::int64_t t = std::clamp<std::int64_t>(tile.structureTier, 1, 3);
      // The improvement is set here because hasStructure() held without a home base. Anything but
      // a spring is built as a market.
      root.add(model ? std::move(*model)
                     : (*tile.improvement == RegionalImprovement::spring ? buildSpringNode(t, palette, factionColorHex)
                                                                         : buildMarketNode(t, palette, factionColorHex)));
    }
  }
  if (!wild && unit) {
    auto model = fromTemplate(MyRegionAssetSlotIdentifier::unitSlug(tile.combatUnit->type, tile.combatUnit->tier));
    // unitModel limits the tier itself, while the template slug is asked for with the tier as
    // given.
    RegionModelNode figure = model ? std::move(*model) : unitModel(*tile.combatUnit, palette, factionColorHex);
    // Beside a structure the figure moves off centre and shrinks to 0.74, leaving the middle to
    // the building. Alone it stands at the centre in the size it came with.
    if (structure) {
      figure.position = {-0.46f, 0.015f, 0.52f};
      figure.scale = {0.74f, 0.74f, 0.74f};
    } else {
      figure.position = {0, 0.015f, 0};
    }
    root.add(std::move(figure));
  }
  // Unlike structures and units, a landmark is shown on wild tiles too.
  if (tile.hasLandmark) {
    RegionModelNode temple = buildLandmarkNode(palette);
    // Beside a structure or a unit, at the back of the tile.
    if (structure || unit) {
      temple.position = {0.34f, 0.015f, 0.46f};
      temple.scale = {0.7f, 0.7f, 0.7f};
    } else {
      temple.position = {0, 0.015f, 0};
    }
    root.add(std::move(temple));
  }
  if (tile.resourceNode) {
    // Position and scale go on the holder, so they add to whatever transform the supplied piece
    // has of its own.
    auto prop = supplied(context.resourceProp, kResourcePropName, *tile.resourceNode, palette, wild);
    if (!structure && !unit) {
      prop.position = {0.42f, 0.012f, -0.38f};
    } else {
      prop.position = {0.5f, 0.012f, -0.42f};
      prop.scale = {0.84f, 0.84f, 0.84f};
    }
    root.add(std::move(prop));
  }
  if (!tile.frontierContacts.empty()) {
    root.add(supplied(context.frontierMarkers, kFrontierMarkersName, tile.frontierContacts));
  }
  // Without a stated kind the reticle is drawn as a mortar's.
  const RangedAttackKind kind = tile.rangedTargetingKind.value_or(RangedAttackKind::mortar);
  // At most one marker appears: being a target beats being a source, and both beat the halo of a
  // selected or command-ready tile.
  if (tile.isRangedTarget) {
    root.add(supplied(context.rangedReticle, kRangedReticleName, kind, true));
  } else if (tile.isRangedSource) {
    root.add(supplied(context.rangedReticle, kRangedReticleName, kind, false));
  } else if (tile.isSelected || tile.isCommandReady) {
    root.add(supplied(context.selectionHalo, kSelectionHaloName, tile.isCommandReady));
  }
  if (const auto y = lrBadgeHeight(tile)) {
    auto badge = supplied(context.lrBadge, kLRBadgeName, tile, *y, palette.isTactical());
    // A supplied badge places itself at the height it was given. The empty placeholder has to be
    // positioned here and marked decorative.
    if (!context.lrBadge) {
      badge.position = {0, *y, 0};
      badge.category = kCategoryDecorative;
    }
    root.add(std::move(badge));
  }
  // Runs last so that the pieces added above are covered. Outlines and the badge placeholder keep
  // their decorative category.
  setCategoryRecursive(root, kCategoryInteractive, true);
  return root;
}

// A decorative node keeps its category, but the walk still enters its children, and those not
// decorative themselves are changed. With the flag off the whole subtree is overwritten. Scene
// nodes held in `external` are not reached.
void setCategoryRecursive(RegionModelNode& node, std::uint32_t category, bool excludingNonInteractive) {
  if (!(excludingNonInteractive && node.category == kCategoryDecorative)) node.category = category;
  for (auto& child : node.children) setCategoryRecursive(child, category, excludingNonInteractive);
}

}  // namespace tilora::region
