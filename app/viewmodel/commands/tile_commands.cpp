// Tile commands: drags, claims, transfers, ally help, attacks and the war
// prompt (see tile_commands.hpp).
#include "app/viewmodel/commands/tile_commands.hpp"

#include <algorithm>
#include <variant>

#include "app/viewmodel/tap_router.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/engine/local_relation.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

// Turns gestures between two tiles into game actions and reports each result through banners, cues
// and the selection. A drop is resolved into one offer, whose command picks the claim, transfer,
// ally, attack or ranged path. Transfers, ally help and attacks that may need a declaration read
// the move intent again, so a refusal found there ends without a command being sent. An attack
// that needs a declaration may stop at a prompt; the host then holds its two tiles until
// confirmWarDeclarationAndAttack resumes it or cancelWarDeclaration drops it.
std::string TileCommands::unitName(CombatUnitType type) { return std::string(rawValue(type)); }

const HexTile* TileCommands::find(HexCoordinate at) const { return context_.engine().tiles().find(at); }

// Null counts as not own, so a result of find can be passed straight in, and a true answer means
// the pointer may be dereferenced.
bool TileCommands::isOwn(const HexTile* tile) const {
  return tile && tile->ownership.ownerID() == CommandContext::localPlayerID();
}

// Runs after an accepted claim and after an accepted attack, won or lost; transfers and ally help
// do not call it.
void TileCommands::afterTerritoryChange() {
  context_.core().classifyVisibleTilesGeography();
  context_.host().checkAndTriggerFirstContactCameraPan();
}

TileMoveIntent TileCommands::moveIntent(HexCoordinate from, HexCoordinate to) {
  return taps::moveIntent(context_.core(), from, to);
}

bool TileCommands::canExecuteDragAction(HexCoordinate from, HexCoordinate to) {
  const HexTile* source = find(from);
  // The null test inside isOwn has to come first, since canLiftTile is given the dereferenced
  // tile.
  if (!isOwn(source) || !taps::canLiftTile(context_.core(), *source)) return false;
  return moveIntent(from, to).isActionable();
}

void TileCommands::executeDragAction(HexCoordinate from, HexCoordinate to) {
  const HexTile* sourceTile = find(from);
  // The same source test as in canExecuteDragAction, made afresh at the drop, because the tile may
  // have changed hands since the drag began.
  if (isOwn(sourceTile) && taps::canLiftTile(context_.core(), *sourceTile)) {
    // The drop sends the core's offer for it, as the pill words it.
    const CommandOffer offer =
        dropOffer(context_.reading(), CommandContext::localPlayerID(), from, to, moveIntent(from, to).shot);
    // Points into `offer`, so the offer has to outlive the whole chain below; null means the offer
    // holds no command.
    const GameAction* command = offer.command ? &*offer.command : nullptr;
    if (!command) {
      // Dropped where nothing would happen: a neighbour is looked at.
      if (from.distance(to) == 1) taps::selectTile(context_.core(), to);
    } else if (const auto* shot = command->as<GameAction::LaunchRangedAttack>()) {
      ranged_.submitDirectShot(*shot);
    } else if (const auto* claim = command->as<GameAction::ClaimWildTile>()) {
      // Claims and attacks pass on the tiles named in the command, while transfers and ally help
      // take the two ends of the drag and read the intent again.
      claimWildTileFromSource(claim->source, claim->target);
    } else if (command->as<GameAction::TransferFriendlyLR>()) {
      transferFriendlyLR(from, to);
    } else if (command->as<GameAction::ReinforceAlly>()) {
      reinforceAllyTileFromSource(from, to);
    } else if (const auto* attack = command->as<GameAction::LaunchTacticalAttack>()) {
      if (offer.firstCommand) {
        // The declaration's prompt first; the attack waits for it.
        attackRivalTileFromSource(attack->source, attack->target);
      } else {
        // With nothing to send first, the attack goes out exactly as offered, without another
        // reading of the intent.
        submitAttack(*attack);
      }
    }
  }
  // Reached from each branch above, and also when the source was not liftable, so no drag hexes
  // stay behind after a drop.
  context_.core().clearDragHexes();
}

void TileCommands::claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) {
  const HexTile* tile = find(target);
  // A wild target need not be stored in the map; its biome is then generated from the coordinate
  // just for the banner. It is held as a value, so the text does not depend on the tile pointer.
  const TerrainBiome biome = tile ? tile->biome : HexTile::generateWildTile(target).biome;
  const GameAction action = GameAction::ClaimWildTile{CommandContext::localPlayerID(), source, target};
  // On a refusal only the cue is added here, and the selection and the camera stay where they
  // were.
  if (!context_.dispatchOptimisticAction(action, "Captured " + std::string(shortName(biome)))) {
    context_.failureCue();
    return;
  }
  context_.selectAndFocus(target);
  afterTerritoryChange();
}

void TileCommands::claimWildTile(HexCoordinate target) {
  std::optional<HexCoordinate> source;
  if (const auto tile = taps::activeAttackSourceFor(context_.core(), target)) source = tile->coordinate();
  claimWildTileFromSource(source, target);
}

void TileCommands::transferFriendlyLR(HexCoordinate from, HexCoordinate to) {
  const MoveIntent move = context_.reading().moveIntent(from, to, CommandContext::localPlayerID());
  // An intent of kind none without a refusal is read as a full destination, which gets its own
  // banner instead of a silent return.
  const bool fullTarget = move.kind == MoveIntentKind::none && !move.refusal;
  // Only between own neighbours; anything else is not a transfer at all.
  if (move.kind != MoveIntentKind::transfer && !fullTarget) return;
  if (!move.accepted()) {
    if (fullTarget) {
      const std::int64_t cap = context_.reading().maxTileLRCapacity(to, CommandContext::localPlayerID());
      context_.showErrorBanner("Destination tile at maximum capacity (⬡" + std::to_string(cap) + ")");
    } else if (std::holds_alternative<GameEngineError::InsufficientSourceTileLR>(move.refusal->value())) {
      context_.showErrorBanner("Need at least ⬡2 LR or a unit to relocate");
    } else {
      // As the dispatch would have reported it, without sending a command
      // the rules refuse.
      context_.showErrorBanner(move.refusal->description());
      context_.failureCue();
      return;
    }
    // The full destination and the short source end with this haptic; other refusals have already
    // returned with the failure cue.
    context_.host().haptics().triggerCombatDefeat();
    return;
  }
  // The words are put together before the dispatch, because afterwards the unit has left the
  // source tile. An accepted transfer runs between own tiles, so both look-ups are relied on to
  // find one.
  const HexTile* target = find(to);
  const std::string biome(shortName(target->biome));
  std::string banner;
  if (!move.unitMoves) {
    banner = "Transferred +" + std::to_string(move.movedLR) + " ⬡ → " + biome;
  } else {
    const std::string unit = unitName(find(from)->combatUnit->type);
    // A unit moving with 4 LR reads "& +4 ⬡"; with 0 LR the amount is left out and only the unit
    // is named.
    banner = move.movedLR > 0 ? "Moved " + unit + " & +" + std::to_string(move.movedLR) + " ⬡ → " + biome
                              : "Moved " + unit + " → " + biome;
  }
  if (!context_.dispatchOptimisticAction(*move.action(CommandContext::localPlayerID()), banner)) {
    context_.failureCue();
    return;
  }
  context_.selectAndFocus(to);
}

void TileCommands::reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target) {
  const MoveIntent move = context_.reading().moveIntent(source, target, CommandContext::localPlayerID());
  if (move.kind != MoveIntentKind::allyHelp) return;
  try {
    // A refusal already known from the intent is thrown so that it meets the errors thrown by the
    // diplomacy call in one handler, with the same banner and cue.
    if (move.refusal) throw *move.refusal;
    diplomacy_.reinforceAllyTileFrom(source, target, move.movedLR);
  } catch (const GameEngineError& refusal) {
    context_.showErrorBanner(refusal.description());
    context_.failureCue();
    return;
  }
  context_.selectAndFocus(target);
}

void TileCommands::attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) {
  CommandHost& host = context_.host();
  MoveIntent move = context_.reading().moveIntent(source, target, CommandContext::localPlayerID());
  if (move.kind == MoveIntentKind::attack && move.awaitsWarDeclaration) {
    // std::get throws unless the refusal is WarNotDeclared, so this line depends on
    // awaitsWarDeclaration being set for that refusal alone.
    const std::string owner = std::get<GameEngineError::WarNotDeclared>(move.refusal->value()).factionID;
    // Raiders are enemies by nature: no prompt, whatever their relation
    // entry says.
    if (host.gameSettings().general.confirmWarDeclaration && !context_.engine().isRaiderFaction(owner)) {
      // Both tiles are stored before the dialog shows, as confirming it reads them back; nothing
      // is sent until then.
      host.setPendingWarAttack(source, target);
      host.setPendingWarDeclarationFactionID(owner);
      host.setShowingDeclareWarConfirmation(true);
      context_.genericPulse();
      host.audio().playTileSelect();
      return;
    }
    diplomacy_.declareWar(owner);
    // The first intent still carries the refusal, so it is read again after the declaration. If
    // the attack is refused even now, the branch below reports it.
    move = context_.reading().moveIntent(source, target, CommandContext::localPlayerID());
  }
  if (move.kind != MoveIntentKind::attack || !move.accepted()) {
    // As the dispatch would have reported it, without sending a command the
    // rules refuse.
    if (move.refusal) context_.showErrorBanner(move.refusal->description());
    context_.failureCue();
    return;
  }
  // Both the optional action and the cast are dereferenced untested; the check above, kind attack
  // and accepted, is what they rest on.
  submitAttack(*move.action(CommandContext::localPlayerID())->as<GameAction::LaunchTacticalAttack>());
}

void TileCommands::submitAttack(const GameAction::LaunchTacticalAttack& attack) {
  const CommandOutcome outcome = context_.submit(attack, "");
  if (!outcome.accepted()) {
    context_.failureCue();
    return;
  }
  // A missing resolution is treated like a lost attack: the selection stays on the source instead
  // of moving to the target.
  if (outcome.resolution && outcome.resolution->attackerWon) {
    context_.core().setCommittedLRForAttack(outcome.movedLR);
    context_.selectAndFocus(attack.target);
  } else {
    context_.selectAndFocus(attack.source);
    // What the next attack from the source would commit, read after this one.
    const MoveIntent next = context_.reading().moveIntent(attack.source, attack.target, CommandContext::localPlayerID());
    // When the two tiles no longer form an attack, the committed amount falls back to 1.
    context_.core().setCommittedLRForAttack(next.kind == MoveIntentKind::attack ? next.movedLR : 1);
  }
  if (outcome.resolution) {
    context_.showStatusBanner(outcome.resolution->summary);
  } else {
    // Without a resolution there is no summary to show, so the banner is cleared and an older text
    // does not pass for this attack's result.
    context_.core().setStatusBanner(std::nullopt);
  }
  afterTerritoryChange();
}

void TileCommands::launchTacticalAttackOn(HexCoordinate target) {
  if (const auto source = taps::activeAttackSourceFor(context_.core(), target)) {
    attackRivalTileFromSource(source->coordinate(), target);
  } else {
    context_.showErrorBanner("Attack from an adjacent hex");
  }
}

void TileCommands::promptWarDeclaration(const std::string& factionID) {
  CommandHost& host = context_.host();
  // Drops the tiles of an earlier prompt, which confirming this declaration would otherwise
  // attack.
  host.setPendingWarAttack(std::nullopt, std::nullopt);
  host.setPendingWarDeclarationFactionID(factionID);
  host.setShowingDeclareWarConfirmation(true);
}

void TileCommands::cancelWarDeclaration() {
  CommandHost& host = context_.host();
  host.setShowingDeclareWarConfirmation(false);
  host.setPendingWarDeclarationFactionID(std::nullopt);
  host.setPendingWarAttack(std::nullopt, std::nullopt);
}

void TileCommands::confirmWarDeclarationAndAttack(const std::string& targetFactionID) {
  CommandHost& host = context_.host();
  // Copied out first, because cancelWarDeclaration below clears the pair in the host.
  const auto source = host.pendingWarAttackSource();
  const auto target = host.pendingWarAttackTarget();
  diplomacy_.declareWar(targetFactionID);
  cancelWarDeclaration();
  if (source && target) {
    attackRivalTileFromSource(*source, *target);
    return;
  }
  const auto selected = context_.core().selectedCoordinate();
  if (!selected) return;
  const HexTile* tile = find(*selected);
  // Without a stored pair the selected tile is attacked only if it belongs to the faction war was
  // just declared on; otherwise the declaration stands alone.
  if (!tile || tile->ownership.ownerID() != targetFactionID) return;
  if (const auto from = taps::activeAttackSourceForSelectedTarget(context_.core())) {
    attackRivalTileFromSource(from->coordinate(), *selected);
  }
}

void TileCommands::openDiplomacySheet(std::optional<std::string> focusingFactionID) {
  context_.host().openDiplomacySheet(std::move(focusingFactionID));
}

}  // namespace tilora::app
