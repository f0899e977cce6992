// The turn timer's check on a manual clock: its guards, the catch-up after a
// long pause, and what a turn that raised or did not raise the reserve shows.
#include <gtest/gtest.h>

#include "app/viewmodel/commands/engine_actions.hpp"
#include "tests/app/commands/recording_command_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingCommandHost;
using Calls = std::vector<std::string>;

struct TurnCheckTest : ::testing::Test {
  RecordingCommandHost host;
  CommandContext context{host};
  TurnCheck check{context};

  void SetUp() override { host.placeHome(); }
  void setReserve(std::int64_t lr) {
    PlayerState player = host.world.players().at(std::string(GameWorldEngine::localPlayerID));
    player.lrBalance = lr;
    host.world.registerPlayer(player);
  }
};

TEST_F(TurnCheckTest, NoTurnRunsWhileAGuardHoldsHoweverLongTheWait) {
  struct Case {
    const char* name;
    void (*hold)(RecordingCommandHost&);
  };
  const Case cases[] = {
      {"app inactive", [](RecordingCommandHost& h) { h.appActive = false; }},
      {"hub or splash", [](RecordingCommandHost& h) { h.inGame = false; }},
      {"placing the home base", [](RecordingCommandHost& h) { h.placing = true; }},
      {"isolated session", [](RecordingCommandHost& h) { h.isolated = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingCommandHost h;
    h.placeHome();
    CommandContext ctx{h};
    TurnCheck tick{ctx};
    c.hold(h);
    const std::int64_t turn = h.world.currentTurn();
    h.clock.advance(3 * 3600);
    h.take();
    EXPECT_EQ(tick.runTick(), 0);
    EXPECT_EQ(h.world.currentTurn(), turn);
    EXPECT_EQ(h.take(), Calls{});
  }
}

TEST_F(TurnCheckTest, NothingDueDoesNothing) {
  host.clock.advance(59);
  const int version = host.stateVersion;
  host.take();
  EXPECT_EQ(check.runTick(), 0);
  EXPECT_EQ(host.stateVersion, version);
  EXPECT_EQ(host.take(), Calls{});
}

// A long catch-up runs a turn a check, each check saying more are owed; what
// it tells (the reserve's whole change, the save, the sync) is told once, by
// the check that ends it.
TEST_F(TurnCheckTest, AfterThreeHoursAwaySixtyChecksRunATurnEachAndTellItOnce) {
  const Date lastTurn = host.world.lastTurnTimestamp();
  const std::int64_t turn = host.world.currentTurn();
  const std::int64_t reserve = host.localPlayer().lrBalance;
  host.clock.advance(3 * 3600);
  host.take();
  for (int i = 1; i < 60; ++i) {
    ASSERT_EQ(check.runTick(), 1) << "check " << i;
    ASSERT_TRUE(check.isCatchingUp()) << "check " << i;
  }
  EXPECT_EQ(host.take(), Calls{});
  EXPECT_EQ(host.statusBanner, std::nullopt);

  EXPECT_EQ(check.runTick(), 1);
  EXPECT_FALSE(check.isCatchingUp());
  EXPECT_EQ(host.world.currentTurn(), turn + 60);
  EXPECT_EQ(host.world.lastTurnTimestamp(), lastTurn.addingSeconds(180 * 60.0));
  EXPECT_EQ(host.take(), (Calls{"save", "sync turn"}));
  EXPECT_EQ(host.statusBanner, "New turn · +" + std::to_string(host.localPlayer().lrBalance - reserve) + " LR");
  // Caught up: the next check finds nothing owed.
  EXPECT_EQ(check.runTick(), 0);
  EXPECT_EQ(host.take(), Calls{});
}

// A guard holding the world mid-way keeps the catch-up owed; it goes on,
// and ends once, when the world is back on screen.
TEST_F(TurnCheckTest, ACatchUpHeldByAGuardGoesOnWhereItStopped) {
  const std::int64_t turn = host.world.currentTurn();
  host.clock.advance(5 * 60);
  ASSERT_EQ(check.runTick(), 1);
  host.inGame = false;
  EXPECT_EQ(check.runTick(), 0);
  EXPECT_TRUE(check.isCatchingUp());
  host.inGame = true;
  host.take();
  std::int64_t played = 0;
  while (check.isCatchingUp()) played += check.runTick();
  EXPECT_EQ(played, 4);
  EXPECT_EQ(host.world.currentTurn(), turn + 5);
  EXPECT_EQ(host.take(), (Calls{"save", "sync turn"}));
}

// The board's list shares the engine's tile storage: held through a turn,
// every block the turn writes would be copied. Each turn lets go of it
// first; a check with nothing owed keeps it, or every check would rebuild it.
TEST_F(TurnCheckTest, TheBoardsListIsLetGoBeforeEachTurnAndKeptWhenNoneIsDue) {
  ASSERT_FALSE(host.visibleTiles().empty());
  host.clock.advance(59);
  EXPECT_EQ(check.runTick(), 0);
  EXPECT_TRUE(host.boardListsReleasedAtTurns.empty());
  EXPECT_TRUE(host.holdsBoardList());

  const std::int64_t turn = host.world.currentTurn();
  host.clock.advance(3 * 60);
  while (check.runTick() > 0 && check.isCatchingUp()) {
  }
  EXPECT_EQ(host.boardListsReleasedAtTurns, (std::vector<std::int64_t>{turn, turn + 1, turn + 2}));
  EXPECT_FALSE(host.holdsBoardList());
}

// The animation baseline (the board as last drawn) shares the map as well:
// a catch-up lets go of it once a turn shows more are owed; a single turn,
// whose changes the board animates, keeps it.
TEST_F(TurnCheckTest, ACatchUpLetsGoOfTheBoardsBaselineAndASingleTurnKeepsIt) {
  const std::int64_t turn = host.world.currentTurn();
  host.clock.advance(60);
  ASSERT_EQ(check.runTick(), 1);
  EXPECT_TRUE(host.boardBaselineReleasedAtTurns.empty());

  host.clock.advance(3 * 60);
  while (check.runTick() > 0 && check.isCatchingUp()) {
  }
  EXPECT_EQ(host.boardBaselineReleasedAtTurns, (std::vector<std::int64_t>{turn + 2, turn + 3}));
}

TEST_F(TurnCheckTest, AGrowingReserveIsAnnouncedSilentlyWithAYieldAtHome) {
  const std::int64_t before = host.localPlayer().lrBalance;
  host.clock.advance(60);
  host.take();
  ASSERT_EQ(check.runTick(), 1);
  const std::int64_t delta = host.localPlayer().lrBalance - before;
  ASSERT_GT(delta, 0);
  EXPECT_EQ(host.statusBanner, "New turn · +" + std::to_string(delta) + " LR");
  EXPECT_EQ(host.take(), (Calls{"save", "sync turn"}));
  ASSERT_FALSE(host.events.empty());
  const auto* yield = std::get_if<GamePresentationEvent::YieldStreamed>(&host.events.back().value());
  ASSERT_NE(yield, nullptr);
  EXPECT_EQ(yield->lrDelta, delta);
  EXPECT_EQ(yield->coord, host.localPlayer().homeBaseCoordinate);
}

TEST_F(TurnCheckTest, AReserveThatDidNotGrowTicksWithSoundAndNoBanner) {
  // Every tile gone: nothing yields.
  std::vector<HexCoordinate> owned;
  for (const HexTile& tile : host.world.tiles()) {
    if (tile.ownership == TileOwnership::owned(std::string(GameWorldEngine::localPlayerID))) {
      owned.push_back(tile.coordinate());
    }
  }
  for (HexCoordinate c : owned) {
    HexTile wild = HexTile::generateWildTile(c);
    host.world.setTile(wild);
  }
  setReserve(0);
  host.clock.advance(60);
  host.take();
  ASSERT_EQ(check.runTick(), 1);
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.take(), (Calls{"sound turnTick", "haptic turnTick", "save", "sync turn"}));
}

// A raider's attack on the player's border during turns that ran on their
// own is told at the check, with the warning sound, whatever the turn paid;
// the same raid is told once.
TEST_F(TurnCheckTest, ARaidDuringTimedTurnsIsToldOnceWithItsWarning) {
  const HexCoordinate home = host.localPlayer().homeBaseCoordinate;
  host.world.recordRaiderAttackEvent("Ironfang Raiders", home, std::string(GameWorldEngine::localPlayerID), -2, false,
                                     host.clock.now());
  host.clock.advance(60);
  host.take();
  ASSERT_EQ(check.runTick(), 1);
  EXPECT_EQ(host.statusBanner, "\U0001F3F4\u200D\u2620\uFE0F Raiders attacked your border!");
  const Calls calls = host.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "sound raiderWarning"), calls.end());

  host.statusBanner.reset();
  host.clock.advance(60);
  ASSERT_EQ(check.runTick(), 1);
  EXPECT_NE(host.statusBanner.value_or(""), "\U0001F3F4\u200D\u2620\uFE0F Raiders attacked your border!");
  const Calls again = host.take();
  EXPECT_EQ(std::find(again.begin(), again.end(), "sound raiderWarning"), again.end());
}

}  // namespace
}  // namespace tilora::app
