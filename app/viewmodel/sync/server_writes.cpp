// The player, diplomacy and trade-route writes; see server_writes.hpp.
#include "app/viewmodel/sync/server_writes.hpp"

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "core/backend/supabase_row_keys.hpp"

#include <algorithm>

namespace tilora::app {
namespace {

// Turns the local player's state into backend rows and queues the calls that write them. The free
// functions read the host and build plain values; the ServerWrites methods check whether a write
// may go out, build those values at once and hand them by copy to runInTurn, so the worker never
// reads live game state. The engine knows the local player by this fixed id, while the rows carry
// the persistent remote id, and coordinates are moved to the canonical grid with the host's
// anchor.
const std::string writesLocalID(GameWorldEngine::localPlayerID);

}  // namespace

void PlayerRowArguments::upsert(SupabaseGameServiceClient& client) const {
  client.upsertPlayer(id, username, gameCenterId, factionName, colorHex, reserveLR, resources, homeCoordinate,
                      isPrivacySafe, clearHomeCoordinate, diplomacyKarma);
}

HexCoordinate canonicalHomeCoordinate(SyncHost& host) {
  return toCanonicalHex(host.localPlayer().homeBaseCoordinate, host.anchorCoordinate());
}

PlayerRowArguments playerRowArguments(SyncHost& host) {
  const PlayerState player = host.localPlayer();
  PlayerRowArguments row;
  row.id = host.persistentRemotePlayerID();
  // The username and the faction name come from different sources, the host and the engine's
  // player record, and need not be equal.
  row.username = host.remoteDisplayName();
  row.gameCenterId = host.authenticatedGameCenterID();
  row.factionName = player.displayName;
  row.colorHex = player.factionColorHex;
  row.reserveLR = player.lrBalance;
  // The resources are looked up under the engine's local id, not under the remote id that goes
  // into the row.
  row.resources = host.engine().resources(writesLocalID);
  // An empty coordinate together with clearHomeCoordinate false means no change. Sending the
  // coordinate during placement would publish a base the player has not settled on.
  if (!host.isPlacingHomeBase()) row.homeCoordinate = canonicalHomeCoordinate(host);
  row.isPrivacySafe = player.isPrivacySafeHomeBase;
  row.clearHomeCoordinate = false;
  row.diplomacyKarma = player.diplomacyKarma;
  return row;
}

SupabaseDiplomaticRelationRow diplomacyRow(SyncHost& host, const std::string& factionID, Date now) {
  const HexShardID shard = activeCanonicalShardID(host);
  const std::string self = host.persistentRemotePlayerID();
  const std::string status(rawValue(host.engine().diplomaticRelation(factionID)));
  // The two ids are stored in string order, so both sides describe the pair alike: "m7" toward
  // "b2" and "b2" toward "m7" both give "b2" first and "m7" second.
  return SupabaseDiplomaticRelationRow(SupabaseDiplomaticRelationRow::makeRelationID(self, factionID, shard),
                                       shard.description(), std::min(self, factionID), std::max(self, factionID),
                                       status, now);
}

std::vector<SupabaseTradeRouteRow> tradeRouteRows(SyncHost& host) {
  const GameWorldEngine& engine = host.engine();
  const std::string shard = activeCanonicalShardID(host).description();
  const std::string self = host.persistentRemotePlayerID();
  const GeoCoordinate anchor = host.anchorCoordinate();
  std::vector<SupabaseTradeRouteRow> rows;
  for (const TradeRoute& route : engine.tradeRoutes()) {
    if (engine.aiFactions().count(route.partnerFactionId()) != 0) continue;
    // A route in which the local player is only the partner is its owner's to write.
    if (route.ownerFactionId() != writesLocalID) continue;
    // Both ends use the same anchor, read once before the loop, so all the rows of one write share
    // one grid.
    const HexCoordinate origin = toCanonicalHex(route.sourceCoordinate(), anchor);
    const HexCoordinate destination = toCanonicalHex(route.destinationCoordinate(), anchor);
    // The owner is written as the remote id, because the engine's local id means the player of
    // whichever device reads it.
    rows.emplace_back(route.id(), shard, self, route.partnerFactionId(), origin.q, origin.r, destination.q,
                      destination.r, route.turnsActive, route.yieldBonus, route.intervalTurns,
                      route.offeredResources, route.requestedResources, std::string(rawValue(route.status)),
                      route.lastExecutedTurn, route.cyclesCompleted);
  }
  return rows;
}

void ServerWrites::syncPlayerStateToServer() {
  // A write during a reset could put back a row that the reset is removing, and before
  // registration there is no confirmed row to update.
  if (host_.isBackendResetInProgress() || !host_.hasRegisteredPlayerOnServer()) return;
  if (!host_.isBackendOnline()) return;
  const PlayerRowArguments row = playerRowArguments(host_);
  // The row is captured by value: the call runs later on the worker, when the player's state may
  // have moved on.
  tasks_.runInTurn(tasks_.generation(), {[row](SupabaseGameServiceClient& client) { row.upsert(client); }}, {});
}

void ServerWrites::syncDiplomacyToServer(const std::string& factionID) {
  if (host_.engine().aiFactions().count(factionID) != 0) return;
  if (!host_.isBackendOnline()) return;
  const Date now = host_.clock().now();
  const SupabaseDiplomaticRelationRow row = diplomacyRow(host_, factionID, now);
  const HexShardID shard = activeCanonicalShardID(host_);
  const std::string self = host_.persistentRemotePlayerID();
  const int generation = tasks_.generation();
  // The follow-up captures these references instead of this, so it does not need the ServerWrites
  // object to be alive any more. The host and the task queue must still outlive it.
  SyncHost& host = host_;
  BackendTasks& tasks = tasks_;
  tasks_.runInTurn(generation, {[row](SupabaseGameServiceClient& client) { client.upsertDiplomaticRelation(row); }},
                   [&host, &tasks, generation, row, shard, self, factionID] {
                     // Built once the row was sent, with the name of that moment.
                     const RegionShardEvent event(UUID::random(), host.clock().now(), shard, std::nullopt,
                                                  host.remoteDisplayName() + " set diplomacy to " + row.status(),
                                                  "diplomacyUpdate",
                                                  std::map<std::string, std::string>{
                                                      {row_keys::playerID, self},
                                                      {row_keys::targetFactionID, factionID}});
                     // Queued under the generation of the row write, so a wipe between the two
                     // voids the announcement as well.
                     tasks.runInTurn(generation,
                                     {[event](SupabaseGameServiceClient& client) { client.publishShardEvent(event); }},
                                     {});
                   });
}

void ServerWrites::syncTradeRoutesToServer(const std::optional<std::string>& closedRouteID) {
  if (!host_.isBackendOnline()) return;
  // Calls run in the order they are added. A closed route and two owned ones give three: the
  // delete, then two upserts.
  std::vector<BackendCall> calls;
  if (closedRouteID) {
    calls.push_back([id = *closedRouteID](SupabaseGameServiceClient& client) { client.deleteTradeRoute(id); });
  }
  for (SupabaseTradeRouteRow& row : tradeRouteRows(host_)) {
    // Each call owns its row. Moving out of the vector is fine, since it is a temporary that lives
    // just as long as the loop.
    calls.push_back([row = std::move(row)](SupabaseGameServiceClient& client) { client.upsertTradeRoute(row); });
  }
  tasks_.runInTurn(tasks_.generation(), std::move(calls), {});
}

}  // namespace tilora::app
