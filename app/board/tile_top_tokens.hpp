#pragma once
// What stands on an owned prism's top face: resource icon, structure, unit
// token, landmark and siege cordon. The tile painter calls it for an owned
// tile with six corners in both top rings and a radius of at least 18.
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

void drawTileTopTokens(BoardDisplayList& list, const ProjectedTile& item, const std::vector<HexPoint2D>& topOuter,
                       const std::vector<HexPoint2D>& topInner, HexPoint2D topCenter, bool showsResourceIcons,
                       const HexBoardAnimationEngine& animation);

}  // namespace tilora::app::HexBoardRenderer
