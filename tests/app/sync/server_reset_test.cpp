// Server resets and the reset generation: clearing one player's data,
// resetting the world (and the account API's notice of it), a second reset
// superseding the first, a failed deletion, and a wipe landing while the
// connection sequence waits.
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

// The names each reset notice was sent with.
struct RecordingAccountNotices final : AccountNoticePort {
  // One entry is added per call, in call order, so the size counts the notices. A notice sent
  // without a name still counts, as an empty optional.
  std::vector<std::optional<std::string>> sent;
  void notifyServerReset(const std::optional<std::string>& playerName) override { sent.push_back(playerName); }
};

class ServerResetTest : public LiveWorldTest {
 protected:
  RecordingAccountNotices notices;
  // The harness only borrows the recorder. It is set before the test body runs, so every view
  // model a test starts already has it, and as a fixture member it lives as long as the test.
  void SetUp() override { harness.accountNotices = &notices; }

  // The ASSERT macros need a void function, and a failure here leaves only this helper, not the
  // test that called it.
  void startConnected(bool realtime = false) {
    start(liveClient(ampleTimeoutSeconds, realtime));
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
  }
};

TEST_F(ServerResetTest, ClearingPlayerDataDeletesTheRowsAnnouncesAndReconnectsUnderANewID) {
  startConnected(/*realtime=*/true);
  backend.setRows("hex_tiles", {tileRowJson({3, 3}, remoteID)});
  vm->settings().clearPlayerData();
  EXPECT_TRUE(vm->isBackendResetInProgress());
  // The reset flag is already up when the call returns, while the deletion and the reconnect are
  // still to come. The final banner marks the point from which the tables can be checked.
  ASSERT_TRUE(waitFor([&] {
    return vm->statusBanner() == std::optional<std::string>("🧹 Player data cleared · Choose your display name");
  }));
  ASSERT_TRUE(idle());
  EXPECT_FALSE(vm->isBackendResetInProgress());
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connected());
  EXPECT_NE(vm->persistentRemotePlayerID(), remoteID);
  const auto players = backend.rows("players");
  // Exactly one row under the new id proves two things at once: the old row was deleted and the
  // reconnect wrote a new one.
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0]["id"], vm->persistentRemotePlayerID());
  EXPECT_TRUE(backend.rows("hex_tiles").empty());
  const auto events = backend.rows("shard_events");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event_type"], "resetTerritory");
  // The event names the old id, since that is the owner whose territory the other players have to
  // clear.
  EXPECT_EQ(events[0]["payload"]["playerID"], remoteID);
}

TEST_F(ServerResetTest, AFailedDeletionReportsAndEndsTheReset) {
  startConnected();
  backend.script("DELETE", "/rest/v1/hex_tiles", {500, "<html>down</html>", "text/html"});
  vm->settings().clearPlayerData();
  // The wait is on the flag and not on the banner, so a failure that left the reset marked as
  // running would time out here.
  ASSERT_TRUE(waitFor([&] { return !vm->isBackendResetInProgress(); }));
  ASSERT_TRUE(vm->errorBanner());
  EXPECT_TRUE(vm->errorBanner()->starts_with("Clear player data failed: HTTP 500")) << *vm->errorBanner();
}

TEST_F(ServerResetTest, ASecondWorldResetSupersedesTheFirst) {
  startConnected();
  // The slow deletion holds the first reset in its wait, and the second call is made only once
  // that request has reached the backend.
  backend.script("DELETE", "/rest/v1/hex_tiles", delayedReply(300));
  vm->settings().resetServer();
  ASSERT_TRUE(requested("DELETE", "/rest/v1/hex_tiles"));
  vm->settings().resetServer();
  ASSERT_TRUE(waitFor([&] { return !vm->isBackendResetInProgress(); }));
  ASSERT_TRUE(idle());
  // Both calls raise the generation, so it ends at 2, and the work of generation 1 can tell that
  // it is stale.
  EXPECT_EQ(vm->backendResetGeneration(), 2);
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connected());
  EXPECT_EQ(vm->statusBanner(), std::optional<std::string>("🌐 Server reset · Choose your display name"));
  // Each emptied world is announced, the superseded one too.
  EXPECT_EQ(notices.sent.size(), 2u);
}

TEST_F(ServerResetTest, AWorldResetTellsTheAccountAPIWithThePlayersNameAndAFailedOneDoesNot) {
  startConnected();
  backend.script("DELETE", "/rest/v1/hex_tiles", {500, "<html>down</html>", "text/html"});
  vm->settings().resetServer();
  ASSERT_TRUE(waitFor([&] { return vm->errorBanner().has_value(); }));
  EXPECT_TRUE(notices.sent.empty());

  // Without the scripted failure the next deletion is answered from the backend's own tables and
  // the same reset can succeed.
  backend.clearScripts();
  vm->settings().resetServer();
  ASSERT_TRUE(waitFor([&] {
    return vm->statusBanner() == std::optional<std::string>("🌐 Server reset · Choose your display name");
  }));
  // One notice after two resets: the failed one added nothing, neither at the time nor later.
  ASSERT_EQ(notices.sent.size(), 1u);
  ASSERT_TRUE(notices.sent[0].has_value());
  EXPECT_FALSE(notices.sent[0]->empty());
  ASSERT_TRUE(idle());
}

TEST_F(ServerResetTest, AWipeDuringTheConnectionsWaitsStopsTheStaleSequence) {
  const char* paths[] = {"/rest/v1/hex_tiles", "/rest/v1/players"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    // The view model of the previous pass goes first, so that it cannot send requests into the
    // records cleared for this one.
    vm.reset();
    backend.clearScripts();
    backend.clearRequests();
    backend.setRows("players", {});
    backend.script("GET", path, delayedReply(400));
    start();
    // The wipe has to land while this read is still unanswered. Wiping before the request is out
    // would test a sequence that had not begun to wait.
    ASSERT_TRUE(requested("GET", path));
    vm->resetLocalDeviceToFreshInstall("wiped", true);
    ASSERT_TRUE(idle());
    EXPECT_NE(vm->serverBootState(), ServerBootState::connected());
    // A stale sequence that carried on after its read would register the player here, and would
    // then report itself connected to a shard.
    EXPECT_TRUE(backend.requests("POST", "/rest/v1/players").empty());
    EXPECT_FALSE(vm->connectedShardID());
  }
}

}  // namespace
}  // namespace tilora::app::testing
