// The coordinator's wiring: attaching the map view, the board's visibility
// and the animation loops, and the map view's region callbacks.
#include "app/map/host/hex_map_coordinator.hpp"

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
  // The end of a move changed only the camera, unless it ended a gesture:
  // a pan of camera jumps then keeps the built board.
  if (endsPanGesture) {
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

bool HexMapCoordinator::rebuildPreparedEntries(bool force) { return cache_.rebuild(*board_, force); }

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
