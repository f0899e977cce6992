// Streaming tile yields: every owned, unbesieged tile fills a wall-clock
// cycle and streams 1 LR into its owner's reserve each time it is full. The
// manager keeps the cycles; the engine's tick pays the harvests.
#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/streaming_yield_manager.hpp"

namespace tilora {

namespace {

// Equal to `globalTurnDurationSeconds`, so a tile with n harvests per yield turn completes exactly
// n cycles in one turn. Changing one constant without the other would break that match.
constexpr double baseCycleSeconds = 600.0;
// A cycle this close to full counts as full, against rounding in the sums.
constexpr double harvestToleranceSeconds = 0.000001;
// A stored cycle that differs by more than this was rescaled (a landmark
// came or went): the fraction done carries over, not the seconds.
constexpr double cycleChangeToleranceSeconds = 0.00001;
// Remaining times closer than this count as equal in the soonest-first view.
constexpr double remainingTieSeconds = 0.01;

// The harvests per 600-second yield turn, before the positivity test.
std::int64_t harvestsPerYieldTurn(const HexTile& tile) { return 1 + (tile.landmark ? tile.landmark->turnLRBonus : 0); }

// A tile without an owner matches no player, not even an empty player id.
bool yieldOwnedBy(const HexTile& tile, const std::string& playerID) {
  const std::optional<std::string> owner = tile.ownership.ownerID();
  return owner && *owner == playerID;
}

// Written as a template so that a `TileMap` and a plain vector of tiles share one rule. It changes
// nothing in the manager: a tile without a usable stored state gets a temporary one at zero
// progress.
template <class Tiles>
std::vector<TileStreamingYieldState> activeStatesIn(const StreamingYieldManager& manager, const std::string& player,
                                                    const Tiles& tiles) {
  std::vector<TileStreamingYieldState> states;
  for (const HexTile& tile : tiles) {
    if (!yieldOwnedBy(tile, player)) continue;
    const HexCoordinate c = tile.coordinate();
    auto stored = manager.tileStates.find(c);
    auto owner = manager.ownerByCoordinate.find(c);
    // After a tile changes hands, its stored state can still belong to the former owner until a
    // tick replaces or erases it. Requiring a matching owner entry keeps that old progress from
    // being shown as the new owner's.
    if (stored != manager.tileStates.end() && owner != manager.ownerByCoordinate.end() && owner->second == player) {
      states.push_back(stored->second);
    } else if (const double cycle = StreamingYieldManager::cycleDurationSeconds(tile); cycle > 0) {
      states.emplace_back(c, cycle, 0.0, 0.0, StreamingYieldManager::yieldRatePerHour(tile));
    }
  }
  // Remaining times are compared on a grid of the tie width rather than with
  // a tolerance, which would not be a consistent order: times on one grid
  // step tie and go by q, r; times more than a step apart always go by time.
  const auto step = [](const TileStreamingYieldState& s) {
    // With steps of 0.01 s, 119.996 and 120.004 both round to step 12000 and tie, while 119.994
    // falls on step 11999 and sorts earlier.
    return std::llround(s.remainingSecondsInCycle() / remainingTieSeconds);
  };
  std::stable_sort(states.begin(), states.end(),
                   [&step](const TileStreamingYieldState& a, const TileStreamingYieldState& b) {
                     const long long sa = step(a);
                     const long long sb = step(b);
                     if (sa != sb) return sa < sb;
                     return a.coordinate < b.coordinate;
                   });
  return states;
}

template <class Tiles>
std::int64_t harvestsPerYieldTurnIn(const std::string& player, const Tiles& tiles) {
  std::int64_t total = 0;
  for (const HexTile& tile : tiles) {
    // The siege test is needed here because `harvestsPerYieldTurn` looks at the landmark alone.
    if (yieldOwnedBy(tile, player) && !tile.isUnderSiege) total += harvestsPerYieldTurn(tile);
  }
  return total;
}

template <class Tiles>
double yieldRatePerHourIn(const std::string& player, const Tiles& tiles) {
  double total = 0;
  for (const HexTile& tile : tiles) {
    // Rates add up per tile: cycles of 600 s and 200 s contribute 6 and 18, together 24 harvests
    // per hour.
    if (yieldOwnedBy(tile, player) && !tile.isUnderSiege) total += StreamingYieldManager::yieldRatePerHour(tile);
  }
  return total;
}

}  // namespace

// ---- The cycle rule -------------------------------------------------------------

double StreamingYieldManager::cycleDurationSeconds(const HexTile& forTile) {
  // Zero is the marker for a tile that does not stream. Callers must test for it before dividing
  // by the cycle, as the rate and the tick do.
  if (forTile.ownership.isWild() || forTile.isUnderSiege) return 0;
  const std::int64_t n = harvestsPerYieldTurn(forTile);
  // A landmark bonus of 2 makes n = 3 and a cycle of 200 s. A bonus of -1 makes n = 0, which the
  // test turns into "does not stream" instead of a division by zero.
  return n >= 1 ? baseCycleSeconds / static_cast<double>(n) : 0;
}

double StreamingYieldManager::yieldRatePerHour(const HexTile& forTile) {
  const double cycle = cycleDurationSeconds(forTile);
  return cycle > 0 ? 3600.0 / cycle : 0;
}

ResourceBundle StreamingYieldManager::resourceTrickle(const HexTile&, std::int64_t) { return ResourceBundle(); }

// ---- Ticking and reconciling ----------------------------------------------------

std::vector<StreamingYieldHarvest> StreamingYieldManager::tickStreamingYields(double deltaSeconds, const TileMap& tiles,
                                                                              const std::string& ownerID,
                                                                              RandomSource& ids) {
  std::vector<HexCoordinate> owned;
  for (const HexTile& tile : tiles) {
    if (yieldOwnedBy(tile, ownerID)) owned.push_back(tile.coordinate());
  }
  // Sorting fixes the order in which harvests are made and ids drawn, so a repeatable random
  // source gives the same harvest the same id.
  std::sort(owned.begin(), owned.end());
  return tickStreamingYields(deltaSeconds, tiles, ownerID, owned, ids);
}

std::vector<StreamingYieldHarvest> StreamingYieldManager::tickStreamingYields(
    double deltaSeconds, const TileMap& tiles, const std::string& ownerID,
    const std::vector<HexCoordinate>& ownedCoordinates, RandomSource& ids) {
  // An infinite delta would never finish harvesting; it is refused like NaN.
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) return {};

  // Lost coordinates are collected first and erased afterwards, because erasing from
  // `ownerByCoordinate` inside the loop would invalidate the iterator in use. A coordinate that is
  // no longer on the map also counts as lost.
  std::vector<HexCoordinate> lost;
  for (const auto& [c, owner] : ownerByCoordinate) {
    if (owner != ownerID) continue;
    const HexTile* tile = tiles.find(c);
    if (!tile || !yieldOwnedBy(*tile, ownerID)) lost.push_back(c);
  }
  for (HexCoordinate c : lost) {
    tileStates.erase(c);
    ownerByCoordinate.erase(c);
    // The harvest count goes too, so a tile won back later counts from zero. The player's streamed
    // credit stays, since that LR has already been streamed.
    totalHarvestCountByCoordinate.erase(c);
  }

  std::vector<StreamingYieldHarvest> harvests;
  // Ownership is not checked again here: the caller must pass coordinates that belong to
  // `ownerID`, each one once. A repeated coordinate would be advanced by the delta twice.
  for (HexCoordinate c : ownedCoordinates) {
    const HexTile* tile = tiles.find(c);
    if (!tile) continue;
    auto ownerEntry = ownerByCoordinate.find(c);
    // Must be read before the assignment below records the new owner, or it would be true for
    // every tile. When false, as after a capture, the tile starts from 0 and not from the former
    // owner's seconds.
    const bool countedForOwner = ownerEntry != ownerByCoordinate.end() && ownerEntry->second == ownerID;
    ownerByCoordinate.insert_or_assign(c, ownerID);

    const double cycle = cycleDurationSeconds(*tile);
    const double rate = yieldRatePerHour(*tile);
    // The tile keeps an entry with a zero cycle and no seconds. When it streams again, for example
    // after a siege, it therefore starts a full new cycle.
    if (cycle <= 0) {
      // Progress made so far is dropped.
      tileStates.insert_or_assign(c, TileStreamingYieldState(c, 0, 0, 0.0, 0.0));
      continue;
    }

    double accumulated = 0;
    if (auto stored = tileStates.find(c); countedForOwner && stored != tileStates.end()) {
      const TileStreamingYieldState& previous = stored->second;
      accumulated = previous.accumulatedSeconds;
      if (previous.cycleDurationSeconds > 0 &&
          std::abs(previous.cycleDurationSeconds - cycle) > cycleChangeToleranceSeconds) {
        // At 300 s of a 600 s cycle, progress is 0.5; if a landmark shortens the cycle to 300 s,
        // 150 s carry over. Keeping the 300 s would pay a harvest at once. The delta is added
        // afterwards and counts wholly toward the new cycle.
        accumulated = previous.progress * cycle;
      }
    }
    accumulated += deltaSeconds;

    // One long delta can pay several cycles: 1250 s from zero with a 600 s cycle gives two
    // harvests and leaves 50 s. The cycle is above 0 and the delta finite at this point, which the
    // loop needs in order to end.
    while (cycle <= accumulated + harvestToleranceSeconds) {
      totalHarvestCountByCoordinate[c] += 1;
      harvests.push_back(StreamingYieldHarvest{UUID::random(ids), c, 1, ResourceBundle()});
      // Each harvest is also booked as credit, which `reconcileGlobalTurnPulse` later takes off
      // the tile income so the same LR is not paid twice.
      streamedLRCreditByPlayer[ownerID] += 1;
      // A harvest granted within the tolerance can leave a tiny negative remainder, which is held
      // at 0.
      accumulated = std::max(accumulated - cycle, 0.0);
    }
    const double progress = std::clamp(accumulated / cycle, 0.0, 1.0);
    tileStates.insert_or_assign(c, TileStreamingYieldState(c, cycle, accumulated, progress, rate));
  }
  return harvests;
}

// With tile income 10, trade 3 and credit 7, the credit covers 7, drops to 0, and 3 + 3 = 6 is
// returned. With credit 12 it covers all 10, 2 stay for the next turn, and just the trade income
// of 3 is returned.
std::int64_t StreamingYieldManager::reconcileGlobalTurnPulse(const std::string& forPlayer, std::int64_t tileTurnIncome,
                                                             std::int64_t tradeRouteIncome) {
  const std::int64_t income = std::max<std::int64_t>(tileTurnIncome, 0);
  const std::int64_t trade = std::max<std::int64_t>(tradeRouteIncome, 0);
  auto found = streamedLRCreditByPlayer.find(forPlayer);
  const std::int64_t credit = found == streamedLRCreditByPlayer.end() ? 0 : found->second;
  const std::int64_t covered = std::min(credit, income);
  streamedLRCreditByPlayer.insert_or_assign(forPlayer, std::max<std::int64_t>(credit - covered, 0));
  const std::int64_t remaining = income - covered;
  // When the credit covers the whole tile income, running cycles go on undisturbed. Otherwise the
  // pulse pays the rest, and the cycles restart so that seconds already elapsed do not also lead
  // to a streamed harvest.
  if (remaining == 0) return trade;
  resetAccumulators(forPlayer);
  return remaining + trade;
}

// Finds the tiles through the recorded owners, so no map is needed. Credit and harvest counts are
// left alone.
void StreamingYieldManager::resetAccumulators(const std::string& forPlayer) {
  for (const auto& [c, owner] : ownerByCoordinate) {
    if (owner != forPlayer) continue;
    auto stored = tileStates.find(c);
    if (stored == tileStates.end()) continue;
    const TileStreamingYieldState& s = stored->second;
    // `s` refers to the very entry being replaced; the new state is fully built from it before the
    // assignment overwrites it.
    stored->second = TileStreamingYieldState(c, s.cycleDurationSeconds, 0, 0.0, s.yieldRatePerHour);
  }
}

// ---- Views ----------------------------------------------------------------------

std::vector<TileStreamingYieldState> StreamingYieldManager::activeStates(const std::string& forPlayer,
                                                                         const TileMap& in) const {
  return activeStatesIn(*this, forPlayer, in);
}

std::vector<TileStreamingYieldState> StreamingYieldManager::activeStates(const std::string& forPlayer,
                                                                         const std::vector<HexTile>& in) const {
  return activeStatesIn(*this, forPlayer, in);
}

std::int64_t StreamingYieldManager::totalYieldRatePer10Minutes(const std::string& forPlayer, const TileMap& in) const {
  return harvestsPerYieldTurnIn(forPlayer, in);
}

std::int64_t StreamingYieldManager::totalYieldRatePer10Minutes(const std::string& forPlayer,
                                                               const std::vector<HexTile>& in) const {
  return harvestsPerYieldTurnIn(forPlayer, in);
}

double StreamingYieldManager::totalYieldRatePerHour(const std::string& forPlayer, const TileMap& in) const {
  return yieldRatePerHourIn(forPlayer, in);
}

double StreamingYieldManager::totalYieldRatePerHour(const std::string& forPlayer,
                                                    const std::vector<HexTile>& in) const {
  return yieldRatePerHourIn(forPlayer, in);
}

// ---- The engine's tick ----------------------------------------------------------

std::vector<StreamingYieldHarvest> GameWorldEngine::tickStreamingYields(double deltaSeconds,
                                                                        const std::string& playerID) {
  noteChange();
  // An infinite delta passes this test but is refused by the manager, which returns no harvests.
  if (!hasPlacedHomeBase_ || std::isnan(deltaSeconds) || deltaSeconds < 0) return {};
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) return {};

  static const std::vector<HexCoordinate> none;
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(playerID);
  // The manager is called even without any owned coordinates, because that call is also what makes
  // it forget tiles the player has lost.
  std::vector<StreamingYieldHarvest> harvests = streamingYieldManager_->tickStreamingYields(
      deltaSeconds, tiles_.map(), playerID, owned ? *owned : none, *idRandom_);
  if (harvests.empty()) return harvests;

  std::int64_t total = 0;
  ResourceBundle resources;
  for (const StreamingYieldHarvest& h : harvests) {
    total += h.lrDelta;
    resources.add(h.resources);
  }
  // The manager has already raised the credit by the same harvests; this pays them into the
  // balance, so the two must stay in step.
  if (total > 0) playerIt->second.lrBalance += total;
  if (!resources.isEmpty()) {
    playerResources_[playerID].add(resources);
    evaluateQuests(playerID);
  }
  // One tick gives at most one event, for the local player alone, however many tiles paid. It is
  // placed at the last harvest's coordinate, and three harvests of 1 LR read as "+3".
  if (playerID == localPlayerID && (total >= 1 || !resources.isEmpty())) {
    const HexCoordinate at = harvests.back().coordinate;
    std::string line = "⚡️ Streamed +";
    line.append(std::to_string(total));
    line.append(" Reserve LR");
    if (!resources.isEmpty()) {
      line.append(" & ");
      line.append(resources.summaryText());
    }
    line.append(" from live tile yields.");
    emitShardEvent(at.shardID(), at, std::move(line));
  }
  return harvests;
}

}  // namespace tilora
