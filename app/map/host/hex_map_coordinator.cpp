// The coordinator's wiring: attaching the map view, the board's visibility
// and the animation loops, and the map view's region callbacks.
#include "app/map/host/hex_map_coordinator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tilora::app {

HexMapCoordinator::HexMapCoordinator(MapBoardPort& board, const SteadyClock& clock)
    : board_(&board), clock_(&clock), self_(std::make_shared<HexMapCoordinator*>(this)) {}

HexMapCoordinator::~HexMapCoordinator() {
  *self_ = nullptr;
  if (view_ && holdPourTimerRunning_) view_->stopRepeatingTimer();
}

void HexMapCoordinator::attach(MapViewPort& view) {
  view_ = &view;
  hasAppliedCameraOnValidBounds_ = false;
  applyCameraCenter(resolvedCameraTargetCoordinate(), false, false, std::nullopt);
  // Requests made before the map existed are not replayed.
  lastAppliedRecenterTrigger_ = board_->cameraRecenterTrigger();
  lastAppliedResetNorthTrigger_ = board_->cameraResetNorthTrigger();
  lastAppliedPitchToggleTrigger_ = board_->cameraPitchToggleTrigger();
  board_->setAnimationLocalPlayer(std::string(GameWorldEngine::localPlayerID),
                                  board_->localPlayer().activeStride.has_value());
  lastSyncedPlacingHomeBase_ = board_->isPlacingHomeBase();
  lastSyncedBoardStateVersion_ = board_->stateVersion();
  // The first board shows without animation.
  if (!lastSyncedPlacingHomeBase_) board_->resetBaseline(board_->engine().tiles());
  installFrameTick();
  handleCanvasWindowChange();
  rebuildPreparedEntries(true);
  requestRedraw();
}

void HexMapCoordinator::detach() {
  stopHoldToPourLoop();
  view_ = nullptr;
}

void HexMapCoordinator::installFrameTick() {
  std::weak_ptr<HexMapCoordinator*> weak = self_;
  board_->installFrameTick([weak] {
    if (auto strong = weak.lock(); strong && *strong) (*strong)->handleAnimationFrameTick();
  });
}

bool HexMapCoordinator::isBoardVisible() const {
  return !board_->isMapOccludedByMenuOrModal() && view_ && view_->isCanvasVisible();
}

void HexMapCoordinator::suspendAnimation() {
  if (!board_->isAnimationSuspended()) board_->setAnimationSuspended(true);
}

void HexMapCoordinator::handleCanvasWindowChange() {
  if (view_ && !isSystemAsleepOrBackgrounded_ && isBoardVisible()) {
    if (board_->isAnimationSuspended()) board_->setAnimationSuspended(false);
    requestRedraw();
  } else {
    suspendAnimation();
  }
}

void HexMapCoordinator::setSystemAsleep(bool asleep) {
  isSystemAsleepOrBackgrounded_ = asleep;
  handleCanvasWindowChange();
}

void HexMapCoordinator::handleAnimationFrameTick() {
  if (view_ && !isSystemAsleepOrBackgrounded_ && isBoardVisible()) {
    // The tick that ends the last tween draws once more, so its final
    // frame (a label gone, a ring closed) reaches the screen.
    const bool tweens = board_->hasActiveTweens();
    const bool justEnded = std::exchange(tweensRanLastTick_, tweens) && !tweens;
    // With no tween alive, a tick moved nothing but the ambient clock.
    if (tweens || justEnded) {
      requestRedraw();
    } else if (view_->lastFrameHadAmbientAnimation()) {
      view_->requestClockRedraw();
    }
  } else {
    suspendAnimation();
  }
}

void HexMapCoordinator::requestRedraw() {
  if (view_) view_->requestRedraw();
}

void HexMapCoordinator::mapViewDidChangeVisibleRegion() {
  syncCameraHUD();
  // A pan past the built window brings the tiles it reaches.
  rebuildPreparedEntries(false);
  requestRedraw();
}

void HexMapCoordinator::mapRegionWillChange() {
  // The player moved the map: the camera stops following the walk.
  if (!isPerformingProgrammaticCameraAnimation_) board_->unlockStrideCamera();
}

void HexMapCoordinator::mapRegionDidChange() {
  if (!view_) return;
  isPerformingProgrammaticCameraAnimation_ = false;
  if (board_->stage() == MapStage::inGame) applyPendingInitialCameraIfNeeded();
  syncCameraHUD();
  const bool endsPanGesture = std::holds_alternative<hexGestureCorePhase::MapPanning>(board_->gesturePhase());
  if (endsPanGesture) board_->endGesture();
  syncMapScrollLock();
  // The end of a move changed only the camera, unless it ended a gesture
  // or left the built window: a pan of camera jumps then keeps the board.
  if (rebuildPreparedEntries(false) || endsPanGesture) {
    requestRedraw();
  } else if (view_) {
    view_->requestCameraRedraw();
  }
}

void HexMapCoordinator::mapDidFinishLoading() {
  if (view_) applyPendingInitialCameraIfNeeded();
}

void HexMapCoordinator::handleScrollPan() {
  isPerformingProgrammaticCameraAnimation_ = false;
  board_->unlockStrideCamera();
}

bool HexMapCoordinator::rebuildPreparedEntries(bool force) { return cache_.rebuild(*board_, force, boardWindow()); }

std::optional<BoardWindow> HexMapCoordinator::boardWindow() {
  if (!view_) return std::nullopt;
  const MapCameraPose pose = view_->camera();
  if (!std::isfinite(pose.center.latitude) || !std::isfinite(pose.center.longitude) ||
      !std::isfinite(pose.distance)) {
    return std::nullopt;
  }
  const GeoCoordinate anchor = board_->anchorCoordinate();
  const HexCoordinate center =
      HexCoordinate::from(pose.isValid() ? pose.center : resolvedCameraTargetCoordinate(), anchor);
  const double spacing = std::sqrt(3.0) * HexCoordinate::hexRadiusMeters();
  // The camera's own reach stands in where a corner sees no ground (sky in
  // a pitched view) or the view has no size yet.
  std::int64_t needed = static_cast<std::int64_t>(std::ceil(2.0 * std::max(pose.distance, 0.0) / spacing));
  const double w = view_->width();
  const double h = view_->height();
  if (w > 0 && h > 0) {
    const std::array<ScreenPoint, 8> rim{ScreenPoint{0, 0}, {w, 0}, {0, h}, {w, h}, {w / 2, 0}, {w / 2, h}, {0, h / 2}, {w, h / 2}};
    std::int64_t reach = 0;
    bool allGround = true;
    for (const ScreenPoint& point : rim) {
      const std::optional<GeoCoordinate> ground = view_->coordinateAt(point);
      if (!ground) {
        allGround = false;
        continue;
      }
      reach = std::max(reach, center.distance(HexCoordinate::from(*ground, anchor)));
    }
    needed = allGround ? reach : std::max(needed, reach);
  }
  // A horizon view would otherwise reach the whole world.
  constexpr std::int64_t mostReach = 192;
  needed = std::clamp<std::int64_t>(needed + 2, 4, mostReach);
  if (!window_ || !window_->covers(center, needed)) {
    window_ = BoardWindow{center, needed + std::max<std::int64_t>(needed / 2, 12)};
  }
  return window_;
}

std::optional<HexCoordinate> HexMapCoordinator::hitTest(ScreenPoint at) const {
  if (!view_) return std::nullopt;
  return HexBoardHitTest::hitTest(HexPoint2D{at.x, at.y}, view_->hitShapes());
}

std::optional<HexTile> HexMapCoordinator::engineTile(HexCoordinate at) const {
  // A tile the engine does not hold reads as the wild tile it would become.
  if (const HexTile* found = board_->engine().tiles().find(at)) return *found;
  return HexTile::generateWildTile(at);
}

}  // namespace tilora::app
