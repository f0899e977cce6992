// GameViewModel's fields and services behind the sync host.
#include "app/viewmodel/sync/view_model_sync_host.hpp"

#include <QTimer>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

namespace tilora::app {

// The view model is itself the QObject; converting to that base needs the complete class, hence
// the include of game_view_model.hpp.
QObject* ViewModelSyncHost::context() { return &vm_; }
int ViewModelSyncHost::backendResetGeneration() const { return vm_.backendResetGeneration_; }
bool ViewModelSyncHost::isBackendResetInProgress() const { return vm_.isBackendResetInProgress_.get(); }

// The engine here and the dispatcher below are dereferenced without a check, so the view model
// must hold both before anyone asks this host for them.
GameWorldEngine& ViewModelSyncHost::engine() { return *vm_.engine_; }
GameActionDispatcher& ViewModelSyncHost::dispatcher() { return *vm_.dispatcher_; }
// Hands out a shared_ptr copy, so a caller's client stays alive even if the view model swaps or
// drops its own in the meantime. The pointer can be null, a case that isBackendOnline tests for.
std::shared_ptr<SupabaseGameServiceClient> ViewModelSyncHost::serviceClient() { return vm_.serviceClient_; }

// Only a connection that reached a backend turns multiplayer on; until then
// the live world plays on the local engine.
bool ViewModelSyncHost::isBackendOnline() const {
  // All three conditions must hold. With a client present and the server connected but multiplayer
  // still off, the answer is false, and a missing client ends the test before the connection is
  // looked at.
  return vm_.serviceClient_ && vm_.isServerConnected() && vm_.isMultiplayerActive_.get();
}

const Clock& ViewModelSyncHost::clock() const { return *vm_.clock_; }
PreferenceStore& ViewModelSyncHost::preferences() { return *vm_.preferences_; }

GeoCoordinate ViewModelSyncHost::anchorCoordinate() const { return vm_.anchorCoordinate_.get(); }
bool ViewModelSyncHost::isPlacingHomeBase() const { return vm_.isPlacingHomeBase_.get(); }
HexCoordinate ViewModelSyncHost::candidateHomeBaseHex() const { return vm_.candidateHomeBaseHex_.get(); }
std::optional<LocationFix> ViewModelSyncHost::lastLocation() const { return vm_.locationManager_->lastLocation(); }

PlayerState ViewModelSyncHost::localPlayer() const { return vm_.localPlayer(); }
std::string ViewModelSyncHost::persistentRemotePlayerID() const { return vm_.persistentRemotePlayerID(); }
std::string ViewModelSyncHost::remoteDisplayName() { return vm_.remoteDisplayName(); }
std::optional<std::string> ViewModelSyncHost::authenticatedGameCenterID() const {
  return vm_.authenticatedGameCenterID();
}

// An empty optional is stored like any text and leaves the field without a banner. Setting a
// banner here starts no dismissal; that takes a separate call to scheduleBannerDismissal.
void ViewModelSyncHost::setErrorBanner(std::optional<std::string> text) { vm_.errorBanner_.set(std::move(text)); }
void ViewModelSyncHost::setStatusBanner(std::optional<std::string> text) { vm_.statusBanner_.set(std::move(text)); }
void ViewModelSyncHost::scheduleBannerDismissal() { vm_.scheduleBannerDismissal(); }
void ViewModelSyncHost::bumpStateVersion() { vm_.bumpStateVersion(); }
void ViewModelSyncHost::saveWorldSnapshot() { vm_.saveWorldSnapshot(); }

// This map and the two below are the view model's own containers, not copies. Callers insert and
// erase in place, so references or iterators into them must not be kept across code that may erase
// the same entries.
std::map<std::int64_t, std::set<HexCoordinate>>& ViewModelSyncHost::inFlightOptimisticCoordinates() {
  return vm_.inFlightOptimisticCoordinates_;
}
std::map<HexCoordinate, Date>& ViewModelSyncHost::recentlyAcknowledgedCoordinates() {
  return vm_.recentlyAcknowledgedCoordinates_;
}
std::map<std::string, RecentDiplomacyChange>& ViewModelSyncHost::recentlyMutatedDiplomacy() {
  return vm_.recentlyMutatedDiplomacy_;
}
// Stores an absolute count, not a change: passing 2 makes the count 2 whatever it was before.
void ViewModelSyncHost::setInFlightSyncCount(int count) { vm_.inFlightSyncCount_.set(count); }
void ViewModelSyncHost::setHasRecentShardSyncError(bool error) { vm_.hasRecentShardSyncError_.set(error); }
void ViewModelSyncHost::setLastShardSyncedAt(std::optional<Date> at) { vm_.lastShardSyncedAt_.set(at); }
void ViewModelSyncHost::setHasCompletedInitialServerUpload(bool done) {
  vm_.hasCompletedInitialServerUpload_.set(done);
}
bool ViewModelSyncHost::hasCompletedInitialServerUpload() const {
  return vm_.hasCompletedInitialServerUpload_.get();
}
bool ViewModelSyncHost::hasRegisteredPlayerOnServer() const { return vm_.hasRegisteredPlayerOnServer_.get(); }
void ViewModelSyncHost::setHasRegisteredPlayerOnServer(bool registered) {
  vm_.hasRegisteredPlayerOnServer_.set(registered);
}

std::optional<HexShardID> ViewModelSyncHost::connectedShardID() const { return vm_.connectedShardID_.get(); }
void ViewModelSyncHost::setConnectedShardID(std::optional<HexShardID> shard) { vm_.connectedShardID_.set(shard); }
void ViewModelSyncHost::setMultiplayerStatus(std::string status) { vm_.multiplayerStatus_.set(std::move(status)); }
// Also a live reference, so an entry written for one shard is seen by whoever reads the view
// model's map next.
std::map<HexShardID, Date>& ViewModelSyncHost::lastRaiderServerTickByShard() {
  return vm_.lastRaiderServerTickByShard_;
}

std::string ViewModelSyncHost::baseDeviceUUID() { return vm_.baseDeviceUUID(); }
std::optional<std::string> ViewModelSyncHost::chosenPlayerDisplayName() const {
  return vm_.chosenPlayerDisplayName_.get();
}
// The chosen name and the provisional name below are separate fields. Setting one leaves the other
// as it was, so a caller that promotes or drops a name has to update both itself.
void ViewModelSyncHost::setChosenPlayerDisplayName(std::optional<std::string> name) {
  vm_.chosenPlayerDisplayName_.set(std::move(name));
}
std::optional<std::string> ViewModelSyncHost::provisionalPlayerDisplayName() const {
  return vm_.provisionalPlayerDisplayName_.get();
}
void ViewModelSyncHost::setProvisionalPlayerDisplayName(std::optional<std::string> name) {
  vm_.provisionalPlayerDisplayName_.set(std::move(name));
}
void ViewModelSyncHost::setDisplayNamePrompt(bool showing, bool canDismiss) {
  // The dismissal flag is written before the visibility flag, so code that reacts to the prompt
  // opening already finds the flag meant for this prompt. The other order would briefly pair an
  // open prompt with the previous setting.
  vm_.canDismissDisplayNamePrompt_.set(canDismiss);
  vm_.isShowingDisplayNamePrompt_.set(showing);
}
// Reads the counter and writes it back one higher, so 4 becomes 5. The value changes on each call
// even when the presence data behind it is edited in place.
void ViewModelSyncHost::bumpPresenceRevision() { vm_.presenceRevision_.set(vm_.presenceRevision_.get() + 1); }

bool ViewModelSyncHost::isServerConnected() const { return vm_.isServerConnected(); }
void ViewModelSyncHost::resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) {
  vm_.resetLocalDeviceToFreshInstall(statusMessage, preserveDeviceIdentity);
}
void ViewModelSyncHost::connectAndVerifyServer() { vm_.connectAndVerifyServer(); }

// The live world's pull; the caller hears of its end, not of its outcome.
void ViewModelSyncHost::pullPlayersAndShardTiles(HexShardID shard, bool isSilentBackgroundTick,
                                                 bool alignSharedTurnClockOnly, std::function<void()> onDone) {
  // The callback is moved into the lambda, which keeps it alive until the pull reports back; this
  // method may have returned long before. The lambda captures nothing of the host, so it does not
  // depend on the host's lifetime.
  vm_.liveWorldSync().pullPlayersAndShardTiles(shard, isSilentBackgroundTick, alignSharedTurnClockOnly,
                                               [onDone = std::move(onDone)](const std::optional<std::string>&) {
                                                 // The result string is dropped on purpose. An empty
                                                 // callback is allowed, and without this test calling
                                                 // it would throw std::bad_function_call.
                                                 if (onDone) onDone();
                                               });
}

// The view model decides and its answer is passed through unchanged, so the caller should look at
// the result instead of assuming that a reset took place.
bool ViewModelSyncHost::resetAfterServerLostPlayer(const std::string& statusMessage) {
  return vm_.resetAfterServerLostPlayer(statusMessage);
}
void ViewModelSyncHost::noteServerListsPlayer() { vm_.noteServerListsPlayer(); }

}  // namespace tilora::app
