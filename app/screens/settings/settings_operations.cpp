// The settings pages' gameplay operations on the view model; see
// settings_operations.hpp.
#include "app/screens/settings/settings_operations.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"
#include "app/viewmodel/surface/walk_surface.hpp"

namespace tilora::app {
namespace {

// Forwards each operation of the settings pages to the part of the view model that carries it out:
// safety() for alerts and home privacy, walk() for the simulated step, settings() for the rest. It
// keeps no state of its own and adds no checks or confirmation, so a call to a reset goes straight
// through.
class ViewModelOperations final : public SettingsOperations {
 public:
  explicit ViewModelOperations(GameViewState& viewModel) : vm_(viewModel) {}
  void setNotificationPreference(GameNotificationCategory category, bool enabled) override {
    vm_.safety().setNotificationPreference(category, enabled);
  }
  void togglePrivacySafeHomeMode() override { vm_.safety().togglePrivacySafeHomeMode(); }
  void showPrivacySettingsSheet() override { vm_.settings().showPrivacySettingsSheet(); }
  void advanceTurn() override { vm_.settings().advanceTurn(); }
  void grantDeveloperBonusLR(std::int64_t amount) override { vm_.settings().grantDeveloperBonusLR(amount); }
  void simulateStrideStep() override { vm_.walk().simulateStrideStep(); }
  void spawnRivalFactionNearby() override { vm_.settings().spawnRivalFactionNearby(); }
  void spawnRaiderFactionNearby() override { vm_.settings().spawnRaiderFactionNearby(); }
  void clearPlayerData() override { vm_.settings().clearPlayerData(); }
  void resetServer() override { vm_.settings().resetServer(); }

 private:
  // A plain reference, neither owned nor watched: the view model must outlive this object.
  GameViewState& vm_;
};

}  // namespace

// The caller owns the result and must drop it before the view model is destroyed.
std::unique_ptr<SettingsOperations> makeViewModelSettingsOperations(GameViewState& viewModel) {
  return std::make_unique<ViewModelOperations>(viewModel);
}

}  // namespace tilora::app
