// The tactical overlays.
#include "app/board/tactical_overlay_painter.hpp"

namespace tilora::app::HexBoardRenderer {

void drawParabolicTacticalArrows(const BoardFrameContext&) {}

void drawRangedTargetingOverlay(const BoardFrameContext&, const RangedTargetingSession&) {}

void drawStrideBreadcrumbTrail(const BoardFrameContext&, const std::vector<ProjectedTile>&) {}

bool drawPlayerGPSNavAvatar(const BoardFrameContext&, double) { return false; }

}  // namespace tilora::app::HexBoardRenderer
