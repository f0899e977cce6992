// Ranged attacks: archers, beams and artillery strike enemy tiles at a
// distance without moving any power onto them, and the listing of what such
// an attack could hit from a tile.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/base/checked_int.hpp"
#include "core/base/number_format.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Both beams share the straight-line geometry, so the target listing treats them alike.
bool isBeamKind(RangedAttackKind kind) {
  return kind == RangedAttackKind::directionalBeam || kind == RangedAttackKind::directionalBeamExplode;
}

// The plain beam and the mortar only splash once their unit is fully
// trained; the exploding beam always does and the volley never.
bool splashes(RangedAttackKind kind, std::int64_t tier) {
  switch (kind) {
    case RangedAttackKind::archerVolley:
      return false;
    case RangedAttackKind::directionalBeamExplode:
      return true;
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::mortar:
      return tier >= 3;
  }
  return false;
}

// For "Artillery" with 2 and 5 this gives "Artillery target must be 2–5 hexes away."
std::string rangeReason(std::string_view subject, std::int64_t nearest, std::int64_t farthest) {
  std::string reason(subject);
  reason.append(" target must be ").append(formatInteger(nearest)).append("\u2013");
  reason.append(formatInteger(farthest)).append(" hexes away.");
  return reason;
}

}  // namespace

// The one test of what may be hit, shared by the launch, the beam's path, the splash and the
// target listing. A shield protects even a hostile owner's tile, unowned tiles do not count, and
// raider factions can be hit without a declared war.
bool GameWorldEngine::isOpposingTile(const HexTile& t, const std::string& playerID) const {
  if (t.starterShieldTurns > 0) return false;
  const std::optional<std::string> owner = t.ownership.ownerID();
  if (!owner || *owner == playerID) return false;
  return diplomaticRelation(playerID, *owner) == DiplomaticRelation::hostile || isRaiderFaction(*owner);
}

// Works in three stages: all checks, then payment, then damage and reporting. Every refusal is
// thrown before any reserve or tile power is spent, so a new check belongs above the payment.
RangedAttackResolution GameWorldEngine::launchRangedAttack(const std::string& playerID,
                                                           HexCoordinate sourceCoordinate,
                                                           HexCoordinate targetCoordinate, RangedAttackKind kind,
                                                           std::int64_t committedLR) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  // A working copy; the fee and the discoveries reach the engine only when it is written back
  // below.
  PlayerState player = playerIt->second;

  HexTile source = tile(sourceCoordinate);
  // An unowned tile has an empty owner, which also differs from the player's id, so it is refused
  // here too.
  if (source.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (!source.combatUnit || !unlocksRangedAttack(source.combatUnit->type, kind, source.combatUnit->tier)) {
    throw GameEngineError(
        GameEngineError::RangedAttackRequiresStructure{std::string(requiredStructureSummary(kind)), sourceCoordinate});
  }
  const std::int64_t tier = source.combatUnit->tier;

  if (kind == RangedAttackKind::archerVolley) {
    // The volley is paid from the player's reserve and needs no spare power on the tile, unlike
    // the other kinds.
    if (player.lrBalance < extraLRCost(kind)) {
      throw GameEngineError(GameEngineError::InsufficientLR{extraLRCost(kind), player.lrBalance});
    }
  } else {
    if (source.lr < 2 || committedLR < 1) {
      throw GameEngineError(GameEngineError::InsufficientSourceTileLR{sourceCoordinate, 2, source.lr});
    }
    // One LR must stay on the source: with 5 there, 1 to 4 may be asked for. The saturating add
    // keeps the reported need from overflowing when the request is the largest integer.
    if (committedLR > source.lr - 1) {
      throw GameEngineError(
          GameEngineError::InsufficientSourceTileLR{sourceCoordinate, saturatingAdd(committedLR, 1), source.lr});
    }
  }

  const HexTile target = tile(targetCoordinate);
  if (target.starterShieldTurns > 0) {
    throw GameEngineError(GameEngineError::TargetTileIsProtectedByShield{target.starterShieldTurns});
  }
  const std::optional<std::string> targetOwner = target.ownership.ownerID();
  if (!targetOwner || *targetOwner == playerID) {
    throw GameEngineError(GameEngineError::RangedAttackInvalidTarget{"Target must belong to an opposing faction."});
  }
  // Shielded, unowned and own tiles were refused above with their own errors, so what fails here
  // is an owner the player is not at war with.
  if (!isOpposingTile(target, playerID)) throw GameEngineError(GameEngineError::WarNotDeclared{*targetOwner});

  // Geometry is the last check; the costs are taken right after it.
  const std::int64_t reach = maxRange(kind, tier);
  const std::int64_t distance = sourceCoordinate.distance(targetCoordinate);
  std::vector<HexCoordinate> ray{targetCoordinate};
  if (kind == RangedAttackKind::archerVolley) {
    if (distance < 1 || distance > reach) {
      throw GameEngineError(GameEngineError::RangedAttackInvalidTarget{rangeReason("Archer Volley", 1, reach)});
    }
  } else if (kind == RangedAttackKind::mortar) {
    // Artillery cannot strike an adjacent hex, hence a nearest distance of 2 where the volley has
    // 1.
    if (distance < 2 || distance > reach) {
      throw GameEngineError(GameEngineError::RangedAttackInvalidTarget{rangeReason("Artillery", 2, reach)});
    }
  } else {
    // Empty when the target is off the straight hex lines or beyond reach; otherwise the hexes the
    // beam will strike in order.
    std::optional<std::vector<HexCoordinate>> line = sourceCoordinate.axialRay(targetCoordinate, reach);
    if (!line) {
      std::string reason = "Beam target must lie along a straight hex ray within ";
      reason.append(formatInteger(reach)).append(" tiles.");
      throw GameEngineError(GameEngineError::RangedAttackInvalidTarget{std::move(reason)});
    }
    ray = std::move(*line);
  }

  // Every ranged kind but the volley fires all of the source's power but 1,
  // whatever was asked for.
  std::int64_t committed = 0;
  if (kind == RangedAttackKind::archerVolley) {
    player.lrBalance -= extraLRCost(kind);
  } else {
    committed = source.lr - 1;
    source.lr = 1;
  }
  source.lastTendedTurn = currentTurn_;
  source.turnsNeglected = 0;
  setTile(source);

  // The surroundings of the target are revealed whatever damage the strike goes on to do.
  for (HexCoordinate c : targetCoordinate.hexesWithin(effectiveVisionRadius(playerID))) {
    player.discoveredCoordinates.insert(c);
  }
  // Written back before damage is dealt. Doing it later would overwrite any change the damage
  // calls make to this player's record.
  players_.insert_or_assign(playerID, player);

  // The committed power is passed separately because the source tile already holds only 1 at this
  // point. The volley has 0 committed and does not use the score.
  const std::int64_t score = effectiveAttackScore(source, committed, playerID);

  RangedAttackResolution resolution;
  resolution.kind = kind;
  resolution.attackerID = playerID;
  resolution.sourceTile = sourceCoordinate;
  resolution.targetTile = targetCoordinate;
  resolution.rayCoords = ray;
  resolution.committedLR = committed;

  const auto hit = [&](HexCoordinate c, std::int64_t damage) {
    const auto [dealt, neutralized] = applyHostileDamage(c, damage, playerID);
    // Only tiles that lost power are listed, and the splash below relies on that list; a
    // neutralized tile is counted on its own.
    if (dealt > 0) {
      resolution.totalDamageLR += dealt;
      resolution.affectedCoords.push_back(c);
    }
    if (neutralized) ++resolution.tilesNeutralized;
  };

  switch (kind) {
    case RangedAttackKind::archerVolley:
      hit(targetCoordinate, archerVolleyDamage(CombatUnitType::archer, tier));
      break;
    case RangedAttackKind::mortar:
      hit(targetCoordinate, std::max<std::int64_t>(score, 1));
      break;
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::directionalBeamExplode:
      // Hexes the beam passes over still weaken it.
      for (std::size_t i = 0; i < ray.size(); ++i) {
        if (isOpposingTile(tile(ray[i]), playerID)) {
          hit(ray[i], std::max<std::int64_t>(score - static_cast<std::int64_t>(i), 1));
        }
      }
      break;
  }
  if (splashes(kind, tier)) {
    // The splash surrounds the target only, not the whole ray. A neighbor the beam has already
    // damaged is skipped, so it does not take the extra 1.
    for (HexCoordinate n : targetCoordinate.neighbors()) {
      const auto& done = resolution.affectedCoords;
      if (std::find(done.begin(), done.end(), n) != done.end()) continue;
      if (isOpposingTile(tile(n), playerID)) hit(n, 1);
    }
  }

  std::string summary(rawValue(kind));
  summary.append(" from ").append(sourceCoordinate.description());
  summary.append(" struck ").append(targetCoordinate.description());
  summary.append(" for ").append(formatInteger(resolution.totalDamageLR));
  summary.append(" LR (").append(formatInteger(resolution.tilesNeutralized)).append(" neutralized)!");
  // Copied, not moved, since the event at the end takes the string itself.
  resolution.summary = summary;
  lastRangedAttackResolution_ = resolution;

  // The siege update precedes the quest measuring, which looks at besieged tiles for one of its
  // quests.
  updateSiegeStatus();
  evaluateQuests(playerID);
  emitShardEvent(targetCoordinate.shardID(), targetCoordinate, std::move(summary));
  return resolution;
}

// Written once for the mutable and the const engine. It repeats the launch's ownership, unit and
// power conditions but answers with an empty list instead of an error, and it leaves the volley's
// reserve fee to the caller.
template <class Self>
std::vector<HexCoordinate> GameWorldEngine::validRangedTargetsOf(Self& self, HexCoordinate from, RangedAttackKind kind,
                                                                 const std::string& playerID) {
  std::vector<HexCoordinate> targets;
  const HexTile source = self.tile(from);
  if (source.ownership.ownerID() != playerID) return targets;
  if (kind != RangedAttackKind::archerVolley && source.lr < 2) return targets;
  if (!source.combatUnit || !unlocksRangedAttack(source.combatUnit->type, kind, source.combatUnit->tier)) {
    return targets;
  }
  const std::int64_t reach = maxRange(kind, source.combatUnit->tier);
  if (isBeamKind(kind)) {
    // Each line is searched to full reach: a beam passes over what it
    // cannot hit.
    for (const HexDirection& direction : HexCoordinate::directions()) {
      // Starts at 1 to leave out the source. From (2, -1) along dq 1, dr 0 with reach 3 it tests
      // (3, -1), (4, -1) and (5, -1).
      for (std::int64_t k = 1; k <= reach; ++k) {
        const HexCoordinate c(from.q + k * direction.dq, from.r + k * direction.dr);
        if (self.isOpposingTile(self.tile(c), playerID)) targets.push_back(c);
      }
    }
    return targets;
  }
  // The launch has its lower bounds, 1 and 2, written into its own checks, so a change to minRange
  // must be matched there or the listing and the launch will disagree.
  const std::int64_t nearest = minRange(kind);
  for (HexCoordinate c : from.hexesWithin(reach)) {
    if (from.distance(c) < nearest) continue;
    if (self.isOpposingTile(self.tile(c), playerID)) targets.push_back(c);
  }
  return targets;
}

std::vector<HexCoordinate> GameWorldEngine::validRangedTargets(HexCoordinate from, RangedAttackKind kind,
                                                               const std::string& playerID) {
  return validRangedTargetsOf(*this, from, kind, playerID);
}

std::vector<HexCoordinate> GameWorldEngine::validRangedTargets(HexCoordinate from, RangedAttackKind kind,
                                                               const std::string& playerID) const {
  return validRangedTargetsOf(*this, from, kind, playerID);
}

// Picks the attack from the unit on the tile, then offers it only if the player can pay and
// something is in reach. A hex that is not stored, has no unit or holds a unit without a ranged
// attack gives an empty result.
template <class Self>
std::optional<RangedAttackKind> GameWorldEngine::directRangedKindOf(Self& self, HexCoordinate from,
                                                                    const std::string& playerID) {
  const auto player = self.players_.find(playerID);
  if (player == self.players_.end()) return std::nullopt;
  const HexTile* source = self.tiles_.find(from);
  if (!source || !source->combatUnit) return std::nullopt;
  RangedAttackKind kind = RangedAttackKind::archerVolley;
  switch (source->combatUnit->type) {
    case CombatUnitType::archer:
      kind = RangedAttackKind::archerVolley;
      break;
    case CombatUnitType::beam:
      // Both beams reach as far; a fully trained one fires the blast.
      kind = source->combatUnit->tier >= 3 ? RangedAttackKind::directionalBeamExplode
                                           : RangedAttackKind::directionalBeam;
      break;
    case CombatUnitType::artillery:
      kind = RangedAttackKind::mortar;
      break;
    case CombatUnitType::vanguard:
    case CombatUnitType::medic:
    case CombatUnitType::siphon:
      return std::nullopt;
  }
  // The cheap reserve test goes first, as the search after it may visit many hexes.
  if (player->second.lrBalance < extraLRCost(kind)) return std::nullopt;
  if (validRangedTargetsOf(self, from, kind, playerID).empty()) return std::nullopt;
  return kind;
}

// The template's body is in this source file, so both forms are instantiated here for callers in
// other source files to link against.
template std::optional<RangedAttackKind> GameWorldEngine::directRangedKindOf(GameWorldEngine&, HexCoordinate,
                                                                             const std::string&);
template std::optional<RangedAttackKind> GameWorldEngine::directRangedKindOf(const GameWorldEngine&, HexCoordinate,
                                                                             const std::string&);

std::optional<RangedAttackKind> GameWorldEngine::directRangedKind(HexCoordinate from,
                                                                  const std::string& playerID) const {
  return directRangedKindOf(*this, from, playerID);
}

}  // namespace tilora
