#pragma once
// The live online world on this device: connecting to and verifying the
// backend, following one region shard's realtime events, pulling and
// reconciling the shard neighbourhood, the shard feed, presence and the
// players dashboard, and the two server resets. One object whose members
// live in one file per family (server_connection, realtime_events,
// server_resets, shard_pull, shard_feed, presence).
//
// Backend calls run on the worker pool; every answer comes back to the GUI
// thread and is applied only while the reset generation it was asked in is
// still current, checked after every wait. Without a reachable backend the
// live world keeps playing on the local engine and the boot state says so.
// GUI thread only.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/commands/device_reset.hpp"
#include "app/viewmodel/sync/authoritative_fingerprint.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/live_world_host.hpp"
#include "app/viewmodel/sync/shard_pull_reads.hpp"
#include "app/viewmodel/sync/sync_host.hpp"
#include "core/backend/url.hpp"

namespace tilora::app {

class LiveWorldSync final : public DeviceResetHooks {
 public:
  // What a pull ended with: none, or the tiles read's error text.
  using PullDone = std::function<void(const std::optional<std::string>& error)>;

  static constexpr double serverTickSpacingSeconds = 50;
  static constexpr double protectionSeconds = 30;
  static constexpr std::size_t inboxLimit = 100;
  static constexpr double verifyTimeoutSeconds = 10;
  static constexpr int nameAttempts = 4;

  LiveWorldSync(SyncHost& sync, LiveWorldHost& host);
  ~LiveWorldSync() override;
  LiveWorldSync(const LiveWorldSync&) = delete;
  LiveWorldSync& operator=(const LiveWorldSync&) = delete;

  // Where a reset's clearAccountSession goes on to (the account's own hooks).
  void setNextResetHooks(DeviceResetHooks* next) { nextResetHooks_ = next; }

  // ---- Connection and boot (server_connection.cpp) -------------------------------
  void startMultiplayerServices();
  // `done` runs when the sequence ended, whatever its outcome; not when a
  // reset made it stale.
  void connectAndVerifyServer(std::function<void()> done = {});
  void retryServerConnection();
  // How long an unreachable server waits before it is tried again.
  static constexpr int reconnectMilliseconds = 30'000;
  bool isReconnectScheduled() const { return reconnect_ && reconnect_->isActive(); }
  // Refused (with the error banner) unless https, or http to this machine.
  void connectToCustomSupabase(const URL& url, const std::string& anonKey);
  void useDefaultProductionServer();
  void disconnectFromSupabase() { useDefaultProductionServer(); }
  // A built-in endpoint (its host under ".invalid") names no real server:
  // nothing to connect to, and no public name to choose. The mock transport
  // counts as configured. The hub's first live entry asks the same.
  static bool isConfiguredBackend(const SupabaseBackendConfig& config);

  // ---- Realtime (realtime_events.cpp) -----------------------------------------------
  void subscribeToRemoteShard(HexShardID shard);
  void refreshRemoteShardForCurrentAnchor();
  void handleRemoteShardEvent(const RegionShardEvent& event);
  void syncShardNow();

  // ---- Resets (server_resets.cpp) ----------------------------------------------------
  void clearAccountSession() override;
  void clearPlayerDataOnServerAndReconnect(const std::string& oldRemoteID, const std::string& oldDisplayName) override;
  void resetServerWorldAndReconnect() override;

  // ---- Pull (shard_pull.cpp) ---------------------------------------------------------
  void pullPlayersAndShardTiles(HexShardID shard, bool isSilentBackgroundTick, bool alignSharedTurnClockOnly,
                                PullDone done = {});
  bool isShardPullActive() const;
  std::set<HexCoordinate> protectedOptimisticCoordinates(std::optional<Date> fetchStartedAt);
  std::uint64_t computeAuthoritativeStateFingerprint() { return fingerprint_.compute(sync_.engine()); }

  // ---- Feed (shard_feed.cpp) ---------------------------------------------------------
  void refreshShardFeed(bool force);
  std::vector<RegionShardEvent> mergedShardFeed() const;

  // ---- Presence and dashboard (presence.cpp) --------------------------------------------
  void startPresenceHeartbeat();
  void touchLocalPlayerPresence();
  // The program became active (or the machine woke while it is active).
  void applicationBecameActive();
  // The program resigned active, or the machine goes to sleep.
  void applicationResignedActive();
  int onlinePlayersCount() const;
  std::vector<PlayerState> dashboardPlayers() const;
  DiplomaticRelation diplomaticStanding(const std::string& playerID) const;
  bool canJumpToBase(const PlayerState& player) const;
  void flyToPlayerBase(const PlayerState& player);
  void flyToShardEvent(const RegionShardEvent& event);
  void openDashboard(RegionDashboardTab tab);
  const QTimer* presenceHeartbeat() const { return presenceHeartbeat_.get(); }

  // Worker calls not yet answered (tests wait for none before they end).
  int pendingWork() const { return tasks_.pending(); }

 private:
  // Runs `work(client)` on the worker pool and `then(outcome, current)` on
  // the GUI thread while this object lives; `current` tells whether the
  // reset generation is still `generation` and no reset runs. Results of a
  // stale task must be dropped by `then`; it is told so it can end cleanly.
  template <class Work, class Then>
  void onWorker(int generation, Work work, Then then);
  bool isCurrent(int generation) const;

  // server_connection.cpp
  // Offline with `text`; a server that is set up is tried again later.
  void connectionFailed(const std::string& text, bool retry = true);
  void verifyPlayerRow(int generation, std::function<void()> done);
  void registerLostPlayer(int generation, int attempt, std::string name, std::function<void()> done);
  void finishConnection(int generation, std::function<void()> done);
  void replaceClient(const SupabaseBackendConfig& config);
  // pull
  void endPull();
  // Ends the pull begun in `generation`, unless a later one runs.
  void endPullOf(int generation);
  void applyPull(ShardPullReads reads, const ShardPullPlan& plan, int generation, Date startedAt, bool silent,
                 bool alignOnly, PullDone done);
  void mergePull(ShardPullReads& reads, const ShardPullPlan& plan, Date startedAt, bool silent, bool alignOnly,
                 bool wasPlacing, std::size_t ownedBefore, PullDone done);
  void enqueueIncomingTileTradeOffersToInbox();
  void serverLostPlayer(std::function<void()> done);
  // realtime
  void subscribe(HexShardID shard);
  // presence
  void writePresence(int generation);

  SyncHost& sync_;
  LiveWorldHost& host_;
  DeviceResetHooks* nextResetHooks_ = nullptr;
  // Answers are delivered here; with it they die.
  std::unique_ptr<QObject> mailbox_ = std::make_unique<QObject>();
  // The one road of every backend call and of the listener's events.
  BackendTasks tasks_{sync_};
  // The generation the running pull began in; a pull of an earlier one no
  // longer blocks (the wipe that raised it dropped that pull's answer).
  std::optional<int> activePullGeneration_;
  AuthoritativeFingerprint fingerprint_;
  // The pull's records as the worker saw them last, and what the last
  // merge took in (an unchanged pull into an untouched world skips it).
  std::shared_ptr<PullMemory> pullMemory_ = std::make_shared<PullMemory>();
  LastPullMerge lastPullMerge_;
  std::unique_ptr<QTimer> presenceHeartbeat_;
  // A server that is set up but did not answer is tried again on its own.
  std::unique_ptr<QTimer> reconnect_;
  std::vector<QMetaObject::Connection> activityObservers_;
};

template <class Work, class Then>
void LiveWorldSync::onWorker(int generation, Work work, Then then) {
  tasks_.runAndReport(generation, std::move(work),
                      [this, generation, then = std::move(then)](auto outcome, bool) mutable {
                        then(std::move(outcome.value), outcome.error, isCurrent(generation));
                      });
}

}  // namespace tilora::app
