// Clearing one player's data and resetting the whole shared world.
#include "core/backend/supabase_backend_replies.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora {

namespace {

// Builds the value of an "or" query item that matches a row when either column equals the value.
// For faction_a, faction_b and p1 it gives "(faction_a.eq.p1,faction_b.eq.p1)"; the parentheses
// and the comma are part of PostgREST's syntax.
std::string eitherColumn(std::string_view a, std::string_view b, std::string_view value) {
  std::string filter = "(";
  filter.append(a);
  filter.append(".eq.");
  filter.append(value);
  filter.push_back(',');
  filter.append(b);
  filter.append(".eq.");
  filter.append(value);
  filter.push_back(')');
  return filter;
}

std::string eqFilter(std::string_view value) {
  std::string filter = "eq.";
  filter.append(value);
  return filter;
}

}  // namespace

// The missing-table check comes before validation, so that reply ends the call quietly. Other
// replies still reach validateHTTPResponse.
void SupabaseGameServiceClient::deleteRowsAllowingMissingTable(std::string_view table,
                                                               const std::vector<URLQueryItem>& queryItems) {
  const HTTPResponse response = send(makeRequest(restURL(table, queryItems), "DELETE", writeTimeout));
  if (supabase_replies::isMissingTableForDelete(response)) return;
  validateHTTPResponse(response);
}

// Makes no exception for a missing table: the reply goes straight to validation.
void SupabaseGameServiceClient::deleteRowsStrict(std::string_view table, const std::vector<URLQueryItem>& queryItems) {
  validateHTTPResponse(send(makeRequest(restURL(table, queryItems), "DELETE", writeTimeout)));
}

// With the mock transport only the mock state changes. Otherwise the deletes are separate requests
// with no transaction around them, so an exception part-way leaves the earlier ones done. The
// player goes last, so a run that stops early has not yet reached the player's own delete and can
// be repeated.
void SupabaseGameServiceClient::clearPlayerBackendData(const std::string& playerID) {
  if (core_->config.isMockTransport) {
    core_->state.deleteMockTiles(playerID);
    core_->state.deleteMockRelations(playerID);
    core_->state.deleteMockTradeRoutes(playerID);
    core_->state.removeMockPlayer(playerID);
    return;
  }
  deleteTiles(playerID);
  deleteRowsAllowingMissingTable(row_tables::diplomatic_relations,
                                 {{"or", eitherColumn(row_keys::faction_a, row_keys::faction_b, playerID)}});
  deleteRowsAllowingMissingTable(row_tables::trade_routes,
                                 {{"or", eitherColumn(row_keys::owner_id, row_keys::partner_id, playerID)}});
  deleteRowsAllowingMissingTable(row_tables::allied_troop_loans,
                                 {{"or", eitherColumn(row_keys::lender_id, row_keys::borrower_id, playerID)}});
  deleteRowsAllowingMissingTable(row_tables::tile_trade_offers,
                                 {{"or", eitherColumn(row_keys::proposer_id, row_keys::recipient_id, playerID)}});
  // The log is matched on a single player column, so plain equality is enough here.
  deleteRowsAllowingMissingTable(row_tables::action_idempotency_log, {{row_keys::player_id, eqFilter(playerID)}});
  deletePlayer(playerID);
}

void SupabaseGameServiceClient::resetEntireServerWorld() {
  if (core_->config.isMockTransport) {
    core_->state.resetMockServerWorld();
    return;
  }
  // Holds for each row that has a coordinate id, so the delete covers the table without listing
  // keys.
  const std::vector<URLQueryItem> anyCoordinate = {{row_keys::coord_id, "not.is.null"}};
  deleteRowsStrict(row_tables::hex_tiles, anyCoordinate);
  struct Step {
    std::string_view table;
    std::string_view keyColumn;
  };
  // Deleted in this order, before the players. Each table is paired with its own column, since the
  // filter must name one that exists there.
  constexpr Step optionalTables[] = {
      {row_tables::diplomatic_relations, row_keys::relation_id},
      {row_tables::trade_routes, row_keys::id},
      {row_tables::allied_troop_loans, row_keys::id},
      {row_tables::tile_trade_offers, row_keys::id},
      {row_tables::raider_patrols, row_keys::id},
      {row_tables::raider_camps, row_keys::id},
      {row_tables::shard_events, row_keys::id},
      {row_tables::action_idempotency_log, "idempotency_key"},
      {row_tables::world_shards, row_keys::shard_id},
      {"hex_shards", row_keys::shard_id},
  };
  for (const Step& step : optionalTables) {
    deleteRowsAllowingMissingTable(step.table, {{std::string(step.keyColumn), "not.is.null"}});
  }
  // Runs after the other deletes, so an exception in an earlier step leaves the player rows in
  // place.
  deleteRowsStrict(row_tables::players, {{row_keys::id, "not.is.null"}});
}

}  // namespace tilora
