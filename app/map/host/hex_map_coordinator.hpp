#pragma once
// The map board's coordinator: it follows the game (the sync), steers the
// camera, owns the render entries the canvas paints, turns pointer gestures
// into selections and commands, and pauses the board's animation loops
// while the board cannot be seen. One class whose members live in one file
// per family: this file's .cpp (wiring, visibility, map-view callbacks),
// map_camera_moves.cpp, map_sync.cpp and input/pointer_input.cpp. Qt-free:
// it reaches the game through MapBoardPort and the map view through
// MapViewPort, and times clicks on the injected steady clock.
#include <functional>
#include <memory>
#include <optional>

#include "app/animation/steady_clock.hpp"
#include "app/map/host/map_board_port.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "app/map/host/map_view_port.hpp"
#include "app/map/host/render_entry_cache.hpp"

namespace tilora::app {

// Recognizer states, as the pointer gestures report them.
enum class GestureState { began, changed, ended, cancelled, failed };
inline bool isFinished(GestureState s) {
  return s == GestureState::ended || s == GestureState::cancelled || s == GestureState::failed;
}

class HexMapCoordinator {
 public:
  static constexpr double clickSwallowSeconds = 0.12;
  static constexpr double holdPourIntervalSeconds = 0.16;

  HexMapCoordinator(MapBoardPort& board, const SteadyClock& clock);
  HexMapCoordinator(const HexMapCoordinator&) = delete;
  HexMapCoordinator& operator=(const HexMapCoordinator&) = delete;
  ~HexMapCoordinator();

  MapBoardPort& board() { return *board_; }
  void setBoard(MapBoardPort& board) { board_ = &board; }
  // Wires the map view and canvas: the first camera, the counters served
  // so far, the animation baseline and frame tick, a forced rebuild.
  void attach(MapViewPort& view);
  void detach();

  // ---- Visibility and the animation loops ----------------------------------------
  // Re-evaluates whether the board can be seen and suspends or resumes.
  void handleCanvasWindowChange();
  void setSystemAsleep(bool asleep);
  void handleAnimationFrameTick();

  // ---- Map-view callbacks ------------------------------------------------------------
  void mapViewDidChangeVisibleRegion();
  void mapRegionWillChange();
  void mapRegionDidChange();
  void mapDidFinishLoading();
  // A trackpad pan is about to move the map.
  void handleScrollPan();

  // ---- Sync ---------------------------------------------------------------------------
  void syncFromViewModel();
  void syncMapScrollLock();

  // ---- Camera ---------------------------------------------------------------------------
  GeoCoordinate resolvedCameraTargetCoordinate() const;
  void applyCameraCenter(GeoCoordinate at, bool animated, bool preserveZoom, std::optional<double> headingOverride);
  void applyPendingInitialCameraIfNeeded();
  void applyCameraOrientationUpdate(bool resetNorth, bool updatePitch, bool animated);
  void applyScrollZoom(double deltaY, ScreenPoint at);
  void zoomCamera(bool zoomIn);
  void panCameraByScreenDelta(double dx, double dy);
  void ensureCoordinateVisibleForKeyboard(HexCoordinate coordinate);
  void glideCameraIfNearEdgeOrHUD(HexCoordinate tile, ScreenPoint fallbackPoint);
  // The view changed size from the one given: the middle of the free band
  // keeps its ground and the selected tile stays in view.
  void handleViewResize(double oldWidth, double oldHeight);
  // The dock card or the mode's HUD changed what it covers: after a resize,
  // as the HUD lays itself out anew, the kept ground follows.
  void handleCoverChange();
  // A press, wheel or pinch on the map, or a camera set from outside: the
  // ground a resize kept is let go.
  void handleUserInput();
  // The dock card grew or shrank: a selected tile it now hides glides out.
  void handleCoveredBottomChange(double before);
  // A selected tile that would not show glides into view.
  void revealSelectedTile();
  void syncCameraHUD();

  // ---- Render entries ---------------------------------------------------------------------
  bool rebuildPreparedEntries(bool force);
  // The hexes that get entries: a window around the camera wide enough for
  // the view and a margin, kept while the view stays inside it; none (every
  // shown tile) without a view.
  std::optional<BoardWindow> boardWindow();
  const std::vector<PreparedHexRenderEntry>& preparedEntries() const { return cache_.entries(); }
  std::uint64_t preparedEntriesRevision() const { return cache_.revision(); }
  const std::vector<PreparedFogCloudEntry>& preparedFogClouds() const { return cache_.fogClouds(); }

  // ---- Pointer input (points in canvas coordinates) -------------------------------------
  void handleClick(GestureState state, ScreenPoint at);
  void handleRightClick(GestureState state, ScreenPoint at);
  void handleSlingshotPan(GestureState state, ScreenPoint at);
  void handlePress(GestureState state, ScreenPoint at);
  void handlePan(GestureState state);
  // `translation` since the last call; the caller resets it.
  void handleRightDrag(GestureState state, ScreenPoint translation);
  // Whether a left drag that starts at `at` drags a command instead of the map.
  bool shouldBeginSlingshotPan(ScreenPoint at);
  // True when the map pan may run together with the slingshot pan.
  bool mayPanWithSlingshot() const;

  // ---- State the tests and the surface read ------------------------------------------------
  bool isPerformingProgrammaticCameraAnimation() const { return isPerformingProgrammaticCameraAnimation_; }
  bool hasAppliedCameraOnValidBounds() const { return hasAppliedCameraOnValidBounds_; }
  std::optional<HexCoordinate> pressOriginHex() const { return pressOriginHex_; }
  std::optional<HexCoordinate> holdPourTargetHex() const { return holdPourTargetHex_; }
  bool isSlingshotArmingMouseDown() const { return isSlingshotArmingMouseDown_; }
  std::int64_t lastAppliedRecenterTrigger() const { return lastAppliedRecenterTrigger_; }
  std::int64_t lastAppliedResetNorthTrigger() const { return lastAppliedResetNorthTrigger_; }
  std::int64_t lastAppliedPitchToggleTrigger() const { return lastAppliedPitchToggleTrigger_; }

 private:
  bool boundsValid() const;
  // How far above the view's centre the middle of the band the dock card
  // and the mode's HUD leave free lies, for a view `height` tall.
  double coverLift(double height) const;
  void liftAboveCover(MapCameraPose& pose) const;
  // Moves the map just far enough for a point of the view to show.
  void glideToReveal(ScreenPoint point);
  ScreenPoint bandMiddle(double width, double height) const;
  void keepResizeGroundInBandMiddle();
  void keepSelectionInView(MapCameraPose& pose) const;
  mapCamera::SafeRect dockRect() const;
  bool cameraValid() const;
  void requestRedraw();
  void suspendAnimation();
  bool isBoardVisible() const;
  void installFrameTick();
  std::optional<HexCoordinate> hitTest(ScreenPoint at) const;
  bool slingshotAdmits(ScreenPoint at);
  void updateSlingshotTarget(HexCoordinate source, ScreenPoint at);
  void letGoOfSlingshot(std::optional<HexCoordinate> source, GestureState state);
  void processTap(ScreenPoint at);
  void processSlingshotPan(GestureState state, ScreenPoint at);
  void processPressAndHold(GestureState state, ScreenPoint at);
  void beginHoldToPourLoop(HexCoordinate tile);
  void holdToPourTick();
  void stopHoldToPourLoop();
  void validateCommandReadyState();
  void syncAnimationStateFromViewModel();
  std::optional<HexTile> engineTile(HexCoordinate at) const;

  MapBoardPort* board_;
  const SteadyClock* clock_;
  MapViewPort* view_ = nullptr;
  // Set while this coordinator lives; the frame tick and timer callbacks it
  // hands out hold it weakly.
  std::shared_ptr<HexMapCoordinator*> self_;

  bool isPerformingProgrammaticCameraAnimation_ = false;
  bool wasOccludedByMenuOrModal_ = false;
  bool tweensRanLastTick_ = false;
  HexPoint2D lastSyncedDragPoint_{};
  std::int64_t lastAppliedRecenterTrigger_ = -1;
  std::int64_t lastAppliedResetNorthTrigger_ = -1;
  std::int64_t lastAppliedPitchToggleTrigger_ = -1;
  bool hasAppliedCameraOnValidBounds_ = false;
  // The ground a resize keeps in the middle of the free band, until the
  // camera is moved.
  std::optional<GeoCoordinate> resizeKeptGround_;
  std::optional<BoardWindow> window_;
  std::optional<bool> lastAppliedMapPOIsEnabled_;
  RenderEntryCache cache_;
  std::int64_t lastSyncedBoardStateVersion_ = -1;
  bool lastSyncedPlacingHomeBase_ = true;
  std::optional<CombatResolution> lastProcessedCombatResolution_;
  std::optional<HexCoordinate> pressOriginHex_;
  std::optional<HexCoordinate> holdPourTargetHex_;
  bool holdPourTimerRunning_ = false;
  double lastLongPressEndedAt_ = -1e18;
  double lastSlingshotEndedAt_ = -1e18;
  bool isSlingshotArmingMouseDown_ = false;
  bool isSystemAsleepOrBackgrounded_ = false;
};

}  // namespace tilora::app
