#pragma once
// Renderer-independent description of the local player's region as a
// floating-island scene: the tiles with their scene positions and flags, the
// fog ring, the camera framing, the colour themes and the model template
// slot names. The scene controller diffs successive snapshots.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/random.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/floating_island_theme_preset.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/improvements.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {

enum class MyRegionThemeStyle { sunlit, tactical };

template <>
struct EnumTraits<MyRegionThemeStyle> {
  static constexpr std::string_view typeName = "MyRegionThemeStyle";
  static constexpr RawValueCase<MyRegionThemeStyle> cases[] = {
      {MyRegionThemeStyle::sunlit, "sunlit"},
      {MyRegionThemeStyle::tactical, "tactical"},
  };
};

// The style's own colours: those of its default-theme palette.
std::string_view skyHex(MyRegionThemeStyle style);
std::string_view keyLightHex(MyRegionThemeStyle style);
std::string_view fillLightHex(MyRegionThemeStyle style);
std::string_view ambientSkyHex(MyRegionThemeStyle style);
std::string_view edgeAccentHex(MyRegionThemeStyle style);
std::string_view cliffDarkHex(MyRegionThemeStyle style);
std::string_view cliffLightHex(MyRegionThemeStyle style);
std::string_view parchmentHex(MyRegionThemeStyle style);
std::string_view cloudHex(MyRegionThemeStyle style);
std::string_view cloudShadowHex(MyRegionThemeStyle style);

struct MyRegionThemePalette {
  MyRegionThemeStyle style;
  FloatingIslandThemePreset preset;
  std::string skyHex;
  std::string keyLightHex;
  std::string fillLightHex;
  std::string ambientSkyHex;
  std::string edgeAccentHex;
  std::string cliffDarkHex;
  std::string cliffLightHex;
  std::string parchmentHex;
  std::string cloudHex;
  std::string cloudShadowHex;

  // Without `cloudShadowHex` the style's own shadow colour is used.
  MyRegionThemePalette(MyRegionThemeStyle style, FloatingIslandThemePreset preset, std::string skyHex,
                       std::string keyLightHex, std::string fillLightHex, std::string ambientSkyHex,
                       std::string edgeAccentHex, std::string cliffDarkHex, std::string cliffLightHex,
                       std::string parchmentHex, std::string cloudHex,
                       std::optional<std::string> cloudShadowHex = std::nullopt);

  static MyRegionThemePalette palette(MyRegionThemeStyle style, FloatingIslandThemePreset preset);

  bool isTactical() const { return style == MyRegionThemeStyle::tactical; }

  bool operator==(const MyRegionThemePalette&) const = default;
};

enum class MyRegionFrontierKind { rivalNeutral, rivalAtWar, raider, ally };

template <>
struct EnumTraits<MyRegionFrontierKind> {
  static constexpr std::string_view typeName = "MyRegionFrontierKind";
  static constexpr RawValueCase<MyRegionFrontierKind> cases[] = {
      {MyRegionFrontierKind::rivalNeutral, "rivalNeutral"},
      {MyRegionFrontierKind::rivalAtWar, "rivalAtWar"},
      {MyRegionFrontierKind::raider, "raider"},
      {MyRegionFrontierKind::ally, "ally"},
  };
};

std::string_view label(MyRegionFrontierKind kind);
std::string_view markerColorHex(MyRegionFrontierKind kind);

// One side of an own tile that touches another faction's tile.
struct MyRegionFrontierContact {
  // Index into HexCoordinate::directions() (E, SE, SW, W, NW, NE).
  std::int64_t directionIndex = 0;
  HexCoordinate neighborCoordinate;
  MyRegionFrontierKind kind = MyRegionFrontierKind::rivalNeutral;
  std::int64_t neighborLR = 0;
  std::string factionName;

  // Keys are the field names, all required.
  Json toJson() const;
  static MyRegionFrontierContact fromJson(const Json& j);

  bool operator==(const MyRegionFrontierContact&) const = default;
};

enum class MyRegionTileAffiliation { owned, wild, raider, rivalAtWar, rivalNeutral, ally };

template <>
struct EnumTraits<MyRegionTileAffiliation> {
  static constexpr std::string_view typeName = "MyRegionTileAffiliation";
  static constexpr RawValueCase<MyRegionTileAffiliation> cases[] = {
      {MyRegionTileAffiliation::owned, "owned"},
      {MyRegionTileAffiliation::wild, "wild"},
      {MyRegionTileAffiliation::raider, "raider"},
      {MyRegionTileAffiliation::rivalAtWar, "rivalAtWar"},
      {MyRegionTileAffiliation::rivalNeutral, "rivalNeutral"},
      {MyRegionTileAffiliation::ally, "ally"},
  };
};

// Absent for owned tiles.
std::optional<std::string_view> accentColorHex(MyRegionTileAffiliation affiliation);

struct MyRegionTileSnapshot {
  static constexpr float hexRadius = 1.0f;
  static constexpr float hexSpacing = 1.03f;

  HexCoordinate coordinate;
  // Coordinate minus the scene's anchor.
  std::int64_t localQ = 0;
  std::int64_t localR = 0;
  float worldX = 0;
  // Base height of the tile top.
  float worldY = 0;
  float worldZ = 0;
  // Extra height for the power on the tile.
  float lrElevation = 0;
  TerrainBiome biome = TerrainBiome::grassland;
  std::int64_t lr = 0;
  std::int64_t maxLR = 0;
  std::optional<RegionalImprovement> improvement;
  std::optional<CombatUnitState> combatUnit;
  std::int64_t structureTier = 1;
  bool isHomeBase = false;
  bool isUnderSiege = false;
  bool isProtected = false;
  bool isSelected = false;
  bool isCommandReady = false;
  // Own tiles only.
  std::vector<MyRegionFrontierContact> frontierContacts;
  std::uint64_t seed = 0;
  MyRegionTileAffiliation affiliation = MyRegionTileAffiliation::wild;
  std::optional<std::string> ownerFactionColorHex;
  // Another faction's tile in a colour-vision palette: the colour its rival
  // rule gives; absent in the standard palette, where the affiliation's own
  // colours stand.
  std::optional<std::string> paletteRivalColorHex;
  bool isRangedSource = false;
  bool isRangedTarget = false;
  // Set on the ranged source and its targets only.
  std::optional<RangedAttackKind> rangedTargetingKind;
  std::optional<RegionalResourceNode> resourceNode;
  // A public landmark stands on the tile, whoever holds it.
  bool hasLandmark = false;

  MyRegionTileSnapshot() = default;
  // The stored order, except that the unit and the resource node come last.
  MyRegionTileSnapshot(HexCoordinate coordinate, std::int64_t localQ, std::int64_t localR, float worldX, float worldY,
                       float worldZ, float lrElevation, TerrainBiome biome, std::int64_t lr, std::int64_t maxLR,
                       std::optional<RegionalImprovement> improvement, std::int64_t structureTier, bool isHomeBase,
                       bool isUnderSiege, bool isProtected, bool isSelected, bool isCommandReady,
                       std::vector<MyRegionFrontierContact> frontierContacts, std::uint64_t seed,
                       MyRegionTileAffiliation affiliation, std::optional<std::string> ownerFactionColorHex,
                       bool isRangedSource, bool isRangedTarget, std::optional<RangedAttackKind> rangedTargetingKind,
                       std::optional<CombatUnitState> combatUnit = std::nullopt,
                       std::optional<RegionalResourceNode> resourceNode = std::nullopt);

  // Pointy-top layout at circumradius hexRadius × hexSpacing; (x, z).
  static std::pair<float, float> axialToWorldXZ(std::int64_t localQ, std::int64_t localR);
  // Rises linearly to 5 LR, then flattens and stops at 15 LR.
  static float dioramaElevation(std::int64_t lr);

  bool operator==(const MyRegionTileSnapshot&) const = default;
};

// One fog-cloud hex outside the revealed area.
struct MyRegionFogCloudTile {
  HexCoordinate coordinate;
  std::int64_t localQ = 0;
  std::int64_t localR = 0;
  float worldX = 0;
  float worldZ = 0;
  // 1 for the ring touching the revealed area.
  std::int64_t ringDepth = 0;
  // Bit k: the neighbour in direction k is revealed (ring 1 only).
  std::uint8_t exposedNeighborMask = 0;
  std::uint64_t seed = 0;
  float elevationOffset = 0;
  // Which cloud shape, 0...5.
  std::int64_t variantIndex = 0;
  // Rotation in sixths of a turn, 0...5.
  std::int64_t yawStep = 0;

  bool operator==(const MyRegionFogCloudTile&) const = default;
};

struct MyRegionCameraFraming {
  float targetX = 0;
  float targetY = 0;
  float targetZ = 0;
  float boundingRadius = 0;
  float defaultDistance = 0;
  float minDistance = 0;
  float maxDistance = 0;

  // Look-at point and orbit distances that fit the tiles; an empty list gives
  // the initial framing of the scene.
  static MyRegionCameraFraming compute(const std::vector<MyRegionTileSnapshot>& tiles);

  bool operator==(const MyRegionCameraFraming&) const = default;
};

struct MyRegionSceneSnapshot {
  std::string localPlayerID;
  std::string factionColorHex;
  // The scene origin of the local coordinates.
  HexCoordinate anchorCoordinate;
  // The local player's own tiles.
  std::vector<MyRegionTileSnapshot> tiles;
  std::vector<MyRegionTileSnapshot> surroundingTiles;
  std::vector<MyRegionFogCloudTile> fogCloudTiles;
  MyRegionCameraFraming cameraFraming;

  // `tiles` followed by `surroundingTiles`.
  std::vector<MyRegionTileSnapshot> allRenderTiles() const;

  bool operator==(const MyRegionSceneSnapshot&) const = default;
};

// Names of the scene's model templates; the renderer appends its own file
// extension and falls back to procedural geometry when none exists.
struct MyRegionAssetSlotIdentifier {
  MyRegionAssetSlotIdentifier() = delete;

  static std::string terrainSlug(TerrainBiome biome);
  // Absent when there is no improvement and the tile is no home base; tiers
  // are clamped into 1...3.
  static std::optional<std::string> structureSlug(std::optional<RegionalImprovement> improvement, bool isHomeBase,
                                                  std::int64_t tier);
  static std::string unitSlug(CombatUnitType type, std::int64_t tier);
};

}  // namespace tilora

template <>
struct std::hash<tilora::MyRegionFrontierContact> {
  std::size_t operator()(const tilora::MyRegionFrontierContact& contact) const noexcept;
};

template <>
struct std::hash<tilora::MyRegionTileSnapshot> {
  std::size_t operator()(const tilora::MyRegionTileSnapshot& tile) const noexcept;
};

template <>
struct std::hash<tilora::MyRegionFogCloudTile> {
  std::size_t operator()(const tilora::MyRegionFogCloudTile& tile) const noexcept;
};
