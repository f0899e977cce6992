// GameViewModel: the solo adventure, a campaign of five chapters. Each
// chapter's world and objective are the core's (SoloAdventureScenarioBuilder,
// SoloAdventureSession); this family starts, resumes, restarts and advances
// chapters, ends their turns, judges them after every move and keeps the
// campaign progress, which is stored on a victory before the finished slot
// is cleared.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_adventure_scenario_builder.hpp"

namespace tilora::app {

void GameViewModel::startSoloAdventure(std::optional<SoloAdventureChapter> chapter, bool forceNew) {
  tapHaptic();
  if (!chapter) {
    if (!forceNew) {
      if (resumeSoloSlot(GamePlayMode::soloAdventure)) return;
      if (refuseUnreadableSoloSlot(GamePlayMode::soloAdventure)) return;
    }
    chapter = soloAdventureChapter::fromRawValue(soloAdventureProgress_->highestUnlockedChapter)
                  .value_or(SoloAdventureChapter::sunlitOutskirts);
  }
  captureLiveWorldBackupIfNeeded();
  prepareCleanSoloAdventureState(*chapter);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloAdventure, SoloAdventureScenarioBuilder::playerStartCoordinate(*chapter));
}

void GameViewModel::prepareCleanSoloAdventureState(SoloAdventureChapter chapter) {
  resetSoloTransientUIState();
  const ScenarioIdentity identity = scenarioLocalIdentity();
  SoloAdventureScenario scenario = SoloAdventureScenarioBuilder::buildChapterSnapshot(
      chapter, identity.displayName, identity.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                      MapLayerMode::myRegion, SoloAdventureScenarioBuilder::playerStartCoordinate(chapter));
  soloAdventureSession_.set(std::move(scenario.session));
  statusBanner_.set("Ch. " + std::to_string(number(chapter)) + ": " + std::string(title(chapter)) + " · " +
                    std::string(objectiveSummary(chapter)));
  bumpStateVersion();
}

void GameViewModel::restartSoloAdventure(std::optional<SoloAdventureChapter> chapter) {
  const SoloAdventureChapter chosen =
      chapter.value_or(soloAdventureSession_->has_value() ? (*soloAdventureSession_)->chapter
                                                          : SoloAdventureChapter::sunlitOutskirts);
  tapHaptic();
  prepareCleanSoloAdventureState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloAdventureScenarioBuilder::playerStartCoordinate(chosen));
}

void GameViewModel::advanceToNextAdventureChapter() {
  if (!soloAdventureSession_->has_value()) return;
  if (const auto next = nextChapter((*soloAdventureSession_)->chapter)) restartSoloAdventure(*next);
}

void GameViewModel::advanceSoloAdventureTurn() {
  if (!soloAdventureSession_->has_value() || (*soloAdventureSession_)->isFinished()) return;
  const std::int64_t before = localPlayer().lrBalance;
  engine_->processTurn();
  SoloAdventureSession session = **soloAdventureSession_;
  session.turnsPlayed += 1;
  const std::int64_t gain = std::max<std::int64_t>(0, localPlayer().lrBalance - before);
  const std::optional<SoloAdventureOutcome> outcome = session.evaluate(*engine_);
  soloAdventureSession_.set(session);
  bumpStateVersion();
  applySoloAdventureOutcomeFeedback(outcome, session, gain);
  persistActiveSoloSlot();
}

void GameViewModel::evaluateSoloAdventureProgress() {
  if (!soloAdventureSession_->has_value() || (*soloAdventureSession_)->isFinished()) return;
  SoloAdventureSession session = **soloAdventureSession_;
  const std::optional<SoloAdventureOutcome> outcome = session.evaluate(*engine_);
  soloAdventureSession_.set(session);
  if (outcome) {
    bumpStateVersion();
    applySoloAdventureOutcomeFeedback(outcome, session, 0);
  }
  persistActiveSoloSlot();
}

void GameViewModel::applySoloAdventureOutcomeFeedback(const std::optional<SoloAdventureOutcome>& outcome,
                                                     const SoloAdventureSession& session, std::int64_t netLR) {
  if (!outcome) {
    services_.audio->playTurnTick();
    services_.haptics->triggerTurnTick();
    std::string banner = "Turn " + std::to_string(session.turnsPlayed);
    if (netLR >= 1) banner += " · +" + std::to_string(netLR) + " Reserve LR";
    statusBanner_.set(std::move(banner));
    return;
  }
  if (!outcome->isVictory()) {
    services_.audio->playDefeat();
    services_.haptics->triggerCombatDefeat();
    statusBanner_.set("Defeat: " + outcome->reason());
    return;
  }
  SoloAdventureProgress progress = *soloAdventureProgress_;
  progress.recordCompletion(session.chapter, session.turnsPlayed);
  soloAdventureProgress_.set(progress);
  try {
    soloStore_.saveAdventureProgress(progress);
  } catch (const SoloSaveEncodingError& error) {
    reportProblem(StorageProblem::saveFailed, std::string("Could not store the adventure progress: ") + error.what());
  } catch (const PreferenceWriteError& error) {
    reportProblem(StorageProblem::saveFailed, std::string("Could not store the adventure progress: ") + error.what());
  }
  services_.audio->playVictory();
  services_.haptics->triggerCombatVictory();
  statusBanner_.set("Chapter Cleared! " + outcome->reason());
}

}  // namespace tilora::app
