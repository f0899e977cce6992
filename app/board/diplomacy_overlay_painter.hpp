#pragma once
// The trade routes' supply lines between their two end tiles.
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::TactileDiplomacyRenderer {

struct ProjectedRouteTile {
  HexCoordinate coordinate{};
  HexPoint2D centerScreen{};
  double totalExtrusionPx = 0;
};

void drawTradeRouteSupplyLines(const BoardFrameContext& frame, const std::vector<ProjectedRouteTile>& projectedTiles);

}  // namespace tilora::app::TactileDiplomacyRenderer
