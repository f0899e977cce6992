// The live world host over GameViewModel.
#include "app/viewmodel/sync/view_model_live_world_host.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// Gives the live-world code access to the view model's state and actions through a narrow set of
// calls, and keeps no copy of that state here. Most calls read or set one value held by the view
// model, or pass straight on to one of its methods. A few do more: they keep an order of steps,
// skip a needless change or test a setting first. The timestamps are handed out as references, so
// callers change them in place.
const ServerBootState& ViewModelLiveWorldHost::serverBootState() const { return vm_.serverBootState_.get(); }
void ViewModelLiveWorldHost::setServerBootState(ServerBootState state) { vm_.setServerBootState(std::move(state)); }
const std::string& ViewModelLiveWorldHost::multiplayerStatus() const { return vm_.multiplayerStatus_.get(); }
void ViewModelLiveWorldHost::setMultiplayerStatus(std::string text) { vm_.multiplayerStatus_.set(std::move(text)); }
bool ViewModelLiveWorldHost::isMultiplayerActive() const { return vm_.isMultiplayerActive_.get(); }
void ViewModelLiveWorldHost::setMultiplayerActive(bool active) { vm_.isMultiplayerActive_.set(active); }
bool ViewModelLiveWorldHost::hasRecentShardSyncError() const { return vm_.hasRecentShardSyncError_.get(); }
bool ViewModelLiveWorldHost::hasCompletedInitialServerUpload() const {
  return vm_.hasCompletedInitialServerUpload_.get();
}
void ViewModelLiveWorldHost::setPlacingHomeBase(bool placing) { vm_.isPlacingHomeBase_.set(placing); }
void ViewModelLiveWorldHost::setBackendResetInProgress(bool inProgress) {
  vm_.isBackendResetInProgress_.set(inProgress);
}
void ViewModelLiveWorldHost::setShardPullInProgress(bool inProgress) {
  // Set only on a real change, so repeated calls with the same value leave the observed property
  // alone.
  if (*vm_.isShardPullInProgress_ != inProgress) vm_.isShardPullInProgress_.set(inProgress);
}
void ViewModelLiveWorldHost::setServiceClient(std::shared_ptr<SupabaseGameServiceClient> client) {
  // The old client is shared and may outlive this call. Its observer is removed first, or its
  // connection changes would still be reported after the swap.
  if (vm_.serviceClient_) vm_.serviceClient_->setConnectionStateObserver(nullptr);
  vm_.serviceClient_ = std::move(client);
  // This must follow the assignment: the method takes no client, so the new one has to be in
  // place. It is called for a null client too.
  vm_.watchServiceConnection();
}
const std::optional<HexShardID>& ViewModelLiveWorldHost::connectedShardID() const {
  // Refers to the value inside the view model. Copy it if it must outlast a call to
  // setConnectedShardID.
  return vm_.connectedShardID_.get();
}
void ViewModelLiveWorldHost::setConnectedShardID(std::optional<HexShardID> shard) { vm_.connectedShardID_.set(shard); }
bool ViewModelLiveWorldHost::isLocalIsolatedSession() const { return vm_.isLocalIsolatedSession(); }
void ViewModelLiveWorldHost::resetLocalDeviceToFreshInstall(const std::string& statusMessage,
                                                            bool preserveDeviceIdentity) {
  vm_.resetLocalDeviceToFreshInstall(statusMessage, preserveDeviceIdentity);
}

const std::optional<std::string>& ViewModelLiveWorldHost::chosenPlayerDisplayName() const {
  return vm_.chosenPlayerDisplayName_.get();
}
void ViewModelLiveWorldHost::setProvisionalPlayerDisplayName(const std::string& name) {
  // The name is set in memory before it is stored, so the session has it before the preference
  // write is tried.
  vm_.provisionalPlayerDisplayName_.set(name);
  // The lambda holds `name` by reference, so it must run before this method returns and must not
  // be kept for later.
  vm_.writePreference("the provisional name",
                      [&] { vm_.preferences_->setString(GameViewModel::provisionalDisplayNameKey, name); });
}
void ViewModelLiveWorldHost::showDisplayNamePrompt(bool canDismiss) {
  // Set before the prompt is shown, so that whoever reacts to the showing flag already finds the
  // right dismissal rule.
  vm_.canDismissDisplayNamePrompt_.set(canDismiss);
  vm_.isShowingDisplayNamePrompt_.set(true);
}

// A writable reference into the view model: assigning to it is the update, and no setter runs.
Date& ViewModelLiveWorldHost::lastPlayerPullDate() { return vm_.lastPlayerPullDate_; }
Date& ViewModelLiveWorldHost::lastShardFeedFetchDate() { return vm_.lastShardFeedFetchDate_; }
std::map<HexShardID, Date>& ViewModelLiveWorldHost::lastRaiderServerTickByShard() {
  // Indexing this map with an unknown shard adds an entry with a default date. Use find() where a
  // shard should only be looked up.
  return vm_.lastRaiderServerTickByShard_;
}
bool ViewModelLiveWorldHost::isAppActiveForPresence() const { return vm_.isAppActiveForPresence_; }
// A plain member and not an observed property, so changing it tells no one by itself.
void ViewModelLiveWorldHost::setAppActiveForPresence(bool active) { vm_.isAppActiveForPresence_ = active; }

const std::vector<RegionShardEvent>& ViewModelLiveWorldHost::remoteShardFeed() const {
  // A reference to the held list: build a changed feed in a copy and hand that to
  // setRemoteShardFeed.
  return vm_.remoteShardFeed_.get();
}
void ViewModelLiveWorldHost::setRemoteShardFeed(std::vector<RegionShardEvent> feed) {
  vm_.remoteShardFeed_.set(std::move(feed));
}
bool ViewModelLiveWorldHost::isShowingRegionSheet() const { return vm_.isShowingRegionSheet_.get(); }
void ViewModelLiveWorldHost::setShowingRegionSheet(bool showing) { vm_.isShowingRegionSheet_.set(showing); }
void ViewModelLiveWorldHost::setSelectedDashboardTab(RegionDashboardTab tab) { vm_.setSelectedDashboardTab(tab); }
const std::vector<InboxItem>& ViewModelLiveWorldHost::inboxItems() const { return vm_.inboxItems_.get(); }
// Goes through the view model's own setter, unlike the feed above, which is put straight into its
// property.
void ViewModelLiveWorldHost::setInboxItems(std::vector<InboxItem> items) { vm_.setInboxItems(std::move(items)); }
// The number itself carries no meaning beyond being new: 4 becomes 5, so even a bump with no other
// change counts as a change.
void ViewModelLiveWorldHost::bumpPresenceRevision() { vm_.presenceRevision_.set(*vm_.presenceRevision_ + 1); }
const GameSettings& ViewModelLiveWorldHost::gameSettings() const { return vm_.gameSettings(); }

void ViewModelLiveWorldHost::recenterCamera(GeoCoordinate at, bool preserveZoom) {
  vm_.recenterCamera(at, preserveZoom);
}
void ViewModelLiveWorldHost::selectTile(HexCoordinate hex) { vm_.selectTile(hex); }
void ViewModelLiveWorldHost::classifyVisibleTilesGeography() { vm_.classifyVisibleTilesGeography(); }
void ViewModelLiveWorldHost::performGenericHaptic() { vm_.tapHaptic(); }
void ViewModelLiveWorldHost::performSelectionHaptic() {
  // The setting is tested here because this call goes to the haptics service directly and not
  // through a view model method.
  if (vm_.services_.haptics->hapticsEnabled()) vm_.services_.haptics->triggerSelectionChanged();
}
void ViewModelLiveWorldHost::triggerRaiderIncursionFeedback() {
  vm_.commands().tactics().triggerRaiderIncursionFeedback();
}
// The timer object's existence is the running state; there is no separate flag to keep in step.
bool ViewModelLiveWorldHost::hasTurnTimer() const { return vm_.turnCheckTimer_ != nullptr; }
void ViewModelLiveWorldHost::startRealTimeTurnTimer() { vm_.startRealTimeTurnTimer(); }
// Destroying the timer both stops it and makes hasTurnTimer() false. Calling this with no timer
// does nothing.
void ViewModelLiveWorldHost::stopRealTimeTurnTimer() { vm_.turnCheckTimer_.reset(); }
// The port is dereferenced without a test, so the services must hold one before this is called;
// the same goes for the activation port.
SystemSleepPort& ViewModelLiveWorldHost::systemSleep() { return *vm_.services_.systemSleep; }
ApplicationActivationPort& ViewModelLiveWorldHost::applicationActivation() { return *vm_.services_.activation; }
void ViewModelLiveWorldHost::notifyServerReset(const std::optional<std::string>& playerName) {
  vm_.services_.accountNotices->notifyServerReset(playerName);
}

bool ViewModelLiveWorldHost::resetAfterServerLostPlayer(const std::string& statusMessage) {
  return vm_.resetAfterServerLostPlayer(statusMessage);
}
void ViewModelLiveWorldHost::noteServerListsPlayer() { vm_.noteServerListsPlayer(); }
bool ViewModelLiveWorldHost::resetAfterServerLostHome(const std::string& statusMessage) {
  return vm_.resetAfterServerLostHome(statusMessage);
}
void ViewModelLiveWorldHost::noteServerRowHasHome() { vm_.noteServerRowHasHome(); }

}  // namespace tilora::app
