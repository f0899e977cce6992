#pragma once
// The local player's view of one running match: the room, the arena, the
// turns played, the seats with their live metrics and, once decided, the
// verdict. The match is played on the local engine, which is handed in for
// every query and only read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/matchmaking_region_preference.hpp"
#include "core/modes/matchmaking_records.hpp"

namespace tilora {

class GameWorldEngine;

// The verdict of a match, with the texts of the outcome card.
class MatchmakingOutcome {
 public:
  struct Result {
    std::string reason;
    // Turns played when the verdict fell.
    std::int64_t turns;
    // The local team's score at that moment.
    std::int64_t finalScore;
    Json toJson() const;
    static Result fromJson(const Json& j);
    bool operator==(const Result&) const = default;
  };
  struct Victory : Result {
    static constexpr std::string_view caseName = "victory";
    static Victory fromJson(const Json& j) { return Victory{Result::fromJson(j)}; }
    bool operator==(const Victory&) const = default;
  };
  struct Defeat : Result {
    static constexpr std::string_view caseName = "defeat";
    static Defeat fromJson(const Json& j) { return Defeat{Result::fromJson(j)}; }
    bool operator==(const Defeat&) const = default;
  };
  using Value = std::variant<Victory, Defeat>;

  static MatchmakingOutcome victory(std::string reason, std::int64_t turns, std::int64_t finalScore);
  static MatchmakingOutcome defeat(std::string reason, std::int64_t turns, std::int64_t finalScore);

  const Value& value() const { return value_; }
  bool isVictory() const { return std::holds_alternative<Victory>(value_); }
  // "Match Victory!" or "Match Defeat".
  std::string_view title() const;
  const std::string& reason() const { return result().reason; }
  std::int64_t turns() const { return result().turns; }
  std::int64_t finalScore() const { return result().finalScore; }

  // {"victory": {"reason", "turns", "finalScore"}} or the same under "defeat".
  Json toJson() const;
  static MatchmakingOutcome fromJson(const Json& j);

  bool operator==(const MatchmakingOutcome&) const = default;

 private:
  explicit MatchmakingOutcome(Value value) : value_(std::move(value)) {}
  const Result& result() const;
  Value value_;
};

struct OnlineMatchmakingSession {
  // The share of the arena that wins by domination.
  static constexpr double dominationThreshold = 0.6;

  // Radius, arena size and turns played are at least 1; the turn limit at
  // least 5.
  OnlineMatchmakingSession(std::string matchID, MatchmakingFormat format, MatchmakingRegionPreference region,
                           std::string localRemotePlayerID, std::int64_t localTeamIndex, std::int64_t arenaRadius,
                           std::int64_t totalArenaTiles, std::int64_t turnLimit, std::int64_t turnsPlayed,
                           std::vector<MatchmakingParticipant> participants, std::optional<MatchmakingOutcome> outcome,
                           bool isSyncedToServer);

  std::string matchID;
  MatchmakingFormat format;
  MatchmakingRegionPreference region;
  std::string localRemotePlayerID;
  std::int64_t localTeamIndex;
  std::int64_t arenaRadius;
  std::int64_t totalArenaTiles;
  std::int64_t turnLimit;
  std::int64_t turnsPlayed;
  std::vector<MatchmakingParticipant> participants;
  std::optional<MatchmakingOutcome> outcome;
  bool isSyncedToServer;

  bool isFinished() const { return outcome.has_value(); }
  // max(1, ceil(totalArenaTiles x 0.6)).
  std::int64_t dominationTargetTiles() const;
  // Engine ids of the team's seats, in seat-list order.
  std::vector<std::string> enginePlayerIDs(std::int64_t forTeam) const;
  std::int64_t friendlyTileCount(const GameWorldEngine& in) const;
  double friendlyControlFraction(const GameWorldEngine& in) const;
  // 20 per tile, 2 per LR on the tiles (each at least 1) and in reserve, 50
  // per landmark held.
  std::int64_t score(const std::string& forEnginePlayerID, const GameWorldEngine& in) const;
  std::int64_t teamScore(std::int64_t forTeam, const GameWorldEngine& in) const;
  // Enemy teams of which some seat still owns a Home Base tile.
  std::int64_t activeEnemyTeamCount(const GameWorldEngine& in) const;

  void refreshParticipantMetrics(const GameWorldEngine& in);
  // The verdict, stored once reached and frozen from then on; nothing while
  // the match goes on.
  std::optional<MatchmakingOutcome> evaluate(const GameWorldEngine& in);

  // The outcome is left out when absent; reading applies no clamp.
  Json toJson() const;
  static OnlineMatchmakingSession fromJson(const Json& j);

  bool operator==(const OnlineMatchmakingSession&) const = default;
};

}  // namespace tilora
