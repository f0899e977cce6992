// The matchmaking lobby against the loopback backend: rooms created, joined,
// left by a guest or withdrawn by the host, started with computer seats or
// by the last join, seen started or cancelled on a refresh, quick matches,
// and a slow older refresh that must not win over a newer one.
#include "tests/app/onlinemodes/online_modes_fixture.hpp"

namespace tilora::app::testing {
namespace {

// Each test here gets a fresh loopback server and one connected view model, the local player.
// Rooms of other players are made through `other`, a second client on the same server, so the view
// model learns of them by asking that server. Checks then compare two sides: what the view model
// shows, and the rows and requests the backend holds.
struct Lobby : OnlineModesTest {
  void SetUp() override {
    // The base part creates the tables, so it has to run before start() connects. start() asserts,
    // and a fatal failure during SetUp makes GoogleTest skip the test body.
    OnlineModesTest::SetUp();
    start();
  }

  // Runs one asynchronous lobby operation to its end.
  template <class Operation>
  void run(Operation operation) {
    // The operation receives a completion callback that sets this flag, while waitFor keeps the
    // event loop turning so that the reply can be delivered. The loading flag must already be down
    // when the wait ends.
    bool finished = false;
    operation([&] { finished = true; });
    // A failed ASSERT leaves this helper, not the calling test, so later checks in that test still
    // run.
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_FALSE(vm->isLoadingOnlineModes());
  }

  // Writes straight to the server and returns the stored record, with the host already in a seat.
  // Tests that need several hosts pass their own ids in place of the default.
  MatchmakingMatchRecord rivalRoom(MatchmakingFormat format, const std::string& host = "player-rival") {
    return other->createMatchmakingMatch(std::nullopt, format, MatchmakingRegionPreference::automatic, host, "Rival",
                                         "#EF4444");
  }

  std::optional<Json> roomRow(const std::string& id) const {
    for (const Json& row : rooms()) {
      // Returns a copy because the vector from rooms() is gone after the loop. Callers use `->` on
      // the result unchecked, so the room has to exist.
      if (row.value("id", "") == id) return row;
    }
    return std::nullopt;
  }

  // Keeps the order of the backend's rows, and callers compare it: the host first, then whoever
  // joined.
  std::vector<std::string> seatedIn(const std::string& id) const {
    std::vector<std::string> players;
    for (const Json& row : seats()) {
      if (row.value("match_id", "") == id) players.push_back(row.value("player_id", ""));
    }
    return players;
  }
};

TEST_F(Lobby, CreatingARoomSeatsTheHostAndNarrowsTheListToItsFormat) {
  // A duel that must be missing from the list once the 2v2 room has been created.
  rivalRoom(MatchmakingFormat::duel1v1);
  const auto pairs = rivalRoom(MatchmakingFormat::team2v2);

  run([&](auto done) { vm->modes().createMatchmakingRoom(MatchmakingFormat::team2v2, done); });

  ASSERT_TRUE(vm->activeLobbyMatch().has_value());
  const MatchmakingMatchRecord& mine = *vm->activeLobbyMatch();
  EXPECT_EQ(mine.hostPlayerID, localID);
  ASSERT_EQ(mine.participants.size(), 1u);
  EXPECT_EQ(mine.participants[0].displayName, "Tester");
  EXPECT_TRUE(vm->isActiveLobbyRoomHost());
  EXPECT_EQ(seatedIn(mine.id), std::vector<std::string>{localID});
  // The list is the 2v2 rooms only: the rival's and the new one.
  std::set<std::string> listed;
  for (const auto& room : vm->openMatchmakingMatches()) {
    EXPECT_EQ(room.format, MatchmakingFormat::team2v2);
    listed.insert(room.id);
  }
  // Comparing sets leaves the order of the list open.
  EXPECT_EQ(listed, (std::set<std::string>{pairs.id, mine.id}));
  EXPECT_FALSE(vm->onlineModesError().has_value());
}

TEST_F(Lobby, AGuestLeavingGivesUpOnlyTheirSeat) {
  // A 2v2 room has four seats, so host and guest leave two empty and the join does not start the
  // match. A duel would be full at this point.
  const auto room = rivalRoom(MatchmakingFormat::team2v2);
  run([&](auto done) { vm->modes().joinMatchmakingRoom(room, done); });
  ASSERT_TRUE(vm->activeLobbyMatch().has_value());
  EXPECT_FALSE(vm->isActiveLobbyRoomHost());
  EXPECT_EQ(seatedIn(room.id), (std::vector<std::string>{"player-rival", localID}));

  run([&](auto done) { vm->modes().cancelActiveLobbyRoom(done); });

  EXPECT_FALSE(vm->activeLobbyMatch().has_value());
  EXPECT_EQ(seatedIn(room.id), std::vector<std::string>{"player-rival"});
  EXPECT_EQ(roomRow(room.id)->value("status", ""), "waiting");
  // Leaving must not write to the room's own row; the seat row alone goes away.
  EXPECT_TRUE(requestsTo("PATCH", "matchmaking_matches").empty());
}

TEST_F(Lobby, TheHostCancellingWithdrawsTheRoom) {
  run([&](auto done) { vm->modes().createMatchmakingRoom(MatchmakingFormat::duel1v1, done); });
  // The id is copied now because cancelling empties activeLobbyMatch().
  const std::string id = vm->activeLobbyMatch()->id;

  // The same call a guest uses to leave; for the host it ends the room itself.
  run([&](auto done) { vm->modes().cancelActiveLobbyRoom(done); });

  EXPECT_FALSE(vm->activeLobbyMatch().has_value());
  EXPECT_EQ(roomRow(id)->value("status", ""), "cancelled");
  EXPECT_TRUE(vm->openMatchmakingMatches().empty());
}

TEST_F(Lobby, CancellingWithoutARoomChangesNothing) {
  bool finished = false;
  // Called without run(), whose wait would hide a late callback: with no room to leave, the
  // callback has to fire before the call returns and no task may be queued.
  vm->modes().cancelActiveLobbyRoom([&] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_FALSE(vm->isLoadingOnlineModes());
  EXPECT_EQ(vm->onlineSync().tasks().pending(), 0);
}

TEST_F(Lobby, TakingTheLastSeatReportsTheStartAndLaunchesTheMatch) {
  // A duel has two seats and the rival holds one, so the join below fills the room and it falls to
  // the joining client to report the start.
  const auto duel = rivalRoom(MatchmakingFormat::duel1v1);
  // Opened beforehand so that the later check on the lobby sheet tests that it closes, not just
  // its initial state.
  vm->modes().openMatchmakingLobby();
  ASSERT_TRUE(settle());

  run([&](auto done) { vm->modes().joinMatchmakingRoom(duel, done); });

  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  const OnlineMatchmakingSession& session = *vm->onlineMatchmakingSession();
  EXPECT_EQ(session.matchID, duel.id);
  EXPECT_TRUE(session.isSyncedToServer);
  EXPECT_EQ(session.participants.size(), 2u);
  EXPECT_FALSE(vm->activeLobbyMatch().has_value());
  EXPECT_FALSE(vm->isShowingMatchmakingLobbySheet());
  // Read without a further wait, so the start must have reached the server before the join's
  // callback fires.
  EXPECT_EQ(roomRow(duel.id)->value("status", ""), "active");
  EXPECT_EQ(vm->statusBanner().value_or(""), "1v1 Duel · Capture opposing Home Bases or 60%");
}

TEST_F(Lobby, AFailedStartReportLeavesTheRoomAndLaunchesNothing) {
  const auto duel = rivalRoom(MatchmakingFormat::duel1v1);
  tilora::testing::ScriptedReply refused;
  refused.status = 500;
  refused.body = R"({"message":"start refused"})";
  // Taking a seat does not go through this PATCH, but reporting the start does. The join therefore
  // succeeds and the step after it fails.
  backend.script("PATCH", "/rest/v1/matchmaking_matches", refused);

  run([&](auto done) { vm->modes().joinMatchmakingRoom(duel, done); });

  EXPECT_FALSE(vm->isOnlineMatchmakingActive());
  // The player must not stay in a lobby whose start failed: the room is dropped locally and the
  // error is shown, while the server still has it as waiting.
  EXPECT_FALSE(vm->activeLobbyMatch().has_value());
  EXPECT_TRUE(vm->onlineModesError().has_value());
  EXPECT_EQ(roomRow(duel.id)->value("status", ""), "waiting");
}

TEST_F(Lobby, OnlyTheHostStartsTheRoomWithComputerSeats) {
  const auto room = rivalRoom(MatchmakingFormat::team2v2);
  run([&](auto done) { vm->modes().joinMatchmakingRoom(room, done); });
  ASSERT_TRUE(vm->activeLobbyMatch().has_value());

  // This overload takes the format as a plain int and no room, so the room concerned is the active
  // one, where the local player is a guest.
  vm->modes().launchMatchmakingRoomWithAIFill(true, static_cast<int>(MatchmakingFormat::team2v2));
  ASSERT_TRUE(settle());

  EXPECT_FALSE(vm->isOnlineMatchmakingActive());
  EXPECT_TRUE(vm->onlineModesError().has_value());
  EXPECT_EQ(roomRow(room.id)->value("status", ""), "waiting");
}

TEST_F(Lobby, TheHostStartsTheirRoomWithComputerSeatsWithoutCreatingItAgain) {
  run([&](auto done) { vm->modes().createMatchmakingRoom(MatchmakingFormat::team2v2, done); });
  // A copy, not a reference, since the launch ends the lobby while the test still needs the room's
  // id.
  const MatchmakingMatchRecord room = *vm->activeLobbyMatch();
  // Creating the room already sent a POST. Clearing the record here lets the check for no POST
  // below cover the launch alone.
  backend.clearRequests();

  // The format passed is not the room's: the room's own wins.
  vm->modes().launchMatchmakingRoomWithAIFill(room, MatchmakingFormat::duel1v1);

  // The match is up as soon as the launch returns; the server hears of it later, hence the wait
  // for the active status further down.
  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  const OnlineMatchmakingSession& session = *vm->onlineMatchmakingSession();
  EXPECT_EQ(session.format, MatchmakingFormat::team2v2);
  // Four seats show that the room's 2v2 format was used: the host in seat 0 and computers in seats
  // 1 to 3. The duel format passed in would have given two.
  ASSERT_EQ(session.participants.size(), 4u);
  EXPECT_EQ(session.participants[0].playerID, localID);
  for (std::size_t seat = 1; seat < 4; ++seat) EXPECT_TRUE(session.participants[seat].playerID.starts_with("bot-"));
  ASSERT_TRUE(waitFor([&] { return roomRow(room.id)->value("status", "") == "active"; }));
  EXPECT_TRUE(requestsTo("POST", "matchmaking_matches").empty());
  EXPECT_EQ(vm->statusBanner().value_or(""), "2v2 Teams · Capture opposing Home Bases or 60%");
}

TEST_F(Lobby, AWaitingGuestLearnsOfTheStartOnARefresh) {
  const auto room = rivalRoom(MatchmakingFormat::team2v2);
  run([&](auto done) { vm->modes().joinMatchmakingRoom(room, done); });
  // The rival's client starts the room behind the view model's back. Polling is set to an hour in
  // the fixture, so the refresh below is what brings the news.
  other->startMatchmakingMatch(room.id, {}, std::nullopt);

  run([&](auto done) { vm->modes().refreshMatchmakingLobby(std::nullopt, done); });

  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  EXPECT_EQ(vm->onlineMatchmakingSession()->matchID, room.id);
  EXPECT_TRUE(vm->onlineMatchmakingSession()->isSyncedToServer);
  EXPECT_FALSE(vm->activeLobbyMatch().has_value());
}

TEST_F(Lobby, ARefreshFollowsTheActiveRoomsStatus) {
  struct Case {
    const char* status;
    bool keepsRoom;
  };
  // A cancelled room is dropped by the refresh, a completed one is kept, and neither may launch a
  // match.
  for (const Case& c : {Case{"cancelled", false}, Case{"completed", true}}) {
    SCOPED_TRACE(c.status);
    // Each pass uses its own host id, so the room of the earlier pass is not mixed up with this
    // one.
    const auto room = rivalRoom(MatchmakingFormat::team2v2, std::string("player-host-") + c.status);
    run([&](auto done) { vm->modes().joinMatchmakingRoom(room, done); });
    ASSERT_TRUE(vm->activeLobbyMatch().has_value());
    std::vector<Json> rows = rooms();
    for (Json& row : rows) {
      if (row["id"] == room.id) row["status"] = c.status;
    }
    // setRows receives the whole table, so the other rooms are passed back unchanged along with
    // the edited one.
    backend.setRows("matchmaking_matches", rows);

    run([&](auto done) { vm->modes().refreshMatchmakingLobby(std::nullopt, done); });

    EXPECT_EQ(vm->activeLobbyMatch().has_value(), c.keepsRoom);
    EXPECT_FALSE(vm->isOnlineMatchmakingActive());
    // A kept room is left again, so that a case added after it would start without an active room.
    if (c.keepsRoom) run([&](auto done) { vm->modes().cancelActiveLobbyRoom(done); });
  }
}

TEST_F(Lobby, QuickMatchPassesOverFullRoomsAndOwnSeats) {
  // A full duel, and a duel this player already sits in (as its host).
  const auto full = rivalRoom(MatchmakingFormat::duel1v1, "player-a");
  other->joinMatchmakingMatch(full.id, "player-b", "B", "#22C55E");
  // Made through the other client, so the server seats the local player in it while the view model
  // has no active room.
  const auto own = other->createMatchmakingMatch(std::nullopt, MatchmakingFormat::duel1v1,
                                                 MatchmakingRegionPreference::automatic, localID, "Tester", "#3B82F6");

  run([&](auto done) { vm->modes().quickMatch(MatchmakingFormat::duel1v1, done); });

  ASSERT_TRUE(vm->activeLobbyMatch().has_value());
  EXPECT_NE(vm->activeLobbyMatch()->id, full.id);
  EXPECT_NE(vm->activeLobbyMatch()->id, own.id);
  // With both rooms passed over there is nothing to join, so the quick match opens a new room with
  // the local player as host.
  EXPECT_EQ(vm->activeLobbyMatch()->hostPlayerID, localID);
  EXPECT_EQ(seatedIn(full.id).size(), 2u);
}

TEST_F(Lobby, QuickMatchJoinsTheNewestRoomWithASeat) {
  const auto older = rivalRoom(MatchmakingFormat::freeForAll, "player-old");
  // The rival client's clock moves on 60 seconds between the rooms. With equal creation times,
  // "newest" would have no meaning, which the ASSERT_NE guards.
  otherClock.advance(60);
  const auto newer = rivalRoom(MatchmakingFormat::freeForAll, "player-new");
  ASSERT_NE(older.createdAt, newer.createdAt);

  run([&](auto done) { vm->modes().quickMatch(MatchmakingFormat::freeForAll, done); });

  ASSERT_TRUE(vm->activeLobbyMatch().has_value());
  EXPECT_EQ(vm->activeLobbyMatch()->id, newer.id);
  EXPECT_EQ(seatedIn(older.id).size(), 1u);
}

TEST_F(Lobby, ASlowOlderRefreshDoesNotOverwriteANewerOne) {
  rivalRoom(MatchmakingFormat::duel1v1);
  rivalRoom(MatchmakingFormat::freeForAll);
  // The hold catches the first matching request before it is sent to the server.
  const auto slow = transport->holdNext("GET", "/rest/v1/matchmaking_matches");

  bool firstDone = false;
  vm->modes().refreshMatchmakingLobby(MatchmakingFormat::duel1v1, [&] { firstDone = true; });
  // Waiting for the arrival makes sure the duel refresh took the hold; otherwise the second
  // refresh could be the one that is stopped.
  ASSERT_TRUE(waitFor([&] { return transport->arrived(slow); }));
  // run() also checks the loading flag, so it has to be down here although the older refresh is
  // still out.
  run([&](auto done) { vm->modes().refreshMatchmakingLobby(MatchmakingFormat::freeForAll, done); });
  ASSERT_EQ(vm->openMatchmakingMatches().size(), 1u);

  transport->release(slow);
  // The overtaken refresh must still call back, even though its result is discarded.
  ASSERT_TRUE(waitFor([&] { return firstDone; }));

  ASSERT_EQ(vm->openMatchmakingMatches().size(), 1u);
  // Each format has exactly one room, so the size is 1 whichever reply won. The format is what
  // tells them apart.
  EXPECT_EQ(vm->openMatchmakingMatches()[0].format, MatchmakingFormat::freeForAll);
}

}  // namespace
}  // namespace tilora::app::testing
