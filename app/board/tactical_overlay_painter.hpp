#pragma once
// The tactical overlays over the prisms: the command and attack arrows, the
// ranged-targeting previews, the walk's breadcrumb trail and the walker's
// position marker.
#include <cstdint>
#include <string>
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

// The damage pill of one ranged target: its text, whether it captures
// and the damage it shows, worded from the rules' resolution of the shot.
struct RangedPreviewPill {
  std::string text;
  bool isCapture = false;
  std::int64_t damage = 0;
};
RangedPreviewPill rangedPreviewPill(RangedAttackKind kind, const BoardShotPreview& shot);

void drawParabolicTacticalArrows(const BoardFrameContext& frame);
void drawRangedTargetingOverlay(const BoardFrameContext& frame, const RangedTargetingSession& session);
// `projected` may be empty (a frame without the board overlay).
void drawStrideBreadcrumbTrail(const BoardFrameContext& frame, const std::vector<ProjectedTile>& projected);
// True when the avatar was drawn.
bool drawPlayerGPSNavAvatar(const BoardFrameContext& frame, double fallbackRadiusPx);

}  // namespace tilora::app::HexBoardRenderer
