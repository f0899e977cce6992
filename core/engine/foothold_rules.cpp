// Turning walking into territory: the auto-claim switch of a walk, claiming
// the wild hex underfoot by hand, and the Footstep Foothold, which claims a
// wild hex the player once walked through, from anywhere and at any later
// time.
#include <algorithm>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

constexpr std::int64_t footholdLR = 1;
constexpr std::int64_t underfootClaimCostLR = 1;
constexpr std::int64_t freeFootholdMasteryTier = 2;

}  // namespace

// Only quotes the price: the free claim is spent in establishFootstepFoothold, so a check and the
// claim after it get the same answer. playstyleMastery_ is one record for the local player, hence
// the id test. An explorer at tier 2 with the flag unset pays 0; at tier 1, or once the flag is
// set, 1.
std::int64_t GameWorldEngine::footstepFootholdCost(const std::string& forPlayer) const {
  const bool perk = forPlayer == localPlayerID && playstyleMastery_ &&
                    playstyleMastery_->playstyle == Playstyle::explorer &&
                    playstyleMastery_->tier >= freeFootholdMasteryTier && !usedFreeFootholdInLatestStride_;
  return perk ? 0 : footholdLR;
}

// Answers false in the cases where establishFootstepFoothold throws, so a change to one set of
// tests belongs in both. Even a false answer may have stored a generated tile.
bool GameWorldEngine::canEstablishFootstepFoothold(const std::string& forPlayer, HexCoordinate target) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return false;
  if (!tile(target).ownership.isWild()) return false;
  if (playerIt->second.lrBalance < footstepFootholdCost(forPlayer)) return false;
  return playerIt->second.footstepVisitedCoordinates.contains(target);
}

std::vector<HexTile> GameWorldEngine::unestablishedFootholds(const std::string& forPlayer) {
  noteChange();
  std::vector<HexTile> out;
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return out;
  // A copy: generating tiles below must not touch the set being walked.
  const std::set<HexCoordinate> visited = playerIt->second.footstepVisitedCoordinates;
  for (HexCoordinate c : visited) {
    HexTile candidate = tile(c);
    // A visited hex that now has an owner is left out but stays in the player's set, so it is
    // offered again should it turn wild.
    if (candidate.ownership.isWild()) out.push_back(std::move(candidate));
  }
  std::sort(out.begin(), out.end(), [](const HexTile& a, const HexTile& b) {
    if (a.coordinate().q != b.coordinate().q) return a.coordinate().q < b.coordinate().q;
    return a.coordinate().r < b.coordinate().r;
  });
  return out;
}

// Every refusal comes before the first change to the player, so a throw leaves balance and visited
// set as they were. After that the method edits copies of the tile and the record and stores each
// whole.
void GameWorldEngine::establishFootstepFoothold(const std::string& playerID, HexCoordinate target) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  HexTile foothold = tile(target);
  if (!foothold.ownership.isWild()) throw GameEngineError(GameEngineError::TileAlreadyOwned{});
  if (!playerIt->second.footstepVisitedCoordinates.contains(target)) {
    throw GameEngineError(GameEngineError::NotVisitedInFootsteps{target});
  }
  // Taken once and kept: after the flag below is set, the same call would answer 1 for a claim
  // that was free, and the charge, the flag and the message must agree.
  const std::int64_t cost = footstepFootholdCost(playerID);
  if (playerIt->second.lrBalance < cost) {
    throw GameEngineError(GameEngineError::InsufficientLR{cost, playerIt->second.lrBalance});
  }

  PlayerState player = playerIt->second;
  player.lrBalance -= cost;
  if (cost == 0 && playerID == localPlayerID) usedFreeFootholdInLatestStride_ = true;
  // Spends the visit: if the hex falls wild later, it cannot be claimed from afar again until
  // something puts it back in the set.
  player.footstepVisitedCoordinates.erase(target);
  player.discoveredCoordinates.insert(target);

  foothold.walkProgress = 1.0;
  foothold.discoveredByPlayerIDs.insert(playerID);
  claimTileForWalker(foothold, playerID);
  setTile(foothold);

  if (player.activeStride) {
    player.activeStride->tilesClaimedDuringStride += 1;
    player.activeStride->claimedCoordinates.insert(target);
    player.activeStride->walkProgressByCoordinate.erase(target);
  }

  // Replaces the whole record, so anything written to the stored one since the copy was taken
  // would be lost. The discovery award and the vision reveal look the player up by id and
  // therefore come after it.
  players_.insert_or_assign(playerID, std::move(player));
  awardPremiumDiscoveryIfEligible(target, playerID);
  revealVisionRadius(target, playerID);
  // emitShardEvent logs only for followed shards; without this, a foothold in a shard not yet
  // followed would be counted but not logged.
  subscribedShards_.insert(target.shardID());
  // The trailhead starter quest asks for a foothold claim, which leaves no
  // mark of its own on the tile.
  if (playerID == localPlayerID) onboardingState_.updateQuestProgress("starter-exp-3", 1);
  evaluateQuests(playerID);

  std::string message = "\U0001F463 Established Couch Footstep Foothold at ";
  message.append(target.description()).append(" (");
  if (cost == 0) {
    message.append("0 LR Mastery Perk");
  } else {
    message.append("-").append(std::to_string(cost)).append(" LR");
  }
  message.append(")! Collected ").append(foothold.naturalResources.summaryText()).append(".");
  emitShardEvent(target.shardID(), target, std::move(message));
}

void GameWorldEngine::toggleStrideAutoClaim(const std::string& playerID, bool enabled) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});

  // Only sets the switch on the stored walk: the hex underfoot is not claimed here and nothing is
  // charged. Setting the value it already has still sends an event.
  playerIt->second.activeStride->autoClaimUnderfoot = enabled;
  const HexCoordinate at = playerIt->second.activeStride->currentTile;
  emitShardEvent(at.shardID(), at,
                 enabled ? "\u26A1\uFE0F Walk Auto-Claim turned ON: Wild hexes underfoot will be automatically "
                           "claimed (0 LR)!"
                         : "\U0001F463 Walk Auto-Claim turned OFF: Scouting mode enabled.");
}

// Costs 1 LR for every player: the free foothold perk is not consulted and its flag stays as it
// is.
void GameWorldEngine::claimUnderfootTile(const std::string& playerID) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});
  const HexCoordinate at = playerIt->second.activeStride->currentTile;
  HexTile underfoot = tile(at);
  if (!underfoot.ownership.isWild()) throw GameEngineError(GameEngineError::UnderfootTileAlreadyOwned{});
  if (playerIt->second.lrBalance < underfootClaimCostLR) {
    throw GameEngineError(GameEngineError::InsufficientLR{underfootClaimCostLR, playerIt->second.lrBalance});
  }

  PlayerState walker = playerIt->second;
  walker.lrBalance -= underfootClaimCostLR;
  walker.footstepVisitedCoordinates.erase(at);
  // Refers into the copy `walker`, so every edit through it must precede the move of `walker` into
  // players_ below.
  StrideSession& walk = *walker.activeStride;
  walk.tilesClaimedDuringStride += 1;
  walk.claimedCoordinates.insert(at);
  walk.walkProgressByCoordinate.erase(at);

  underfoot.walkProgress = 1.0;
  underfoot.discoveredByPlayerIDs.insert(playerID);
  claimTileForWalker(underfoot, playerID);
  setTile(underfoot);
  players_.insert_or_assign(playerID, std::move(walker));

  // Unlike a foothold, no vision, shard, discovery or quest follows.
  awardPremiumDiscoveryIfEligible(at, playerID);

  std::string message = "\U0001F6A9 Claimed Wild tile underfoot at ";
  message.append(at.description()).append(" (-1 LR)! Collected ");
  message.append(underfoot.naturalResources.summaryText()).append(".");
  emitShardEvent(at.shardID(), at, std::move(message));
}

}  // namespace tilora
