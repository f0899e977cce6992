// Marching power (and a unit) between own tiles, and the one-step move that
// picks claim, transfer, ally reinforcement or attack by what it lands on.
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

using E = GameEngineError;

bool isOwnedBy(const HexTile& tile, const std::string& playerID) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

// How many steps a Transit Hub reaches at its structure tier.
std::int64_t transitHubSteps(std::int64_t structureTier) {
  if (structureTier <= 1) return 2;
  return structureTier == 2 ? 3 : 4;
}

}  // namespace

bool GameWorldEngine::isWithinTransitHubReach(const HexTile& source, HexCoordinate target,
                                               const std::string& playerID) {
  noteChange();
  if (!source.isHomeBase || source.baseImprovement != HomeBaseImprovement::transitHub || source.isUnderSiege) {
    return false;
  }
  const std::int64_t steps = transitHubSteps(source.structureTier);
  std::deque<std::pair<HexCoordinate, std::int64_t>> queue{{source.coordinate(), 0}};
  std::set<HexCoordinate> visited{source.coordinate()};
  while (!queue.empty()) {
    const auto [at, depth] = queue.front();
    queue.pop_front();
    if (at == target) return true;
    if (depth >= steps) continue;
    for (const HexCoordinate n : at.neighbors()) {
      if (visited.contains(n)) continue;
      // A tile that fails is not marked: another path may still reach it.
      const HexTile next = tile(n);
      if (!isOwnedBy(next, playerID) || next.isUnderSiege) continue;
      visited.insert(n);
      queue.emplace_back(n, depth + 1);
    }
  }
  return false;
}

std::int64_t GameWorldEngine::transferFriendlyLR(const std::string& playerID, HexCoordinate source,
                                                 HexCoordinate target) {
  noteChange();
  if (!players_.contains(playerID)) throw E(E::UnknownPlayer{});
  if (source == target) throw E(E::TargetNotAdjacentToRegion{});
  HexTile from = tile(source);
  HexTile to = tile(target);
  if (!isOwnedBy(from, playerID) || !isOwnedBy(to, playerID)) throw E(E::TileNotOwnedByPlayer{});
  if (source.distance(target) != 1 && !isWithinTransitHubReach(from, target, playerID)) {
    throw E(E::TargetNotAdjacentToRegion{});
  }
  const bool unitMoves = from.combatUnit.has_value() && !to.combatUnit.has_value();
  if (from.lr < 2 && !unitMoves) throw E(E::InsufficientSourceTileLR{source, 2, from.lr});
  // Two tiles of one pocket may still feed each other.
  if (to.isUnderSiege && !from.isUnderSiege) throw E(E::TileUnderSiegeCannotReceiveTransfers{target});
  const std::int64_t cap = tileCapacity(to, playerID);
  if (to.lr >= cap && !unitMoves) throw E(E::TileAtMaxLRCapacity{target, cap});

  const std::int64_t amount =
      std::min(std::max<std::int64_t>(cap - to.lr, 0), std::max<std::int64_t>(from.lr - 1, 0));
  const std::string_view movedUnitName = unitMoves ? displayName(from.combatUnit->type) : std::string_view();
  from.lr -= amount;
  to.lr += amount;
  if (unitMoves) {
    to.combatUnit = from.combatUnit;
    from.combatUnit.reset();
    from.siphonPreferredDirection.reset();
  }
  for (HexTile* t : {&from, &to}) {
    t->lastTendedTurn = currentTurn_;
    t->turnsNeglected = 0;
  }
  setTile(std::move(from));
  setTile(std::move(to));

  updateSiegeStatus();
  evaluateQuests(playerID);

  std::string line = playerDisplayName(playerID);
  if (amount > 0) {
    line.append(" marched ");
    line.append(std::to_string(amount));
    line.append(" LR from ");
  } else {
    line.append(" repositioned ");
    // Nothing but the unit moved.
    line.append(movedUnitName);
    line.append(" from ");
  }
  line.append(source.description());
  line.append(" to ");
  line.append(target.description());
  line.append(".");
  emitShardEvent(target.shardID(), target, std::move(line));
  return amount;
}

void GameWorldEngine::executeMove(HexCoordinate from, HexCoordinate to, const std::string& playerID) {
  noteChange();
  if (from.distance(to) != 1) throw E(E::TargetNotAdjacentToRegion{});
  const HexTile source = tile(from);
  if (!isOwnedBy(source, playerID)) throw E(E::TileNotOwnedByPlayer{});
  const HexTile target = tile(to);
  const bool ownTarget = isOwnedBy(target, playerID);
  const bool unitMoves = ownTarget && source.combatUnit.has_value() && !target.combatUnit.has_value();
  if (source.lr < 2 && !unitMoves) throw E(E::InsufficientSourceTileLR{from, 2, source.lr});

  const std::optional<std::string> targetOwner = target.ownership.ownerID();
  if (!targetOwner) {
    claimWildTile(playerID, from, to);
  } else if (ownTarget) {
    if (target.isUnderSiege && !source.isUnderSiege) throw E(E::TileUnderSiegeCannotReceiveTransfers{to});
    if (target.lr < tileCapacity(target, playerID) || unitMoves) {
      // The transfer refreshes sieges and quests itself.
      transferFriendlyLR(playerID, from, to);
      return;
    }
    // A full target with no unit to move: nothing moves, and that is no error.
  } else if (diplomaticRelation(playerID, *targetOwner) == DiplomaticRelation::coalitionAlly) {
    if (target.isUnderSiege && !source.isUnderSiege) throw E(E::TileUnderSiegeCannotReceiveTransfers{to});
    reinforceAllyTile(to, std::max<std::int64_t>(source.lr - 1, 0), from, playerID);
  } else {
    const HexTile attacker = tile(from);
    tile(to);
    if (diplomaticRelation(playerID, *targetOwner) != DiplomaticRelation::hostile) {
      throw E(E::WarNotDeclared{*targetOwner});
    }
    launchTacticalAttack(playerID, from, to, std::max<std::int64_t>(attacker.lr - 1, 1));
  }
  updateSiegeStatus();
  evaluateQuests(playerID);
}

}  // namespace tilora
