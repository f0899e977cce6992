// The neighbour and quick-pour overlays and the mid-zoom power number over
// the frame's projected tiles; the placement rules are in
// neighbor_overlays.cpp.
#include "app/board/neighbor_overlay_painter.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/neighbor_overlays.hpp"

namespace tilora::app::HexBoardRenderer {
namespace {

OverlayTile overlayTile(const ProjectedTile& t) {
  return OverlayTile{t.entry, toQPoint(t.centerScreen), toQPoints(t.outerBase), t.radiusPx, t.totalExtrusionPx,
                     t.hoverLiftPx};
}

}  // namespace

void drawNeighborAndQuickPourOverlays(BoardDisplayList& list, const std::vector<ProjectedTile>& projected) {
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
  std::vector<OverlayTile> tiles;
  tiles.reserve(projected.size());
  for (const ProjectedTile& t : projected) tiles.push_back(overlayTile(t));
  DisplayListSink sink(list);
  VectorPen pen(sink);
  NeighborOverlays::drawNeighborAndQuickPourOverlays(pen, tiles);
}

void drawMidZoomPowerNumber(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  NeighborOverlays::drawMidZoomPowerNumber(pen, overlayTile(item), toQPoint(at), labelScale);
}

}  // namespace tilora::app::HexBoardRenderer
