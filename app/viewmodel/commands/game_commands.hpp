#pragma once
// The view model's command layer in one object: the shared roads, the turn
// check and every command family, over one command host. It is what the view
// model installs as its view-core commands, so taps and drags reach the
// families; the view model's invokables call the families through it.
#include <optional>

#include "app/viewmodel/commands/command_context.hpp"
#include "app/viewmodel/commands/diplomacy_commands.hpp"
#include "app/viewmodel/commands/engine_actions.hpp"
#include "app/viewmodel/commands/progression_commands.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"
#include "app/viewmodel/commands/reinforcement.hpp"
#include "app/viewmodel/commands/structure_commands.hpp"
#include "app/viewmodel/commands/tactical_cycling.hpp"
#include "app/viewmodel/commands/tile_commands.hpp"

namespace tilora::app {

class GameCommands : public ViewCoreCommands {
 public:
  explicit GameCommands(CommandHost& host)
      : context_(host),
        turnCheck_(context_),
        ranged_(context_),
        diplomacy_(context_),
        tiles_(context_, ranged_, diplomacy_),
        structures_(context_, ranged_),
        reinforcement_(context_, ranged_),
        tactics_(context_),
        progression_(context_) {}
  GameCommands(const GameCommands&) = delete;
  GameCommands& operator=(const GameCommands&) = delete;

  TurnCheck& turnCheck() { return turnCheck_; }
  RangedCommands& ranged() { return ranged_; }
  DiplomacyCommands& diplomacy() { return diplomacy_; }
  TileCommands& tiles() { return tiles_; }
  StructureCommands& structures() { return structures_; }
  Reinforcement& reinforcement() { return reinforcement_; }
  TacticalCycling& tactics() { return tactics_; }
  ProgressionCommands& progression() { return progression_; }

  // ---- What taps and drags reach ----------------------------------------------
  void executeRangedAttack(HexCoordinate target) override { ranged_.executeRangedAttack(target); }
  void pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLift) override {
    (void)reinforcement_.pourOneLR(into, autoExitIfReserveEmpty, autoLift);
  }
  void claimWildTileFromSource(HexCoordinate source, HexCoordinate target) override {
    tiles_.claimWildTileFromSource(source, target);
  }
  void transferFriendlyLR(HexCoordinate from, HexCoordinate to) override { tiles_.transferFriendlyLR(from, to); }
  void reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target) override {
    tiles_.reinforceAllyTileFromSource(source, target);
  }
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) override {
    return ranged_.directRangedSpec(source);
  }
  void executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) override {
    ranged_.executeDirectRangedAttack(source, target, kind);
  }
  // The committed amount always follows the source tile.
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target, std::optional<std::int64_t>) override {
    tiles_.attackRivalTileFromSource(source, target);
  }
  // A placed or respawned home base goes to the backend.
  void syncPlacedHomeBaseToServer() override { context_.host().sync().syncPlacedHomeBaseToServer(); }

 private:
  // The roads write the engine directly: only the view model and the
  // operation families it hands them to reach them, never a screen.
  friend class GameViewModel;
  friend class DiplomacySurface;
  friend class InboxSurface;
  friend class SafetySurface;
  friend class SettingsSurface;
  friend class WalkSurface;
  CommandContext& context() { return context_; }

  CommandContext context_;
  TurnCheck turnCheck_;
  RangedCommands ranged_;
  DiplomacyCommands diplomacy_;
  TileCommands tiles_;
  StructureCommands structures_;
  Reinforcement reinforcement_;
  TacticalCycling tactics_;
  ProgressionCommands progression_;
};

}  // namespace tilora::app
