#pragma once
// One tile of the board as an extruded hexagonal prism (hover shadow, walls
// with one groove per power unit, top face, outlines, highlights, bookmark
// ribbon and badge), and the tile palette that colours it.
#include <optional>
#include <string>

#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

void drawProjectedHexTile(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons,
                          double labelScale, const MapLayerRenderProfile& layerProfile, bool isDark,
                          const BoardSceneState& scene, const HexBoardAnimationEngine& animation);
// The two halves of drawProjectedHexTile: the prism up to the bookmark
// ribbon, and the badge on its top face. The frame painter draws every
// badge after every prism, so a tall stack in front never hides one.
void drawProjectedHexPrism(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons,
                           const MapLayerRenderProfile& layerProfile, bool isDark, const BoardSceneState& scene,
                           const HexBoardAnimationEngine& animation);
void drawTileBadge(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons, double labelScale);
// Which badge a tile shows at its on-screen size.
enum class TileBadgeLevel { none, midZoomNumber, cachedBadge };
TileBadgeLevel tileBadgeLevel(const ProjectedTile& item, bool showsResourceIcons);
// One of the entry's badge sprites, centred on `at`.
void drawCachedBadge(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale);
// Where drawCachedBadge draws; none when it draws nothing.
std::optional<BoardRect> cachedBadgeRect(const ProjectedTile& item, HexPoint2D at, double labelScale);

bool isDarkAppearance(AppThemeMode themeMode, bool systemIsDark);

// ---- Tile palette --------------------------------------------------------------------
BoardColor shadedWallColor(const HexTile& tile, bool isPlayerOwned, bool isRivalOwned,
                           std::optional<DiplomaticRelation> diplomaticRelation,
                           const std::optional<std::string>& factionColorHex, bool isSelected, bool isActiveSource,
                           bool isStrideClaimed, double normalX, double normalY, bool isBackWall);
BoardColor wallGrooveStrokeColor(const HexTile& tile, bool isPlayerOwned, bool isRivalOwned,
                                 std::optional<DiplomaticRelation> diplomaticRelation,
                                 const std::optional<std::string>& factionColorHex, bool isSelected, bool isBackWall);
BoardColor outerBevelFillColor(const PreparedHexRenderEntry& entry, bool highContrast);
BoardColor innerTerrainFillColor(const PreparedHexRenderEntry& entry, bool highContrast);
BoardColor topCapOutlineColor(const PreparedHexRenderEntry& entry);
BoardColor outerStrokeColor(const PreparedHexRenderEntry& entry);

}  // namespace tilora::app::HexBoardRenderer
