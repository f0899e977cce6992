#pragma once
// Rows of the matchmaking tables: one room of "matchmaking_matches" and one
// seat of "matchmaking_participants". Unlike the shard rows they read their
// snake-case keys strictly: a missing or null required column, or a value of
// the wrong type, fails the row (and with it the whole reply). Only the room
// table's own columns are read; "state_snapshot", "updated_at" and any other
// column are ignored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/modes/matchmaking_records.hpp"

namespace tilora {

struct MatchmakingMatchRow {
  std::string id;
  std::string format;
  std::string region;
  std::string status;
  std::string shardId;
  std::string hostPlayerId;
  std::int64_t maxPlayers = 0;
  std::int64_t arenaRadius = 0;
  std::int64_t turnLimit = 0;
  std::int64_t currentTurn = 0;
  std::optional<std::string> winnerPlayerId;
  std::optional<std::int64_t> winnerTeam;
  std::optional<std::string> winReason;
  Date createdAt;
  std::optional<Date> startedAt;
  std::optional<Date> completedAt;

  // Unknown format, region and status texts fall back to a duel, "auto" and
  // waiting; the turn is at least 1; the seats are sorted (stably) by seat.
  MatchmakingMatchRecord toDomain(std::vector<MatchmakingParticipant> participants) const;

  Json toJson() const;
  static MatchmakingMatchRow fromJson(const Json& j);

  bool operator==(const MatchmakingMatchRow&) const = default;
};

struct MatchmakingParticipantRow {
  std::string id;
  std::string matchId;
  std::string playerId;
  std::string displayName;
  std::string colorHex;
  std::int64_t teamIndex = 0;
  std::int64_t seatIndex = 0;
  std::int64_t spawnQ = 0;
  std::int64_t spawnR = 0;
  bool isAi = false;
  bool isReady = false;
  std::int64_t tilesControlled = 0;
  std::int64_t lrScore = 0;
  bool eliminated = false;

  // Field for field.
  static MatchmakingParticipantRow from(const MatchmakingParticipant& seat);
  MatchmakingParticipant toDomain() const;

  // All fourteen keys, written and required.
  Json toJson() const;
  static MatchmakingParticipantRow fromJson(const Json& j);

  bool operator==(const MatchmakingParticipantRow&) const = default;
};

}  // namespace tilora
