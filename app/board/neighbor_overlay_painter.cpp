// The neighbour and quick-pour overlays and the mid-zoom power number.
#include "app/board/neighbor_overlay_painter.hpp"

namespace tilora::app::HexBoardRenderer {

void drawNeighborAndQuickPourOverlays(BoardDisplayList&, const std::vector<ProjectedTile>&) {}

void drawMidZoomPowerNumber(BoardDisplayList&, const ProjectedTile&, HexPoint2D, double) {}

}  // namespace tilora::app::HexBoardRenderer
