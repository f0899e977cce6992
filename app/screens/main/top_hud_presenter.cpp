// The top HUD's values and button actions; see top_hud_presenter.hpp.
#include "app/screens/main/top_hud_presenter.hpp"

#include "app/screens/main/main_screen_presenter.hpp"
#include "app/services/account/account_link.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/shell_view_model.hpp"
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "app/viewmodel/surface/walk_surface.hpp"
#include "core/modes/interactive_tutorial_session.hpp"
#include "core/modes/matchmaking_session.hpp"
#include "core/modes/seasonal_era_session.hpp"
#include "core/modes/solo_adventure_session.hpp"
#include "core/modes/solo_battle_session.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora::app {

// Derives what the top HUD shows from the view state and turns its taps into view model calls. The
// free functions hold the decisions, such as which toast, mode or walk action applies, and
// recompute caches their results with the counts and sync status. The tap handlers return early
// without a view model, and the button taps play the haptic before acting. The bar is compact
// below a usable width of 420, so 419 is compact and 420 is not.
bool isCompactCommandBar(double usableWidth) { return usableWidth < 420; }

std::optional<HudToast> hudToast(const std::optional<std::string>& status, const std::optional<std::string>& error) {
  // An error hides a status that is set at the same time; the flag marks the toast as an error.
  if (error) return HudToast{*error, true};
  if (status) return HudToast{*status, false};
  return std::nullopt;
}

// The first session found decides, so the order matters if several exist: a tutorial session wins
// over a solo battle.
ModeHud modeHud(const GameViewState& vm) {
  if (vm.interactiveTutorialSession()) return ModeHud::tutorial;
  if (vm.soloBattleSession()) return ModeHud::soloBattle;
  if (vm.soloAdventureSession()) return ModeHud::soloAdventure;
  if (vm.soloSandboxSession()) return ModeHud::soloSandbox;
  if (vm.onlineMatchmakingSession()) return ModeHud::onlineMatchmaking;
  if (vm.seasonalEraSession()) return ModeHud::seasonalEra;
  return ModeHud::none;
}

const char* syncStatusColorHex(ShardSyncStatus status) {
  switch (status) {
    case ShardSyncStatus::online: return "#28DB7A";
    case ShardSyncStatus::syncing: return "#00E5FF";
    case ShardSyncStatus::offline: return "#FFB703";
  }
  // A value outside the enum gets the offline color.
  return "#FFB703";
}

std::string worldHubAccessibilityLabel(int onlineCount, int unreadCount) {
  return "World Hub, " + std::to_string(onlineCount) + " Online Players, " + std::to_string(unreadCount) +
         " Unread Notifications";
}

WalkTap walkTap(bool isPlacingHomeBase, bool isWalkActive) {
  // A running walk is tested first, so it can be ended even during home base placement; only
  // starting one is refused then.
  if (isWalkActive) return WalkTap::endWalk;
  return isPlacingHomeBase ? WalkTap::refuseDuringPlacement : WalkTap::startWalk;
}

void playHudTapFeedback(TactileFeedback& haptics) {
  // Respects the haptics setting here, so the tap handlers need not check it.
  if (haptics.hapticsEnabled()) haptics.triggerSelectionChanged();
}

TopHudPresenter::TopHudPresenter(QObject* parent)
    : HudPresenter({ViewField::statusBanner, ViewField::errorBanner, ViewField::unreadInboxCount,
                    ViewField::presenceRevision, ViewField::serverBootState, ViewField::isMultiplayerActive,
                    ViewField::inFlightSyncCount, ViewField::isShardPullInProgress, ViewField::hasRecentShardSyncError,
                    ViewField::serviceConnectionState,
                    ViewField::isPlacingHomeBase, ViewField::interactiveTutorialSession, ViewField::soloBattleSession,
                    ViewField::soloAdventureSession, ViewField::soloSandboxSession,
                    ViewField::onlineMatchmakingSession, ViewField::seasonalEraSession},
                   parent) {}

std::vector<QMetaObject::Connection> TopHudPresenter::watchServices(const ProgramServices& services) {
  // The gate follows the linked account.
  return {connect(services.accounts, &AccountLink::sessionChanged, this, &TopHudPresenter::refresh)};
}

void TopHudPresenter::setUsableWidth(double width) {
  // The width comes from outside the view state, so it is announced directly without a recompute.
  // An unchanged width raises no notice.
  if (width == usableWidth_) return;
  usableWidth_ = width;
  Q_EMIT changed();
}

void TopHudPresenter::recompute(const GameViewState& vm) {
  showsWalkControl_ = !vm.isLocalIsolatedSession();
  modeHud_ = modeHud(vm);
  toast_ = hudToast(vm.statusBanner(), vm.errorBanner());
  showsDeveloperTools_ = vm.isAuthorizedDeveloper();
  onlineCount_ = vm.onlinePlayersCount();
  unreadCount_ = vm.unreadInboxCount();
  syncStatus_ = vm.shardSyncStatus();
  isWalkActive_ = vm.isStrideActive();
  // Only the live world is shared through the server; the other modes play
  // here by design.
  const ServerReach reach = vm.serverReach();
  // Needs showsWalkControl_ and modeHud_ from above. The marker appears only when the session is
  // not isolated, no mode session exists and the server is not connected; otherwise it is empty. A
  // solo battle therefore shows no marker even without a connection.
  const bool liveWorld = showsWalkControl_ && modeHud_ == ModeHud::none;
  serverMarker_ = liveWorld && reach != ServerReach::connected ? QString::fromLatin1(serverReachBadge(reach)) : QString();
}

// Returns to the state without a view model: no controls, no toast, zero counts and an offline
// status.
void TopHudPresenter::clear() {
  showsWalkControl_ = false;
  modeHud_ = ModeHud::none;
  toast_.reset();
  showsDeveloperTools_ = false;
  onlineCount_ = 0;
  unreadCount_ = 0;
  syncStatus_ = ShardSyncStatus::offline;
  isWalkActive_ = false;
  serverMarker_.clear();
}

QString TopHudPresenter::worldHubLabel() const {
  return QString::fromStdString(worldHubAccessibilityLabel(onlineCount_, unreadCount_));
}

void TopHudPresenter::tapGameMenu() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  playHudTapFeedback(*vm->programServices().tactile);
  vm->sheets().setShowingSettingsSheet(true);
}

void TopHudPresenter::tapDeveloperTools() {
  GameViewState* vm = viewModel();
  // Tests the cached gate again, so a tap that arrives while the button should be hidden opens
  // nothing.
  if (!vm || !showsDeveloperTools_) return;
  playHudTapFeedback(*vm->programServices().tactile);
  vm->sheets().setShowingDeveloperToolsSheet(true);
}

void TopHudPresenter::tapWorldHub() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // Keeps the status the button showed at the tap, before the calls below can change it. Only
  // offline starts a sync; online and syncing go straight to the sheet.
  const ShardSyncStatus shown = syncStatus_;
  playHudTapFeedback(*vm->programServices().tactile);
  if (shown == ShardSyncStatus::offline) vm->shell().syncShardNow();
  // The tab is chosen before the sheet is shown, so the sheet opens on the players.
  vm->sheets().setSelectedDashboardTab(RegionDashboardTab::players);
  vm->sheets().setShowingRegionSheet(true);
  vm->inbox().refreshShardFeed(true);
}

void TopHudPresenter::tapWalk() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  playHudTapFeedback(*vm->programServices().tactile);
  // Placement is read from the view model at the tap, while the walk state is the cached one the
  // button shows.
  switch (walkTap(vm->isPlacingHomeBase(), isWalkActive_)) {
    case WalkTap::refuseDuringPlacement:
      vm->sheets().setStatusBanner("Place your Home Base first to start a Walk.");
      break;
    case WalkTap::endWalk: vm->walk().endStride(); break;
    case WalkTap::startWalk: vm->walk().startStride(std::nullopt); break;
  }
}

void TopHudPresenter::tapToast() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // Both banners must go. hudToast puts the error first, so clearing only that would bring up a
  // waiting status instead of dismissing the toast.
  vm->sheets().setStatusBanner(std::nullopt);
  vm->sheets().setErrorBanner(std::nullopt);
}

}  // namespace tilora::app
