#pragma once
// The two writes that drive a shard's shared state:
//  - the home-base write, after a placement or a respawn: the player row
//    with the new home, every owned tile, the shard's turn row when it has
//    none (turn 1), the realtime subscription moved to the home shard, an
//    announcement and a pull that aligns the turn clock;
//  - the turn-advance write, after the local engine processed turns: the
//    player must still exist on the server (else this device starts afresh
//    and reconnects), the shard's turn clock moves on by one unless some
//    client moved it less than 50 seconds ago (then the server's raiders and
//    structures are ticked and the turn announced), the player and the owned
//    tiles go up, and a silent pull follows.
// Both read what they send at the call; the backend calls run one after
// another on the worker road, the tiles in chunks through the upload queue.
// The turn-advance write stops at the first check that finds the world
// reset. Offline neither sends anything.
#include <functional>
#include <optional>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/server_writes.hpp"
#include "app/viewmodel/sync/sync_host.hpp"
#include "app/viewmodel/sync/tile_upload_queue.hpp"

namespace tilora::app {

// A turn row younger than this is not advanced again.
inline constexpr double sharedTurnMinimumSeconds = 50;
inline constexpr const char* serverLostPlayerStatus = "🌐 Server reset · Choose your display name";
inline constexpr const char* syncWarningPrefix = "⚠️ Sync warning: ";

// The turn a client that processed a turn writes into the shard's row, and
// whether it advances the clock; none for a shard without a row gives turn 1.
struct SharedTurnDecision {
  std::int64_t turn = 1;
  bool advances = true;
  bool operator==(const SharedTurnDecision&) const = default;
};
SharedTurnDecision decideSharedTurn(const std::optional<SupabaseWorldShardRow>& row, Date now);

class TurnAdvanceWrites {
 public:
  // `follow` moves the realtime subscription onto a shard.
  TurnAdvanceWrites(SyncHost& host, BackendTasks& tasks, TileUploadQueue& tiles, std::function<void(HexShardID)> follow)
      : host_(host), tasks_(tasks), tiles_(tiles), follow_(std::move(follow)) {}

  void syncPlacedHomeBaseToServer();
  void syncTurnAdvanceToServer();

 private:
  struct TurnAdvance;
  void advanceSharedTurn(std::shared_ptr<TurnAdvance> write);
  void uploadPlayerAndTiles(std::shared_ptr<TurnAdvance> write);
  void closeTurnAdvance(std::shared_ptr<TurnAdvance> write);
  void createClockAnnounceAndPull(int generation, HexShardID shard, const RegionShardEvent& announcement);
  bool isCurrent(int generation) const;

  SyncHost& host_;
  BackendTasks& tasks_;
  TileUploadQueue& tiles_;
  std::function<void(HexShardID)> follow_;
};

}  // namespace tilora::app
