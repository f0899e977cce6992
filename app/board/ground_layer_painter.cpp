// The ground layers under the prisms.
#include "app/board/ground_layer_painter.hpp"

namespace tilora::app::HexBoardRenderer {

void drawTacticalWarRoomBackdrop(BoardDisplayList&, BoardRect, bool) {}

void drawTacticalFogCloudPerimeter(BoardDisplayList&, BoardRect, const MapCameraProjection&,
                                   const std::vector<PreparedFogCloudEntry>&, bool) {}

void drawSeamlessWildGroundLayer(BoardDisplayList&, const std::vector<ProjectedTile>&, const ProjectedTileMap&, bool,
                                 bool, double, bool) {}

void drawFloatingIslandShadowFoundation(BoardDisplayList&, const std::vector<ProjectedTile>&, bool) {}

void drawUnifiedGroundRegionPerimeters(BoardDisplayList&, const std::vector<ProjectedTile>&, double) {}

}  // namespace tilora::app::HexBoardRenderer
