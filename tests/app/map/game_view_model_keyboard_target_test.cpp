// Keys acting on a real view model through its keyboard target.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/map/input/game_view_model_keyboard_target.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

struct KeyboardOnViewModel : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  GameViewModel vm{prefs, clock};
  GameViewModelKeyboardTarget target{vm};
  InMemoryPreferenceStore keyPrefs;
  MacControlsManager controls{keyPrefs, [] {}};

  void SetUp() override { controls.attach(target); }
  void TearDown() override { controls.detach(target); }
  bool press(MacKeyCode key) { return controls.handleKeyDown(MacKeyPress{key, {}}); }
};

TEST_F(KeyboardOnViewModel, KeysWaitForTheGameScreen) {
  ASSERT_TRUE(isSplash(vm.navigationStage()));
  EXPECT_FALSE(press(MacKeyCode::r));
  vm.completeLaunchSplash();
  EXPECT_FALSE(press(MacKeyCode::r));
}

TEST_F(KeyboardOnViewModel, ResetNorthAndTiltOnTheGameScreen) {
  vm.completeLaunchSplash();
  vm.launchGameMode(GamePlayMode::soloSandbox);
  ASSERT_FALSE(target.isOutsideGame());
  vm.setCameraPitch(55);
  const int northResets = vm.cameraResetNorthTrigger();
  EXPECT_TRUE(press(MacKeyCode::r));
  EXPECT_EQ(vm.preferredCameraPitch(), 32);
  EXPECT_EQ(vm.cameraResetNorthTrigger(), northResets + 1);
  EXPECT_EQ(vm.statusBanner(), std::optional<std::string>("Compass & 3D tilt reset"));
}

TEST_F(KeyboardOnViewModel, LayerKeyWhilePlacingTheHomeBaseExplainsItself) {
  vm.completeLaunchSplash();
  vm.launchGameMode(GamePlayMode::soloSandbox);
  ASSERT_TRUE(vm.isPlacingHomeBase());
  const MapLayerMode before = vm.mapLayerMode();
  EXPECT_TRUE(press(MacKeyCode::m));
  EXPECT_EQ(vm.mapLayerMode(), before);
  EXPECT_EQ(vm.statusBanner(), std::optional<std::string>("Place your Home Base first to switch map views."));
}

}  // namespace
}  // namespace tilora::app
