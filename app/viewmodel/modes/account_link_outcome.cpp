// GameViewModel: who the player is: the guest id an unlinked device plays
// under, and the developer tools' gate, opened only for an account on the
// allow-list of the program's setting.
#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

std::string GameViewModel::deviceGuestPlayerID() const { return "player-" + baseDeviceUUID(); }

void GameViewModel::unlockDeveloperMode() {
  // The allow-list is the program's setting, read by the account service.
  if (!programServices().accounts->isDeveloperAuthorized()) return;
  if (*isDeveloperModeUnlocked_) return;
  isDeveloperModeUnlocked_.set(true);
  showBanner("🛠 Developer mode unlocked");
  tapHaptic();
}

}  // namespace tilora::app
