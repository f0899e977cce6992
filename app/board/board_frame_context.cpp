// The painters' shared helpers, the per-frame resolvers and the gathering
// of a frame's view-model state.
#include "app/board/board_frame_context.hpp"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/map/host/map_board_port.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace HexBoardRenderer {

std::vector<HexPoint2D> ProjectedTile::topOuter() const { return raised(outerBase, topLift()); }

std::vector<HexPoint2D> ProjectedTile::topInner() const { return raised(innerBase, topLift()); }

void appendPolygonSubpath(BoardPath& path, const std::vector<HexPoint2D>& points) { path.addPolygon(points); }

std::vector<HexPoint2D> raised(const std::vector<HexPoint2D>& points, double lift) {
  std::vector<HexPoint2D> result;
  result.reserve(points.size());
  for (const HexPoint2D& p : points) result.push_back({p.x, p.y - lift});
  return result;
}

std::vector<HexPoint2D> scaledAbout(const std::vector<HexPoint2D>& points, HexPoint2D center, double factor) {
  std::vector<HexPoint2D> result;
  result.reserve(points.size());
  for (const HexPoint2D& p : points) {
    result.push_back({center.x + (p.x - center.x) * factor, center.y + (p.y - center.y) * factor});
  }
  return result;
}

}  // namespace HexBoardRenderer

std::optional<HexPoint2D> BoardFrameContext::toCanvas(GeoCoordinate coordinate) const {
  const std::optional<ScreenPoint> p = camera.project(coordinate);
  if (!p) return std::nullopt;
  return HexPoint2D{p->x, p->y};
}

std::optional<HexPoint2D> BoardFrameContext::tryResolveTopCenter(HexCoordinate coordinate) const {
  if (const auto it = byCoord.find(coordinate); it != byCoord.end()) return it->second->topCenter();
  return toCanvas(coordinate.centerCoordinate(scene.anchorCoordinate, 0, 0));
}

HexPoint2D BoardFrameContext::resolveTopCenter(HexCoordinate coordinate) const {
  // A point the camera cannot see lies far off screen, where every painter
  // culls it.
  return tryResolveTopCenter(coordinate).value_or(HexPoint2D{-1e6, -1e6});
}

HexBoardRenderer::ResolvedHexPolygon BoardFrameContext::resolveHexPolygon(HexCoordinate coordinate) const {
  if (const auto it = byCoord.find(coordinate); it != byCoord.end()) {
    const HexBoardRenderer::ProjectedTile& tile = *it->second;
    return {tile.topOuter(), tile.topCenter(), tile.radiusPx};
  }
  HexBoardRenderer::ResolvedHexPolygon result;
  result.center = toCanvas(coordinate.centerCoordinate(scene.anchorCoordinate, 0, 0)).value_or(HexPoint2D{-1e6, -1e6});
  for (const GeoCoordinate& corner : coordinate.polygonVertices(scene.anchorCoordinate, 0.97, 0, 0)) {
    if (const auto p = toCanvas(corner)) result.ring.push_back(*p);
  }
  for (const HexPoint2D& p : result.ring) {
    result.radius = std::max(result.radius, std::hypot(p.x - result.center.x, p.y - result.center.y));
  }
  if (result.ring.empty()) result.radius = 28;
  return result;
}

HexBoardRenderer::TopCenterResolver BoardFrameContext::topCenterResolver() const {
  return [this](HexCoordinate c) { return resolveTopCenter(c); };
}

HexBoardRenderer::HexPolygonResolver BoardFrameContext::hexPolygonResolver() const {
  return [this](HexCoordinate c) { return resolveHexPolygon(c); };
}

HexTile BoardFrameContext::tileOrWild(HexCoordinate coordinate) const {
  if (!scene.engine) return HexTile::generateWildTile(coordinate);
  if (const HexTile* stored = scene.engine->tiles().find(coordinate)) return *stored;
  // The const look-up generates the wild tile without storing it.
  return std::as_const(*scene.engine).tile(coordinate);
}

BoardSceneState gatherBoardSceneState(const GameViewModel& viewModel, MapBoardPort& board) {
  BoardSceneState scene;
  scene.engine = &board.engine();
  scene.isPlacingHomeBase = board.isPlacingHomeBase();
  scene.profile = renderProfile(viewModel.mapLayerMode(), scene.isPlacingHomeBase);
  scene.settings = board.gameSettings();
  scene.themeMode = board.themeMode();
  switch (scene.themeMode) {
    case AppThemeMode::dark:
      scene.isDark = true;
      break;
    case AppThemeMode::light:
      scene.isDark = false;
      break;
    case AppThemeMode::system:
      // Qt 6.4 cannot ask the desktop's scheme; the palette is the best match.
      scene.isDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
      break;
  }
  scene.showsResourceIconsOnMap = board.showsResourceIconsOnMap();
  scene.anchorCoordinate = board.anchorCoordinate();
  scene.activeRangedTargeting = board.activeRangedTargeting();
  scene.hasInteractiveTutorialSession = viewModel.interactiveTutorialSession().has_value();
  if (scene.hasInteractiveTutorialSession) scene.tutorialHighlightCoordinate = viewModel.tutorialHighlightCoordinate();
  scene.activeStride = board.localPlayer().activeStride;
  scene.localAvatarColorHex = board.localAvatarColorHex();
  scene.selectedCoordinate = board.selectedCoordinate();
  scene.activeDragSourceHex = board.activeDragSourceHex();
  scene.activeDragTargetHex = board.activeDragTargetHex();
  scene.activeDragCurrentPoint = board.activeDragCurrentPoint();
  scene.commandSourceCoordinate = board.commandSourceCoordinate();
  if (scene.activeDragSourceHex) {
    if (const HexTile* source = scene.engine->tiles().find(*scene.activeDragSourceHex)) {
      scene.canLiftDragSource = board.canLiftTile(*source);
    }
    if (const auto spec = board.directRangedSpec(*scene.activeDragSourceHex)) {
      scene.dragSourceRangedTargets = spec->validTargets;
    }
  }
  if (scene.selectedCoordinate) scene.attackSourceForSelectedTarget = board.activeAttackSourceForSelectedTarget();
  if (const auto fix = viewModel.locationManager().lastLocation()) scene.lastLocation = fix->coordinate;
  scene.lastHeading = viewModel.locationManager().lastHeading();
  return scene;
}

}  // namespace tilora::app
