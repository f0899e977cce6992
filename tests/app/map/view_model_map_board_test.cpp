// The board port over the real view model: which stages and sheets cover
// the map, camera requests served once through the real counters, and a
// sync and forced rebuild over a running game that store no tile.
#include <gtest/gtest.h>

#include "app/map/animation/frame_ticker.hpp"
#include "app/map/animation/steady_clock.hpp"
#include "app/map/host/view_model_map_board.hpp"
#include "tests/app/map/map_board_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

struct ViewModelMapBoardTest : ::testing::Test {
  testing::ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start();
  ManualSteadyClock clock;
  HexInteractionStateMachine machine;
  HexBoardAnimationEngine animation{clock, [] { return std::make_unique<ManualFrameTicker>(); }};
  ViewModelMapBoard board{*vm, machine, animation};
};

TEST_F(ViewModelMapBoardTest, TheSplashTheHubAndTheSheetsCoverTheMap) {
  EXPECT_EQ(board.stage(), MapStage::splash);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->completeLaunchSplash();
  EXPECT_EQ(board.stage(), MapStage::homeHub);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->launchGameMode(GamePlayMode::soloSandbox);
  ASSERT_EQ(board.stage(), MapStage::inGame);
  EXPECT_FALSE(board.isMapOccludedByMenuOrModal());
  vm->setShowingSettingsSheet(true);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->setShowingSettingsSheet(false);
  EXPECT_FALSE(board.isMapOccludedByMenuOrModal());
}

TEST_F(ViewModelMapBoardTest, SyncingARunningGameStoresNoTileAndServesEachRequestOnce) {
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::soloSandbox);
  map_test::FakeMapView view;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  for (MapLayerMode layer : {MapLayerMode::hybrid, MapLayerMode::tactical, MapLayerMode::myRegion}) {
    vm->setMapLayerMode(layer);
    const std::size_t before = vm->engine().tiles().size();
    coordinator.syncFromViewModel();
    coordinator.rebuildPreparedEntries(true);
    EXPECT_EQ(vm->engine().tiles().size(), before) << static_cast<int>(layer);
    EXPECT_FALSE(coordinator.preparedEntries().empty()) << static_cast<int>(layer);
  }
  view.pose.heading = 100;
  vm->resetCameraNorth();
  vm->resetCameraNorth();
  const int writes = view.cameraWrites;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.heading, 0);
  EXPECT_EQ(view.cameraWrites, writes + 1);
  EXPECT_EQ(coordinator.lastAppliedResetNorthTrigger(), vm->cameraResetNorthTrigger());
  EXPECT_DOUBLE_EQ(vm->cameraHUDState().heading(), 0);
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.cameraWrites, writes + 1);
}

TEST_F(ViewModelMapBoardTest, SuspendingPausesBothLoopsAndResumingRestartsTheAmbientOne) {
  GameSettings settings;
  settings.experience.ambientAnimationsEnabled = true;
  settings.accessibility.reduceMotion = false;
  animation.applySettings(settings);
  board.setAnimationSuspended(false);
  EXPECT_TRUE(animation.isAmbientLoopRunning());
  board.setAnimationSuspended(true);
  EXPECT_TRUE(board.isAnimationSuspended());
  EXPECT_FALSE(animation.isAmbientLoopRunning());
  EXPECT_FALSE(animation.isActiveLoopRunning());
  board.setAnimationSuspended(false);
  EXPECT_FALSE(board.isAnimationSuspended());
  EXPECT_TRUE(animation.isAmbientLoopRunning());
  EXPECT_FALSE(animation.isActiveLoopRunning());
}

}  // namespace
}  // namespace tilora::app
