#pragma once
// Reading the players table for the connection, the pull and the presence
// heartbeat: the whole table when the client's read fails falls back to one
// direct request, and the question "does the server still know this
// player?" is asked by id, never answered from the whole table (which the
// server may cap, and a missing row there would wipe the device). Blocking;
// run on a worker.
#include <optional>
#include <string>
#include <vector>

#include "core/backend/supabase_game_service_client.hpp"

namespace tilora::app {

struct PlayersRead {
  std::vector<SupabasePlayerRow> rows;
  // False when neither way obtained a list.
  bool obtained = false;
};

// Every players row: the client's read, else (live backends only) one direct
// GET of "rest/v1/players" with an 8-second time-out whose status is not
// examined; unreadable bodies count as not obtained.
PlayersRead fetchPlayersResiliently(SupabaseGameServiceClient& client);

// The direct request's body as rows, after folding the doubled fractional
// seconds some servers write (".123.456" becomes ".456"); none when the body
// is not an array of rows.
std::optional<std::vector<SupabasePlayerRow>> decodeDirectPlayersBody(const std::string& body);

enum class PlayerPresence { present, missing, unknown };

// Whether the server holds the row of `playerID`. `rowsSeen` is a list
// already read (empty when none): a hit there answers at once; otherwise the
// row is read by id. A failed read answers unknown, never missing.
PlayerPresence lookUpPlayer(SupabaseGameServiceClient& client, const std::string& playerID,
                            const std::vector<SupabasePlayerRow>& rowsSeen = {});

}  // namespace tilora::app
