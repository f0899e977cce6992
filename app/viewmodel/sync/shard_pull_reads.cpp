// The worker half of a shard pull.
#include "app/viewmodel/sync/shard_pull_reads.hpp"

#include <set>

#include "core/backend/unreadable_row_tally.hpp"

namespace tilora::app {

namespace {

// Turns a standard exception of one read into an absent value, so the reads after it still run.
// The tiles read does not go through here, and its error therefore leaves readShardPull.
template <class F>
auto absentOnFailure(F&& read) -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

template <class F>
void ignoringFailure(F&& call) {
  try {
    call();
  } catch (const std::exception&) {
  }
}

}  // namespace

ShardPullReads readShardPull(SupabaseGameServiceClient& client, const ShardPullPlan& plan) {
  const supabase_rows::UnreadableRowTally unreadable;
  if (plan.tickServer) {
    // The ticks come before the reads, so the rows can already show their effect. Each is guarded
    // by itself, so one failure does not stop the next.
    ignoringFailure([&] { client.tickShardRaiders(plan.shard); });
    ignoringFailure([&] { client.tickShardStructures(plan.shard, false); });
    for (HexShardID other : plan.otherStructureShards) {
      ignoringFailure([&] { client.tickShardStructures(other, false); });
    }
  }
  PulledRows rows;
  ShardPullReads out;
  PlayersRead players = fetchPlayersResiliently(client);
  out.playersObtained = players.obtained;
  rows.players = std::move(players.rows);
  auto tiles = client.fetchTileRows(plan.tileShards);
  out.tileRowsComplete = tiles.complete();
  rows.tiles = std::move(tiles.rows);
  // By the tile's own place, whatever shard the row names.
  const std::set<HexShardID> asked(plan.tileShards.begin(), plan.tileShards.end());
  // Completeness was taken above, so erasing these rows does not make the reply count as
  // incomplete.
  out.foreignTileRows = std::erase_if(rows.tiles, [&](const SupabaseHexTileRow& row) {
    return !asked.contains(HexCoordinate(row.q(), row.r()).shardID());
  });
  rows.relations = absentOnFailure([&] { return client.fetchDiplomaticRelations(plan.shard); });
  rows.tradeRoutes = absentOnFailure([&] { return client.fetchTradeRoutes(plan.shard); });
  rows.troopLoans = absentOnFailure([&] { return client.fetchAlliedTroopLoans(plan.shard); });
  rows.tileTradeOffers = absentOnFailure([&] { return client.fetchTileTradeOffers(plan.shard); });
  if (auto shard = absentOnFailure([&] { return client.fetchWorldShard(plan.shard); })) rows.worldShard = *shard;

  const std::string& remote = plan.context.remotePlayerID;
  for (const auto& row : rows.players) {
    if (row.id() != remote) continue;
    out.serverListsLocalPlayer = true;
    // A row with only one of the two coordinates also counts as having no home.
    out.serverRowLacksHome = !row.homeQ() || !row.homeR();
  }
  // Runs after the foreign rows were erased, so a tile of ours outside the shards asked for does
  // not count here.
  for (const auto& row : rows.tiles) out.serverHasLocalTile |= row.ownerId() == remote;
  out.tileRowCount = rows.tiles.size();
  out.unreadableRows = unreadable.count();
  out.converted = convertPulledRows(rows, plan.context);
  // The serial stands for the records as the server sent them, before mergePull lays local
  // diplomacy over them.
  if (plan.memory) out.pullSerial = plan.memory->remember(out.converted);
  return out;
}

std::optional<std::vector<RegionShardEvent>> readShardEvents(SupabaseGameServiceClient& client, HexShardID shard,
                                                             std::int64_t limit) {
  // All or nothing: if converting the third row throws, the two already converted are dropped as
  // well.
  try {
    std::vector<RegionShardEvent> events;
    for (const auto& row : client.fetchShardEvents(shard, limit)) events.push_back(row.toRegionShardEvent());
    return events;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tilora::app
