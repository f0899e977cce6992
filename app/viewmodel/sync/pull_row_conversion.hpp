#pragma once
// Turns the backend rows of a shard pull into the engine's records on this
// device's local grid: the server's id of the local player becomes the
// engine's local id, and every canonical coordinate is placed around the
// current anchor. Pure functions of their inputs, safe on a worker thread;
// only the diplomacy overrides, which read the dispatcher and the engine,
// run on the GUI thread just before the merge.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/supabase_diplomacy_rows.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_world_rows.hpp"
#include "core/base/date.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/allied_troop_loan.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/trade_route.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora::app {

// What the conversion needs besides the rows, taken on the GUI thread.
struct PullRowContext {
  std::string remotePlayerID;
  GeoCoordinate anchor;
  // The stored faction colour preference, when one is stored.
  std::optional<std::string> storedFactionColor;
  // The local player's faction colour as the engine has it now.
  std::string localFactionColor;
  Date now;
};

// The rows one pull read; an absent kind is a read that failed. The world
// shard is absent too when the shard has no row.
struct PulledRows {
  std::vector<SupabasePlayerRow> players;
  std::vector<SupabaseHexTileRow> tiles;
  std::optional<std::vector<SupabaseDiplomaticRelationRow>> relations;
  std::optional<std::vector<SupabaseTradeRouteRow>> tradeRoutes;
  std::optional<std::vector<SupabaseAlliedTroopLoanRow>> troopLoans;
  std::optional<std::vector<SupabaseTileTradeOfferRow>> tileTradeOffers;
  std::optional<SupabaseWorldShardRow> worldShard;
};

// The converted records, in the shapes the reconciliation takes; an absent
// kind keeps the engine's own data of that kind.
struct ConvertedPull {
  std::vector<HexTile> tiles;
  std::vector<PlayerState> players;
  std::map<std::string, ResourceBundle> playerResources;
  std::optional<std::map<std::string, DiplomaticRelation>> localRelations;
  std::optional<std::map<std::string, DiplomaticRelation>> pairwiseRelations;
  std::optional<std::vector<TradeRoute>> tradeRoutes;
  std::optional<std::vector<AlliedTroopLoan>> troopLoans;
  std::optional<std::vector<TileTradeOffer>> tileTradeOffers;
  std::optional<std::int64_t> sharedTurn;
  std::optional<Date> sharedLastTurnAt;
  bool operator==(const ConvertedPull&) const = default;
};

// The colour a rival in the local player's own colour (or in the cyan the
// local teal is confused with) is shown in, and the computer default.
inline constexpr std::string_view rivalClashColor = "#E63946";
// The local colour when the stored or served one is unusable.
inline constexpr std::string_view localFallbackColor = "#00E5FF";

std::string localPlayerID(const std::string& rowID, const std::string& remotePlayerID);

PlayerState playerFromRow(const SupabasePlayerRow& row, const PullRowContext& context);
HexTile localTileFromRow(const SupabaseHexTileRow& row, const PullRowContext& context);

// The local player's relations toward each faction the server lists, and
// every pair's relation keyed by the engine's pair key.
std::map<std::string, DiplomaticRelation> localRelationsFromRows(
    const std::vector<SupabaseDiplomaticRelationRow>& rows, const std::string& remotePlayerID);
std::map<std::string, DiplomaticRelation> pairwiseRelationsFromRows(
    const std::vector<SupabaseDiplomaticRelationRow>& rows, const std::string& remotePlayerID);

std::vector<TradeRoute> tradeRoutesFromRows(const std::vector<SupabaseTradeRouteRow>& rows,
                                            const PullRowContext& context);
std::vector<AlliedTroopLoan> troopLoansFromRows(const std::vector<SupabaseAlliedTroopLoanRow>& rows,
                                                const PullRowContext& context);
std::vector<TileTradeOffer> tileTradeOffersFromRows(const std::vector<SupabaseTileTradeOfferRow>& rows,
                                                    const PullRowContext& context);

// Every kind at once; the relation map still lacks the local overrides.
ConvertedPull convertPulledRows(const PulledRows& rows, const PullRowContext& context);

// The local player's own diplomacy the server has not confirmed: a recent
// change fills in a faction the server does not list, and a diplomacy
// command still unanswered keeps the engine's current relation whatever
// the server sent.
void applyLocalDiplomacyOverrides(std::map<std::string, DiplomaticRelation>& relations,
                                  const std::map<std::string, DiplomaticRelation>& recentChanges,
                                  const GameActionDispatcher& dispatcher, const GameWorldEngine& engine);

}  // namespace tilora::app
