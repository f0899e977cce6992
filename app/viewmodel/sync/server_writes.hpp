#pragma once
// The local player's state written straight into the backend tables: the
// player row, the relation with one faction (announced as a shard event)
// and the player's trade routes. Every write reads what it sends at the call
// and then runs its backend calls one after another on the worker road; a
// failed call is dropped quietly (the next write sends the then-current
// state again). Offline, nothing is sent. A wipe to a fresh install voids a
// write still out.
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/sync_host.hpp"
#include "core/backend/supabase_diplomacy_rows.hpp"

namespace tilora::app {

// The arguments of one player-row upsert.
struct PlayerRowArguments {
  std::string id;
  std::string username;
  std::optional<std::string> gameCenterId;
  std::string factionName;
  std::string colorHex;
  std::int64_t reserveLR = 0;
  std::optional<ResourceBundle> resources;
  std::optional<HexCoordinate> homeCoordinate;
  bool isPrivacySafe = false;
  bool clearHomeCoordinate = false;
  std::optional<std::int64_t> diplomacyKarma;

  void upsert(SupabaseGameServiceClient& client) const;
  bool operator==(const PlayerRowArguments&) const = default;
};

// The local player's home base on the canonical grid.
HexCoordinate canonicalHomeCoordinate(SyncHost& host);
// The player write's arguments, read now: no home coordinate while the home
// base is being placed (and the server's is left alone), the karma given.
PlayerRowArguments playerRowArguments(SyncHost& host);
// The relation row between the local player and `factionID` in the active shard.
SupabaseDiplomaticRelationRow diplomacyRow(SyncHost& host, const std::string& factionID, Date now);
// A row for every route the local player owns with a partner that is not a
// computer faction, in the engine's order.
std::vector<SupabaseTradeRouteRow> tradeRouteRows(SyncHost& host);

class ServerWrites {
 public:
  ServerWrites(SyncHost& host, BackendTasks& tasks) : host_(host), tasks_(tasks) {}

  // Nothing while a server reset runs or before the player was registered.
  void syncPlayerStateToServer();
  // Relations with computer factions stay local.
  void syncDiplomacyToServer(const std::string& factionID);
  // Deletes the closed route first, when there is one, then writes every route.
  void syncTradeRoutesToServer(const std::optional<std::string>& closedRouteID);

 private:
  SyncHost& host_;
  BackendTasks& tasks_;
};

}  // namespace tilora::app
