// GameViewModel: the changes the objectives overlay makes on the engine
// outside the command layer (claiming quests, switching playstyles), and what
// follows each.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

std::optional<RegionalQuestClaimResult> GameViewModel::claimCompletedQuest(const std::string& questID) {
  auto result = engine_->claimCompletedQuest(questID, std::string(GameWorldEngine::localPlayerID));
  if (result) commitDirectEngineChange();
  return result;
}

void GameViewModel::activatePlaystyleMastery(Playstyle playstyle) {
  engine_->selectPlaystyle(playstyle);
  commitDirectEngineChange();
}

void GameViewModel::commitDirectEngineChange() {
  bumpStateVersion();
  saveWorldSnapshot();
}

}  // namespace tilora::app
