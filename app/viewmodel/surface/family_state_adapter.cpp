/*
 * Serves the inbox, safety, walk and settings families from a single view model, so a change made
 * through one family is what the others read next. Most calls read or set one published field or
 * hand over to a view model method. The account operations do more: they change several pieces of
 * state that have to agree, such as the player's name in the field, the preferences and the
 * engine. Services are returned as references reached through the view model's pointers, which
 * must be set before the call.
 */
#include "app/viewmodel/surface/family_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {

// ---- InboxState ------------------------------------------------------------------
const std::vector<InboxItem>& FamilyStateAdapter::inboxItems() const { return vm_.inboxItems_.get(); }
// The caller's function is run by the published field, so an edit goes through the field and no
// mutable reference to the list is given out.
void FamilyStateAdapter::modifyInboxItems(const std::function<void(std::vector<InboxItem>&)>& change) {
  vm_.inboxItems_.modify(change);
}
void FamilyStateAdapter::setInboxItems(std::vector<InboxItem> items) { vm_.inboxItems_.set(std::move(items)); }
// The count is stored as given and is not derived from the items here, so a caller that changes
// the list has to set the count and call saveInboxItems itself.
void FamilyStateAdapter::setUnreadInboxCount(int count) { vm_.unreadInboxCount_.set(count); }
void FamilyStateAdapter::saveInboxItems() { vm_.saveInboxItems(); }
CommandHost& FamilyStateAdapter::shared() { return *vm_.commandHost_; }
GameCommands& FamilyStateAdapter::commands() { return *vm_.commands_; }
void FamilyStateAdapter::refreshShardFeed(bool force) { vm_.liveWorldSync_->refreshShardFeed(force); }

// ---- SafetyState -----------------------------------------------------------------
const PlayerPrivacySettings& FamilyStateAdapter::privacySettings() const { return vm_.privacySettings_.get(); }
void FamilyStateAdapter::modifyPrivacySettings(const std::function<void(PlayerPrivacySettings&)>& change) {
  vm_.privacySettings_.modify(change);
}
void FamilyStateAdapter::setReportingTileCoordinate(std::optional<HexCoordinate> coordinate) {
  vm_.reportingTileCoordinate_.set(coordinate);
}
SafetyModerationService& FamilyStateAdapter::moderation() { return *vm_.safetyService_.get(); }
NotificationPort& FamilyStateAdapter::notifications() { return vm_.notificationService(); }
// The answer is derived from the notice: any text explaining why online modes are unavailable
// means no server, and no notice means there is one.
bool FamilyStateAdapter::hasGameServer() const { return !vm_.onlineModesNotice().has_value(); }
AccountLink& FamilyStateAdapter::accounts() { return *vm_.programServices().accounts; }
// Passing an empty value clears the pending conflict.
void FamilyStateAdapter::setPendingAccountConflict(std::optional<AccountRegionConflict> conflict) {
  vm_.pendingAccountConflict_.set(std::move(conflict));
}
void FamilyStateAdapter::setShowingAccountLinkSheet(bool showing) { vm_.isShowingAccountLinkSheet_.set(showing); }
// The name is kept in three places: the published field, the preferences and the engine's player
// record. Updating only some of them would let the old name come back from another.
void FamilyStateAdapter::adoptDisplayName(const std::string& name) {
  vm_.chosenPlayerDisplayName_.set(name);
  vm_.writePreference("the display name", [&] { vm_.preferences_->setString(GameViewModel::displayNameKey, name); });
  const auto& players = vm_.engine_->players();
  // Without a local player in the engine, the name is still published and stored, but no record is
  // changed and no snapshot is saved.
  if (auto it = players.find(std::string(GameWorldEngine::localPlayerID)); it != players.end()) {
    // The players are read through a const reference, so a copy is renamed and handed back through
    // registerPlayer. Starting from the existing record keeps its other fields.
    PlayerState renamed = it->second;
    renamed.displayName = name;
    vm_.engine_->registerPlayer(std::move(renamed));
    // Saving has to follow the registration, or the snapshot would still hold the old name.
    vm_.saveWorldSnapshot();
  }
}
// The selection, the dispatcher and both coordinate collections are cleared together, so that no
// tile stays selected or listed on account of a command that has been dropped.
void FamilyStateAdapter::dropUnconfirmedCommands() {
  vm_.selectedCoordinate_.set(std::nullopt);
  vm_.selectedAttackSource_.set(std::nullopt);
  vm_.dispatcher_->reset();
  vm_.inFlightOptimisticCoordinates_.clear();
  vm_.recentlyAcknowledgedCoordinates_.clear();
}
// Only local flags change here and nothing is sent, so call it once the server is known to have
// the player. It also closes the name prompt.
void FamilyStateAdapter::markPlayerOnServer() {
  vm_.hasRegisteredPlayerOnServer_.set(true);
  vm_.hasCompletedInitialServerUpload_.set(true);
  vm_.isShowingDisplayNamePrompt_.set(false);
}
// The banner and the version bump come before the sync is started, so the local change is
// announced without waiting for it.
void FamilyStateAdapter::announceAccountChange(const std::string& banner) {
  vm_.showBanner(banner);
  vm_.bumpStateVersion();
  vm_.syncShardNow();
}

// ---- WalkState -------------------------------------------------------------------
bool FamilyStateAdapter::isAutoClaimUnderfootEnabled() const { return vm_.isAutoClaimUnderfootEnabled_.get(); }
void FamilyStateAdapter::setAutoClaimUnderfootEnabled(bool enabled) { vm_.isAutoClaimUnderfootEnabled_.set(enabled); }
std::optional<StrideSession> FamilyStateAdapter::activeStride() const { return vm_.activeStride(); }
bool FamilyStateAdapter::canClaimUnderfootTile() const { return vm_.canClaimUnderfootTile(); }
void FamilyStateAdapter::recenterCamera(GeoCoordinate at, bool preserveZoom) { vm_.recenterCamera(at, preserveZoom); }

// ---- SettingsState -----------------------------------------------------------------
const GameSettings& FamilyStateAdapter::gameSettings() const { return vm_.gameSettings_.get(); }
void FamilyStateAdapter::setGameSettings(GameSettings settings) { vm_.gameSettings_.set(std::move(settings)); }
void FamilyStateAdapter::setPrivacySettings(PlayerPrivacySettings settings) {
  vm_.privacySettings_.set(std::move(settings));
}
MapLayerMode FamilyStateAdapter::mapLayerMode() const { return vm_.mapLayerMode_.get(); }
void FamilyStateAdapter::setMapLayerMode(MapLayerMode mode) { vm_.mapLayerMode_.set(mode); }
void FamilyStateAdapter::setThemeMode(AppThemeMode mode) { vm_.themeMode_.set(mode); }
// Pitch, avatar colours and the account sheet go through view model methods instead of setting a
// field directly, so anything else those methods do applies here too.
void FamilyStateAdapter::setCameraPitch(double degrees) { vm_.setCameraPitch(degrees); }
void FamilyStateAdapter::setCustomAvatarColorway(const std::optional<std::string>& hex) {
  vm_.setCustomAvatarColorway(hex);
}
void FamilyStateAdapter::openAccountLinkSheet(AccountLinkSheetMode mode) { vm_.openAccountLinkSheet(mode); }
std::string FamilyStateAdapter::displayName() {
  // The remote name is fetched even when a chosen one exists, because it is evaluated before
  // value_or. A chosen name wins, even an empty string; the remote name is used only when none is
  // set.
  std::string remote = vm_.remoteDisplayName();
  return vm_.chosenPlayerDisplayName_->value_or(std::move(remote));
}
// The counter is raised before it is returned, so after request 4 the next caller gets 5. The same
// number goes back with showDisplayNameAnswer, which ties an answer to its request.
int FamilyStateAdapter::nextDisplayNameRequest() { return ++vm_.displayNameRequest_; }
void FamilyStateAdapter::showDisplayNameAnswer(int request, const DisplayNameAvailabilityStatus& answer) {
  vm_.showDisplayNameAnswer(request, answer);
}
DisplayNames& FamilyStateAdapter::displayNames() { return vm_.onlineSync_->names(); }
void FamilyStateAdapter::setShowingDisplayNamePrompt(bool showing) { vm_.setShowingDisplayNamePrompt(showing); }
std::optional<std::string> FamilyStateAdapter::gameCenterAlias() const {
  const GameCenterPort& gameCenter = vm_.gameCenter();
  // The alias is read only for a signed-in player; otherwise the result is empty rather than a
  // blank name.
  if (!gameCenter.isAuthenticated()) return std::nullopt;
  return gameCenter.playerAlias();
}
std::string FamilyStateAdapter::persistentRemotePlayerID() const { return vm_.persistentRemotePlayerID(); }
void FamilyStateAdapter::resetLocalDeviceToFreshInstall(const std::string& statusMessage) {
  // The player's data goes with the identity.
  vm_.resetLocalDeviceToFreshInstall(statusMessage, false);
}
DeviceResetHooks& FamilyStateAdapter::deviceResetHooks() { return vm_.deviceResetHooks(); }
void FamilyStateAdapter::setShowingPrivacySettingsSheet(bool showing) { vm_.setShowingPrivacySettingsSheet(showing); }
StorageAlerts& FamilyStateAdapter::storageAlerts() { return *vm_.storageAlerts_; }
const PreferenceStore& FamilyStateAdapter::preferences() const { return *vm_.preferences_; }
bool FamilyStateAdapter::restoreResetBackup(const std::string& key) { return vm_.restoreResetBackup(key); }
bool FamilyStateAdapter::restoreSetAsideWorld(const std::string& key) { return vm_.restoreSetAsideWorld(key); }
bool FamilyStateAdapter::isConnectedToRealBackend() const { return vm_.isConnectedToRealBackend(); }
// The pointer is returned by value, so a caller shares ownership and its client stays alive even
// if the view model replaces its own.
std::shared_ptr<SupabaseGameServiceClient> FamilyStateAdapter::serviceClient() { return vm_.serviceClient_; }
// A caller can note this number before slow work and compare it afterwards to learn whether it
// changed in between.
int FamilyStateAdapter::backendResetGeneration() const { return vm_.backendResetGeneration_; }
LiveWorldSync& FamilyStateAdapter::liveWorldSync() { return *vm_.liveWorldSync_; }
void FamilyStateAdapter::startMultiplayerServices() { vm_.startMultiplayerServices(); }

}  // namespace tilora::app
