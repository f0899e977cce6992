#pragma once
// The blocking half of a shard pull, run on a worker: the server ticks the
// GUI thread decided on, the reads one after the other, and the conversion
// of the rows into engine records. Only the tiles read may fail the pull;
// every other failed read leaves its kind absent.
#include <memory>
#include <optional>
#include <vector>

#include "app/viewmodel/sync/players_read.hpp"
#include "app/viewmodel/sync/pull_merge.hpp"
#include "app/viewmodel/sync/pull_row_conversion.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora::app {

// What the GUI thread hands the worker at the pull's start.
struct ShardPullPlan {
  HexShardID shard;
  std::vector<HexShardID> tileShards;
  // Ask the server to advance the pulled shard's raiders and structures,
  // and the structures of these other shards.
  bool tickServer = false;
  std::vector<HexShardID> otherStructureShards;
  PullRowContext context;
  // Where the worker compares the records with the last pull's.
  std::shared_ptr<PullMemory> memory;
};

struct ShardPullReads {
  bool playersObtained = false;
  // The server holds a players row, and a tile, of the local player.
  bool serverListsLocalPlayer = false;
  bool serverHasLocalTile = false;
  // The server's row of the local player holds no home base.
  bool serverRowLacksHome = false;
  std::size_t tileRowCount = 0;
  // Tile rows of the reply outside the shards the read asked for, left out:
  // a server that sends the world must not make the save hold it.
  std::size_t foreignTileRows = 0;
  // Every tile row of the reply could be read: only then may a tile the
  // reply lacks count as gone from the server.
  bool tileRowsComplete = true;
  // Rows of any of the reads that could not be decoded and were left out.
  std::size_t unreadableRows = 0;
  ConvertedPull converted;
  // Equal for equal records (see PullMemory); none without a memory.
  std::optional<std::uint64_t> pullSerial;
};

// Throws the tiles read's error unchanged.
ShardPullReads readShardPull(SupabaseGameServiceClient& client, const ShardPullPlan& plan);

// The shard's latest events, newest first, converted; none when the read
// failed.
std::optional<std::vector<RegionShardEvent>> readShardEvents(SupabaseGameServiceClient& client, HexShardID shard,
                                                             std::int64_t limit);

}  // namespace tilora::app
