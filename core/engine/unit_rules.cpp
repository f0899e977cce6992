// Combat units: trained on owned tiles from the reserve, one per tile, up to
// a realm cap that grows with the territory.
#include <algorithm>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Trains, upgrades and dismisses the single unit a tile can hold, charging the owner's reserve for
// the first two. Each command finds the player, reads a copy of the tile and makes all its own
// refusals before it touches reserve or tile. Then the price is deducted, the tile rewritten and,
// except on dismissal, the quests evaluated, with a shard event as the last step. The lookup here
// returns a reference into the player map, so it shows later changes to that record.
const PlayerState& requireCommander(const std::map<std::string, PlayerState>& players, const std::string& playerID) {
  auto it = players.find(playerID);
  if (it == players.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  return it->second;
}

// Refuses unowned tiles as well, since an empty owner equals no player ID.
void requireCommanderOwns(const HexTile& tile, const std::string& playerID) {
  if (tile.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
}

}  // namespace

std::int64_t GameWorldEngine::unitCap(const std::string& forPlayer) const {
  const auto tileCount = static_cast<std::int64_t>(ownedTileCount(forPlayer));
  // Integer division gives one more unit per 4 tiles: 0 tiles make 2, 10 make 4, and from 40 on it
  // stays at 12. The seasonal bonus is added after that limit, so it can lift the cap above 12; a
  // negative one is stopped at 2 by the next line.
  const std::int64_t cap = seasonalRuleModifiers_.unitCapBonus + std::min<std::int64_t>(tileCount / 4 + 2, 12);
  return std::max<std::int64_t>(cap, 2);
}

// Counted afresh from the owned tiles on each call, so there is no stored total to keep in step
// when units or tiles come and go.
std::int64_t GameWorldEngine::ownedUnitCount(const std::string& forPlayer) const {
  const OwnedTileView owned = ownedTileView(forPlayer);
  return std::count_if(owned.begin(), owned.end(), [](const HexTile& t) { return t.combatUnit.has_value(); });
}

void GameWorldEngine::trainUnit(CombatUnitType unitType, HexCoordinate at, const std::string& playerID) {
  noteChange();
  const PlayerState& player = requireCommander(players_, playerID);
  const HexTile target = tile(at);
  requireCommanderOwns(target, playerID);
  if (target.combatUnit) throw GameEngineError(GameEngineError::UnitAlreadyPresent{at});
  const std::int64_t current = ownedUnitCount(playerID);
  const std::int64_t cap = unitCap(playerID);
  // The count can exceed the cap, for example after losing territory. Nothing here removes the
  // surplus; training just stays blocked until the count is below the cap again.
  if (current >= cap) throw GameEngineError(GameEngineError::UnitCapReached{current, cap});
  if (requiresHealthDepartment(unitType) && !hasHomeBaseBuilding(HomeBaseImprovement::healthDepartment, playerID)) {
    throw GameEngineError(
        GameEngineError::UnitRequiresHomeBaseBuilding{unitType, HomeBaseImprovement::healthDepartment});
  }
  // An empty answer means the unit needs no resource. A needed one must be available but is not
  // used up here.
  if (const auto resource = requiredTacticalResource(unitType, 1);
      resource && !availableTacticalResources(playerID).contains(*resource)) {
    throw GameEngineError(GameEngineError::MissingTacticalResource{unitType, *resource});
  }
  const std::int64_t cost = trainLRCost(unitType);
  if (player.lrBalance < cost) throw GameEngineError(GameEngineError::InsufficientLR{cost, player.lrBalance});
  // Copied now because `player` refers to the live record, which the steps below may change before
  // the message is built.
  const std::string name = player.displayName;

  players_.at(playerID).lrBalance -= cost;
  withMutableTile(at, [&](HexTile& t) {
    // Training also counts as tending the tile, so its neglect starts again from 0.
    t.combatUnit = CombatUnitState(unitType, 1);
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });
  // Runs after both writes, so the quests see the new unit and the reduced reserve.
  evaluateQuests(playerID);

  std::string message = name;
  message.append(" trained ").append(displayName(unitType)).append(" on ").append(at.description());
  message.append(" (-").append(std::to_string(cost)).append(" Reserve LR).");
  emitShardEvent(at.shardID(), at, std::move(message));
}

// Returns the new tier. The unit cap is not checked, as an upgrade leaves the number of units
// unchanged.
std::int64_t GameWorldEngine::upgradeUnit(HexCoordinate at, const std::string& playerID) {
  noteChange();
  const PlayerState& player = requireCommander(players_, playerID);
  const HexTile target = tile(at);
  requireCommanderOwns(target, playerID);
  if (!target.combatUnit) throw GameEngineError(GameEngineError::NoUnitPresent{at});
  const CombatUnitType unitType = target.combatUnit->type;
  const std::int64_t tier = target.combatUnit->tier;
  // Tier 2 may still rise to 3; tier 3 and above stop here.
  if (tier > 2) throw GameEngineError(GameEngineError::UnitAtMaxTier{at, tier});
  const std::int64_t newTier = tier + 1;
  if (const auto resource = requiredTacticalResource(unitType, newTier);
      resource && !availableTacticalResources(playerID).contains(*resource)) {
    throw GameEngineError(GameEngineError::MissingTacticalResource{unitType, *resource});
  }
  // Only tiers 2 and 3 are priced; a unit below tier 1 has nowhere to go.
  const std::optional<std::int64_t> cost = upgradeLRCost(unitType, newTier);
  if (!cost) throw GameEngineError(GameEngineError::UnitAtMaxTier{at, tier});
  if (player.lrBalance < *cost) throw GameEngineError(GameEngineError::InsufficientLR{*cost, player.lrBalance});
  const std::string name = player.displayName;

  players_.at(playerID).lrBalance -= *cost;
  withMutableTile(at, [&](HexTile& t) {
    // Builds a new unit state from type and tier instead of raising the tier in place, so nothing
    // else is carried over from the old one.
    t.combatUnit = CombatUnitState(unitType, newTier);
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });
  evaluateQuests(playerID);

  std::string message = name;
  message.append(" upgraded ").append(displayName(unitType)).append(" on ").append(at.description());
  message.append(" to Tier ").append(std::to_string(newTier)).append(" (-");
  message.append(std::to_string(*cost)).append(" Reserve LR).");
  emitShardEvent(at.shardID(), at, std::move(message));
  return newTier;
}

// Needs neither reserve nor resource. The freed place counts at once for the next training,
// because ownedUnitCount reads the tiles.
void GameWorldEngine::dismissUnit(HexCoordinate at, const std::string& playerID) {
  noteChange();
  const PlayerState& player = requireCommander(players_, playerID);
  const HexTile target = tile(at);
  requireCommanderOwns(target, playerID);
  if (!target.combatUnit) throw GameEngineError(GameEngineError::NoUnitPresent{at});
  const CombatUnitType unitType = target.combatUnit->type;
  const std::string name = player.displayName;

  // No refund; a siphon's aim leaves with it.
  withMutableTile(at, [&](HexTile& t) {
    t.combatUnit.reset();
    t.siphonPreferredDirection.reset();
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });

  std::string message = name;
  message.append(" dismissed ").append(displayName(unitType)).append(" on ").append(at.description()).append(".");
  emitShardEvent(at.shardID(), at, std::move(message));
}

}  // namespace tilora
