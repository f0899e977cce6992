// How the map board follows the game: one pass per published change serves
// the camera requests (each counter once, however far it moved), keeps the
// map's appearance in line, reconciles the gesture state machine, feeds
// board changes to the animation engine and redraws only when something
// visible changed.
#include "app/map/host/hex_map_coordinator.hpp"

namespace tilora::app {

namespace {
std::optional<AppThemeMode> wantedAppearance(AppThemeMode mode) {
  if (mode == AppThemeMode::system) return std::nullopt;
  return mode;
}
}  // namespace

void HexMapCoordinator::syncFromViewModel() {
  MapBoardPort& vm = *board_;
  // The map takes the theme even while covered: a sheet shows it dimmed
  // behind its panel, and a theme chosen over the hub or in Settings must be
  // there when the map is uncovered.
  bool appearanceChanged = false;
  if (view_) {
    const auto appearance = wantedAppearance(vm.themeMode());
    if (appearance != view_->appearance()) {
      view_->setAppearance(appearance);
      appearanceChanged = true;
    }
  }
  if (vm.isMapOccludedByMenuOrModal()) {
    if (!wasOccludedByMenuOrModal_) {
      wasOccludedByMenuOrModal_ = true;
      suspendAnimation();
    }
    if (vm.stage() != MapStage::inGame) return;
    applyPendingInitialCameraIfNeeded();
    if (vm.cameraRecenterTrigger() != lastAppliedRecenterTrigger_) {
      const bool north = vm.cameraResetNorthTrigger() != lastAppliedResetNorthTrigger_;
      lastAppliedRecenterTrigger_ = vm.cameraRecenterTrigger();
      lastAppliedResetNorthTrigger_ = vm.cameraResetNorthTrigger();
      lastAppliedPitchToggleTrigger_ = vm.cameraPitchToggleTrigger();
      applyCameraCenter(resolvedCameraTargetCoordinate(), false, vm.cameraPreserveZoomOnRecenter(),
                        north ? std::optional<double>(0.0) : std::nullopt);
      vm.setCameraPreserveZoomOnRecenter(false);
      rebuildPreparedEntries(false);
      requestRedraw();
      return;
    }
    // North-up and tilt wait until the board is uncovered.
    if (rebuildPreparedEntries(false)) requestRedraw();
    return;
  }

  bool redraw = wasOccludedByMenuOrModal_ || appearanceChanged;
  if (wasOccludedByMenuOrModal_) {
    wasOccludedByMenuOrModal_ = false;
    handleCanvasWindowChange();
  }
  applyPendingInitialCameraIfNeeded();

  // The first camera may have served the counters just now.
  const bool recenter = vm.cameraRecenterTrigger() != lastAppliedRecenterTrigger_;
  const bool north = vm.cameraResetNorthTrigger() != lastAppliedResetNorthTrigger_;
  const bool pitch = vm.cameraPitchToggleTrigger() != lastAppliedPitchToggleTrigger_;
  if (recenter) {
    lastAppliedRecenterTrigger_ = vm.cameraRecenterTrigger();
    lastAppliedResetNorthTrigger_ = vm.cameraResetNorthTrigger();
    lastAppliedPitchToggleTrigger_ = vm.cameraPitchToggleTrigger();
    applyCameraCenter(resolvedCameraTargetCoordinate(), hasAppliedCameraOnValidBounds_,
                      vm.cameraPreserveZoomOnRecenter(), north ? std::optional<double>(0.0) : std::nullopt);
    vm.setCameraPreserveZoomOnRecenter(false);
    redraw = true;
  } else if (north || pitch) {
    lastAppliedResetNorthTrigger_ = vm.cameraResetNorthTrigger();
    lastAppliedPitchToggleTrigger_ = vm.cameraPitchToggleTrigger();
    applyCameraOrientationUpdate(north, pitch, hasAppliedCameraOnValidBounds_);
    redraw = true;
  }

  if (view_) {
    const bool pois = vm.activeMapLayerProfile().showsAppleMapPOIs;
    if (!lastAppliedMapPOIsEnabled_ || *lastAppliedMapPOIsEnabled_ != pois) {
      view_->setPointsOfInterestEnabled(pois);
      lastAppliedMapPOIsEnabled_ = pois;
      redraw = true;
    }
  }

  vm.setAnimationLocalPlayer(std::string(GameWorldEngine::localPlayerID), vm.localPlayer().activeStride.has_value());
  if (!vm.hasFrameTick()) installFrameTick();
  syncMapScrollLock();

  const auto selected = vm.selectedCoordinate();
  bool fallbackCanCommand = false;
  if (selected) {
    if (const HexTile* tile = vm.engine().tiles().find(*selected)) fallbackCanCommand = vm.canLiftTile(*tile);
  }
  const auto ranged = vm.activeRangedTargeting();
  vm.syncRangedTargeting(ranged ? std::optional<HexCoordinate>(ranged->source) : std::nullopt, fallbackCanCommand);
  validateCommandReadyState();
  vm.setCommandHoverCoordinate(vm.isPlacingHomeBase() ? std::nullopt : vm.commandSourceCoordinate());
  syncAnimationStateFromViewModel();

  const auto dragSource = vm.activeDragSourceHex();
  const HexPoint2D dragPoint = vm.activeDragCurrentPoint();
  if (dragSource && !(dragPoint == lastSyncedDragPoint_)) {
    lastSyncedDragPoint_ = dragPoint;
    rebuildPreparedEntries(false);
    requestRedraw();
  } else if (!dragSource && !(lastSyncedDragPoint_ == HexPoint2D{})) {
    // Once after a drag ends, so its arrow goes.
    lastSyncedDragPoint_ = HexPoint2D{};
    rebuildPreparedEntries(false);
    requestRedraw();
  } else if (rebuildPreparedEntries(false) || redraw) {
    requestRedraw();
  }
}

void HexMapCoordinator::syncMapScrollLock() {
  if (!view_) return;
  MapBoardPort& vm = *board_;
  // A drag that lost its press and its source ends instead of leaving the
  // map unscrollable.
  if (vm.isMapScrollLocked() && (vm.isPlacingHomeBase() || (!pressOriginHex_ && !vm.activeDragSourceHex()))) {
    vm.endGesture();
  }
  const bool scrolling = !vm.isMapScrollLocked() && !isSlingshotArmingMouseDown_;
  if (view_->isScrollEnabled() != scrolling) view_->setScrollEnabled(scrolling);
}

void HexMapCoordinator::validateCommandReadyState() {
  MapBoardPort& vm = *board_;
  const auto source = vm.commandSourceCoordinate();
  if (!source || vm.isPlacingHomeBase() || vm.activeRangedTargeting()) return;
  const HexTile* tile = vm.engine().tiles().find(*source);
  if (tile && vm.canLiftTile(*tile)) {
    const auto selected = vm.selectedCoordinate();
    if (selected && *selected != *source) vm.enterInspecting(*selected);
    return;
  }
  vm.enterInspecting(*source);
}

void HexMapCoordinator::syncAnimationStateFromViewModel() {
  MapBoardPort& vm = *board_;
  const std::int64_t version = vm.stateVersion();
  const bool placing = vm.isPlacingHomeBase();
  if (version == lastSyncedBoardStateVersion_ && placing == lastSyncedPlacingHomeBase_) return;
  const bool wasPlacing = lastSyncedPlacingHomeBase_;
  lastSyncedBoardStateVersion_ = version;
  lastSyncedPlacingHomeBase_ = placing;
  const GameWorldEngine& engine = vm.engine();
  if (placing) {
    vm.resetBaseline(TileMap{});
    lastProcessedCombatResolution_ = engine.lastCombatResolution();
    return;
  }
  if (wasPlacing) {
    vm.resetBaseline(engine.tiles());
    lastProcessedCombatResolution_ = engine.lastCombatResolution();
    const HexCoordinate home = vm.localPlayer().homeBaseCoordinate;
    vm.triggerStructureBuild(home);
    vm.triggerFloatingYield(home, "🏰 Home Base!", "#F59E0B");
    return;
  }
  vm.syncBoardState(engine.tiles());
  const auto& result = engine.lastCombatResolution();
  if (!result || result == lastProcessedCombatResolution_) return;
  lastProcessedCombatResolution_ = result;
  if (!result->attackerWon && !vm.hasProjectileTargeting(result->targetTile) &&
      !vm.wasRecentlyAnimated(result->targetTile)) {
    vm.triggerAttack(result->sourceTile, result->targetTile, false);
  }
}

}  // namespace tilora::app
