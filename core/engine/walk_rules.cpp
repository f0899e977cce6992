// Walks: starting a real-world walk on a hex, stepping into the next hex,
// recording partial progress across a hex, and ending the walk with its
// summary and Trailhead bonus. A walk discovers hexes, pays exploration
// bonuses into the reserve, claims wild hexes underfoot while auto-claim is
// on, sets off enemy mines and feeds quests.
//
// Each rule works on copies of the walker's record and of the tile and
// stores them once every refusal is behind it.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Every new hex of a walk pays this much before any extra.
constexpr std::int64_t explorationBonusLR = 1;
// Added to a new hex's pay while the walker's shop boost is still running.
constexpr std::int64_t walkBoostBonusLR = 1;
constexpr std::int64_t scoutBonusLR = 1;
// LR that a hex claimed by walking is set to, whatever it held before.
constexpr std::int64_t walkedTileLR = 1;

// A wild tile holds another alternative than `Owned`, so get_if gives null and the answer is
// false.
bool walkOwnedBy(const HexTile& tile, const std::string& playerID) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

// Inclusive hex distance from the home base that a Scout Guild covers.
std::int64_t scoutGuildRange(std::int64_t structureTier) {
  // Tiers of 1 and below share the shortest range, and tiers of 3 and above the longest: tier 0
  // gives 10, tier 5 gives 30.
  if (structureTier <= 1) return 10;
  if (structureTier == 2) return 20;
  return 30;
}

// Only an immediate repeat is left out, so reporting the same hex twice adds nothing, while
// walking A, B, A keeps all three entries. `currentTile` is set either way, and the adjacency
// checks of the next step measure from it.
void appendToPath(StrideSession& walk, HexCoordinate at) {
  walk.currentTile = at;
  if (walk.pathCoordinates.empty() || walk.pathCoordinates.back() != at) walk.pathCoordinates.push_back(at);
}

std::string autoClaimSuffix(const HexTile& claimed) {
  std::string suffix = " \u00B7 \u26A1\uFE0F Auto-Claimed underfoot! (+";
  suffix.append(claimed.naturalResources.summaryText()).append(")");
  return suffix;
}

}  // namespace

// The tile is the caller's copy and has to be stored with setTile afterwards, but the resources
// reach `playerResources_` at once. Call it only on a wild tile and after the last check that can
// throw, or the walker keeps resources for a claim that was never stored.
void GameWorldEngine::claimTileForWalker(HexTile& tile, const std::string& walkerID) {
  noteChange();
  tile.ownership = TileOwnership::owned(walkerID);
  tile.lr = walkedTileLR;
  playerResources_[walkerID].add(tile.naturalResources);
}

// Pays for one hex not yet in the walker's `discoveredCoordinates`. That test is left to the
// caller: a second call for the same hex would pay again. `walk` is the session inside `walker`,
// so the caller saves both by storing the walker.
void GameWorldEngine::payExplorationBonus(PlayerState& walker, StrideSession& walk, const HexTile& tile,
                                          bool withScoutBonus, const std::string& claimSuffix) {
  noteChange();
  const HexCoordinate at = tile.coordinate();
  walker.discoveredCoordinates.insert(at);
  walk.newlyDiscoveredTilesCount += 1;
  const std::int64_t n = walk.newlyDiscoveredTilesCount;

  // The count already includes this hex, so the bonus falls on the hex that completes an interval.
  // Were the interval 5, the 5th and 10th new hexes would pay it and the 4th and 6th would not.
  const std::int64_t streak = n % strideStreakInterval == 0 ? strideStreakBonusLR : 0;
  std::int64_t scout = 0;
  if (withScoutBonus) {
    const auto building = activeBaseImprovement(walker.id());
    // The building's second value is its tier, which sets the range. At tier 1 a hex 10 away from
    // home still pays and one 11 away does not.
    if (building && building->first == HomeBaseImprovement::scoutGuild &&
        walker.homeBaseCoordinate.distance(at) <= scoutGuildRange(building->second)) {
      scout = scoutBonusLR;
    }
  }
  const auto& boost = walker.shopState.activeWalkBoost;
  // The comparison is strict: a boost that expires at exactly this moment pays nothing.
  const std::int64_t boosted = boost && boost->expiresAt > clock_->now() ? walkBoostBonusLR : 0;
  // A plain new hex pays 1. With the scout bonus and a running boost it pays 1 + 1 + 1 = 3, and a
  // streak comes on top.
  const std::int64_t total = explorationBonusLR + streak + scout + boosted;

  // The reserve and the walk's own total rise together, because endStride reports the earnings
  // from the walk's total.
  walker.lrBalance += total;
  walk.lrEarnedDuringStride += total;

  std::string message = "\U0001F9ED Discovered new tile ";
  message.append(at.description()).append(" (").append(shortName(tile.biome)).append(")! +");
  message.append(std::to_string(total)).append(" LR Exploration Bonus!");
  if (streak > 0) message.append(" (\U0001F525 +").append(std::to_string(streak)).append(" Walk Streak!)");
  message.append(claimSuffix);
  emitShardEvent(at.shardID(), at, std::move(message));
}

// Starts a walk on any hex, owned or not. The origin is claimed if it is wild, but it pays no
// exploration bonus and does not count as a newly discovered tile.
void GameWorldEngine::startStride(const std::string& playerID, HexCoordinate originTile) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});

  if (playerID == localPlayerID) usedFreeFootholdInLatestStride_ = false;

  HexTile origin = tile(originTile);
  // Both answers are taken before the claim below changes the owner. A wild origin therefore
  // counts as auto-claimed and not as a Trailhead, even though the walker owns it by the time the
  // walk is stored.
  const bool isTrailhead = walkOwnedBy(origin, playerID);
  const bool wasWild = origin.ownership.isWild();

  StrideSession walk(UUID::random(*idRandom_), clock_->now(), originTile, isTrailhead, true, {}, {{originTile, 1.0}});
  PlayerState walker = playerIt->second;
  walker.footstepVisitedCoordinates.insert(originTile);

  origin.walkProgress = 1.0;
  // The origin's claim does not consult the walk's auto-claim switch, unlike the claims made on
  // later hexes.
  if (wasWild) {
    origin.discoveredByPlayerIDs.insert(playerID);
    claimTileForWalker(origin, playerID);
    walk.tilesClaimedDuringStride = 1;
    walk.claimedCoordinates = {originTile};
    // A hex claimed on a walk leaves the footstep set again, here and in the two step methods, so
    // a claim does not leave its hex in both sets.
    walker.footstepVisitedCoordinates.erase(originTile);
  }
  // Stored before revealVisionRadius, which writes discovery marks into stored tiles. Storing this
  // copy afterwards would put the older marks back on the origin.
  setTile(origin);

  walker.activeStride = std::move(walk);
  players_.insert_or_assign(playerID, std::move(walker));

  // Needs the walker stored with the new walk: effectiveVisionRadius looks in `players_` for an
  // active stride before it grants the explorer's extra hex of sight.
  revealVisionRadius(originTile, playerID);
  subscribedShards_.insert(originTile.shardID());
  evaluateQuests(playerID);

  std::string message;
  if (isTrailhead) {
    message = "\U0001F3C3 Started Walk Mode from owned Trailhead at ";
    message.append(originTile.description());
    message.append(". Walk to earn +1 LR per new hex & unlock your +1 LR Trailhead completion bonus!");
  } else {
    message = "\U0001F3C3 Started Walk Mode at ";
    message.append(originTile.description()).append(". Walk into new tiles to earn +1 LR each.");
    if (wasWild) message.append(" (\u26A1\uFE0F Auto-claimed origin hex!)");
  }
  emitShardEvent(originTile.shardID(), originTile, std::move(message));
}

// Moves the walk a whole hex at once. Nothing is written to the walker or the tile until the
// checks at the top have passed; then the tile copy is stored, and after it the walker.
void GameWorldEngine::stepStride(const std::string& playerID, HexCoordinate destinationTile,
                                 std::optional<double> progressIncrement) {
  noteChange();
  // With an increment the call becomes partial progress and follows that method's rules instead:
  // the current hex is accepted as well as a neighbour, and completing a hex pays no scout bonus.
  if (progressIncrement) {
    addWalkProgress(playerID, destinationTile, *progressIncrement);
    return;
  }
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});
  const HexCoordinate current = playerIt->second.activeStride->currentTile;
  // Standing still is no error. This has to come before the adjacency check, which would refuse a
  // distance of 0.
  if (destinationTile == current) return;
  if (current.distance(destinationTile) != 1) throw GameEngineError(GameEngineError::StrideStepMustBeAdjacent{});

  PlayerState walker = playerIt->second;
  // A reference into the walker's copy, so storing `walker` at the end stores the walk's changes
  // with it.
  StrideSession& walk = *walker.activeStride;
  appendToPath(walk, destinationTile);
  walk.walkProgressByCoordinate[destinationTile] = 1.0;
  walker.footstepVisitedCoordinates.insert(destinationTile);

  HexTile destination = tile(destinationTile);
  // This mark does not cost the walker the exploration bonus. The bonus goes by the walker's own
  // `discoveredCoordinates`, and neither this line nor revealVisionRadius adds to that set.
  destination.discoveredByPlayerIDs.insert(playerID);
  destination.walkProgress = 1.0;

  // Own and allied mines stay armed and harmless.
  if (destination.trap && destination.trap->armedByPlayerID != playerID) {
    const std::string armedBy = destination.trap->armedByPlayerID;
    const DiplomaticRelation relation = diplomaticRelation(playerID, armedBy);
    const bool allied = relation == DiplomaticRelation::pact || relation == DiplomaticRelation::coalitionAlly;
    if (!allied) {
      const std::int64_t damage = destination.trap->damageLR;
      // Only the copy is disarmed here; the mine is gone from the map once setTile stores the tile
      // below.
      destination.trap.reset();
      // The reserve stops at zero while the event and the message carry the full damage: a reserve
      // of 3 against a mine of 5 leaves 0 and reports 5.
      walker.lrBalance = std::max<std::int64_t>(0, walker.lrBalance - damage);
      lastTriggeredMineEvent_ = TriggeredMineEvent{destinationTile, armedBy, playerID, damage};
      std::string message = "\U0001F4A3 ";
      message.append(walker.displayName).append(" stepped on a concealed Mine at ");
      message.append(destinationTile.description()).append(" (-").append(std::to_string(damage));
      message.append(" Reserve LR)!");
      emitShardEvent(destinationTile.shardID(), destinationTile, std::move(message));
    }
  }

  std::string claimSuffix;
  // The mine is settled before the claim, so a wild hex with an enemy mine costs its damage and is
  // then claimed in the same step.
  if (walk.autoClaimUnderfoot && destination.ownership.isWild()) {
    claimTileForWalker(destination, playerID);
    walk.tilesClaimedDuringStride += 1;
    walk.claimedCoordinates.insert(destinationTile);
    walker.footstepVisitedCoordinates.erase(destinationTile);
    claimSuffix = autoClaimSuffix(destination);
  }
  setTile(destination);

  // Hexes put into this set at registration, those around the home base, count as known and pay
  // nothing when first walked on.
  if (walker.discoveredCoordinates.contains(destinationTile)) {
    std::string message = "\U0001F6B6 Walked into tile ";
    message.append(destinationTile.description()).append(".").append(claimSuffix);
    emitShardEvent(destinationTile.shardID(), destinationTile, std::move(message));
  } else {
    payExplorationBonus(walker, walk, destination, true, claimSuffix);
  }

  // The walker is stored before the calls below, which get only the player's ID. Storing the copy
  // after them would overwrite anything they changed in the player's record.
  players_.insert_or_assign(playerID, std::move(walker));
  awardPremiumDiscoveryIfEligible(destinationTile, playerID);
  revealVisionRadius(destinationTile, playerID);
  subscribedShards_.insert(destinationTile.shardID());
  evaluateQuests(playerID);
}

// Sets a hex's progress to an absolute value, where addWalkProgress adds to it. Below 1.0 the walk
// stays on its current hex and nothing is claimed or paid; at 1.0 the hex is entered.
HexTile GameWorldEngine::recordWalkProgress(const std::string& playerID, HexCoordinate coordinate, double progress) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});
  // Distance 0 is allowed here, so progress can be recorded on the hex the walker stands on.
  if (playerIt->second.activeStride->currentTile.distance(coordinate) > 1) {
    throw GameEngineError(GameEngineError::StrideStepMustBeAdjacent{});
  }

  // NaN is caught first because clamp would pass it through, and converting it to an integer for
  // the percentage below is undefined. Infinity clamps to 1.0 and completes the hex.
  const double p = std::isnan(progress) ? 0.0 : std::clamp(progress, 0.0, 1.0);
  PlayerState walker = playerIt->second;
  StrideSession& walk = *walker.activeStride;
  walk.walkProgressByCoordinate[coordinate] = p;
  HexTile target = tile(coordinate);
  target.walkProgress = p;
  // Partial progress is enough to count as a footstep; the entry goes again only if the hex is
  // claimed.
  walker.footstepVisitedCoordinates.insert(coordinate);

  const bool completed = p >= 1.0;
  // Reporting 1.0 again for a hex just completed is harmless to the totals: the path skips the
  // repeat, the hex is no longer wild, and the walker has it as discovered, so only a message
  // follows.
  if (completed) {
    appendToPath(walk, coordinate);
    target.discoveredByPlayerIDs.insert(playerID);
    subscribedShards_.insert(coordinate.shardID());

    std::string claimSuffix;
    if (walk.autoClaimUnderfoot && target.ownership.isWild()) {
      claimTileForWalker(target, playerID);
      walk.tilesClaimedDuringStride += 1;
      walk.claimedCoordinates.insert(coordinate);
      walker.footstepVisitedCoordinates.erase(coordinate);
      claimSuffix = autoClaimSuffix(target);
    }
    if (walker.discoveredCoordinates.contains(coordinate)) {
      std::string message = "\U0001F6B6 Walked into tile ";
      message.append(coordinate.description()).append(".").append(claimSuffix);
      emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
    } else {
      payExplorationBonus(walker, walk, target, false, claimSuffix);
    }
  } else {
    // The integer part of the product, as computed: 0.29 shows 28%.
    const auto percent = static_cast<std::int64_t>(100.0 * p);
    std::string message = "\U0001F6B6 Walk progress on ";
    message.append(coordinate.description()).append(": ").append(std::to_string(percent)).append("%");
    emitShardEvent(coordinate.shardID(), coordinate, std::move(message));
  }

  setTile(target);
  players_.insert_or_assign(playerID, std::move(walker));
  if (completed) {
    awardPremiumDiscoveryIfEligible(coordinate, playerID);
    revealVisionRadius(coordinate, playerID);
    evaluateQuests(playerID);
  }
  // Read again from the map rather than returned from `target`, so that changes made after setTile
  // are included. setTile has just stored the hex, so the pointer is not null.
  return *tiles_.find(coordinate);
}

// Adds to the progress known so far and leaves range and adjacency to recordWalkProgress. From
// 0.5, an increment of 0.25 records 0.75, and another 0.5 gives 1.25, which is clamped to 1.0 and
// completes the hex.
HexTile GameWorldEngine::addWalkProgress(const std::string& playerID, HexCoordinate coordinate, double increment) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});
  // Refers into the stored player record, which recordWalkProgress replaces. The base is copied
  // out as a number before that call.
  const auto& recorded = playerIt->second.activeStride->walkProgressByCoordinate;
  double base = 0.0;
  if (auto it = recorded.find(coordinate); it != recorded.end()) {
    base = it->second;
  } else if (const HexTile* stored = tiles_.find(coordinate)) {
    // A hex this walk has not recorded resumes from the progress on the stored tile, which may
    // come from an earlier walk. If that is already 1.0, an increment of 0 or more completes the
    // hex at once.
    base = stored->walkProgress;
  }
  return recordWalkProgress(playerID, coordinate, base + increment);
}

std::int64_t GameWorldEngine::trailheadCompletionBonus(const std::string& playerID, const StrideSession& walk) const {
  // Empty means both no discovery and a path of fewer than two hexes. A walk over known hexes with
  // two path entries still earns the bonus.
  const bool isEmpty = walk.newlyDiscoveredTilesCount <= 0 && walk.pathCoordinates.size() < 2;
  if (!walk.hasTrailheadBonus || isEmpty) return 0;
  // Any tier above 0 is enough here, while the explorer's wider sight on a walk asks for tier 3.
  const bool explorerPerk = playerID == localPlayerID && playstyleMastery_ &&
                            playstyleMastery_->playstyle == Playstyle::explorer && playstyleMastery_->tier > 0;
  return explorerPerk ? 2 : 1;
}

void GameWorldEngine::endStride(const std::string& playerID) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (!playerIt->second.activeStride) throw GameEngineError(GameEngineError::NoActiveStride{});

  PlayerState walker = playerIt->second;
  // A full copy, because the session inside `walker` is reset below and the closing message still
  // needs its totals and last hex.
  StrideSession walk = *walker.activeStride;
  const std::int64_t discovered = walk.newlyDiscoveredTilesCount;

  std::string bonusText;
  if (const std::int64_t bonus = trailheadCompletionBonus(playerID, walk); bonus > 0) {
    walker.lrBalance += bonus;
    // Only the closing message sees this addition, since the session itself is dropped.
    walk.lrEarnedDuringStride += bonus;
    bonusText = " (+";
    bonusText.append(std::to_string(bonus)).append(" LR Trailhead completion bonus awarded!)");
  }

  // The walk is cleared and the bonus stored before quests are evaluated, so they see the player
  // with the walk finished.
  walker.activeStride.reset();
  players_.insert_or_assign(playerID, std::move(walker));
  evaluateQuests(playerID);

  std::string message = "\U0001F3C1 Completed Walk! Discovered ";
  message.append(std::to_string(discovered)).append(" new tiles, earned +");
  message.append(std::to_string(walk.lrEarnedDuringStride)).append(" LR, claimed ");
  message.append(std::to_string(walk.tilesClaimedDuringStride)).append(" tiles.").append(bonusText);
  emitShardEvent(walk.currentTile.shardID(), walk.currentTile, std::move(message));
}

}  // namespace tilora
