// Matchmaking rooms on the backend: listing, reading, creating, joining,
// starting, reporting, leaving and cancelling rooms of "matchmaking_matches"
// with their seats in "matchmaking_participants".
#include <algorithm>
#include <map>

#include "core/backend/online_mode_service_error.hpp"
#include "core/backend/postgrest_filter.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_matchmaking_rows.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "core/base/text.hpp"

namespace tilora {

namespace {

constexpr std::string_view matchesTable = "matchmaking_matches";
constexpr std::string_view participantsTable = "matchmaking_participants";

// Builds the PostgREST equality filter for one value: eq("mm-1") gives "eq.mm-1". The value is
// appended exactly as given.
std::string eq(std::string_view value) {
  std::string filter = "eq.";
  filter.append(value);
  return filter;
}

// Builds the seat of a human player who is ready to play. The spawn index is clamped to the last
// entry, so with two spawn coordinates a seatIndex of 5 gives index min(5, 1) = 1. This needs a
// seatIndex of zero or more and at least one spawn for the format. The size is cast to a signed
// type before 1 is subtracted, which keeps the comparison signed.
MatchmakingParticipant newSeat(const std::string& matchID, const std::string& playerID,
                               const std::string& displayName, const std::string& colorHex, MatchmakingFormat format,
                               std::int64_t seatIndex) {
  const auto& spawns = spawnCoordinates(format);
  const HexCoordinate spawn =
      spawns[static_cast<std::size_t>(std::min<std::int64_t>(seatIndex, static_cast<std::int64_t>(spawns.size()) - 1))];
  // The seat id is derived from room and player, "mm-1" and "p7" giving "mm-1:p7". The same player
  // in the same room therefore gets the same id again, and an upsert on id updates that seat
  // instead of adding a second one.
  std::string seatID = matchID;
  seatID.append(":").append(playerID);
  return MatchmakingParticipant(std::move(seatID), matchID, playerID, displayName, colorHex,
                                teamIndex(format, seatIndex), seatIndex, spawn.q, spawn.r, false, true, 1, 14, false);
}

// Puts the seats into one JSON array so that a single POST upserts them together. An empty list
// would give "[]"; both callers test for that first and send no request.
std::string seatsBody(const std::vector<MatchmakingParticipant>& participants) {
  Json rows = Json::array();
  for (const auto& seat : participants) rows.push_back(MatchmakingParticipantRow::from(seat).toJson());
  return json::dump(rows);
}

// The world as a JSON object for "state_snapshot"; none when it cannot be
// written, and the request goes out without it.
std::optional<Json> snapshotObject(const std::optional<GameWorldSnapshot>& snapshot) {
  if (!snapshot) return std::nullopt;
  try {
    // The guard has to be alive while toJson runs, because it selects ISO 8601 for the dates
    // inside the world. Its scope ends with the try block.
    const json::ScopedDateCoding isoDates(JsonDateCoding::iso8601);
    Json encoded = snapshot->toJson();
    // Anything other than a JSON object is treated like a missing snapshot.
    if (encoded.is_object()) return encoded;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::vector<MatchmakingParticipant> decodeSeats(const std::string& body) {
  std::vector<MatchmakingParticipant> seats;
  // A seat left out would read as a free seat: one unreadable seat fails the listing.
  for (const auto& row : supabase_rows::decodeLookup<MatchmakingParticipantRow>(body, participantsTable)) {
    seats.push_back(row.toDomain());
  }
  return seats;
}

}  // namespace

// The one path to the backend for the methods below: it builds the request, sends it, validates
// the response and only then hands out the body. A failed validation reaches the caller as an
// exception, so code after a call can rely on the exchange having succeeded.
std::string SupabaseGameServiceClient::onlineModeExchange(std::string method, std::string_view table,
                                                          const std::vector<URLQueryItem>& items,
                                                          std::optional<std::string> body,
                                                          double timeoutSeconds) const {
  HTTPRequest request = makeRequest(restURL(table, items), method, timeoutSeconds);
  // With this header PostgREST turns an insert into an upsert: a row that collides on the
  // "on_conflict" column is updated with the columns sent. The POST calls below name "id" there,
  // which makes repeating one of them harmless to the row count.
  if (method == "POST") request.headers.emplace_back("Prefer", "resolution=merge-duplicates");
  request.body = std::move(body);
  HTTPResponse response = send(request);
  validateHTTPResponse(response);
  // A member of a local object is not moved implicitly on return, so the explicit move avoids
  // copying the body.
  return std::move(response.body);
}

// Joins rooms and seats in memory with two requests: first up to 25 waiting rooms, newest first,
// then the seats of all those rooms together. A full page thus costs 2 requests rather than 26.
// The mock transport has no rooms to list.
std::vector<MatchmakingMatchRecord> SupabaseGameServiceClient::fetchOpenMatchmakingMatches(
    std::optional<MatchmakingFormat> format, std::optional<MatchmakingRegionPreference> region) {
  if (core_->config.isMockTransport) return {};
  std::vector<URLQueryItem> items = {
      {row_keys::status, "eq.waiting"}, {"select", "*"}, {"order", "created_at.desc"}, {"limit", "25"}};
  if (format) items.push_back({row_keys::format, eq(rawValue(*format))});
  // An automatic preference adds no filter and so matches rooms of every region. A concrete region
  // also accepts rooms open to any region: a raw value of "x" gives "in.(auto,x)".
  if (region && *region != MatchmakingRegionPreference::automatic) {
    std::string filter = "in.(auto,";
    filter.append(rawValue(*region)).append(")");
    items.push_back({row_keys::region, filter});
  }
  const auto rooms = supabase_rows::decodeArray<MatchmakingMatchRow>(
      onlineModeExchange("GET", matchesTable, items, std::nullopt, shardTableReadTimeout), matchesTable);
  // Without rooms there are no ids to put into the list filter, so the seat request is skipped.
  if (rooms.empty()) return {};

  std::vector<std::string> ids;
  for (const auto& room : rooms) ids.push_back(room.id);
  const auto seats = decodeSeats(onlineModeExchange(
      "GET", participantsTable,
      {{row_keys::match_id, postgrest::inList(ids)}, {"select", "*"}, {"order", "seat_index.asc"}}, std::nullopt,
      shardTableReadTimeout));
  // Grouping by room id keeps the order of the seats within each room.
  std::map<std::string, std::vector<MatchmakingParticipant>> byRoom;
  for (const auto& seat : seats) byRoom[seat.matchID].push_back(seat);

  std::vector<MatchmakingMatchRecord> records;
  for (const auto& room : rooms) {
    // A room without seats is still listed, with an empty seat list.
    auto found = byRoom.find(room.id);
    records.push_back(room.toDomain(found == byRoom.end() ? std::vector<MatchmakingParticipant>{} : found->second));
  }
  return records;
}

// Reads the room first and its seats second, and asks for seats only when the room exists. An
// unknown id gives nothing, and so does the mock transport, which makes joinMatchmakingMatch
// report a missing room there.
std::optional<MatchmakingMatchRecord> SupabaseGameServiceClient::fetchMatchmakingMatch(const std::string& id) {
  if (core_->config.isMockTransport) return std::nullopt;
  const auto rooms = supabase_rows::decodeLookup<MatchmakingMatchRow>(
      onlineModeExchange("GET", matchesTable, {{row_keys::id, eq(id)}, {"select", "*"}}, std::nullopt,
                         shardTableReadTimeout),
      matchesTable);
  if (rooms.empty()) return std::nullopt;
  auto seats = decodeSeats(onlineModeExchange("GET", participantsTable,
                                              {{row_keys::match_id, eq(id)},
                                               {"select", "*"},
                                               {"order", "seat_index.asc"}},
                                              std::nullopt, shardTableReadTimeout));
  return rooms.front().toDomain(std::move(seats));
}

// Builds the record locally, stores the room and then the host's seat, and returns the local
// record without reading it back. Since "created_at" is not sent, the returned creation time comes
// from the local clock. With the mock transport the record is returned and nothing is sent.
MatchmakingMatchRecord SupabaseGameServiceClient::createMatchmakingMatch(
    const std::optional<std::string>& matchID, MatchmakingFormat format, MatchmakingRegionPreference region,
    const std::string& hostPlayerID, const std::string& hostDisplayName, const std::string& hostColorHex) {
  std::string roomID;
  if (matchID) {
    roomID = *matchID;
  } else {
    roomID = "mm-";
    // Twelve characters of the lowercased UUID text cover eight hex digits, a hyphen and three
    // more digits, as in "mm-3f2a9c1e-7b4".
    roomID.append(text::lowercased(UUID::random().uuidString()).substr(0, 12));
  }
  // The host takes seat 0, which also decides the team and the spawn.
  const MatchmakingParticipant host = newSeat(roomID, hostPlayerID, hostDisplayName, hostColorHex, format, 0);
  MatchmakingMatchRecord record(roomID, format, region, MatchmakingStatus::waiting, std::nullopt, hostPlayerID,
                                std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt, std::nullopt,
                                now(), std::nullopt, std::nullopt, {host});
  if (core_->config.isMockTransport) return record;

  Json room = Json::object();
  room[row_keys::id] = record.id;
  room[row_keys::format] = std::string(rawValue(format));
  room[row_keys::region] = std::string(rawValue(region));
  room[row_keys::status] = "waiting";
  room[row_keys::shard_id] = record.shardID;
  room[row_keys::host_player_id] = hostPlayerID;
  // The sizes and limits are read back from the record, which was built without explicit values
  // for them, so the stored room and the returned record agree.
  room[row_keys::max_players] = record.maxPlayers;
  room[row_keys::arena_radius] = record.arenaRadius;
  room[row_keys::turn_limit] = record.turnLimit;
  room[row_keys::current_turn] = 1;
  // Creating again under an existing matchID rewrites these columns of that room, including its
  // status and turn.
  onlineModeExchange("POST", matchesTable, {{"on_conflict", row_keys::id}}, json::dump(room), writeTimeout);
  try {
    onlineModeExchange("POST", participantsTable, {{"on_conflict", row_keys::id}},
                       json::dump(MatchmakingParticipantRow::from(host).toJson()), writeTimeout);
  } catch (...) {
    // A room without its host would stay listed as joinable: withdraw it,
    // then report the seat's failure.
    try {
      // Cancelling is enough to withdraw the room, because the listing asks for waiting rooms
      // only. A failure here is swallowed so that it cannot replace the first error.
      cancelMatchmakingMatch(roomID);
    } catch (...) {
    }
    // The inner handler has ended by now, so the bare throw passes on the seat's exception and not
    // one from the cancel.
    throw;
  }
  return record;
}

MatchmakingMatchRecord SupabaseGameServiceClient::joinMatchmakingMatch(const std::string& matchID,
                                                                       const std::string& playerID,
                                                                       const std::string& displayName,
                                                                       const std::string& colorHex) {
  auto room = fetchMatchmakingMatch(matchID);
  if (!room) throw OnlineModeServiceError::roomError("Match room not found.");
  const auto& seats = room->participants;
  // This test comes before the status and capacity checks so that a player who already holds a
  // seat gets the room back even when it is full or has started.
  if (std::any_of(seats.begin(), seats.end(), [&](const auto& s) { return s.playerID == playerID; })) return *room;
  if (room->status != MatchmakingStatus::waiting) {
    throw OnlineModeServiceError::roomError("This match has already started.");
  }
  const auto taken = static_cast<std::int64_t>(seats.size());
  if (taken >= room->maxPlayers) throw OnlineModeServiceError::roomError("Match room is full.");

  MatchmakingParticipant seat = newSeat(matchID, playerID, displayName, colorHex, room->format, taken);
  onlineModeExchange("POST", participantsTable, {{"on_conflict", row_keys::id}},
                     json::dump(MatchmakingParticipantRow::from(seat).toJson()), writeTimeout);
  // The new seat is added to the record read above instead of fetching the room again.
  room->participants.push_back(std::move(seat));
  return *room;
}

// Stores the seats before the room turns active. If the seat request fails, the exception leaves
// the room's status as it was.
void SupabaseGameServiceClient::startMatchmakingMatch(const std::string& matchID,
                                                      const std::vector<MatchmakingParticipant>& participants,
                                                      const std::optional<GameWorldSnapshot>& snapshot) {
  if (core_->config.isMockTransport) return;
  if (!participants.empty()) {
    onlineModeExchange("POST", participantsTable, {{"on_conflict", row_keys::id}}, seatsBody(participants),
                       writeTimeout);
  }
  // One time text serves both columns, so "started_at" and "updated_at" are equal at the start.
  const std::string time = PostgresDateFormatterBox::shared().formatFractional(now());
  Json body = Json::object();
  body[row_keys::status] = "active";
  body[row_keys::started_at] = time;
  body[row_keys::updated_at] = time;
  body[row_keys::current_turn] = 1;
  // Without a snapshot the key is left out, and the PATCH keeps whatever the column already holds.
  if (auto world = snapshotObject(snapshot)) body[row_keys::state_snapshot] = std::move(*world);
  onlineModeExchange("PATCH", matchesTable, {{row_keys::id, eq(matchID)}}, json::dump(body), writeTimeout);
}

// Writes the seats first and the room last, as in startMatchmakingMatch, so a room is marked
// completed only after its final seats are stored.
void SupabaseGameServiceClient::syncMatchmakingProgress(
    const std::string& matchID, std::int64_t currentTurn, const std::vector<MatchmakingParticipant>& participants,
    const std::optional<GameWorldSnapshot>& snapshot, const std::optional<std::string>& winnerPlayerID,
    std::optional<std::int64_t> winnerTeam, const std::optional<std::string>& winReason, bool completed) {
  if (core_->config.isMockTransport) return;
  if (!participants.empty()) {
    onlineModeExchange("POST", participantsTable, {{"on_conflict", row_keys::id}}, seatsBody(participants),
                       writeTimeout);
  }
  const std::string time = PostgresDateFormatterBox::shared().formatFractional(now());
  Json body = Json::object();
  body[row_keys::current_turn] = currentTurn;
  // A report that is not completed writes "active" whatever the stored status is, so the
  // completing report has to come last.
  body[row_keys::status] = completed ? "completed" : "active";
  body[row_keys::updated_at] = time;
  if (winnerPlayerID) body[row_keys::winner_player_id] = *winnerPlayerID;
  // The test is for presence, not for the number: team 0 is written too. Results that are absent
  // stay as stored, so this call cannot clear them.
  if (winnerTeam) body[row_keys::winner_team] = *winnerTeam;
  if (winReason) body[row_keys::win_reason] = *winReason;
  if (completed) body[row_keys::completed_at] = time;
  if (auto world = snapshotObject(snapshot)) body[row_keys::state_snapshot] = std::move(*world);
  onlineModeExchange("PATCH", matchesTable, {{row_keys::id, eq(matchID)}}, json::dump(body), writeTimeout);
}

// Changes only the status and the time stamp. The room and its seats stay in their tables, and
// fetchMatchmakingMatch can still read them.
void SupabaseGameServiceClient::cancelMatchmakingMatch(const std::string& matchID) {
  if (core_->config.isMockTransport) return;
  Json body = Json::object();
  body[row_keys::status] = "cancelled";
  body[row_keys::updated_at] = PostgresDateFormatterBox::shared().formatFractional(now());
  onlineModeExchange("PATCH", matchesTable, {{row_keys::id, eq(matchID)}}, json::dump(body), writeTimeout);
}

void SupabaseGameServiceClient::leaveMatchmakingMatch(const std::string& matchID, const std::string& playerID) {
  if (core_->config.isMockTransport) return;
  // PostgREST combines the two filters with "and". Without the player filter the whole room would
  // lose its seats, and without the room filter the player would lose seats in other rooms. The
  // room's own row is not touched, even when the host leaves.
  onlineModeExchange("DELETE", participantsTable,
                     {{row_keys::match_id, eq(matchID)}, {row_keys::player_id, eq(playerID)}}, std::nullopt,
                     writeTimeout);
}

}  // namespace tilora
