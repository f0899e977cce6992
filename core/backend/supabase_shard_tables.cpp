// Shard-scoped tables: diplomatic relations, allied troop loans, tile trade
// offers, trade routes, the world-shard turn clock and the raider tables. A
// backend without one of these tables reads as having it empty.
#include "core/backend/supabase_backend_replies.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora {

namespace {
// Reads and writes the tables that hang off one shard, each through the same fork: the mock
// transport goes to the in-memory client state, any other to the REST interface. Two templates
// carry the network side, one for filtered reads and one for merging upserts, and the public
// methods only supply table, key column and row type. Both templates test for a missing table
// before they validate the reply, which is what makes an absent table read as empty and swallow
// writes. The filter built here limits a read to one shard.
std::string shardFilter(HexShardID shard) {
  std::string filter = "eq.";
  filter.append(shard.id());
  return filter;
}
}  // namespace

// Row decides how the reply body is decoded. The caller supplies the complete query, including the
// shard filter; nothing is added here, so a call without one would ask for rows of all shards.
template <class Row>
std::vector<Row> SupabaseGameServiceClient::readShardTable(std::string_view table, std::vector<URLQueryItem> items) {
  const URL url = restURL(table, items);
  const HTTPResponse response = send(makeRequest(url, "GET", shardTableReadTimeout));
  if (supabase_replies::isMissingTableReply(response)) return {};
  validateHTTPResponse(response);
  return supabase_rows::decodeArray<Row>(response.body, table);
}

// A write to a missing table returns normally, so a caller cannot tell from this call that the row
// was stored.
template <class Row>
void SupabaseGameServiceClient::upsertShardTable(std::string_view table, std::string_view keyColumn, const Row& row) {
  // The key column tells the backend which existing row counts as the same one. It has to be
  // backed by a unique constraint there.
  const URL url = restURL(table, {{"on_conflict", std::string(keyColumn)}});
  HTTPRequest request = makeRequest(url, "POST", writeTimeout);
  // Turns a key collision into an update of the existing row; without this header the insert would
  // be rejected as a duplicate.
  request.headers.emplace_back("Prefer", "resolution=merge-duplicates");
  request.body = json::dump(row.toJson());
  const HTTPResponse response = send(request);
  if (supabase_replies::isMissingTableReply(response)) return;
  validateHTTPResponse(response);
}

std::vector<SupabaseDiplomaticRelationRow> SupabaseGameServiceClient::fetchDiplomaticRelations(HexShardID shard) {
  if (core_->config.isMockTransport) return core_->state.getMockRelations(shard);
  return readShardTable<SupabaseDiplomaticRelationRow>(row_tables::diplomatic_relations,
                                                       {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}});
}

std::vector<SupabaseAlliedTroopLoanRow> SupabaseGameServiceClient::fetchAlliedTroopLoans(HexShardID shard) {
  if (core_->config.isMockTransport) return core_->state.getMockAlliedLoans(shard);
  return readShardTable<SupabaseAlliedTroopLoanRow>(row_tables::allied_troop_loans,
                                                    {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}});
}

std::vector<SupabaseTileTradeOfferRow> SupabaseGameServiceClient::fetchTileTradeOffers(HexShardID shard) {
  if (core_->config.isMockTransport) return core_->state.getMockTileTradeOffers(shard);
  return readShardTable<SupabaseTileTradeOfferRow>(row_tables::tile_trade_offers,
                                                   {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}});
}

std::vector<SupabaseTradeRouteRow> SupabaseGameServiceClient::fetchTradeRoutes(HexShardID shard) {
  if (core_->config.isMockTransport) return core_->state.getMockTradeRoutes(shard);
  return readShardTable<SupabaseTradeRouteRow>(row_tables::trade_routes,
                                               {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}});
}

// An empty result means either that the shard has no row or that the table is missing; the two
// look alike to the caller.
std::optional<SupabaseWorldShardRow> SupabaseGameServiceClient::fetchWorldShard(HexShardID shard) {
  if (core_->config.isMockTransport) return core_->state.getMockShard(shard);
  auto rows = readShardTable<SupabaseWorldShardRow>(
      row_tables::world_shards, {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}, {"limit", "1"}});
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

// The mock state is not consulted for camps: a raider spawned there shows up as a player and a
// tile, not in this list.
std::vector<SupabaseRaiderCampRow> SupabaseGameServiceClient::fetchRaiderCamps(HexShardID shard) {
  if (core_->config.isMockTransport) return {};
  // Inactive camps are filtered out by the backend, so callers receive only rows whose active flag
  // is true.
  return readShardTable<SupabaseRaiderCampRow>(
      row_tables::raider_camps,
      {{row_keys::shard_id, shardFilter(shard)}, {row_keys::is_active, "eq.true"}, {"select", "*"}});
}

std::vector<SupabaseRaiderPatrolRow> SupabaseGameServiceClient::fetchRaiderPatrols(HexShardID shard) {
  if (core_->config.isMockTransport) return {};
  return readShardTable<SupabaseRaiderPatrolRow>(row_tables::raider_patrols,
                                                 {{row_keys::shard_id, shardFilter(shard)}, {"select", "*"}});
}

void SupabaseGameServiceClient::upsertDiplomaticRelation(const SupabaseDiplomaticRelationRow& row) {
  if (core_->config.isMockTransport) {
    core_->state.setMockRelation(row);
    return;
  }
  upsertShardTable(row_tables::diplomatic_relations, row_keys::relation_id, row);
}

void SupabaseGameServiceClient::upsertTradeRoute(const SupabaseTradeRouteRow& row) {
  if (core_->config.isMockTransport) {
    core_->state.setMockTradeRoute(row);
    return;
  }
  upsertShardTable(row_tables::trade_routes, row_keys::id, row);
}

// Deletes by id alone, without a shard filter. An id that matches no row is no error on the REST
// side, so repeating the call does no harm.
void SupabaseGameServiceClient::deleteTradeRoute(const std::string& id) {
  if (core_->config.isMockTransport) {
    core_->state.removeMockTradeRoute(id);
    return;
  }
  std::string filter = "eq.";
  filter.append(id);
  // This filter is the only thing that limits the DELETE to one route.
  const URL url = restURL(row_tables::trade_routes, {{row_keys::id, filter}});
  const HTTPResponse response = send(makeRequest(url, "DELETE", writeTimeout));
  if (supabase_replies::isMissingTableReply(response)) return;
  validateHTTPResponse(response);
}

// Keyed by the shard id, so a shard has one clock row and each write merges into it.
void SupabaseGameServiceClient::upsertWorldShard(const SupabaseWorldShardRow& row) {
  if (core_->config.isMockTransport) {
    core_->state.setMockShard(row);
    return;
  }
  upsertShardTable(row_tables::world_shards, row_keys::shard_id, row);
}

}  // namespace tilora
