/*
 * Ticks the streaming yield manager over a small tile map, then runs the same tick through the
 * game engine. A tick adds seconds to one owner's tiles, turns full cycles into harvests of 1 LR,
 * and stores the remainder, the owner, the harvest count and the player's credit. The tests change
 * the map between ticks, so the manager learns of a siege, a landmark or a new owner at its next
 * tick. The engine tests add the payment into the reserve, the event line and the cases where no
 * time may count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/streaming_yield_manager.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;

const std::string streamingYieldRival = "ai-rival";

// Clearing the landmark and the siege fixes the cycle at 600 seconds, whatever the shared helper
// put on the tile.
HexTile streamingYieldPlainTile(HexCoordinate c, const std::string& owner) {
  HexTile tile = ownedTile(c, owner);
  tile.landmark.reset();
  tile.isUnderSiege = false;
  return tile;
}

// The cycle is 600 s divided by 1 + bonus, so a bonus of 2 gives 200 s, or 18 LR an hour instead
// of 6.
HexTile landmarkTile(HexCoordinate c, const std::string& owner, std::int64_t bonus) {
  HexTile tile = streamingYieldPlainTile(c, owner);
  tile.landmark = LandmarkInfo("Plaza", LandmarkCategory::historicPlaza, "bonus", bonus);
  return tile;
}

HexTile besieged(HexTile tile) {
  tile.isUnderSiege = true;
  return tile;
}

class StreamingManagerTest : public ::testing::Test {
 protected:
  // Advances the tiles of one owner, so a test with two owners has to tick once for each.
  std::vector<StreamingYieldHarvest> tick(double seconds, const std::string& owner = local) {
    return manager.tickStreamingYields(seconds, tiles, owner, ids);
  }
  const TileStreamingYieldState& stateAt(HexCoordinate c) const { return manager.tileStates.at(c); }

  SeededRandomSource ids{3};
  TileMap tiles;
  StreamingYieldManager manager;
};

TEST_F(StreamingManagerTest, PlainTileHarvestsOnceItsSixHundredSecondsAreFull) {
  tiles.set(streamingYieldPlainTile({1, 1}, local));

  EXPECT_TRUE(tick(599).empty());
  EXPECT_DOUBLE_EQ(stateAt({1, 1}).progress, 599.0 / 600.0);

  const auto harvests = tick(1);
  ASSERT_EQ(harvests.size(), 1u);
  EXPECT_EQ(harvests[0].coordinate, HexCoordinate(1, 1));
  EXPECT_EQ(harvests[0].lrDelta, 1);
  EXPECT_TRUE(harvests[0].resources.isEmpty());
  // Cycle, seconds, progress, rate: the full cycle leaves nothing over, and 3600 / 600 makes 6 LR
  // an hour.
  EXPECT_EQ(stateAt({1, 1}), TileStreamingYieldState({1, 1}, 600, 0, 0.0, 6));
  EXPECT_EQ(manager.ownerByCoordinate.at({1, 1}), local);
}

TEST_F(StreamingManagerTest, AlmostFullCycleCountsAsFull) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  // Half a millionth of a second short still pays, a hundredth short does not, so rounding in
  // summed ticks cannot hold a harvest back.
  EXPECT_EQ(tick(599.9999995).size(), 1u);
  EXPECT_EQ(tick(599.99).size(), 0u);
}

TEST_F(StreamingManagerTest, LongTickHarvestsEveryFullCycleAndCreditsThePlayer) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tiles.set(landmarkTile({3, 0}, local, 2));

  // 1300 s is 2 x 600 + 100 on the plain tile and 6 x 200 + 100 on the landmark tile, so both keep
  // 100 s towards the next cycle.
  const auto harvests = tick(1300);

  // Two on the plain tile, six on the 200-second landmark tile, by coordinate.
  ASSERT_EQ(harvests.size(), 8u);
  EXPECT_EQ(harvests[1].coordinate, HexCoordinate(0, 0));
  EXPECT_EQ(harvests[2].coordinate, HexCoordinate(3, 0));
  EXPECT_NE(harvests[0].id, harvests[1].id);
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).accumulatedSeconds, 100);
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).progress, 1.0 / 6.0);
  EXPECT_DOUBLE_EQ(stateAt({3, 0}).accumulatedSeconds, 100);
  EXPECT_DOUBLE_EQ(stateAt({3, 0}).yieldRatePerHour, 18);
  EXPECT_EQ(manager.totalHarvestCountByCoordinate.at({0, 0}), 2);
  EXPECT_EQ(manager.totalHarvestCountByCoordinate.at({3, 0}), 6);
  EXPECT_EQ(manager.streamedLRCreditByPlayer.at(local), 8);
}

TEST_F(StreamingManagerTest, ChangedCycleKeepsTheFractionDone) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tick(300);
  // The manager still holds 300 of 600 s here. Carried over unscaled, they would make 310 of 200
  // with the next tick and pay a harvest at once.
  tiles.set(landmarkTile({0, 0}, local, 2));

  EXPECT_TRUE(tick(10).empty());
  // Half of the new 200-second cycle, then the new seconds.
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).accumulatedSeconds, 110);
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).cycleDurationSeconds, 200);
}

TEST_F(StreamingManagerTest, SiegeDropsTheProgressAndTheCycleRestartsAfterwards) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tick(500);
  tiles.set(besieged(streamingYieldPlainTile({0, 0}, local)));

  // 500 + 200 s would have filled a cycle, but under siege no seconds count. The state is set to
  // zero, not removed.
  EXPECT_TRUE(tick(200).empty());
  EXPECT_EQ(stateAt({0, 0}), TileStreamingYieldState({0, 0}, 0, 0, 0.0, 0.0));

  tiles.set(streamingYieldPlainTile({0, 0}, local));
  EXPECT_TRUE(tick(100).empty());
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).accumulatedSeconds, 100);
}

TEST_F(StreamingManagerTest, LostTilesAreForgottenButTheCreditStays) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tiles.set(streamingYieldPlainTile({1, 0}, local));
  tick(600);
  // A tile is lost to another owner or by leaving the map. Both are cleaned up at the former
  // owner's next tick.
  tiles.set(streamingYieldPlainTile({0, 0}, streamingYieldRival));
  tiles.erase({1, 0});

  tick(10);

  EXPECT_FALSE(manager.tileStates.contains({0, 0}));
  EXPECT_FALSE(manager.ownerByCoordinate.contains({1, 0}));
  EXPECT_FALSE(manager.totalHarvestCountByCoordinate.contains({0, 0}));
  // One LR from each of the two tiles. The credit belongs to the player, so it can still be set
  // against turn income once the tiles are gone.
  EXPECT_EQ(manager.streamedLRCreditByPlayer.at(local), 2);
}

TEST_F(StreamingManagerTest, NewOwnerRestartsTheCycleButKeepsTheHarvestCountUntilTheOldOwnerForgetsIt) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tick(900);
  tiles.set(streamingYieldPlainTile({0, 0}, streamingYieldRival));

  // The old owner left 300 s over from 900. Added to 400 they would reach 700 and harvest, so the
  // empty result shows that they were dropped.
  EXPECT_TRUE(tick(400, streamingYieldRival).empty());
  EXPECT_DOUBLE_EQ(stateAt({0, 0}).accumulatedSeconds, 400);
  EXPECT_EQ(manager.ownerByCoordinate.at({0, 0}), streamingYieldRival);
  EXPECT_EQ(tick(200, streamingYieldRival).size(), 1u);
  // One harvest by each owner: the old owner has not ticked since losing the tile, so nothing has
  // cleared the count.
  EXPECT_EQ(manager.totalHarvestCountByCoordinate.at({0, 0}), 2);
  EXPECT_EQ(manager.streamedLRCreditByPlayer.at(streamingYieldRival), 1);
}

TEST_F(StreamingManagerTest, InvalidDeltasChangeNothing) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tick(100);
  // With the tile in other hands, a tick that got as far as its clean-up would drop the stored
  // state. A bad delta has to be turned away before that step.
  tiles.set(streamingYieldPlainTile({0, 0}, streamingYieldRival));
  const StreamingYieldManager before = manager;

  for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    EXPECT_TRUE(tick(bad).empty()) << bad;
    EXPECT_EQ(manager, before) << bad;
  }
}

TEST_F(StreamingManagerTest, ReconciliationTakesStreamedCreditOffTheTileIncomeOnly) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  // Credit is taken off positive tile income, and what is not used up stays. Credit 5 against
  // income 3 leaves 0 + 2 trade and 2 credit; credit 1 against income 4 pays 3. In these rows the
  // cycles restart where tile income is left over, and a negative sum pays 0.
  const struct {
    std::int64_t credit;
    std::int64_t income;
    std::int64_t trade;
    std::int64_t expected;
    std::int64_t creditAfter;
    bool restarted;
  } cases[] = {
      {5, 3, 2, 2, 2, false},
      {1, 4, 0, 3, 0, true},
      {3, -2, 4, 4, 3, false},
      {0, 0, -1, 0, 0, false},
  };
  for (const auto& c : cases) {
    // Every row needs a half-full cycle to show a restart. 300 s is short of a harvest, so the
    // credit is just what the row sets.
    manager.reset();
    tick(300);
    manager.streamedLRCreditByPlayer[local] = c.credit;
    EXPECT_EQ(manager.reconcileGlobalTurnPulse(local, c.income, c.trade), c.expected) << c.credit << "/" << c.income;
    EXPECT_EQ(manager.streamedLRCreditByPlayer.at(local), c.creditAfter);
    EXPECT_DOUBLE_EQ(stateAt({0, 0}).accumulatedSeconds, c.restarted ? 0 : 300);
  }
  // A player without credit gets an entry.
  EXPECT_EQ(manager.reconcileGlobalTurnPulse(streamingYieldRival, 2, 1), 3);
  EXPECT_EQ(manager.streamedLRCreditByPlayer.at(streamingYieldRival), 0);
}

TEST_F(StreamingManagerTest, ResetAccumulatorsRestartsOnlyThatPlayersCycles) {
  tiles.set(landmarkTile({0, 0}, local, 2));
  tiles.set(streamingYieldPlainTile({1, 0}, streamingYieldRival));
  tick(150);
  tick(150, streamingYieldRival);

  manager.resetAccumulators(local);

  EXPECT_EQ(stateAt({0, 0}), TileStreamingYieldState({0, 0}, 200, 0, 0.0, 18));
  EXPECT_DOUBLE_EQ(stateAt({1, 0}).accumulatedSeconds, 150);
}

TEST_F(StreamingManagerTest, RatesCountTheLandmarkBonusOfUnbesiegedTiles) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tiles.set(streamingYieldPlainTile({1, 0}, local));
  tiles.set(landmarkTile({2, 0}, local, 2));
  tiles.set(besieged(landmarkTile({3, 0}, local, 5)));
  tiles.set(streamingYieldPlainTile({4, 0}, streamingYieldRival));

  // 1 + 1 + 3: a tile counts 1 plus its bonus, while the besieged landmark and the rival's tile
  // add nothing. Both rates are read from the map, so no tick has to come first.
  EXPECT_EQ(manager.totalYieldRatePer10Minutes(local, tiles), 5);
  EXPECT_DOUBLE_EQ(manager.totalYieldRatePerHour(local, tiles), 30.0);

  // A bonus below -1 gives no cycle: the hourly rate adds 0, the count adds
  // its sum unchecked.
  tiles.set(landmarkTile({5, 0}, local, -3));
  EXPECT_EQ(manager.totalYieldRatePer10Minutes(local, tiles), 3);
  EXPECT_DOUBLE_EQ(manager.totalYieldRatePerHour(local, tiles), 30.0);
}

TEST_F(StreamingManagerTest, ActiveStatesGoSoonestFirstWithNearTiesByCoordinate) {
  tiles.set(streamingYieldPlainTile({5, 0}, local));
  tiles.set(streamingYieldPlainTile({3, 0}, local));
  tiles.set(streamingYieldPlainTile({9, 9}, local));
  tiles.set(streamingYieldPlainTile({1, 0}, local));
  tiles.set(streamingYieldPlainTile({0, 2}, local));
  tiles.set(besieged(streamingYieldPlainTile({7, 0}, local)));
  // The states are written by hand to fix the time left exactly. A state counts for the player
  // once ownerByCoordinate names that player too.
  manager.tileStates.insert_or_assign(HexCoordinate(5, 0), TileStreamingYieldState({5, 0}, 600, 500));
  manager.tileStates.insert_or_assign(HexCoordinate(3, 0), TileStreamingYieldState({3, 0}, 600, 499.996));
  manager.tileStates.insert_or_assign(HexCoordinate(9, 9), TileStreamingYieldState({9, 9}, 600, 500.5));
  // A state counted for somebody else is not this player's: a fresh one shows.
  manager.tileStates.insert_or_assign(HexCoordinate(1, 0), TileStreamingYieldState({1, 0}, 600, 590));
  for (HexCoordinate c : {HexCoordinate(5, 0), HexCoordinate(3, 0), HexCoordinate(9, 9)}) {
    manager.ownerByCoordinate.insert_or_assign(c, local);
  }
  // With 590 of 600 s done, this tile would lead the list if the owner entry were ignored.
  manager.ownerByCoordinate.insert_or_assign(HexCoordinate(1, 0), streamingYieldRival);

  std::vector<HexCoordinate> order;
  for (const TileStreamingYieldState& s : manager.activeStates(local, tiles)) order.push_back(s.coordinate);

  // 99.5 s left, then 100.004 and 100 (a near tie, by q), then the fresh 600s.
  EXPECT_EQ(order, (std::vector<HexCoordinate>{{9, 9}, {3, 0}, {5, 0}, {0, 2}, {1, 0}}));
  EXPECT_EQ(manager.activeStates(local, tiles)[4], TileStreamingYieldState({1, 0}, 600, 0, 0.0, 6));
}

TEST_F(StreamingManagerTest, ActiveStatesShowAStoredZeroStateOfABesiegedTile) {
  tiles.set(streamingYieldPlainTile({0, 0}, local));
  tick(100);
  tiles.set(besieged(streamingYieldPlainTile({0, 0}, local)));
  tick(1);
  // This tile fell under siege without being ticked, so it has no stored state and is left out,
  // unlike its neighbour.
  tiles.set(besieged(streamingYieldPlainTile({1, 0}, local)));

  const auto states = manager.activeStates(local, tiles);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], TileStreamingYieldState({0, 0}, 0, 0, 0.0, 0.0));
}

// The rules are static and need no manager state. A bonus of -1 would make the divisor 1 + bonus
// zero, and the cycle and the rate are then 0.
TEST(StreamingCycleRuleTest, CycleFollowsOnlyOwnershipSiegeAndLandmark) {
  const struct {
    HexTile tile;
    double cycle;
    double rate;
  } cases[] = {
      {streamingYieldPlainTile({0, 0}, local), 600, 6},        {landmarkTile({0, 0}, local, 2), 200, 18},
      {landmarkTile({0, 0}, local, -1), 0, 0},   {besieged(streamingYieldPlainTile({0, 0}, local)), 0, 0},
      {HexTile::generateWildTile({0, 0}), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StreamingYieldManager::cycleDurationSeconds(c.tile), c.cycle);
    EXPECT_DOUBLE_EQ(StreamingYieldManager::yieldRatePerHour(c.tile), c.rate);
    EXPECT_TRUE(StreamingYieldManager::resourceTrickle(c.tile, 3).isEmpty());
  }
}

// ---- The engine's tick --------------------------------------------------------

class StreamingEngineTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player(local, 5));
    addPlayer(player(streamingYieldRival, 5, 10, true));
  }
};

TEST_F(StreamingEngineTest, LocalTickPaysAllHarvestsAtOnceAndLogsAtTheLastOne) {
  placeWorld();
  // Put in out of order: harvests run by q, then r, so (2, 3) comes last and lends the event line
  // its place.
  for (HexCoordinate c : {HexCoordinate(2, 3), HexCoordinate(0, 1), HexCoordinate(2, -1)}) put(streamingYieldPlainTile(c, local));

  const auto harvests = engine.tickStreamingYields(600, local);

  ASSERT_EQ(harvests.size(), 3u);
  EXPECT_EQ(harvests.back().coordinate, HexCoordinate(2, 3));
  EXPECT_EQ(playerOf(local).lrBalance, 8);
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog().front().message, "⚡️ Streamed +3 Reserve LR from live tile yields.");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(2, 3));
  // The reserve is paid past the vault cap.
  updatePlayer(local, [](PlayerState& p) { p.lrBalance = 90; });
  engine.tickStreamingYields(600, local);
  EXPECT_EQ(playerOf(local).lrBalance, 93);
}

TEST_F(StreamingEngineTest, ComputerFactionIsPaidSilently) {
  placeWorld();
  put(streamingYieldPlainTile({0, 0}, streamingYieldRival));
  EXPECT_EQ(engine.tickStreamingYields(600, streamingYieldRival).size(), 1u);
  EXPECT_EQ(playerOf(streamingYieldRival).lrBalance, 6);
  EXPECT_TRUE(engine.shardEventLog().empty());
  // The filter count stays 0 as well: no line is made for this faction, which differs from a line
  // dropped for its shard.
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 0);
}

TEST_F(StreamingEngineTest, NothingHappensBeforeTheHomeBaseOrForUnknownPlayersOrBadDeltas) {
  put(streamingYieldPlainTile({0, 0}, local));
  EXPECT_TRUE(engine.tickStreamingYields(600, local).empty());
  // Equal to a fresh manager, so the 600 s were not saved up for later either.
  EXPECT_EQ(*engine.streamingYieldManager(), StreamingYieldManager());

  placeWorld();
  // The tile has an owner id without a player record, so the missing record is what stops the
  // tick.
  put(streamingYieldPlainTile({0, 0}, "ghost"));
  EXPECT_TRUE(engine.tickStreamingYields(600, "ghost").empty());
  EXPECT_TRUE(engine.tickStreamingYields(-5, local).empty());
  EXPECT_TRUE(engine.tickStreamingYields(std::nan(""), local).empty());
  EXPECT_EQ(*engine.streamingYieldManager(), StreamingYieldManager());
  EXPECT_EQ(playerOf(local).lrBalance, 5);
}

}  // namespace
}  // namespace tilora
