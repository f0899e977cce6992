// GameViewModel: the interactive tutorial played on its own world. For now a
// plain entry and exit: the live world is kept aside, the tutorial's world
// before a home base exists is put on the engine, and leaving gives the live
// world back. Its stages, placement and replay come with the tutorial itself.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

namespace tilora::app {

void GameViewModel::startInteractiveTutorialInstance() {
  tapHaptic();
  captureLiveWorldBackupIfNeeded();
  const ScenarioIdentity who = scenarioLocalIdentity();
  resetSoloTransientUIState();
  dispatcher_->reset();
  engine_->restore(InteractiveTutorialScenarioBuilder::buildUnplacedSandboxSnapshot(
      who.displayName, who.factionColorHex, std::nullopt, *clock_));
  anchorCoordinate_.set(InteractiveTutorialScenarioBuilder::snappedAnchorCoordinate());
  isPlacingHomeBase_.set(true);
  candidateHomeBaseHex_.set(InteractiveTutorialScenarioBuilder::homeCoordinate);
  selectedCoordinate_.set(std::nullopt);
  interactiveTutorialSession_.set(InteractiveTutorialSession(InteractiveTutorialStage::placeHomeBase, {}, false));
  hexBoardAnimationEngine_->setLocalPlayerID(std::string(GameWorldEngine::localPlayerID));
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
  hasEnteredGameOnce_.set(true);
  setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
  recenterCamera(*anchorCoordinate_, false);
}

void GameViewModel::exitInteractiveTutorialInstance(bool enterLiveWorld) {
  interactiveTutorialSession_.set(std::nullopt);
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::evaluateInteractiveTutorialProgress(const std::optional<GameAction>&) {}

}  // namespace tilora::app
