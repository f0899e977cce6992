// GameViewModel's fields and services behind the view-core host.
#include "app/viewmodel/view_core_host_adapter.hpp"

#include <utility>

#include <QPointer>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

namespace tilora::app {

namespace {

// Built once, on the first call, from GameWorldEngine::localPlayerID and kept for the rest of the
// run, so resetAnimationBaseline can pass a const std::string& without making a new string each
// time.
const std::string& hostLocalID() {
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

}  // namespace

// Picks the view model's installed commands, or a default ViewCoreCommands while the pointer is
// null, so the forwarding methods below need no null check. The pointer is read afresh on each
// call, so commands installed later take effect from the next call. The fallback is one static
// object shared by all adapters, so nothing belonging to a single view model may be kept in it.
ViewCoreCommands& ViewCoreHostAdapter::commands() const {
  static ViewCoreCommands none;
  return vm_.viewCoreCommands_ ? *vm_.viewCoreCommands_ : none;
}

// engine_ is dereferenced without a test, so the view model must have its engine before a caller
// reaches this. The same holds for clock_ in now().
GameWorldEngine& ViewCoreHostAdapter::engine() { return *vm_.engine_; }
Date ViewCoreHostAdapter::now() const { return vm_.clock_->now(); }
void ViewCoreHostAdapter::bumpStateVersion() { vm_.bumpStateVersion(); }

bool ViewCoreHostAdapter::isPlacingHomeBase() const { return vm_.isPlacingHomeBase_.get(); }
void ViewCoreHostAdapter::setPlacingHomeBase(bool placing) { vm_.isPlacingHomeBase_.set(placing); }
bool ViewCoreHostAdapter::hasUserManuallyPickedHomeBaseCandidate() const {
  return vm_.hasUserManuallyPickedHomeBaseCandidate_;
}
void ViewCoreHostAdapter::setHasUserManuallyPickedHomeBaseCandidate(bool picked) {
  vm_.hasUserManuallyPickedHomeBaseCandidate_ = picked;
}
GeoCoordinate ViewCoreHostAdapter::anchorCoordinate() const { return vm_.anchorCoordinate_.get(); }
void ViewCoreHostAdapter::setAnchorCoordinate(GeoCoordinate anchor) { vm_.anchorCoordinate_.set(anchor); }
HexCoordinate ViewCoreHostAdapter::candidateHomeBaseHex() const { return vm_.candidateHomeBaseHex_.get(); }
void ViewCoreHostAdapter::setCandidateHomeBaseHex(HexCoordinate candidate) { vm_.candidateHomeBaseHex_.set(candidate); }
// Returns the view model's own list, not a copy. setPlacementPreviewTiles replaces its contents,
// so a caller that still needs the old tiles must copy them first.
const std::vector<HexTile>& ViewCoreHostAdapter::placementPreviewTiles() const {
  return vm_.placementPreviewTiles_.get();
}
void ViewCoreHostAdapter::setPlacementPreviewTiles(std::vector<HexTile> tiles) {
  // The tiles go in before the cache is dropped; the other way round, derived state rebuilt in
  // between would still hold the old preview.
  vm_.placementPreviewTiles_.set(std::move(tiles));
  // The preview is drawn while placing, and bumps no counter of its own.
  vm_.derivedViewStateCache_.invalidate();
}

// Must come before bumpCameraRecenterTrigger, which reads lastRecenterKeepsZoom_ to decide whether
// the kept region camera survives. With preserve false the next bump clears keptRegionCamera_;
// with true it leaves it alone.
void ViewCoreHostAdapter::setCameraPreserveZoomOnRecenter(bool preserve) {
  vm_.cameraPreserveZoomOnRecenter_ = preserve;
  vm_.lastRecenterKeepsZoom_ = preserve;
}
void ViewCoreHostAdapter::setCameraTargetCoordinate(GeoCoordinate target) { vm_.cameraTargetCoordinate_.set(target); }
// Publishes a recentre whose zoom flag and target were set beforehand. The request is a rising
// count and not a flag, so two recentres on the same spot still show as two changes, for example 4
// to 5 to 6.
void ViewCoreHostAdapter::bumpCameraRecenterTrigger() {
  // A recentre that drops the zoom asks for a framed view in every layer.
  if (!vm_.lastRecenterKeepsZoom_) vm_.keptRegionCamera_.reset();
  // The wish to keep the selection is good for one recentre: exchange moves it into
  // lastRecenterKeepsSelection_ and puts false back. If it was true, this bump records true, and a
  // second bump without a new request records false.
  vm_.lastRecenterKeepsSelection_ = std::exchange(vm_.nextRecenterKeepsSelection_, false);
  // Raised last, so whatever reacts to the new count finds the zoom and selection records already
  // settled.
  vm_.cameraRecenterTrigger_.set(vm_.cameraRecenterTrigger_.get() + 1);
}
void ViewCoreHostAdapter::setCameraPosition(MapCameraPosition position) { vm_.cameraPosition_.set(position); }
void ViewCoreHostAdapter::bumpCameraResetNorthTrigger() {
  vm_.cameraResetNorthTrigger_.set(vm_.cameraResetNorthTrigger_.get() + 1);
}
double ViewCoreHostAdapter::preferredCameraPitch() const { return vm_.preferredCameraPitch_.get(); }
void ViewCoreHostAdapter::setPreferredCameraPitch(double degrees) { vm_.preferredCameraPitch_.set(degrees); }
// Writes the pitch to the preferences and leaves preferredCameraPitch_ alone;
// setPreferredCameraPitch changes the live value instead. PreferenceWriteError is swallowed, while
// other exceptions reach the caller.
void ViewCoreHostAdapter::storeCameraPitch(double degrees) {
  try {
    vm_.preferences_->setNumber(GameSettings::cameraPitchDefaultsKey, degrees);
  } catch (const PreferenceWriteError&) {
    // The pitch still applies for this run.
  }
}
void ViewCoreHostAdapter::setCameraHUDPitched(bool pitched) { vm_.cameraHUDState_->setIs3DPitched(pitched); }
void ViewCoreHostAdapter::bumpCameraPitchToggleTrigger() {
  vm_.cameraPitchToggleTrigger_.set(vm_.cameraPitchToggleTrigger_.get() + 1);
}
bool ViewCoreHostAdapter::pendingCenterOnUserGPS() const { return vm_.pendingCenterOnUserGPS_; }
void ViewCoreHostAdapter::setPendingCenterOnUserGPS(bool pending) { vm_.pendingCenterOnUserGPS_ = pending; }
bool ViewCoreHostAdapter::isCameraFollowingStride() const { return vm_.isCameraFollowingStride_.get(); }
void ViewCoreHostAdapter::setCameraFollowingStride(bool following) { vm_.setCameraFollowingStride(following); }

std::optional<HexCoordinate> ViewCoreHostAdapter::selectedCoordinate() const { return vm_.selectedCoordinate_.get(); }
void ViewCoreHostAdapter::setSelectedCoordinate(std::optional<HexCoordinate> hex) { vm_.selectedCoordinate_.set(hex); }
std::optional<HexCoordinate> ViewCoreHostAdapter::selectedAttackSource() const {
  return vm_.selectedAttackSource_.get();
}
void ViewCoreHostAdapter::setSelectedAttackSource(std::optional<HexCoordinate> hex) {
  vm_.selectedAttackSource_.set(hex);
}
void ViewCoreHostAdapter::setCommittedLRForAttack(std::int64_t lr) { vm_.committedLRForAttack_.set(lr); }
std::optional<HexCoordinate> ViewCoreHostAdapter::rangedTargetingSource() const {
  const auto& targeting = vm_.activeRangedTargeting_.get();
  return targeting ? std::optional<HexCoordinate>(targeting->source) : std::nullopt;
}
// With no active targeting the first test already gives false, so validTargets is not touched and
// no hex is allowed.
bool ViewCoreHostAdapter::rangedTargetingAllows(HexCoordinate hex) const {
  const auto& targeting = vm_.activeRangedTargeting_.get();
  return targeting && targeting->validTargets.contains(hex);
}
// Empties the view model's targeting record without calling the gesture state machine here.
// cancelRangedTargeting below takes the view model's own route instead.
void ViewCoreHostAdapter::clearActiveRangedTargeting() { vm_.activeRangedTargeting_.set(std::nullopt); }
void ViewCoreHostAdapter::clearDragHexes() {
  vm_.activeDragSourceHex_.set(std::nullopt);
  vm_.activeDragTargetHex_.set(std::nullopt);
}
void ViewCoreHostAdapter::setActivePourStepIndex(int index) { vm_.activePourStepIndex_ = index; }

// With CoreInteraction this refers to the live phase field, which changes under the caller on an
// enter or reset call. Copy it to compare before and after.
const HexGestureCorePhase& ViewCoreHostAdapter::gesturePhase() const { return vm_.interactionStateMachine_->phase(); }
bool ViewCoreHostAdapter::isQuickPourActive() const { return vm_.interactionStateMachine_->isQuickPourActive(); }
void ViewCoreHostAdapter::enterInspecting(HexCoordinate hex) { vm_.interactionStateMachine_->enterInspecting(hex); }
void ViewCoreHostAdapter::enterCommandReady(HexCoordinate hex) { vm_.interactionStateMachine_->enterCommandReady(hex); }
void ViewCoreHostAdapter::exitQuickPour() { vm_.interactionStateMachine_->exitQuickPour(); }
void ViewCoreHostAdapter::resetGestureToIdle() { vm_.interactionStateMachine_->resetToIdle(); }

void ViewCoreHostAdapter::setStatusBanner(std::optional<std::string> text) { vm_.setStatusBanner(std::move(text)); }
void ViewCoreHostAdapter::setErrorBanner(std::optional<std::string> text) { vm_.setErrorBanner(std::move(text)); }
void ViewCoreHostAdapter::scheduleBannerDismissal() { vm_.scheduleBannerDismissal(); }
void ViewCoreHostAdapter::playTileSelectSound() { vm_.services_.audio->playTileSelect(); }
// The selection haptic is the generic pattern, performed now when enabled.
void ViewCoreHostAdapter::selectionHaptic() { vm_.tapHaptic(); }
void ViewCoreHostAdapter::playBookmarkSavedSound() { vm_.services_.audio->playBookmarkSaved(); }
void ViewCoreHostAdapter::setShowingRegionSheet(bool showing) { vm_.isShowingRegionSheet_.set(showing); }

const BoardTileList& ViewCoreHostAdapter::visibleTiles() { return vm_.visibleTiles(); }
void ViewCoreHostAdapter::releaseBoardLists() { vm_.derivedViewStateCache_.invalidate(); }
// Gives the animation engine an empty map as its baseline and sets no player ID, unlike
// resetAnimationBaseline, which sets both.
void ViewCoreHostAdapter::releaseBoardBaseline() { vm_.hexBoardAnimationEngine_->resetBaseline(TileMap{}); }
PlayerState ViewCoreHostAdapter::localPlayer() const { return vm_.localPlayer(); }
bool ViewCoreHostAdapter::isLocalIsolatedSession() const { return vm_.isLocalIsolatedSession(); }
bool ViewCoreHostAdapter::isInteractiveTutorialRunning() const { return vm_.interactiveTutorialSession_->has_value(); }
void ViewCoreHostAdapter::confirmTutorialHomeBasePlacement() {
  vm_.modes().confirmTutorialHomeBasePlacement();
}
bool ViewCoreHostAdapter::applySoloSandboxToolIfNeeded(HexCoordinate hex) {
  return vm_.modes().applySoloSandboxToolIfNeeded(hex);
}

void ViewCoreHostAdapter::executeRangedAttack(HexCoordinate target) { commands().executeRangedAttack(target); }
void ViewCoreHostAdapter::cancelRangedTargeting() { vm_.cancelRangedTargeting(); }
// autoLift has three states: true, false and nullopt for no choice. It is passed on unchanged, so
// the commands object decides what nullopt means.
void ViewCoreHostAdapter::pourOneLR(HexCoordinate into, bool autoExit, std::optional<bool> autoLift) {
  commands().pourOneLR(into, autoExit, autoLift);
}
void ViewCoreHostAdapter::claimWildTileFromSource(HexCoordinate source, HexCoordinate target) {
  commands().claimWildTileFromSource(source, target);
}
void ViewCoreHostAdapter::transferFriendlyLR(HexCoordinate from, HexCoordinate to) {
  commands().transferFriendlyLR(from, to);
}
void ViewCoreHostAdapter::reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target) {
  commands().reinforceAllyTileFromSource(source, target);
}
std::optional<DirectRangedSpec> ViewCoreHostAdapter::directRangedSpec(HexCoordinate source) {
  return commands().directRangedSpec(source);
}
void ViewCoreHostAdapter::executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) {
  commands().executeDirectRangedAttack(source, target, kind);
}
void ViewCoreHostAdapter::attackRivalTileFromSource(HexCoordinate source, HexCoordinate target,
                                                    std::optional<std::int64_t> customCommitLR) {
  commands().attackRivalTileFromSource(source, target, customCommitLR);
}
void ViewCoreHostAdapter::stepStride(HexCoordinate to) { vm_.walk().stepStride(to); }
void ViewCoreHostAdapter::saveWorldSnapshot() { vm_.saveWorldSnapshot(); }
void ViewCoreHostAdapter::classifyVisibleTilesGeography() { vm_.classifyVisibleTilesGeography(); }

// A chosen name wins and the remote name is the fallback. The test asks whether a name is present,
// not whether it has text, so an empty chosen name is returned as it is.
std::string ViewCoreHostAdapter::placementDisplayName() {
  if (const auto& chosen = vm_.chosenPlayerDisplayName_.get()) return *chosen;
  return vm_.remoteDisplayName();
}
void ViewCoreHostAdapter::applySavedCustomizationColors() { vm_.applySavedCustomizationColors(); }
void ViewCoreHostAdapter::recordLastPlayedModeNow() {
  const GamePlayMode mode = vm_.activeGameMode_.get();
  const Date at = now();
  // Mode and time change within one modify call, so they belong to a single update of the hub
  // state. The save comes after it; earlier, the stored state would lack both new values.
  vm_.homeHubState_.modify([&](HomeHubState& hub) {
    hub.lastPlayedMode = mode;
    hub.lastPlayedAt = at;
  });
  vm_.saveHomeHubState();
}
void ViewCoreHostAdapter::resetAnimationBaseline(const TileMap& tiles) {
  // The player ID goes in first, so the engine already knows the local player when it takes the
  // new baseline.
  vm_.hexBoardAnimationEngine_->setLocalPlayerID(hostLocalID());
  vm_.hexBoardAnimationEngine_->resetBaseline(tiles);
}
void ViewCoreHostAdapter::triggerStructureBuild(HexCoordinate at) { vm_.hexBoardAnimationEngine_->triggerStructureBuild(at); }
void ViewCoreHostAdapter::triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) {
  vm_.hexBoardAnimationEngine_->triggerFloatingYield(at, text, colorHex);
}

std::optional<TerrainBiome> ViewCoreHostAdapter::cachedBiome(HexCoordinate global, bool markRecent) {
  return vm_.geographyClassifier_->cachedBiome(global, markRecent);
}
void ViewCoreHostAdapter::storeCachedBiome(HexCoordinate global, TerrainBiome biome) {
  vm_.geographyClassifier_->storeCachedBiome(global, biome);
}
void ViewCoreHostAdapter::cancelGeographyClassification() { vm_.geographyClassifier_->cancelActiveTask(); }
void ViewCoreHostAdapter::classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor,
                                        BiomesResolved onResolved) {
  // The answer may come after the window closed: it then does nothing.
  QPointer<GameViewModel> weak(&vm_);
  // The callback captures the guarded pointer and not this, because the adapter works through the
  // view model and is of no use once that is gone. A QPointer turns null when its object is
  // destroyed but does not keep it alive, so the answer has to arrive on the view model's thread
  // for the test to hold.
  vm_.geographyClassifier_->classifyHexes(
      hexes, anchor, [weak, onResolved = std::move(onResolved)](const ResolvedBiomes& biomes) {
        // The host is taken from the live view model at answer time, so onResolved is handed one
        // and needs no captured host of its own.
        if (weak) onResolved(weak->coreHost_, biomes);
      });
}
double ViewCoreHostAdapter::coherentRegionNoise(double q, double r, int seed) const {
  return vm_.geographyClassifier_->coherentRegionNoise(q, r, seed);
}

LocationManagerPort& ViewCoreHostAdapter::location() { return *vm_.locationManager_; }
StrideGPSFilter& ViewCoreHostAdapter::strideGPSFilter() { return vm_.strideGPSFilter_; }
const GPSSpoofDetector& ViewCoreHostAdapter::spoofDetector() const { return vm_.spoofDetector_.get(); }
bool ViewCoreHostAdapter::isGPSSpoofDetectionEnabled() const {
  return vm_.privacySettings_->isGPSSpoofDetectionEnabled;
}
void ViewCoreHostAdapter::setLastLocationValidationResult(const LocationValidationResult& result) {
  vm_.lastLocationValidationResult_.set(result);
}
bool ViewCoreHostAdapter::isTileRestrictedFromInteraction(HexCoordinate hex) const {
  return vm_.safetyService_.get()->isTileRestrictedFromInteraction(hex);
}
bool ViewCoreHostAdapter::isBackendResetInProgress() const { return vm_.isBackendResetInProgress_.get(); }
// The live world's sync follows the shard the anchor now lies in.
void ViewCoreHostAdapter::refreshRemoteShardForCurrentAnchor() {
  // Without a live world sync there is no remote shard to follow, and the call does nothing.
  if (vm_.liveWorldSync_) vm_.liveWorldSync_->refreshRemoteShardForCurrentAnchor();
}
void ViewCoreHostAdapter::syncPlacedHomeBaseToServer() { commands().syncPlacedHomeBaseToServer(); }

}  // namespace tilora::app
