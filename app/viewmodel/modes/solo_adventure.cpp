// The modes family: the solo adventure, a campaign of five chapters. Each
// chapter's world and objective are the core's (SoloAdventureScenarioBuilder,
// SoloAdventureSession); this family starts, resumes, restarts and advances
// chapters, ends their turns, judges them after every move and keeps the
// campaign progress, which is stored on a victory before the finished slot
// is cleared.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/storage_alerts.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/solo_adventure_scenario_builder.hpp"
#include "core/modes/solo_save_store.hpp"

namespace tilora::app {

// Runs the adventure from its start through turns and verdicts to stored progress. A start without
// a chapter tries the saved slot first, while a named chapter or forceNew goes straight to a fresh
// world. Building a chapter puts the world on the engine and its session into state_. Turns and
// moves then work on a copy of that session, evaluate it and store it back before
// persistActiveSoloSlot, which reads the session from state_ and not from the caller.
void ModesSurface::startSoloAdventure(std::optional<SoloAdventureChapter> chapter, bool forceNew) {
  state_.tapHaptic();
  if (!chapter) {
    if (!forceNew) {
      if (resumeSoloSlot(GamePlayMode::soloAdventure)) return;
      // Reached when the resume found nothing to continue. An unreadable slot stops the start
      // here, because the save further down would overwrite it.
      if (refuseUnreadableSoloSlot(GamePlayMode::soloAdventure)) return;
    }
    // The stored progress holds a plain number. One that matches no chapter falls back to
    // sunlitOutskirts, so a chapter is set from here on.
    chapter = soloAdventureChapter::fromRawValue(state_.soloAdventureProgress().highestUnlockedChapter)
                  .value_or(SoloAdventureChapter::sunlitOutskirts);
  }
  // Must come before the scenario is installed, since from then on the engine holds the chapter's
  // world and no longer the live one.
  state_.captureLiveWorldBackupIfNeeded();
  prepareCleanSoloAdventureState(*chapter);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloAdventure, SoloAdventureScenarioBuilder::playerStartCoordinate(*chapter));
}

void ModesSurface::prepareCleanSoloAdventureState(SoloAdventureChapter chapter) {
  state_.resetSoloTransientUIState();
  const ModesState::ScenarioIdentity identity = state_.scenarioLocalIdentity();
  SoloAdventureScenario scenario = SoloAdventureScenarioBuilder::buildChapterSnapshot(
      chapter, identity.displayName, identity.factionColorHex, state_.clock());
  state_.installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                             GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                             MapLayerMode::myRegion, SoloAdventureScenarioBuilder::playerStartCoordinate(chapter));
  // The session goes in after the reset and the installation, and before the callers save, because
  // the save picks its slot by the session it finds.
  state_.setSoloAdventureSession(std::move(scenario.session));
  setStatusBanner("Ch. " + std::to_string(number(chapter)) + ": " + std::string(title(chapter)) + " · " +
                  std::string(objectiveSummary(chapter)));
  state_.shared().core().bumpStateVersion();
}

void ModesSurface::restartSoloAdventure(std::optional<SoloAdventureChapter> chapter) {
  // The chapter is copied out before the state is rebuilt. Without an argument the current
  // session's chapter is played again, and without a session the first fallback chapter is used.
  const SoloAdventureChapter chosen =
      chapter.value_or(state_.soloAdventureSession().has_value() ? state_.soloAdventureSession()->chapter
                                                                 : SoloAdventureChapter::sunlitOutskirts);
  state_.tapHaptic();
  prepareCleanSoloAdventureState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloAdventureScenarioBuilder::playerStartCoordinate(chosen));
}

void ModesSurface::advanceToNextAdventureChapter() {
  if (!state_.soloAdventureSession().has_value()) return;
  // After the last chapter nextChapter gives nothing, and the call leaves the finished game as it
  // is.
  if (const auto next = nextChapter(state_.soloAdventureSession()->chapter)) restartSoloAdventure(*next);
}

void ModesSurface::advanceSoloAdventureTurn() {
  if (!state_.soloAdventureSession().has_value() || state_.soloAdventureSession()->isFinished()) return;
  ViewCoreHost& core = state_.shared().core();
  // Read before the turn runs, so the difference afterwards is the turn's net effect: 10 before
  // and 14 after give a gain of 4, while 10 and 7 give 0 instead of a loss.
  const std::int64_t before = core.localPlayer().lrBalance;
  core.engine().processTurn();
  SoloAdventureSession session = *state_.soloAdventureSession();
  // Counted before the evaluation, so the verdict and a recorded completion both include the turn
  // just processed.
  session.turnsPlayed += 1;
  const std::int64_t gain = std::max<std::int64_t>(0, core.localPlayer().lrBalance - before);
  const std::optional<SoloAdventureOutcome> outcome = session.evaluate(core.engine());
  state_.setSoloAdventureSession(session);
  core.bumpStateVersion();
  // Stays ahead of the save: on a victory this call stores the progress, and the save that follows
  // clears the slot of the finished chapter.
  applySoloAdventureOutcomeFeedback(outcome, session, gain);
  persistActiveSoloSlot();
}

// Judges the chapter after a move within a turn. The turn count stays as it is, and a finished
// session is left alone, so its victory is not recorded a second time.
void ModesSurface::evaluateSoloAdventureProgress() {
  if (!state_.soloAdventureSession().has_value() || state_.soloAdventureSession()->isFinished()) return;
  SoloAdventureSession session = *state_.soloAdventureSession();
  const std::optional<SoloAdventureOutcome> outcome = session.evaluate(state_.shared().core().engine());
  state_.setSoloAdventureSession(session);
  // The feedback treats an empty outcome as a completed turn and would announce one, so it is
  // called here for a real verdict only.
  if (outcome) {
    state_.shared().core().bumpStateVersion();
    applySoloAdventureOutcomeFeedback(outcome, session, 0);
  }
  persistActiveSoloSlot();
}

void ModesSurface::applySoloAdventureOutcomeFeedback(const std::optional<SoloAdventureOutcome>& outcome,
                                                     const SoloAdventureSession& session, std::int64_t netLR) {
  AudioPort& audio = state_.shared().audio();
  HapticsPort& haptics = state_.shared().haptics();
  if (!outcome) {
    audio.playTurnTick();
    haptics.triggerTurnTick();
    std::string banner = "Turn " + std::to_string(session.turnsPlayed);
    // A turn 3 with a gain of 4 reads "Turn 3 · +4 Reserve LR"; with a gain of 0 it stays "Turn
    // 3".
    if (netLR >= 1) banner += " · +" + std::to_string(netLR) + " Reserve LR";
    setStatusBanner(std::move(banner));
    return;
  }
  if (!outcome->isVictory()) {
    audio.playDefeat();
    haptics.triggerCombatDefeat();
    setStatusBanner("Defeat: " + outcome->reason());
    return;
  }
  SoloAdventureProgress progress = state_.soloAdventureProgress();
  progress.recordCompletion(session.chapter, session.turnsPlayed);
  // The progress in memory is updated before the write. If storing fails, the problem is reported,
  // but the new progress still counts in this run and the victory is still announced.
  state_.setSoloAdventureProgress(progress);
  try {
    state_.soloStore().saveAdventureProgress(progress);
  } catch (const SoloSaveEncodingError& error) {
    state_.reportProblem(StorageProblem::saveFailed,
                         std::string("Could not store the adventure progress: ") + error.what());
  } catch (const PreferenceWriteError& error) {
    state_.reportProblem(StorageProblem::saveFailed,
                         std::string("Could not store the adventure progress: ") + error.what());
  }
  audio.playVictory();
  haptics.triggerCombatVictory();
  setStatusBanner("Chapter Cleared! " + outcome->reason());
}

}  // namespace tilora::app
