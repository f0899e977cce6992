// The tile top tokens.
#include "app/board/tile_top_tokens.hpp"

namespace tilora::app::HexBoardRenderer {

void drawTileTopTokens(BoardDisplayList&, const ProjectedTile&, const std::vector<HexPoint2D>&,
                       const std::vector<HexPoint2D>&, HexPoint2D, bool, const HexBoardAnimationEngine&) {}

}  // namespace tilora::app::HexBoardRenderer
