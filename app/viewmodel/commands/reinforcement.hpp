#pragma once
// Pouring power from the reserve onto own tiles: one reinforcement, the
// quick-pour mode (each tap or held beat adds 1 LR, with a step counter the
// pour sound rises with), growing the tile that would attack the selected
// one, and the capacity queries. Every pour is one `reinforceTile` through
// the optimistic dispatch.
#include <optional>

#include "app/viewmodel/commands/command_context.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"

namespace tilora::app {

class Reinforcement {
 public:
  Reinforcement(CommandContext& context, RangedCommands& ranged) : context_(context), ranged_(ranged) {}

  void toggleQuickPourMode();
  void exitQuickPourMode(bool quiet);
  bool pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLiftIfCommandReady);
  void resetPourCadence() { context_.core().setActivePourStepIndex(0); }
  bool reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady);
  // One LR into the source an attack on `target` would come from.
  void reinforceAttackSourceFor(HexCoordinate target);
  // Grows that source of an attack or claim by 1 LR.
  void growAttackSource(HexCoordinate source);
  std::int64_t maxTileLRCapacity(HexCoordinate at);
  std::int64_t remainingLRCapacity(HexCoordinate at);

 private:
  CommandContext& context_;
  RangedCommands& ranged_;
};

}  // namespace tilora::app
