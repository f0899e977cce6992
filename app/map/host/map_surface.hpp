#pragma once
// MapSurface, the map view: a scene-graph item with a perspective camera over
// Web-Mercator metres that draws the basemap (land, water, shores, borders
// and rivers from the geography layer, each tile tessellated once and kept),
// carries the board canvas above it and routes the mouse, wheel and pinch
// into the map coordinator. Camera moves may be animated and announce
// themselves with regionWillChange, regionChanged and regionDidChange. The
// data credit is published for the view to keep on screen.
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "app/board/board_frame_context.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "app/animation/steady_clock.hpp"
#include "app/map/host/basemap_tessellation.hpp"
#include "app/map/host/basemap_tile_worker.hpp"
#include "app/map/host/board_pan_anchor.hpp"
#include "app/map/host/hex_board_canvas_view.hpp"
#include "app/map/host/hex_map_coordinator.hpp"
#include "app/map/host/map_view_port.hpp"
#include "app/map/host/view_model_map_board.hpp"
#include "app/map/input/hex_interaction_state_machine.hpp"
#include "app/map/input/pointer_gestures.hpp"

namespace tilora::app {

class GameViewModel;

class MapSurface : public QQuickItem, public MapViewPort, public MapPanSink {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(double centerLatitude READ centerLatitude NOTIFY regionChanged)
  Q_PROPERTY(double centerLongitude READ centerLongitude NOTIFY regionChanged)
  Q_PROPERTY(double distance READ distance NOTIFY regionChanged)
  Q_PROPERTY(double pitch READ pitch NOTIFY regionChanged)
  Q_PROPERTY(double heading READ heading NOTIFY regionChanged)
  Q_PROPERTY(bool isAnimating READ isAnimating NOTIFY animatingChanged)
  Q_PROPERTY(bool darkAppearance READ darkAppearance WRITE setDarkAppearance NOTIFY appearanceChanged)
  Q_PROPERTY(int pendingBasemapTiles READ pendingBasemapTiles NOTIFY basemapChanged)
  Q_PROPERTY(int basemapTriangleCount READ basemapTriangleCount NOTIFY basemapChanged)
  Q_PROPERTY(QString dataCredit READ dataCredit CONSTANT)
  // The height at the view's bottom that the HUD's dock card covers.
  Q_PROPERTY(double coveredBottom READ coveredBottom WRITE setCoveredBottom NOTIFY coveredBottomChanged)
  // The height at the view's top that the running mode's HUD covers.
  Q_PROPERTY(double coveredTop READ coveredTop WRITE setCoveredTop NOTIFY coveredTopChanged)
  // The dock card's left edge and width in the view; no width spans it.
  Q_PROPERTY(double coveredBottomLeft READ coveredBottomLeft WRITE setCoveredBottomLeft NOTIFY coveredBottomChanged)
  Q_PROPERTY(double coveredBottomWidth READ coveredBottomWidth WRITE setCoveredBottomWidth NOTIFY coveredBottomChanged)

 public:
  explicit MapSurface(QQuickItem* parent = nullptr);
  ~MapSurface() override;

  GameViewModel* viewModel() const { return viewModel_; }
  // Also takes the view model's geography.
  void setViewModel(GameViewModel* viewModel);
  // The basemap read from `geography`, which outlives the surface (none:
  // empty tiles); the tiles read before are dropped. Tests without a view
  // model hand theirs in here.
  void setGeography(GeographySource* geography);
  double centerLatitude() const { return pose_.center.latitude; }
  double centerLongitude() const { return pose_.center.longitude; }
  double distance() const { return pose_.distance; }
  double pitch() const { return pose_.pitch; }
  double heading() const { return pose_.heading; }
  bool isAnimating() const { return animation_.has_value(); }
  bool darkAppearance() const;
  void setDarkAppearance(bool dark);
  int pendingBasemapTiles() const { return static_cast<int>(loading_.size()); }
  int basemapTriangleCount() const;
  QString dataCredit() const;

  // Moves the camera; animated moves ease over a third of a second.
  Q_INVOKABLE void setCamera(double latitude, double longitude, double distanceMeters, double pitchDegrees,
                             double headingDegrees, bool animated);
  // The point of the view for a coordinate, or undefined when not visible.
  Q_INVOKABLE QVariant projectCoordinate(double latitude, double longitude) const;
  // How many hexes the last board frame drew.
  Q_INVOKABLE int drawnHexCount() const { return static_cast<int>(hitShapes().size()); }
  // How many board frames were painted so far.
  Q_INVOKABLE double boardFrameCount() const { return canvas_ ? double(canvas_->paintedFrameCount()) : 0; }
  // The ground coordinate under a point ({latitude, longitude}), or
  // undefined for the sky.
  Q_INVOKABLE QVariant unprojectPoint(double x, double y) const;

  HexMapCoordinator* coordinator() const { return coordinator_.get(); }
  HexBoardCanvasView* canvas() const { return canvas_; }

  // ---- MapViewPort ------------------------------------------------------------
  bool hasWindow() const override { return window() != nullptr; }
  double width() const override { return QQuickItem::width(); }
  double height() const override { return QQuickItem::height(); }
  MapCameraPose camera() const override { return pose_; }
  void setCamera(const MapCameraPose& pose, bool animated) override;
  void setCenter(GeoCoordinate center, bool animated) override;
  std::optional<GeoCoordinate> coordinateAt(ScreenPoint point) const override;
  bool isScrollEnabled() const override { return scrollEnabled_; }
  void setScrollEnabled(bool enabled) override { scrollEnabled_ = enabled; }
  std::optional<AppThemeMode> appearance() const override { return appearance_; }
  void setAppearance(std::optional<AppThemeMode> appearance) override;
  void setPointsOfInterestEnabled(bool) override {}
  double coveredBottom() const override { return coveredBottom_; }
  void setCoveredBottom(double covered);
  double coveredTop() const override { return coveredTop_; }
  double coveredBottomLeft() const override { return coveredBottomLeft_; }
  void setCoveredBottomLeft(double left);
  double coveredBottomWidth() const override { return coveredBottomWidth_; }
  void setCoveredBottomWidth(double width);
  void setCoveredTop(double covered);
  void requestRedraw() override;
  void requestCameraRedraw() override;
  void requestClockRedraw() override;
  bool isCanvasVisible() const override;
  const std::vector<ProjectedHexHitShape>& hitShapes() const override;
  bool lastFrameHadAmbientAnimation() const override;
  void startRepeatingTimer(double intervalSeconds, std::function<void()> tick) override;
  void stopRepeatingTimer() override;

  // ---- MapPanSink ---------------------------------------------------------------
  bool isMapScrollEnabled() const override { return scrollEnabled_; }
  void beginGroundPan(ScreenPoint at) override;
  void moveGroundPan(ScreenPoint to) override;
  void endGroundPan() override;

 Q_SIGNALS:
  void viewModelChanged();
  void regionWillChange(bool animated);
  void regionChanged();
  void regionDidChange(bool animated);
  void animatingChanged();
  void appearanceChanged();
  void basemapChanged();
  void coveredBottomChanged();
  void coveredTopChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct CameraAnimation {
    MapCameraPose from;
    MapCameraPose to;
    double start = 0;
  };
  static constexpr double animationSeconds = 0.35;
  static constexpr std::size_t maxKeptTiles = 64;

  void applyPose(const MapCameraPose& pose);
  void stepAnimation();
  void finishAnimation();
  void scrollZoom(double deltaY, ScreenPoint at);
  void requestVisibleTiles();
  void attachCoordinator();
  void watchAncestors();
  void releaseBoardServices();
  void installKeyboardCameraHooks();
  void scheduleSync();
  void watchWindow(QQuickWindow* window);
  void notifyCoordinator(void (HexMapCoordinator::*callback)());
  void collectFinishedTiles();

  MapCameraPose pose_{{25.7747, -80.1319}, 1750, 0, 0};
  std::optional<CameraAnimation> animation_;
  QTimer animationTimer_;
  bool scrollEnabled_ = true;
  double coveredBottom_ = 0;
  double coveredTop_ = 0;
  double coveredBottomLeft_ = 0;
  double coveredBottomWidth_ = 0;
  std::optional<AppThemeMode> appearance_ = AppThemeMode::dark;
  bool geometryDirty_ = true;
  // Within a camera move's own notifications.
  bool movingCamera_ = false;

  std::map<GeoTileKey, std::shared_ptr<const BasemapMesh>> meshes_;
  std::set<GeoTileKey> loading_;
  // Reads the view model's geography; none without a view model.
  GeographySource* geography_ = nullptr;
  std::unique_ptr<BasemapTileWorker> tileWorker_ =
      std::make_unique<BasemapTileWorker>(BasemapTileWorker::loaderFrom(nullptr));
  QTimer tileDrainTimer_;
  // The camera the basemap geometry was projected with while panning.
  BoardPanAnchor basemapAnchor_;
  QTimer basemapSettleTimer_;
  bool basemapSettleRequested_ = false;

  std::optional<MercatorPoint> panAnchor_;
  HexBoardCanvasView* canvas_ = nullptr;
  QTimer holdTimer_;
  QTimer repeatTimer_;
  std::function<void()> repeatTick_;
  QTimer syncTimer_;

  QPointer<GameViewModel> viewModel_;
  // The view model's own state machine and animation engine when it has the
  // map's kinds, so taps and the board share one phase; else ours.
  HexInteractionStateMachine* machine_ = nullptr;
  HexBoardAnimationEngine* boardAnimation_ = nullptr;
  std::unique_ptr<HexInteractionStateMachine> ownedMachine_;
  std::unique_ptr<HexBoardAnimationEngine> ownedAnimation_;
  std::unique_ptr<ViewModelMapBoard> board_;
  std::unique_ptr<HexMapCoordinator> coordinator_;
  std::unique_ptr<PointerGestureRecognizer> gestures_;
  std::vector<QMetaObject::Connection> connections_;
  std::vector<QMetaObject::Connection> ancestorWatch_;
  QPointer<QQuickWindow> watchedWindow_;
  // The camera of the board frame being painted.
  std::optional<MapCameraProjection> frameCamera_;
  // What the frame being painted reads of the view model.
  std::optional<BoardSceneState> frameScene_;
  BoardOfferPreviewCache offerPreviews_;
};

}  // namespace tilora::app
