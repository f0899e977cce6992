/*
 * Supplies the fixed data and small calculations behind the scene snapshot: theme colours, labels,
 * asset slot names, the step from hex to world coordinates, JSON for frontier contacts, and
 * hashes. Colour requests by style or by full palette end in the same two tables, read by preset
 * row and colour column. The hashes chain the fields through one mixing step, and a tile's hash
 * takes in those of its contacts. Nothing here changes shared state, but enum order, column order
 * and the field lists have to stay in step with each other.
 */
#include "core/clientmodels/region_scene_snapshot.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "core/base/random.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Palettes.

namespace {

// skyHex ... cloudShadowHex, in field order.
using PaletteColours = std::array<std::string_view, 10>;

// Indexed by preset declaration order.
constexpr std::array<PaletteColours, 5> kSunlit{{
    {"#EAE4D5", "#FFF0D4", "#8EDAF8", "#FFF9EE", "#2A241D", "#6A5B4E", "#B9AD96", "#E0D6BD", "#DFDDD6", "#9BA9BD"},
    {"#F5E6EC", "#FFF0F5", "#F9A8D4", "#FFF5F8", "#4A2535", "#6D545E", "#CEB5BE", "#EFE0E5", "#E6D6DE", "#B597AA"},
    {"#271847", "#FFCCEE", "#38BDF8", "#E879F9", "#22D3EE", "#312054", "#553C85", "#3D2B63", "#9471C6", "#533880"},
    {"#DFF2FA", "#FFF4D2", "#38BDF8", "#FFFBEB", "#1D4E68", "#7A6A53", "#D6C6A9", "#F2E6C9", "#D6E3EC", "#8EAFC4"},
    {"#1C212B", "#E2E8F0", "#60A5FA", "#CBD5E1", "#94A3B8", "#262B36", "#475569", "#334155", "#6D7E96", "#3E4B61"},
}};

// Row and column order must match kSunlit, because the same preset and field indices are applied
// to both tables.
constexpr std::array<PaletteColours, 5> kTactical{{
    {"#070D19", "#DDF4FF", "#38BDF8", "#8EC5FC", "#6AD7FE", "#131D31", "#243554", "#1B2A44", "#526B8E", "#1E2D47"},
    {"#150D19", "#FFE4F2", "#F472B6", "#E9D5FF", "#F472B6", "#24162C", "#3E264A", "#2D1C36", "#664378", "#311C3F"},
    {"#0B071A", "#F5D0FE", "#22D3EE", "#C084FC", "#E879F9", "#191134", "#2D2159", "#211842", "#503E8C", "#221849"},
    {"#081C2B", "#FEF3C7", "#2DD4BF", "#BAE6FD", "#38BDF8", "#122B3E", "#214A68", "#18374E", "#3C7296", "#1A3A52"},
    {"#05070C", "#F1F5F9", "#38BDF8", "#94A3B8", "#CBD5E1", "#0F141E", "#1E293B", "#151C28", "#3C4C63", "#192332"},
}};

const PaletteColours& colours(MyRegionThemeStyle style, FloatingIslandThemePreset preset) {
  // Styles other than tactical read the sunlit table.
  const auto& table = style == MyRegionThemeStyle::tactical ? kTactical : kSunlit;
  // The preset's numeric value is the row index, with no range check, so each preset needs a row
  // in both tables and reordering the enum means reordering the rows.
  return table[static_cast<std::size_t>(preset)];
}

// Answers for a style without a preset by using the default theme's row; `field` is a column from
// 0 to 9.
std::string_view styleColour(MyRegionThemeStyle style, std::size_t field) {
  return colours(style, FloatingIslandThemePreset::defaultTheme)[field];
}

}  // namespace

// The numbers 0 to 9 below are the column order of PaletteColours, which palette() uses as well;
// moving a column means changing both. The returned views point at string literals and stay valid
// for the whole run.
std::string_view skyHex(MyRegionThemeStyle style) { return styleColour(style, 0); }
std::string_view keyLightHex(MyRegionThemeStyle style) { return styleColour(style, 1); }
std::string_view fillLightHex(MyRegionThemeStyle style) { return styleColour(style, 2); }
std::string_view ambientSkyHex(MyRegionThemeStyle style) { return styleColour(style, 3); }
std::string_view edgeAccentHex(MyRegionThemeStyle style) { return styleColour(style, 4); }
std::string_view cliffDarkHex(MyRegionThemeStyle style) { return styleColour(style, 5); }
std::string_view cliffLightHex(MyRegionThemeStyle style) { return styleColour(style, 6); }
std::string_view parchmentHex(MyRegionThemeStyle style) { return styleColour(style, 7); }
std::string_view cloudHex(MyRegionThemeStyle style) { return styleColour(style, 8); }
std::string_view cloudShadowHex(MyRegionThemeStyle style) { return styleColour(style, 9); }

// The cloud shadow is the one optional colour: when it is absent, the style's default-theme shadow
// is used, even if preset_ names another theme. That call is written with tilora:: because inside
// the class the member of the same name hides the free function.
MyRegionThemePalette::MyRegionThemePalette(MyRegionThemeStyle style_, FloatingIslandThemePreset preset_,
                                           std::string skyHex_, std::string keyLightHex_, std::string fillLightHex_,
                                           std::string ambientSkyHex_, std::string edgeAccentHex_,
                                           std::string cliffDarkHex_, std::string cliffLightHex_,
                                           std::string parchmentHex_, std::string cloudHex_,
                                           std::optional<std::string> cloudShadowHex_)
    : style(style_),
      preset(preset_),
      skyHex(std::move(skyHex_)),
      keyLightHex(std::move(keyLightHex_)),
      fillLightHex(std::move(fillLightHex_)),
      ambientSkyHex(std::move(ambientSkyHex_)),
      edgeAccentHex(std::move(edgeAccentHex_)),
      cliffDarkHex(std::move(cliffDarkHex_)),
      cliffLightHex(std::move(cliffLightHex_)),
      parchmentHex(std::move(parchmentHex_)),
      cloudHex(std::move(cloudHex_)),
      cloudShadowHex(cloudShadowHex_ ? std::move(*cloudShadowHex_) : std::string(tilora::cloudShadowHex(style_))) {}

MyRegionThemePalette MyRegionThemePalette::palette(MyRegionThemeStyle style, FloatingIslandThemePreset preset) {
  const auto& c = colours(style, preset);
  // Copies the ten columns into strings owned by the palette. The shadow is passed too, so the
  // constructor's fallback is not used and the colour comes from the requested preset.
  return MyRegionThemePalette(style, preset, std::string(c[0]), std::string(c[1]), std::string(c[2]),
                              std::string(c[3]), std::string(c[4]), std::string(c[5]), std::string(c[6]),
                              std::string(c[7]), std::string(c[8]), std::string(c[9]));
}

// ---------------------------------------------------------------------------
// Frontier kinds and affiliations.

std::string_view label(MyRegionFrontierKind kind) {
  // With no default label, compilers can warn when a new kind lacks a case; the empty view after
  // the switch covers a value outside the enum.
  switch (kind) {
    case MyRegionFrontierKind::rivalNeutral:
      return "Neutral Border";
    case MyRegionFrontierKind::rivalAtWar:
      return "War Front";
    case MyRegionFrontierKind::raider:
      return "Raider Contact";
    case MyRegionFrontierKind::ally:
      return "Allied Border";
  }
  return {};
}

// A separate set from accentColorHex: ally has the same colour in both, while the other three
// kinds differ slightly. Changing a marker therefore leaves the tile accent as it is.
std::string_view markerColorHex(MyRegionFrontierKind kind) {
  switch (kind) {
    case MyRegionFrontierKind::rivalNeutral:
      return "#F96934";
    case MyRegionFrontierKind::rivalAtWar:
      return "#E63946";
    case MyRegionFrontierKind::raider:
      return "#D62839";
    case MyRegionFrontierKind::ally:
      return "#2EC4B6";
  }
  return {};
}

// The keys here must match those read by fromJson, or a written contact cannot be read back.
Json MyRegionFrontierContact::toJson() const {
  Json out = Json::object();
  json::put(out, "directionIndex", directionIndex);
  json::put(out, "neighborCoordinate", neighborCoordinate);
  json::put(out, "kind", kind);
  json::put(out, "neighborLR", neighborLR);
  json::put(out, "factionName", factionName);
  return out;
}

MyRegionFrontierContact MyRegionFrontierContact::fromJson(const Json& j) {
  json::requireObject(j, "MyRegionFrontierContact");
  // The values are matched to the fields by position, so this order must follow the struct's
  // declaration. A braced list is evaluated left to right, so the fields are also read in this
  // order.
  return {json::require<std::int64_t>(j, "directionIndex"), json::require<HexCoordinate>(j, "neighborCoordinate"),
          json::require<MyRegionFrontierKind>(j, "kind"), json::require<std::int64_t>(j, "neighborLR"),
          json::require<std::string>(j, "factionName")};
}

std::optional<std::string_view> accentColorHex(MyRegionTileAffiliation affiliation) {
  switch (affiliation) {
    case MyRegionTileAffiliation::owned:
      // Own tiles have no accent; the scene builder gives them the player's faction colour
      // instead.
      return std::nullopt;
    case MyRegionTileAffiliation::wild:
      return "#94A3B8";
    case MyRegionTileAffiliation::raider:
      return "#DC2626";
    case MyRegionTileAffiliation::rivalAtWar:
      return "#EF4444";
    case MyRegionTileAffiliation::rivalNeutral:
      return "#F97316";
    case MyRegionTileAffiliation::ally:
      return "#2EC4B6";
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Tiles.

MyRegionTileSnapshot::MyRegionTileSnapshot(
    HexCoordinate coordinate_, std::int64_t localQ_, std::int64_t localR_, float worldX_, float worldY_,
    float worldZ_, float lrElevation_, TerrainBiome biome_, std::int64_t lr_, std::int64_t maxLR_,
    std::optional<RegionalImprovement> improvement_, std::int64_t structureTier_, bool isHomeBase_,
    bool isUnderSiege_, bool isProtected_, bool isSelected_, bool isCommandReady_,
    std::vector<MyRegionFrontierContact> frontierContacts_, std::uint64_t seed_,
    MyRegionTileAffiliation affiliation_, std::optional<std::string> ownerFactionColorHex_, bool isRangedSource_,
    bool isRangedTarget_, std::optional<RangedAttackKind> rangedTargetingKind_,
    std::optional<CombatUnitState> combatUnit_, std::optional<RegionalResourceNode> resourceNode_)
    : coordinate(coordinate_),
      localQ(localQ_),
      localR(localR_),
      worldX(worldX_),
      worldY(worldY_),
      worldZ(worldZ_),
      lrElevation(lrElevation_),
      biome(biome_),
      lr(lr_),
      maxLR(maxLR_),
      improvement(improvement_),
      combatUnit(combatUnit_),
      structureTier(structureTier_),
      isHomeBase(isHomeBase_),
      isUnderSiege(isUnderSiege_),
      isProtected(isProtected_),
      isSelected(isSelected_),
      isCommandReady(isCommandReady_),
      frontierContacts(std::move(frontierContacts_)),
      seed(seed_),
      affiliation(affiliation_),
      ownerFactionColorHex(std::move(ownerFactionColorHex_)),
      isRangedSource(isRangedSource_),
      isRangedTarget(isRangedTarget_),
      rangedTargetingKind(rangedTargetingKind_),
      resourceNode(std::move(resourceNode_)) {}

std::pair<float, float> MyRegionTileSnapshot::axialToWorldXZ(std::int64_t localQ, std::int64_t localR) {
  // √3 × 1.03 and 1.5 × 1.03.
  constexpr float columnStep = 1.7840122f;
  constexpr float rowStep = 1.545f;
  // √3 and 1.5 are the column and row spacing of pointy-top hexagons of radius 1; the factor 1.03
  // opens a small gap between them.
  const auto q = static_cast<float>(localQ);
  const auto r = static_cast<float>(localR);
  // Each row shifts by half a column, which is what sets hexagons into their neighbours' notches.
  // Local (1, 2) gives x = 2 × 1.784 = 3.568 and z = 3.09.
  return {(q + 0.5f * r) * columnStep, r * rowStep};
}

// Turns lr into a drawn height in three stretches: flat up to 1, linear to 5, then logarithmic and
// capped at 15 so that strong tiles do not tower over the scene. lr 1 gives 0, lr 5 gives 0.264,
// lr 10 about 0.508, and lr 15 or more about 0.657.
float MyRegionTileSnapshot::dioramaElevation(std::int64_t lr) {
  double v;
  if (lr <= 0) {
    v = 1;
  } else if (lr <= 5) {
    v = static_cast<double>(lr);
  } else {
    // At lr 5 the logarithm is 0, so both stretches meet at 5. Its slope there is 6 × 0.17 = 1.02,
    // close to the linear part's 1, so there is no visible kink.
    v = 5 + 6 * std::log(1 + 0.17 * static_cast<double>(std::min<std::int64_t>(lr, 15) - 5));
  }
  return static_cast<float>(std::max(0.0, (v - 1) * 0.066));
}

// Own tiles come first, then the surrounding ones, each group keeping its order. The result is a
// copy, so edits to it do not reach the snapshot.
std::vector<MyRegionTileSnapshot> MyRegionSceneSnapshot::allRenderTiles() const {
  std::vector<MyRegionTileSnapshot> out;
  out.reserve(tiles.size() + surroundingTiles.size());
  out.insert(out.end(), tiles.begin(), tiles.end());
  out.insert(out.end(), surroundingTiles.begin(), surroundingTiles.end());
  return out;
}

// ---------------------------------------------------------------------------
// Slot names.

namespace {

// Adding to '0' gives a digit only for a single-figure number, and the clamp ensures that: tier 0
// becomes '1' and tier 7 becomes '3'.
char tierDigit(std::int64_t tier) { return static_cast<char>('0' + std::clamp<std::int64_t>(tier, 1, 3)); }

}  // namespace

std::string MyRegionAssetSlotIdentifier::terrainSlug(TerrainBiome biome) {
  switch (biome) {
    case TerrainBiome::forestAndJungle:
      return "lirian_terrain_pine_forest";
    case TerrainBiome::lakeAndRiver:
      // This slug begins with lirian_tile_ while the others begin with lirian_terrain_, so code
      // must not assume a common prefix.
      return "lirian_tile_crystal_water";
    case TerrainBiome::cobblestone:
      return "lirian_terrain_urban_plaza";
    case TerrainBiome::beach:
      return "lirian_terrain_coastal_cove";
    case TerrainBiome::swamp:
      return "lirian_terrain_misty_fen";
    case TerrainBiome::grassland:
      return "lirian_terrain_meadow";
    case TerrainBiome::desert:
      return "lirian_terrain_desert_mesa";
  }
  return "lirian_terrain_meadow";
}

std::optional<std::string> MyRegionAssetSlotIdentifier::structureSlug(std::optional<RegionalImprovement> improvement,
                                                                      bool isHomeBase, std::int64_t tier) {
  std::string base;
  // The home base is tested first and hides any improvement on the same tile. Otherwise a market
  // of tier 2 gives "lirian_structure_market_t2".
  if (isHomeBase) {
    base = "lirian_structure_home_base_t";
  } else if (improvement == RegionalImprovement::market) {
    base = "lirian_structure_market_t";
  } else if (improvement == RegionalImprovement::spring) {
    base = "lirian_structure_spring_t";
  } else {
    // Reached with no improvement, since an empty optional equals neither value, and with kinds
    // other than market and spring. Callers must handle the missing slug.
    return std::nullopt;
  }
  return base + tierDigit(tier);
}

std::string MyRegionAssetSlotIdentifier::unitSlug(CombatUnitType type, std::int64_t tier) {
  // Starts empty and is filled by the switch, so a new unit type needs its own case. An archer of
  // tier 5 gives "lirian_unit_archer_t3".
  std::string base;
  switch (type) {
    case CombatUnitType::vanguard:
      base = "lirian_unit_vanguard_t";
      break;
    case CombatUnitType::archer:
      base = "lirian_unit_archer_t";
      break;
    case CombatUnitType::medic:
      base = "lirian_unit_medic_t";
      break;
    case CombatUnitType::siphon:
      base = "lirian_unit_siphon_t";
      break;
    case CombatUnitType::beam:
      base = "lirian_unit_beam_t";
      break;
    case CombatUnitType::artillery:
      base = "lirian_unit_artillery_t";
      break;
  }
  return base + tierDigit(tier);
}

}  // namespace tilora

// ---------------------------------------------------------------------------
// Hashes.

namespace {

// Mixes one value into the running hash. Since the mixing happens after each value, order counts:
// the same two numbers in swapped fields generally lead to different results.
std::uint64_t sceneFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

// Equal floats hash alike: both zeros fold to +0.
std::uint64_t floatBits(float value) {
  // -0.0f compares equal to 0.0f but has the bits 0x80000000. Without this line, two equal
  // snapshots could hash differently and a hash container would miss a match.
  if (value == 0) value = 0;
  return std::bit_cast<std::uint32_t>(value);
}

template <class T>
std::uint64_t hashOf(const T& value) {
  // std::hash results may differ between standard libraries, so the hashes built on them suit
  // containers in memory and not stored data.
  return static_cast<std::uint64_t>(std::hash<T>{}(value));
}

template <class T>
std::uint64_t hashOptional(const std::optional<T>& value) {
  // An empty optional counts as 0. A present value is mixed from a start of 1, so one whose own
  // hash is 0 does not simply pass through as 0.
  return value ? sceneFeed(1, hashOf(*value)) : 0;
}

}  // namespace

std::size_t std::hash<tilora::MyRegionFrontierContact>::operator()(
    const tilora::MyRegionFrontierContact& contact) const noexcept {
  // The first field goes in unmixed; the next sceneFeed call scrambles it together with the
  // coordinate.
  std::uint64_t h = static_cast<std::uint64_t>(contact.directionIndex);
  h = sceneFeed(h, hashOf(contact.neighborCoordinate));
  h = sceneFeed(h, static_cast<std::uint64_t>(contact.kind));
  h = sceneFeed(h, static_cast<std::uint64_t>(contact.neighborLR));
  h = sceneFeed(h, hashOf(contact.factionName));
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::MyRegionTileSnapshot>::operator()(const tilora::MyRegionTileSnapshot& t) const noexcept {
  std::uint64_t h = hashOf(t.coordinate);
  // Casting the fields to one type lets a single loop feed them in the written order. An added
  // field must also take part in equality, since equal snapshots have to hash alike.
  for (std::uint64_t part : {static_cast<std::uint64_t>(t.localQ), static_cast<std::uint64_t>(t.localR),
                             floatBits(t.worldX), floatBits(t.worldY), floatBits(t.worldZ), floatBits(t.lrElevation),
                             static_cast<std::uint64_t>(t.biome), static_cast<std::uint64_t>(t.lr),
                             static_cast<std::uint64_t>(t.maxLR), hashOptional(t.improvement),
                             hashOptional(t.combatUnit), static_cast<std::uint64_t>(t.structureTier)}) {
    h = sceneFeed(h, part);
  }
  // Eight booleans share one number, one bit each, which costs a single mixing step: a selected
  // home base gives 1 + 8 = 9. A further flag would take the next free bit, 256.
  const std::uint64_t flags = (t.isHomeBase ? 1u : 0u) | (t.isUnderSiege ? 2u : 0u) | (t.isProtected ? 4u : 0u) |
                              (t.isSelected ? 8u : 0u) | (t.isCommandReady ? 16u : 0u) |
                              (t.isRangedSource ? 32u : 0u) | (t.isRangedTarget ? 64u : 0u) |
                              (t.hasLandmark ? 128u : 0u);
  h = sceneFeed(h, flags);
  // The contacts are fed in list order, so the same contacts in another order hash differently.
  // The count that follows records how long this variable run was.
  for (const auto& contact : t.frontierContacts) h = sceneFeed(h, hashOf(contact));
  h = sceneFeed(h, t.frontierContacts.size());
  h = sceneFeed(h, t.seed);
  h = sceneFeed(h, static_cast<std::uint64_t>(t.affiliation));
  // Each optional takes its own step even when empty, so a colour held in one of the two colour
  // fields hashes differently from the same colour held in the other.
  h = sceneFeed(h, hashOptional(t.ownerFactionColorHex));
  h = sceneFeed(h, hashOptional(t.paletteRivalColorHex));
  h = sceneFeed(h, hashOptional(t.rangedTargetingKind));
  h = sceneFeed(h, hashOptional(t.resourceNode));
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::MyRegionFogCloudTile>::operator()(const tilora::MyRegionFogCloudTile& t) const noexcept {
  std::uint64_t h = hashOf(t.coordinate);
  for (std::uint64_t part :
       {static_cast<std::uint64_t>(t.localQ), static_cast<std::uint64_t>(t.localR), floatBits(t.worldX),
        floatBits(t.worldZ), static_cast<std::uint64_t>(t.ringDepth), static_cast<std::uint64_t>(t.exposedNeighborMask),
        t.seed, floatBits(t.elevationOffset), static_cast<std::uint64_t>(t.variantIndex),
        static_cast<std::uint64_t>(t.yawStep)}) {
    h = sceneFeed(h, part);
  }
  return static_cast<std::size_t>(h);
}
