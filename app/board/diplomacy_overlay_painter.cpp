// The trade routes' supply lines.
#include "app/board/diplomacy_overlay_painter.hpp"

namespace tilora::app::TactileDiplomacyRenderer {

void drawTradeRouteSupplyLines(const BoardFrameContext&, const std::vector<ProjectedRouteTile>&) {}

}  // namespace tilora::app::TactileDiplomacyRenderer
