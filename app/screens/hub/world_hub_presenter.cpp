// The World Hub sheet's frame; see world_hub_presenter.hpp.
#include "app/screens/hub/world_hub_presenter.hpp"

#include <algorithm>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/shell_view_model.hpp"
#include "app/viewmodel/sync/unreadable_rows_note.hpp"

namespace tilora::app {

// Keeps the hub's section, tab, badges and note, and reacts to taps on its frame. The section
// lives in this presenter, so changing it only emits changed, while the tab lives in the view
// model and is read back by recompute.
QString onlinePlayersBadge(int onlineCount) { return QString::number(onlineCount); }

// Nothing unread gives an empty text instead of "0", and 150 unread read "99".
QString unreadInboxBadge(int unreadCount) {
  return unreadCount > 0 ? QString::number(std::min(unreadCount, 99)) : QString();
}

WorldHubPresenter::WorldHubPresenter(QObject* parent)
    : HudPresenter({ViewField::unreadInboxCount, ViewField::selectedDashboardTab, ViewField::presenceRevision,
                    ViewField::multiplayerStatus},
                   parent) {}

void WorldHubPresenter::recompute(const GameViewState& vm) {
  tab_ = static_cast<int>(vm.selectedDashboardTab());
  onlineBadge_ = onlinePlayersBadge(vm.onlinePlayersCount());
  inboxBadge_ = unreadInboxBadge(vm.unreadInboxCount());
  unreadableRowsNote_ = QString::fromStdString(app::unreadableRowsNote(vm.multiplayerStatus()));
}

// The online badge falls back to 1, not 0. The section and the count of feed refreshes are left as
// they are.
void WorldHubPresenter::clear() {
  tab_ = MyRegion;
  onlineBadge_ = onlinePlayersBadge(1);
  inboxBadge_.clear();
  unreadableRowsNote_.clear();
}

// Counts the request even when no refresher is set. It emits nothing itself, so callers must
// announce the new count.
void WorldHubPresenter::refreshFeed() {
  ++feedRefreshes_;
  if (refresher_) refresher_(true);
}

void WorldHubPresenter::appeared() {
  refreshFeed();
  Q_EMIT changed();
}

void WorldHubPresenter::selectSection(int section) {
  if (section < World || section > Shop) return;
  section_ = section;
  selectionHaptic();
  Q_EMIT changed();
}

void WorldHubPresenter::selectTab(int tab) {
  GameViewState* vm = viewModel();
  if (!vm || tab < MyRegion || tab > ShardFeed) return;
  // The cast needs this presenter's tab numbers to match RegionDashboardTab; recompute casts back
  // the other way.
  vm->sheets().setSelectedDashboardTab(static_cast<RegionDashboardTab>(tab));
  // Also runs when the feed tab is already selected, so tapping it again asks for the feed once
  // more.
  if (tab == ShardFeed) refreshFeed();
  selectionHaptic();
  refresh();
}

void WorldHubPresenter::refreshFeedNow() {
  refreshFeed();
  Q_EMIT changed();
}

void WorldHubPresenter::done() { selectionHaptic(); }

void WorldHubPresenter::unlockDeveloperMode() {
  if (GameViewState* vm = viewModel()) vm->shell().unlockDeveloperMode();
}

void WorldHubPresenter::selectionHaptic() {
  const GameViewState* state = viewState();
  if (!state) return;
  HapticsPort& haptics = state->screenHaptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

}  // namespace tilora::app
