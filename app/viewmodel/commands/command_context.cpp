// The command roads and the shared feedback (see command_context.hpp).
#include "app/viewmodel/commands/command_context.hpp"

#include "app/viewmodel/entry_point_guard.hpp"
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

// Carries commands and local rules to the dispatcher and turns the answers into outcomes, banners,
// cues, saves and backend calls. An ordinary action runs from performEngineAction through
// dispatchOptimisticAction and submit to guardedSubmit, which dispatches it, reads its events and
// passes it to completeAcceptedCommand. Turns are dispatched directly in
// performGuardedEngineAction and reach the backend as a turn advance, not as an envelope. A rule
// refusal arrives as a thrown GameEngineError and is caught on these paths, except in
// dispatchChecked, which lets it through.
const std::string& CommandContext::localPlayerID() {
  // Built once on the first call and kept for the life of the program, which is why a reference
  // can be returned.
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

// ---- Roads ------------------------------------------------------------------

// Both roads run under the entry-point guard: any other fault than the
// rules' refusal puts the world back and is shown, and the program goes on.
void CommandContext::performEngineAction(const GameAction& action, const std::string& successBanner) {
  // For an ordinary action this guard encloses a second one, since the dispatch goes through
  // submit.
  runGuarded("a game command", [&] { performGuardedEngineAction(action, successBanner); });
}

std::optional<GameCommandEnvelope> CommandContext::dispatchOptimisticAction(const GameAction& action,
                                                                            const std::string& successBanner) {
  return submit(action, successBanner).envelope;
}

CommandOutcome CommandContext::submit(const GameAction& command, const std::string& successBanner) {
  CommandOutcome outcome;
  // The outcome is assigned only if guardedSubmit returns. A fault stopped by the guard leaves it
  // at its defaults, with neither envelope nor refusal, so a caller must not read a missing
  // refusal as acceptance.
  runGuarded("a game command", [&] { outcome = guardedSubmit(command, successBanner); });
  return outcome;
}

void CommandContext::performGuardedEngineAction(const GameAction& action, const std::string& successBanner) {
  const bool isTurn = action.as<GameAction::ProcessTurn>() || action.as<GameAction::ProcessHourlyTurn>();
  if (!isTurn) {
    // Success needs nothing more here: the optimistic road has already shown the banner, bumped
    // the version and saved or evaluated. Only the failure cue is added, and it also sounds when
    // the inner guard stopped a fault.
    if (!dispatchOptimisticAction(action, successBanner)) failureCue();
    return;
  }
  // Turns are the world's own clock: applied here, never submitted, and
  // their envelope needs no confirmation.
  try {
    const GameCommandEnvelope turn =
        host_.dispatcher().dispatch(action, engine(), localPlayerID(), host_.activeCanonicalShardID());
    // With no server to answer, the turn's world from before would only be
    // kept: every turn a copy of the whole world, until the buffer is full.
    if (isIsolatedSession() || !host_.sync().confirmsCommands()) host_.dispatcher().acknowledge(turn.sequence);
  } catch (const GameEngineError& error) {
    // A refused turn leaves here, so it is neither saved nor synced, and an earlier status banner
    // stays as it was.
    showErrorBanner(error.description());
    failureCue();
    return;
  }
  core().setErrorBanner(std::nullopt);
  if (!successBanner.empty()) showStatusBanner(successBanner);
  core().bumpStateVersion();
  // The world is saved even in an isolated session, unlike in completeAcceptedCommand; only the
  // backend call below depends on the session.
  saveWorldSnapshot();
  if (!isIsolatedSession()) host_.sync().syncTurnAdvanceToServer();
}

CommandOutcome CommandContext::guardedSubmit(const GameAction& command, const std::string& successBanner) {
  CommandOutcome outcome;
  const CommandTiles tiles = tilesOf(command);
  // Declared outside the try so that it outlives it. Past the catch it is always filled, because a
  // refusal returns.
  std::optional<DispatchedCommand> dispatched;
  try {
    dispatched = host_.dispatcher().dispatchReporting(command, engine(), localPlayerID(),
                                                      host_.activeCanonicalShardID());
  } catch (const GameEngineError& error) {
    showErrorBanner(error.description());
    outcome.refusal = error;
    return outcome;
  }
  // Picks the figures out of what the dispatcher reported. An attack that committed 40 LR sets
  // movedLR to 40 along with the resolution; a transfer sets only movedLR, to the amount that
  // arrived. If several events match, the last one wins, and with no match movedLR stays 0.
  for (const GamePresentationEvent& event : dispatched->events) {
    if (const auto* fight = std::get_if<GamePresentationEvent::TacticalAttackResolved>(&event.value())) {
      outcome.resolution = fight->resolution;
      outcome.movedLR = fight->resolution.committedLR;
    } else if (const auto* moved = std::get_if<GamePresentationEvent::FriendlyLRTransferred>(&event.value())) {
      outcome.movedLR = moved->movedLR;
    }
  }
  // From here accepted() is true.
  outcome.envelope = dispatched->envelope;
  // An earlier refusal's text goes once a command is taken.
  core().setErrorBanner(std::nullopt);
  if (!successBanner.empty()) showStatusBanner(successBanner);
  core().bumpStateVersion();
  completeAcceptedCommand(*outcome.envelope, command, tiles);
  return outcome;
}

GameCommandEnvelope CommandContext::dispatchChecked(const GameAction& action) {
  // Runs outside the entry-point guard, so faults other than refusals reach the caller as well.
  // The caller has to take tilesOf before this call if it means to finish with
  // completeAcceptedCommand.
  return host_.dispatcher().dispatch(action, engine(), localPlayerID(), host_.activeCanonicalShardID());
}

CommandContext::CommandTiles CommandContext::tilesOf(const GameAction& action) {
  // The target may depend on the map anchor and the last known location, while the source is read
  // from the action alone.
  return CommandTiles{coordinateForAction(action, core().anchorCoordinate(), core().location().lastLocation()),
                      sourceCoordinateForAction(action)};
}

void CommandContext::completeAcceptedCommand(const GameCommandEnvelope& envelope, const GameAction& action,
                                             const CommandTiles& tiles) {
  if (isIsolatedSession()) {
    // No authority plays these worlds: the command is final at once.
    host_.dispatcher().acknowledge(envelope.sequence);
    // Runs after the acknowledgement, so the session judges a command that is already final. This
    // branch saves no snapshot itself.
    host_.evaluateIsolatedSessionProgress(action);
    return;
  }
  // Saved before submission, so the locally applied result is stored before the backend is
  // involved.
  saveWorldSnapshot();
  host_.sync().submitCanonicalEnvelope(envelope, action, tiles.target, tiles.source);
}

RuleOutcome CommandContext::submitRule(const LocalRule& rule) {
  RuleOutcome outcome;
  runGuarded("a game rule", [&] {
    try {
      // A refusal is caught inside the guard and becomes a value. Any other fault is left to the
      // guard and yields an outcome with both fields empty, so test accepted() before reading
      // either.
      outcome.result = host_.dispatcher().applyLocalRule(rule, engine());
    } catch (const GameEngineError& error) {
      outcome.refusal = error;
    }
  });
  return outcome;
}

// ---- Feedback -----------------------------------------------------------------

void CommandContext::showStatusBanner(const std::string& text) {
  // Setting the text and scheduling its dismissal belong together; a banner set through the core
  // alone gets no dismissal from here.
  core().setStatusBanner(text);
  core().scheduleBannerDismissal();
}

void CommandContext::showErrorBanner(const std::string& text) {
  core().setErrorBanner(text);
  core().scheduleBannerDismissal();
}

void CommandContext::failureCue() {
  // Called without the hapticsEnabled test that the two pulses below make.
  host_.haptics().triggerCombatDefeat();
  host_.audio().playDefeat();
}

void CommandContext::genericPulse() {
  if (host_.haptics().hapticsEnabled()) host_.haptics().performGeneric();
}

void CommandContext::alignmentPulse() {
  if (host_.haptics().hapticsEnabled()) host_.haptics().performAlignment();
}

void CommandContext::selectAndFocus(HexCoordinate hex) {
  core().setSelectedCoordinate(hex);
  // A tile the engine does not hold comes back as null and falls to inspecting, so any coordinate
  // may be passed.
  const HexTile* tile = engine().tiles().find(hex);
  if (tile && taps::canLiftTile(core(), *tile)) {
    core().enterCommandReady(hex);
  } else {
    core().enterInspecting(hex);
  }
}

}  // namespace tilora::app
