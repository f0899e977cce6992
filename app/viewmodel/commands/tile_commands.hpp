#pragma once
// The moves that connect two tiles: finishing a drag (claim a wild tile, move
// power or a unit between own tiles, grow a coalition ally's tile, attack a
// rival tile, fire a ranged unit), claiming, transferring, attacking with the
// war prompt that may stand before the attack, and the small operations of
// the inspector and the war dialog. What a move means is the rules' move
// intent; nothing here decides it again. Each checks what it can locally, builds one action and hands
// it to the optimistic dispatch; the success sounds come from the
// presentation events, the failure cue from here.
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_context.hpp"
#include "app/viewmodel/commands/diplomacy_commands.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"
#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

class TileCommands {
 public:
  TileCommands(CommandContext& context, RangedCommands& ranged, DiplomacyCommands& diplomacy)
      : context_(context), ranged_(ranged), diplomacy_(diplomacy) {}

  // What a command from `from` onto `to` would do, as taps, drags, the
  // board and the tile card all read it; stores no tile.
  TileMoveIntent moveIntent(HexCoordinate from, HexCoordinate to);
  bool canExecuteDragAction(HexCoordinate from, HexCoordinate to);
  void executeDragAction(HexCoordinate from, HexCoordinate to);
  void claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target);
  // From the attack source chosen for the target, or the rules' default.
  void claimWildTile(HexCoordinate target);
  void transferFriendlyLR(HexCoordinate from, HexCoordinate to);
  // The move onto a coalition ally's tile; a refusal shows as the banner.
  void reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target);
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target);
  void launchTacticalAttackOn(HexCoordinate target);
  // Sends exactly this attack and reports what the dispatcher answered.
  void submitAttack(const GameAction::LaunchTacticalAttack& attack);
  void promptWarDeclaration(const std::string& factionID);
  void cancelWarDeclaration();
  void confirmWarDeclarationAndAttack(const std::string& targetFactionID);
  void openDiplomacySheet(std::optional<std::string> focusingFactionID);

  static std::string unitName(CombatUnitType type);

 private:
  const HexTile* find(HexCoordinate at) const;
  bool isOwn(const HexTile* tile) const;
  void afterTerritoryChange();

  CommandContext& context_;
  RangedCommands& ranged_;
  DiplomacyCommands& diplomacy_;
};

}  // namespace tilora::app
