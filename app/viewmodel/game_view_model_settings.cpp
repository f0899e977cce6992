// GameViewModel: what follows a change of the settings and the separate
// preferences (stored keys, shared services, the board), resets, the map
// layer switch and the developer gate.
#include "app/viewmodel/game_view_model.hpp"

#include "app/services/account_link_service.hpp"

namespace tilora::app {

void GameViewModel::didSetGameSettings() {
  if (!isSyncingGameSettings_) applyGameSettingsSideEffects();
}

void GameViewModel::applyGameSettingsSideEffects() {}

void GameViewModel::didSetPrivacySettings() {}

void GameViewModel::didSetThemeMode() { Q_EMIT appearanceChanged(); }

void GameViewModel::didSetMapLayerMode() { Q_EMIT appearanceChanged(); }

void GameViewModel::didSetShowFPSCounter() { Q_EMIT appearanceChanged(); }

void GameViewModel::didSetMirroredFlag(ViewField) {}

void GameViewModel::didSetInboxItems() {
  int unread = 0;
  for (const auto& item : *inboxItems_) unread += item.isRead ? 0 : 1;
  unreadInboxCount_.set(unread);
  saveInboxItems();
}

void GameViewModel::didSetPendingWarDeclarationFactionID() {
  if (pendingWarDeclarationFactionID_->has_value()) return;
  pendingWarAttackSource_.set(std::nullopt);
  pendingWarAttackTarget_.set(std::nullopt);
}

void GameViewModel::setMapLayerMode(MapLayerMode mode) { mapLayerMode_.set(mode); }

bool GameViewModel::isAuthorizedDeveloper() const { return AccountLinkService::shared().isDeveloperAuthorized(); }

void GameViewModel::handleDeviceShakeForDeveloperTools() {
  if (!isAuthorizedDeveloper() || isSplash(*navigationStage_)) return;
  tapHaptic();
  isShowingDeveloperToolsSheet_.set(true);
}

}  // namespace tilora::app
