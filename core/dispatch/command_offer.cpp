#include "core/dispatch/command_offer.hpp"

#include <algorithm>

namespace tilora {

namespace {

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
  if (owner && *owner != playerID && !world.isRaiderFaction(*owner) &&
      world.diplomaticRelation(playerID, *owner) != DiplomaticRelation::hostile) {
    war = GameAction::DeclareWar{playerID, *owner};
  }
  if (!source) {
    CommandOffer none;
    none.check.refusal = GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
    none.needsWar = war.has_value();
    return none;
  }
  const std::int64_t commit = attackCommitFrom(world, *source);
  const bool needsWar = war.has_value();
  CommandOffer offer =
      checked(world, GameAction::LaunchTacticalAttack{playerID, *source, target, commit}, std::move(war));
  offer.needsWar = needsWar;
  return offer;
}

std::int64_t attackCommitFrom(const GameWorldEngine& world, HexCoordinate source) {
  return std::max<std::int64_t>(1, lrOf(world, source) - 1);
}

CommandOffer directShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                             HexCoordinate target, RangedAttackKind kind) {
  const std::int64_t commit = kind == RangedAttackKind::archerVolley ? 0 : lrOf(world, source) - 1;
  return checked(world, GameAction::LaunchRangedAttack{playerID, source, target, kind, commit}, std::nullopt);
}

}  // namespace tilora
