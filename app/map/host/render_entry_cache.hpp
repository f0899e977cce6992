#pragma once
// The render-entry cache: one entry per tile the board shows and one per
// fog-cloud hex, rebuilt as a whole only when the signature of everything
// the entries depend on changed (or when a caller forces it). Reading the
// world never stores a tile: a neighbour the engine does not hold reads as
// the wild tile it would become. Given a window around the camera, only the
// tiles within it get entries, so a rebuild costs what is near the screen
// rather than the whole known world.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/board/prepared_render_entry.hpp"
#include "app/map/host/map_board_port.hpp"
#include "core/clientmodels/settings_options.hpp"
#include "core/model/map_layer_mode.hpp"

namespace tilora::app {

// The hexes within `radius` steps of `center`.
struct BoardWindow {
  HexCoordinate center;
  std::int64_t radius = 0;

  bool contains(HexCoordinate c) const { return center.distance(c) <= radius; }
  // Whether the disc of `radius` around `at` lies inside this window.
  bool covers(HexCoordinate at, std::int64_t needed) const { return center.distance(at) + needed <= radius; }
  bool operator==(const BoardWindow&) const = default;
};

struct PreparedCacheSignature {
  std::int64_t stateVersion = 0;
  MapLayerMode mapLayerMode = MapLayerMode::hybrid;
  bool showsResourceIconsOnMap = false;
  bool isPlacingHomeBase = false;
  std::optional<HexCoordinate> selectedCoordinate;
  std::optional<HexCoordinate> selectedAttackSource;
  std::optional<HexCoordinate> activeDragSourceHex;
  std::optional<HexCoordinate> activeDragTargetHex;
  HexCoordinate candidateHomeBaseHex;
  double anchorLat = 0;
  double anchorLon = 0;
  std::int64_t tileCount = 0;
  std::string localFactionColorHex;
  std::string localAvatarColorHex;
  std::uint64_t bookmarksDigest = 0;
  bool isStrideActive = false;
  std::int64_t stridePathCount = 0;
  std::int64_t strideClaimedCount = 0;
  std::optional<HexCoordinate> strideCurrentTile;
  std::optional<HexCoordinate> commandSource;
  bool isQuickPourActive = false;
  std::int64_t localReserveLR = 0;
  std::optional<HexCoordinate> rangedTargetingSource;
  std::optional<RangedAttackKind> rangedTargetingKind;
  std::int64_t rangedTargetingTargetCount = 0;
  std::int64_t rangedTargetingCommittedLR = 0;
  ColorblindPaletteMode colorblindMode = ColorblindPaletteMode::standard;
  bool highContrastBorders = false;
  PrismHeightScale prismHeightScale = PrismHeightScale::standard;
  bool largerTileLabels = false;
  std::optional<BoardWindow> window;

  // Memberwise; the two doubles compare as doubles (a NaN never matches).
  bool operator==(const PreparedCacheSignature&) const = default;

  static PreparedCacheSignature of(MapBoardPort& board);
};

// A 64-bit digest of the bookmarks in their order (coordinate, name, tag).
std::uint64_t digestOfBookmarks(const std::vector<TileBookmark>& bookmarks);

class RenderEntryCache {
 public:
  // Returns true when it rebuilt (also into empty arrays), false when the
  // signature matched and the entries were kept. Without a window every
  // shown tile gets an entry.
  bool rebuild(MapBoardPort& board, bool force, std::optional<BoardWindow> window = std::nullopt);

  const std::vector<PreparedHexRenderEntry>& entries() const { return entries_; }
  // Counts the rebuilds: each one replaces the entries a painted frame
  // points into.
  std::uint64_t revision() const { return revision_; }
  const std::vector<PreparedFogCloudEntry>& fogClouds() const { return fogClouds_; }
  const std::optional<PreparedCacheSignature>& signature() const { return signature_; }

 private:
  void build(MapBoardPort& board, const std::optional<BoardWindow>& window);

  std::optional<PreparedCacheSignature> signature_;
  std::vector<PreparedHexRenderEntry> entries_;
  std::vector<PreparedFogCloudEntry> fogClouds_;
  std::uint64_t revision_ = 0;
};

}  // namespace tilora::app
