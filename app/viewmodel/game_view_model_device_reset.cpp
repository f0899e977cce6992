// GameViewModel: turning the device back into a fresh install, which the
// settings family's player-data and server resets build on. A reset during a mode ends the
// mode and drops the live world kept aside for it first, so leaving the mode
// later cannot bring the old world back; the saved world's writer is stopped
// before the stored keys go, so no older world is written after the wipe.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

DeviceResetHooks& inertResetHooks() {
  static DeviceResetHooks hooks;
  return hooks;
}

}  // namespace

DeviceResetHooks& GameViewModel::deviceResetHooks() const {
  return deviceResetHooks_ ? *deviceResetHooks_ : inertResetHooks();
}

void GameViewModel::endModeForReset() {
  const bool inMode = isLocalIsolatedSession() || tutorialLiveWorldBackup_.has_value() ||
                      *activeGameMode_ != GamePlayMode::onlineInfinite;
  if (!inMode) return;
  // The engine's flags go back to the live world's, or the fresh live world
  // would keep the scenario's (no raiders, no authority).
  if (tutorialLiveWorldBackup_) {
    engine_->isAuthoritativeMultiplayerClient() = tutorialLiveWorldBackup_->wasAuthoritativeClient;
  }
  engine_->suppressRandomRaiderSpawns() = false;
  engine_->seasonalRuleModifiers() = SeasonalRuleModifiers::standard();
  tutorialLiveWorldBackup_.reset();
  clearModeSessions();
  activeGameMode_.set(GamePlayMode::onlineInfinite);
  if (isInGame(*navigationStage_)) setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
}

void GameViewModel::resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) {
  endModeForReset();

  // Connection and session state.
  ++backendResetGeneration_;
  serverLossEvidence_.clear();
  serverHomeLossEvidence_.clear();
  if (activeResetTask_) {
    activeResetTask_->cancel();
    activeResetTask_.reset();
  }
  if (serviceClient_) serviceClient_->disconnectAllShards();
  connectedShardID_.set(std::nullopt);
  isMultiplayerActive_.set(false);
  hasRecentShardSyncError_.set(false);
  hasCompletedInitialServerUpload_.set(false);
  hasRegisteredPlayerOnServer_.set(false);
  chosenPlayerDisplayName_.set(std::nullopt);
  provisionalPlayerDisplayName_.set(std::nullopt);
  canDismissDisplayNamePrompt_.set(false);
  isShowingDisplayNamePrompt_.set(isInGame(*navigationStage_));
  homeHubState_.modify([](HomeHubState& hub) {
    hub.lastPlayedMode.reset();
    hub.lastPlayedAt.reset();
  });

  // Open panels and pending interactions.
  isShowingRegionSheet_.set(false);
  isShowingSettingsSheet_.set(false);
  isShowingDeveloperToolsSheet_.set(false);
  isShowingDiplomacySheet_.set(false);
  focusedDiplomacyFactionID_.set(std::nullopt);
  isShowingInboxSheet_.set(false);
  isShowingPrivacySettingsSheet_.set(false);
  isShowingAccountLinkSheet_.set(false);
  pendingAccountConflict_.set(std::nullopt);
  isShowingDeclareWarConfirmation_.set(false);
  pendingWarDeclarationFactionID_.set(std::nullopt);
  pendingWarAttackSource_.set(std::nullopt);
  pendingWarAttackTarget_.set(std::nullopt);
  activeRangedTargeting_.set(std::nullopt);
  bumpStateVersion();
  preselectedTileForTrade_.set(std::nullopt);
  reportingTileCoordinate_.set(std::nullopt);

  // Dispatch and sync bookkeeping.
  dispatcher_->reset();
  inFlightOptimisticCoordinates_.clear();
  recentlyAcknowledgedCoordinates_.clear();
  recentlyMutatedDiplomacy_.clear();
  inFlightSyncCount_.set(0);
  remoteShardFeed_.set({});
  lastShardSyncedAt_.set(std::nullopt);
  lastRaiderServerTickByShard_.clear();

  // Stored preferences: nothing of the old world may be written after this.
  if (worldWriter_) worldWriter_->discardPending();
  const PreferenceWipeResult wipe = wipeProgramPreferences(*preferences_, preserveDeviceIdentity);
  for (const auto& failure : wipe.failures)
    reportProblem(StorageProblem::resetIncomplete, "The reset could not finish " + failure);
  if (wipe.failures.empty()) worldSaveBlocked_ = false;
  if (!preserveDeviceIdentity) unstoredDeviceIdentity_.reset();
  deviceResetHooks().clearAccountSession();

  // Location, engine and onboarding.
  locationManager_->setStrideTrackingActive(false);
  strideGPSFilter_.reset(std::nullopt);
  geographyClassifier_->cancelActiveTask();
  engine_->clearWorldForOnboarding();

  // Preferences in memory back to their defaults; the handlers store them.
  themeMode_.set(AppThemeMode::dark);
  showsResourceIconsOnMap_.set(true);
  showFPSCounter_.set(false);
  preferredCameraPitch_.set(defaultCameraPitch);
  isAutoClaimUnderfootEnabled_.set(true);
  isCameraFollowingStride_.set(true);
  gameSettings_.set(GameSettings{});
  if (!isSyncingGameSettings_) applyGameSettingsSideEffects();
  privacySettings_.set(PlayerPrivacySettings::defaults());
  safetyService_.set(std::make_unique<SafetyModerationService>(
      std::vector<TileReport>{}, std::map<HexCoordinate, UnsafePhysicalZoneReport>{}, std::set<std::string>{},
      *clock_));
  spoofDetector_.set(GPSSpoofDetector{});
  // Where a kept copy is stays told: the copies outlive the wipe.
  std::vector<InboxItem> keptNotes;
  if (!listPreferenceBackups(*preferences_).empty()) {
    std::copy_if(inboxItems_->begin(), inboxItems_->end(), std::back_inserter(keptNotes),
                 [](const InboxItem& item) { return item.title == keptAsideInboxTitle; });
  }
  inboxItems_.set(std::move(keptNotes));
  // The solo slots went with the wipe.
  soloSaveSummaries_.set(soloStore_.allSaveSummaries());

  // Board and camera.
  selectedCoordinate_.set(std::nullopt);
  selectedAttackSource_.set(std::nullopt);
  activeDragSourceHex_.set(std::nullopt);
  activeDragTargetHex_.set(std::nullopt);
  activePourStepIndex_ = 0;
  interactionStateMachine_->resetToIdle();
  hexBoardAnimationEngine_->resetBaseline(TileMap{});
  errorBanner_.set(std::nullopt);
  statusBanner_.set(statusMessage);
  scheduleBannerDismissal();
  isPlacingHomeBase_.set(true);
  hasUserManuallyPickedHomeBaseCandidate_ = false;

  const std::optional<LocationFix> last = locationManager_->lastLocation();
  if (last && HexCoordinate::isUsableWorldCoordinate(last->coordinate)) {
    const GeoCoordinate grid{std::round(last->coordinate.latitude * 4.0) / 4.0, 0};
    anchorCoordinate_.set(HexCoordinate::from(last->coordinate, grid).centerCoordinate(grid));
    candidateHomeBaseHex_.set(HexCoordinate::from(last->coordinate, *anchorCoordinate_));
  } else {
    anchorCoordinate_.set(fallbackHexCentre());
    candidateHomeBaseHex_.set(HexCoordinate(0, 0));
    locationManager_->requestPermissionAndStart(true);
  }
  rebuildPlacementPreviewTiles();
  recenterCamera(candidateHomeBaseHex_->centerCoordinate(*anchorCoordinate_), false);
  bumpStateVersion();
}

}  // namespace tilora::app
