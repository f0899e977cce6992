// The developer tools and the small world-loop operations on the live world
// and inside an isolated session.
#include <gtest/gtest.h>

#include "tests/app/commands/world_loop_fixture.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::WorldLoopTest;

using DeveloperToolsTest = WorldLoopTest;

TEST_F(DeveloperToolsTest, AGrantClearsTheErrorIsSavedAndReachesTheBackendHook) {
  placeHome();
  vm->setErrorBanner(std::string("Earlier refusal"));
  const std::int64_t before = reserve();
  vm->settings().grantDeveloperBonusLR(10);
  EXPECT_EQ(status(), "Dev · +10 Reserve LR");
  EXPECT_FALSE(vm->errorBanner().has_value());
  EXPECT_EQ(reserve(), before + 10);
  // The whole list is compared, so a second sync call for the same grant would fail here too.
  EXPECT_EQ(callsStartingWith(harness.log.take(), "sync"), std::vector<std::string>{"syncPlayerState"});

  // The balance after a restart can only come from storage, which proves the grant was saved.
  restart();
  EXPECT_EQ(reserve(), before + 10);
}

TEST_F(DeveloperToolsTest, InsideAnIsolatedSessionNothingReachesTheBackendOrTheLiveSave) {
  placeHome();
  vm->settings().grantDeveloperBonusLR(1);
  // Waits for the grant's save to be written, so the bytes taken next are the final live save and
  // not an earlier one.
  vm->waitForWorldSave();
  const auto savedBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  ASSERT_TRUE(savedBefore);
  IsolatedSessionTestAccess::enterSandbox(*vm);
  // Drops the calls logged so far; the grant above was made in the live world and logs a sync of
  // its own.
  harness.log.take();

  vm->settings().grantDeveloperBonusLR(10);
  vm->settings().advanceTurn();
  vm->safety().togglePrivacySafeHomeMode();
  vm->settings().spawnRivalFactionNearby();
  vm->triggerAIRivalActions();
  // A save wrongly started inside the session would be written late, so the comparison below has
  // to wait for it.
  vm->waitForWorldSave();

  const auto calls = harness.log.take();
  EXPECT_TRUE(callsStartingWith(calls, "sync").empty());
  EXPECT_TRUE(callsStartingWith(calls, "submit").empty());
  EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), savedBefore);
}

TEST_F(DeveloperToolsTest, AdvanceTurnAnnouncesTheRulesIncomeReadBeforeTheTurn) {
  placeHome();
  // Read before advancing, since the turn itself may change what the next one yields. The second
  // turn below therefore checks only the counter.
  const std::int64_t income = vm->engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID));
  const std::int64_t turn = vm->engine().currentTurn();
  vm->settings().advanceTurn();
  EXPECT_EQ(vm->engine().currentTurn(), turn + 1);
  EXPECT_EQ(status(), "New turn · +" + std::to_string(income) + " LR");
  vm->settings().advanceTurn();
  EXPECT_EQ(vm->engine().currentTurn(), turn + 2);
}

// A turn is refused by no one: with no server to answer, the world from
// before it is not kept (each a copy of the whole world); a server's answer
// to a later command still needs the turns before it to roll back over.
TEST_F(DeveloperToolsTest, AdvancedTurnsKeepTheirWorldFromBeforeOnlyWhileAServerAnswers) {
  struct Case {
    bool serverAnswers;
    std::size_t kept;
  };
  placeHome();
  for (const Case c : {Case{false, 0}, Case{true, 3}}) {
    SCOPED_TRACE(c.serverAnswers ? "a server answers" : "no server");
    // Acknowledging up to the next sequence empties the buffer, so each case counts only its own
    // turns: 0 kept without a server, 3 kept with one.
    vm->dispatcher().acknowledge(vm->dispatcher().nextSequence());
    sync.serverAnswers = c.serverAnswers;
    for (int i = 0; i < 3; ++i) vm->settings().advanceTurn();
    EXPECT_EQ(vm->dispatcher().unacknowledgedBuffer().size(), c.kept);
    // Puts the flag back so that nothing after the case runs as if a server answered.
    sync.serverAnswers = false;
  }
}

TEST_F(DeveloperToolsTest, ThePrivacySafeSwitchTogglesInPlaceAndBack) {
  placeHome();
  // The expected banner and flag are derived from this starting state, so the test holds whichever
  // mode a new player begins in.
  const PlayerState start = vm->localPlayer();
  vm->safety().togglePrivacySafeHomeMode();
  EXPECT_EQ(vm->localPlayer().isPrivacySafeHomeBase, !start.isPrivacySafeHomeBase);
  EXPECT_EQ(status(), start.isPrivacySafeHomeBase ? "📍 Standard Home Base mode enabled."
                                                  : "🔒 Privacy-Safe mode enabled.");
  vm->safety().togglePrivacySafeHomeMode();
  EXPECT_EQ(vm->localPlayer().isPrivacySafeHomeBase, start.isPrivacySafeHomeBase);
  EXPECT_EQ(vm->localPlayer().homeBaseCoordinate, start.homeBaseCoordinate);
}

TEST_F(DeveloperToolsTest, FlyingToAnInboxHexClosesTheInboxSelectsAndCentresOnIt) {
  placeHome();
  // A hex other than the home at (0, 0), so that a selection or camera left at home cannot pass.
  const HexCoordinate target(3, -2);
  vm->camera().flyCamera(target);
  EXPECT_FALSE(vm->isShowingInboxSheet());
  EXPECT_EQ(vm->selectedCoordinate(), target);
  EXPECT_EQ(vm->cameraTargetCoordinate(), target.centerCoordinate(vm->anchorCoordinate()));
  EXPECT_FALSE(vm->cameraPreserveZoomOnRecenter());
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "generic"), calls.end());
}

}  // namespace
}  // namespace tilora::app
