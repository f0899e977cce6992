#include "core/backend/supabase_matchmaking_rows.hpp"

#include <algorithm>

#include "core/backend/supabase_row_coding.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/base/foreign_text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// Turns an absent timestamp into a JsonDecodingError that carries the key. It serves columns whose
// field is a plain Date and has no way to say "none".
Date requireTimestamp(const Json& j, std::string_view key) {
  auto value = supabase_row::readTimestamp(j, key);
  if (!value) throw JsonDecodingError("missing required key (absent or null)", std::string(key));
  return *value;
}

}  // namespace

MatchmakingMatchRecord MatchmakingMatchRow::toDomain(std::vector<MatchmakingParticipant> participants) const {
  // Sorting here makes the result independent of the order in which the caller collected the
  // seats: indexes 2, 0, 1 become 0, 1, 2. Seats with equal indexes keep their incoming order. The
  // vector was taken by value, so it can be sorted and then moved into the record.
  std::stable_sort(participants.begin(), participants.end(),
                   [](const auto& a, const auto& b) { return a.seatIndex < b.seatIndex; });
  // The fallbacks affect only the record. The row keeps its original texts, so toJson would still
  // write an unknown status unchanged. The arguments go by position, and neighbours such as
  // maxPlayers, arenaRadius, turnLimit and currentTurn share a type, so swapping two of them would
  // still compile.
  MatchmakingMatchRecord record(
      id, enumFromRawValue<MatchmakingFormat>(format).value_or(MatchmakingFormat::duel1v1),
      enumFromRawValue<MatchmakingRegionPreference>(region).value_or(MatchmakingRegionPreference::automatic),
      enumFromRawValue<MatchmakingStatus>(status).value_or(MatchmakingStatus::waiting), shardId, hostPlayerId,
      maxPlayers, arenaRadius, turnLimit, currentTurn, winnerPlayerId, winnerTeam, winReason, createdAt, startedAt,
      completedAt, std::move(participants));
  return record;
}

// Covers all sixteen fields of the row. createMatchmakingMatch does not use it but assembles a
// smaller object by hand, so a new column that must be set at creation has to be added there as
// well.
Json MatchmakingMatchRow::toJson() const {
  Json j = Json::object();
  json::put(j, row_keys::id, id);
  json::put(j, row_keys::format, format);
  json::put(j, row_keys::region, region);
  json::put(j, row_keys::status, status);
  json::put(j, row_keys::shard_id, shardId);
  json::put(j, row_keys::host_player_id, hostPlayerId);
  json::put(j, row_keys::max_players, maxPlayers);
  json::put(j, row_keys::arena_radius, arenaRadius);
  json::put(j, row_keys::turn_limit, turnLimit);
  json::put(j, row_keys::current_turn, currentTurn);
  json::put(j, row_keys::winner_player_id, winnerPlayerId);
  json::put(j, row_keys::winner_team, winnerTeam);
  json::put(j, row_keys::win_reason, winReason);
  // Dates go through putTimestamp because fromJson reads them with readTimestamp; the two sides
  // have to stay paired.
  supabase_row::putTimestamp(j, row_keys::created_at, createdAt);
  supabase_row::putTimestamp(j, row_keys::started_at, startedAt);
  supabase_row::putTimestamp(j, row_keys::completed_at, completedAt);
  return j;
}

// Columns read with require must be present, and the first one that fails ends the decoding with
// an exception, so no half-filled row is returned.
MatchmakingMatchRow MatchmakingMatchRow::fromJson(const Json& j) {
  using supabase_row::read;
  using supabase_row::require;
  json::requireObject(j, "MatchmakingMatchRow");
  MatchmakingMatchRow row;
  row.id = require<std::string>(j, row_keys::id);
  row.format = require<std::string>(j, row_keys::format);
  row.region = require<std::string>(j, row_keys::region);
  row.status = require<std::string>(j, row_keys::status);
  row.shardId = require<std::string>(j, row_keys::shard_id);
  row.hostPlayerId = require<std::string>(j, row_keys::host_player_id);
  row.maxPlayers = require<std::int64_t>(j, row_keys::max_players);
  row.arenaRadius = require<std::int64_t>(j, row_keys::arena_radius);
  row.turnLimit = require<std::int64_t>(j, row_keys::turn_limit);
  row.currentTurn = require<std::int64_t>(j, row_keys::current_turn);
  // The result columns may be empty: neither creating nor starting a room sends them, and
  // syncMatchmakingProgress adds them only when it is given a value.
  row.winnerPlayerId = read<std::string>(j, row_keys::winner_player_id);
  row.winnerTeam = read<std::int64_t>(j, row_keys::winner_team);
  row.winReason = read<std::string>(j, row_keys::win_reason);
  row.createdAt = requireTimestamp(j, row_keys::created_at);
  // Both times stay empty in a room that has been created but not yet started.
  row.startedAt = supabase_row::readTimestamp(j, row_keys::started_at);
  row.completedAt = supabase_row::readTimestamp(j, row_keys::completed_at);
  return row;
}

// Aggregate initialisation goes by position, so this list must follow the declaration order of the
// struct. Swapping neighbours of one type, such as spawnQ and spawnR, would compile and move the
// seat's spawn. The display name is copied as it is; only fromJson cleans it.
MatchmakingParticipantRow MatchmakingParticipantRow::from(const MatchmakingParticipant& seat) {
  return MatchmakingParticipantRow{seat.id,         seat.matchID,   seat.playerID, seat.displayName, seat.colorHex,
                                   seat.teamIndex,  seat.seatIndex, seat.spawnQ,   seat.spawnR,      seat.isAI,
                                   seat.isReady,    seat.tilesControlled, seat.lrScore, seat.eliminated};
}

// The constructor takes its arguments by position too, in the same order as the fields of the row.
MatchmakingParticipant MatchmakingParticipantRow::toDomain() const {
  return MatchmakingParticipant(id, matchId, playerId, displayName, colorHex, teamIndex, seatIndex, spawnQ, spawnR,
                                isAi, isReady, tilesControlled, lrScore, eliminated);
}

// Writes every column whatever its value, so an upsert replaces the whole seat, scores included.
// It also gives all seats the same set of keys, which PostgREST expects of the objects in one
// array when seatsBody sends several.
Json MatchmakingParticipantRow::toJson() const {
  Json j = Json::object();
  json::put(j, row_keys::id, id);
  json::put(j, row_keys::match_id, matchId);
  json::put(j, row_keys::player_id, playerId);
  json::put(j, row_keys::display_name, displayName);
  json::put(j, row_keys::color_hex, colorHex);
  json::put(j, row_keys::team_index, teamIndex);
  json::put(j, row_keys::seat_index, seatIndex);
  json::put(j, row_keys::spawn_q, spawnQ);
  json::put(j, row_keys::spawn_r, spawnR);
  json::put(j, row_keys::is_ai, isAi);
  json::put(j, row_keys::is_ready, isReady);
  json::put(j, row_keys::tiles_controlled, tilesControlled);
  json::put(j, row_keys::lr_score, lrScore);
  json::put(j, row_keys::eliminated, eliminated);
  return j;
}

// One missing column fails the seat, zero and false included: the defaults in the struct never
// stand in for absent data. Numbers are stored without a range check, and colorHex stays unparsed
// text.
MatchmakingParticipantRow MatchmakingParticipantRow::fromJson(const Json& j) {
  using supabase_row::require;
  json::requireObject(j, "MatchmakingParticipantRow");
  MatchmakingParticipantRow row;
  row.id = require<std::string>(j, row_keys::id);
  row.matchId = require<std::string>(j, row_keys::match_id);
  row.playerId = require<std::string>(j, row_keys::player_id);
  // Shown in the lobby and the match HUD: cleaned and bounded as it enters.
  row.displayName = text::cleanedForeignText(require<std::string>(j, row_keys::display_name),
                                             static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
  row.colorHex = require<std::string>(j, row_keys::color_hex);
  row.teamIndex = require<std::int64_t>(j, row_keys::team_index);
  row.seatIndex = require<std::int64_t>(j, row_keys::seat_index);
  row.spawnQ = require<std::int64_t>(j, row_keys::spawn_q);
  row.spawnR = require<std::int64_t>(j, row_keys::spawn_r);
  row.isAi = require<bool>(j, row_keys::is_ai);
  row.isReady = require<bool>(j, row_keys::is_ready);
  row.tilesControlled = require<std::int64_t>(j, row_keys::tiles_controlled);
  row.lrScore = require<std::int64_t>(j, row_keys::lr_score);
  row.eliminated = require<bool>(j, row_keys::eliminated);
  return row;
}

}  // namespace tilora
