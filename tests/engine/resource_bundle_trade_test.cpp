/*
 * Checks an immediate swap of resource bundles between a player and a partner, including what the
 * event log records. The acting player must hold the whole given bundle, whereas the partner side
 * is lenient: it may be short, at war or unknown. The fixture gives p1 a fixed stock of 5, 0 and
 * 4, from which the expected results are derived.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/diplomacy_test_world.hpp"

namespace tilora {
namespace {

using rules_test::player;

// wood, stone, water
class ResourceBundleTradeTest : public diplomacy_test::DiplomacyWorld {
 protected:
  void SetUp() override {
    DiplomacyWorld::SetUp();
    placeWorld();
    addPlayer(player("p1"));
    addPlayer(player("p2", 5, 10, true, {3, 1}));
    engine.setPlayerResources("p1", ResourceBundle(5, 0, 4));
  }
};

TEST_F(ResourceBundleTradeTest, BothBundlesChangeHandsAndThePartnerLosesOnlyWhatItHas) {
  engine.setPlayerResources("p2", ResourceBundle(0, 1, 0));
  const ResourceBundle giving(2, 0, 1);
  const ResourceBundle receiving(0, 3, 0);
  engine.executeResourceBundleTrade(giving, receiving, "p2", "p1");
  // p1 receives all 3 stone although p2 holds just 1: p2's stock stops at zero, while p1 ends at 5
  // - 2, 0 + 3 and 4 - 1.
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(3, 3, 3));
  EXPECT_EQ(engine.resources("p2"), ResourceBundle(2, 0, 1));
  EXPECT_EQ(lastEvent(), joined({"\U0001F91D Trade completed with Name of p2: Exchanged ", giving.summaryText(),
                                 " for ", receiving.summaryText(), "."}));
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(0, 0));
  EXPECT_EQ(playerOf("p1").diplomacyKarma, 0);
}

TEST_F(ResourceBundleTradeTest, NoRelationOrPartnerIsNeeded) {
  engine.declareWar("p2", "p1");
  // The unknown partner supplies the wood, yet no resource entry is created for it.
  engine.executeResourceBundleTrade({}, ResourceBundle(1, 0, 0), "nobody", "p1");
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(6, 0, 4));
  EXPECT_FALSE(engine.playerResources().contains("nobody"));
  EXPECT_EQ(lastEvent(), joined({"\U0001F91D Trade completed with nobody: Exchanged None for ",
                                 ResourceBundle(1, 0, 0).summaryText(), "."}));
  // A stranger's line has no place: it goes to shard (0, 0) without one.
  engine.executeResourceBundleTrade({}, {}, "p2", "stranger");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, std::nullopt);
  EXPECT_EQ(engine.shardEventLog().front().shardID, HexShardID(0, 0));
}

TEST_F(ResourceBundleTradeTest, TradingWithOneselfUndoesItself) {
  // Both halves act on the same stock, so 2 wood and 3 water leave and return.
  engine.executeResourceBundleTrade(ResourceBundle(2, 0, 0), ResourceBundle(0, 0, 3), "p1", "p1");
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(5, 0, 4));
}

TEST_F(ResourceBundleTradeTest, AShortGiverIsRefusedWithTheWholeBundle) {
  const ResourceBundle giving(1, 2, 0);
  // p1 has the wood but no stone; the error still names the full bundle, not just the shortage.
  expectRefusedUnchanged([&] { engine.executeResourceBundleTrade(giving, {}, "p2", "p1"); },
                         missingResources(giving));
}

}  // namespace
}  // namespace tilora
