/*
 * Adapts one GameViewModel to the LiveWorldHost interface, so code written against that interface
 * can read and change the view model without naming its type. The adapter keeps a single reference
 * and no state of its own, which leaves the view model as the one place where the values live.
 * Calls come in three kinds: getters, several of which return references, setters, and requests
 * such as resets, haptics, camera moves and timer control. A forward declaration of the view model
 * is enough here because the header touches it by reference alone.
 */
#pragma once
// GameViewModel's fields and services behind the live world host: the
// production host of the connection, pull, realtime, reset, feed and
// presence families.
#include "app/viewmodel/sync/live_world_host.hpp"

namespace tilora::app {

class GameViewModel;

class ViewModelLiveWorldHost final : public LiveWorldHost {
 public:
  // The view model is borrowed, not owned, so it has to outlive this adapter.
  explicit ViewModelLiveWorldHost(GameViewModel& vm) : vm_(vm) {}

  const ServerBootState& serverBootState() const override;
  void setServerBootState(ServerBootState state) override;
  const std::string& multiplayerStatus() const override;
  void setMultiplayerStatus(std::string text) override;
  bool isMultiplayerActive() const override;
  void setMultiplayerActive(bool active) override;
  bool hasRecentShardSyncError() const override;
  bool hasCompletedInitialServerUpload() const override;
  void setPlacingHomeBase(bool placing) override;
  void setBackendResetInProgress(bool inProgress) override;
  void setShardPullInProgress(bool inProgress) override;
  void setServiceClient(std::shared_ptr<SupabaseGameServiceClient> client) override;
  // Comes back by reference: a caller that needs the previous shard after calling
  // setConnectedShardID should take a copy first.
  const std::optional<HexShardID>& connectedShardID() const override;
  void setConnectedShardID(std::optional<HexShardID> shard) override;
  bool isLocalIsolatedSession() const override;
  void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) override;
  bool resetAfterServerLostPlayer(const std::string& statusMessage) override;
  void noteServerListsPlayer() override;
  bool resetAfterServerLostHome(const std::string& statusMessage) override;
  void noteServerRowHasHome() override;

  const std::optional<std::string>& chosenPlayerDisplayName() const override;
  void setProvisionalPlayerDisplayName(const std::string& name) override;
  void showDisplayNamePrompt(bool canDismiss) override;

  // This date, the next one and the raider tick map come back as mutable references, so the caller
  // writes in place and no setter runs to announce the change.
  Date& lastPlayerPullDate() override;
  Date& lastShardFeedFetchDate() override;
  std::map<HexShardID, Date>& lastRaiderServerTickByShard() override;
  bool isAppActiveForPresence() const override;
  void setAppActiveForPresence(bool active) override;

  const std::vector<RegionShardEvent>& remoteShardFeed() const override;
  void setRemoteShardFeed(std::vector<RegionShardEvent> feed) override;
  bool isShowingRegionSheet() const override;
  void setShowingRegionSheet(bool showing) override;
  void setSelectedDashboardTab(RegionDashboardTab tab) override;
  const std::vector<InboxItem>& inboxItems() const override;
  void setInboxItems(std::vector<InboxItem> items) override;
  void bumpPresenceRevision() override;
  const GameSettings& gameSettings() const override;

  void recenterCamera(GeoCoordinate at, bool preserveZoom) override;
  void selectTile(HexCoordinate hex) override;
  void classifyVisibleTilesGeography() override;
  void performGenericHaptic() override;
  void performSelectionHaptic() override;
  void triggerRaiderIncursionFeedback() override;
  bool hasTurnTimer() const override;
  void startRealTimeTurnTimer() override;
  void stopRealTimeTurnTimer() override;
  SystemSleepPort& systemSleep() override;
  ApplicationActivationPort& applicationActivation() override;
  void notifyServerReset(const std::optional<std::string>& playerName) override;

 private:
  // A reference member cannot be pointed at another view model later, and it makes the adapter
  // non-assignable.
  GameViewModel& vm_;
};

}  // namespace tilora::app
