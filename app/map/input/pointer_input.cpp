// The coordinator's pointer handlers: a click selects or routes a map tap,
// a press selects (or peeks) and may turn into a command drag, a drag from
// the armed source drags a command at once, a press in quick pour pours on
// a repeat, a right click fires, commands or pours one, a right drag orbits
// the camera. Clicks that arrive just after a press or a drag ended are
// dropped, timed on the steady clock.
#include <cmath>

#include "app/map/host/hex_map_coordinator.hpp"
#include "app/map/host/map_camera_rules.hpp"

namespace tilora::app {

namespace {
// Pointer events reach the handlers as a GestureState and a screen point. The handlers read the
// board port's gesture phase, change the board through it, and then either call syncFromViewModel
// or, during a drag, rebuild the prepared entries and redraw. pressOriginHex_ links the handlers:
// the press and the slingshot set it, and while it is set handlePan leaves the pointer alone. The
// arming flag is changed before syncMapScrollLock is called. Ending a press or a slingshot stamps
// a time that handleClick checks before it passes a tap on.
HexPoint2D toBoard(ScreenPoint p) { return {p.x, p.y}; }

// A tile without an owner counts as not owned, since the empty optional is tested before it is
// compared.
bool isOwnedByLocal(const HexTile& tile) {
  const auto owner = tile.ownership.ownerID();
  return owner && *owner == GameWorldEngine::localPlayerID;
}

// Only the CommandReady phase yields a source. In the other phases, a running drag included, this
// gives none, so callers treat the board as not armed.
std::optional<HexCoordinate> commandReadySource(const HexGestureCorePhase& phase) {
  if (const auto* ready = std::get_if<hexGestureCorePhase::CommandReady>(&phase)) return ready->source;
  return std::nullopt;
}
}  // namespace

// Disarming and the lock sync come before the early return, so even a click state that is
// otherwise ignored clears the arming flag.
void HexMapCoordinator::handleClick(GestureState state, ScreenPoint at) {
  isSlingshotArmingMouseDown_ = false;
  syncMapScrollLock();
  if (state != GestureState::ended || !view_) return;
  const double now = clock_->nowSeconds();
  // The end of a hold or a drag can be followed by a click from the same button release. A click
  // exactly clickSwallowSeconds after either end is still dropped.
  if (now - lastLongPressEndedAt_ <= clickSwallowSeconds || now - lastSlingshotEndedAt_ <= clickSwallowSeconds) return;
  processTap(at);
}

// Does the tap without the swallow check, which sits in handleClick alone. A caller coming here
// directly has its tap acted on at once.
void HexMapCoordinator::processTap(ScreenPoint at) {
  if (!view_) return;
  MapBoardPort& vm = *board_;
  isSlingshotArmingMouseDown_ = false;
  const auto tile = hitTest(at);
  // A tap beside the tiles first leaves ranged targeting, then still goes to the board as a plain
  // map coordinate, if the view can give one for the point.
  if (!tile) {
    if (vm.activeRangedTargeting()) vm.cancelRangedTargeting();
    if (const auto coordinate = view_->coordinateAt(at)) vm.handleMapTap(*coordinate);
    syncFromViewModel();
    return;
  }
  // Read before handleHexTap, because the tap itself may end quick pour. The camera glides only if
  // quick pour was off both before and after, so it holds still under someone pouring.
  const bool wasQuickPour = vm.isQuickPourActive();
  vm.handleHexTap(*tile);
  if (!vm.isPlacingHomeBase() && !wasQuickPour && !vm.isQuickPourActive() && vm.selectedCoordinate() == *tile &&
      !vm.activeRangedTargeting() && !vm.isShowingDeclareWarConfirmation()) {
    glideCameraIfNearEdgeOrHUD(*tile, at);
  }
  syncFromViewModel();
}

// Admits a drag only from the armed source tile itself. A point that hits no tile gives an empty
// optional, which never equals the source.
bool HexMapCoordinator::slingshotAdmits(ScreenPoint at) {
  MapBoardPort& vm = *board_;
  if (vm.isPlacingHomeBase() || vm.isQuickPourActive() || vm.activeRangedTargeting()) return false;
  const auto source = commandReadySource(vm.gesturePhase());
  return source && hitTest(at) == *source;
}

// Decides whether a drag may start here and records the answer in the arming flag. The lock is
// synced on refusal too, so a flag left from an earlier mouse-down does not linger.
bool HexMapCoordinator::shouldBeginSlingshotPan(ScreenPoint at) {
  if (slingshotAdmits(at)) {
    isSlingshotArmingMouseDown_ = true;
    syncMapScrollLock();
    return true;
  }
  isSlingshotArmingMouseDown_ = false;
  syncMapScrollLock();
  return false;
}

// The map may pan in every phase but a running slingshot drag, so an armed source alone does not
// block it.
bool HexMapCoordinator::mayPanWithSlingshot() const {
  return !std::holds_alternative<hexGestureCorePhase::SlingshotDrag>(board_->gesturePhase());
}

void HexMapCoordinator::handleSlingshotPan(GestureState state, ScreenPoint at) {
  if (!view_) {
    isSlingshotArmingMouseDown_ = false;
    return;
  }
  processSlingshotPan(state, at);
}

// Runs one drag from began through changed to the end. Every state other than those two is treated
// as an end, but only ended can carry out the command.
void HexMapCoordinator::processSlingshotPan(GestureState state, ScreenPoint at) {
  MapBoardPort& vm = *board_;
  // Placing the home base takes over from any drag: each event clears source, target and origin,
  // so nothing half-dragged is left behind.
  if (vm.isPlacingHomeBase()) {
    isSlingshotArmingMouseDown_ = false;
    vm.setActiveDragSourceHex(std::nullopt);
    vm.setActiveDragTargetHex(std::nullopt);
    pressOriginHex_.reset();
    syncMapScrollLock();
    return;
  }
  if (state == GestureState::began) {
    // The source is read again here, since the phase may have moved on between arming and the
    // first drag event.
    const auto source = commandReadySource(vm.gesturePhase());
    if (!source) {
      isSlingshotArmingMouseDown_ = false;
      syncMapScrollLock();
      return;
    }
    pressOriginHex_ = *source;
    vm.setActiveDragSourceHex(*source);
    vm.setActiveDragCurrentPoint(toBoard(at));
    vm.beginSlingshotDrag(*source, toBoard(at));
    updateSlingshotTarget(*source, at);
    syncMapScrollLock();
    vm.hapticTick();
    rebuildPreparedEntries(true);
    requestRedraw();
    return;
  }
  if (state == GestureState::changed) {
    // Without a stored origin the board's own command source stands in, and if that is missing too
    // the event is ignored.
    const auto source = pressOriginHex_ ? pressOriginHex_ : vm.commandSourceCoordinate();
    if (!source) return;
    vm.setActiveDragSourceHex(*source);
    vm.setActiveDragCurrentPoint(toBoard(at));
    updateSlingshotTarget(*source, at);
    syncMapScrollLock();
    rebuildPreparedEntries(true);
    requestRedraw();
    return;
  }
  lastSlingshotEndedAt_ = clock_->nowSeconds();
  isSlingshotArmingMouseDown_ = false;
  // Must run before pressOriginHex_ is reset, as the origin is the first choice for the command's
  // source.
  letGoOfSlingshot(pressOriginHex_ ? pressOriginHex_ : vm.commandSourceCoordinate(), state);
  pressOriginHex_.reset();
  syncMapScrollLock();
  syncFromViewModel();
}

// A slingshot let go: its command when it ended on a target the command
// takes, else the gesture just ends; either way the drag is over.
void HexMapCoordinator::letGoOfSlingshot(std::optional<HexCoordinate> source, GestureState state) {
  MapBoardPort& vm = *board_;
  // The target is the one the last move stored, so the release point is not hit-tested again.
  const auto target = vm.activeDragTargetHex();
  if (state == GestureState::ended && source && target && vm.canExecuteDragAction(*source, *target)) {
    vm.executeDragAction(*source, *target);
  } else {
    vm.endGesture();
  }
  vm.setActiveDragSourceHex(std::nullopt);
  vm.setActiveDragTargetHex(std::nullopt);
}

// A direct neighbour (distance 1) is always a candidate, while a farther tile must be among the
// source's ranged targets. A tile at distance 3 outside that set gives no candidate. Whether the
// command is allowed is checked at release, in letGoOfSlingshot.
void HexMapCoordinator::updateSlingshotTarget(HexCoordinate source, ScreenPoint at) {
  MapBoardPort& vm = *board_;
  std::optional<HexCoordinate> candidate;
  if (const auto tile = hitTest(at); tile && *tile != source) {
    if (tile->distance(source) == 1) {
      candidate = tile;
    } else if (const auto spec = vm.directRangedSpec(source); spec && spec->validTargets.count(*tile)) {
      candidate = tile;
    }
  }
  if (candidate != vm.activeDragTargetHex()) {
    vm.setActiveDragTargetHex(candidate);
    // Reaching a new target ticks; leaving one clears it silently.
    if (candidate) vm.hapticTick();
  }
  // Called even when the candidate is unchanged, because the drag point has still moved.
  vm.updateSlingshotDrag(candidate, toBoard(at));
}

void HexMapCoordinator::handlePress(GestureState state, ScreenPoint at) {
  if (isFinished(state)) isSlingshotArmingMouseDown_ = false;
  if (view_) processPressAndHold(state, at);
}

// A press either pours, peeks or selects at began, and only a selecting press stores the origin
// that lets later moves become a drag.
void HexMapCoordinator::processPressAndHold(GestureState state, ScreenPoint at) {
  MapBoardPort& vm = *board_;
  if (vm.isPlacingHomeBase()) return;
  if (state == GestureState::began) {
    const auto hit = hitTest(at);
    if (!hit) return;
    const HexTile tile = *engineTile(*hit);
    // In quick pour the press never selects or peeks: on a tile of another owner it does nothing.
    if (vm.isQuickPourActive()) {
      if (isOwnedByLocal(tile)) beginHoldToPourLoop(*hit);
      return;
    }
    if (vm.activeRangedTargeting()) return;
    const auto readySource = commandReadySource(vm.gesturePhase());
    // Peeks when another tile is the armed source, when the tile cannot be lifted, or when it is
    // already the command source. Clearing the origin keeps the moves that follow from starting a
    // drag.
    if ((readySource && *readySource != *hit) || !vm.canLiftTile(tile) || vm.commandSourceCoordinate() == *hit) {
      pressOriginHex_.reset();
      vm.peekTile(*hit);
    } else {
      pressOriginHex_ = *hit;
      vm.selectTile(*hit);
    }
    syncFromViewModel();
    return;
  }
  if (state == GestureState::changed) {
    // Leaving the tile stops the pour for good. Sliding back does not resume it, since the loop is
    // started at began.
    if (holdPourTargetHex_) {
      if (hitTest(at) != holdPourTargetHex_) stopHoldToPourLoop();
      return;
    }
    if (!pressOriginHex_) return;
    const HexCoordinate origin = *pressOriginHex_;
    if (!vm.canLiftTile(*engineTile(origin))) return;
    const bool dragging = std::holds_alternative<hexGestureCorePhase::SlingshotDrag>(vm.gesturePhase());
    // A point off the board counts as off the origin too, so the drag can start there without a
    // target.
    const bool offOrigin = hitTest(at) != origin;
    if (offOrigin && !dragging) {
      vm.setActiveDragSourceHex(origin);
      vm.beginSlingshotDrag(origin, toBoard(at));
    }
    // Small moves inside the origin start nothing. Once dragging, coming back to the origin still
    // runs the update, which clears the target.
    if (!offOrigin && !dragging) return;
    vm.setActiveDragCurrentPoint(toBoard(at));
    updateSlingshotTarget(origin, at);
    syncMapScrollLock();
    rebuildPreparedEntries(true);
    requestRedraw();
    return;
  }
  lastLongPressEndedAt_ = clock_->nowSeconds();
  stopHoldToPourLoop();
  // The source is handed over by value, as letting go may change the very phase that drag points
  // into.
  if (const auto* drag = std::get_if<hexGestureCorePhase::SlingshotDrag>(&vm.gesturePhase())) {
    letGoOfSlingshot(drag->source, state);
  }
  pressOriginHex_.reset();
  syncMapScrollLock();
  syncFromViewModel();
}

// Pours once at once and starts the timer only if that worked. Stopping first ensures a single
// loop at a time.
void HexMapCoordinator::beginHoldToPourLoop(HexCoordinate tile) {
  stopHoldToPourLoop();
  holdPourTargetHex_ = tile;
  if (!board_->pourOneLR(tile, true, std::nullopt)) {
    holdPourTargetHex_.reset();
    return;
  }
  syncFromViewModel();
  if (!view_) return;
  // The timer callback holds only a weak reference to the shared pointer cell, so a tick that
  // fires after the cell is gone or emptied does nothing.
  std::weak_ptr<HexMapCoordinator*> weak = self_;
  holdPourTimerRunning_ = true;
  view_->startRepeatingTimer(holdPourIntervalSeconds, [weak] {
    if (auto strong = weak.lock(); strong && *strong) (*strong)->holdToPourTick();
  });
}

void HexMapCoordinator::holdToPourTick() {
  if (!holdPourTargetHex_) return;
  const bool poured = board_->pourOneLR(*holdPourTargetHex_, true, std::nullopt);
  syncFromViewModel();
  // The view model leaves quick pour itself when the reserve runs out.
  if (!poured || !board_->isQuickPourActive()) stopHoldToPourLoop();
}

// Also runs at the end of presses that never poured, so the pour step index returns to 0 each
// time.
void HexMapCoordinator::stopHoldToPourLoop() {
  if (holdPourTimerRunning_ && view_) view_->stopRepeatingTimer();
  holdPourTimerRunning_ = false;
  holdPourTargetHex_.reset();
  board_->setActivePourStepIndex(0);
}

// The cases are tried in a fixed order: home base, ranged targeting, a miss that clears the
// selection, an armed command, and last a pour or a selection.
void HexMapCoordinator::handleRightClick(GestureState state, ScreenPoint at) {
  if (state != GestureState::ended || !view_) return;
  MapBoardPort& vm = *board_;
  const auto hit = hitTest(at);
  if (vm.isPlacingHomeBase()) {
    if (hit) {
      vm.handleHexTap(*hit);
    } else if (const auto coordinate = view_->coordinateAt(at)) {
      vm.handleHexTap(HexCoordinate::from(*coordinate, vm.anchorCoordinate()));
    }
    syncFromViewModel();
    return;
  }
  if (const auto ranged = vm.activeRangedTargeting()) {
    if (hit && ranged->validTargets.count(*hit)) {
      vm.executeRangedAttack(*hit);
    } else {
      vm.cancelRangedTargeting();
    }
    syncFromViewModel();
    return;
  }
  if (!hit) {
    vm.clearSelection();
    syncFromViewModel();
    return;
  }
  // An allowed command from the armed source wins over pouring. If it is not allowed, the click
  // falls through to the steps below.
  if (const auto source = commandReadySource(vm.gesturePhase());
      source && *hit != *source && vm.canExecuteDragAction(*source, *hit)) {
    vm.executeDragAction(*source, *hit);
    syncFromViewModel();
    return;
  }
  const HexTile tile = *engineTile(*hit);
  const std::string localID(GameWorldEngine::localPlayerID);
  // Pouring needs a tile that is already selected, so the first right click selects and the next
  // one pours. With a capacity of 5 and lr at 5 there is no room, and the click just selects.
  const bool canPour = vm.selectedCoordinate() == *hit && isOwnedByLocal(tile) &&
                       vm.engine().maxTileLRCapacity(*hit, localID) > tile.lr && vm.localPlayer().lrBalance >= 1;
  if (canPour) {
    if (vm.reinforceTile(*hit, 1, vm.activePourStepIndex(), !vm.isQuickPourActive())) {
      vm.setActivePourStepIndex(vm.activePourStepIndex() + 1);
    }
  } else {
    vm.selectTile(*hit);
  }
  syncFromViewModel();
}

void HexMapCoordinator::handlePan(GestureState state) {
  MapBoardPort& vm = *board_;
  const bool dragging = std::holds_alternative<hexGestureCorePhase::SlingshotDrag>(vm.gesturePhase());
  if (state == GestureState::began || state == GestureState::changed) {
    // A press or a drag owns the pointer, so the pan must not unlock the camera or change the
    // phase.
    if (pressOriginHex_ || dragging) return;
    isPerformingProgrammaticCameraAnimation_ = false;
    vm.unlockStrideCamera();
    if (state == GestureState::began) vm.beginMapPan();
    return;
  }
  isSlingshotArmingMouseDown_ = false;
  // Only a pan's own phase is ended here; a slingshot or an armed command survives the end of a
  // pan.
  if (std::holds_alternative<hexGestureCorePhase::MapPanning>(vm.gesturePhase())) vm.endGesture();
  syncMapScrollLock();
}

void HexMapCoordinator::handleRightDrag(GestureState state, ScreenPoint translation) {
  if (!view_) return;
  MapBoardPort& vm = *board_;
  if (state == GestureState::began) {
    isPerformingProgrammaticCameraAnimation_ = false;
    vm.unlockStrideCamera();
    return;
  }
  // The pose is read afresh on each event, so a translation turns the camera from where it stands
  // now, not from where the drag began.
  const MapCameraPose camera = view_->camera();
  const bool valid = camera.distance > 1 && HexCoordinate::isUsableWorldCoordinate(camera.center);
  if (state == GestureState::changed) {
    if (!valid) return;
    view_->setCamera(mapCamera::orbit(camera, translation.x, translation.y), false);
    syncCameraHUD();
    requestRedraw();
    return;
  }
  // The pitch is stored once, when the drag finishes or is cancelled, and not if the pose is
  // unusable.
  if (valid) vm.storePreferredCameraPitch(camera.pitch);
  syncCameraHUD();
}

}  // namespace tilora::app
