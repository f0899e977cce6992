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
  if (!isLocalIsolatedSession()) commandHost_->sync().syncPlayerStateToServer();
}

void GameViewModel::advanceTurn() {
  // The rules' figure for one turn, read before it runs.
  const std::int64_t income = engine_->turnLRIncome(std::string(GameWorldEngine::localPlayerID));
  performEngineAction(GameAction(GameAction::ProcessTurn{}), "New turn · +" + std::to_string(income) + " LR");
  checkAndTriggerFirstContactCameraPan();
  commands_->tactics().checkAndTriggerRaiderIncursionFeedback();
}

void GameViewModel::togglePrivacySafeHomeMode() {
  const PlayerState player = localPlayer();
  const bool privacySafe = !player.isPrivacySafeHomeBase;
  performEngineAction(GameAction::RelocateHomeBase{std::string(GameWorldEngine::localPlayerID),
                                                   player.homeBaseCoordinate, privacySafe},
                      privacySafe ? "🔒 Privacy-Safe mode enabled." : "📍 Standard Home Base mode enabled.");
}

void GameViewModel::flyCamera(HexCoordinate to) {
  isShowingInboxSheet_.set(false);
  recenterCamera(to.centerCoordinate(*anchorCoordinate_), false);
  selectTile(to);
  tapHaptic();
}

}  // namespace tilora::app
