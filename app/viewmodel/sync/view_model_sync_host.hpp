/*
 * Lets the online sync work against the SyncHost interface while the state stays in one
 * GameViewModel. The adapter forwards to the view model's fields and methods and caches nothing,
 * so two reads of the same getter can differ if the view model changed in between. Plain values
 * are copied out, whereas the engine, the dispatcher, the preferences and the bookkeeping maps are
 * lent by reference for use in place. Pulls of the live world go through the view model's live
 * world sync and report back through a callback.
 */
#pragma once
// GameViewModel's fields and services behind the sync host: the production
// host of the online sync.
#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

class GameViewModel;

class ViewModelSyncHost final : public SyncHost {
 public:
  // Keeps a reference without owning it; the view model must live at least as long as this host.
  explicit ViewModelSyncHost(GameViewModel& vm) : vm_(vm) {}

  QObject* context() override;
  int backendResetGeneration() const override;
  bool isBackendResetInProgress() const override;

  GameWorldEngine& engine() override;
  GameActionDispatcher& dispatcher() override;
  // May return null, so test the pointer or ask isBackendOnline first.
  std::shared_ptr<SupabaseGameServiceClient> serviceClient() override;
  bool isBackendOnline() const override;
  const Clock& clock() const override;
  PreferenceStore& preferences() override;

  GeoCoordinate anchorCoordinate() const override;
  bool isPlacingHomeBase() const override;
  HexCoordinate candidateHomeBaseHex() const override;
  std::optional<LocationFix> lastLocation() const override;

  PlayerState localPlayer() const override;
  std::string persistentRemotePlayerID() const override;
  std::string remoteDisplayName() override;
  std::optional<std::string> authenticatedGameCenterID() const override;

  void setErrorBanner(std::optional<std::string> text) override;
  void setStatusBanner(std::optional<std::string> text) override;
  void scheduleBannerDismissal() override;
  void bumpStateVersion() override;
  void saveWorldSnapshot() override;

  // The three containers from here on are lent for direct editing; changing them does not by
  // itself bump the state version.
  std::map<std::int64_t, std::set<HexCoordinate>>& inFlightOptimisticCoordinates() override;
  std::map<HexCoordinate, Date>& recentlyAcknowledgedCoordinates() override;
  std::map<std::string, RecentDiplomacyChange>& recentlyMutatedDiplomacy() override;
  void setInFlightSyncCount(int count) override;
  void setHasRecentShardSyncError(bool error) override;
  void setLastShardSyncedAt(std::optional<Date> at) override;
  bool hasCompletedInitialServerUpload() const override;
  void setHasCompletedInitialServerUpload(bool done) override;
  bool hasRegisteredPlayerOnServer() const override;
  void setHasRegisteredPlayerOnServer(bool registered) override;

  // Returned by value, so the shard a caller has read stays the same for it even after
  // setConnectedShardID runs.
  std::optional<HexShardID> connectedShardID() const override;
  void setConnectedShardID(std::optional<HexShardID> shard) override;
  void setMultiplayerStatus(std::string status) override;
  std::map<HexShardID, Date>& lastRaiderServerTickByShard() override;

  std::string baseDeviceUUID() override;
  std::optional<std::string> chosenPlayerDisplayName() const override;
  void setChosenPlayerDisplayName(std::optional<std::string> name) override;
  std::optional<std::string> provisionalPlayerDisplayName() const override;
  void setProvisionalPlayerDisplayName(std::optional<std::string> name) override;
  // Sets both prompt flags in one call, so the dismissal flag cannot be left over from an earlier
  // prompt.
  void setDisplayNamePrompt(bool showing, bool canDismiss) override;
  void bumpPresenceRevision() override;

  bool isServerConnected() const override;
  void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) override;
  bool resetAfterServerLostPlayer(const std::string& statusMessage) override;
  void noteServerListsPlayer() override;
  void connectAndVerifyServer() override;
  // onDone may be empty. When given, it runs at the end of the pull whether or not the pull
  // succeeded, so it must not be taken as a sign of success.
  void pullPlayersAndShardTiles(HexShardID shard, bool isSilentBackgroundTick, bool alignSharedTurnClockOnly,
                                std::function<void()> onDone) override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
