// Clearing one player's data and resetting the whole shared world.
#include "core/backend/supabase_backend_replies.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"

namespace tilora {

namespace {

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

void SupabaseGameServiceClient::deleteRowsAllowingMissingTable(std::string_view table,
                                                               const std::vector<URLQueryItem>& queryItems) {
  const HTTPResponse response = send(makeRequest(restURL(table, queryItems), "DELETE", writeTimeout));
  if (supabase_replies::isMissingTableForDelete(response)) return;
  validateHTTPResponse(response);
}

void SupabaseGameServiceClient::deleteRowsStrict(std::string_view table, const std::vector<URLQueryItem>& queryItems) {
  validateHTTPResponse(send(makeRequest(restURL(table, queryItems), "DELETE", writeTimeout)));
}

void SupabaseGameServiceClient::clearPlayerBackendData(const std::string& playerID) {
  if (core_->config.isMockTransport) {
    core_->state.deleteMockTiles(playerID);
    core_->state.deleteMockRelations(playerID);
    core_->state.deleteMockTradeRoutes(playerID);
    core_->state.removeMockPlayer(playerID);
    return;
  }
  deleteTiles(playerID);
  deleteRowsAllowingMissingTable("diplomatic_relations", {{"or", eitherColumn("faction_a", "faction_b", playerID)}});
  deleteRowsAllowingMissingTable("trade_routes", {{"or", eitherColumn("owner_id", "partner_id", playerID)}});
  deleteRowsAllowingMissingTable("allied_troop_loans", {{"or", eitherColumn("lender_id", "borrower_id", playerID)}});
  deleteRowsAllowingMissingTable("tile_trade_offers",
                                 {{"or", eitherColumn("proposer_id", "recipient_id", playerID)}});
  deleteRowsAllowingMissingTable("action_idempotency_log", {{"player_id", eqFilter(playerID)}});
  deletePlayer(playerID);
}

void SupabaseGameServiceClient::resetEntireServerWorld() {
  if (core_->config.isMockTransport) {
    core_->state.resetMockServerWorld();
    return;
  }
  const std::vector<URLQueryItem> anyCoordinate = {{"coord_id", "not.is.null"}};
  deleteRowsStrict("hex_tiles", anyCoordinate);
  struct Step {
    std::string_view table;
    std::string_view keyColumn;
  };
  constexpr Step optionalTables[] = {
      {"diplomatic_relations", "relation_id"}, {"trade_routes", "id"},
      {"allied_troop_loans", "id"},            {"tile_trade_offers", "id"},
      {"raider_patrols", "id"},                {"raider_camps", "id"},
      {"shard_events", "id"},                  {"action_idempotency_log", "idempotency_key"},
      {"world_shards", "shard_id"},            {"hex_shards", "shard_id"},
  };
  for (const Step& step : optionalTables) {
    deleteRowsAllowingMissingTable(step.table, {{std::string(step.keyColumn), "not.is.null"}});
  }
  deleteRowsStrict("players", {{"id", "not.is.null"}});
}

}  // namespace tilora
