// GameViewModel: choosing and confirming the home base.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::rebuildPlacementPreviewTiles() {}

}  // namespace tilora::app
