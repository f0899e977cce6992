// Reinforcement and quick pour (see reinforcement.hpp).
#include "app/viewmodel/commands/reinforcement.hpp"

#include <algorithm>

#include "app/viewmodel/tap_router.hpp"
#include "core/dispatch/command_offer.hpp"

namespace tilora::app {

// Moves LR from the local player's reserve onto owned tiles and keeps the step counter that
// belongs to quick-pour. Single pours, quick-pour taps and growing an attack source all end in
// `reinforceTile`, which checks owner, room and reserve before it dispatches. The step lives in
// the view core: it is set before the dispatch, raised after a successful pour and put back to 0
// when the mode is toggled or left. The toggle tests for an active mode before it tests the
// reserve, so an empty reserve still lets the player leave.
void Reinforcement::toggleQuickPourMode() {
  ViewCoreHost& core = context_.core();
  if (core.isPlacingHomeBase()) return;
  if (context_.host().activeRangedTargeting()) ranged_.cancelRangedTargeting();
  core.setActivePourStepIndex(0);
  if (core.isQuickPourActive()) {
    exitQuickPourMode(false);
    return;
  }
  if (core.localPlayer().lrBalance < 1) return;
  core.setSelectedCoordinate(std::nullopt);
  core.clearDragHexes();
  context_.host().enterQuickPour();
  context_.showStatusBanner("Quick-Pour active · Tap owned tiles to add +1 ⬡");
  context_.host().audio().playTileSelect();
  context_.genericPulse();
}

void Reinforcement::exitQuickPourMode(bool quiet) {
  ViewCoreHost& core = context_.core();
  core.setActivePourStepIndex(0);
  if (!core.isQuickPourActive()) return;
  core.exitQuickPour();
  if (!quiet) context_.genericPulse();
}

bool Reinforcement::reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) {
  ViewCoreHost& core = context_.core();
  const HexTile* tile = context_.engine().tiles().find(at);
  if (!tile || tile->ownership.ownerID() != CommandContext::localPlayerID()) return false;
  const std::int64_t cap = maxTileLRCapacity(at);
  const std::int64_t lr = tile->lr;
  const std::int64_t room = cap - lr;
  // Room is tested before the reserve, so a full tile reports its cap even when the reserve is
  // empty too.
  if (room < 1) {
    context_.showErrorBanner("Tile is at maximum LR capacity (⬡" + std::to_string(cap) + ")");
    context_.host().haptics().triggerCombatDefeat();
    return false;
  }
  const std::int64_t reserve = core.localPlayer().lrBalance;
  if (reserve <= 0) {
    context_.showErrorBanner("No Reserve LR left · Wait for next tick");
    context_.host().haptics().triggerCombatDefeat();
    return false;
  }
  // The pour sound of the presentation event reads the step.
  core.setActivePourStepIndex(stepIndex);
  // Room and reserve are both at least 1 here, so the amount is too. With cap 20, tile 18, reserve
  // 5 and `by` 10 it pours 2 and the banner reads 20; a `by` of 0 counts as 1.
  const std::int64_t amount = std::min({room, reserve, std::max<std::int64_t>(by, 1)});
  const std::string banner = core.isQuickPourActive() ? "" : "Grew to " + std::to_string(lr + amount) + " LR";
  if (!context_.dispatchOptimisticAction(GameAction::ReinforceTile{CommandContext::localPlayerID(), at, amount},
                                         banner)) {
    context_.host().haptics().triggerCombatDefeat();
    return false;
  }
  if (autoLiftIfCommandReady && core.selectedCoordinate() == at && !core.isQuickPourActive() &&
      !context_.host().activeRangedTargeting()) {
    // Looked up again because the first pointer was taken before the dispatch changed the tile.
    const HexTile* now = context_.engine().tiles().find(at);
    if (now && taps::canLiftTile(core, *now)) core.enterCommandReady(at);
  }
  return true;
}

bool Reinforcement::pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty,
                              std::optional<bool> autoLiftIfCommandReady) {
  ViewCoreHost& core = context_.core();
  // Without an explicit choice, a pour lifts the tile only outside quick-pour.
  const bool autoLift = autoLiftIfCommandReady.value_or(!core.isQuickPourActive());
  if (!reinforceTile(into, 1, context_.host().activePourStepIndex(), autoLift)) return false;
  core.setActivePourStepIndex(context_.host().activePourStepIndex() + 1);
  // Read after the pour: a reserve of 1 is now 0, which ends the mode here.
  if (autoExitIfReserveEmpty && core.localPlayer().lrBalance <= 0 && core.isQuickPourActive()) {
    core.setActivePourStepIndex(0);
    core.exitQuickPour();
    context_.showStatusBanner("Reserve depleted · Quick-Pour complete");
  }
  return true;
}

void Reinforcement::reinforceAttackSourceFor(HexCoordinate target) {
  ViewCoreHost& core = context_.core();
  if (const auto source = taps::activeAttackSourceFor(core, target)) growAttackSource(source->coordinate());
}

void Reinforcement::growAttackSource(HexCoordinate at) {
  ViewCoreHost& core = context_.core();
  const HexTile* tile = context_.reading().tiles().find(at);
  // Taken before the pour, since the banner adds the 1 LR itself.
  const std::int64_t before = tile ? tile->lr : 0;
  if (!reinforceTile(at, 1, 0, false)) return;
  context_.showStatusBanner("Grew to " + std::to_string(before + 1) + " LR · Ready to expand");
  if (core.selectedCoordinate()) {
    // What the next attack from the grown source commits.
    core.setCommittedLRForAttack(attackCommitFrom(context_.reading(), at));
  }
}

std::int64_t Reinforcement::maxTileLRCapacity(HexCoordinate at) {
  return context_.reading().maxTileLRCapacity(at, CommandContext::localPlayerID());
}

std::int64_t Reinforcement::remainingLRCapacity(HexCoordinate at) {
  const HexTile* tile = context_.engine().tiles().find(at);
  // A tile not stored counts with the LR its generated wild tile would hold. The result stops at 0
  // when a tile is above its cap.
  const std::int64_t lr = tile ? tile->lr : HexTile::generateWildTile(at).lr;
  return std::max<std::int64_t>(0, maxTileLRCapacity(at) - lr);
}

}  // namespace tilora::app
