// Players table reads with their fallbacks.
#include "app/viewmodel/sync/players_read.hpp"

#include <regex>

#include "core/backend/supabase_row_keys.hpp"
#include "core/backend/supabase_transport.hpp"

namespace tilora::app {

// Reads the players table by two routes and answers whether one player's row exists.
// fetchPlayersResiliently tries the client first and then a direct request whose body is decoded
// here; lookUpPlayer asks by id. Failures become return values, so callers need no try block for
// them.
std::optional<std::vector<SupabasePlayerRow>> decodeDirectPlayersBody(const std::string& body) {
  static const std::regex doubledFraction(R"(\.\d+\.(\d+))");
  try {
    return supabase_rows::decodeArray<SupabasePlayerRow>(std::regex_replace(body, doubledFraction, ".$1"),
                                                         row_tables::players);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

PlayersRead fetchPlayersResiliently(SupabaseGameServiceClient& client) {
  try {
    return {client.fetchPlayers(), true};
  } catch (const std::exception&) {
  }
  // A mock transport stops here, so a failed mock read never turns into a real network request.
  if (client.config().isMockTransport) return {};
  try {
    const HTTPRequest request = client.makeRequest(client.restURL(row_tables::players, {{"select", "*"}}), "GET", 8);
    static CurlHTTPTransport transport;
    const HTTPResponse response = transport.send(request, {});
    if (auto rows = decodeDirectPlayersBody(response.body)) return {std::move(*rows), true};
  } catch (const std::exception&) {
  }
  return {};
}

PlayerPresence lookUpPlayer(SupabaseGameServiceClient& client, const std::string& playerID,
                            const std::vector<SupabasePlayerRow>& rowsSeen) {
  for (const auto& row : rowsSeen) {
    if (row.id() == playerID) return PlayerPresence::present;
  }
  try {
    // Only a read that completed without a row says missing. Callers may reset the device on that
    // answer, so an exception must stay distinct from it.
    return client.fetchPlayer(playerID) ? PlayerPresence::present : PlayerPresence::missing;
  } catch (const std::exception&) {
    return PlayerPresence::unknown;
  }
}

}  // namespace tilora::app
