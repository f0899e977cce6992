#pragma once
// The local player's run of one seasonal era: the era with the counters its
// leaderboard needs, measured against the world in the engine.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/json.hpp"
#include "core/modes/seasonal_era_records.hpp"

namespace tilora {

class GameWorldEngine;

struct SeasonalEraMetrics {
  std::int64_t tiles = 0;
  std::int64_t totalLR = 0;
  std::int64_t landmarks = 0;
  std::int64_t raidersCleared = 0;
  std::int64_t score = 0;
  bool operator==(const SeasonalEraMetrics&) const = default;
};

struct SeasonalEraSession {
  // Turns played are at least 1; cleared raiders and the score at least 0.
  SeasonalEraSession(SeasonalEraDefinition era, std::int64_t turnsPlayed, std::int64_t raidersCleared,
                     std::vector<std::string> initialRaiderIDs, std::int64_t lastSyncedScore,
                     std::optional<std::int64_t> currentRank, bool isSyncedToServer);

  SeasonalEraDefinition era;
  std::int64_t turnsPlayed;
  // Never decreases: a raider that regains tiles stays counted.
  std::int64_t raidersCleared;
  // In placement order.
  std::vector<std::string> initialRaiderIDs;
  std::int64_t lastSyncedScore;
  // As last received from the leaderboard.
  std::optional<std::int64_t> currentRank;
  bool isSyncedToServer;

  // Measures the local player's tiles, LR (each tile at least 1, plus the
  // reserve) and landmarks, counts the initial raiders without tiles, and
  // stores the cleared count and the score. Reads the engine only.
  SeasonalEraMetrics evaluateMetrics(const GameWorldEngine& in);

  // "currentRank" is left out when absent; reading applies no clamp.
  Json toJson() const;
  static SeasonalEraSession fromJson(const Json& j);

  bool operator==(const SeasonalEraSession&) const = default;
};

}  // namespace tilora
