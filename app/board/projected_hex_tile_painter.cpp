// The projected prism tile painter.
#include "app/board/projected_hex_tile_painter.hpp"

namespace tilora::app::HexBoardRenderer {

void drawProjectedHexTile(BoardDisplayList& list, const ProjectedTile& item, bool, double,
                          const MapLayerRenderProfile&, bool, const BoardSceneState&, const HexBoardAnimationEngine&) {
  list.fillPolygon(item.topOuter(), BoardColor{0.16, 0.9, 0.56, 0.4});
}

void drawCachedBadge(BoardDisplayList&, const ProjectedTile&, HexPoint2D, double) {}

bool isDarkAppearance(AppThemeMode themeMode, bool systemIsDark) {
  switch (themeMode) {
    case AppThemeMode::dark:
      return true;
    case AppThemeMode::light:
      return false;
    case AppThemeMode::system:
      return systemIsDark;
  }
  return false;
}

BoardColor shadedWallColor(const HexTile&, bool, bool, std::optional<DiplomaticRelation>,
                           const std::optional<std::string>&, bool, bool, bool, double, double, bool) {
  return {};
}
BoardColor wallGrooveStrokeColor(const HexTile&, bool, bool, std::optional<DiplomaticRelation>,
                                 const std::optional<std::string>&, bool, bool) {
  return {};
}
BoardColor outerBevelFillColor(const PreparedHexRenderEntry&, bool) { return {}; }
BoardColor innerTerrainFillColor(const PreparedHexRenderEntry&, bool) { return {}; }
BoardColor topCapOutlineColor(const PreparedHexRenderEntry&) { return {}; }
BoardColor outerStrokeColor(const PreparedHexRenderEntry&) { return {}; }

}  // namespace tilora::app::HexBoardRenderer
