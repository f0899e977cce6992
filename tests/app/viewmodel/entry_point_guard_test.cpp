// A fault at each kind of place where Qt calls into our code (an invokable
// a screen calls, the turn timer's callback, a queued backend answer) does
// not end the program: the world is put back as it was when the call began,
// and the fault is shown in the banner (and logged).
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::ampleWait;
using testing::ViewModelHarness;

const std::string guardLocal(GameWorldEngine::localPlayerID);

struct EntryPointGuardTest : ::testing::Test {
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start(ViewModelHarness::mockClient());
  // The observer that fails once armed; counts what it saw before.
  bool armed = false;
  int events = 0;

  void SetUp() override {
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    vm->observePresentationEvents([this](const GamePresentationEvent&) {
      if (armed) throw std::runtime_error("observer fault");
      ++events;
    });
  }

  std::string banner() const { return vm->errorBanner().value_or(""); }
};

TEST_F(EntryPointGuardTest, AFaultInAnInvokableKeepsTheWorldAndIsShown) {
  vm->settings().advanceTurn();
  ASSERT_GT(events, 0) << "a turn records a presentation event";
  const std::int64_t turn = vm->engine().currentTurn();
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  armed = true;
  vm->settings().advanceTurn();
  EXPECT_EQ(vm->engine().currentTurn(), turn);
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve);
  EXPECT_NE(banner().find("observer fault"), std::string::npos) << banner();
  EXPECT_NE(banner().find("game command"), std::string::npos) << banner();
  // The program goes on: the next call runs.
  armed = false;
  vm->settings().advanceTurn();
  EXPECT_EQ(vm->engine().currentTurn(), turn + 1);
}

// A catch-up runs a turn a check, so a fault puts back the turn it struck
// in; the turns before it stay played, and the next check plays it again.
TEST_F(EntryPointGuardTest, AFaultInTheTurnTimerKeepsTheWorldAndIsShown) {
  const std::int64_t turn = vm->engine().currentTurn();
  armed = true;
  harness.clock.advance(10 * 60);
  // The timer itself fires (every two seconds of real time); the yield told
  // when the catch-up ends is what faults.
  ASSERT_TRUE(QTest::qWaitFor([&] { return banner().find("turn timer") != std::string::npos; }, ampleWait)) << banner();
  EXPECT_EQ(vm->engine().currentTurn(), turn + 9);
  EXPECT_NE(banner().find("observer fault"), std::string::npos) << banner();
  armed = false;
  ASSERT_TRUE(QTest::qWaitFor([&] { return vm->engine().currentTurn() == turn + 10; }, ampleWait));
  EXPECT_EQ(vm->engine().lastTurnTimestamp(), harness.clock.now());
}

TEST_F(EntryPointGuardTest, AFaultInAQueuedBackendAnswerKeepsTheWorldAndIsShown) {
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  BackendTasks& tasks = vm->onlineSync().tasks();
  bool answered = false;
  tasks.run([](SupabaseGameServiceClient&) { return 1; }, [&](BackendOutcome<int>) {
    answered = true;
    writableEngine(*vm).grantBonusLR(50, guardLocal);
    throw std::runtime_error("answer fault");
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answered && tasks.pending() == 0; }, ampleWait));
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve);
  EXPECT_NE(banner().find("server answer"), std::string::npos) << banner();
  EXPECT_NE(banner().find("answer fault"), std::string::npos) << banner();
}

}  // namespace
}  // namespace tilora::app
