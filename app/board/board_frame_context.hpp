#pragma once
// The painters' shared types: the projected tile of a frame, the frame's
// result, the two per-frame resolvers, what a frame reads of the view model
// (gathered once per frame by the map host, so no painter reaches into the
// view model), and the per-frame context the frame painter hands its own
// layer painters.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "app/board/board_hit_shapes.hpp"
#include "app/board/board_offer_preview.hpp"
#include "app/board/prepared_render_entry.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "app/camera/map_camera.hpp"
#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/map_layer_render_profile.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/stride_session.hpp"

namespace tilora::app {

namespace HexBoardRenderer {

// One render entry of one frame, projected into canvas points.
struct ProjectedTile {
  const PreparedHexRenderEntry* entry = nullptr;
  HexPoint2D centerScreen{};
  std::vector<HexPoint2D> groundBase{};
  std::vector<HexPoint2D> outerBase{};
  std::vector<HexPoint2D> innerBase{};
  double radiusPx = 0;
  std::int64_t lrUnits = 1;
  double totalExtrusionPx = 0;
  double hoverLiftPx = 0;
  // How far the unit on its top moves off its corner to clear the power
  // badge of a tile behind.
  HexPoint2D unitShift{};
  // A plain-filled hex wholly outside the painted bounds: it paints nothing
  // and takes no hit shape, while the tiles around it still see it.
  bool outOfBounds = false;

  HexCoordinate coordinate() const { return entry->tile.coordinate(); }
  // The raised top face and its centre.
  double topLift() const { return hoverLiftPx + totalExtrusionPx; }
  HexPoint2D topCenter() const { return {centerScreen.x, centerScreen.y - topLift()}; }
  std::vector<HexPoint2D> topOuter() const;
  std::vector<HexPoint2D> topInner() const;
};

struct DrawBoardResult {
  std::vector<ProjectedHexHitShape> hitShapes{};
  bool hasAmbientAnimation = false;
};

// A hex's raised outer ring, its centre and its on-screen radius.
struct ResolvedHexPolygon {
  std::vector<HexPoint2D> ring{};
  HexPoint2D center{};
  double radius = 0;
};

using TopCenterResolver = std::function<HexPoint2D(HexCoordinate)>;
using HexPolygonResolver = std::function<ResolvedHexPolygon(HexCoordinate)>;
using ProjectedTileMap = std::unordered_map<HexCoordinate, const ProjectedTile*>;

// Adds the points as one closed subpath; an empty list adds nothing.
void appendPolygonSubpath(BoardPath& path, const std::vector<HexPoint2D>& points);
// Every point moved up the screen by `lift` points.
std::vector<HexPoint2D> raised(const std::vector<HexPoint2D>& points, double lift);
// Each point moved towards (or away from) `center` by `factor`.
std::vector<HexPoint2D> scaledAbout(const std::vector<HexPoint2D>& points, HexPoint2D center, double factor);

}  // namespace HexBoardRenderer

// What one frame reads of the view model, the engine and the location
// service. The map host gathers it before each draw (view_model_map_board.hpp),
// so no painter sees the view model; tests fill it in.
struct BoardSceneState {
  const GameWorldEngine* engine = nullptr;
  MapLayerRenderProfile profile;
  GameSettings settings;
  AppThemeMode themeMode = AppThemeMode::system;
  bool isDark = false;
  bool isPlacingHomeBase = false;
  bool showsResourceIconsOnMap = true;
  GeoCoordinate anchorCoordinate;
  std::optional<RangedTargetingSession> activeRangedTargeting;
  bool hasInteractiveTutorialSession = false;
  std::optional<HexCoordinate> tutorialHighlightCoordinate;
  std::optional<StrideSession> activeStride;
  std::string localAvatarColorHex;
  std::optional<HexCoordinate> selectedCoordinate;
  std::optional<HexCoordinate> activeDragSourceHex;
  std::optional<HexCoordinate> activeDragTargetHex;
  // In canvas points.
  HexPoint2D activeDragCurrentPoint;
  std::optional<HexCoordinate> commandSourceCoordinate;
  // The view model's answers about the current drag source and selection.
  bool canLiftDragSource = false;
  std::set<HexCoordinate> dragSourceRangedTargets;
  // The core's offers for the selection and the aim (board_offer_preview.hpp);
  // none previews nothing.
  std::shared_ptr<const BoardOfferPreview> offers;
  std::optional<GeoCoordinate> lastLocation;
  std::optional<double> lastHeading;
};

// The per-frame context of the frame painter's own layers: the projected
// tiles in paint order, their coordinate map, the resolvers and the values
// every layer shares.
struct BoardFrameContext {
  BoardDisplayList& list;
  BoardRect bounds;
  const MapCameraProjection& camera;
  const BoardSceneState& scene;
  const HexBoardAnimationEngine& animation;
  std::vector<HexBoardRenderer::ProjectedTile> projected{};
  HexBoardRenderer::ProjectedTileMap byCoord{};
  double extrusionPerRadius = 0.14;
  double borderWidthMultiplier = 1;
  double labelScale = 1;
  bool crispOnePixelRims = false;
  bool showsResourceIcons = true;

  // A ground point in canvas points; none when the camera cannot see it.
  std::optional<HexPoint2D> toCanvas(GeoCoordinate coordinate) const;
  HexPoint2D resolveTopCenter(HexCoordinate coordinate) const;
  // As above, but none for a hex the camera cannot place.
  std::optional<HexPoint2D> tryResolveTopCenter(HexCoordinate coordinate) const;
  HexBoardRenderer::ResolvedHexPolygon resolveHexPolygon(HexCoordinate coordinate) const;
  HexBoardRenderer::TopCenterResolver topCenterResolver() const;
  HexBoardRenderer::HexPolygonResolver hexPolygonResolver() const;
  // The tile the world holds, or the wild tile it would generate (unstored).
  HexTile tileOrWild(HexCoordinate coordinate) const;
};

}  // namespace tilora::app
