// GameViewModel: the solo adventure's chapters and the solo save slots. For
// now a plain entry into the highest unlocked chapter over the kept-aside
// live world; the slots, resuming and chapter outcomes come with the
// adventure itself.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_adventure_scenario_builder.hpp"

namespace tilora::app {

void GameViewModel::startSoloAdventure(std::optional<SoloAdventureChapter> chapter, bool /*forceNew*/) {
  tapHaptic();
  const SoloAdventureChapter played =
      chapter.value_or(soloAdventureChapter::fromRawValue(soloAdventureProgress_->highestUnlockedChapter)
                           .value_or(SoloAdventureChapter::sunlitOutskirts));
  captureLiveWorldBackupIfNeeded();
  const ScenarioIdentity who = scenarioLocalIdentity();
  resetSoloTransientUIState();
  SoloAdventureScenario scenario =
      SoloAdventureScenarioBuilder::buildChapterSnapshot(played, who.displayName, who.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      {scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude}, MapLayerMode::myRegion,
                      SoloAdventureScenarioBuilder::playerStartCoordinate(played));
  soloAdventureSession_.set(std::move(scenario.session));
  bumpStateVersion();
  showModeInGame(GamePlayMode::soloAdventure);
  persistActiveSoloSlot();
}

void GameViewModel::exitSoloAdventure(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::evaluateSoloAdventureProgress() {}

void GameViewModel::persistActiveSoloSlot() { soloSaveSummaries_.set(soloStore_.allSaveSummaries()); }

}  // namespace tilora::app
