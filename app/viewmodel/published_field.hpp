#pragma once
// The view model's published fields: every one has an id, and every
// assignment (also of an equal value) and every in-place change of a member
// tells the owner, which then notifies the screens and runs the field's
// observer. Plain fields are ordinary members and tell nobody.
#include <cstdint>
#include <utility>

namespace tilora::app {

// In declaration order.
enum class ViewField : std::uint8_t {
  navigationStage,
  homeHubState,
  activeGameMode,
  hasEnteredGameOnce,
  interactiveTutorialSession,
  soloBattleSession,
  soloAdventureSession,
  soloSandboxSession,
  soloAdventureProgress,
  soloSaveSummaries,
  onlineMatchmakingSession,
  seasonalEraSession,
  isShowingMatchmakingLobbySheet,
  isShowingSeasonalEraHubSheet,
  openMatchmakingMatches,
  activeLobbyMatch,
  isLoadingOnlineModes,
  onlineModesError,
  availableSeasonalEras,
  activeEraStandings,
  localEraAwards,
  isPlacingHomeBase,
  anchorCoordinate,
  cameraPosition,
  candidateHomeBaseHex,
  placementPreviewTiles,
  cameraRecenterTrigger,
  cameraTargetCoordinate,
  cameraResetNorthTrigger,
  cameraPitchToggleTrigger,
  preferredCameraPitch,
  selectedCoordinate,
  selectedAttackSource,
  committedLRForAttack,
  activeDragSourceHex,
  activeDragTargetHex,
  activeDragCurrentPoint,
  activeRangedTargeting,
  statusBanner,
  errorBanner,
  isShowingRegionSheet,
  isShowingSettingsSheet,
  isShowingDeveloperToolsSheet,
  isShowingDiplomacySheet,
  focusedDiplomacyFactionID,
  isShowingInboxSheet,
  isShowingPrivacySettingsSheet,
  isShowingAccountLinkSheet,
  accountLinkSheetMode,
  pendingAccountConflict,
  reportingTileCoordinate,
  privacySettings,
  gameSettings,
  safetyService,
  spoofDetector,
  notificationService,
  lastLocationValidationResult,
  isShowingDeclareWarConfirmation,
  pendingWarDeclarationFactionID,
  pendingWarAttackSource,
  pendingWarAttackTarget,
  preselectedTileForTrade,
  inboxItems,
  unreadInboxCount,
  showsResourceIconsOnMap,
  themeMode,
  mapLayerMode,
  showFPSCounter,
  stateVersion,
  isAutoClaimUnderfootEnabled,
  isCameraFollowingStride,
  multiplayerStatus,
  isMultiplayerActive,
  connectedShardID,
  serverBootState,
  hasCompletedInitialServerUpload,
  chosenPlayerDisplayName,
  provisionalPlayerDisplayName,
  hasRegisteredPlayerOnServer,
  isShowingDisplayNamePrompt,
  canDismissDisplayNamePrompt,
  selectedDashboardTab,
  isDeveloperModeUnlocked,
  remoteShardFeed,
  presenceRevision,
  isShardPullInProgress,
  hasRecentShardSyncError,
  serviceConnectionState,
  inFlightSyncCount,
  lastShardSyncedAt,
  isBackendResetInProgress,
  currentNextMoveIndex,
};

class PublishedFieldSink {
 public:
  // After the value is stored.
  virtual void fieldAssigned(ViewField field) = 0;

 protected:
  ~PublishedFieldSink() = default;
};

template <class T>
class Published {
 public:
  template <class... Args>
  Published(PublishedFieldSink& sink, ViewField field, Args&&... initial)
      : value_(std::forward<Args>(initial)...), sink_(&sink), field_(field) {}
  Published(const Published&) = delete;
  Published& operator=(const Published&) = delete;

  const T& get() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  ViewField field() const { return field_; }

  void set(T value) {
    value_ = std::move(value);
    sink_->fieldAssigned(field_);
  }
  // An in-place change of a member: `change(value)`, then the same
  // publication as an assignment.
  template <class F>
  void modify(F&& change) {
    std::forward<F>(change)(value_);
    sink_->fieldAssigned(field_);
  }

 private:
  T value_;
  PublishedFieldSink* sink_;
  ViewField field_;
};

}  // namespace tilora::app
