#pragma once
// The layers under the prisms: the war-room backdrop, the fog-cloud ring
// around the region, the seamless wild ground, the floating-island shadow
// and the region perimeters of each owner.
#include <vector>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

void drawTacticalWarRoomBackdrop(BoardDisplayList& list, BoardRect bounds, bool isDark);
void drawTacticalFogCloudPerimeter(BoardDisplayList& list, BoardRect bounds, const MapCameraProjection& camera,
                                   const std::vector<PreparedFogCloudEntry>& fogClouds, bool isDark);
void drawSeamlessWildGroundLayer(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                 const ProjectedTileMap& projectedByCoord, bool showsResourceIcons,
                                 bool crispOnePixelRims, double borderWidthMultiplier, bool isDark);
void drawFloatingIslandShadowFoundation(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                        bool isDark);
void drawUnifiedGroundRegionPerimeters(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                       double borderWidthMultiplier);

}  // namespace tilora::app::HexBoardRenderer
