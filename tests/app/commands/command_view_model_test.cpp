// The command layer as the view model installs it: the turn timer and its
// check on the view model's clock, and commands reaching the engine and the
// saved world through the view model's own fields and services.
#include <gtest/gtest.h>

#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;

struct CommandViewModelTest : ::testing::Test {
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start(ViewModelHarness::mockClient());

  void placeAndPlay() {
    vm->tapHex(0, 0);
    vm->confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    harness.log.take();
  }
};

TEST_F(CommandViewModelTest, TheTurnTimerRunsEveryTwoSecondsAndARestartReplacesIt) {
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  EXPECT_TRUE(vm->turnCheckTimer()->isActive());
  EXPECT_EQ(vm->turnCheckTimer()->interval(), 2000);
  vm->restartRealTimeTurnTimer();
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  EXPECT_TRUE(vm->turnCheckTimer()->isActive());
}

TEST_F(CommandViewModelTest, TurnsCatchUpOnlyInGameAndTheResultIsSaved) {
  placeAndPlay();
  const std::int64_t turn = vm->engine().currentTurn();

  vm->returnToHomeHub();
  harness.clock.advance(10 * 60);
  EXPECT_EQ(vm->runTurnCheck(), 0);
  EXPECT_EQ(vm->engine().currentTurn(), turn);

  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_EQ(vm->runTurnCheck(), 10);
  EXPECT_EQ(vm->engine().currentTurn(), turn + 10);

  vm->waitForWorldSave();
  vm.reset();
  harness.reopenPreferences();
  vm = harness.start(ViewModelHarness::mockClient());
  EXPECT_EQ(vm->engine().currentTurn(), turn + 10);
}

TEST_F(CommandViewModelTest, ARefusedEngineActionPlaysTheDefeatCueThroughTheServices) {
  placeAndPlay();
  vm->performEngineAction(
      GameAction::ClaimWildTile{std::string(GameWorldEngine::localPlayerID), HexCoordinate(0, 0), HexCoordinate(7, 7)},
      "Captured");
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_NE(vm->statusBanner(), "Captured");
  const auto calls = harness.log.take();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"triggerCombatDefeat", "playDefeat"}));
}

}  // namespace
}  // namespace tilora::app
