// GameViewModel: the inbox's fly-to.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::flyCamera(HexCoordinate to) {
  isShowingInboxSheet_.set(false);
  recenterCamera(to.centerCoordinate(*anchorCoordinate_), false);
  selectTile(to);
  tapHaptic();
}

}  // namespace tilora::app
