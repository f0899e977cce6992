// The map surface: camera state and its eased moves, the basemap's tiles
// (read and tessellated on the worker pool, projected into one vertex-
// coloured geometry that a pan moves through a transform, built again when
// the tiles, the zoom or the appearance change or the pan went past it), the
// board canvas, and the routing of pointer, wheel and pinch input.
#include "app/map/host/map_surface.hpp"

#include "app/board/board_frame_painter.hpp"

#include "app/animation/board_animation_service.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/map/input/keyboard_controls.hpp"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGTransformNode>
#include <QSGVertexColorMaterial>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/animation/board_animation_service.hpp"
#include "app/animation/qt_frame_ticker.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "app/map/host/settle_timer.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/services/geography/geography_credit.hpp"
#include "app/services/geography/geography_loader.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

namespace {

// Four 8-bit channels copied as they are into each vertex. The palette entries are all fully
// opaque, so no channel has to be multiplied by alpha for the vertex colour material.
struct BasemapRgba {
  std::uint8_t r, g, b, a;
};

// The ocean colour serves twice: as the background rectangle behind the whole map and as the fill
// of water levels, so open sea needs no geometry of its own.
struct BasemapPalette {
  BasemapRgba ocean, land, shore, border, internalBorder, river;
};

BasemapPalette paletteFor(bool dark) {
  if (dark) {
    return {{12, 30, 52, 255}, {30, 42, 36, 255}, {62, 96, 120, 255}, {214, 178, 96, 255}, {120, 120, 112, 255},
            {28, 64, 96, 255}};
  }
  return {{168, 210, 238, 255}, {236, 238, 226, 255}, {120, 160, 190, 255}, {176, 120, 60, 255},
          {170, 166, 150, 255}, {140, 190, 228, 255}};
}

// Water inside land takes the ocean colour, so a lake reads as a hole in the land although it is
// painted over it.
BasemapRgba fillColor(const BasemapPalette& palette, SurfaceLevel level) {
  return isWaterLevel(level) ? palette.ocean : palette.land;
}

// Triangles in view points, clipped against the camera's near plane;
// those wholly more than `margin` points off the view are left out.
class TriangleSink {
 public:
  // The camera is kept by reference, so it has to outlive the sink. The margin is a positive
  // distance in points, added on all four sides of the view when culling.
  TriangleSink(const MapCameraProjection& camera, double margin) : camera_(camera), margin_(margin) {}

  // Corners closer than the near depth are never projected. A triangle wholly behind that plane is
  // dropped, one wholly in front goes straight to emit, and one that crosses it is cut first.
  void triangle(const CameraSpacePoint& a, const CameraSpacePoint& b, const CameraSpacePoint& c, BasemapRgba color) {
    const double near = camera_.nearDepth();
    const CameraSpacePoint in[3] = {a, b, c};
    int inside = 0;
    for (const auto& p : in) inside += p.depth >= near;
    if (inside == 0) return;
    if (inside == 3) {
      emit(camera_.screenFromCameraSpace(a), camera_.screenFromCameraSpace(b), camera_.screenFromCameraSpace(c), color);
      return;
    }
    // Clip the polygon against depth >= near, then fan it.
    CameraSpacePoint out[4];
    // With one corner in front the loop yields that corner and two cuts, three points; with two in
    // front it yields four. More cannot occur, so four slots are enough.
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      const CameraSpacePoint& p = in[i];
      const CameraSpacePoint& q = in[(i + 1) % 3];
      const bool pIn = p.depth >= near, qIn = q.depth >= near;
      if (pIn) out[n++] = p;
      if (pIn != qIn) {
        // The fraction of the edge at which the depth equals near. With near 1 and depths 3 and 0
        // it is (1 - 3) / (0 - 3) = 2/3. The ends lie on different sides of the plane, so the
        // divisor is never zero.
        const double t = (near - p.depth) / (q.depth - p.depth);
        out[n++] = {p.right + t * (q.right - p.right), p.up + t * (q.up - p.up), near};
      }
    }
    // The clipped shape is convex, so a fan from its first point covers it: three points give one
    // triangle, four give two. The winding of the input is kept.
    for (int i = 1; i + 1 < n; ++i) {
      emit(camera_.screenFromCameraSpace(out[0]), camera_.screenFromCameraSpace(out[i]),
           camera_.screenFromCameraSpace(out[i + 1]), color);
    }
  }

  // A ground segment as a band of `width` points.
  void segment(const CameraSpacePoint& a, const CameraSpacePoint& b, double width, BasemapRgba color) {
    // After the early return at most one end lies behind the near plane, so a single cut is enough
    // and the two depths differ, which keeps the division below valid.
    const double near = camera_.nearDepth();
    if (a.depth < near && b.depth < near) return;
    CameraSpacePoint p = a, q = b;
    if (p.depth < near || q.depth < near) {
      const double t = (near - p.depth) / (q.depth - p.depth);
      const CameraSpacePoint cut{p.right + t * (q.right - p.right), p.up + t * (q.up - p.up), near};
      (p.depth < near ? p : q) = cut;
    }
    // The width is applied after projection, so a border is as many points wide far away as it is
    // close by, whatever the pitch.
    const ScreenPoint s = camera_.screenFromCameraSpace(p), e = camera_.screenFromCameraSpace(q);
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double length = std::hypot(dx, dy);
    // Ends that fall on the same screen point have no direction, and dividing by their length
    // would give corners that are not numbers.
    if (length < 1e-6) return;
    // The normal scaled to half the width. A segment from (0, 0) to (10, 0) with width 2 gives (0,
    // 1), so the band runs from y = -1 to y = 1.
    const double nx = -dy / length * width / 2, ny = dx / length * width / 2;
    const ScreenPoint a0{s.x + nx, s.y + ny}, a1{s.x - nx, s.y - ny}, b0{e.x + nx, e.y + ny}, b1{e.x - nx, e.y - ny};
    // The two triangles share the edge from a1 to b0 and together fill the band. Each segment is
    // drawn by itself; nothing is added at the joints of a line.
    emit(a0, a1, b0, color);
    emit(a1, b1, b0, color);
  }

  std::vector<QSGGeometry::ColoredPoint2D> vertices;

 private:
  // Appends three separate vertices per triangle, as the geometry has no index buffer. The
  // coordinates narrow to float here, after the projection has been done in double.
  void emit(ScreenPoint a, ScreenPoint b, ScreenPoint c, BasemapRgba color) {
    // The w and h here are the right and bottom limits with the margin included, not the view's
    // size. The test compares whole sides, so a triangle passing diagonally outside a corner may
    // be kept, which costs a little work but never loses a visible one.
    const double lo = -margin_, w = camera_.viewportWidth() + margin_, h = camera_.viewportHeight() + margin_;
    // Cull triangles wholly off one side of the view.
    if ((a.x < lo && b.x < lo && c.x < lo) || (a.x > w && b.x > w && c.x > w) || (a.y < lo && b.y < lo && c.y < lo) ||
        (a.y > h && b.y > h && c.y > h)) {
      return;
    }
    for (const ScreenPoint& p : {a, b, c}) {
      QSGGeometry::ColoredPoint2D v;
      v.set(static_cast<float>(p.x), static_cast<float>(p.y), color.r, color.g, color.b, color.a);
      vertices.push_back(v);
    }
  }
  const MapCameraProjection& camera_;
  double margin_;
};

// Both ownership flags matter: the node then frees its geometry and material when it is deleted,
// and updatePaintNode deletes it on each rebuild without touching either.
QSGGeometryNode* vertexColoredNode(const std::vector<QSGGeometry::ColoredPoint2D>& vertices) {
  auto* node = new QSGGeometryNode;
  auto* geometry =
      new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), static_cast<int>(vertices.size()));
  geometry->setDrawingMode(QSGGeometry::DrawTriangles);
  std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsColoredPoint2D());
  node->setGeometry(geometry);
  node->setFlag(QSGNode::OwnsGeometry);
  node->setMaterial(new QSGVertexColorMaterial);
  node->setFlag(QSGNode::OwnsMaterial);
  return node;
}

}  // namespace

// Sets up the item, its canvas child and the timers; nothing here needs a view model. The timer
// handlers test the coordinator, gestures or tick before use, because these come and go with the
// view model. ItemHasContents is needed for updatePaintNode to be called at all.
MapSurface::MapSurface(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
  setClip(true);
  canvas_ = new HexBoardCanvasView(this);
  canvas_->setZ(1);
  // About sixty steps a second. A step takes its pose from the clock and not from a count of
  // ticks, so a late tick skips ahead and the move still ends on time.
  animationTimer_.setInterval(16);
  animationTimer_.setTimerType(Qt::PreciseTimer);
  connect(&animationTimer_, &QTimer::timeout, this, [this] { stepAnimation(); });
  // A button held still sends no move events, so this one shot makes the recognizer look at the
  // clock again once the press time has passed.
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, [this] {
    if (gestures_) gestures_->poll(monotonicClock().nowSeconds());
  });
  connect(&repeatTimer_, &QTimer::timeout, this, [this] {
    if (repeatTick_) {
      // The tick runs from a copy because it may call stopRepeatingTimer, which clears repeatTick_
      // and would destroy the function while it is still running.
      auto tick = repeatTick_;
      tick();
    }
  });
  // One sync per batch of published changes.
  syncTimer_.setSingleShot(true);
  // A zero interval fires on the next pass of the event loop, so changes published in one go end
  // in one sync after the last of them.
  syncTimer_.setInterval(0);
  connect(&syncTimer_, &QTimer::timeout, this, [this] {
    if (coordinator_) coordinator_->syncFromViewModel();
  });
  // Finished tiles are collected while any are on their way.
  tileDrainTimer_.setInterval(16);
  connect(&tileDrainTimer_, &QTimer::timeout, this, [this] { collectFinishedTiles(); });
  // A short pause after the last move draws the basemap exactly again.
  basemapSettleTimer_.setSingleShot(true);
  basemapSettleTimer_.setInterval(180);
  connect(&basemapSettleTimer_, &QTimer::timeout, this, [this] {
    // The timer only leaves a flag and asks for a frame; updatePaintNode reads the flag, clears it
    // and does the settling.
    basemapSettleRequested_ = true;
    update();
  });
  // The application's state is one of the conditions of isCanvasVisible, so a switch to or from
  // another application has to reach the coordinator too.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] {
    if (coordinator_) coordinator_->handleCanvasWindowChange();
  });
}

MapSurface::~MapSurface() {
  coordinator_.reset();
  gestures_.reset();
  releaseBoardServices();
}

// Has to run while viewModel_ still names the old model, as it decides from that pointer whether
// borrowed services still exist. setViewModel therefore calls it before assigning the new one.
void MapSurface::releaseBoardServices() {
  // Leave nothing of ours in a living view model's services; a gone view
  // model took its services with it.
  const bool servicesAlive = !viewModel_.isNull();
  // The raw pointer may be followed when the surface owns the machine or the view model that lent
  // it still lives. Otherwise it dangles and is just set to null below.
  if (machine_ && (ownedMachine_ || servicesAlive)) machine_->onPhaseChanged = nullptr;
  if (boardAnimation_ && (ownedAnimation_ || servicesAlive)) boardAnimation_->onFrameTick = nullptr;
  machine_ = nullptr;
  boardAnimation_ = nullptr;
  ownedMachine_.reset();
  ownedAnimation_.reset();
}

void MapSurface::setGeography(GeographySource* geography) {
  // The same source keeps its worker and tiles. The test for a worker lets the first call through
  // even with a null source, since geography_ may already be null then.
  if (geography == geography_ && tileWorker_) return;
  // The old worker finishes the tile in hand before it goes; what it read is
  // dropped with it.
  geography_ = geography;
  tileWorker_ = std::make_unique<BasemapTileWorker>(BasemapTileWorker::loaderFrom(geography));
  // Requests to the old worker will not be answered any more. Left in the set, their keys would be
  // skipped by requestVisibleTiles for good.
  loading_.clear();
  if (!meshes_.empty()) {
    meshes_.clear();
    geometryDirty_ = true;
    update();
  }
}

// Moves finished tiles from the worker into the kept set. A key leaves loading_ as its mesh
// arrives, so a tile counts either as pending or as kept, and requestVisibleTiles asks for it
// once.
void MapSurface::collectFinishedTiles() {
  auto finished = tileWorker_->takeFinished();
  for (auto& mesh : finished) {
    loading_.erase(mesh->key);
    meshes_[mesh->key] = std::move(mesh);
  }
  // Polling ends when nothing is pending; requestVisibleTiles starts the timer again with the next
  // request. This comes before the early return, so an empty batch can stop it as well.
  if (loading_.empty()) tileDrainTimer_.stop();
  if (finished.empty()) return;
  geometryDirty_ = true;
  update();
  Q_EMIT basemapChanged();
}

QString MapSurface::dataCredit() const { return QString::fromStdString(geographyDataCredit()); }

// An appearance that was never set counts as dark: only an explicit light gives the light palette.
bool MapSurface::darkAppearance() const { return appearance_ != AppThemeMode::light; }

void MapSurface::setDarkAppearance(bool dark) {
  setAppearance(dark ? AppThemeMode::dark : AppThemeMode::light);
}

// Colours are baked into the vertices, so a change of appearance needs the whole geometry built
// again and not just a new frame.
void MapSurface::setAppearance(std::optional<AppThemeMode> appearance) {
  if (appearance == appearance_) return;
  appearance_ = appearance;
  geometryDirty_ = true;
  update();
  Q_EMIT appearanceChanged();
}

// Counts over all kept tiles, including those that have moved out of view but have not been
// dropped yet.
int MapSurface::basemapTriangleCount() const {
  std::size_t n = 0;
  for (const auto& [key, mesh] : meshes_) n += mesh->triangleCount();
  return static_cast<int>(n);
}

// ---- View model and coordinator ----------------------------------------------

void MapSurface::setViewModel(GameViewModel* viewModel) {
  // Setting the same model again changes nothing. Otherwise the old wiring is taken down
  // completely before the new one is built, so no callback can reach a half-replaced set of
  // objects.
  if (viewModel == viewModel_) return;
  for (const auto& c : connections_) disconnect(c);
  connections_.clear();
  stopRepeatingTimer();
  // Torn down in the reverse order of construction: the recognizer refers to the coordinator, the
  // coordinator to the board, and the board to the machine and animation engine released after it.
  gestures_.reset();
  coordinator_.reset();
  board_.reset();
  releaseBoardServices();
  viewModel_ = viewModel;
  setGeography(viewModel_ ? viewModel_->programServices().geography : nullptr);
  if (viewModel_) {
    machine_ = InteractionStateService::from(viewModel_->interactionStateMachine());
    // A model without its own state machine gets one owned by the surface, and the animation
    // engine below follows the same rule. The raw pointer is used from here on, whoever owns the
    // object.
    if (!machine_) {
      ownedMachine_ = std::make_unique<HexInteractionStateMachine>();
      machine_ = ownedMachine_.get();
    }
    boardAnimation_ = BoardAnimationService::from(viewModel_->hexBoardAnimationEngine());
    if (!boardAnimation_) {
      ownedAnimation_ = std::make_unique<HexBoardAnimationEngine>(monotonicClock(), qtFrameTickerFactory());
      boardAnimation_ = ownedAnimation_.get();
    }
    boardAnimation_->applySettings(viewModel_->gameSettings());
    board_ = std::make_unique<ViewModelMapBoard>(*viewModel_, *machine_, *boardAnimation_);
    coordinator_ = std::make_unique<HexMapCoordinator>(*board_, monotonicClock());
    gestures_ = std::make_unique<PointerGestureRecognizer>(*coordinator_, *this);
    connections_.push_back(connect(viewModel_, &GameViewModel::fieldPublished, this, [this] { scheduleSync(); }));
    machine_->onPhaseChanged = [this] { scheduleSync(); };
    // Called when the canvas needs its frame inputs. The camera and scene live in members because
    // the returned struct holds pointers to them, which would dangle if they were locals. The
    // camera is made anew from pose_ on each call, so the board is drawn with the pose of the
    // moment.
    canvas_->setInputsProvider([this]() -> BoardFrameInputs {
      frameCamera_.emplace(pose_, QQuickItem::width(), QQuickItem::height());
      frameScene_ = gatherBoardSceneState(*viewModel_, *board_, offerPreviews_);
      BoardFrameInputs inputs{&coordinator_->preparedEntries(), &coordinator_->preparedFogClouds(), &*frameCamera_,
                              QQuickItem::width(), QQuickItem::height(), &*frameScene_, boardAnimation_};
      inputs.entriesRevision = coordinator_->preparedEntriesRevision();
      return inputs;
    });
    canvas_->setPainter(&HexBoardRenderer::paintBoardFrame);
    canvas_->setRepainter(&HexBoardRenderer::repaintBoardFrameAfterClockTick);
    // Does nothing while the surface has no window; itemChange attaches the coordinator when the
    // window comes.
    attachCoordinator();
  }
  Q_EMIT viewModelChanged();
}

// Needs both a coordinator and a window, and these may arrive in either order, so setViewModel and
// itemChange both end up here. The sync runs at once and does not wait for the sync timer.
void MapSurface::attachCoordinator() {
  if (coordinator_ && window()) {
    coordinator_->attach(*this);
    installKeyboardCameraHooks();
    coordinator_->syncFromViewModel();
  }
}

void MapSurface::installKeyboardCameraHooks() {
  // The keys move this map; a surface attached later takes the hooks over,
  // and a gone surface leaves hooks that do nothing.
  if (!viewModel_ || !viewModel_->programServices().controls) return;
  // The hooks may outlive the surface, and the guarded pointer turns null with it. Each hook also
  // looks up the coordinator at the time of the call, so a replaced one is picked up without new
  // hooks.
  const QPointer<MapSurface> self(this);
  KeyboardCameraHooks hooks;
  hooks.pan = [self](double dx, double dy) {
    if (self && self->coordinator_) self->coordinator_->panCameraByScreenDelta(dx, dy);
  };
  hooks.zoom = [self](bool zoomIn) {
    if (self && self->coordinator_) self->coordinator_->zoomCamera(zoomIn);
  };
  hooks.ensureVisible = [self](HexCoordinate coordinate) {
    if (self && self->coordinator_) self->coordinator_->ensureCoordinateVisibleForKeyboard(coordinate);
  };
  viewModel_->programServices().controls->setCameraHooks(std::move(hooks));
}

// A timer that is already running is left alone, so a steady stream of changes cannot keep pushing
// the sync back.
void MapSurface::scheduleSync() {
  if (coordinator_ && !syncTimer_.isActive()) syncTimer_.start();
}

// Follows one window at a time. Returning early for the same window avoids a second set of
// connections, and the old window's are cut before the new one is followed.
void MapSurface::watchWindow(QQuickWindow* window) {
  if (watchedWindow_ == window) return;
  if (watchedWindow_) disconnect(watchedWindow_, nullptr, this, nullptr);
  watchedWindow_ = window;
  if (!window) return;
  // The three signals below all change something isCanvasVisible reads, so they share one handler.
  auto changed = [this] {
    if (coordinator_) coordinator_->handleCanvasWindowChange();
  };
  connect(window, &QWindow::activeChanged, this, changed);
  connect(window, &QWindow::visibilityChanged, this, changed);
  connect(window, &QWindow::visibleChanged, this, changed);
}

// A board fading in under a parent (the hub handing over) changes no
// opacity of the surface's own: each ancestor's is followed, so the loops
// resume once the board shows.
void MapSurface::watchAncestors() {
  // The old connections go first because a change of parent anywhere up the chain leads back here;
  // without this each such change would add another full set.
  for (const QMetaObject::Connection& c : ancestorWatch_) disconnect(c);
  ancestorWatch_.clear();
  auto changed = [this] {
    if (coordinator_) coordinator_->handleCanvasWindowChange();
  };
  // Starts at the parent, since the surface's own opacity is reported through itemChange.
  for (QQuickItem* item = parentItem(); item; item = item->parentItem()) {
    ancestorWatch_.push_back(connect(item, &QQuickItem::opacityChanged, this, changed));
    ancestorWatch_.push_back(connect(item, &QQuickItem::parentChanged, this, [this] { watchAncestors(); }));
  }
}

void MapSurface::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // The window is null when the item leaves its scene. The old window is then let go, but the
  // coordinator is attached only on entering a new one.
  if (change == ItemSceneChange) {
    watchWindow(value.window);
    watchAncestors();
    if (value.window && coordinator_) attachCoordinator();
  }
  if (change == ItemParentHasChanged) watchAncestors();
  if ((change == ItemVisibleHasChanged || change == ItemOpacityHasChanged) && coordinator_) {
    coordinator_->handleCanvasWindowChange();
  }
}

void MapSurface::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // The canvas is a plain child with no layout, so its size has to be passed on by hand or it
  // would keep the old one.
  canvas_->setSize(newGeometry.size());
  geometryDirty_ = true;
  requestVisibleTiles();
  update();
  if (coordinator_) {
    // An initial camera waiting for a usable size goes first, then the resize is handled with the
    // old size given, as the item itself already reports the new one.
    coordinator_->applyPendingInitialCameraIfNeeded();
    coordinator_->handleViewResize(oldGeometry.width(), oldGeometry.height());
  }
}

// True only when a person could be looking at the board: the canvas is shown and not faded out,
// the application is active, and the window is exposed and has the focus. A visible window behind
// another active one gives false.
bool MapSurface::isCanvasVisible() const {
  QQuickWindow* w = window();
  if (!w || !isVisible() || !canvas_->isVisible()) return false;
  double opacity = 1;
  // Opacity multiplies down the tree. A parent at 0.1, the surface at 0.1 and the canvas at 0.9
  // give 0.009, which counts as hidden although none of them is below the limit alone.
  for (const QQuickItem* item = canvas_; item; item = item->parentItem()) opacity *= item->opacity();
  if (opacity <= 0.01) return false;
  if (QGuiApplication::applicationState() != Qt::ApplicationActive) return false;
  return w->isVisible() && w->visibility() != QWindow::Minimized && w->isExposed() && w->isActive();
}

const std::vector<ProjectedHexHitShape>& MapSurface::hitShapes() const { return canvas_->cachedHitPolygons(); }

bool MapSurface::lastFrameHadAmbientAnimation() const { return canvas_->lastFrameHadAmbientAnimation(); }

void MapSurface::requestRedraw() {
  // The coordinator's redraw for a camera move asks nothing of the board.
  if (movingCamera_) {
    canvas_->requestCameraRedraw();
  } else {
    canvas_->requestContentRedraw();
  }
}

void MapSurface::requestCameraRedraw() { canvas_->requestCameraRedraw(); }

void MapSurface::requestClockRedraw() { canvas_->requestClockRedraw(); }

// A new call replaces the tick and restarts the interval, so there is one repeating job at a time.
// Seconds are rounded to whole milliseconds: 0.05 becomes 50, while anything under 0.0005 becomes
// 0 and fires on every pass of the event loop.
void MapSurface::startRepeatingTimer(double intervalSeconds, std::function<void()> tick) {
  repeatTick_ = std::move(tick);
  repeatTimer_.start(static_cast<int>(std::lround(intervalSeconds * 1000)));
}

// Clearing the tick also releases whatever it captured. Calling this from inside the tick itself
// is allowed, as the handler runs a copy.
void MapSurface::stopRepeatingTimer() {
  repeatTimer_.stop();
  repeatTick_ = nullptr;
}

// ---- Camera ---------------------------------------------------------------------

void MapSurface::setCamera(double latitude, double longitude, double distanceMeters, double pitchDegrees,
                           double headingDegrees, bool animated) {
  // A camera set from outside lets go of the ground a resize kept.
  if (coordinator_) coordinator_->handleUserInput();
  setCamera(MapCameraPose{{latitude, longitude}, distanceMeters, pitchDegrees, headingDegrees}, animated);
}

void MapSurface::setCamera(const MapCameraPose& requested, bool animated) {
  MapCameraPose pose = requested;
  // Finiteness is tested before the clamp because clamping does not remove a NaN. A bad pitch or
  // heading is replaced by 0, whereas a bad centre or distance below drops the whole request
  // without any signal.
  pose.pitch = std::clamp(std::isfinite(pose.pitch) ? pose.pitch : 0.0, 0.0, MapCameraProjection::maxPitch);
  pose.heading = mapCamera::normalizedHeading(std::isfinite(pose.heading) ? pose.heading : 0.0);
  if (!pose.center.isValid() || !std::isfinite(pose.distance) || pose.distance <= 0) return;
  // The signal goes out before the pose changes, but the coordinator's own callback is queued and
  // arrives later, when an unanimated move has already been applied.
  Q_EMIT regionWillChange(animated);
  notifyCoordinator(&HexMapCoordinator::mapRegionWillChange);
  if (!animated) {
    // An unanimated move cancels one in flight, and this remembers whether there was one, so
    // animatingChanged is sent just when the state really changed.
    const bool wasAnimating = animation_.has_value();
    animation_.reset();
    animationTimer_.stop();
    applyPose(pose);
    if (wasAnimating) Q_EMIT animatingChanged();
    Q_EMIT regionDidChange(false);
    notifyCoordinator(&HexMapCoordinator::mapRegionDidChange);
    return;
  }
  // Starts from the pose shown now, so a request during a move carries on from there without a
  // jump. The replaced move sends no regionDidChange; the last one sends it when it ends.
  animation_ = CameraAnimation{pose_, pose, monotonicClock().nowSeconds()};
  animationTimer_.start();
  Q_EMIT animatingChanged();
}

void MapSurface::setCoveredBottom(double covered) {
  covered = std::max(0.0, covered);
  if (covered == coveredBottom_) return;
  // The old height is passed to the coordinator, since the member already holds the new one by
  // then.
  const double before = coveredBottom_;
  coveredBottom_ = covered;
  Q_EMIT coveredBottomChanged();
  if (coordinator_) {
    coordinator_->handleCoverChange();
    coordinator_->handleCoveredBottomChange(before);
  }
}

// A card that widens may now hide the selected tile.
void MapSurface::setCoveredBottomLeft(double left) {
  if (left == coveredBottomLeft_) return;
  const bool wider = left < coveredBottomLeft_;
  coveredBottomLeft_ = left;
  Q_EMIT coveredBottomChanged();
  if (coordinator_ && wider) coordinator_->revealSelectedTile();
}

void MapSurface::setCoveredBottomWidth(double width) {
  width = std::max(0.0, width);
  if (width == coveredBottomWidth_) return;
  const bool wider = width > coveredBottomWidth_;
  coveredBottomWidth_ = width;
  Q_EMIT coveredBottomChanged();
  if (coordinator_ && wider) coordinator_->revealSelectedTile();
}

void MapSurface::setCoveredTop(double covered) {
  covered = std::max(0.0, covered);
  if (covered == coveredTop_) return;
  coveredTop_ = covered;
  Q_EMIT coveredTopChanged();
  if (coordinator_) coordinator_->handleCoverChange();
}

// Starts from the target of a move in flight, not from the pose in between. If the camera is on
// its way from a distance of 900 to 1800, recentring keeps 1800 and not the value it happened to
// have reached.
void MapSurface::setCenter(GeoCoordinate center, bool animated) {
  MapCameraPose pose = animation_ ? animation_->to : pose_;
  pose.center = center;
  setCamera(pose, animated);
}

// Camera moves end up here, animated or not. The new pose is stored first, because the tile
// request, the listeners and the coordinator all read it back from the surface.
void MapSurface::applyPose(const MapCameraPose& pose) {
  pose_ = pose;
  requestVisibleTiles();
  update();
  canvas_->requestCameraRedraw();
  // While this is set, requestRedraw asks the canvas for a camera redraw in place of a content
  // redraw, so moving the map does not count as a change of the board.
  movingCamera_ = true;
  Q_EMIT regionChanged();
  if (coordinator_) coordinator_->mapViewDidChangeVisibleRegion();
  movingCamera_ = false;
}

void MapSurface::stepAnimation() {
  if (!animation_) {
    animationTimer_.stop();
    return;
  }
  const double t = std::clamp((monotonicClock().nowSeconds() - animation_->start) / animationSeconds, 0.0, 1.0);
  // Eases in and out: t = 0.25 gives 0.125, t = 0.5 gives 0.5 and t = 0.75 gives 0.875, so the two
  // halves meet without a jump.
  const double e = t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
  const MapCameraPose& a = animation_->from;
  const MapCameraPose& b = animation_->to;
  // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, and
  // halfway the heading is 360, normalized to 0. Headings within [0, 360) need one correction at
  // most.
  double turn = b.heading - a.heading;
  if (turn > 180) turn -= 360;
  if (turn < -180) turn += 360;
  // The centre is interpolated in Mercator coordinates, so it travels in a straight line on the
  // drawn map.
  const MercatorPoint ma = webMercator::fromGeo(a.center), mb = webMercator::fromGeo(b.center);
  MapCameraPose pose;
  pose.center = webMercator::toGeo({ma.x + (mb.x - ma.x) * e, ma.y + (mb.y - ma.y) * e});
  // Interpolated by ratio so the zoom feels even. From 900 to 3600 the halfway distance is 900
  // times the square root of 4, 1800, and not the average of 2250. Both distances have to be above
  // zero.
  pose.distance = a.distance * std::pow(b.distance / a.distance, e);
  pose.pitch = a.pitch + (b.pitch - a.pitch) * e;
  pose.heading = mapCamera::normalizedHeading(a.heading + turn * e);
  // The last step takes the target itself, so rounding in the interpolation leaves no trace in the
  // final pose.
  if (t >= 1) pose = b;
  applyPose(pose);
  if (t >= 1) finishAnimation();
}

void MapSurface::finishAnimation() {
  // Cleared before the signals, so a listener that asks during animatingChanged already finds no
  // move in flight.
  animation_.reset();
  animationTimer_.stop();
  Q_EMIT animatingChanged();
  Q_EMIT regionDidChange(true);
  notifyCoordinator(&HexMapCoordinator::mapRegionDidChange);
}

void MapSurface::notifyCoordinator(void (HexMapCoordinator::*callback)()) {
  // As the platform map does: region callbacks arrive after the move that
  // caused them, never inside it.
  QMetaObject::invokeMethod(
      this,
      [this, callback] {
        // The coordinator is tested on delivery, as it may have been reset while the call was
        // queued. With the surface as context, a call still pending when the surface is destroyed
        // is dropped.
        if (coordinator_) (coordinator_.get()->*callback)();
      },
      Qt::QueuedConnection);
}

std::optional<GeoCoordinate> MapSurface::coordinateAt(ScreenPoint point) const {
  return MapCameraProjection(pose_, QQuickItem::width(), QQuickItem::height()).unproject(point);
}

// A coordinate the projection cannot place gives an invalid variant, which QML sees as undefined,
// so callers have to test for it.
QVariant MapSurface::projectCoordinate(double latitude, double longitude) const {
  const auto p = MapCameraProjection(pose_, QQuickItem::width(), QQuickItem::height()).project(GeoCoordinate{latitude, longitude});
  if (!p) return {};
  return QPointF(p->x, p->y);
}

QVariant MapSurface::unprojectPoint(double x, double y) const {
  const auto c = coordinateAt({x, y});
  if (!c) return {};
  return QVariantMap{{"latitude", c->latitude}, {"longitude", c->longitude}};
}

// ---- Ground-anchored panning, zoom and input ---------------------------------------

void MapSurface::beginGroundPan(ScreenPoint at) {
  // The hand takes the map from a camera move in flight: the move would
  // otherwise go on writing its own poses over the pan and end where it
  // was headed, and the pan's distance would be lost.
  if (animation_) {
    animation_.reset();
    animationTimer_.stop();
    Q_EMIT animatingChanged();
  }
  // Kept in Mercator units, the ones moveGroundPan corrects the centre in. The anchor is empty
  // when no ground lies under the pointer, and moving and ending the pan then do nothing.
  panAnchor_ = MapCameraProjection(pose_, QQuickItem::width(), QQuickItem::height()).unprojectMercator(at);
  Q_EMIT regionWillChange(false);
  notifyCoordinator(&HexMapCoordinator::mapRegionWillChange);
}

void MapSurface::moveGroundPan(ScreenPoint to) {
  if (!panAnchor_) return;
  // Works on a copy, so leaving early because the pointer has gone off the ground keeps the map
  // where it was.
  MapCameraPose pose = pose_;
  // The ground point grabbed stays under the pointer; two corrections settle
  // it under a pitched camera as well.
  for (int i = 0; i < 2; ++i) {
    const auto under = MapCameraProjection(pose, QQuickItem::width(), QQuickItem::height()).unprojectMercator(to);
    if (!under) return;
    MercatorPoint centre = webMercator::fromGeo(pose.center);
    // The centre moves by the gap between the grabbed point and the one now under the pointer.
    // Grabbed at x = 100 with 110 under the pointer now, it moves by -10, against the drag.
    centre.x += panAnchor_->x - under->x;
    centre.y += panAnchor_->y - under->y;
    pose.center = webMercator::toGeo(centre);
  }
  if (!pose.center.isValid()) return;
  applyPose(pose);
}

void MapSurface::endGroundPan() {
  if (!panAnchor_) return;
  panAnchor_.reset();
  Q_EMIT regionDidChange(false);
  notifyCoordinator(&HexMapCoordinator::mapRegionDidChange);
}

void MapSurface::scrollZoom(double deltaY, ScreenPoint at) {
  if (coordinator_) {
    coordinator_->applyScrollZoom(deltaY, at);
    return;
  }
  MapCameraPose pose = pose_;
  // Read before the camera changes, because coordinateAt works from the pose in force. The
  // unanimated setCamera below applies at once, so the second reading sees the new distance.
  const auto before = coordinateAt(at);
  pose.distance = mapCamera::scrollZoomDistance(pose.distance, deltaY);
  setCamera(pose, false);
  const auto after = coordinateAt(at);
  if (before && after) {
    // Shifts the centre by what slipped away under the pointer. If latitude 25.80 was there before
    // and 25.78 is there now, the centre moves by +0.02.
    pose.center.latitude += before->latitude - after->latitude;
    pose.center.longitude += before->longitude - after->longitude;
    setCamera(pose, false);
  }
}

void MapSurface::mousePressEvent(QMouseEvent* event) {
  // Takes the keyboard focus on a click.
  forceActiveFocus(Qt::MouseFocusReason);
  if (coordinator_) coordinator_->handleUserInput();
  const ScreenPoint at{event->position().x(), event->position().y()};
  const auto button = event->button() == Qt::RightButton ? PointerButton::secondary : PointerButton::primary;
  if (gestures_) {
    gestures_->buttonDown(button, at, monotonicClock().nowSeconds());
    // The extra 5 ms put the check just past the recognizer's own limit; fired a moment too early,
    // it would find the press still too short and no second check would follow. Press time is
    // counted for the primary button alone.
    if (button == PointerButton::primary) holdTimer_.start(static_cast<int>(PointerGestureRecognizer::pressSeconds * 1000) + 5);
  } else if (button == PointerButton::primary) {
    beginGroundPan(at);
  }
  event->accept();
}

void MapSurface::mouseMoveEvent(QMouseEvent* event) {
  const ScreenPoint at{event->position().x(), event->position().y()};
  if (gestures_) {
    gestures_->moved(at, monotonicClock().nowSeconds());
  } else {
    moveGroundPan(at);
  }
  event->accept();
}

void MapSurface::mouseReleaseEvent(QMouseEvent* event) {
  // Any release ends the pending hold check, so it cannot fire after the button is up.
  holdTimer_.stop();
  const ScreenPoint at{event->position().x(), event->position().y()};
  const auto button = event->button() == Qt::RightButton ? PointerButton::secondary : PointerButton::primary;
  if (gestures_) {
    gestures_->buttonUp(button, at, monotonicClock().nowSeconds());
  } else {
    // The release may come where no move was delivered.
    moveGroundPan(at);
    endGroundPan();
  }
  event->accept();
}

void MapSurface::wheelEvent(QWheelEvent* event) {
  if (coordinator_) coordinator_->handleUserInput();
  const ScreenPoint at{event->position().x(), event->position().y()};
  // A device that reports pixel deltas, such as a trackpad, counts as precise and pans; with a
  // modifier held it zooms. A wheel without pixel deltas always takes the zoom branch.
  const bool precise = !event->pixelDelta().isNull();
  const bool zoomModifier = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!precise || zoomModifier) {
    // A wheel notch (120 units) counts as a delta of 4.
    const double delta = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0 * 4.0;
    if (std::abs(delta) > 0.01) {
      scrollZoom(delta, at);
      event->accept();
      return;
    }
    // A wheel event with no vertical part, such as a sideways notch, is accepted and has no
    // effect, so it does not travel on to items below.
    if (!precise) {
      event->accept();
      return;
    }
    // A tiny precise scroll with a modifier pans as any other.
  }
  // A trackpad scroll pans the map.
  if (coordinator_) coordinator_->handleScrollPan();
  if (scrollEnabled_) {
    // Each scroll event is a complete small pan from the pointer to the pointer plus the delta. It
    // therefore also takes the map from a camera move in flight and sends its own region signals.
    beginGroundPan(at);
    moveGroundPan({at.x + event->pixelDelta().x(), at.y + event->pixelDelta().y()});
    endGroundPan();
  }
  event->accept();
}

bool MapSurface::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    if (coordinator_) coordinator_->handleUserInput();
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // A pinch of value v scales the view by 1 + v.
      const double scale = 1 + gesture->value();
      // A scale of zero or less has no logarithm and is ignored. Dividing by the scroll rate turns
      // the pinch into a wheel delta: a value of 0.1 gives log(1.1) / 0.032, about 2.98, and -0.1
      // gives about -3.29.
      if (scale > 0) {
        scrollZoom(std::log(scale) / mapCamera::scrollZoomRate, {gesture->position().x(), gesture->position().y()});
      }
      return true;
    }
  }
  return QQuickItem::event(event);
}

// ---- Basemap ------------------------------------------------------------------------

void MapSurface::requestVisibleTiles() {
  const double w = QQuickItem::width(), h = QQuickItem::height();
  // Before the first layout there is no area to cover; geometryChange calls again once there is a
  // size.
  if (w < 2 || h < 2) return;
  const MapCameraProjection camera(pose_, w, h);
  // The box starts inside out, with south at 90 and north at -90, so the first sample sets all
  // four sides.
  double south = 90, north = -90, west = 180, east = -180;
  bool any = false;
  // Samples a grid of 7 x 7 points across the view. Under a pitched camera some may hit no ground
  // and are skipped, and the box is made from the rest, which the corners alone might not allow.
  for (int i = 0; i <= 6; ++i) {
    for (int j = 0; j <= 6; ++j) {
      if (const auto c = camera.unproject({w * i / 6, h * j / 6})) {
        south = std::min(south, c->latitude);
        north = std::max(north, c->latitude);
        west = std::min(west, c->longitude);
        east = std::max(east, c->longitude);
        any = true;
      }
    }
  }
  if (!any) return;
  const GeoBox box{west, south, east, north};
  const auto keys = GeographyLoader::tileKeys(box);
  // A view wider than a few degrees shows no basemap detail.
  if (keys.size() > 24) return;
  // Tiles far from the view go once many are kept.
  if (meshes_.size() > maxKeptTiles) {
    // Once over the limit, all tiles outside the present view go, not just the surplus. Erasing
    // returns the next iterator, which keeps the loop valid while entries disappear.
    const std::set<GeoTileKey> wanted(keys.begin(), keys.end());
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      it = wanted.count(it->first) ? std::next(it) : meshes_.erase(it);
    }
    geometryDirty_ = true;
  }
  for (const GeoTileKey& key : keys) {
    // This runs for every pose of a move, so kept and pending tiles have to be skipped or the
    // worker would be asked for the same tile again and again.
    if (meshes_.count(key) || loading_.count(key)) continue;
    loading_.insert(key);
    tileWorker_->request(key);
  }
  if (!loading_.empty() && !tileDrainTimer_.isActive()) tileDrainTimer_.start();
  Q_EMIT basemapChanged();
}

QSGNode* MapSurface::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  const double w = QQuickItem::width(), h = QQuickItem::height();
  QSGNode* top = old;
  // The tree has a fixed shape: the background first and the transform last. The casts below rely
  // on that order. A fresh tree holds no geometry yet, so it is marked for building.
  if (!top) {
    top = new QSGNode;
    top->appendChildNode(new QSGSimpleRectNode);
    top->appendChildNode(new QSGTransformNode);
    geometryDirty_ = true;
  }
  const BasemapPalette palette = paletteFor(darkAppearance());
  auto* background = static_cast<QSGSimpleRectNode*>(top->firstChild());
  background->setRect(0, 0, w, h);
  background->setColor(QColor(palette.ocean.r, palette.ocean.g, palette.ocean.b));
  auto* root = static_cast<QSGTransformNode*>(top->lastChild());
  // Returns with geometryDirty_ still set, so the build is made up for as soon as the view has a
  // usable size.
  if (w < 2 || h < 2) return top;
  const MapCameraProjection current(pose_, w, h);
  bool rebuild = geometryDirty_;
  if (basemapSettleRequested_) {
    basemapSettleRequested_ = false;
    // The call stands left of the || on purpose: the other way round, a rebuild already due would
    // skip it and the anchor would not take in the current camera.
    rebuild = basemapAnchor_.settle(current) || rebuild;
  } else {
    rebuild = basemapAnchor_.follow(current) || rebuild;
  }
  // Keeps the settle timer going as long as the picture is a moved copy and not an exact drawing.
  restartOrStop(basemapSettleTimer_, !basemapAnchor_.isSettled());
  const QMatrix4x4 matrix = planeMatrix(basemapAnchor_.transform());
  // Setting a matrix marks the node as changed for the renderer, so an equal one is not set again.
  // When no rebuild is due, this is all that a pan costs here.
  if (root->matrix() != matrix) root->setMatrix(matrix);
  if (!rebuild) return top;
  geometryDirty_ = false;
  // A child has to be taken out and deleted by hand; its ownership flags then free the geometry
  // and material with it.
  while (root->childCount() > 0) {
    QSGNode* last = root->lastChild();
    root->removeChildNode(last);
    delete last;
  }
  // The vertices are projected with the anchor's camera, not the current one, because the
  // transform above carries them from there to the present view. Using the current camera would
  // apply the move twice.
  const MapCameraProjection& camera = basemapAnchor_.paintCamera();
  // The painted area begins left of the view, at a negative x, so a bound of -200 becomes a margin
  // of 200 points.
  TriangleSink sink(camera, -basemapAnchor_.paintBounds().x);
  const std::array<SurfaceLevel, 4> order{SurfaceLevel::land, SurfaceLevel::lake, SurfaceLevel::islandInLake,
                                          SurfaceLevel::pondInIsland};
  std::vector<CameraSpacePoint> local;
  // All fills share one geometry and later triangles cover earlier ones, so the order of levels
  // decides what shows. The level is the outermost loop, so that land from one tile cannot cover a
  // lake from another.
  for (SurfaceLevel level : order) {
    for (const auto& [key, mesh] : meshes_) {
      for (const BasemapFill& fill : mesh->fills) {
        if (fill.level != level) continue;
        local.resize(fill.vertices.size());
        // Each vertex is converted once, however many triangles share it, and the buffer is reused
        // from fill to fill.
        for (std::size_t i = 0; i < fill.vertices.size(); ++i) local[i] = camera.toCameraSpace(fill.vertices[i]);
        const BasemapRgba color = fillColor(palette, level);
        for (std::size_t t = 0; t + 2 < fill.triangles.size(); t += 3) {
          sink.triangle(local[fill.triangles[t]], local[fill.triangles[t + 1]], local[fill.triangles[t + 2]], color);
        }
      }
    }
  }
  // The callback turns a line's rank into a width and colour, and a width of zero leaves the line
  // out. The inner loop starts at the second point, so a line with fewer than two draws nothing.
  auto strokes = [&](const std::vector<BasemapLine>& lines, auto widthAndColor) {
    for (const BasemapLine& line : lines) {
      const auto [width, color] = widthAndColor(line.rank);
      if (width <= 0) continue;
      for (std::size_t i = 1; i < line.points.size(); ++i) {
        sink.segment(camera.toCameraSpace(line.points[i - 1]), camera.toCameraSpace(line.points[i]), width, color);
      }
    }
  };
  // Strokes come after all fills of all tiles, so no land or water covers them. Within a tile,
  // borders lie over shores and shores over rivers.
  for (const auto& [key, mesh] : meshes_) {
    strokes(mesh->rivers, [&](int rank) {
      return std::pair<double, BasemapRgba>(rank >= 1 && rank <= 4 ? 1.5 : 0.0, palette.river);
    });
    strokes(mesh->shores, [&](int) { return std::pair<double, BasemapRgba>(1.2, palette.shore); });
    // Rank 1 is drawn 2 points wide in the border colour and rank 2 at 1 point in the internal
    // one; other ranks are left out.
    strokes(mesh->borders, [&](int rank) {
      if (rank == 1) return std::pair<double, BasemapRgba>(2.0, palette.border);
      if (rank == 2) return std::pair<double, BasemapRgba>(1.0, palette.internalBorder);
      return std::pair<double, BasemapRgba>(0.0, palette.border);
    });
  }
  // With nothing to draw no node is added, and the ocean background alone remains.
  if (!sink.vertices.empty()) root->appendChildNode(vertexColoredNode(sink.vertices));
  return top;
}

}  // namespace tilora::app
