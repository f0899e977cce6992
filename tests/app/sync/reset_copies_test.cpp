// A server that keeps answering every read with nothing. The first reset
// finds a world of this device's own to copy; the second finds nothing to
// keep and makes no copy, so the one copy that holds the world is not
// buried, it says what it holds, and the inbox item that points to it and
// the banner outlive the later reset. After that the same answer starts the
// fresh device afresh no more: the player is told once, and only an answer
// that lists the player again lets a loss count.
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

TEST_F(LiveWorldTest, AResetWithNothingToKeepIsTheLastUntilTheServerAnswersOtherwise) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::string local(GameWorldEngine::localPlayerID);
  const std::size_t ownedBefore = vm->engine().ownedTileCount(local);
  const std::int64_t reserveBefore = vm->localPlayer().lrBalance;
  ASSERT_GT(ownedBefore, 0u);
  const auto emptyTwice = [&] {
    pull(false);
    ASSERT_TRUE(idle());
    harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
    pull(false);
    ASSERT_TRUE(idle());
  };
  const auto copyIsKeptAndNoted = [&] {
    const auto copies = vm->settings().resetBackups();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].holdsWorld);
    EXPECT_EQ(copies[0].ownedTiles, ownedBefore);
    EXPECT_EQ(copies[0].reserveLR, reserveBefore);
    const auto notes = std::count_if(vm->inboxItems().begin(), vm->inboxItems().end(),
                                     [](const InboxItem& item) { return item.title == "Your world was kept aside"; });
    EXPECT_EQ(notes, 1);
    ASSERT_TRUE(vm->errorBanner().has_value());
    EXPECT_NE(vm->errorBanner()->find("Storage"), std::string::npos);
  };
  const auto heldNotice = [&] {
    return vm->statusBanner() && vm->statusBanner()->find("nothing more is reset") != std::string::npos;
  };

  backend.setEmptyReads(true);
  for (int reset = 1; reset <= 2; ++reset) {
    SCOPED_TRACE(reset);
    emptyTwice();
    ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == reset; }));
    ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
    ASSERT_TRUE(idle());
    harness.clock.advance(30);
    copyIsKeptAndNoted();
  }
  // The fresh device is not started afresh again, and hears of it once.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    emptyTwice();
    vm->onlineSync().syncTurnAdvanceToServer();
    ASSERT_TRUE(idle());
    EXPECT_EQ(vm->backendResetGeneration(), 2);
    EXPECT_EQ(heldNotice(), round == 1);
    vm->setStatusBanner(std::nullopt);
    harness.clock.advance(30);
  }
  copyIsKeptAndNoted();

  // An answer that lists the player again ends the wait: the loss counts
  // as before.
  backend.setEmptyReads(false);
  backend.setRows("players", {playerRowJson(remoteID, vm->localPlayer().displayName, std::nullopt)});
  pull(false);
  ASSERT_TRUE(idle());
  backend.setEmptyReads(true);
  emptyTwice();
  ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == 3; }));

  // The note is stored, not only shown.
  const auto stored = loadStoredInbox(*harness.prefs);
  EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                          [](const InboxItem& item) { return item.title == "Your world was kept aside"; }));
}

}  // namespace
}  // namespace tilora::app::testing
