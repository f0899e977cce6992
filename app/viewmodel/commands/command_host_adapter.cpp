// GameViewModel's fields and services behind the command host.
#include "app/viewmodel/commands/command_host_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// Answers the command host's calls from the view model's fields and services, reading them afresh
// on each call. Plain state goes straight to a field, while gestures go to the interaction state
// machine, walks to the walk commands and session progress to the modes. The one thing the adapter
// keeps for itself is the sync pointer, which decides whether commands reach a real backend port
// or the inert one. The setters do not coordinate with each other, so a command that needs several
// changes makes them in its own order.
ViewCoreHost& CommandHostAdapter::core() { return vm_.coreHost_; }
GameActionDispatcher& CommandHostAdapter::dispatcher() { return *vm_.dispatcher_; }

HexShardID CommandHostAdapter::activeCanonicalShardID() { return vm_.activeCanonicalShardID(); }

AudioPort& CommandHostAdapter::audio() { return *vm_.services_.audio; }
HapticsPort& CommandHostAdapter::haptics() { return *vm_.services_.haptics; }

CommandSyncPort& CommandHostAdapter::sync() {
  // One inert port serves all adapters, which works because the base class holds no state. Its
  // confirmsCommands answers false, so CommandContext acknowledges each turn at once instead of
  // keeping the world from before it.
  static CommandSyncPort inert;
  return sync_ ? *sync_ : inert;
}

const GameSettings& CommandHostAdapter::gameSettings() const { return vm_.gameSettings_.get(); }

// The first session that is active checks its progress; nothing of the
// command goes to the backend (a match or era run reports its own progress).
void CommandHostAdapter::evaluateIsolatedSessionProgress(const GameAction& action) {
  // The order is a priority: the first active mode takes the command and the rest are not asked,
  // even if their flags are set too. Only the tutorial is given the action itself; the other
  // checks have to work from the state it left behind. With no mode active nothing happens.
  if (vm_.isTutorialInstanceActive()) {
    vm_.modes().evaluateInteractiveTutorialProgress(action);
  } else if (vm_.isSoloBattleActive()) {
    vm_.modes().evaluateSoloBattleProgress();
  } else if (vm_.isSoloAdventureActive()) {
    vm_.modes().evaluateSoloAdventureProgress();
  } else if (vm_.isSoloSandboxActive()) {
    // The top-up goes before the save so that the stored slot already holds the refilled reserve.
    vm_.modes().topUpSandboxReserveIfNeeded();
    vm_.modes().persistActiveSoloSlot();
  } else if (vm_.isOnlineMatchmakingActive()) {
    vm_.modes().evaluateOnlineMatchmakingProgress();
  } else if (vm_.isSeasonalEraActive()) {
    vm_.modes().evaluateSeasonalEraProgress();
  }
}

bool CommandHostAdapter::isAppActiveForPresence() const { return vm_.isAppActiveForPresence_; }
// The tilora:: qualifier is needed: inside the class the plain name finds this member, which takes
// no argument, and the call would not compile.
bool CommandHostAdapter::isInGame() const { return tilora::isInGame(vm_.navigationStage_.get()); }

std::optional<HexCoordinate> CommandHostAdapter::activeDragSourceHex() const { return vm_.activeDragSourceHex_.get(); }
bool CommandHostAdapter::isShowingDeclareWarConfirmation() const {
  return vm_.isShowingDeclareWarConfirmation_.get();
}
void CommandHostAdapter::setShowingDeclareWarConfirmation(bool showing) {
  // Changes only the visibility. The faction and the attack hexes the confirmation is about are
  // set through their own calls.
  vm_.isShowingDeclareWarConfirmation_.set(showing);
}
std::optional<std::string> CommandHostAdapter::pendingWarDeclarationFactionID() const {
  return vm_.pendingWarDeclarationFactionID_.get();
}
void CommandHostAdapter::setPendingWarDeclarationFactionID(std::optional<std::string> factionID) {
  vm_.pendingWarDeclarationFactionID_.set(std::move(factionID));
}
std::optional<HexCoordinate> CommandHostAdapter::pendingWarAttackSource() const {
  return vm_.pendingWarAttackSource_.get();
}
std::optional<HexCoordinate> CommandHostAdapter::pendingWarAttackTarget() const {
  return vm_.pendingWarAttackTarget_.get();
}
void CommandHostAdapter::setPendingWarAttack(std::optional<HexCoordinate> source,
                                             std::optional<HexCoordinate> target) {
  // Goes through the view model's own method, not the two fields, so that source and target are
  // handed over as a pair.
  vm_.setPendingWarAttack(source, target);
}
void CommandHostAdapter::openDiplomacySheet(std::optional<std::string> focusingFactionID) {
  // The focus is set before the sheet is shown, so the sheet does not open on the faction of an
  // earlier call. Passing none clears that older focus.
  vm_.focusedDiplomacyFactionID_.set(std::move(focusingFactionID));
  vm_.isShowingDiplomacySheet_.set(true);
}

// The computer factions' first-contact pan plugs in here.
void CommandHostAdapter::checkAndTriggerFirstContactCameraPan() { vm_.checkAndTriggerFirstContactCameraPan(); }

const std::optional<RangedTargetingSession>& CommandHostAdapter::activeRangedTargeting() const {
  // Handed out by reference: a caller that still needs the old session after
  // setActiveRangedTargeting has to copy it first.
  return vm_.activeRangedTargeting_.get();
}
void CommandHostAdapter::setActiveRangedTargeting(std::optional<RangedTargetingSession> session) {
  vm_.activeRangedTargeting_.set(std::move(session));
}
void CommandHostAdapter::enterRangedTargeting(HexCoordinate source) {
  // Changes only the board's gesture. The aim's session is stored separately by
  // setActiveRangedTargeting, so starting or ending an aim takes both calls.
  vm_.interactionStateMachine_->enterRangedTargeting(source);
}
void CommandHostAdapter::exitRangedTargeting(bool canCommandSource) {
  vm_.interactionStateMachine_->exitRangedTargeting(canCommandSource);
}
void CommandHostAdapter::enterQuickPour() { vm_.interactionStateMachine_->enterQuickPour(); }
int CommandHostAdapter::activePourStepIndex() const { return vm_.activePourStepIndex_; }
std::int64_t CommandHostAdapter::committedLRForAttack() const { return vm_.committedLRForAttack_.get(); }
int CommandHostAdapter::currentNextMoveIndex() const { return vm_.currentNextMoveIndex_.get(); }
void CommandHostAdapter::setCurrentNextMoveIndex(int index) { vm_.currentNextMoveIndex_.set(index); }
std::optional<UUID> CommandHostAdapter::lastHandledRaiderEventID() const { return vm_.lastHandledRaiderEventID_; }
void CommandHostAdapter::setLastHandledRaiderEventID(std::optional<UUID> id) { vm_.lastHandledRaiderEventID_ = id; }

// The walk branch of the next-or-walk control: a walk from where the player
// stands, or the end of the one under way.
void CommandHostAdapter::startStride() { vm_.walk().startStride(std::nullopt); }
void CommandHostAdapter::endStride() { vm_.walk().endStride(); }

}  // namespace tilora::app
