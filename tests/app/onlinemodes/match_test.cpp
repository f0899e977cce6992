// A matchmaking match on the local engine: the launch with computer seats,
// its turns and verdicts with their feedback, the progress reports (in the
// order they were made, also when the server answers the first one late),
// the forfeit, leaving, and the resume after a restart.
#include "tests/app/onlinemodes/online_modes_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// The board knows the local player by the engine's own id, while server rows and participants use
// localID. Tile ownership has to be compared with this one.
const std::string matchMe(GameWorldEngine::localPlayerID);

// Launches play out on the engine inside the view model, and their reports reach the server later
// as queued tasks. Checks on the session can therefore follow a call directly, while checks on
// rows first wait for the server.
struct Match : OnlineModesTest {
  void SetUp() override {
    OnlineModesTest::SetUp();
    start();
  }

  // Needs a running or finished match, since the optional is read unchecked. The reference follows
  // the live session, so a test that wants an earlier state must copy it.
  const OnlineMatchmakingSession& session() const { return *vm->onlineMatchmakingSession(); }

  std::optional<Json> roomRow(const std::string& id) const {
    for (const Json& row : rooms()) {
      if (row.value("id", "") == id) return row;
    }
    return std::nullopt;
  }

  // The local player owns enough of the arena to win by domination.
  void holdArena() {
    // Starts from the tiles already owned and adds just enough to reach the target.
    const std::int64_t target = session().dominationTargetTiles();
    std::int64_t owned = static_cast<std::int64_t>(vm->engine().ownedTileCount(matchMe));
    // The tiles are copied out first, because setTile below writes to the container this loop
    // walks through.
    std::vector<HexTile> free;
    for (const HexTile& tile : vm->engine().tiles()) {
      // Home bases are left alone, as capturing them is the other way to win and would blur which
      // rule decided the match.
      if (!tile.isHomeBase && tile.ownership.ownerID() != matchMe) free.push_back(tile);
    }
    for (HexTile tile : free) {
      if (owned >= target) break;
      tile.ownership = TileOwnership::owned(matchMe);
      tile.lr = 1;
      // Writes to the engine directly instead of through a player command. The tests then ask for
      // the verdict themselves, by a turn or by an evaluation.
      writableEngine(*vm).setTile(std::move(tile));
      ++owned;
    }
    // The loop also ends when the free tiles run out, so reaching the target is checked.
    ASSERT_GE(owned, target);
  }

  // Statuses in the order the backend recorded the requests, which shows overtaking that the final
  // row alone could hide.
  std::vector<std::string> patchedStatuses() const {
    std::vector<std::string> statuses;
    for (const auto& request : requestsTo("PATCH", "matchmaking_matches")) {
      statuses.push_back(request.jsonBody().value("status", ""));
    }
    return statuses;
  }
};

TEST_F(Match, AComputerFilledTeamMatchStartsOnTheServerAndOnTheBoard) {
  // No room is passed, so the launch makes one itself, unlike a host starting the lobby room they
  // already have.
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::team2v2);

  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  ASSERT_EQ(session().participants.size(), 4u);
  const MatchmakingParticipant& host = session().participants[0];
  EXPECT_EQ(host.playerID, localID);
  EXPECT_EQ(host.teamIndex, 0);
  EXPECT_EQ(host.seatIndex, 0);
  EXPECT_EQ(host.spawnCoordinate(), spawnCoordinates(MatchmakingFormat::team2v2).front());
  for (std::size_t seat = 1; seat < 4; ++seat) {
    EXPECT_TRUE(session().participants[seat].playerID.starts_with("bot-"));
    EXPECT_EQ(session().participants[seat].seatIndex, static_cast<std::int64_t>(seat));
  }
  EXPECT_TRUE(session().isSyncedToServer);
  EXPECT_TRUE(session().matchID.starts_with("mm-"));
  // The prefix "mm-" and 12 more characters.
  EXPECT_EQ(session().matchID.size(), 15u);
  EXPECT_EQ(vm->statusBanner().value_or(""), "2v2 Teams · Capture opposing Home Bases or 60%");
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::myRegion);
  EXPECT_EQ(vm->preferredCameraPitch(), 32);
  ASSERT_TRUE(vm->selectedCoordinate().has_value());
  EXPECT_TRUE(vm->engine().tiles().find(*vm->selectedCoordinate())->isHomeBase);
  EXPECT_TRUE(vm->engine().suppressRandomRaiderSpawns());
  EXPECT_FALSE(vm->isShowingMatchmakingLobbySheet());
  // A new match counts its first turn as played.
  EXPECT_EQ(vm->modes().savedMatchmakingSummaryLine(), "2v2 · Turn 1/30");

  ASSERT_TRUE(waitFor([&] {
    // The row may not exist yet while the launch is still being sent, so a missing one means keep
    // waiting.
    const auto row = roomRow(session().matchID);
    return row && row->value("status", "") == "active";
  }));
  // Computer players get seat rows too. There is no wait here, so the seats must be stored by the
  // time the room turns active.
  EXPECT_EQ(seats().size(), 4u);
}

TEST_F(Match, ATurnIsReportedAsProgressAndSavedInTheSlot) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1);
  // Lets the launch's own requests finish, and the log is then emptied, so that what follows
  // belongs to the turn alone.
  ASSERT_TRUE(settle());
  harness.log.take();

  vm->modes().advanceOnlineMatchmakingTurn();

  // The launch counted turn 1, so one advance gives 2, out of 25 for a duel.
  EXPECT_EQ(session().turnsPlayed, 2);
  EXPECT_TRUE(vm->statusBanner().value_or("").starts_with("Turn 2/25"));
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playTurnTick"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "triggerTurnTick"), calls.end());
  ASSERT_TRUE(waitFor([&] { return roomRow(session().matchID)->value("current_turn", 0) == 2; }));
  EXPECT_EQ(roomRow(session().matchID)->value("status", ""), "active");
  ASSERT_TRUE(vm->modes().loadSavedMatchmakingSlot().has_value());
  EXPECT_EQ(vm->modes().loadSavedMatchmakingSlot()->session.turnsPlayed, 2);
}

TEST_F(Match, ACommandIsJudgedAndReportedWithoutTurnFeedback) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1);
  ASSERT_TRUE(settle());
  // Counted after settling, so the start report is already included and the command must add
  // exactly one.
  const std::size_t reports = requestsTo("PATCH", "matchmaking_matches").size();
  harness.log.take();
  // A launch selects the local home base, which gives the command a tile the player owns.
  const HexCoordinate home = *vm->selectedCoordinate();

  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1)) << vm->errorBanner().value_or("");

  ASSERT_TRUE(waitFor([&] { return requestsTo("PATCH", "matchmaking_matches").size() == reports + 1; }));
  EXPECT_FALSE(session().isFinished());
  const auto calls = harness.log.take();
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "playTurnTick"), calls.end());
  EXPECT_EQ(requestsTo("PATCH", "matchmaking_matches").back().jsonBody().value("status", ""), "active");
}

TEST_F(Match, AVictoryIsAnnouncedReportedWithItsWinnerAndClearsTheSlot) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1);
  ASSERT_TRUE(settle());
  // Ownership is changed after the launch has settled, so the next turn is the first to judge it.
  holdArena();
  harness.log.take();

  vm->modes().advanceOnlineMatchmakingTurn();

  ASSERT_TRUE(session().isFinished());
  ASSERT_TRUE(session().outcome->isVictory());
  EXPECT_EQ(vm->statusBanner().value_or(""), "Match Victory! " + session().outcome->reason());
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playVictory"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "triggerCombatVictory"), calls.end());
  // The slot is read without waiting: it has to be cleared with the verdict, not once the server
  // has confirmed it.
  EXPECT_FALSE(harness.prefs->data(online_slots::matchmakingKey).has_value());
  ASSERT_TRUE(waitFor([&] { return roomRow(session().matchID)->value("status", "") == "completed"; }));
  const Json row = *roomRow(session().matchID);
  // The server gets the player's own id, not the engine's local one.
  EXPECT_EQ(row.value("winner_player_id", ""), localID);
  EXPECT_EQ(row.value("winner_team", -1), session().localTeamIndex);

  // A finished match takes no more turns.
  const std::int64_t turns = session().turnsPlayed;
  vm->modes().advanceOnlineMatchmakingTurn();
  EXPECT_EQ(session().turnsPlayed, turns);
}

TEST_F(Match, ALateReportOfAnEarlierTurnNeverSetsAFinishedRoomBackToActive) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1);
  ASSERT_TRUE(settle());
  const std::string id = session().matchID;
  // Set after the launch has settled, so the start report is through and the hold catches the
  // report of the turn.
  const auto slow = transport->holdNext("PATCH", "/rest/v1/matchmaking_matches");

  vm->modes().advanceOnlineMatchmakingTurn();
  // The turn's report must be the one held; without this wait, the verdict's report could take the
  // hold instead.
  ASSERT_TRUE(waitFor([&] { return transport->arrived(slow); }));
  // A command wins the match while the turn's report is still out.
  holdArena();
  vm->modes().evaluateOnlineMatchmakingProgress();
  ASSERT_TRUE(session().isFinished());

  transport->release(slow);
  ASSERT_TRUE(waitFor([&] { return roomRow(id)->value("status", "") == "completed"; }));
  // Any report still on its way lands before the final check, so a late "active" could not slip in
  // unseen afterwards.
  ASSERT_TRUE(settle());

  EXPECT_EQ(roomRow(id)->value("status", ""), "completed");
  // The start, the turn, then the verdict: in the order they were made.
  EXPECT_EQ(patchedStatuses(), (std::vector<std::string>{"active", "active", "completed"}));
}

TEST_F(Match, AForfeitIsADefeatWonByTheFirstStandingOpposingTeam) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::team2v2);
  ASSERT_TRUE(settle());

  vm->modes().forfeitOnlineMatchmaking();

  ASSERT_TRUE(session().isFinished());
  EXPECT_FALSE(session().outcome->isVictory());
  EXPECT_EQ(vm->statusBanner().value_or(""), "Match Defeat: You forfeited the match.");
  ASSERT_TRUE(waitFor([&] { return roomRow(session().matchID)->value("status", "") == "completed"; }));
  const Json row = *roomRow(session().matchID);
  // The local player is in team 0, so in a 2v2 match the win goes to team 1. The default of -1
  // makes a missing value fail.
  EXPECT_EQ(row.value("winner_team", -1), 1);
  // A team win names no single player; an absent key and a null are both accepted.
  EXPECT_FALSE(row.contains("winner_player_id") && !row["winner_player_id"].is_null());
  EXPECT_EQ(row.value("win_reason", ""), "You forfeited the match.");

  const auto before = requestsTo("PATCH", "matchmaking_matches").size();
  vm->modes().forfeitOnlineMatchmaking();
  // A second report would be sent during this wait, so the count after it shows that forfeiting
  // again does nothing.
  ASSERT_TRUE(settle());
  EXPECT_EQ(requestsTo("PATCH", "matchmaking_matches").size(), before);
}

TEST_F(Match, AMatchResumesAfterARestartFromItsSlot) {
  vm->modes().launchMatchmakingRoomWithAIFill(std::nullopt, MatchmakingFormat::duel1v1);
  vm->modes().advanceOnlineMatchmakingTurn();
  vm->modes().advanceOnlineMatchmakingTurn();
  vm->modes().advanceOnlineMatchmakingTurn();
  // A copy, because leaving the match ends the session that session() refers to.
  const OnlineMatchmakingSession saved = session();
  const GameWorldSnapshot world =
      vm->engine().exportSnapshot(vm->anchorCoordinate().latitude, vm->anchorCoordinate().longitude);
  vm->modes().exitOnlineMatchmaking(false);
  EXPECT_FALSE(vm->isOnlineMatchmakingActive());
  // Turn 1 from the launch plus three advances makes 4. The subtitle comes from the saved slot,
  // which this way of leaving keeps.
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineMatchmaking), "1v1 · Turn 4/25");

  // The new view model shares just the preferences and the server with the old one, so the match
  // has to come from what was stored.
  restart();
  vm->modes().resumeOrOpenMatchmaking();

  ASSERT_TRUE(vm->isOnlineMatchmakingActive());
  // The whole session must match the one before the restart, while the board is compared by its
  // number of tiles.
  EXPECT_EQ(session(), saved);
  EXPECT_EQ(vm->engine().tiles().size(), world.tiles.size());
  EXPECT_EQ(vm->statusBanner().value_or(""), "Resumed 1v1 Duel · Turn 4");
  EXPECT_FALSE(vm->isShowingMatchmakingLobbySheet());
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::onlineMatchmaking);
}

}  // namespace
}  // namespace tilora::app::testing
