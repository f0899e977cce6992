// The neighbour and quick-pour overlays and the mid-zoom power number over
// the frame's projected tiles; the placement rules are in
// neighbor_overlays.cpp.
#include "app/board/neighbor_overlay_painter.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/neighbor_overlays.hpp"
#include "app/board/projected_hex_tile_painter.hpp"

namespace tilora::app::HexBoardRenderer {
namespace {

// Converts the frame's projected tiles into OverlayTile values and hands them to NeighborOverlays,
// which decides positions and draws. Badge tops are measured here first because pill placement
// depends on them: overlayTile leaves that field unset and overlayTiles fills it. Drawing and the
// pill rectangle query build their tiles the same way, so equal arguments give the same pill
// position. Each draw call wraps the display list in its own sink and pen.
OverlayTile overlayTile(const ProjectedTile& t) {
  return OverlayTile{t.entry, toQPoint(t.centerScreen), toQPoints(t.outerBase), t.radiusPx, t.totalExtrusionPx,
                     t.hoverLiftPx};
}

std::vector<OverlayTile> overlayTiles(const std::vector<ProjectedTile>& projected, bool showsResourceIcons,
                                      double labelScale);

}  // namespace

std::optional<BoardRect> tileBadgeRect(const ProjectedTile& item, bool showsResourceIcons, double labelScale) {
  // Screen y grows downward, so lifting subtracts: a base centre at y 300 with a hover lift of 4
  // and an extrusion of 16 puts the top at 280.
  const HexPoint2D top{item.centerScreen.x, item.centerScreen.y - item.hoverLiftPx - item.totalExtrusionPx};
  switch (tileBadgeLevel(item, showsResourceIcons)) {
    case TileBadgeLevel::none: return std::nullopt;
    case TileBadgeLevel::midZoomNumber: {
      const auto r = NeighborOverlays::midZoomPowerNumberRect(overlayTile(item), toQPoint(top), labelScale);
      if (!r) return std::nullopt;
      return BoardRect{r->x(), r->y(), r->width(), r->height()};
    }
    case TileBadgeLevel::cachedBadge: return cachedBadgeRect(item, top, labelScale);
  }
  return std::nullopt;
}

namespace {

std::vector<OverlayTile> overlayTiles(const std::vector<ProjectedTile>& projected, bool showsResourceIcons,
                                      double labelScale) {
  std::vector<OverlayTile> tiles;
  tiles.reserve(projected.size());
  for (const ProjectedTile& t : projected) {
    OverlayTile tile = overlayTile(t);
    // Measured just for tiles with a neighbour indicator; quick-pour pills and occluding prisms do
    // not read badgeTopY.
    if (t.entry->neighborIndicator) {
      if (const auto badge = tileBadgeRect(t, showsResourceIcons, labelScale)) tile.badgeTopY = badge->minY();
    }
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

}  // namespace

void drawNeighborAndQuickPourOverlays(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                      bool showsResourceIcons, double labelScale) {
  // Only tiles that carry a marker, and the raised prisms that may cover
  // one, are looked at; a frame without markers costs one pass.
  bool anyMarker = false;
  for (const ProjectedTile& t : projected) {
    if (t.entry->neighborIndicator || (t.entry->isQuickPourEligible && t.entry->quickPourBadge)) {
      anyMarker = true;
      break;
    }
  }
  if (!anyMarker) return;
  // Unmarked tiles are converted too, because a tall one in front can still push a pill up.
  const std::vector<OverlayTile> tiles = overlayTiles(projected, showsResourceIcons, labelScale);
  DisplayListSink sink(list);
  VectorPen pen(sink);
  NeighborOverlays::drawNeighborAndQuickPourOverlays(pen, tiles);
}

std::optional<BoardRect> neighborPillRect(const std::vector<ProjectedTile>& projected, HexCoordinate at,
                                          bool showsResourceIcons, double labelScale) {
  const std::vector<OverlayTile> tiles = overlayTiles(projected, showsResourceIcons, labelScale);
  // Searching from the back finds the tile painted last, should a coordinate occur twice.
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    if (it->entry->tile.coordinate() != at) continue;
    // The element itself is passed, not a copy, because markerPillRect recognises the tile by its
    // address in this vector.
    const auto r = NeighborOverlays::markerPillRect(tiles, *it);
    if (!r) return std::nullopt;
    return BoardRect{r->x(), r->y(), r->width(), r->height()};
  }
  return std::nullopt;
}

void drawMidZoomPowerNumber(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  NeighborOverlays::drawMidZoomPowerNumber(pen, overlayTile(item), toQPoint(at), labelScale);
}

}  // namespace tilora::app::HexBoardRenderer
