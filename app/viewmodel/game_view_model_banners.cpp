// GameViewModel: the banners' shared dismissal and the derived
// view state the screens read once per published batch.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"

namespace tilora::app {

// Both banners clear together 5 seconds after the last text was shown. The
// deadline is kept on the view model's clock; the timer only wakes it.
void GameViewModel::scheduleBannerDismissal() {
  bannerDismissal_.schedule();
  // The timer is made and connected once, on the first banner. Connecting again on later calls
  // would run the slot several times per timeout.
  if (!bannerDismissTask_) {
    bannerDismissTask_ = std::make_unique<QTimer>();
    bannerDismissTask_->setSingleShot(true);
    connect(bannerDismissTask_.get(), &QTimer::timeout, this, &GameViewModel::dismissBannersIfDue);
  }
  // Starting a running QTimer restarts it, so a newer banner pushes back the wake for both. QTimer
  // counts milliseconds: 5 seconds become 5000.
  bannerDismissTask_->start(static_cast<int>(BannerDismissal::delaySeconds * 1000));
}

void GameViewModel::dismissBannersIfDue() {
  if (bannerDismissal_.takeDue()) {
    // QML fades both out over BannerDismissal::fadeSeconds.
    statusBanner_.set(std::nullopt);
    errorBanner_.set(std::nullopt);
    return;
  }
  // Woken early (a coarse timer, or a clock that has not reached the
  // deadline yet): wait for the rest.
  if (const std::optional<double> left = bannerDismissal_.secondsRemaining(); left && bannerDismissTask_) {
    // The cast drops fractions of a millisecond: 0.25 s left waits 250 ms, but 0.0004 s would give
    // 0, so the wait is raised to 1 ms to keep the timer from spinning. With no remaining time
    // reported, the timer stays stopped.
    bannerDismissTask_->start(std::max(1, static_cast<int>(*left * 1000)));
  }
}

const DerivedViewState& GameViewModel::derivedViewState() const {
  const bool placing = isPlacingHomeBase_.get();
  const bool isolated = isLocalIsolatedSession();
  // One bit per flag keeps the four combinations apart in the cache key: placing alone gives 1,
  // isolated alone 2, both 3, neither 0.
  const std::uint64_t context = (placing ? 1u : 0u) | (isolated ? 2u : 0u);
  return derivedViewStateCache_.get(
      stateVersion_.get(), engine_->revision(),
      [&] { return computeDerivedViewState(*engine_, placing, isolated, placementPreviewTiles_.get()); }, context);
}

ShardSyncStatus GameViewModel::shardSyncStatus() const {
  SyncBadgeInputs in;
  in.bootState = serverBootState_.get();
  in.isMultiplayerActive = isMultiplayerActive_.get();
  // Without a client the field keeps the default from SyncBadgeInputs.
  if (serviceClient_) in.connectionState = serviceClient_->connectionState();
  in.inFlightSyncCount = inFlightSyncCount_.get();
  in.inFlightOptimisticCount = static_cast<std::int64_t>(inFlightOptimisticCoordinates_.size());
  in.unacknowledgedEnvelopeCount = static_cast<std::int64_t>(dispatcher_->unacknowledgedBuffer().size());
  in.isShardPullInProgress = isShardPullInProgress_.get();
  in.hasRecentShardSyncError = hasRecentShardSyncError_.get();
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // arguments and hides the free function.
  return app::shardSyncStatus(in);
}

void GameViewModel::watchServiceConnection() {
  if (!serviceClient_) return;
  // The observer copies the watch handle instead of capturing this. The view model pointer is read
  // only in the posted task, and a null one drops the update.
  serviceClient_->setConnectionStateObserver([watch = connectionWatch_] {
    detail::postToGui([watch] {
      if (GameViewModel* vm = *watch) vm->refreshServiceConnectionState();
    });
  });
  // Publishes the state the client already has, without waiting for the observer's first call.
  refreshServiceConnectionState();
}

// Reads the client's state afresh instead of receiving it from the observer, so updates queued
// behind one another settle on the current value. No client counts as disconnected.
void GameViewModel::refreshServiceConnectionState() {
  const SupabaseConnectionState state =
      serviceClient_ ? serviceClient_->connectionState() : SupabaseConnectionState::disconnected();
  if (state != serviceConnectionState_.get()) serviceConnectionState_.set(state);
}

bool GameViewModel::isAnyOverlayOrSheetPresented() const { return app::isAnyOverlayOrSheetPresented(mapCovers()); }

MapCovers GameViewModel::mapCovers() const {
  const AppNavigationStage& stage = navigationStage_.get();
  return MapCovers{
      .splashOrHomeHub = isSplash(stage) || isHomeHub(stage),
      .regionSheet = isShowingRegionSheet_.get(),
      .settingsSheet = isShowingSettingsSheet_.get(),
      .developerToolsSheet = isShowingDeveloperToolsSheet_.get(),
      .diplomacySheet = isShowingDiplomacySheet_.get(),
      .inboxSheet = isShowingInboxSheet_.get(),
      .privacySettingsSheet = isShowingPrivacySettingsSheet_.get(),
      .accountLinkSheet = isShowingAccountLinkSheet_.get(),
      .matchmakingLobbySheet = isShowingMatchmakingLobbySheet_.get(),
      .seasonalEraHubSheet = isShowingSeasonalEraHubSheet_.get(),
      .tileReport = reportingTileCoordinate_->has_value(),
      .onboardingFlow = isShowingOnboardingFlow(),
      .displayNamePrompt = isShowingDisplayNamePrompt_.get(),
      .declareWarConfirmation = isShowingDeclareWarConfirmation_.get(),
  };
}

std::string GameViewModel::effectivePlayerDisplayName() {
  // A chosen name wins as soon as it is set; the remote name is asked for only when there is none.
  if (const auto& chosen = chosenPlayerDisplayName_.get()) return *chosen;
  return remoteDisplayName();
}

}  // namespace tilora::app
