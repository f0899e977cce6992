// The modes family: the solo battle, a short match against one to three
// computer rivals on a small arena. The arena and its verdict are the core's
// (SoloBattleScenarioBuilder, SoloBattleSession); this family starts,
// resumes and restarts a battle, ends its turns, judges it after every move
// and saves it in its solo slot. Turns pass only through the end-turn
// control: the turn timer skips isolated sessions.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "core/modes/solo_battle_session.hpp"

namespace tilora::app {

namespace {

// Carries a battle from its start to its verdict. Starting and restarting share
// prepareCleanSoloBattleState, which builds the arena, installs it and puts the session into
// state_. An ended turn and a move both copy that session, evaluate it against the engine and
// store it back, after which persistActiveSoloSlot saves the running battle or clears the finished
// one. The outcome feedback touches sound, haptics and banner alone, so its place before or after
// the save does not matter for the stored data.
std::string battleLabel(SoloBattleDifficulty difficulty) {
  switch (difficulty) {
    case SoloBattleDifficulty::casual: return "1v1 Casual";
    case SoloBattleDifficulty::standard: return "1v2 Standard";
    case SoloBattleDifficulty::intense: return "1v3 Intense";
  }
  return "1v2 Standard";
}

}  // namespace

void ModesSurface::startSoloBattle(SoloBattleDifficulty difficulty, bool forceNew) {
  state_.tapHaptic();
  if (!forceNew) {
    // A saved battle keeps its own difficulty.
    if (resumeSoloSlot(GamePlayMode::soloBattle)) return;
    // Asked after the failed resume and before anything is changed, so a refusal leaves the
    // current world and the stored slot as they were.
    if (refuseUnreadableSoloSlot(GamePlayMode::soloBattle)) return;
  }
  // Has to precede the preparation, which replaces the world that this backup is taken from.
  state_.captureLiveWorldBackupIfNeeded();
  prepareCleanSoloBattleState(difficulty);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloBattle, SoloBattleScenarioBuilder::playerStartCoordinate);
}

void ModesSurface::prepareCleanSoloBattleState(SoloBattleDifficulty difficulty) {
  // The running battle stays until the new one replaces it.
  std::optional<SoloBattleSession> running = state_.soloBattleSession();
  state_.resetSoloTransientUIState();
  // Put back directly after the reset, so the steps up to the new session still find the old
  // battle in state_. On a first start the copy is empty and this changes nothing.
  state_.setSoloBattleSession(std::move(running));
  const ModesState::ScenarioIdentity identity = state_.scenarioLocalIdentity();
  SoloBattleScenario scenario = SoloBattleScenarioBuilder::buildBattleSnapshot(
      difficulty, identity.displayName, identity.factionColorHex, state_.clock());
  state_.installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                             GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                             MapLayerMode::myRegion, SoloBattleScenarioBuilder::playerStartCoordinate);
  // Replaces the old session once the new arena is on the engine. The callers save right after
  // this method, and they need the session and the engine to describe the same battle.
  state_.setSoloBattleSession(std::move(scenario.session));
  setStatusBanner(battleLabel(difficulty) + " · Capture rival Home Bases or 60% of the arena");
  state_.shared().core().bumpStateVersion();
}

void ModesSurface::restartSoloBattle(std::optional<SoloBattleDifficulty> difficulty) {
  // Resolved before the preparation replaces the session. An argument wins, then the running
  // battle's difficulty, then standard.
  const SoloBattleDifficulty chosen = difficulty.value_or(
      state_.soloBattleSession().has_value() ? state_.soloBattleSession()->difficulty : SoloBattleDifficulty::standard);
  state_.tapHaptic();
  prepareCleanSoloBattleState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloBattleScenarioBuilder::playerStartCoordinate);
}

void ModesSurface::advanceSoloBattleTurn() {
  // A finished battle takes no more turns, so its count and verdict stay as they were.
  if (!state_.soloBattleSession().has_value() || state_.soloBattleSession()->isFinished()) return;
  ViewCoreHost& core = state_.shared().core();
  // Kept as a number from before the turn. With 20 before and 26 after, the gain is 6; with 20 and
  // 15 it is clamped to 0 and the banner leaves it out.
  const std::int64_t before = core.localPlayer().lrBalance;
  core.engine().processTurn();
  SoloBattleSession session = *state_.soloBattleSession();
  // Raised before the evaluation, so the session that is judged already includes this turn.
  session.turnsPlayed += 1;
  const std::int64_t gain = std::max<std::int64_t>(0, core.localPlayer().lrBalance - before);
  const std::optional<SoloBattleOutcome> outcome = session.evaluate(core.engine());
  state_.setSoloBattleSession(session);
  core.bumpStateVersion();
  // Works on the session stored just above: still running, it is saved with the new world;
  // finished, its slot is cleared.
  persistActiveSoloSlot();
  // A verdict replaces the turn feedback, so the last turn sounds and reads as a win or a loss and
  // shows no turn number.
  if (outcome) {
    applySoloBattleOutcomeFeedback(*outcome);
    return;
  }
  state_.shared().audio().playTurnTick();
  state_.shared().haptics().triggerTurnTick();
  std::string banner = "Turn " + std::to_string(session.turnsPlayed);
  if (gain >= 1) banner += " · +" + std::to_string(gain) + " Reserve LR";
  setStatusBanner(std::move(banner));
}

// Judges the battle after a move without counting a turn. Without a verdict it stays silent, but
// the move is still saved.
void ModesSurface::evaluateSoloBattleProgress() {
  if (!state_.soloBattleSession().has_value() || state_.soloBattleSession()->isFinished()) return;
  SoloBattleSession session = *state_.soloBattleSession();
  const std::optional<SoloBattleOutcome> outcome = session.evaluate(state_.shared().core().engine());
  // Stored before the save below, which takes the session from state_ and would otherwise write
  // the one from before the evaluation.
  state_.setSoloBattleSession(session);
  if (outcome) {
    state_.shared().core().bumpStateVersion();
    applySoloBattleOutcomeFeedback(*outcome);
  }
  persistActiveSoloSlot();
}

void ModesSurface::applySoloBattleOutcomeFeedback(const SoloBattleOutcome& outcome) {
  if (outcome.isVictory()) {
    state_.shared().audio().playVictory();
    state_.shared().haptics().triggerCombatVictory();
    setStatusBanner("Victory! " + outcome.reason());
  } else {
    state_.shared().audio().playDefeat();
    state_.shared().haptics().triggerCombatDefeat();
    setStatusBanner("Defeat: " + outcome.reason());
  }
}

}  // namespace tilora::app
