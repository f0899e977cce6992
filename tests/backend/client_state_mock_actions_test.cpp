// The mock server's simplified rules on its copy of the tile table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/backend/client_state_manager.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora {
namespace {

// Passed as the time of the mock actions. It differs from the Date(1) that makeRow stores, so a
// row carrying 4242 as its update time must have been rewritten by the action under test.
const Date now(4242);

// The tests fill this by position, so the order of the fields matters. The first four have no
// default; the rest may be left off from the right, which gives tier 1 and no unit, base
// improvement or siphon.
struct RowSpec {
  std::int64_t q;
  std::int64_t r;
  std::optional<std::string> owner;
  std::int64_t lr;
  std::int64_t tier = 1;
  std::optional<std::string> unit = std::nullopt;
  std::optional<std::string> baseImprovement = std::nullopt;
  std::optional<std::string> siphon = std::nullopt;
};

// Fills the columns a spec leaves out with values a newly created row would not have (biome
// Tundra, improvement Market, unit tier 2, last active turn 7, resource node timber). A test can
// therefore tell a kept column from a reset one. The shard id is derived from the coordinate, the
// same way at() looks the row up.
SupabaseHexTileRow makeRow(const RowSpec& s) {
  std::string coordId = std::to_string(s.q);
  coordId.push_back(':');
  coordId.append(std::to_string(s.r));
  return SupabaseHexTileRow(coordId, s.q, s.r, HexCoordinate(s.q, s.r).shardID().id(), s.owner, s.lr, "Tundra",
                            "Market", s.baseImprovement, s.tier, 2, 1, {{"Wood", 2}}, false, 3, 7, std::nullopt,
                            s.siphon, s.unit, 2, "timber", Date(1));
}

class MockActionsTest : public ::testing::Test {
 protected:
  void put(const RowSpec& s) { state.setMockTile(makeRow(s)); }
  // Returns a copy of the row, so a result taken before an action does not follow later writes. A
  // shard without a table and a table without the row both give nullopt; callers that dereference
  // at once rely on the row being there.
  std::optional<SupabaseHexTileRow> at(std::int64_t q, std::int64_t r) const {
    const auto rows = state.getMockTiles(HexCoordinate(q, r).shardID());
    if (!rows) return std::nullopt;
    for (const auto& row : *rows) {
      if (row.q() == q && row.r() == r) return row;
    }
    return std::nullopt;
  }
  ClientStateManager state;
  // Used where an attack is given no roll of its own. The drawn-roll check in AttackOutcomes
  // expects exactly this 0.5.
  ScriptedRandomSource rolls{{0.5}};
};

TEST_F(MockActionsTest, ReinforceCapsByTierAndRewritesTheRow) {
  // No row exists here yet, so the tile counts as holding 1 LR and 1 + 4 gives 5.
  const auto fresh = state.executeMockReinforce("p1", HexCoordinate(3, -2), 4, now);
  EXPECT_EQ(fresh.oldLR, 1);
  EXPECT_EQ(fresh.newLR, 5);
  // Compares the whole row, which pins the defaults of a tile created by reinforcing: Grasslands,
  // tier 1, last active turn 1, no improvement, no unit and the action's own time.
  const SupabaseHexTileRow expected("3:-2", 3, -2, "shard:0:0", "p1", 5, "Grasslands", std::nullopt, std::nullopt, 1,
                                    0, 0, {}, false, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt,
                                    now);
  EXPECT_EQ(at(3, -2), std::optional<SupabaseHexTileRow>(expected));

  put({0, 0, "p2", 11, 2, "Archer", "Town Hall", "NE"});
  // 11 + 5 would be 16, but tier 2 holds 12. The row belongs to p2, yet the call succeeds: this
  // rule does not check the owner and hands the tile to the reinforcing player.
  const auto tier2 = state.executeMockReinforce("p1", HexCoordinate(0, 0), 5, now);
  EXPECT_EQ(tier2.oldLR, 11);
  EXPECT_EQ(tier2.newLR, 12);
  const auto rewritten = *at(0, 0);
  EXPECT_EQ(rewritten.ownerId(), std::optional<std::string>("p1"));
  // Unit, siphon, base improvement and resource node are dropped by the rewrite, while
  // improvement, biome and last active turn survive from the old row.
  EXPECT_EQ(rewritten.unitType(), std::nullopt);
  EXPECT_EQ(rewritten.unitTier(), 1);
  EXPECT_EQ(rewritten.siphonDirection(), std::nullopt);
  EXPECT_EQ(rewritten.baseImprovement(), std::nullopt);
  EXPECT_EQ(rewritten.resourceNode(), std::nullopt);
  EXPECT_EQ(rewritten.improvement(), std::optional<std::string>("Market"));
  EXPECT_EQ(rewritten.biome(), "Tundra");
  EXPECT_EQ(rewritten.lastActiveTurn(), 7);
  EXPECT_EQ(rewritten.updatedAt(), std::optional<Date>(now));

  put({1, 0, "p1", 14});
  // The cap also applies downwards: a tier 1 row holding 14 falls to 10 even though nothing is
  // added.
  const auto over = state.executeMockReinforce("p1", HexCoordinate(1, 0), 0, now);
  EXPECT_EQ(over.oldLR, 14);
  EXPECT_EQ(over.newLR, 10);
  put({2, 0, "p1", 3, 3});
  // A negative amount counts as nothing added, so 3 stays 3 instead of dropping below zero.
  EXPECT_EQ(state.executeMockReinforce("p1", HexCoordinate(2, 0), -4, now).newLR, 3);
}

TEST_F(MockActionsTest, ReinforceFillsToTheCapacityTheRulesGiveEachTier) {
  // The row's constructor clamps the tier into 1...3.
  for (std::int64_t tier : {0, 1, 2, 3, 4}) {
    const std::int64_t q = 20 + tier;
    put({q, 0, "p1", 1, tier});
    // 50 exceeds the capacity of every tier, so the new LR equals the capacity itself. Tiers 0 and
    // 4 must behave like 1 and 3.
    EXPECT_EQ(state.executeMockReinforce("p1", HexCoordinate(q, 0), 50, now).newLR,
              HexTile::maxTileLRCapacity(std::clamp<std::int64_t>(tier, 1, 3)))
        << tier;
  }
}

TEST_F(MockActionsTest, ClaimMovesPowerAndTheUnitFromTheSource) {
  struct Case {
    std::optional<std::int64_t> sourceLR;  // none: no source row
    std::int64_t placed;
    std::int64_t sourceAfter;
  };
  // The claim moves what the source can spare while keeping 1 behind, at least 1 and at most the
  // 10 a tier 1 tile holds. From 5 it places 4 and leaves 1; from 15 it places 10 and leaves 5. A
  // source of 1 still places 1 and keeps its own. Without a source row 1 is placed, and the last
  // number of that case is not read.
  const std::vector<Case> cases = {{5, 4, 1}, {15, 10, 5}, {1, 1, 1}, {std::nullopt, 1, 0}};
  std::int64_t q = 0;
  for (const Case& c : cases) {
    // The step gives each case its own source at (q, 0) and target at (q, 1), so no case sees rows
    // written by an earlier one.
    q += 10;
    if (c.sourceLR) put({q, 0, "p1", *c.sourceLR, 3, "Vanguard"});
    EXPECT_EQ(state.executeMockClaimWild("p1", HexCoordinate(q, 0), HexCoordinate(q, 1), now), c.placed);
    const auto claimed = *at(q, 1);
    EXPECT_EQ(claimed.lr(), c.placed);
    if (c.sourceLR) {
      EXPECT_EQ(at(q, 0)->lr(), c.sourceAfter);
      EXPECT_EQ(at(q, 0)->unitType(), std::nullopt);
      EXPECT_EQ(claimed.unitType(), std::optional<std::string>("Vanguard"));
      // Tier 2 is the source unit's tier; a new row would say 1, so the tier has to travel with
      // the unit.
      EXPECT_EQ(claimed.unitTier(), 2);
    } else {
      // A source that has no row is not created by the claim.
      EXPECT_FALSE(at(q, 0).has_value());
      EXPECT_EQ(claimed.unitType(), std::nullopt);
    }
  }
  EXPECT_EQ(state.executeMockClaimWild("p1", std::nullopt, HexCoordinate(90, 0), now), 1);

  // Someone else's tile is overwritten like a wild one: biome and resources stay.
  put({0, 5, "p2", 7, 3, std::nullopt, "Town Hall"});
  state.executeMockClaimWild("p1", std::nullopt, HexCoordinate(0, 5), now);
  const auto taken = *at(0, 5);
  EXPECT_EQ(taken.ownerId(), std::optional<std::string>("p1"));
  EXPECT_EQ(taken.biome(), "Tundra");
  EXPECT_EQ(taken.naturalResources(), (SupabaseHexTileRow::NaturalResources{{"Wood", 2}}));
  EXPECT_EQ(taken.improvement(), std::nullopt);
  EXPECT_EQ(taken.baseImprovement(), std::nullopt);
  // The tier falls from 3 to 1 and the last active turn from 7 to 1, as on a newly created row.
  EXPECT_EQ(taken.structureTier(), 1);
  EXPECT_EQ(taken.lastActiveTurn(), 1);
}

TEST_F(MockActionsTest, MarchRefusalsWriteNothing) {
  put({0, 0, "p1", 1});
  put({1, 0, "p1", 3});
  put({2, 0, "p2", 5});
  put({0, 1, "p1", 10});
  put({5, 5, "p1", 6});
  put({5, 6, "p1", 10});
  struct Case {
    HexCoordinate source;
    HexCoordinate target;
    GameEngineError error;
  };
  // The order of the checks shows in the second case: (0,0) holds 1 LR and (2,0) belongs to p2,
  // yet the distance is what gets reported. A tile is not adjacent to itself, and a target without
  // a row, as (1,1), counts as not owned. The last two carry their numbers: 2 needed with 1
  // present, and a capacity of 10.
  const std::vector<Case> cases = {
      {{1, 0}, {1, 0}, GameEngineError::TargetNotAdjacentToRegion{}},
      {{0, 0}, {2, 0}, GameEngineError::TargetNotAdjacentToRegion{}},
      {{1, 0}, {1, 1}, GameEngineError::TileNotOwnedByPlayer{}},
      {{2, 0}, {1, 0}, GameEngineError::TileNotOwnedByPlayer{}},
      {{1, 0}, {2, 0}, GameEngineError::TileNotOwnedByPlayer{}},
      {{0, 0}, {1, 0}, GameEngineError::InsufficientSourceTileLR{{0, 0}, 2, 1}},
      {{5, 5}, {5, 6}, GameEngineError::TileAtMaxLRCapacity{{5, 6}, 10}},
  };
  // Taken after the setup and before the first attempt, so that a partial write by any refused
  // march would show in the comparison after the loop.
  const auto before = state.getMockTiles(HexShardID(0, 0));
  for (const Case& c : cases) {
    // The thrown value is caught by hand because its kind and the data in it are compared; the
    // ADD_FAILURE line runs only if nothing was thrown.
    try {
      state.executeMockTransferFriendlyLR("p1", c.source, c.target, now);
      ADD_FAILURE() << c.source.description() << " -> " << c.target.description();
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, c.error) << e.description();
    }
  }
  EXPECT_EQ(state.getMockTiles(HexShardID(0, 0)), before);
  EXPECT_EQ(GameEngineError(GameEngineError::InsufficientSourceTileLR{{0, 0}, 2, 1}).description(),
            "Adjacent tile Hex(0, 0) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it first!");
}

TEST_F(MockActionsTest, MarchMovesPowerAndAUnitIntoAnEmptyTile) {
  put({0, 0, "p1", 9});
  put({1, 0, "p1", 4});
  // The source can spare 8 of its 9, but the target has room for just 6 below its capacity of 10.
  // So 6 move, leaving 3 and 10.
  const auto moved = state.executeMockTransferFriendlyLR("p1", HexCoordinate(0, 0), HexCoordinate(1, 0), now);
  EXPECT_EQ(moved.movedLR, 6);
  EXPECT_EQ(moved.newSourceLR, 3);
  EXPECT_EQ(moved.newTargetLR, 10);
  EXPECT_EQ(at(0, 0)->improvement(), std::optional<std::string>("Market"));

  // A unit moves alone into a full tile without one, and out of a 1-LR tile.
  put({3, 0, "p1", 1, 1, "Medic", std::nullopt, "W"});
  put({4, 0, "p1", 10});
  // With no LR to spare and no room, this march would be refused if there were no unit to move.
  // The unit makes it valid, and both LR values stay as they are.
  const auto unitOnly = state.executeMockTransferFriendlyLR("p1", HexCoordinate(3, 0), HexCoordinate(4, 0), now);
  EXPECT_EQ(unitOnly.movedLR, 0);
  EXPECT_EQ(unitOnly.newSourceLR, 1);
  EXPECT_EQ(unitOnly.newTargetLR, 10);
  EXPECT_EQ(at(3, 0)->unitType(), std::nullopt);
  // The siphon direction is cleared on the source when its unit leaves.
  EXPECT_EQ(at(3, 0)->siphonDirection(), std::nullopt);
  EXPECT_EQ(at(4, 0)->unitType(), std::optional<std::string>("Medic"));
  EXPECT_EQ(at(4, 0)->unitTier(), 2);
}

TEST_F(MockActionsTest, AttackOutcomes) {
  // One attack with its expected outcome. The committed LR leaves the source; a win places the
  // committed LR minus the defence on the target, as 3 against 1 leaves 2 there and 9 behind. A
  // loss wears the defender down instead, from 5 to 3 or 4 in these cases, and never below 1.
  struct Case {
    std::optional<std::int64_t> defenderLR;  // none: no target row
    std::int64_t committed;
    std::optional<double> roll;
    bool won;
    double probability;
    std::optional<std::int64_t> targetAfter;
    std::int64_t sourceAfter;
  };
  // Source rows hold 12 LR at tier 3 (capacity 15).
  const std::vector<Case> cases = {
      {1, 3, 0.999, true, 1.0, 2, 9},
      {std::nullopt, 15, 0.999, true, 1.0, 10, 5},  // overflow of 4 returns to the source
      {5, 5, 0.5, false, 0.5, 3, 7},
      {5, 1, 0.1, false, 0.0, 4, 11},
      {1, 1, 1.0, false, 0.5, 1, 11},  // the roll is clamped below 1 yet still loses at 0.5
      {2, 4, 1.0, true, 1.0, 2, 8},
      {4, 0, 0.0, false, 0.0, 4, 12},
  };
  std::int64_t q = 0;
  for (const Case& c : cases) {
    q += 10;
    put({q, 0, "p1", 12, 3});
    if (c.defenderLR) put({q + 1, 0, "p2", *c.defenderLR});
    // In the case without a target row the defence counts as 1, so 14 of 15 survive. The target
    // keeps 10 and 4 go back. The source, which held 12, is floored at 1 and ends at 5.
    const auto result = state.executeMockAttack("p1", HexCoordinate(q, 0), HexCoordinate(q + 1, 0), c.committed, c.roll,
                                                rolls, now);
    const std::string label = std::to_string(c.committed) + " vs " + std::to_string(c.defenderLR.value_or(-1));
    EXPECT_EQ(result.attackerWon, c.won) << label;
    EXPECT_DOUBLE_EQ(result.winProbability, c.probability) << label;
    EXPECT_EQ(result.attackScore, c.committed);
    EXPECT_EQ(result.defenseScore, c.defenderLR.value_or(1));
    EXPECT_EQ(result.defenderID, c.defenderLR ? std::optional<std::string>("p2") : std::nullopt);
    // With nothing committed no roll is reported, even though the case supplies 0.0, and the
    // attack is lost without changing either tile.
    if (c.committed < 1) {
      EXPECT_EQ(result.combatRoll, std::nullopt);
    } else {
      // A roll wins only when it lies below the probability. Limiting it to 0.999999 makes a
      // probability of 1.0 a certain win even for a roll of 1.0.
      EXPECT_EQ(result.combatRoll, std::optional<double>(std::min(*c.roll, 0.999999))) << label;
    }
    const auto target = at(q + 1, 0);
    EXPECT_EQ(target ? std::optional<std::int64_t>(target->lr()) : std::nullopt, c.targetAfter) << label;
    if (c.won) {
      EXPECT_EQ(target->ownerId(), std::optional<std::string>("p1"));
    }
    EXPECT_EQ(at(q, 0)->lr(), c.sourceAfter) << label;
  }
  // Without a given roll the injected source is drawn.
  put({0, 3, "p1", 12});
  put({1, 3, "p2", 4});
  // 4 against 4 gives a probability of 0.5, and a draw of exactly 0.5 is not below it, so the
  // attack fails.
  const auto drawn = state.executeMockAttack("p1", HexCoordinate(0, 3), HexCoordinate(1, 3), 4, std::nullopt, rolls, now);
  EXPECT_EQ(drawn.combatRoll, std::optional<double>(0.5));
  EXPECT_FALSE(drawn.attackerWon);
  // A roll that is not a number is taken as 0.0 instead of being replaced by a draw.
  EXPECT_EQ(state.executeMockAttack("p1", HexCoordinate(0, 3), HexCoordinate(1, 3), 4, std::nan(""), rolls, now).combatRoll,
            std::optional<double>(0.0));
}

TEST_F(MockActionsTest, ACapturedTileTakesTheSourceUnit) {
  put({0, 0, "p1", 12, 1, "Vanguard", "Town Hall"});
  put({1, 0, "p2", 2, 3, "Archer"});
  // 6 against 2 is a certain win, so the roll does not matter, and 6 - 2 leaves the 4 LR checked
  // at the end.
  ASSERT_TRUE(state.executeMockAttack("p1", HexCoordinate(0, 0), HexCoordinate(1, 0), 6, 0.1, rolls, now).attackerWon);
  const auto source = *at(0, 0);
  EXPECT_EQ(source.unitType(), std::nullopt);
  EXPECT_EQ(source.baseImprovement(), std::nullopt);
  const auto captured = *at(1, 0);
  EXPECT_EQ(captured.unitType(), std::optional<std::string>("Vanguard"));
  EXPECT_EQ(captured.structureTier(), 1);
  // A capture keeps the last active turn of the old row, whereas claiming the tile resets it to 1.
  EXPECT_EQ(captured.lastActiveTurn(), 7);
  EXPECT_EQ(captured.improvement(), std::nullopt);
  EXPECT_EQ(captured.lr(), 4);
}

TEST_F(MockActionsTest, AllyReinforcement) {
  put({0, 0, "p2", 10});
  put({1, 0, "p1", 1, 1, "Archer"});
  put({2, 0, "p2", 4, 1, "Beam", "Town Hall"});
  put({3, 0, "p1", 4});
  // A full target: nothing is written.
  const auto full = state.getMockTiles(HexShardID(0, 0));
  // The target already holds the 10 LR of tier 1, so the call returns 0 before it touches the
  // target or the source.
  EXPECT_EQ(state.executeMockReinforceAlly("p1", HexCoordinate(0, 0), 3, HexCoordinate(3, 0), now), 0);
  EXPECT_EQ(state.getMockTiles(HexShardID(0, 0)), full);
  // An ally tile without a row receives nothing and is not created.
  EXPECT_EQ(state.executeMockReinforceAlly("p1", HexCoordinate(9, 9), 3, std::nullopt, now), 0);
  EXPECT_FALSE(at(9, 9).has_value());

  // A 1-LR source sends nothing and the target stays as it was.
  EXPECT_EQ(state.executeMockReinforceAlly("p1", HexCoordinate(2, 0), 3, HexCoordinate(1, 0), now), 0);
  EXPECT_EQ(at(2, 0)->unitType(), std::optional<std::string>("Beam"));
  // The source row is still written in this case: its Archer is gone although no LR was sent.
  EXPECT_EQ(at(1, 0)->unitType(), std::nullopt);

  // 5 are asked for, but a source of 4 keeps 1 behind, so 3 are sent and the target rises from 4
  // to 7.
  EXPECT_EQ(state.executeMockReinforceAlly("p1", HexCoordinate(2, 0), 5, HexCoordinate(3, 0), now), 3);
  EXPECT_EQ(at(3, 0)->lr(), 1);
  const auto target = *at(2, 0);
  EXPECT_EQ(target.lr(), 7);
  // Unlike a plain reinforcement, helping an ally leaves the tile with its owner. The unit and
  // base improvement are dropped all the same.
  EXPECT_EQ(target.ownerId(), std::optional<std::string>("p2"));
  EXPECT_EQ(target.unitType(), std::nullopt);
  EXPECT_EQ(target.baseImprovement(), std::nullopt);
  // Without a source row the full amount arrives.
  EXPECT_EQ(state.executeMockReinforceAlly("p1", HexCoordinate(2, 0), 2, HexCoordinate(50, 50), now), 2);
}

}  // namespace
}  // namespace tilora
