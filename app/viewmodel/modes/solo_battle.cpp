// GameViewModel: the solo battle against computer rivals. For now a plain
// entry: a fresh arena of the difficulty is installed over the kept-aside
// live world; resuming, outcomes and turns come with the battle itself.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"

namespace tilora::app {

void GameViewModel::startSoloBattle(SoloBattleDifficulty difficulty, bool /*forceNew*/) {
  tapHaptic();
  captureLiveWorldBackupIfNeeded();
  const ScenarioIdentity who = scenarioLocalIdentity();
  resetSoloTransientUIState();
  SoloBattleScenario scenario =
      SoloBattleScenarioBuilder::buildBattleSnapshot(difficulty, who.displayName, who.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      {scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude}, MapLayerMode::myRegion,
                      SoloBattleScenarioBuilder::playerStartCoordinate);
  soloBattleSession_.set(std::move(scenario.session));
  bumpStateVersion();
  showModeInGame(GamePlayMode::soloBattle);
  persistActiveSoloSlot();
}

void GameViewModel::exitSoloBattle(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::evaluateSoloBattleProgress() {}

}  // namespace tilora::app
