/*
 * Checks how a tile's lr falls under hostile damage and rises when its owner adds to it. The
 * fixture sets up a local player and a rival; the tests then put tiles into the world, call one
 * engine rule and compare the returned amount with the tile as stored afterwards. Where a call
 * must do nothing, the whole tile map is compared with a copy taken before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;

const std::string tilePowerRival = "rival-b";

class TilePowerRules : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local));
    addPlayer(player(tilePowerRival));
  }
};

TEST_F(TilePowerRules, HostileDamageTakesPowerAndNeutralisesExhaustedTiles) {
  struct Case {
    const char* name;
    std::int64_t lr;
    bool homeBase;
    std::int64_t damage;
    GameWorldEngine::HostileDamageOutcome outcome;
    std::int64_t lrAfter;
  };
  // The outcome's amount is the old lr minus the new one. An ordinary tile stops at 0 and turns
  // wild: 2 lr hit for 3 yields 2 and true. A home base stops at 1, so 2 lr hit for 3 yields 1,
  // and one already at 0 rises to 1, reported as 0 - 1 = -1.
  const Case cases[] = {
      {"runs out", 2, false, 3, {2, true}, 0},
      {"exactly out", 3, false, 3, {3, true}, 0},
      {"survives", 5, false, 3, {3, false}, 2},
      {"home base keeps 1", 2, true, 3, {1, false}, 1},
      {"home base at 1", 1, true, 4, {0, false}, 1},
      {"home base at 0 is lifted", 0, true, 2, {-1, false}, 1},
      {"no damage", 4, false, 0, {0, false}, 4},
  };
  std::int64_t q = 0;
  for (const Case& c : cases) {
    const HexCoordinate at(q++, 3);
    HexTile t = ownedTile(at, tilePowerRival, c.lr, ResourceBundle(0, 2, 0));
    t.isHomeBase = c.homeBase;
    put(t);
    // Reset for each case to just what this tile carries, so losing the tile must leave the rival
    // with nothing.
    engine.setPlayerResources(tilePowerRival, ResourceBundle(0, 2, 0));

    EXPECT_EQ(engine.applyHostileDamage(at, c.damage, local), c.outcome) << c.name;
    EXPECT_EQ(stored(at).lr, c.lrAfter) << c.name;
    EXPECT_EQ(stored(at).ownership.isWild(), c.outcome.neutralized) << c.name;
    // Neutralisation takes the tile's resources off its former owner.
    EXPECT_EQ(engine.resources(tilePowerRival), c.outcome.neutralized ? ResourceBundle() : ResourceBundle(0, 2, 0)) << c.name;
  }
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(TilePowerRules, HostileDamageIgnoresShieldedWildAndMissingTiles) {
  HexTile shielded = ownedTile(HexCoordinate(1, 0), tilePowerRival, 4);
  shielded.starterShieldTurns = 2;
  put(shielded);
  put(wildTile(HexCoordinate(2, 0)));
  const TileMap before = engine.tiles();
  for (const HexCoordinate at : {HexCoordinate(1, 0), HexCoordinate(2, 0), HexCoordinate(9, 9)}) {
    EXPECT_EQ(engine.applyHostileDamage(at, 3, local), GameWorldEngine::HostileDamageOutcome{}) << at.description();
  }
  EXPECT_TRUE(engine.tiles() == before);
  EXPECT_EQ(engine.tiles().find(HexCoordinate(9, 9)), nullptr);
}

TEST_F(TilePowerRules, RaisingAnOwnTileFillsToTheCapAndMarksItTended) {
  struct Case {
    const char* name;
    std::int64_t lr;
    std::int64_t amount;
    std::int64_t added;
    std::int64_t lrAfter;
  };
  // The new lr is lr + amount cut to the cap of 10, and the return value is the gain, floored at
  // 0: 8 + 3 stores 10 and returns 2, while 12 + 1 stores 10 and returns 0, not -2.
  const Case cases[] = {
      {"up to the cap", 8, 3, 2, 10},
      {"room to spare", 4, 3, 3, 7},
      {"over the cap is cut back", 12, 1, 0, 10},
  };
  std::int64_t q = 0;
  for (const Case& c : cases) {
    const HexCoordinate at(q++, 4);
    HexTile t = ownedTile(at, local, c.lr);
    // Stale marks, so the checks below prove that both fields are rewritten even when nothing was
    // added.
    t.turnsNeglected = 4;
    t.lastTendedTurn = -3;
    put(t);
    EXPECT_EQ(engine.raiseOwnedTileLR(at, c.amount, local), c.added) << c.name;
    EXPECT_EQ(stored(at).lr, c.lrAfter) << c.name;
    EXPECT_EQ(stored(at).lastTendedTurn, engine.currentTurn()) << c.name;
    EXPECT_EQ(stored(at).turnsNeglected, 0) << c.name;
  }
}

TEST_F(TilePowerRules, RaisingDoesNothingOnForeignMissingOrWithoutAmount) {
  HexTile foreign = ownedTile(HexCoordinate(1, 0), tilePowerRival, 4);
  // A nonzero count lets the map comparison catch a refused raise that still marks the tile as
  // tended.
  foreign.turnsNeglected = 3;
  put(foreign);
  HexTile own = ownedTile(HexCoordinate(2, 0), local, 4);
  own.turnsNeglected = 3;
  put(own);
  put(wildTile(HexCoordinate(3, 0)));
  const TileMap before = engine.tiles();
  EXPECT_EQ(engine.raiseOwnedTileLR(HexCoordinate(1, 0), 3, local), 0);
  EXPECT_EQ(engine.raiseOwnedTileLR(HexCoordinate(2, 0), 0, local), 0);
  EXPECT_EQ(engine.raiseOwnedTileLR(HexCoordinate(3, 0), 2, local), 0);
  EXPECT_EQ(engine.raiseOwnedTileLR(HexCoordinate(9, 9), 2, local), 0);
  EXPECT_TRUE(engine.tiles() == before);
  EXPECT_EQ(engine.tiles().find(HexCoordinate(9, 9)), nullptr);
}

}  // namespace
}  // namespace tilora
