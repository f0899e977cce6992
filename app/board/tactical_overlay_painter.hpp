#pragma once
// The tactical overlays over the prisms: the command and attack arrows, the
// ranged-targeting previews, the walk's breadcrumb trail and the walker's
// position marker.
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

void drawParabolicTacticalArrows(const BoardFrameContext& frame);
void drawRangedTargetingOverlay(const BoardFrameContext& frame, const RangedTargetingSession& session);
// `projected` may be empty (a frame without the board overlay).
void drawStrideBreadcrumbTrail(const BoardFrameContext& frame, const std::vector<ProjectedTile>& projected);
// True when the avatar was drawn.
bool drawPlayerGPSNavAvatar(const BoardFrameContext& frame, double fallbackRadiusPx);

}  // namespace tilora::app::HexBoardRenderer
