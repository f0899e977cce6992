// The home-base and turn-advance writes; see turn_advance_writes.hpp.
#include "app/viewmodel/sync/turn_advance_writes.hpp"

#include <limits>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora::app {
namespace {

// Carries the local player's row and owned tiles to the server in chains of backend calls, each
// started from the answer of the one before. The home-base chain stops at a failed player or tile
// write, while the turn chain mostly passes failures over and stops when its generation is
// outdated or a reset is under way. Both take their rows from the engine before the first call and
// hand the tiles to the shared upload queue, whose callback continues the chain. Both end in a
// pull of players and shard tiles.
const std::string turnLocalID(GameWorldEngine::localPlayerID);

}  // namespace

// Example: with the row at turn 7, a last turn 20 seconds ago gives 7 without an advance, and one
// exactly 50 seconds ago gives 8 with one. A row without a last-turn time advances as well.
SharedTurnDecision decideSharedTurn(const std::optional<SupabaseWorldShardRow>& row, Date now) {
  if (!row) return {1, true};
  // A time in the future counts as recent as well.
  if (row->lastTurnAt() && now.secondsSince(*row->lastTurnAt()) < sharedTurnMinimumSeconds) {
    return {row->currentTurn(), false};
  }
  // The last turn there is stays the last.
  if (row->currentTurn() == std::numeric_limits<std::int64_t>::max()) return {row->currentTurn(), false};
  return {row->currentTurn() + 1, true};
}

// ---- Home base -------------------------------------------------------------------------

void TurnAdvanceWrites::syncPlacedHomeBaseToServer() {
  const HexShardID shard = activeCanonicalShardID(host_);
  if (!host_.isBackendOnline()) {
    // Offline the shard is still recorded as connected, though nothing is written.
    host_.setConnectedShardID(shard);
    return;
  }
  const PlayerState player = host_.localPlayer();
  const HexCoordinate home = canonicalHomeCoordinate(host_);
  PlayerRowArguments row = playerRowArguments(host_);
  row.factionName = row.username;
  row.homeCoordinate = home;
  row.clearHomeCoordinate = false;
  row.diplomacyKarma = std::nullopt;

  GameWorldEngine& engine = host_.engine();
  const CanonicalFrame frame = canonicalFrame(host_);
  // One frame and one time serve every row, so the tiles of a write agree with each other.
  const Date now = host_.clock().now();
  std::vector<SupabaseHexTileRow> tiles;
  for (const HexTile& tile : engine.ownedTiles(turnLocalID)) tiles.push_back(canonicalRow(tile, frame, now));
  // With no owned tile in the engine, the tile under the home base is sent alone, so the upload is
  // not empty.
  if (tiles.empty()) tiles.push_back(canonicalRow(engine.tile(player.homeBaseCoordinate), frame, now));

  // The subscription moves before the first write is started, so it does not depend on whether the
  // writes succeed.
  follow_(shard);

  const int generation = tasks_.generation();
  // The id and time are fixed here, but the event is published only after the player row, the
  // tiles and the clock step.
  const RegionShardEvent announcement(UUID::random(), now, shard, home, row.username + " established a Home Base",
                                      "placeHomeBase",
                                      std::map<std::string, std::string>{{row_keys::playerID, row.id}});
  // The player row and then the tiles; the first failure ends the write
  // (tiles the server did not take stay in the queue for its retry).
  tasks_.run(
      generation, [row](SupabaseGameServiceClient& client) { row.upsert(client); },
      [this, generation, shard, announcement, tiles](BackendOutcome<BackendDone> player) mutable {
        if (!player.ok()) {
          host_.setMultiplayerStatus(syncWarningPrefix + player.error);
          return;
        }
        // The queue also calls this at its first failure. The chain then ends with a warning: the
        // queue retries the rows by itself, but that retry does not bring back the clock step or
        // the announcement.
        const auto uploaded = [this, generation, shard, announcement](const std::optional<std::string>& failure) {
          if (!tasks_.isCurrent(generation)) return;
          if (failure) {
            host_.setMultiplayerStatus(syncWarningPrefix + *failure);
            return;
          }
          createClockAnnounceAndPull(generation, shard, announcement);
        };
        tiles_.send(generation, std::move(tiles), uploaded);
      });
}

void TurnAdvanceWrites::createClockAnnounceAndPull(int generation, HexShardID shard,
                                                   const RegionShardEvent& announcement) {
  const Date at = host_.clock().now();
  tasks_.run(
      generation,
      [shard, at](SupabaseGameServiceClient& client) {
        std::optional<SupabaseWorldShardRow> existing;
        try {
          existing = client.fetchWorldShard(shard);
        } catch (const std::exception&) {
          // Read as a shard without a clock.
        }
        // An existing clock is left as it is; placing a home does not advance the turn.
        if (!existing) client.upsertWorldShard(SupabaseWorldShardRow(shard.id(), 1, at));
      },
      [this, generation, shard, announcement](BackendOutcome<BackendDone>) {
        host_.setHasCompletedInitialServerUpload(true);
        tasks_.runInTurn(generation,
                         {[announcement](SupabaseGameServiceClient& client) { client.publishShardEvent(announcement); }},
                         [this, shard] { host_.pullPlayersAndShardTiles(shard, false, true, {}); });
      });
}

// ---- Turn advance --------------------------------------------------------------------------

struct TurnAdvanceWrites::TurnAdvance {
  int generation = 0;
  HexShardID shard;
  PlayerRowArguments player;
  // Moved into the upload queue by uploadPlayerAndTiles, so it must not be read after that step.
  std::vector<SupabaseHexTileRow> tiles;
  std::optional<HexCoordinate> home;
  // Holds only its defaults until advanceSharedTurn has read the shard's row; the later steps rely
  // on it.
  SharedTurnDecision decision;
  bool isMock = false;
};

bool TurnAdvanceWrites::isCurrent(int generation) const {
  // Both tests are needed: a reset can be in progress while the generation is still the current
  // one.
  return tasks_.isCurrent(generation) && !host_.isBackendResetInProgress();
}

void TurnAdvanceWrites::syncTurnAdvanceToServer() {
  if (host_.isBackendResetInProgress() || !host_.hasRegisteredPlayerOnServer()) return;
  if (!host_.isBackendOnline()) return;
  auto write = std::make_shared<TurnAdvance>();
  write->generation = tasks_.generation();
  write->shard = activeCanonicalShardID(host_);
  write->player = playerRowArguments(host_);
  write->home = write->player.homeCoordinate;
  const CanonicalFrame frame = canonicalFrame(host_);
  const Date now = host_.clock().now();
  // The rows are fixed now. A tile that changes while the calls run goes up in its new state only
  // with a later write.
  for (const HexTile& tile : host_.engine().ownedTiles(turnLocalID)) write->tiles.push_back(canonicalRow(tile, frame, now));
  const auto client = host_.serviceClient();
  // Without a client this is false, so the write is treated as one to a real server.
  write->isMock = client && client->config().isMockTransport;

  // Is the player still on the server? One row read by id: a missing row
  // is never mistaken for a full table cut short.
  tasks_.run(
      write->generation, [id = write->player.id](SupabaseGameServiceClient& c) { return c.fetchPlayer(id); },
      [this, write](BackendOutcome<std::optional<SupabasePlayerRow>> found) {
        if (!isCurrent(write->generation)) return;
        // Only a read that succeeded and found no row means the player is gone. A failed read
        // proves nothing, so the write goes on.
        if (found.ok() && !found.value->has_value()) {
          // Until a later read agrees, this turn's write waits for the next.
          if (host_.resetAfterServerLostPlayer(serverLostPlayerStatus)) host_.connectAndVerifyServer();
          return;
        }
        if (found.ok()) host_.noteServerListsPlayer();
        advanceSharedTurn(write);
      });
}

void TurnAdvanceWrites::advanceSharedTurn(std::shared_ptr<TurnAdvance> write) {
  tasks_.run(
      write->generation,
      [shard = write->shard](SupabaseGameServiceClient& c) -> std::optional<SupabaseWorldShardRow> {
        return c.fetchWorldShard(shard);
      },
      [this, write](BackendOutcome<std::optional<SupabaseWorldShardRow>> row) {
        // A failed read counts as a shard without a clock.
        write->decision =
            decideSharedTurn(row.ok() ? *row.value : std::optional<SupabaseWorldShardRow>(), host_.clock().now());
        if (!write->decision.advances) {
          // The clock stays, but this player's own row and tiles must still reach the server.
          uploadPlayerAndTiles(write);
          return;
        }
        const SupabaseWorldShardRow advanced(write->shard.id(), write->decision.turn, host_.clock().now());
        tasks_.runInTurn(
            write->generation, {[advanced](SupabaseGameServiceClient& c) { c.upsertWorldShard(advanced); }},
            [this, write] {
              // A mock transport gets no raider tick; closeTurnAdvance leaves out the structure
              // tick in the same way.
              if (write->isMock) {
                uploadPlayerAndTiles(write);
                return;
              }
              // The time is noted before the tick is sent, so it records the attempt and not its
              // success.
              host_.lastRaiderServerTickByShard()[write->shard] = host_.clock().now();
              tasks_.runInTurn(write->generation,
                               {[shard = write->shard](SupabaseGameServiceClient& c) { c.tickShardRaiders(shard); }},
                               [this, write] { uploadPlayerAndTiles(write); });
            });
      });
}

void TurnAdvanceWrites::uploadPlayerAndTiles(std::shared_ptr<TurnAdvance> write) {
  if (!isCurrent(write->generation)) return;
  // The player row, then the tiles; a failed write is passed over. A server
  // reset stops the upload before the next chunk.
  tasks_.runInTurn(write->generation, {[player = write->player](SupabaseGameServiceClient& c) { player.upsert(c); }},
                   [this, write] {
                     // Checked again because the player write took time. Calling send() with an
                     // outdated generation would make the queue forget the rows of the newer one.
                     if (!isCurrent(write->generation)) return;
                     tiles_.send(write->generation, std::move(write->tiles),
                                 [this, write](const std::optional<std::string>&) { closeTurnAdvance(write); });
                   });
}

void TurnAdvanceWrites::closeTurnAdvance(std::shared_ptr<TurnAdvance> write) {
  if (!isCurrent(write->generation)) return;
  const auto pull = [this, write] { host_.pullPlayersAndShardTiles(write->shard, true, false, {}); };
  // No turn was advanced by this write, so there are no structures to tick and nothing to
  // announce.
  if (!write->decision.advances) {
    pull();
    return;
  }
  // The calls run in the order they are added: structures first, then the event, and the pull last
  // so that it can read their results.
  std::vector<BackendCall> closing;
  if (!write->isMock) {
    closing.push_back([shard = write->shard](SupabaseGameServiceClient& c) { c.tickShardStructures(shard, false); });
  }
  // Example: a decision for turn 8 gives the text "Turn 8 advanced on shard" and the detail "turn"
  // with the value "8".
  const RegionShardEvent event(
      UUID::random(), host_.clock().now(), write->shard, write->home,
      "Turn " + std::to_string(write->decision.turn) + " advanced on shard", "turnAdvance",
      std::map<std::string, std::string>{{row_keys::playerID, write->player.id},
                                         {"turn", std::to_string(write->decision.turn)}});
  closing.push_back([event](SupabaseGameServiceClient& c) { c.publishShardEvent(event); });
  tasks_.runInTurn(write->generation, std::move(closing), pull);
}

}  // namespace tilora::app
