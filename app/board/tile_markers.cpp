// The tile markers: resource marker, siege cordon, ranged-target reticle.
// The shapes are built in tactile_markers.cpp.
#include "app/board/tile_markers.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_markers.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// Wraps the list in a sink and pen that live for this call, then hands over the node unchanged;
// the rings are converted to Qt points, corner order being what ties them to the tile's hexagon.
void drawRegionalResourceMarker(BoardDisplayList& list, const RegionalResourceNode& node,
                                const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
                                double radiusPx, bool isOwned, double ambientPhase) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileMarkers::drawRegionalResourceMarker(pen, node, toQPoints(topOuter), toQPoints(topInner), radiusPx, isOwned,
                                             ambientPhase);
}

// Takes the outer ring alone, so neither the inner ring nor the tile's centre has a say in where
// the cordon runs.
void drawSiegeCordon(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, double radiusPx,
                     double beamPulsePhase) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileMarkers::drawSiegeCordon(pen, toQPoints(topOuter), radiusPx, beamPulsePhase);
}

// Source and target are separate flags and the kind may be empty; all three are passed on as
// given, so which combination draws what is settled in TactileMarkers and not here.
void drawRangedTargetReticle(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                             const std::vector<HexPoint2D>& topInner, HexPoint2D center, double radiusPx,
                             bool isSource, bool isTarget, std::optional<RangedAttackKind> kind, double ambientPhase) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileMarkers::drawRangedTargetReticle(pen, toQPoints(topOuter), toQPoints(topInner), toQPoint(center), radiusPx,
                                          isSource, isTarget, kind, ambientPhase);
}

}  // namespace tilora::app::TactileHexBoard3DRenderer
