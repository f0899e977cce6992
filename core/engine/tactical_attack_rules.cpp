// The melee attack: a tile empties itself down to 1 LR and throws the rest at
// a neighbouring tile; one roll against the odds decides capture or repulse.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/checked_int.hpp"
#include "core/base/number_format.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Checks and resolves one melee attack. attackTile turns an optional amount into a number and
// hands it to launchTacticalAttack, which throws any refusal from checkAttack, empties the source,
// springs a mine, rolls once and then either captures the target or wears down its LR. checkAttack
// returns copies of both tiles, so later steps still see the source as it stood before departure,
// while the stored tiles change through withMutableTile. The outcome is kept as the last
// resolution before sieges and quests are brought up to date.
constexpr double highestCountedRoll = 0.999999;

// A provider may answer anything; the comparison only sees [0, 0.999999].
double clampedRoll(double roll) {
  // NaN needs its own test: it compares false with everything, so std::min would hand it straight
  // through.
  if (std::isnan(roll) || roll < 0) return 0.0;
  return std::min(roll, highestCountedRoll);
}

// A unit that halves mine damage rounds down but still takes at least 1: 7 becomes 3, and 1 stays
// 1.
std::int64_t mineDamage(const TileTrapState& trap, const HexTile& source) {
  if (source.combatUnit && halvesMineDamage(source.combatUnit->type)) {
    return trap.damageLR < 2 ? 1 : trap.damageLR / 2;
  }
  return trap.damageLR;
}

}  // namespace

// Returns either the first refusal met or copies of the two tiles, so the order of the tests
// decides which error a caller sees. It is a template over the engine type so that const and
// mutable callers share one set of rules. With requireWar false the relation to the defender is
// not tested.
template <class Self>
GameWorldEngine::Checked<GameWorldEngine::AttackPlan> GameWorldEngine::checkAttack(
    Self& self, const std::string& playerID, HexCoordinate sourceCoordinate, HexCoordinate targetCoordinate,
    std::int64_t committedLR, bool requireWar) {
  if (committedLR < 1) return GameEngineError(GameEngineError::InsufficientLR{1, 0});
  const auto playerIt = self.players_.find(playerID);
  if (playerIt == self.players_.end()) return GameEngineError(GameEngineError::UnknownPlayer{});
  HexTile source = self.tile(sourceCoordinate);
  HexTile target = self.tile(targetCoordinate);
  if (source.ownership.ownerID() != playerID) return GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  const std::optional<std::string> defenderID = target.ownership.ownerID();
  if (defenderID == playerID) return GameEngineError(GameEngineError::InvalidAttackTarget{});
  const std::optional<StrideSession>& walk = playerIt->second.activeStride;
  // A player whose active stride is on the target may attack it from an owned tile at whatever
  // distance; otherwise the two tiles must be neighbours.
  const bool standsOnTarget = walk && walk->currentTile == targetCoordinate;
  if (targetCoordinate.distance(sourceCoordinate) != 1 && !standsOnTarget) {
    return GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
  }
  if (target.starterShieldTurns > 0) {
    return GameEngineError(GameEngineError::TargetTileIsProtectedByShield{target.starterShieldTurns});
  }
  // A wild target has no owner and so needs no war.
  if (requireWar && defenderID && self.diplomaticRelation(playerID, *defenderID) != DiplomaticRelation::hostile) {
    return GameEngineError(GameEngineError::WarNotDeclared{*defenderID});
  }
  // At least 1 LR has to stay behind: a source with 10 allows up to 9. The error names the LR the
  // source would need, and the saturating sum keeps that figure from overflowing for a huge
  // amount.
  if (source.lr < 2 || committedLR >= source.lr) {
    return GameEngineError(
        GameEngineError::InsufficientSourceTileLR{sourceCoordinate, saturatingAdd(committedLR, 1), source.lr});
  }
  return AttackPlan{std::move(source), std::move(target)};
}

// The template body lives in this source file, so both versions are instantiated here for callers
// in other files.
template GameWorldEngine::Checked<GameWorldEngine::AttackPlan> GameWorldEngine::checkAttack(
    GameWorldEngine&, const std::string&, HexCoordinate, HexCoordinate, std::int64_t, bool);
template GameWorldEngine::Checked<GameWorldEngine::AttackPlan> GameWorldEngine::checkAttack(
    const GameWorldEngine&, const std::string&, HexCoordinate, HexCoordinate, std::int64_t, bool);

// committedLR matters to the check alone: from a source with 10 LR, naming 3 still sends 9.
CombatResolution GameWorldEngine::launchTacticalAttack(const std::string& playerID, HexCoordinate sourceCoordinate,
                                                       HexCoordinate targetCoordinate, std::int64_t committedLR) {
  noteChange();
  // ---- Validation: nothing but generated wild tiles changes before the end.
  Checked<AttackPlan> checked = checkAttack(*this, playerID, sourceCoordinate, targetCoordinate, committedLR, true);
  if (const GameEngineError* refusal = std::get_if<GameEngineError>(&checked)) throw *refusal;
  const auto playerIt = players_.find(playerID);
  // Keeps the LR from before departure; the amount sent and the advancing unit are both taken from
  // this copy after the stored tile has changed.
  const HexTile source = std::move(std::get<AttackPlan>(checked).source);
  const HexTile target = std::move(std::get<AttackPlan>(checked).target);
  const std::optional<std::string> defenderID = target.ownership.ownerID();

  // ---- Departure and scouting. Whatever amount was named, all but 1 LR goes.
  withMutableTile(sourceCoordinate, [](HexTile& t) { t.lr = 1; });
  const std::int64_t sentLR = source.lr - 1;
  std::int64_t force = sentLR;
  // A working copy that is written back whole. A change made to the stored player between here and
  // the write-back would be lost.
  PlayerState attacker = playerIt->second;
  for (const HexCoordinate seen : targetCoordinate.hexesWithin(effectiveVisionRadius(playerID))) {
    attacker.discoveredCoordinates.insert(seen);
  }
  std::string defenderName = "Wild";
  if (defenderID) {
    const auto it = players_.find(*defenderID);
    if (it != players_.end()) defenderName = it->second.displayName;
  }

  // ---- A concealed mine of a faction not allied with the attacker.
  std::string minePrefix;
  if (target.trap && target.trap->armedByPlayerID != playerID && !isAllied(playerID, target.trap->armedByPlayerID)) {
    const TileTrapState trap = *target.trap;
    // Capped at the force so that it cannot go negative: 9 sent into a mine of 12 loses 9 and
    // leaves 0. The event and the text report this applied figure.
    const std::int64_t applied = std::min(mineDamage(trap, source), force);
    force -= applied;
    withMutableTile(targetCoordinate, [](HexTile& t) { t.trap.reset(); });
    lastTriggeredMineEvent_ = TriggeredMineEvent{targetCoordinate, trap.armedByPlayerID, playerID, applied};
    minePrefix.append("\U0001F4A3 Mine detonated (-");
    minePrefix.append(formatInteger(applied));
    minePrefix.append(" ATK LR)! ");
    std::string line("\U0001F4A3 Concealed Mine triggered at ");
    line.append(targetCoordinate.description());
    line.append(", blasting ");
    line.append(attacker.displayName);
    line.append("'s push (-");
    line.append(formatInteger(applied));
    line.append(" LR)!");
    emitShardEvent(targetCoordinate.shardID(), targetCoordinate, std::move(line));
  }

  // ---- Scores and the one roll.
  const HexTile defended = tile(targetCoordinate);
  const std::int64_t defenseScore = effectiveDefense(defended);
  std::int64_t attackScore = 0;
  std::int64_t delta = 0;
  double probability = 0;
  std::optional<double> roll;
  bool attackerWon = false;
  // If the mine took the whole force, no roll is drawn: roll stays empty, the score and
  // probability stay 0, and the attack counts as repelled.
  if (force > 0) {
    attackScore = effectiveAttackScore(source, force, playerID);
    delta = attackScore - defenseScore;
    probability = CombatOddsPreview::calculateWinProbability(delta);
    // With no provider the roll is 0, which wins whenever the probability is above 0.
    roll = clampedRoll(combatRollProvider_ ? combatRollProvider_() : 0.0);
    // The roll stops at 0.999999 and the comparison is strict, so a probability of 1 wins on every
    // roll and a probability of 0 on none.
    attackerWon = probability > 0 && *roll < probability;
  }

  ResourceBundle captured;
  std::string summary = minePrefix;
  if (attackerWon) {
    captured = defended.naturalResources;
    if (attacker.activeStride) attacker.activeStride->tilesClaimedDuringStride += 1;
    players_.insert_or_assign(playerID, attacker);

    // The margin is what survives: a score of 12 against 9 leaves 3. A win with a margin of 0 or
    // less still leaves 1 to hold the tile.
    const std::int64_t survivors = std::max<std::int64_t>(delta, 1);
    // The captured tile loses its upgrades before its capacity is asked for below. The trap goes
    // as well, which covers a mine of the attacker or an ally that did not go off above.
    withMutableTile(targetCoordinate, [](HexTile& t) {
      t.attackLevel = 0;
      t.defenseLevel = 0;
      t.improvement.reset();
      t.combatUnit.reset();
      t.structureTier = 1;
      t.trap.reset();
      t.siphonPreferredDirection.reset();
    });
    // Loans that start or end at the captured tile are dropped.
    std::erase_if(alliedTroopLoans_, [&](const AlliedTroopLoan& loan) {
      return loan.sourceCoordinate() == targetCoordinate || loan.targetCoordinate() == targetCoordinate;
    });
    const std::int64_t placed = std::min(survivors, maxTileLRCapacity(targetCoordinate, playerID));
    const std::int64_t overflow = survivors - placed;
    // Survivors the captured tile cannot hold return home.
    const std::int64_t sourceCapacity = overflow > 0 ? maxTileLRCapacity(sourceCoordinate, playerID) : 0;
    const std::optional<CombatUnitState> advancingUnit = source.combatUnit;
    withMutableTile(sourceCoordinate, [&](HexTile& t) {
      // With 30 survivors and room for 20, 10 go home and the source holds 11, or its own capacity
      // if that is lower; the excess is lost.
      if (overflow > 0) t.lr = std::min(1 + overflow, sourceCapacity);
      if (advancingUnit) {
        t.combatUnit.reset();
        t.siphonPreferredDirection.reset();
      }
    });
    // The last write of the working copy. It has to come before the claim and the rewards, or it
    // would overwrite what they change in the stored player.
    players_.insert_or_assign(playerID, attacker);

    const std::int64_t claimBounty = claimTileInternal(targetCoordinate, playerID, false, placed);
    awardPremiumDiscoveryIfEligible(targetCoordinate, playerID);
    // Set after the claim, so that nothing the claim does to the tile can displace the unit.
    if (advancingUnit) withMutableTile(targetCoordinate, [&](HexTile& t) { t.combatUnit = advancingUnit; });
    revealVisionRadius(targetCoordinate, playerID);

    bool campCleared = false;
    std::int64_t bounty = 0;
    if (defenderID && isRaiderFaction(*defenderID)) {
      // For a Raider tile the bounty is the figure returned by the claim, and no reserve LR is
      // added here. Other captures, wild tiles included, earn the fixed conquest bounty.
      bounty = claimBounty;
      campCleared = ownedTileCount(*defenderID) == 0;
    } else {
      bounty = conquestBountyLR;
      addReserveLR(bounty, playerID, false);
    }
    idleTurnsByPlayer_[playerID] = 0;

    if (campCleared) {
      summary.append("\U0001F3C6 Raider camp cleared! +");
    } else {
      summary.append("\u2694\uFE0F Captured tile from ");
      summary.append(defenderName);
      summary.append("! +");
    }
    summary.append(formatInteger(bounty));
    summary.append(" LR");
  } else {
    // What the attacker discovered is kept even when the attack fails.
    players_.insert_or_assign(playerID, attacker);
    if (force > 0) {
      // A repelled force costs the target half its size, rounded down but at least 1: 9 takes off
      // 4. The target is left with no less than 1 LR.
      const std::int64_t damage = force == 1 ? 1 : force / 2;
      withMutableTile(targetCoordinate,
                      [damage](HexTile& t) { t.lr = std::max<std::int64_t>(t.lr - damage, 1); });
    }
    summary.append("\U0001F6E1\uFE0F Attack repelled by ");
    summary.append(defenderName);
  }

  // ---- Record and log.
  CombatResolution resolution(playerID, defenderID, sourceCoordinate, targetCoordinate, sentLR, attackScore,
                              defenseScore, attackerWon, probability, roll, std::move(captured), summary);
  lastCombatResolution_ = resolution;
  updateSiegeStatus();
  evaluateQuests(playerID);
  // The text is moved out here, so this must stay after the resolution has taken its copy.
  emitShardEvent(targetCoordinate.shardID(), targetCoordinate, std::move(summary));
  return resolution;
}

CombatResolution GameWorldEngine::attackTile(HexCoordinate from, HexCoordinate to,
                                             std::optional<std::int64_t> committedLR, const std::string& playerID) {
  noteChange();
  const HexTile source = tile(from);
  const HexTile target = tile(to);
  const std::optional<std::string> owner = target.ownership.ownerID();
  // Tested ahead of the full check, so a distant tile of a faction not at war reports the missing
  // war, not the distance. A target the player owns passes on and is refused there.
  if (owner && *owner != playerID && diplomaticRelation(playerID, *owner) != DiplomaticRelation::hostile) {
    throw GameEngineError(GameEngineError::WarNotDeclared{*owner});
  }
  std::int64_t amount = 0;
  if (source.ownership.ownerID()) {
    const std::int64_t fallback = std::max<std::int64_t>(1, source.lr - 1);
    if (!committedLR) {
      amount = fallback;
    } else if (source.lr <= 0) {
      amount = *committedLR > 0 ? *committedLR : fallback;
    } else {
      // An amount that fits becomes everything but 1, while one that is too large is kept so that
      // the check refuses it: with 10 LR, 3 becomes 9 and 12 stays 12.
      amount = *committedLR > source.lr - 1 ? *committedLR : fallback;
    }
  } else {
    // Raised to at least 1 so that an unowned source is not refused for its amount before
    // ownership is looked at.
    amount = committedLR ? std::max<std::int64_t>(*committedLR, 1) : 1;
  }
  return launchTacticalAttack(playerID, from, to, amount);
}

}  // namespace tilora
