// GameViewModel: what follows a change a screen made on the engine itself,
// outside the command layer (the objectives overlay claims quests and
// switches playstyles this way).
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::commitDirectEngineChange() {
  bumpStateVersion();
  saveWorldSnapshot();
}

}  // namespace tilora::app
