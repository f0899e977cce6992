#pragma once
// What the board painters know of each shown tile and fog-cloud hex, built
// by the render-entry cache so that no painter queries the rules engine.
// Text pills and power badges are carried as the keys of the shared sprite
// caches: the painters turn a key into a sprite, rasterised once per key.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/clientmodels/region_scene_snapshot.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/terrain_biome.hpp"
#include "core/model/tile_bookmark.hpp"

namespace tilora::app {

// The six axial neighbour offsets in edge order: E, SE, SW, W, NW, NE. Edge
// bit i of the edge masks is the neighbour at coordinate + entry i.
inline constexpr std::array<std::array<std::int64_t, 2>, 6> edgeNeighborOffsets{
    {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}};

// Colour family of a tactical text pill; each tint has one colour.
enum class TacticalPillTint { emerald, amber, warGold, cyan, orange, crimson };

struct PillRgb {
  double red, green, blue;
};
PillRgb pillColor(TacticalPillTint tint);

// Key of a pill in the tactical pill cache.
struct TacticalOverlayPillKey {
  std::string text;
  TacticalPillTint tint = TacticalPillTint::emerald;
  bool isCapture = false;
  bool operator==(const TacticalOverlayPillKey&) const = default;
  auto operator<=>(const TacticalOverlayPillKey&) const = default;
};

// Key of a tile's power badge in the badge sprite cache.
struct BadgeCacheKey {
  bool hasFootstepFoothold = false;
  std::int64_t lr = 0;
  bool isOwned = false;
  bool isRivalOwned = false;
  std::optional<DiplomaticRelation> diplomaticRelation;
  std::optional<std::string> colorHex;
  bool powerOnly = false;
  bool operator==(const BadgeCacheKey&) const = default;
};

namespace preparedNeighborIndicator {
struct FriendlyTransfer {
  std::int64_t movedLR = 0;
  TacticalOverlayPillKey pill;
  bool operator==(const FriendlyTransfer&) const = default;
};
struct CombatOutcome {
  TacticalOverlayPillKey pill;
  TacticalPillTint tint = TacticalPillTint::warGold;
  bool operator==(const CombatOutcome&) const = default;
};
struct WildDot {
  bool operator==(const WildDot&) const = default;
};
}  // namespace preparedNeighborIndicator

// What a command from the armed source would do to a neighbour.
using PreparedNeighborIndicator =
    std::variant<preparedNeighborIndicator::FriendlyTransfer, preparedNeighborIndicator::CombatOutcome,
                 preparedNeighborIndicator::WildDot>;

struct PreparedHexRenderEntry {
  HexTile tile;
  std::int64_t distToOwned = 99;
  bool isOwned = false;
  bool isPlayerOwned = false;
  bool isRivalOwned = false;
  std::optional<DiplomaticRelation> diplomaticRelation{};
  std::optional<std::string> factionColorHex{};
  std::optional<TileBookmark> bookmark{};
  bool isAdjacentWild = false;
  bool isOuterDiscovered = false;
  bool isSelected = false;
  bool isAdjToSelected = false;
  bool isActiveSource = false;
  bool isExpansionTarget = false;
  bool isCandidateSource = false;
  bool isCandidateHomeBase = false;
  bool isStrideWalked = false;
  bool isStrideClaimed = false;
  bool isStrideCurrentTile = false;
  bool showsVisibleTrap = false;
  bool isRangedSource = false;
  bool isRangedTarget = false;
  std::optional<RangedAttackKind> rangedTargetingKind{};
  bool isCommandSource = false;
  bool isSlingshotTarget = false;
  bool isQuickPourEligible = false;
  std::int64_t maxLRCapacity = 0;
  std::uint8_t frontierEdgeMask = 0;
  std::uint8_t borderContactEdgeMask = 0;
  std::optional<PreparedNeighborIndicator> neighborIndicator{};
  std::optional<TacticalOverlayPillKey> quickPourBadge{};
  GeoCoordinate centerGPS{};
  std::array<GeoCoordinate, 6> groundOuterGPS{};
  double brickScale = 1.0;
  double innerRatio = 0.7416;
  // The power badge; compact and full share one sprite.
  BadgeCacheKey badge{};

  // The tile's decoration profile, derived from its biome and coordinate
  // when asked: a far board has many entries and no painter reads it.
  HexBiomeProfile biomeProfile() const { return HexBiomeProfile(tile.biome, tile.coordinate()); }

  bool operator==(const PreparedHexRenderEntry&) const = default;
};

struct PreparedFogCloudEntry {
  MyRegionFogCloudTile tile;
  GeoCoordinate centerGPS;
  std::array<GeoCoordinate, 6> polygonGPS{};
};

}  // namespace tilora::app
