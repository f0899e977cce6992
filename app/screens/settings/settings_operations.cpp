// The settings pages' gameplay operations on the view model; see
// settings_operations.hpp.
#include "app/screens/settings/settings_operations.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

class ViewModelOperations final : public SettingsOperations {
 public:
  explicit ViewModelOperations(GameViewModel& viewModel) : viewModel_(viewModel) {}
  void setNotificationPreference(GameNotificationCategory, bool) override {}
  void togglePrivacySafeHomeMode() override {}
  void showPrivacySettingsSheet() override {}
  void advanceTurn() override {}
  void grantDeveloperBonusLR(std::int64_t) override {}
  void simulateStrideStep() override {}
  void spawnRivalFactionNearby() override {}
  void spawnRaiderFactionNearby() override {}
  void clearPlayerData() override {}
  void resetLocalDeviceToFreshInstall(const std::string&, bool) override {}
  void resetServerWorldAndReconnect() override {}

 private:
  [[maybe_unused]] GameViewModel& viewModel_;
};

}  // namespace

std::unique_ptr<SettingsOperations> makeViewModelSettingsOperations(GameViewModel& viewModel) {
  return std::make_unique<ViewModelOperations>(viewModel);
}

}  // namespace tilora::app
