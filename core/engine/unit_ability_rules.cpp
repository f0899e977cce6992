// Active unit abilities paid from the reserve: the medic's Field Patch and
// the siphon's Leech Burst. The other units fire through ranged attacks.
#include <algorithm>
#include <utility>

#include "core/base/number_format.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Spends a fixed price from a player's reserve to fire the ability of the unit on one of their
// tiles. The shared checks of player, owner and unit come first, then the unit type picks a
// branch. Each branch finishes its own refusals before payPrice makes the last check and takes the
// LR, so a command refused by these checks costs nothing. A medic then raises one tile, while a
// siphon hands over to processSiphons for its own tile.
constexpr std::int64_t abilityPriceLR = 2;

GameEngineError unavailable(std::string reason) {
  return GameEngineError(GameEngineError::UnitAbilityUnavailable{std::move(reason)});
}

}  // namespace

std::int64_t GameWorldEngine::useUnitAbility(const std::string& playerID, HexCoordinate sourceCoordinate,
                                             std::optional<HexCoordinate> targetCoordinate) {
  noteChange();
  if (!players_.contains(playerID)) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const HexTile source = tile(sourceCoordinate);
  // An unowned tile has an empty owner, which never equals a player ID, so it is refused here too.
  if (source.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (!source.combatUnit) throw GameEngineError(GameEngineError::NoUnitPresent{sourceCoordinate});
  const CombatUnitState unit = *source.combatUnit;

  // Works on a copy that is written back only after the balance check: a balance of 1 throws and
  // stays 1, a balance of 2 passes and becomes 0.
  const auto payPrice = [&] {
    PlayerState payer = players_.at(playerID);
    if (payer.lrBalance < abilityPriceLR) {
      throw GameEngineError(GameEngineError::InsufficientLR{abilityPriceLR, payer.lrBalance});
    }
    payer.lrBalance -= abilityPriceLR;
    players_.insert_or_assign(playerID, std::move(payer));
  };

  if (unit.type == CombatUnitType::medic) {
    const HexCoordinate patched = targetCoordinate.value_or(sourceCoordinate);
    if (patched.distance(sourceCoordinate) > 1) {
      throw unavailable("Field Patch target must be this tile or an adjacent owned tile.");
    }
    const HexTile target = tile(patched);
    if (target.ownership.ownerID() != playerID) throw unavailable("Field Patch can only target a tile you own.");
    if (target.isUnderSiege) throw unavailable("Cannot patch a tile that is currently under siege.");
    // Can be negative when the tile already holds more than its capacity, hence the test for 0 or
    // less. With a capacity of 10 and 9 LR the room is 1, and a larger patch is cut to 1.
    const std::int64_t room = maxTileLRCapacity(patched, playerID) - target.lr;
    if (room <= 0) throw unavailable("Target tile is already at maximum capacity.");
    payPrice();
    const std::int64_t amount = std::min(room, medicPatchAmount(unit.type, unit.tier));
    const std::int64_t added = raiseOwnedTileLR(patched, amount, playerID);
    std::string line("\U0001FA79 ");
    line.append(players_.at(playerID).displayName);
    line.append(" used Field Patch on ");
    line.append(patched.description());
    line.append(" (+");
    line.append(formatInteger(added));
    line.append(" LR).");
    emitShardEvent(patched.shardID(), patched, std::move(line));
    return added;
  }

  if (unit.type == CombatUnitType::siphon) {
    if (source.isUnderSiege) throw unavailable("Cannot trigger Leech Burst while under siege.");
    // Only neighbours already on the map count; none is generated here.
    const auto drainable = [&](HexCoordinate at) {
      const HexTile* n = tiles().find(at);
      if (!n) return false;
      const std::optional<std::string> owner = n->ownership.ownerID();
      if (!owner || *owner == playerID || n->starterShieldTurns > 0) return false;
      // Raiders count as prey whatever the recorded relation says.
      if (diplomaticRelation(playerID, *owner) != DiplomaticRelation::hostile && !isRaiderFaction(*owner)) {
        return false;
      }
      // A home base needs at least 2 LR to count, other tiles only 1.
      return n->lr > 0 && !(n->isHomeBase && n->lr < 2);
    };
    const auto around = sourceCoordinate.neighbors();
    // Tested before paying, so a burst with no prey around is not charged. The siphon branch never
    // reads targetCoordinate.
    if (std::none_of(around.begin(), around.end(), drainable)) {
      throw unavailable("No adjacent hostile border target available for Leech Burst.");
    }
    payPrice();
    return processSiphons(sourceCoordinate);
  }

  std::string reason(rawValue(unit.type));
  reason.append(" does not use this active ability command.");
  throw unavailable(std::move(reason));
}

}  // namespace tilora
