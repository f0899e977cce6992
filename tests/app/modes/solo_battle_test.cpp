// The solo battle through the view model: a battle won by holding the arena
// after a real command, one lost when the home base falls at the end of a
// turn, the turn banner, a saved battle resumed with its own difficulty, and
// a battle that is over ignoring further turns.
#include <gtest/gtest.h>

#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/app/modes/solo_modes_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct SoloBattleTest : SoloModesWorld {
  const SoloBattleSession& session() { return *vm->soloBattleSession(); }

  // Hands the local player tiles of the arena (never a rival home base)
  // until it holds `count`.
  void holdArenaTiles(std::int64_t count) {
    std::vector<HexCoordinate> free;
    for (const HexTile& tile : vm->engine().tiles()) {
      if (!tile.isHomeBase && tile.ownership.ownerID() != me) free.push_back(tile.coordinate());
    }
    std::int64_t owned = static_cast<std::int64_t>(vm->engine().ownedTileCount(me));
    for (HexCoordinate at : free) {
      if (owned >= count) break;
      setOwner(at, me, 1);
      ++owned;
    }
    ASSERT_GE(owned, count);
  }
};

TEST_F(SoloBattleTest, ABattleStartsOnItsArenaAndIsSavedAtOnce) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);

  ASSERT_TRUE(vm->isSoloBattleActive());
  EXPECT_TRUE(inGame(GamePlayMode::soloBattle));
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::soloBattle);
  EXPECT_EQ(session().difficulty, SoloBattleDifficulty::casual);
  EXPECT_EQ(session().rivalIDs.size(), 1u);
  EXPECT_EQ(status(), "1v1 Casual · Capture rival Home Bases or 60% of the arena");
  EXPECT_EQ(vm->selectedCoordinate(), SoloBattleScenarioBuilder::playerStartCoordinate);
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::myRegion);
  EXPECT_FALSE(vm->engine().isAuthoritativeMultiplayerClient());
  EXPECT_TRUE(vm->engine().suppressRandomRaiderSpawns());
  EXPECT_TRUE(tileAt(SoloBattleScenarioBuilder::playerStartCoordinate).isHomeBase);
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloBattle));
  EXPECT_EQ(vm->soloSaveSummaries().count(GamePlayMode::soloBattle), 1u);
}

TEST_F(SoloBattleTest, HoldingTheArenaAfterAnAcceptedMoveWinsAndClearsTheSlot) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  holdArenaTiles(session().dominationTargetTiles());
  harness.log.take();

  // Any move the rules accept is judged; a reinforcement is the simplest.
  ASSERT_TRUE(vm->tile().reinforceTile(SoloBattleScenarioBuilder::playerStartCoordinate.q,
                                SoloBattleScenarioBuilder::playerStartCoordinate.r, 1));

  ASSERT_TRUE(session().outcome.has_value());
  EXPECT_TRUE(session().outcome->isVictory());
  EXPECT_EQ(status(), "Victory! " + session().outcome->reason());
  EXPECT_TRUE(session().outcome->reason().starts_with("Territory domination achieved ("));
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playVictory"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "triggerCombatVictory"), calls.end());
  // A finished battle is never resumed.
  EXPECT_FALSE(store().hasSave(GamePlayMode::soloBattle));
  EXPECT_EQ(vm->soloSaveSummaries().count(GamePlayMode::soloBattle), 0u);
}

TEST_F(SoloBattleTest, LosingTheHomeBaseEndsTheBattleAndLaterTurnsChangeNothing) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  // Another tile still stands: the home base is what fell.
  holdArenaTiles(2);
  setOwner(SoloBattleScenarioBuilder::playerStartCoordinate, session().rivalIDs.front(), 3);
  harness.log.take();

  vm->modes().advanceSoloBattleTurn();

  ASSERT_TRUE(session().outcome.has_value());
  EXPECT_FALSE(session().outcome->isVictory());
  EXPECT_EQ(status(), "Defeat: Your Home Base was captured.");
  EXPECT_EQ(session().turnsPlayed, 2);
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playDefeat"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "triggerCombatDefeat"), calls.end());
  // Only the outcome is announced, not the turn.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "playTurnTick"), calls.end());
  EXPECT_FALSE(store().hasSave(GamePlayMode::soloBattle));

  const std::int64_t turn = vm->engine().currentTurn();
  const int version = vm->stateVersion();
  vm->setStatusBanner(std::nullopt);
  vm->modes().advanceSoloBattleTurn();
  EXPECT_EQ(vm->engine().currentTurn(), turn);
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(session().turnsPlayed, 2);
  EXPECT_EQ(vm->statusBanner(), std::nullopt);
  EXPECT_TRUE(harness.log.take().empty());
  EXPECT_FALSE(store().hasSave(GamePlayMode::soloBattle));
}

// A won battle keeps its result: the board takes no further move (a move
// could change nothing), and the refusal says why.
TEST_F(SoloBattleTest, AFinishedBattleTakesNoMoreMovesAndSaysWhy) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  holdArenaTiles(session().dominationTargetTiles());
  const HexCoordinate home = SoloBattleScenarioBuilder::playerStartCoordinate;
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  ASSERT_TRUE(session().outcome.has_value());
  ASSERT_GT(vm->localPlayer().lrBalance, 0);
  const std::int64_t lr = tileAt(home).lr;
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  std::optional<HexCoordinate> wild;
  for (const HexTile& tile : vm->engine().tiles()) {
    if (tile.ownership.isWild() && vm->engine().isAdjacentToOwnedTile(tile.coordinate(), me)) wild = tile.coordinate();
  }
  ASSERT_TRUE(wild.has_value());

  EXPECT_FALSE(vm->tile().reinforceTile(home.q, home.r, 1));
  EXPECT_EQ(vm->errorBanner().value_or(""),
            "This match is over and its result stands. Choose what comes next on its card.");
  vm->tile().claimWildTileFromSource(std::nullopt, *wild);
  EXPECT_TRUE(tileAt(*wild).ownership.isWild()) << "a claim after the result";
  EXPECT_EQ(tileAt(home).lr, lr);
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve);
  EXPECT_TRUE(session().outcome->isVictory());
}

TEST_F(SoloBattleTest, AnEndedTurnRunsOneEngineTurnAndNamesItWithTheReserveGained) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  const std::int64_t turn = vm->engine().currentTurn();
  const std::int64_t before = reserve();
  harness.log.take();

  vm->modes().advanceSoloBattleTurn();

  EXPECT_EQ(vm->engine().currentTurn(), turn + 1);
  EXPECT_EQ(session().turnsPlayed, 2);
  const std::int64_t gain = reserve() - before;
  EXPECT_EQ(status(), gain >= 1 ? "Turn 2 · +" + std::to_string(gain) + " Reserve LR" : std::string("Turn 2"));
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playTurnTick"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "triggerTurnTick"), calls.end());
  // The saved battle follows the turn.
  EXPECT_EQ(store().loadSlot(GamePlayMode::soloBattle)->battleSession->turnsPlayed, 2);
}

TEST_F(SoloBattleTest, ASavedBattleResumesWithItsOwnDifficultyAndARestartReplacesIt) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::intense, true);
  vm->modes().advanceSoloBattleTurn();
  vm->modes().exitSoloBattle(false);
  ASSERT_TRUE(atHub());
  ASSERT_FALSE(vm->isSoloBattleActive());

  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, false);

  ASSERT_TRUE(vm->isSoloBattleActive());
  EXPECT_TRUE(inGame(GamePlayMode::soloBattle));
  EXPECT_EQ(session().difficulty, SoloBattleDifficulty::intense);
  EXPECT_EQ(session().turnsPlayed, 2);
  EXPECT_TRUE(status().starts_with("Resumed 1v3 · Turn 2"));

  // No argument and a running battle: the same difficulty again, from turn 1.
  vm->modes().restartSoloBattle(std::nullopt);
  EXPECT_EQ(session().difficulty, SoloBattleDifficulty::intense);
  EXPECT_EQ(session().turnsPlayed, 1);
  EXPECT_EQ(store().loadSlot(GamePlayMode::soloBattle)->battleSession->turnsPlayed, 1);
}

TEST_F(SoloBattleTest, TheScreensNumericFacesPickTheirCaseAndIgnoreUnknownValues) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  struct Case {
    int value;
    SoloBattleDifficulty expected;
  };
  // -1 replays the running difficulty; 7 names none and changes nothing.
  const Case cases[] = {{2, SoloBattleDifficulty::intense}, {-1, SoloBattleDifficulty::intense},
                        {0, SoloBattleDifficulty::casual}, {7, SoloBattleDifficulty::casual}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    vm->modes().advanceSoloBattleTurn();
    vm->modes().restartSoloBattleValue(c.value);
    EXPECT_EQ(session().difficulty, c.expected);
    EXPECT_EQ(session().turnsPlayed, c.value == 7 ? 2 : 1);
    if (c.value == 7) vm->modes().restartSoloBattleValue(-1);
  }
}

}  // namespace
}  // namespace tilora::app
