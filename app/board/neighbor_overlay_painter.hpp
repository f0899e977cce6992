#pragma once
// The neighbour markers and quick-pour pills drawn over the painted tiles,
// and the power number shown on a tile at middle zoom.
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

// `projected` is the frame's painted tiles in paint order.
void drawNeighborAndQuickPourOverlays(BoardDisplayList& list, const std::vector<ProjectedTile>& projected);
void drawMidZoomPowerNumber(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale);

}  // namespace tilora::app::HexBoardRenderer
