// The turn clock: one turn of the world in its fixed stage order, and the
// catch-up that plays the turns elapsed since the last one.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// The fixed line every turn ends with, far outside any local shard.
constexpr HexCoordinate closingLineCoordinate(5400, 2700);
constexpr std::string_view closingLine = "Remote player in Madrid claimed Hex(5400, 2700)";

// The ids a pair key names, or fewer or more than two when it is malformed.
std::vector<std::string> splitPairKey(const std::string& key) {
  std::vector<std::string> ids;
  for (std::string_view piece : text::split(key, "<>")) ids.emplace_back(piece);
  return ids;
}

std::int64_t healingInterval(std::int64_t structureTier) {
  if (structureTier <= 1) return 3;
  if (structureTier == 2) return 2;
  return 1;
}

}  // namespace

std::int64_t GameWorldEngine::processElapsedTurns(Date now, std::int64_t atMost) {
  noteChange();
  if (!isTurnDue(now) || atMost <= 0) return 0;
  const double elapsed = now.secondsSince(lastTurnTimestamp_);
  const double elapsedTurns = std::floor(elapsed / turnDurationSeconds);
  const double cap = static_cast<double>(maxCatchUpTurns);
  // Every elapsed turn moves the clock, also those beyond the cap; the
  // seconds short of a whole turn stay pending.
  const double dropped = std::max(elapsedTurns - cap, 0.0);
  const auto played = static_cast<std::int64_t>(std::min({elapsedTurns, cap, static_cast<double>(atMost)}));

  const Date start = lastTurnTimestamp_;
  for (std::int64_t i = 0; i < played; ++i) processTurn();
  lastTurnTimestamp_ = start.addingSeconds((dropped + static_cast<double>(played)) * turnDurationSeconds);
  return played;
}

bool GameWorldEngine::isTurnDue(Date now) const {
  if (!hasPlacedHomeBase_) return false;
  const double elapsed = now.secondsSince(lastTurnTimestamp_);
  // A clock that jumped backwards, or a time that is no number, plays nothing.
  return std::isfinite(elapsed) && elapsed >= turnDurationSeconds;
}

void GameWorldEngine::processTurn() {
  noteChange();
  currentTurn_ += 1;
  lastTurnTimestamp_ = clock_->now();

  processTradeRouteTicks();
  applyKarmaDrift();

  if (!isAuthoritativeMultiplayerClient_) {
    processSprings();
    processMedics();
    processSiphons();
  }

  applyHealthDepartmentHealing();
  applySiegeAttrition();

  // A raider never acts in the turn of its spawn.
  std::set<std::string> spawnedRaiders;
  if (!isAuthoritativeMultiplayerClient_ && !suppressRandomRaiderSpawns_) {
    for (const AIFaction& raider : processRaidersTick(clock_->now())) spawnedRaiders.insert(raider.id());
  }

  creditTurnIncome();

  {
    // A copy: a shield counted down to nothing leaves the set.
    const std::vector<HexCoordinate> shielded(tiles_.shieldedCoordinates().begin(),
                                              tiles_.shieldedCoordinates().end());
    for (HexCoordinate c : shielded) tiles_.modify(c, [](HexTile& t) { t.starterShieldTurns -= 1; });
  }

  if (!isAuthoritativeMultiplayerClient_) runAIRivalTurns(spawnedRaiders);

  evaluateQuests(std::string(localPlayerID));

  emitShardEvent(closingLineCoordinate.shardID(), closingLineCoordinate, std::string(closingLine));
}

void GameWorldEngine::applyKarmaDrift() {
  noteChange();
  // The treaties are listed first: karma changes touch players only, but
  // the walk must not depend on that. Copying only them spares a copy of
  // the whole table, most of it at peace or war.
  std::vector<std::pair<std::string, DiplomaticRelation>> treaties;
  for (const auto& [key, relation] : pairwiseDiplomaticRelations_) {
    if (relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner ||
        relation == DiplomaticRelation::coalitionAlly) {
      treaties.emplace_back(key, relation);
    }
  }
  for (const auto& [key, relation] : treaties) {
    const std::vector<std::string> ids = splitPairKey(key);
    if (ids.size() != 2) continue;
    std::string reason = "Honored ";
    reason.append(displayName(relation)).append(" treaty");
    adjustDiplomacyKarma(ids[0], 1, reason);
    adjustDiplomacyKarma(ids[1], 1, reason);
  }
}

void GameWorldEngine::applyHealthDepartmentHealing() {
  noteChange();
  // The owner index lists each owner's home bases, so neither the map nor
  // the owners' other tiles are read.
  struct Candidate {
    HexCoordinate coordinate;
    std::string owner;
  };
  std::vector<Candidate> candidates;
  tiles_.forEachOwner([&](const std::string& owner, const std::vector<HexCoordinate>&) {
    if (isAuthoritativeMultiplayerClient_ && owner != localPlayerID) return;
    const std::vector<HexCoordinate>* homeBases = tiles_.homeBaseCoordinatesOf(owner);
    if (!homeBases) return;
    for (HexCoordinate c : *homeBases) {
      const HexTile& t = *tiles_.find(c);
      if (t.isHomeBase && t.baseImprovement == HomeBaseImprovement::healthDepartment && !t.isUnderSiege) {
        candidates.push_back({c, owner});
      }
    }
  });
  for (const Candidate& candidate : candidates) {
    const HexTile& t = *tiles_.find(candidate.coordinate);
    if (currentTurn_ % healingInterval(t.structureTier) != 0) continue;
    const std::int64_t cap = maxTileLRCapacity(candidate.coordinate, candidate.owner);
    const std::int64_t threshold = cap > 3 ? cap / 2 : 2;
    if (t.lr >= threshold) continue;
    tiles_.modify(candidate.coordinate, [cap](HexTile& home) { home.lr = std::min(home.lr + 1, cap); });
  }
}

void GameWorldEngine::applySiegeAttrition() {
  noteChange();
  const std::set<HexCoordinate> besieged = updateSiegeStatus();
  for (HexCoordinate c : besieged) {
    const HexTile* t = tiles_.find(c);
    if (!t) continue;
    const std::optional<std::string> owner = t->ownership.ownerID();
    if (!owner || (isAuthoritativeMultiplayerClient_ && *owner != localPlayerID)) continue;
    if (t->lr >= 2) {
      const std::int64_t left = tiles_.modify(c, [](HexTile& tile) { return tile.lr -= 1; });
      std::string line = "\u26A0\uFE0F Besieged tile at ";
      line.append(c.description()).append(" suffered -1 LR attrition (now \u2B21").append(std::to_string(left));
      line.append(" LR).");
      emitShardEvent(c.shardID(), c, std::move(line));
    } else if (!t->isHomeBase) {
      // The neglect counter, structure tier and home-base building stay.
      tiles_.modify(c, [](HexTile& tile) { tile.fallWild(); });
      std::string line = "\U0001F3F4\u200D\u2620\uFE0F Besieged tile at ";
      line.append(c.description()).append(" collapsed from attrition and reverted to Wild!");
      emitShardEvent(c.shardID(), c, std::move(line));
    }
  }
}

void GameWorldEngine::creditTurnIncome() {
  noteChange();
  std::vector<std::string> ids;
  ids.reserve(players_.size());
  for (const auto& [id, record] : players_) ids.push_back(id);  // already in ascending order
  for (const std::string& id : ids) {
    if (isRaiderFaction(id)) continue;
    if (isAuthoritativeMultiplayerClient_ && id != localPlayerID) continue;
    const TickLRCredit credit = creditTickLRIncome(id);
    idleTurnsByPlayer_[id] += 1;
    if (id != localPlayerID || credit.creditedLR <= 0) continue;
    auto local = players_.find(id);
    if (local == players_.end()) continue;
    std::string line = "\u23F1\uFE0F Tick ";
    line.append(std::to_string(currentTurn_)).append(" (1m): +").append(std::to_string(credit.creditedLR));
    line.append(" Reserve LR generated from ").append(std::to_string(credit.ownedCount)).append(" owned tiles");
    if (credit.tradeBonus > 0) {
      const std::size_t routes = tradeRoutes_.size();
      line.append(" (incl. ").append(std::to_string(routes)).append(" trade route");
      if (routes != 1) line.append("s");
      line.append(")");
    }
    line.append(".");
    const HexCoordinate home = local->second.homeBaseCoordinate;
    emitShardEvent(home.shardID(), home, std::move(line));
  }
}

}  // namespace tilora
