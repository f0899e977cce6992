// Tile commands: drags, claims, transfers, attacks and the war prompt (see
// tile_commands.hpp).
#include "app/viewmodel/commands/tile_commands.hpp"

#include <algorithm>

#include "app/viewmodel/tap_router.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

std::string TileCommands::unitName(CombatUnitType type) { return std::string(rawValue(type)); }

const HexTile* TileCommands::find(HexCoordinate at) const { return context_.engine().tiles().find(at); }

bool TileCommands::isOwn(const HexTile* tile) const {
  return tile && tile->ownership.ownerID() == CommandContext::localPlayerID();
}

std::int64_t TileCommands::capOf(HexCoordinate at) {
  return context_.reading().maxTileLRCapacity(at, CommandContext::localPlayerID());
}

void TileCommands::afterTerritoryChange() {
  context_.core().classifyVisibleTilesGeography();
  context_.host().checkAndTriggerFirstContactCameraPan();
}

bool TileCommands::canExecuteDragAction(HexCoordinate from, HexCoordinate to) {
  const HexTile* source = find(from);
  if (!isOwn(source) || !taps::canLiftTile(context_.core(), *source)) return false;
  if (const auto spec = ranged_.directRangedSpec(from); spec && spec->validTargets.contains(to)) return true;
  if (from.distance(to) != 1) return false;
  const HexTile* target = find(to);
  if (!isOwn(target)) return source->lr >= 2;  // wild (stored or not) or rival
  const std::int64_t cap = capOf(to);
  const bool blocked = target->isUnderSiege && !source->isUnderSiege;
  if (!source->combatUnit) return source->lr >= 2 && !blocked && target->lr < cap;
  if (source->lr < 2) return !blocked && !target->combatUnit;
  return !blocked && (!target->combatUnit || target->lr < cap);
}

void TileCommands::executeDragAction(HexCoordinate from, HexCoordinate to) {
  const HexTile* sourceTile = find(from);
  if (isOwn(sourceTile) && taps::canLiftTile(context_.core(), *sourceTile)) {
    const HexTile source = *sourceTile;
    const auto spec = ranged_.directRangedSpec(from);
    const bool inRange = spec && spec->validTargets.contains(to);
    if (from.distance(to) == 1) {
      const HexTile* target = find(to);
      if (target && !target->ownership.isWild() && !isOwn(target)) {
        if (inRange) {
          ranged_.executeDirectRangedAttack(from, to, spec->kind);
        } else if (source.lr > 1) {
          attackRivalTileFromSource(from, to);
        }
      } else if (isOwn(target)) {
        const std::int64_t cap = capOf(to);
        const bool moves = !source.combatUnit
                               ? source.lr > 1 && target->lr < cap
                               : (source.lr <= 1 && !target->combatUnit) ||
                                     (source.lr > 1 && (!target->combatUnit || target->lr < cap));
        if (moves) {
          transferFriendlyLR(from, to);
        } else {
          taps::selectTile(context_.core(), to);
        }
      } else if (source.lr < 2) {
        taps::selectTile(context_.core(), to);
      } else {
        claimWildTileFromSource(from, to);
      }
    } else if (inRange) {
      ranged_.executeDirectRangedAttack(from, to, spec->kind);
    }
  }
  context_.core().clearDragHexes();
}

void TileCommands::claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) {
  const HexTile* tile = find(target);
  const TerrainBiome biome = tile ? tile->biome : HexTile::generateWildTile(target).biome;
  const GameAction action = GameAction::ClaimWildTile{CommandContext::localPlayerID(), source, target};
  if (!context_.dispatchOptimisticAction(action, "Captured " + std::string(shortName(biome)))) {
    context_.failureCue();
    return;
  }
  context_.selectAndFocus(target);
  afterTerritoryChange();
}

void TileCommands::claimSelectedWildTile() {
  const auto selected = context_.core().selectedCoordinate();
  if (!selected) return;
  std::optional<HexCoordinate> source;
  if (const auto tile = taps::activeAttackSourceForSelectedTarget(context_.core())) source = tile->coordinate();
  claimWildTileFromSource(source, *selected);
}

void TileCommands::transferFriendlyLR(HexCoordinate from, HexCoordinate to) {
  const HexTile* sourceTile = find(from);
  const HexTile* targetTile = find(to);
  if (!isOwn(sourceTile) || !isOwn(targetTile) || from.distance(to) != 1) return;
  const HexTile source = *sourceTile;
  const HexTile target = *targetTile;
  const std::int64_t cap = capOf(to);
  const std::int64_t room = cap - target.lr;

  enum class Move { refused, power, unit } move = Move::refused;
  std::int64_t amount = 0;
  const auto powerMove = [&] {
    if (source.lr >= 2 && room > 0) {
      move = Move::power;
      amount = std::min(room, source.lr - 1);
    }
  };
  if (!source.combatUnit) {
    powerMove();
  } else if (source.lr < 2) {
    if (!target.combatUnit) move = Move::unit;
  } else if (target.combatUnit) {
    powerMove();
  } else {
    move = Move::unit;
    amount = std::min(std::max<std::int64_t>(room, 0), source.lr - 1);
  }

  if (move == Move::refused) {
    context_.showErrorBanner(source.lr > 1 ? "Destination tile at maximum capacity (⬡" + std::to_string(cap) + ")"
                                           : "Need at least ⬡2 LR or a unit to relocate");
    context_.host().haptics().triggerCombatDefeat();
    return;
  }
  const std::string biome(shortName(target.biome));
  std::string banner;
  if (move == Move::power) {
    banner = "Transferred +" + std::to_string(amount) + " ⬡ → " + biome;
  } else if (amount > 0) {
    banner = "Moved " + unitName(source.combatUnit->type) + " & +" + std::to_string(amount) + " ⬡ → " + biome;
  } else {
    banner = "Moved " + unitName(source.combatUnit->type) + " → " + biome;
  }
  if (!context_.dispatchOptimisticAction(GameAction::TransferFriendlyLR{CommandContext::localPlayerID(), from, to},
                                         banner)) {
    context_.failureCue();
    return;
  }
  context_.selectAndFocus(to);
}

void TileCommands::attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) {
  CommandHost& host = context_.host();
  if (const HexTile* tile = find(target)) {
    const auto owner = tile->ownership.ownerID();
    if (owner && *owner != CommandContext::localPlayerID() &&
        context_.engine().diplomaticRelation(*owner) != DiplomaticRelation::hostile) {
      // Raiders are enemies by nature: no prompt, whatever their relation
      // entry says.
      if (host.gameSettings().general.confirmWarDeclaration && !context_.engine().isRaiderFaction(*owner)) {
        host.setPendingWarAttack(source, target);
        host.setPendingWarDeclarationFactionID(*owner);
        host.setShowingDeclareWarConfirmation(true);
        context_.genericPulse();
        host.audio().playTileSelect();
        return;
      }
      diplomacy_.declareWar(*owner);
    }
  }
  const auto commitFrom = [&](HexCoordinate at) {
    const HexTile* tile = find(at);
    return isOwn(tile) ? std::max<std::int64_t>(1, tile->lr - 1) : std::int64_t{1};
  };
  const std::int64_t commit = commitFrom(source);
  context_.core().setCommittedLRForAttack(commit);
  const GameAction action = GameAction::LaunchTacticalAttack{CommandContext::localPlayerID(), source, target, commit};
  if (!context_.dispatchOptimisticAction(action, "")) {
    context_.failureCue();
    return;
  }
  const auto result = context_.engine().lastCombatResolution();
  if (result && result->attackerWon) {
    context_.selectAndFocus(target);
  } else {
    context_.selectAndFocus(source);
    context_.core().setCommittedLRForAttack(commitFrom(source));
  }
  if (result) {
    context_.showStatusBanner(result->summary);
  } else {
    context_.core().setStatusBanner(std::nullopt);
  }
  afterTerritoryChange();
}

void TileCommands::launchTacticalAttackOnSelectedTile() {
  const auto selected = context_.core().selectedCoordinate();
  if (!selected) return;
  if (const auto source = taps::activeAttackSourceForSelectedTarget(context_.core())) {
    attackRivalTileFromSource(source->coordinate(), *selected);
  } else {
    context_.showErrorBanner("Attack from an adjacent hex");
  }
}

void TileCommands::promptWarDeclaration(const std::string& factionID) {
  CommandHost& host = context_.host();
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
  if (!tile || tile->ownership.ownerID() != targetFactionID) return;
  if (const auto from = taps::activeAttackSourceForSelectedTarget(context_.core())) {
    attackRivalTileFromSource(from->coordinate(), *selected);
  }
}

void TileCommands::openDiplomacySheet(std::optional<std::string> focusingFactionID) {
  context_.host().openDiplomacySheet(std::move(focusingFactionID));
}

}  // namespace tilora::app
