// A server that keeps answering every read with nothing resets the device
// again and again. Only the first reset finds a world of this device's own
// to copy: the later ones make no copy, so the one copy that holds the world
// is not buried, it says what it holds, and the inbox item that points to it
// and the banner outlive every later reset.
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

TEST_F(LiveWorldTest, RepeatedResetsOfADeviceWithoutAWorldMakeNoCopyAndKeepTheNoteOfTheOneThatHoldsIt) {
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::string local(GameWorldEngine::localPlayerID);
  const std::size_t ownedBefore = vm->engine().ownedTileCount(local);
  const std::int64_t reserveBefore = vm->localPlayer().lrBalance;
  ASSERT_GT(ownedBefore, 0u);

  backend.setEmptyReads(true);
  for (int reset = 1; reset <= 4; ++reset) {
    SCOPED_TRACE(reset);
    pull(false);
    ASSERT_TRUE(idle());
    harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
    pull(false);
    ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == reset; }));
    ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
    ASSERT_TRUE(idle());
    harness.clock.advance(30);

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
  }
  // The note is stored, not only shown.
  const auto stored = loadStoredInbox(*harness.prefs);
  EXPECT_TRUE(std::any_of(stored.begin(), stored.end(),
                          [](const InboxItem& item) { return item.title == "Your world was kept aside"; }));
}

}  // namespace
}  // namespace tilora::app::testing
