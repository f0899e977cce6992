#pragma once
// The neighbour markers and quick-pour pills drawn over the painted tiles,
// and the power number shown on a tile at middle zoom.
#include <optional>
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

// `projected` is the frame's painted tiles in paint order; the badge values
// are the frame's, so a pill keeps clear of the badge each tile shows.
void drawNeighborAndQuickPourOverlays(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                      bool showsResourceIcons = true, double labelScale = 1);
// Where the neighbour pill over the tile at `at` is drawn, none without one.
std::optional<BoardRect> neighborPillRect(const std::vector<ProjectedTile>& projected, HexCoordinate at,
                                          bool showsResourceIcons, double labelScale);
// Where a tile's own power badge is drawn, none when it shows none.
std::optional<BoardRect> tileBadgeRect(const ProjectedTile& item, bool showsResourceIcons, double labelScale);
void drawMidZoomPowerNumber(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale);

}  // namespace tilora::app::HexBoardRenderer
