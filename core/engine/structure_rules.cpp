// Structures: regional improvements on ordinary tiles and buildings on the
// home base, paid by compressing the power stacked on the tile itself.
#include <algorithm>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// The returned reference points into the given map and holds as long as that entry is not erased.
const PlayerState& requireBuilder(const std::map<std::string, PlayerState>& players, const std::string& playerID) {
  auto it = players.find(playerID);
  if (it == players.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  return it->second;
}

void requireOwnedBy(const HexTile& tile, const std::string& playerID) {
  // An empty owner compares unequal to any string, so an unowned tile is refused as well.
  if (tile.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
}

// The display name of the tile's structure, which upgrade and demolition
// both need; a tile without one is refused in upgrade terms.
std::string structureName(const HexTile& tile) {
  if (tile.improvement) return std::string(displayName(*tile.improvement));
  if (tile.isHomeBase && tile.baseImprovement) return std::string(displayName(*tile.baseImprovement));
  throw GameEngineError(GameEngineError::NoStructurePresent{tile.coordinate()});
}

}  // namespace

// Every check runs against a copy of the tile before `withMutableTile` is reached, so a refused
// build throws with the tile's stack and structure untouched. The other structure commands below
// follow the same order: check, change the tile, then report.
void GameWorldEngine::buildImprovement(const std::string& playerID, HexCoordinate coordinate,
                                       RegionalImprovement improvement) {
  noteChange();
  const PlayerState& player = requireBuilder(players_, playerID);
  const HexTile target = tile(coordinate);
  requireOwnedBy(target, playerID);
  if (target.isHomeBase) throw GameEngineError(GameEngineError::HomeBaseRequiresBaseStructure{});
  if (target.improvement) throw GameEngineError(GameEngineError::ImprovementAlreadyPresent{});
  // The price depends on how many improvements of this kind the player already owns, so it is
  // fetched before the new one is placed.
  const std::int64_t cost = buildStackCompressionCost(improvement, playerID);
  // At least 1 LR must remain on the tile. With a cost of 20, a stack of 20 is refused and 21 is
  // reported as required; a stack of 21 is left with 1.
  if (target.lr <= cost) {
    throw GameEngineError(GameEngineError::InsufficientSourceTileLR{coordinate, cost + 1, target.lr});
  }
  // Copied because `player` refers into `players_`, and the message is put together after further
  // engine calls.
  const std::string name = player.displayName;

  withMutableTile(coordinate, [&](HexTile& t) {
    t.lr -= cost;
    t.improvement = improvement;
    t.structureTier = 1;
    // A new structure counts as tended in the turn it is built, so its neglect starts from zero.
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });
  if (playerID == localPlayerID && onboardingState_.tutorial.currentStep == TutorialStep::buildWatchtower) {
    modifyOnboardingState([](OnboardingState& state) {
      state.completeTutorialStep(TutorialStep::buildWatchtower);
      state.hasCompletedOnboarding = true;
    });
  }
  // Runs once the tile carries the structure, so that quest checks reading the tile find it there.
  evaluateQuests(playerID);

  std::string message = name;
  message.append(" built ").append(displayName(improvement)).append(" on ").append(coordinate.description());
  message.append(" (-").append(std::to_string(cost)).append(" stack LR)!");
  emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
}

void GameWorldEngine::buildBaseImprovement(const std::string& playerID, HexCoordinate coordinate,
                                           HomeBaseImprovement improvement) {
  noteChange();
  const PlayerState& player = requireBuilder(players_, playerID);
  const HexTile target = tile(coordinate);
  requireOwnedBy(target, playerID);
  if (!target.isHomeBase) throw GameEngineError(GameEngineError::BaseStructureRequiresHomeBase{});
  // Both slots are tested, which keeps a home base to a single structure of either kind.
  if (target.baseImprovement || target.improvement) throw GameEngineError(GameEngineError::ImprovementAlreadyPresent{});
  // Unlike a regional improvement, the limit is a fixed minimum kept apart from the cost, and a
  // stack exactly at the minimum is enough. The subtraction below has no floor, so the minimum
  // must stay above the cost for any LR to remain.
  if (target.lr < homeBaseImprovement::buildMinimumTileLR) {
    throw GameEngineError(
        GameEngineError::InsufficientSourceTileLR{coordinate, homeBaseImprovement::buildMinimumTileLR, target.lr});
  }
  const std::string name = player.displayName;
  const std::int64_t cost = homeBaseImprovement::buildStackCompressionCost;

  withMutableTile(coordinate, [&](HexTile& t) {
    t.lr -= cost;
    t.baseImprovement = improvement;
    t.structureTier = 1;
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });
  evaluateQuests(playerID);

  std::string message = name;
  message.append(" built ").append(displayName(improvement)).append(" on Home Base (-");
  message.append(std::to_string(cost)).append(" stack LR)!");
  emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
}

std::int64_t GameWorldEngine::upgradeStructure(HexCoordinate at, const std::string& playerID) {
  noteChange();
  const PlayerState& player = requireBuilder(players_, playerID);
  const HexTile target = tile(at);
  requireOwnedBy(target, playerID);
  // Also the test that a structure exists. The tier cannot tell, because a demolished tile is set
  // to tier 1, just like one newly built on.
  const std::string name = structureName(target);
  const std::int64_t tier = target.structureTier;
  // Only tiers 1 and 2 have a next step; anything else counts as maxed out.
  const std::optional<StructureUpgradeRecipe> recipe = StructureUpgradeRecipe::recipe(tier + 1);
  // This must come before the recipe is read, since the optional may be empty. A tile at tier 2
  // looks up the recipe for tier 3 and can go on; one at tier 3 is refused.
  if (tier > 2 || !recipe) throw GameEngineError(GameEngineError::StructureAtMaxTier{at, tier});
  if (target.lr < recipe->requiredTileLR) {
    throw GameEngineError(GameEngineError::InsufficientSourceTileLR{at, recipe->requiredTileLR, target.lr});
  }
  const std::string playerName = player.displayName;
  const std::int64_t newTier = tier + 1;

  withMutableTile(at, [&](HexTile& t) {
    t.structureTier = newTier;
    // The recipe's requirement and its cost are separate numbers. If both were 50, a stack of 50
    // would fall to 0, so the result is held at 1.
    t.lr = std::max<std::int64_t>(t.lr - recipe->stackCompressionCost, 1);
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });
  evaluateQuests(playerID);
  // Asked for after the new tier is stored, so the message gives the cap of the upgraded tile.
  const std::int64_t cap = maxTileLRCapacity(at, playerID);

  std::string message = playerName;
  message.append(" upgraded ").append(name).append(" on ").append(at.description());
  message.append(" to Tier ").append(std::to_string(newTier)).append(" (Max Cap: ");
  message.append(std::to_string(cap)).append(" LR)!");
  emitShardEvent(at.shardID(), at, std::move(message));
  return newTier;
}

void GameWorldEngine::demolishStructure(HexCoordinate at, const std::string& playerID) {
  noteChange();
  const PlayerState& player = requireBuilder(players_, playerID);
  const HexTile target = tile(at);
  requireOwnedBy(target, playerID);
  // The name has to be taken before the reset below clears it, and this call refuses a tile that
  // has nothing to demolish.
  const std::string name = structureName(target);
  const std::string playerName = player.displayName;

  // No refund; whatever the structure let the tile hold above the plain cap
  // is lost. The unit on the tile stays.
  withMutableTile(at, [&](HexTile& t) {
    t.improvement.reset();
    t.baseImprovement.reset();
    t.structureTier = 1;
    // Lowers a stack above `defaultMaxTileLR` to that value and leaves a smaller one as it is.
    t.lr = std::min<std::int64_t>(t.lr, defaultMaxTileLR);
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
  });

  std::string message = playerName;
  message.append(" demolished ").append(name).append(" on ").append(at.description()).append(".");
  emitShardEvent(at.shardID(), at, std::move(message));
}

// ---- Look-ups over a player's structures --------------------------------------

std::int64_t GameWorldEngine::ownedStructureCount(RegionalImprovement of, const std::string& forPlayer) const {
  // Only the improved tiles are read, not the whole territory.
  const std::vector<HexCoordinate>* improved =
      tiles_.featureCoordinatesOf(forPlayer, OwnerIndexedTileMap::OwnedFeature::improvement);
  if (!improved) return 0;
  // The index lists improved tiles of every kind, so each is compared with the wanted one. The
  // pointer from `find` is used unchecked: the index must not name a coordinate that the map
  // lacks.
  return std::count_if(improved->begin(), improved->end(),
                       [&](HexCoordinate c) { return tiles_.find(c)->improvement == of; });
}

std::int64_t GameWorldEngine::buildStackCompressionCost(RegionalImprovement forImprovement,
                                                        const std::string& playerID) const {
  // Other kinds of improvement do not affect the price: a player with two of this kind and five of
  // another is charged for a count of 2.
  return regionalImprovement::buildStackCompressionCost(ownedStructureCount(forImprovement, playerID));
}

bool GameWorldEngine::hasHomeBaseBuilding(HomeBaseImprovement building, const std::string& forPlayer) const {
  const std::vector<HexCoordinate>* bases = tiles_.homeBaseCoordinatesOf(forPlayer);
  // Looks at all of the player's home-base tiles, whereas `activeBaseImprovement` reads just the
  // first. Tier and siege play no part.
  return bases && std::any_of(bases->begin(), bases->end(), [&](HexCoordinate c) {
           return tiles_.find(c)->baseImprovement == building;
         });
}

const HexTile* GameWorldEngine::firstHomeBaseTile(const std::string& forPlayer) const {
  const std::vector<HexCoordinate>* bases = tiles_.homeBaseCoordinatesOf(forPlayer);
  // `front()` needs at least one element, so the index must give null, not an empty list, for a
  // player without a home base. The result points into the tile map and is not a copy.
  return bases ? tiles_.find(bases->front()) : nullptr;
}

std::optional<std::pair<HomeBaseImprovement, std::int64_t>> GameWorldEngine::activeBaseImprovement(
    const std::string& forPlayer) const {
  // Only the first home-base tile counts; a settler hub after it does not.
  const HexTile* t = firstHomeBaseTile(forPlayer);
  if (!t || !t->baseImprovement) return std::nullopt;
  return std::make_pair(*t->baseImprovement, t->structureTier);
}

std::int64_t GameWorldEngine::synthesizedTacticalSlotCount(const std::string& forPlayer) const {
  const HexTile* t = firstHomeBaseTile(forPlayer);
  // A missing building compares unequal to the workshop, so an empty slot needs no test of its
  // own. A siege suspends the slots without changing the building.
  if (!t || t->isUnderSiege || t->baseImprovement != HomeBaseImprovement::synthWorkshop) return 0;
  // Tier 1 gives one slot and tier 2 gives two; tier 3 adds no further slot.
  return t->structureTier >= 2 ? 2 : 1;
}

}  // namespace tilora
