/*
 * Builds the command a player's gesture or key stands for and pairs it with its check, so that
 * both travel in one value. The specific offers choose source, amount and any declaration of war,
 * then pass through one helper that runs the check. The drop and primary key offers sit on top and
 * pick among them from tile ownership, diplomacy and the move the rules read. An offer can
 * therefore hold a command together with its refusal, and callers have to test acceptance before
 * sending.
 */
#include "core/dispatch/command_offer.hpp"

#include <algorithm>

#include "core/engine/troop_loan_rules.hpp"

namespace tilora {

namespace {

// The check runs before the two actions are moved into the offer, since it still reads them.
CommandOffer checked(const GameWorldEngine& world, GameAction command, std::optional<GameAction> first) {
  CommandOffer offer;
  offer.check = first ? checkCommand(world, *first, command) : checkCommand(world, command);
  offer.command = std::move(command);
  offer.firstCommand = std::move(first);
  return offer;
}

std::int64_t lrOf(const GameWorldEngine& world, HexCoordinate at) {
  const HexTile* tile = world.tiles().find(at);
  return tile ? tile->lr : 0;
}

}  // namespace

CommandOffer attackOffer(const GameWorldEngine& world, const std::string& playerID,
                         std::optional<HexCoordinate> source, HexCoordinate target) {
  const HexTile* tile = world.tiles().find(target);
  const std::optional<std::string> owner = tile ? tile->ownership.ownerID() : std::nullopt;
  std::optional<GameAction> war;
  // Unowned tiles, the player's own tiles and raiders skip the declaration; the diplomatic
  // relation is looked up only for other owners.
  if (owner && *owner != playerID && !world.isRaiderFaction(*owner) &&
      world.diplomaticRelation(playerID, *owner) != DiplomaticRelation::hostile) {
    war = GameAction::DeclareWar{playerID, *owner};
  }
  if (!source) {
    CommandOffer none;
    // This refusal is set here without running a trial. The offer has no command and no first
    // command, yet still reports whether war would be needed.
    none.check.refusal = GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
    none.needsWar = war.has_value();
    return none;
  }
  const std::int64_t commit = attackCommitFrom(world, *source);
  // Read before `war` is handed on, so the flag does not depend on a moved-from value.
  const bool needsWar = war.has_value();
  CommandOffer offer =
      checked(world, GameAction::LaunchTacticalAttack{playerID, *source, target, commit}, std::move(war));
  offer.needsWar = needsWar;
  return offer;
}

std::int64_t attackCommitFrom(const GameWorldEngine& world, HexCoordinate source) {
  // A source with 10 LR commits 9. One with 1, 0 or no tile at all still commits 1, which leaves
  // the verdict to the check.
  return std::max<std::int64_t>(1, lrOf(world, source) - 1);
}

CommandOffer directShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                             HexCoordinate target, RangedAttackKind kind) {
  return checked(world, GameAction::LaunchRangedAttack{playerID, source, target, kind, shotCommitFrom(world, source, kind)},
                 std::nullopt);
}

std::int64_t shotCommitFrom(const GameWorldEngine& world, HexCoordinate source, RangedAttackKind kind) {
  return kind == RangedAttackKind::archerVolley ? 0 : attackCommitFrom(world, source);
}

CommandOffer aimedShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                            HexCoordinate target, RangedAttackKind kind, std::optional<std::int64_t> commit) {
  // A volley ignores a named commit. For other kinds a named 0 becomes 1, and a large amount is
  // not capped to the tile's LR here.
  const std::int64_t committed = kind == RangedAttackKind::archerVolley ? 0
                                 : commit                               ? std::max<std::int64_t>(*commit, 1)
                                                                        : shotCommitFrom(world, source, kind);
  return checked(world, GameAction::LaunchRangedAttack{playerID, source, target, kind, committed}, std::nullopt);
}

CommandOffer aimOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                      RangedAttackKind kind, std::optional<std::int64_t> commit) {
  const std::vector<HexCoordinate> targets = world.validRangedTargets(source, kind, playerID);
  return aimedShotOffer(world, playerID, source, targets.empty() ? source : targets.front(), kind, commit);
}

CommandOffer claimOffer(const GameWorldEngine& world, const std::string& playerID, std::optional<HexCoordinate> source,
                        HexCoordinate target) {
  return checked(world, GameAction::ClaimWildTile{playerID, source, target}, std::nullopt);
}

CommandOffer reinforceOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate tile,
                            std::int64_t lr) {
  return checked(world, GameAction::ReinforceTile{playerID, tile, lr}, std::nullopt);
}

std::optional<CommandOffer> growSourceOffer(const GameWorldEngine& world, const std::string& playerID,
                                            HexCoordinate source, HexCoordinate target) {
  // Nothing is returned when weakness is not the reason for the refusal. A returned offer may
  // itself be refused, since the reinforcement gets its own check.
  if (!world.moveIntent(source, target, playerID).sourceTooWeak()) return std::nullopt;
  return checked(world, GameAction::ReinforceTile{playerID, source, 1}, std::nullopt);
}

CommandOffer dropOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                       HexCoordinate target, std::optional<RangedAttackKind> shot) {
  if (shot) return directShotOffer(world, playerID, source, target, *shot);
  const MoveIntent move = world.moveIntent(source, target, playerID);
  // An attack still waiting for war does not count as accepted, so it has to be caught before the
  // general refusal below; attackOffer then adds the declaration.
  if (move.kind == MoveIntentKind::attack && (move.accepted() || move.awaitsWarDeclaration)) {
    return attackOffer(world, playerID, source, target);
  }
  if (!move.accepted()) {
    CommandOffer none;
    none.check.refusal = move.refusal;
    return none;
  }
  // Relies on an accepted move yielding an action, as the result is dereferenced directly.
  return checked(world, *move.action(playerID), std::nullopt);
}

CommandOffer primaryTileOffer(const GameWorldEngine& world, const std::string& playerID,
                              std::optional<HexCoordinate> source, HexCoordinate target) {
  const HexTile* tile = world.tiles().find(target);
  const std::optional<std::string> owner = tile ? tile->ownership.ownerID() : std::nullopt;
  // A move the rules refuse for want of power on the source grows the source
  // instead, where there is one.
  const auto orGrowSource = [&](CommandOffer move) {
    // A move refused for another reason is returned unchanged, so its refusal still reaches the
    // caller.
    if (move.accepted() || !source) return move;
    std::optional<CommandOffer> grow = growSourceOffer(world, playerID, *source, target);
    return grow ? std::move(*grow) : move;
  };
  if (owner == playerID) {
    CommandOffer upgrade = checked(world, GameAction::UpgradeStructure{playerID, target}, std::nullopt);
    // The upgrade's refusal is dropped here; what the caller sees instead is the check of the 1 LR
    // reinforcement, accepted or not.
    if (upgrade.accepted()) return upgrade;
    return checked(world, GameAction::ReinforceTile{playerID, target, 1}, std::nullopt);
  }
  // A coordinate without a tile also has no owner and is treated as a claim.
  if (!owner) return orGrowSource(claimOffer(world, playerID, source, target));
  // Asked before the relation test, so an ally who may be reinforced gets help whatever that test
  // would say.
  if (mayReinforceAlly(world, playerID, *owner)) {
    return checked(world, GameAction::ReinforceAlly{playerID, target, 1, source}, std::nullopt);
  }
  if (!world.isRaiderFaction(*owner)) {
    const DiplomaticRelation relation = world.diplomaticRelation(playerID, *owner);
    // An empty offer is not accepted, yet its check holds no refusal. Callers recognise "nothing
    // to do" by the missing command, not by the check.
    if (relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner) return CommandOffer{};
  }
  // Returns the same empty offer instead of calling attackOffer, which would answer a missing
  // source with a refusal.
  if (!source) return CommandOffer{};
  return orGrowSource(attackOffer(world, playerID, source, target));
}

std::optional<CommandOffer> relocationOffer(const GameWorldEngine& world, const std::string& playerID,
                                            HexCoordinate target, bool isPrivacySafe) {
  const HexTile* tile = world.tiles().find(target);
  // An unowned tile compares unequal to the player's id, so this one test drops wild and foreign
  // tiles alike.
  if (!tile || tile->ownership.ownerID() != playerID) return std::nullopt;
  // The rule would take both; neither is a move worth offering: the home
  // base stays put, and a besieged tile is no safe place to carry it.
  if (tile->isHomeBase || tile->isUnderSiege) return std::nullopt;
  return checked(world, GameAction::RelocateHomeBase{playerID, target, isPrivacySafe}, std::nullopt);
}

}  // namespace tilora
