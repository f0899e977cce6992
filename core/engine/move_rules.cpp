// Marching power (and a unit) between own tiles, and the one-step move that
// picks claim, transfer, ally reinforcement or attack by what it lands on,
// with the read-only intent of such a move that the move itself acts on.
#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

using E = GameEngineError;

bool isOwnedBy(const HexTile& tile, const std::string& playerID) {
  // get_if yields null for ownership of another kind than Owned, so a tile without an owner
  // matches no player.
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

// How many steps a Transit Hub reaches at its structure tier.
std::int64_t transitHubSteps(std::int64_t structureTier) {
  // Tiers at or below 1 share the shortest reach of 2, tier 2 reaches 3, and tier 3 and above stay
  // at 4.
  if (structureTier <= 1) return 2;
  return structureTier == 2 ? 3 : 4;
}

}  // namespace

// A breadth-first search out from the source over tiles that the player owns and that are not
// besieged. Tiles leave the queue in order of depth, so each is met by a shortest path and the
// step limit is exact. The target has to pass the same owner and siege test before it is queued,
// so a besieged target is never reached.
template <class Self>
bool GameWorldEngine::transitHubReachOf(Self& self, const HexTile& source, HexCoordinate target,
                                        const std::string& playerID) {
  if (!source.isHomeBase || source.baseImprovement != HomeBaseImprovement::transitHub || source.isUnderSiege) {
    return false;
  }
  const std::int64_t steps = transitHubSteps(source.structureTier);
  std::deque<std::pair<HexCoordinate, std::int64_t>> queue{{source.coordinate(), 0}};
  std::set<HexCoordinate> visited{source.coordinate()};
  while (!queue.empty()) {
    const auto [at, depth] = queue.front();
    queue.pop_front();
    if (at == target) return true;
    // With 2 steps, tiles at depth 2 are still compared with the target above, but their
    // neighbours are not looked at.
    if (depth >= steps) continue;
    for (const HexCoordinate n : at.neighbors()) {
      if (visited.contains(n)) continue;
      // A tile that fails is not marked: another path may still reach it.
      const HexTile next = self.tile(n);
      if (!isOwnedBy(next, playerID) || next.isUnderSiege) continue;
      visited.insert(n);
      queue.emplace_back(n, depth + 1);
    }
  }
  return false;
}

// Works out a transfer without applying it: the result is either the first refusal met or a plan
// holding copies of both tiles, which transferFriendlyLR edits and stores. The order of the checks
// decides which error a player sees when several apply.
template <class Self>
GameWorldEngine::Checked<GameWorldEngine::TransferPlan> GameWorldEngine::checkTransfer(Self& self,
                                                                                       const std::string& playerID,
                                                                                       HexCoordinate source,
                                                                                       HexCoordinate target) {
  if (!self.players_.contains(playerID)) return E(E::UnknownPlayer{});
  // Must come before the reach test: a hub search finds its own start at once, and a plan with the
  // same tile twice would have the second store overwrite the first.
  if (source == target) return E(E::TargetNotAdjacentToRegion{});
  HexTile from = self.tile(source);
  HexTile to = self.tile(target);
  if (!isOwnedBy(from, playerID) || !isOwnedBy(to, playerID)) return E(E::TileNotOwnedByPlayer{});
  if (source.distance(target) != 1 && !transitHubReachOf(self, from, target, playerID)) {
    return E(E::TargetNotAdjacentToRegion{});
  }
  // A unit moves only into a tile that has none, so no unit is overwritten. When one moves, the
  // refusals for a weak source and for a full target are both lifted.
  const bool unitMoves = from.combatUnit.has_value() && !to.combatUnit.has_value();
  if (from.lr < minimumSourceLR && !unitMoves) return E(E::InsufficientSourceTileLR{source, minimumSourceLR, from.lr});
  // Two tiles of one pocket may still feed each other.
  if (to.isUnderSiege && !from.isUnderSiege) return E(E::TileUnderSiegeCannotReceiveTransfers{target});
  const std::int64_t cap = self.tileCapacity(to, playerID);
  if (to.lr >= cap && !unitMoves) return E(E::TileAtMaxLRCapacity{target, cap});
  // The smaller of the room left and what the source can spare, which always leaves it 1 LR. With
  // 10 LR at the source, 45 at the target and a cap of 50, that is min(5, 9) = 5. The inner zeros
  // keep a target above its cap, or an empty source, from giving a negative amount.
  const std::int64_t amount =
      std::min(std::max<std::int64_t>(cap - to.lr, 0), std::max<std::int64_t>(from.lr - 1, 0));
  return TransferPlan{std::move(from), std::move(to), amount, unitMoves};
}

// Applies the plan of checkTransfer or throws its refusal before either tile is touched. Returns
// the LR moved, which is 0 when the unit moved alone.
std::int64_t GameWorldEngine::transferFriendlyLR(const std::string& playerID, HexCoordinate source,
                                                 HexCoordinate target) {
  noteChange();
  Checked<TransferPlan> checked = checkTransfer(*this, playerID, source, target);
  if (const GameEngineError* refusal = std::get_if<GameEngineError>(&checked)) throw *refusal;
  TransferPlan& plan = std::get<TransferPlan>(checked);
  HexTile& from = plan.from;
  HexTile& to = plan.to;
  const bool unitMoves = plan.unitMoves;
  const std::int64_t amount = plan.amount;
  // Read before the unit is taken off `from` below. It is used only in the event line for a zero
  // amount.
  const std::string_view movedUnitName = unitMoves ? displayName(from.combatUnit->type) : std::string_view();
  from.lr -= amount;
  to.lr += amount;
  // The siphon direction is stored on the tile, not the unit, so it is cleared here or a later
  // unit on the source would inherit it.
  if (unitMoves) {
    to.combatUnit = from.combatUnit;
    from.combatUnit.reset();
    from.siphonPreferredDirection.reset();
  }
  for (HexTile* t : {&from, &to}) {
    t->lastTendedTurn = currentTurn_;
    t->turnsNeglected = 0;
  }
  // `from` and `to` refer into the plan and are moved out here, so the code below works only with
  // the coordinates, the amount and the name.
  setTile(std::move(from));
  setTile(std::move(to));

  // Has to follow both stores, so that sieges and then quests are judged on the tiles as they are
  // after the move.
  updateSiegeStatus();
  evaluateQuests(playerID);

  std::string line = playerDisplayName(playerID);
  // When LR and a unit move together, the line mentions the LR only.
  if (amount > 0) {
    line.append(" marched ");
    line.append(std::to_string(amount));
    line.append(" LR from ");
  } else {
    line.append(" repositioned ");
    // Nothing but the unit moved.
    line.append(movedUnitName);
    line.append(" from ");
  }
  line.append(source.description());
  line.append(" to ");
  line.append(target.description());
  line.append(".");
  emitShardEvent(target.shardID(), target, std::move(line));
  return amount;
}

// Classifies the step by the target's owner, then asks the check of that kind for a refusal or an
// amount. Self is the engine, const or not, so the preview and the real move share one set of
// rules.
template <class Self>
MoveIntent GameWorldEngine::moveIntentOf(Self& self, HexCoordinate from, HexCoordinate to,
                                         const std::string& playerID) {
  MoveIntent intent;
  intent.from = from;
  intent.to = to;
  // Returns a copy of the intent as filled in so far, so a refusal found late still carries the
  // kind and the LR set before it.
  const auto refused = [&](GameEngineError refusal) {
    intent.refusal = std::move(refusal);
    return intent;
  };
  // Single steps only: the longer reach of a Transit Hub applies to checkTransfer, not to this
  // path.
  if (from.distance(to) != 1) return refused(E::TargetNotAdjacentToRegion{});
  const HexTile source = self.tile(from);
  if (!isOwnedBy(source, playerID)) return refused(E::TileNotOwnedByPlayer{});
  const HexTile target = self.tile(to);
  const bool ownTarget = isOwnedBy(target, playerID);
  // The same condition as in checkTransfer, and the two must stay alike. It is false for any
  // target but the player's own, so a weak source cannot claim, help or attack on the strength of
  // its unit.
  const bool unitMoves = ownTarget && source.combatUnit.has_value() && !target.combatUnit.has_value();
  const std::optional<std::string> owner = target.ownership.ownerID();
  // Only read for another owner's tile.
  const DiplomaticRelation relation =
      owner && !ownTarget ? self.diplomaticRelation(playerID, *owner) : DiplomaticRelation::neutral;
  if (!owner) {
    intent.kind = MoveIntentKind::claim;
  } else if (ownTarget) {
    intent.kind = MoveIntentKind::transfer;
  } else if (relation == DiplomaticRelation::coalitionAlly) {
    intent.kind = MoveIntentKind::allyHelp;
  } else {
    intent.kind = MoveIntentKind::attack;
  }
  // What an attack commits is known before any refusal: the screens show it
  // for the next attack even while the source is too weak to make one.
  if (intent.kind == MoveIntentKind::attack) intent.movedLR = std::max<std::int64_t>(source.lr - 1, 1);
  // Placed before the switch, so a source that is too weak is reported ahead of anything about the
  // target, such as a war not yet declared.
  if (source.lr < minimumSourceLR && !unitMoves) {
    return refused(E::InsufficientSourceTileLR{from, minimumSourceLR, source.lr});
  }
  // Nothing is sent from outside into a besieged tile, own or allied.
  const bool besiegedFromOutside = target.isUnderSiege && !source.isUnderSiege;

  switch (intent.kind) {
    case MoveIntentKind::claim: {
      Checked<ClaimPlan> plan = checkClaim(self, playerID, from, to);
      if (auto* refusal = std::get_if<GameEngineError>(&plan)) return refused(std::move(*refusal));
      intent.movedLR = std::get<ClaimPlan>(plan).movedLR;
      return intent;
    }
    case MoveIntentKind::transfer: {
      if (besiegedFromOutside) return refused(E::TileUnderSiegeCannotReceiveTransfers{to});
      // Tested ahead of checkTransfer, which would answer the same case with TileAtMaxLRCapacity.
      if (target.lr >= self.tileCapacity(target, playerID) && !unitMoves) {
        // A full target with no unit to take in: nothing to move, no error.
        intent.kind = MoveIntentKind::none;
        return intent;
      }
      Checked<TransferPlan> plan = checkTransfer(self, playerID, from, to);
      if (auto* refusal = std::get_if<GameEngineError>(&plan)) return refused(std::move(*refusal));
      intent.movedLR = std::get<TransferPlan>(plan).amount;
      intent.unitMoves = std::get<TransferPlan>(plan).unitMoves;
      return intent;
    }
    case MoveIntentKind::allyHelp: {
      if (besiegedFromOutside) return refused(E::TileUnderSiegeCannotReceiveTransfers{to});
      // Offers all but 1 LR. The amount in the plan is what the intent reports and what
      // executeMove passes on.
      Checked<AllyHelpPlan> plan = checkAllyHelp(self, to, std::max<std::int64_t>(source.lr - 1, 0), from, playerID);
      if (auto* refusal = std::get_if<GameEngineError>(&plan)) return refused(std::move(*refusal));
      intent.movedLR = std::get<AllyHelpPlan>(plan).amount;
      return intent;
    }
    case MoveIntentKind::attack: {
      // Without hostility the attack is refused in either case. For a neutral owner the attack
      // check is also run with its last argument false, and the flag is set when that check yields
      // a plan. For other relations it is not run and the flag is false.
      if (relation != DiplomaticRelation::hostile) {
        intent.awaitsWarDeclaration =
            relation == DiplomaticRelation::neutral &&
            std::holds_alternative<AttackPlan>(checkAttack(self, playerID, from, to, intent.movedLR, false));
        return refused(E::WarNotDeclared{*owner});
      }
      // Only a refusal is taken from this plan; movedLR was already set before the switch.
      Checked<AttackPlan> plan = checkAttack(self, playerID, from, to, intent.movedLR, true);
      if (auto* refusal = std::get_if<GameEngineError>(&plan)) return refused(std::move(*refusal));
      return intent;
    }
    case MoveIntentKind::none:
      break;
  }
  return intent;
}

// The template body lives in this source file, so both forms are instantiated here for use
// elsewhere.
template MoveIntent GameWorldEngine::moveIntentOf(GameWorldEngine&, HexCoordinate, HexCoordinate, const std::string&);
template MoveIntent GameWorldEngine::moveIntentOf(const GameWorldEngine&, HexCoordinate, HexCoordinate,
                                                  const std::string&);

MoveIntent GameWorldEngine::moveIntent(HexCoordinate from, HexCoordinate to, const std::string& playerID) const {
  return moveIntentOf(*this, from, to, playerID);
}

// Goes from cheap to costly: enough LR settles it without trying any move, so true does not
// promise that some neighbour accepts one. Below the minimum, only a unit that can step onto an
// own neighbouring tile, or a direct ranged kind, counts.
bool GameWorldEngine::canCommandFrom(HexCoordinate at, const std::string& playerID) const {
  const HexTile* source = tiles_.find(at);
  if (!source || !isOwnedBy(*source, playerID)) return false;
  if (source->lr >= minimumSourceLR) return true;
  if (!source->combatUnit) return false;
  for (const HexCoordinate n : at.neighbors()) {
    const MoveIntent step = moveIntentOf(*this, at, n, playerID);
    if (step.accepted() && step.unitMoves) return true;
  }
  return directRangedKind(at, playerID).has_value();
}

// Resolves the intent once and acts on it, throwing its refusal before any action is started. The
// LR for ally help and attacks comes from the intent, while claims and transfers work out their
// own.
void GameWorldEngine::executeMove(HexCoordinate from, HexCoordinate to, const std::string& playerID) {
  noteChange();
  const MoveIntent intent = moveIntentOf(*this, from, to, playerID);
  if (intent.refusal) throw *intent.refusal;
  switch (intent.kind) {
    case MoveIntentKind::none:
      break;
    case MoveIntentKind::claim:
      claimWildTile(playerID, from, to);
      break;
    case MoveIntentKind::transfer:
      // The transfer refreshes sieges and quests itself.
      transferFriendlyLR(playerID, from, to);
      return;
    case MoveIntentKind::allyHelp:
      reinforceAllyTile(to, intent.movedLR, from, playerID);
      break;
    case MoveIntentKind::attack:
      launchTacticalAttack(playerID, from, to, intent.movedLR);
      break;
  }
  // Also reached by a move of kind none, which changes no tile itself.
  updateSiegeStatus();
  evaluateQuests(playerID);
}

// Looks at the kind alone, so a refused intent can yield an action too; callers need to look at
// the refusal first.
std::optional<GameAction> MoveIntent::action(const std::string& playerID) const {
  switch (kind) {
    case MoveIntentKind::none:
      return std::nullopt;
    case MoveIntentKind::claim:
      return GameAction(GameAction::ClaimWildTile{playerID, from, to});
    case MoveIntentKind::transfer:
      // Carries no amount, since transferFriendlyLR computes it from the tiles as they stand when
      // it runs.
      return GameAction(GameAction::TransferFriendlyLR{playerID, from, to});
    case MoveIntentKind::allyHelp:
      return GameAction(GameAction::ReinforceAlly{playerID, to, movedLR, from});
    case MoveIntentKind::attack:
      return GameAction(GameAction::LaunchTacticalAttack{playerID, from, to, movedLR});
  }
  return std::nullopt;
}

}  // namespace tilora
