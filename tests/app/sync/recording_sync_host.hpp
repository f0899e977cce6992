#pragma once
// A sync host for the sync's tests: a real engine and dispatcher on a manual
// clock, a settable backend client, reset generation and anchor, the sync
// bookkeeping as plain members, and every call that leaves the sync (banners,
// saves, redraws, pulls) appended to one list of short texts. Also the
// helpers the tests use to wait for the worker road on the GUI thread.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/viewmodel/sync/sync_host.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app::testing {

class RecordingSyncHost final : public SyncHost {
 public:
  explicit RecordingSyncHost(PreferenceStore& preferences) : preferences_(preferences) {
    engine_ = std::make_unique<GameWorldEngine>(false, 2, manualClock);
  }

  ManualClock manualClock{Date(800000000)};
  // A solo world with the local player's home base at `home`.
  void placeHome(HexCoordinate home = {0, 0}) {
    engine_->setupSoloPlayerWorld(home, false, false, "Ada", 1, manualClock.now());
  }
  QObject guiContext;
  std::vector<std::string> calls;
  std::shared_ptr<SupabaseGameServiceClient> client;
  int generation = 0;
  bool resetInProgress = false;
  bool online = true;
  GeoCoordinate anchor{25.7617, -80.1918};
  bool placing = false;
  HexCoordinate candidate{0, 0};
  std::optional<LocationFix> location;
  std::string remoteID = "player-abcdef12";
  std::string displayName = "Explorer ABCDEF";
  std::optional<std::string> gameCenterID;

  std::map<std::int64_t, std::set<HexCoordinate>> inFlight;
  std::map<HexCoordinate, Date> acknowledged;
  std::map<std::string, RecentDiplomacyChange> diplomacy;
  int inFlightSyncCount = 0;
  bool hasRecentShardSyncError = true;
  std::optional<Date> lastShardSyncedAt;
  bool uploaded = false;
  std::optional<HexShardID> followedShard;
  std::string multiplayerStatus;
  std::map<HexShardID, Date> raiderTicks;
  std::string deviceUUID = "abcdef12";
  std::optional<std::string> chosenName;
  std::optional<std::string> provisionalName;
  bool promptShowing = false;
  bool promptDismissible = false;
  int presenceRevision = 0;
  bool serverConnected = true;
  bool lossConfirmed = true;
  int listedReads = 0;
  std::optional<std::string> alias;
  bool registered = false;
  std::optional<std::string> errorBanner;
  std::optional<std::string> statusBanner;
  int stateVersion = 0;
  // Runs when a pull is asked for, before its completion is delivered.
  std::function<void(HexShardID)> onPull;

  QObject* context() override { return &guiContext; }
  int backendResetGeneration() const override { return generation; }
  bool isBackendResetInProgress() const override { return resetInProgress; }

  GameWorldEngine& engine() override { return *engine_; }
  GameActionDispatcher& dispatcher() override { return dispatcher_; }
  std::shared_ptr<SupabaseGameServiceClient> serviceClient() override { return client; }
  bool isBackendOnline() const override { return online && client != nullptr; }
  const Clock& clock() const override { return manualClock; }
  PreferenceStore& preferences() override { return preferences_; }

  GeoCoordinate anchorCoordinate() const override { return anchor; }
  bool isPlacingHomeBase() const override { return placing; }
  HexCoordinate candidateHomeBaseHex() const override { return candidate; }
  std::optional<LocationFix> lastLocation() const override { return location; }

  PlayerState localPlayer() const override {
    const auto it = engine_->players().find(std::string(GameWorldEngine::localPlayerID));
    return it != engine_->players().end() ? it->second : PlayerState({.id = std::string(GameWorldEngine::localPlayerID)});
  }
  std::string persistentRemotePlayerID() const override { return remoteID; }
  std::string remoteDisplayName() override { return displayName; }
  std::optional<std::string> authenticatedGameCenterID() const override { return gameCenterID; }

  void setErrorBanner(std::optional<std::string> text) override {
    errorBanner = text;
    calls.push_back("errorBanner " + text.value_or("none"));
  }
  void setStatusBanner(std::optional<std::string> text) override {
    statusBanner = text;
    calls.push_back("statusBanner " + text.value_or("none"));
  }
  void scheduleBannerDismissal() override { calls.push_back("dismissBanners"); }
  void bumpStateVersion() override { ++stateVersion; }
  void saveWorldSnapshot() override { calls.push_back("save"); }

  std::map<std::int64_t, std::set<HexCoordinate>>& inFlightOptimisticCoordinates() override { return inFlight; }
  std::map<HexCoordinate, Date>& recentlyAcknowledgedCoordinates() override { return acknowledged; }
  std::map<std::string, RecentDiplomacyChange>& recentlyMutatedDiplomacy() override { return diplomacy; }
  void setInFlightSyncCount(int count) override { inFlightSyncCount = count; }
  void setHasRecentShardSyncError(bool error) override { hasRecentShardSyncError = error; }
  void setLastShardSyncedAt(std::optional<Date> at) override { lastShardSyncedAt = at; }
  bool hasCompletedInitialServerUpload() const override { return uploaded; }
  void setHasCompletedInitialServerUpload(bool done) override { uploaded = done; }
  bool hasRegisteredPlayerOnServer() const override { return registered; }
  void setHasRegisteredPlayerOnServer(bool value) override { registered = value; }

  std::optional<HexShardID> connectedShardID() const override { return followedShard; }
  void setConnectedShardID(std::optional<HexShardID> shard) override { followedShard = shard; }
  void setMultiplayerStatus(std::string status) override { multiplayerStatus = std::move(status); }
  std::map<HexShardID, Date>& lastRaiderServerTickByShard() override { return raiderTicks; }

  std::string baseDeviceUUID() override { return deviceUUID; }
  std::optional<std::string> chosenPlayerDisplayName() const override { return chosenName; }
  void setChosenPlayerDisplayName(std::optional<std::string> name) override { chosenName = std::move(name); }
  std::optional<std::string> provisionalPlayerDisplayName() const override { return provisionalName; }
  void setProvisionalPlayerDisplayName(std::optional<std::string> name) override { provisionalName = std::move(name); }
  void setDisplayNamePrompt(bool showing, bool canDismiss) override {
    promptShowing = showing;
    promptDismissible = canDismiss;
  }
  void bumpPresenceRevision() override { ++presenceRevision; }
  std::optional<std::string> gameCenterAlias() const override { return alias; }

  bool isServerConnected() const override { return serverConnected; }
  // The wipe as far as the sync sees it: a new generation and empty books.
  void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserve) override {
    calls.push_back("reset " + statusMessage + (preserve ? " keepingIdentity" : ""));
    ++generation;
    inFlight.clear();
    acknowledged.clear();
    diplomacy.clear();
    dispatcher_.reset();
  }
  // The view model's own test of a lost player is tested with it; here a
  // loss counts when `lossConfirmed` says so.
  bool resetAfterServerLostPlayer(const std::string& statusMessage) override {
    if (!lossConfirmed) {
      calls.push_back("loss seen");
      return false;
    }
    resetLocalDeviceToFreshInstall(statusMessage, true);
    return true;
  }
  void noteServerListsPlayer() override { ++listedReads; }
  void connectAndVerifyServer() override { calls.push_back("connect"); }

  void pullPlayersAndShardTiles(HexShardID shard, bool silent, bool alignOnly, std::function<void()> onDone) override {
    calls.push_back("pull " + shard.description() + (silent ? " silent" : "") + (alignOnly ? " alignOnly" : ""));
    if (onPull) onPull(shard);
    if (onDone) QMetaObject::invokeMethod(&guiContext, std::move(onDone), Qt::QueuedConnection);
  }

 private:
  PreferenceStore& preferences_;
  std::unique_ptr<GameWorldEngine> engine_;
  GameActionDispatcher dispatcher_{GameActionDispatcher::defaultMaxBufferCapacity,
                                   GameActionDispatcher::defaultMaxPresentationHistory, manualClock};
};

// Runs the GUI thread's events until `done` holds or the deadline passes.
// Far beyond any wait these tests make, so a busy machine only makes them
// slower; the condition itself is the verdict.
inline constexpr std::chrono::milliseconds ampleDeadline = std::chrono::minutes(3);

inline bool processEventsUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds deadline = ampleDeadline) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > deadline.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

}  // namespace tilora::app::testing
