// The raider rules the claim rules call: raider
// identification, the peak tile count and the capture bounty.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Pins down what a capturer earns for taking a raider's tile and what is erased when that tile was
// the raider's last. The tests place factions and land in the fixture's world, then report a
// capture to the engine, mostly through one helper that moves the tile first. What land the raider
// still holds selects between a plain tile bounty and a camp clear, which adds a bonus, drops the
// raider's records and writes to both the raider feed and the event log.
const std::string raider = "raider-horde-1";
const HexCoordinate camp{5, 5};

class RaiderCaptureTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    // With a starting reserve of 0, the balance after a single capture equals the bounty that was
    // paid.
    addPlayer(player("p", 0));
  }

  // The faction record and the player record carry different names, so a message shows which of
  // the two it was built from. Where both exist, the tests expect the faction record's name.
  void addRaider(const std::string& id, const std::string& name) {
    engine.aiFactions().insert_or_assign(id, AIFaction(id, name, AIArchetype::raiderHorde, "#000000", camp));
    PlayerState record = player(id, 1, 10, true);
    record.displayName = "Player name of " + id;
    addPlayer(record);
  }

  // Gives the tile to the capturer before calling the engine, so the raider's land is counted
  // without it: a raider placed with no other tile has just lost its last one. The defender's LR
  // is passed separately because the stored tile by then holds the new owner's 1 LR. The result is
  // the whole bounty, camp bonus included.
  std::int64_t capture(HexCoordinate at, std::int64_t defenderLR, bool wasHomeBase, const std::string& from = raider,
                       const std::string& by = "p") {
    put(ownedTile(at, by, 1));
    return engine.handleRaiderTileCaptured(from, at, by, defenderLR, wasHomeBase, clock.now());
  }
};

// None of the first five ids has a faction record, so the text alone decides. The match is
// case-sensitive, and "raider-" without "horde-" is not enough.
TEST_F(RaiderCaptureTest, RaidersAreKnownByTheirRecordElseByTheirIdPrefix) {
  EXPECT_TRUE(engine.isRaiderFaction("raider-horde-7"));
  EXPECT_TRUE(engine.isRaiderFaction("ai_raider_x"));
  EXPECT_FALSE(engine.isRaiderFaction("Raider-horde-7"));
  EXPECT_FALSE(engine.isRaiderFaction("raider-7"));
  EXPECT_FALSE(engine.isRaiderFaction("faction-solaris"));
  // A record decides whatever the id looks like.
  engine.aiFactions().insert_or_assign(
      "raider-horde-tame", AIFaction("raider-horde-tame", "Tame", AIArchetype::pragmaticMerchant, "#111111", camp));
  engine.aiFactions().insert_or_assign("wolves",
                                       AIFaction("wolves", "Wolves", AIArchetype::raiderHorde, "#111111", camp));
  // The id's prefix would say yes; the merchant archetype on the record overrules it.
  EXPECT_FALSE(engine.isRaiderFaction("raider-horde-tame"));
  EXPECT_TRUE(engine.isRaiderFaction("wolves"));
}

TEST_F(RaiderCaptureTest, ThePeakCountOnlyRisesAndIsNotMadeAtZero) {
  engine.updateRaiderPeakTileCount(raider);
  EXPECT_FALSE(engine.raiderPeakTileCounts().contains(raider));
  put(ownedTile({1, 1}, raider));
  put(ownedTile({1, 2}, raider));
  engine.updateRaiderPeakTileCount(raider);
  EXPECT_EQ(engine.raiderPeakTileCounts().at(raider), 2);
  // The raider drops from two tiles to one, yet the peak stays at 2. The camp bonus is worked out
  // from this peak, so wearing a raider down tile by tile does not shrink the final reward.
  engine.setTile(wildTile({1, 2}));
  engine.updateRaiderPeakTileCount(raider);
  EXPECT_EQ(engine.raiderPeakTileCounts().at(raider), 2);
  // Not a raider: nothing.
  put(ownedTile({2, 2}, "rival"));
  engine.updateRaiderPeakTileCount("rival");
  EXPECT_FALSE(engine.raiderPeakTileCounts().contains("rival"));
}

TEST_F(RaiderCaptureTest, ANonRaiderPaysNothing) {
  // Comparing whole snapshots catches a side effect anywhere in the exported state, not just a
  // wrong payment.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  EXPECT_EQ(engine.handleRaiderTileCaptured("rival", camp, "p", 5, true, clock.now()), 0);
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(RaiderCaptureTest, ATileTakenWhileTheRaiderHoldsOthersPaysTheTileBounty) {
  addRaider(raider, "Ironjaw Raiders");
  // This second tile keeps the raider in play. Without it the capture would clear the camp and add
  // the bonus to the 2 LR.
  put(ownedTile({1, 1}, raider));
  EXPECT_EQ(capture(camp, 5, false), 2);
  EXPECT_EQ(playerOf("p").lrBalance, 2);
  EXPECT_TRUE(engine.aiFactions().contains(raider));
  EXPECT_TRUE(engine.recentRaiderEvents().empty());
}

TEST_F(RaiderCaptureTest, TheLastTileClearsTheCampWithTheBonusAndRemovesTheRaider) {
  addRaider(raider, "Ironjaw Raiders");
  // Gives the raider a relation entry, so the later check that the entry is gone has something to
  // prove.
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), raider);
  GameWorldSnapshot s = engine.exportSnapshot(0, 0);
  // Sets a peak of 9 through the snapshot, without placing and losing nine tiles. A third of it,
  // 3, goes into the camp bonus.
  s.raiderPeakTileCounts[raider] = 9;
  engine.restore(s);
  const std::int64_t paid = capture(camp, 5, true);
  EXPECT_EQ(paid, 10);  // 2 + (9 / 3 + 2 + 3)
  EXPECT_EQ(playerOf("p").lrBalance, 10);
  EXPECT_FALSE(engine.aiFactions().contains(raider));
  EXPECT_FALSE(engine.players().contains(raider));
  EXPECT_FALSE(engine.diplomaticRelations().contains(raider));
  EXPECT_FALSE(engine.raiderPeakTileCounts().contains(raider));

  ASSERT_EQ(engine.recentRaiderEvents().size(), 1u);
  const RaiderIncursionEvent& feed = engine.recentRaiderEvents().front();
  EXPECT_EQ(feed.kind(), RaiderIncursionKind::campCleared);
  EXPECT_EQ(feed.coordinate(), camp);
  EXPECT_EQ(feed.affectedPlayerID(), "p");
  EXPECT_EQ(feed.lrDelta(), 10);
  EXPECT_EQ(feed.timestamp(), clock.now());

  // The front of the log is the newest event. Its payload holds numbers as text, unlike the typed
  // fields of the feed entry.
  const RegionShardEvent& event = engine.shardEventLog().front();
  EXPECT_EQ(event.message, "🎆 Name of p defeated Ironjaw Raiders! (+10 LR)");
  EXPECT_EQ(event.eventType, "raiderCampCleared");
  EXPECT_EQ(event.affectedCoordinate, camp);
  EXPECT_EQ(event.payload, (RegionShardEvent::Payload{{"kind", "campCleared"},
                                                      {"q", "5"},
                                                      {"r", "5"},
                                                      {"lrDelta", "10"},
                                                      {"affectedPlayerID", "p"}}));
}

TEST_F(RaiderCaptureTest, WithoutAPeakAndNotAHomeBaseTheCampBonusIsThree) {
  addRaider(raider, "Ironjaw Raiders");
  // A defender of 0 LR still yields a tile bounty of 1. A missing peak adds nothing, and so does a
  // tile that was no home base, which leaves the flat 3.
  EXPECT_EQ(capture(camp, 0, false), 1 + 3);
}

TEST_F(RaiderCaptureTest, TheSeasonalMultiplierRoundsHalvesAwayAndNeverGoesBelowOne) {
  addRaider(raider, "Ironjaw Raiders");
  put(ownedTile({1, 1}, raider));
  engine.seasonalRuleModifiers().raiderBountyMultiplier = 1.5;
  // The base bounty for 0 LR is 1, so 1 × 1.5 = 1.5 rounds up to 2.
  EXPECT_EQ(capture(camp, 0, false), 2);
  engine.seasonalRuleModifiers().raiderBountyMultiplier = 0.25;
  // 1 × 0.25 would round to 0; the floor lifts it to 1. The raider still owns (1, 1), so no camp
  // bonus blurs the result.
  EXPECT_EQ(capture({6, 5}, 0, false), 1);
}

TEST_F(RaiderCaptureTest, TheBountyIgnoresTheReserveCap) {
  addRaider(raider, "Ironjaw Raiders");
  put(ownedTile({1, 1}, raider));
  updatePlayer("p", [](PlayerState& s) { s.lrBalance = 90; });
  // 90 + 3 = 93: the bounty is credited in full.
  EXPECT_EQ(capture(camp, 9, false), 3);
  EXPECT_EQ(playerOf("p").lrBalance, 93);
}

TEST_F(RaiderCaptureTest, NamesFallBackToThePlayerRecordThenToWildRaiders) {
  const std::string named = "ai_raider_named";
  // Only a player record is added, no faction record. The id's prefix makes it a raider, and the
  // name comes from the player record.
  addPlayer(player(named, 1, 10, true));
  capture(camp, 1, false, named);
  EXPECT_EQ(lastEvent(), "🎆 Name of p defeated Name of ai_raider_named! (+4 LR)");
  // This raider has no record of either kind, so the fixed name is used. Both captures pay 1 for
  // the tile and 3 for the camp.
  capture({6, 5}, 1, false, "raider-horde-nameless");
  EXPECT_EQ(lastEvent(), "🎆 Name of p defeated Wild Raiders! (+4 LR)");
}

TEST_F(RaiderCaptureTest, ACapturerWithoutARecordIsPaidNothingButTheBountyIsReported) {
  addRaider(raider, "Ironjaw Raiders");
  // The return value and the message report 5 LR although nobody is credited. No record is created
  // for the capturer, and its raw id stands in for a display name.
  EXPECT_EQ(capture(camp, 4, false, raider, "ghost"), 2 + 3);
  EXPECT_FALSE(engine.players().contains("ghost"));
  EXPECT_EQ(lastEvent(), "🎆 ghost defeated Ironjaw Raiders! (+5 LR)");
}

TEST_F(RaiderCaptureTest, TheFeedKeepsTheNewestFortyAndCountsUnfollowedShards) {
  for (int i = 0; i < 41; ++i) {
    const std::string id = "raider-horde-" + std::to_string(i);
    // Each id is new and holds no land, so every capture counts as a camp clear and adds one feed
    // entry.
    capture({100 + i, 100}, 1, false, id);  // outside the followed shard
  }
  EXPECT_EQ(engine.recentRaiderEvents().size(), 40u);
  // The feed runs newest first: the 41st clear, at q = 140, is in front, and the first, at q =
  // 100, has been pushed out.
  EXPECT_EQ(engine.recentRaiderEvents().front().coordinate(), (HexCoordinate{140, 100}));
  EXPECT_EQ(engine.recentRaiderEvents().back().coordinate(), (HexCoordinate{101, 100}));
  // The count covers all 41 events, not just the 40 the feed retains.
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 41);
}

}  // namespace
}  // namespace tilora
