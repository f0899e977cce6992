// Claiming and reinforcing tiles: claims next to the territory or underfoot
// on a walk, the capture step every change of owner goes through, stacking
// reserve power on an owned tile, raising a tile's attack or defence, and the
// player's tile power limit.
//
// Every refusal is thrown before the first change of a player, a resource
// total or a tile's contents; the only trace a refused command may leave is a
// wild tile that a look-up generated and stored.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_capacity.hpp"

namespace tilora {

namespace {

// Least power a source tile holds to claim from it: 1 stays, 1 or more moves.
constexpr std::int64_t minimumSourceTileLR = 2;
// Reserve power a claim underfoot costs, and what the claimed tile gets.
constexpr std::int64_t underfootClaimLR = 1;

bool ownedBy(const HexTile& tile, const std::string& playerID) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

bool standsOn(const PlayerState& player, HexCoordinate coordinate) {
  return player.activeStride && player.activeStride->currentTile == coordinate;
}

}  // namespace

std::int64_t GameWorldEngine::buildMinimumTileLR(RegionalImprovement forImprovement,
                                                 const std::string& playerID) const {
  const std::int64_t owned = ownedStructureCount(forImprovement, playerID);
  if (owned <= 0) return 6;
  if (owned == 1) return 8;
  return 10;
}

void GameWorldEngine::reinforceTile(const std::string& playerID, HexCoordinate coordinate, std::int64_t lrSpent) {
  noteChange();
  if (lrSpent <= 0) return;
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  // Read in place: nothing below writes a tile before the change.
  ensureTileStored(coordinate);
  const HexTile& target = *tiles_.find(coordinate);
  if (!ownedBy(target, playerID)) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  // A walker standing on a besieged tile may still reinforce it.
  if (target.isUnderSiege && !standsOn(playerIt->second, coordinate)) {
    throw GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{coordinate});
  }
  const std::int64_t cap = tileCapacity(target, playerID);
  if (target.lr >= cap) throw GameEngineError(GameEngineError::TileAtMaxLRCapacity{coordinate, cap});
  // A request larger than the room left spends only the room.
  const std::int64_t spend = std::min(lrSpent, cap - target.lr);
  if (playerIt->second.lrBalance < spend) {
    throw GameEngineError(GameEngineError::InsufficientLR{spend, playerIt->second.lrBalance});
  }

  playerIt->second.lrBalance -= spend;
  const std::int64_t newLR = withMutableTile(coordinate, [&](HexTile& t) {
    t.lr += spend;
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
    return t.lr;
  });

  if (playerID == localPlayerID && onboardingState_.tutorial.currentStep == TutorialStep::reinforceTile) {
    modifyOnboardingState([](OnboardingState& state) { state.completeTutorialStep(TutorialStep::reinforceTile); });
  }
  // Two starter quests ask for a tile grown; the regional ones ask nothing
  // of a reinforcement.
  if (playerID == localPlayerID) measureStarterQuests(players_.at(playerID));

  const PlayerState& player = players_.at(playerID);
  std::string message = player.displayName;
  message.append(" reinforced ").append(coordinate.description());
  message.append(" to ⬡").append(std::to_string(newLR));
  message.append(" LR (+").append(std::to_string(spend)).append(" LR).");
  emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
}

void GameWorldEngine::upgradeTile(const std::string& playerID, HexCoordinate coordinate, std::int64_t attackDelta,
                                  std::int64_t defenseDelta, std::int64_t lrCost) {
  noteChange();
  if (lrCost <= 0) return;
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  ensureTileStored(coordinate);
  if (!ownedBy(*tiles_.find(coordinate), playerID)) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (playerIt->second.lrBalance < lrCost) {
    throw GameEngineError(GameEngineError::InsufficientLR{lrCost, playerIt->second.lrBalance});
  }

  playerIt->second.lrBalance -= lrCost;
  withMutableTile(coordinate, [&](HexTile& t) {
    t.attackLevel += attackDelta;
    t.defenseLevel += defenseDelta;
  });

  const bool raisesAttack = attackDelta >= 1;
  std::string message = playerIt->second.displayName;
  message.append(" fortified ").append(coordinate.description());
  message.append(" (+").append(std::to_string(raisesAttack ? attackDelta : defenseDelta));
  message.append(raisesAttack ? " ATK" : " DEF");
  message.append(" for ").append(std::to_string(lrCost)).append(" LR).");
  emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
}

template <class Self>
GameWorldEngine::Checked<GameWorldEngine::ClaimPlan> GameWorldEngine::checkClaim(Self& self,
                                                                                 const std::string& playerID,
                                                                                 std::optional<HexCoordinate> source,
                                                                                 HexCoordinate target) {
  const auto playerIt = self.players_.find(playerID);
  if (playerIt == self.players_.end()) return GameEngineError(GameEngineError::UnknownPlayer{});
  // Each tile is read in place where it is looked up: a later look-up may
  // store a tile and move the earlier one.
  ClaimPlan plan;
  std::int64_t targetCapacity = 0;
  {
    std::optional<HexTile> scratch;
    const HexTile& targetTile = self.lookUpTile(target, scratch);
    if (!targetTile.ownership.isWild()) return GameEngineError(GameEngineError::TileAlreadyOwned{});
    targetCapacity = self.tileCapacity(targetTile, playerID);
    plan.targetResources = targetTile.naturalResources;
  }

  // Underfoot during a walk: paid from the reserve; the source is ignored.
  if (standsOn(playerIt->second, target)) {
    const PlayerState& walker = playerIt->second;
    if (walker.lrBalance < underfootClaimLR) {
      return GameEngineError(GameEngineError::InsufficientLR{underfootClaimLR, walker.lrBalance});
    }
    plan.underfoot = true;
    plan.source = target;
    plan.movedLR = underfootClaimLR;
    return plan;
  }

  // Without a source given the strongest neighbour of the player's gives.
  HexCoordinate sourceCoordinate;
  if (source) {
    const std::array<HexCoordinate, 6> around = target.neighbors();
    if (std::none_of(around.begin(), around.end(), [&](HexCoordinate n) {
          const HexTile* t = self.tiles_.find(n);
          return t && ownedBy(*t, playerID);
        })) {
      return GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
    }
    std::optional<HexTile> scratch;
    if (!ownedBy(self.lookUpTile(*source, scratch), playerID)) {
      return GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
    }
    if (source->distance(target) != 1) return GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
    sourceCoordinate = *source;
  } else {
    const std::vector<HexTile> adjacent = self.adjacentOwnedTiles(playerID, target);
    if (adjacent.empty()) return GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
    sourceCoordinate = adjacent.front().coordinate();
  }

  std::optional<HexTile> scratch;
  const HexTile& sourceTile = self.lookUpTile(sourceCoordinate, scratch);
  if (sourceTile.lr < minimumSourceTileLR) {
    return GameEngineError(
        GameEngineError::InsufficientSourceTileLR{sourceCoordinate, minimumSourceTileLR, sourceTile.lr});
  }
  plan.source = sourceCoordinate;
  plan.sourceLR = sourceTile.lr;
  plan.sourceCapacity = self.tileCapacity(sourceTile, playerID);
  plan.sourceUnit = sourceTile.combatUnit;
  plan.movedLR = std::min(sourceTile.lr - 1, targetCapacity);
  return plan;
}

template GameWorldEngine::Checked<GameWorldEngine::ClaimPlan> GameWorldEngine::checkClaim(
    GameWorldEngine&, const std::string&, std::optional<HexCoordinate>, HexCoordinate);
template GameWorldEngine::Checked<GameWorldEngine::ClaimPlan> GameWorldEngine::checkClaim(
    const GameWorldEngine&, const std::string&, std::optional<HexCoordinate>, HexCoordinate);

void GameWorldEngine::claimWildTile(const std::string& playerID, std::optional<HexCoordinate> source,
                                    HexCoordinate target) {
  noteChange();
  Checked<ClaimPlan> checked = checkClaim(*this, playerID, source, target);
  if (const GameEngineError* refusal = std::get_if<GameEngineError>(&checked)) throw *refusal;
  const ClaimPlan& plan = std::get<ClaimPlan>(checked);

  if (plan.underfoot) {
    PlayerState& walker = players_.at(playerID);
    walker.lrBalance -= underfootClaimLR;
    walker.activeStride->tilesClaimedDuringStride += 1;
    // The plain base radius here, not the effective one.
    for (HexCoordinate seen : target.hexesWithin(visionRadius_)) walker.discoveredCoordinates.insert(seen);
    claimTileInternal(target, playerID, false, underfootClaimLR);
    awardPremiumDiscoveryIfEligible(target, playerID);
    revealVisionRadius(target, playerID);
    evaluateQuests(playerID);
    return;
  }

  const HexCoordinate sourceCoordinate = plan.source;
  // No refusal from here on.
  const std::int64_t moved = plan.movedLR;
  const std::int64_t kept = std::min(plan.sourceLR - moved, plan.sourceCapacity);
  const std::optional<CombatUnitState>& marchingUnit = plan.sourceUnit;
  withMutableTile(sourceCoordinate, [&](HexTile& t) {
    t.lr = kept;
    if (marchingUnit) {
      t.combatUnit.reset();
      t.siphonPreferredDirection.reset();
    }
  });

  {
    const std::int64_t radius = effectiveVisionRadius(playerID);
    PlayerState& claimer = players_.at(playerID);
    for (HexCoordinate seen : target.hexesWithin(radius)) claimer.discoveredCoordinates.insert(seen);
  }

  claimTileInternal(target, playerID, false, moved);
  awardPremiumDiscoveryIfEligible(target, playerID);
  if (marchingUnit) {
    withMutableTile(target, [&](HexTile& t) { t.combatUnit = marchingUnit; });
  }

  revealVisionRadius(target, playerID);
  evaluateFirstContactProximity(target, playerID);
  evaluateQuests(playerID);

  if (playerID == localPlayerID && onboardingState_.tutorial.currentStep == TutorialStep::marchAdjacent) {
    modifyOnboardingState([](OnboardingState& state) { state.completeTutorialStep(TutorialStep::marchAdjacent); });
  }

  std::string message = players_.at(playerID).displayName;
  message.append(" captured ").append(target.description());
  message.append(" from ").append(sourceCoordinate.description());
  message.append(" (moved ").append(std::to_string(moved)).append(" LR) & collected ");
  message.append(plan.targetResources.summaryText()).append("!");
  emitShardEvent(target.shardID(), target, std::move(message));
}

std::int64_t GameWorldEngine::claimTileInternal(HexCoordinate coord, const std::string& forPlayer, bool isHomeBase,
                                                std::int64_t initialLR) {
  noteChange();
  ensureTileStored(coord);
  // What the capture reads of the tile as it stood, rather than a copy.
  std::optional<std::string> previousOwner;
  ResourceBundle resources;
  std::int64_t beforeLR = 0;
  bool wasHomeBase = false;
  std::int64_t cap = 0;
  {
    const HexTile& before = *tiles_.find(coord);
    previousOwner = before.ownership.ownerID();
    resources = before.naturalResources;
    beforeLR = before.lr;
    wasHomeBase = before.isHomeBase;
    cap = tileCapacity(before, forPlayer);
  }
  const bool ownerChanges = previousOwner != forPlayer;

  if (previousOwner && ownerChanges) playerResources_[*previousOwner].subtract(resources);

  // The capacity of the tile as it stands before the capture.
  const std::int64_t lr = std::min(std::max<std::int64_t>(initialLR, 1), cap);
  tiles_.modify(coord, [&](HexTile& t) {
    if (ownerChanges) {
      t.combatUnit.reset();
      t.trap.reset();
      t.siphonPreferredDirection.reset();
    }
    t.ownership = TileOwnership::owned(forPlayer);
    t.isHomeBase = isHomeBase;
    t.lr = lr;
    t.walkProgress = 1.0;
    t.lastTendedTurn = currentTurn_;
    t.turnsNeglected = 0;
    t.discoveredByPlayerIDs.insert(forPlayer);
  });

  if (auto it = players_.find(forPlayer); it != players_.end()) it->second.footstepVisitedCoordinates.erase(coord);

  // A tile re-claimed by its own owner brings no resources a second time.
  if (ownerChanges) playerResources_[forPlayer].add(resources);

  if (isRaiderFaction(forPlayer)) updateRaiderPeakTileCount(forPlayer);

  if (previousOwner && ownerChanges && isRaiderFaction(*previousOwner)) {
    return handleRaiderTileCaptured(*previousOwner, coord, forPlayer, beforeLR, wasHomeBase, clock_->now());
  }
  return 0;
}

void GameWorldEngine::unlockMaxTileLRCapacity(const std::string& forPlayer, std::int64_t newLimit) {
  noteChange();
  auto it = players_.find(forPlayer);
  if (it == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const std::int64_t limit = std::clamp(newLimit, tile_capacity::baseLR, tile_capacity::ceilingLR);
  it->second.maxTileLRLimit = limit;
  const HexCoordinate home = it->second.homeBaseCoordinate;
  std::string message = "⚡ ";
  message.append(it->second.displayName);
  message.append(" unlocked higher tile LR capacity: ⬡").append(std::to_string(limit)).append(" LR!");
  emitShardEvent(home.shardID(), home, std::move(message));
}

}  // namespace tilora
