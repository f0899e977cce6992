// GameViewModel: the developer tools and the small operations of the world
// loop (a reserve grant, a turn on demand, the inbox's fly-to, the home
// base's privacy-safe switch).
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::grantDeveloperBonusLR(qint64 amount) {
  engine_->grantBonusLR(amount, std::string(GameWorldEngine::localPlayerID));
  errorBanner_.set(std::nullopt);
  statusBanner_.set("Dev · +" + std::to_string(amount) + " Reserve LR");
  scheduleBannerDismissal();
  bumpStateVersion();
  saveWorldSnapshot();
  if (!isLocalIsolatedSession()) syncPlayerStateToServer();
}

void GameViewModel::flyCamera(HexCoordinate to) {
  isShowingInboxSheet_.set(false);
  recenterCamera(to.centerCoordinate(*anchorCoordinate_), false);
  selectTile(to);
  tapHaptic();
}

}  // namespace tilora::app
