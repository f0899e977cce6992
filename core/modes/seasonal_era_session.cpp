/*
 * Holds the counters of one era run and derives its score from the engine's world. An evaluation
 * reads tiles, reserve and raiders from the engine, writes only the cleared count and the score
 * back to the session, and returns the full breakdown. Turns, rank and the sync flag are left for
 * callers to maintain.
 */
#include "core/modes/seasonal_era_session.hpp"

#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

// Out-of-range counters are raised, not rejected: -3 turns become 1. The rank is stored as given,
// without a range check.
SeasonalEraSession::SeasonalEraSession(SeasonalEraDefinition era_, std::int64_t turnsPlayed_,
                                       std::int64_t raidersCleared_, std::vector<std::string> initialRaiderIDs_,
                                       std::int64_t lastSyncedScore_, std::optional<std::int64_t> currentRank_,
                                       bool isSyncedToServer_)
    : era(std::move(era_)),
      turnsPlayed(std::max<std::int64_t>(1, turnsPlayed_)),
      raidersCleared(std::max<std::int64_t>(0, raidersCleared_)),
      initialRaiderIDs(std::move(initialRaiderIDs_)),
      lastSyncedScore(std::max<std::int64_t>(0, lastSyncedScore_)),
      currentRank(currentRank_),
      isSyncedToServer(isSyncedToServer_) {}

// One tile of LR 4 with a reserve of 12, no landmark and no cleared raider gives a total LR of 16
// and a score of 15 + 2 x 16 = 47.
SeasonalEraMetrics SeasonalEraSession::evaluateMetrics(const GameWorldEngine& in) {
  const std::string local(GameWorldEngine::localPlayerID);
  const auto owned = in.ownedTiles(local);
  SeasonalEraMetrics metrics;
  metrics.tiles = static_cast<std::int64_t>(owned.size());
  std::int64_t tilePower = 0;
  for (const auto& tile : owned) {
    tilePower += std::max<std::int64_t>(1, tile.lr);
    if (tile.landmark) ++metrics.landmarks;
  }
  // A player missing from the engine counts as a reserve of 0; the end check keeps the iterator
  // from being dereferenced.
  const auto player = in.players().find(local);
  const std::int64_t reserve = player == in.players().end() ? 0 : player->second.lrBalance;
  metrics.totalLR = tilePower + reserve;

  std::int64_t clearedNow = 0;
  for (const auto& raider : initialRaiderIDs) {
    if (in.ownedTileCount(raider) == 0) ++clearedNow;
  }
  // Keeps the highest number of raiders seen without tiles at one time, not which ones they were:
  // with 2 stored and 1 counted now, it stays 2. It runs before the score, which uses the kept
  // count.
  raidersCleared = std::max(raidersCleared, clearedNow);
  metrics.raidersCleared = raidersCleared;
  metrics.score =
      SeasonalEraStanding::computeEraScore(metrics.tiles, metrics.totalLR, metrics.landmarks, metrics.raidersCleared);
  // Overwritten even by a lower value, so unlike the cleared count the score falls when tiles are
  // lost.
  lastSyncedScore = metrics.score;
  return metrics;
}

Json SeasonalEraSession::toJson() const {
  Json j = Json::object();
  json::put(j, "era", era);
  json::put(j, "turnsPlayed", turnsPlayed);
  json::put(j, "raidersCleared", raidersCleared);
  json::put(j, "initialRaiderIDs", initialRaiderIDs);
  json::put(j, "lastSyncedScore", lastSyncedScore);
  json::put(j, "currentRank", currentRank);
  json::put(j, "isSyncedToServer", isSyncedToServer);
  return j;
}

SeasonalEraSession SeasonalEraSession::fromJson(const Json& j) {
  json::requireObject(j, "SeasonalEraSession");
  // The literal 1, 0 and 0 only satisfy the constructor. The counters are assigned afterwards to
  // get past its clamps, so a stored turn count of 0 reads back as 0.
  SeasonalEraSession session(json::require<SeasonalEraDefinition>(j, "era"), 1, 0,
                             json::require<std::vector<std::string>>(j, "initialRaiderIDs"), 0,
                             json::optional<std::int64_t>(j, "currentRank"),
                             json::require<bool>(j, "isSyncedToServer"));
  // Stored counters are taken as they are.
  session.turnsPlayed = json::require<std::int64_t>(j, "turnsPlayed");
  session.raidersCleared = json::require<std::int64_t>(j, "raidersCleared");
  session.lastSyncedScore = json::require<std::int64_t>(j, "lastSyncedScore");
  return session;
}

}  // namespace tilora
