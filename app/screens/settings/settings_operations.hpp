#pragma once
// The view-model operations the General page and the developer tools call
// that live with the gameplay commands: alert opt-ins, the privacy-safe
// home base, the privacy sheet, the developer simulations and the device
// and server resets. The pages reach them through this interface so they
// can be tested with a recording stand-in.
#include <cstdint>
#include <memory>

#include "core/commands/notification_trigger.hpp"

namespace tilora::app {

class GameViewState;

class SettingsOperations {
 public:
  virtual ~SettingsOperations() = default;
  virtual void setNotificationPreference(GameNotificationCategory category, bool enabled) = 0;
  virtual void togglePrivacySafeHomeMode() = 0;
  virtual void showPrivacySettingsSheet() = 0;
  virtual void advanceTurn() = 0;
  virtual void grantDeveloperBonusLR(std::int64_t amount) = 0;
  virtual void simulateStrideStep() = 0;
  virtual void spawnRivalFactionNearby() = 0;
  virtual void spawnRaiderFactionNearby() = 0;
  // Wipes the device like a fresh install, the stored account session
  // included, then removes the player from the server.
  virtual void clearPlayerData() = 0;
  // Wipes the device without keeping its identity, then the shared server
  // world, in that order.
  virtual void resetServer() = 0;
};

// The operations of this view model, as the program runs them.
std::unique_ptr<SettingsOperations> makeViewModelSettingsOperations(GameViewState& viewModel);

}  // namespace tilora::app
