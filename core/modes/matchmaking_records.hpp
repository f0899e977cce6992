#pragma once
// The vocabulary of online matches: the arena formats with their fixed
// numbers, a room's lifecycle, one seat of a room and one room as the backend
// holds it. Plain values; the backend endpoints convert them to and from rows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/matchmaking_region_preference.hpp"

namespace tilora {

enum class MatchmakingFormat { duel1v1, team2v2, freeForAll };

template <>
struct EnumTraits<MatchmakingFormat> {
  static constexpr std::string_view typeName = "MatchmakingFormat";
  static constexpr RawValueCase<MatchmakingFormat> cases[] = {
      {MatchmakingFormat::duel1v1, "1v1"},
      {MatchmakingFormat::team2v2, "2v2"},
      {MatchmakingFormat::freeForAll, "ffa"},
  };
};

// The raw value.
std::string_view id(MatchmakingFormat format);
std::string_view displayName(MatchmakingFormat format);
std::string_view shortLabel(MatchmakingFormat format);
std::string_view subtitle(MatchmakingFormat format);
std::int64_t maxPlayers(MatchmakingFormat format);
std::int64_t teamCount(MatchmakingFormat format);
// Hex radius of the arena around (0, 0).
std::int64_t arenaRadius(MatchmakingFormat format);
std::int64_t turnLimit(MatchmakingFormat format);
// The Home Base hex of each seat, by seat index.
const std::vector<HexCoordinate>& spawnCoordinates(MatchmakingFormat format);
// Duels alternate (the remainder keeps the seat's sign), pairs split at seat
// 2, a free-for-all seat is its own team.
std::int64_t teamIndex(MatchmakingFormat format, std::int64_t forSeat);

enum class MatchmakingStatus { waiting, active, completed, cancelled };

template <>
struct EnumTraits<MatchmakingStatus> {
  static constexpr std::string_view typeName = "MatchmakingStatus";
  static constexpr RawValueCase<MatchmakingStatus> cases[] = {
      {MatchmakingStatus::waiting, "waiting"},
      {MatchmakingStatus::active, "active"},
      {MatchmakingStatus::completed, "completed"},
      {MatchmakingStatus::cancelled, "cancelled"},
  };
};

// One seat of a room.
struct MatchmakingParticipant {
  // Without an id the seat's id is matchID + ":" + playerID.
  MatchmakingParticipant(std::optional<std::string> id, std::string matchID, std::string playerID,
                         std::string displayName, std::string colorHex, std::int64_t teamIndex,
                         std::int64_t seatIndex, std::int64_t spawnQ, std::int64_t spawnR, bool isAI, bool isReady,
                         std::int64_t tilesControlled, std::int64_t lrScore, bool eliminated);

  std::string id;
  std::string matchID;
  // Remote (backend) id; computer seats start with "bot-".
  std::string playerID;
  std::string displayName;
  std::string colorHex;
  std::int64_t teamIndex;
  std::int64_t seatIndex;
  std::int64_t spawnQ;
  std::int64_t spawnR;
  bool isAI;
  bool isReady;
  std::int64_t tilesControlled;
  std::int64_t lrScore;
  bool eliminated;

  HexCoordinate spawnCoordinate() const { return HexCoordinate(spawnQ, spawnR); }
  // "player-local" for the device's own seat, otherwise the remote id.
  std::string enginePlayerID(std::string_view localRemotePlayerID) const;

  // All fourteen keys are written and required.
  Json toJson() const;
  static MatchmakingParticipant fromJson(const Json& j);

  bool operator==(const MatchmakingParticipant&) const = default;
};

// One room.
struct MatchmakingMatchRecord {
  // Fills the shard ("match:" + id) and the format's seat count, radius and
  // turn limit when not given; the current turn is at least 1.
  MatchmakingMatchRecord(std::string id, MatchmakingFormat format, MatchmakingRegionPreference region,
                         MatchmakingStatus status, std::optional<std::string> shardID, std::string hostPlayerID,
                         std::optional<std::int64_t> maxPlayers, std::optional<std::int64_t> arenaRadius,
                         std::optional<std::int64_t> turnLimit, std::int64_t currentTurn,
                         std::optional<std::string> winnerPlayerID, std::optional<std::int64_t> winnerTeam,
                         std::optional<std::string> winReason, Date createdAt, std::optional<Date> startedAt,
                         std::optional<Date> completedAt, std::vector<MatchmakingParticipant> participants);

  std::string id;
  MatchmakingFormat format;
  MatchmakingRegionPreference region;
  MatchmakingStatus status;
  std::string shardID;
  std::string hostPlayerID;
  std::int64_t maxPlayers;
  std::int64_t arenaRadius;
  std::int64_t turnLimit;
  std::int64_t currentTurn;
  std::optional<std::string> winnerPlayerID;
  std::optional<std::int64_t> winnerTeam;
  std::optional<std::string> winReason;
  Date createdAt;
  std::optional<Date> startedAt;
  std::optional<Date> completedAt;
  std::vector<MatchmakingParticipant> participants;

  // Seats still free, never below 0.
  std::int64_t openSeats() const;
  // The first host seat's name; "Commander" once the host has left.
  std::string hostDisplayName() const;

  // Absent winner fields and dates are left out; reading takes the stored
  // values as they are (no defaults, no clamp).
  Json toJson() const;
  static MatchmakingMatchRecord fromJson(const Json& j);

  bool operator==(const MatchmakingMatchRecord&) const = default;
};

}  // namespace tilora
