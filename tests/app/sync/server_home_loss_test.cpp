// A server that answers our player row without a home base must not wipe
// the device on that one answer: at start-up (a placed world on the device)
// and mid-session (a reconnect of a running world), the first such read
// leaves the world as it is and the device offline; a second one a polling
// tick later resets it, after the world was copied aside. A shard pull that
// reads the row counts the same way. A read that finds the home in between
// starts the count again.
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

class ServerHomeLossTest : public LiveWorldTest {
 protected:
  std::size_t owned() { return vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)); }

  void answerWithoutHome() { backend.setRows("players", {playerRowJson(remoteID, "Mira", std::nullopt)}); }
  void answerWithHome() { backend.setRows("players", {playerRowJson(remoteID, "Mira", canonical(home))}); }

  // One connection check, waited for to its end.
  void connectOnce() {
    bool done = false;
    sync().connectAndVerifyServer([&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    ASSERT_TRUE(idle());
  }

  void expectUntouched(std::size_t ownedBefore, const std::optional<std::string>& worldBefore) {
    EXPECT_EQ(vm->backendResetGeneration(), 0);
    EXPECT_FALSE(vm->isPlacingHomeBase());
    EXPECT_EQ(owned(), ownedBefore);
    vm->waitForWorldSave();
    EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), worldBefore);
    EXPECT_TRUE(vm->settings().resetBackups().empty());
  }

  // Pictures a second apart after the first answer without a home.
  void expectToldOfTheFirstAnswer() {
    for (int second = 1; second <= 7; ++second) {
      SCOPED_TRACE(second);
      harness.clock.advance(1);
      vm->dismissBannersIfDue();
      if (second < BannerDismissal::delaySeconds) {
        const std::optional<std::string> toast = vm->errorBanner() ? vm->errorBanner() : vm->statusBanner();
        ASSERT_TRUE(toast.has_value());
        EXPECT_NE(toast->find("checking again"), std::string::npos) << *toast;
      }
      EXPECT_NE(vm->shardSyncStatus(), ShardSyncStatus::online);
      EXPECT_EQ(vm->backendResetGeneration(), 0);
    }
  }

  void expectResetWithCopy(std::size_t ownedBefore) {
    // (The pull after the reset may take the server's tiles back.)
    ASSERT_EQ(vm->backendResetGeneration(), 1);
    const auto copies = vm->settings().resetBackups();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].holdsWorld);
    EXPECT_EQ(copies[0].ownedTiles, ownedBefore);
    ASSERT_FALSE(vm->inboxItems().empty());
    EXPECT_EQ(vm->inboxItems().front().title, GameViewModel::keptAsideInboxTitle);
  }
};

TEST_F(ServerHomeLossTest, MidSessionOneAnswerWithoutAHomeChangesNothingAndASecondResetsWithACopy) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::size_t ownedBefore = owned();
  ASSERT_GT(ownedBefore, 0u);
  const auto worldBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  ASSERT_TRUE(worldBefore);

  answerWithoutHome();
  connectOnce();
  expectUntouched(ownedBefore, worldBefore);
  EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);

  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  connectOnce();
  expectResetWithCopy(ownedBefore);
}

TEST_F(ServerHomeLossTest, AtStartUpOneAnswerWithoutAHomeChangesNothingAndASecondResetsWithACopy) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::size_t ownedBefore = owned();
  ASSERT_GT(ownedBefore, 0u);
  const auto worldBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  vm.reset();

  // The next start finds the server holding the row without its home.
  answerWithoutHome();
  start();
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  ASSERT_FALSE(vm->isPlacingHomeBase());
  expectUntouched(ownedBefore, worldBefore);
  EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);

  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  connectOnce();
  expectResetWithCopy(ownedBefore);
}

// What the player sees after the first answer without a home, on both
// roads it comes by: the banner that says the server is checked again (for
// as long as banners stay), and a globe pill that is not green, until the
// second look.
TEST_F(ServerHomeLossTest, TheFirstAnswerWithoutAHomeIsShownMidSession) {
  startPlaced();
  ASSERT_TRUE(idle());
  answerWithoutHome();
  connectOnce();
  expectToldOfTheFirstAnswer();
  EXPECT_NE(vm->serverReach(), ServerReach::connected);
}

TEST_F(ServerHomeLossTest, TheFirstAnswerWithoutAHomeIsShownAtStartUp) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  vm.reset();
  answerWithoutHome();
  start();
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  expectToldOfTheFirstAnswer();
  EXPECT_NE(vm->serverReach(), ServerReach::connected);
}

// A running world reads the players table on every pull: the first answer
// without our home there counts and is shown; the second a polling tick
// later resets the device after the copy.
TEST_F(ServerHomeLossTest, AShardPullWithoutOurHomeIsShownAndTheNextOneResetsWithACopy) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::size_t ownedBefore = owned();
  const auto worldBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  answerWithoutHome();
  pull(false);
  ASSERT_TRUE(idle());
  expectUntouched(ownedBefore, worldBefore);
  EXPECT_EQ(vm->multiplayerStatus(), "⚠️ Server holds this player without a home base · checking again");
  expectToldOfTheFirstAnswer();
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  pull(false);
  ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == 1; }));
  ASSERT_TRUE(idle());
  expectResetWithCopy(ownedBefore);
}

TEST_F(ServerHomeLossTest, AReadThatFindsTheHomeInBetweenStartsTheCountAgain) {
  startPlaced();
  ASSERT_TRUE(idle());
  const std::size_t ownedBefore = owned();
  answerWithoutHome();
  connectOnce();
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  answerWithHome();
  connectOnce();
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connected());
  answerWithoutHome();
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  connectOnce();
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_EQ(owned(), ownedBefore);
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  connectOnce();
  EXPECT_EQ(vm->backendResetGeneration(), 1);
}

}  // namespace
}  // namespace tilora::app::testing
