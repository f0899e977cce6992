#pragma once
// The view model's online sync: the one object through which the live world
// reaches the backend. It is the commands' `CommandSyncPort` (their accepted
// commands and row writes arrive here), owns the worker road of every
// backend call (`tasks()`), and runs its families over the `SyncHost`. The
// view model owns one and installs it when it is built; tests build one over
// a recording host. GUI thread only.
#include <functional>
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/display_names.hpp"
#include "app/viewmodel/sync/envelope_submission.hpp"
#include "app/viewmodel/sync/server_writes.hpp"
#include "app/viewmodel/sync/tile_upload_queue.hpp"
#include "app/viewmodel/sync/turn_advance_writes.hpp"
#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

class OnlineSync final : public CommandSyncPort {
 public:
  explicit OnlineSync(SyncHost& host);
  ~OnlineSync() override;
  OnlineSync(const OnlineSync&) = delete;
  OnlineSync& operator=(const OnlineSync&) = delete;

  BackendTasks& tasks() { return tasks_; }

  // Follows one shard's realtime events: leaves the previous shard when it
  // differs, then subscribes again (the client keeps the newest handler),
  // each event reaching the remote-event handler on the GUI thread while the
  // reset generation of this call stands. The client calls run on the worker.
  void followShard(HexShardID shard);
  // Where the followed shard's events go; none drops them.
  void setRemoteShardEventHandler(std::function<void(const RegionShardEvent&)> handler) {
    remoteShardEventHandler_ = std::move(handler);
  }

  EnvelopeSubmission& submission() { return submission_; }
  DisplayNames& names() { return names_; }
  TileUploadQueue& tileUploads() { return tileUploads_; }

  // After a placement or a respawn: the new home base, its tiles and the
  // shard's clock go up, and the realtime subscription follows the home shard.
  void syncPlacedHomeBaseToServer() override { turns_.syncPlacedHomeBaseToServer(); }

  // Submits an action already applied to the engine outside the dispatcher:
  // it gets a sequence but no way back. Turn actions go up as a turn advance.
  void syncActionToRemote(const GameAction& action);

  // ---- CommandSyncPort ----------------------------------------------------------
  // Takes the local envelope of a command already applied to the engine; the
  // tiles it touched are worked out here from the command itself.
  void submitCanonicalEnvelope(const GameCommandEnvelope& envelope, const GameAction& localAction,
                               std::optional<HexCoordinate> target, std::optional<HexCoordinate> source) override;
  void syncTurnAdvanceToServer() override;
  bool confirmsCommands() const override;
  void syncPlayerStateToServer() override;
  void syncDiplomacyToServer(const std::string& factionID) override;
  void syncTradeRoutesToServer(const std::optional<std::string>& closedRouteID) override;

 private:
  SyncHost& host_;
  BackendTasks tasks_;
  EnvelopeSubmission submission_{host_, tasks_};
  ServerWrites writes_{host_, tasks_};
  DisplayNames names_{host_, tasks_};
  TileUploadQueue tileUploads_{host_, tasks_};
  TurnAdvanceWrites turns_{host_, tasks_, tileUploads_, [this](HexShardID shard) { followShard(shard); }};
  std::function<void(const RegionShardEvent&)> remoteShardEventHandler_;
};

}  // namespace tilora::app
