// The raider step of a turn, the border-raid feed entry and the raider
// look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Starts with the local player but no home base; placeWorld is left to the tests that need one.
// Camps and patrols built here reach the engine only through replaceRaiderShardState.
class RaiderTickTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player(local, 5));
  }

  // Exports the state, changes the turn in the copy and restores it, so the whole engine goes
  // through a snapshot.
  void setTurn(std::int64_t turn) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.currentTurn = turn;
    engine.restore(snapshot);
  }

  // Enters the horde under one id both as an AI faction and as a player. It gets no tile, so it
  // stays landless until a test puts one for it.
  void addRaiderRecord(const std::string& id, HexCoordinate home) {
    engine.aiFactions().insert_or_assign(id, AIFaction(id, "Raiders " + id, AIArchetype::raiderHorde, "#E63946", home));
    addPlayer(player(id, 1, 10, true, home));
  }

  RaiderCamp camp(HexCoordinate at, bool active, std::int64_t strength) {
    return RaiderCamp(UUID::random(ids), at, strength, std::nullopt, 1, 1, active);
  }
  RaiderPatrol patrol(HexCoordinate at, std::int64_t strength) {
    return RaiderPatrol(UUID::random(ids), UUID::random(ids), at, std::nullopt, strength, std::nullopt);
  }
};

// The first pass has no home base; the second has one but runs as an authoritative client. Both
// share one engine, so the second starts from what the first left.
TEST_F(RaiderTickTest, NothingRunsBeforeTheHomeBaseOrOnAServerAuthoritativeClient) {
  for (const bool authoritative : {false, true}) {
    SCOPED_TRACE(authoritative);
    if (authoritative) placeWorld();
    engine.isAuthoritativeMultiplayerClient() = authoritative;
    setTurn(9);
    // With a home base placed, the tick removes a landless horde, as the next test shows, so an
    // unchanged snapshot means it stopped before that step.
    addRaiderRecord("raider-horde-landless", {1, 1});
    for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(1)) put(ownedTile(c, local, 3));
    engine.replaceRaiderShardState({camp({2, 2}, true, 3)}, {patrol({3, 3}, 2)});
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);

    EXPECT_TRUE(engine.processRaidersTick(clock.now()).empty());
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
    EXPECT_EQ(engine.raiderCamps().size(), 1u);
    EXPECT_EQ(engine.raiderPatrols().size(), 1u);
  }
}

TEST_F(RaiderTickTest, LandlessRaidersGoAndANewOneMaySpawnInTheSameShard) {
  placeWorld();
  setTurn(6);
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(1)) put(ownedTile(c, local, 3));
  // A landless raider whose home lies in the local shard, one that still
  // holds a tile elsewhere, and one known only by its id prefix.
  addRaiderRecord("raider-horde-gone", {4, 0});
  addRaiderRecord("raider-horde-far", {200, 0});
  put(ownedTile({200, 0}, "raider-horde-far", 2));
  addPlayer(player("raider-horde-unlisted", 1, 10, true));
  // The peak count is planted through a snapshot and must still read 4 afterwards: removal drops
  // the faction and player entries but not this one.
  GameWorldSnapshot withPeak = engine.exportSnapshot(0, 0);
  withPeak.raiderPeakTileCounts["raider-horde-gone"] = 4;
  engine.restore(withPeak);
  engine.replaceRaiderShardState({camp({2, 2}, true, 3)}, {patrol({3, 3}, 2)});

  const std::vector<AIFaction> spawned = engine.processRaidersTick(clock.now());

  EXPECT_TRUE(engine.raiderCamps().empty());
  EXPECT_TRUE(engine.raiderPatrols().empty());
  EXPECT_FALSE(engine.aiFactions().contains("raider-horde-gone"));
  EXPECT_FALSE(engine.players().contains("raider-horde-gone"));
  EXPECT_EQ(engine.raiderPeakTileCounts().at("raider-horde-gone"), 4);
  EXPECT_TRUE(engine.aiFactions().contains("raider-horde-far"));
  // It owns no tile either, but without a faction record it is not removed.
  EXPECT_TRUE(engine.players().contains("raider-horde-unlisted"));
  // No bounty, no feed entry for the removal: the only entry is the spawn.
  ASSERT_EQ(spawned.size(), 1u);
  // The new home falls in the shard where the removed horde had its own, so a horde dropped in
  // this tick does not keep the shard taken.
  EXPECT_EQ(spawned.front().homeCoordinate.shardID(), HexCoordinate(0, 0).shardID());
  ASSERT_EQ(engine.recentRaiderEvents().size(), 1u);
  EXPECT_EQ(engine.recentRaiderEvents().front().kind(), RaiderIncursionKind::campSpawned);
}

TEST_F(RaiderTickTest, BorderRaidEntries) {
  placeWorld();
  struct Case {
    std::int64_t lrDelta;
    bool captured;
    std::string message;
  };
  // The flag picks the wording: a raid names its loss of 3 in the text, while a capture leaves its
  // -2 to the entry and the payload.
  const Case cases[] = {
      {-3, false, "\U0001F525 Ashfall Raiders raided a border tile (-3 LR)!"},
      {-2, true, "\U0001F3F4\u200D\u2620\uFE0F Ashfall Raiders captured a border tile!"},
  };
  const HexCoordinate at(2, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine.recordRaiderAttackEvent("Ashfall Raiders", at, "victim", c.lrDelta, c.captured, Date(1234));
    // Both passes write to the same engine, so front() finds the right entry only because the
    // newest stands first.
    const RaiderIncursionEvent& entry = engine.recentRaiderEvents().front();
    EXPECT_EQ(entry.kind(), RaiderIncursionKind::borderRaid);
    EXPECT_EQ(entry.coordinate(), at);
    EXPECT_EQ(entry.affectedPlayerID(), "victim");
    EXPECT_EQ(entry.lrDelta(), c.lrDelta);
    EXPECT_EQ(entry.timestamp(), Date(1234));
    const RegionShardEvent& line = engine.shardEventLog().front();
    EXPECT_EQ(line.message, c.message);
    EXPECT_EQ(line.eventType, "raiderBorderRaid");
    // Numbers travel as text, and a capture has no key of its own: the two payloads differ only in
    // lrDelta.
    const RegionShardEvent::Payload payload{{"kind", "borderRaid"},
                                            {"q", "2"},
                                            {"r", "-1"},
                                            {"lrDelta", std::to_string(c.lrDelta)},
                                            {"affectedPlayerID", "victim"}};
    EXPECT_EQ(line.payload, payload);
  }
}

TEST_F(RaiderTickTest, RaiderPresenceReadsOnlyStoredTiles) {
  addRaiderRecord("wolves", {0, 0});  // a raider by its record
  put(ownedTile({1, 0}, "wolves", 1));
  // No record is added for this id, so the look-up has to know the raider by the id alone.
  put(ownedTile({2, 0}, "ai_raider_9", 1));
  put(ownedTile({3, 0}, "rival", 1));
  put(wildTile({4, 0}));
  EXPECT_TRUE(engine.hasRaiderPresence({1, 0}));
  EXPECT_TRUE(engine.hasRaiderPresence({2, 0}));
  EXPECT_FALSE(engine.hasRaiderPresence({3, 0}));
  EXPECT_FALSE(engine.hasRaiderPresence({4, 0}));
  EXPECT_FALSE(engine.hasRaiderPresence({9, 9}));
  EXPECT_FALSE(engine.tiles().contains({9, 9}));
}

TEST_F(RaiderTickTest, CampLookUpSkipsInactiveCampsAndPatrolsTakeTheFirst) {
  const HexCoordinate at(5, 5);
  // The strengths tell which entry was found. At (5, 5) camp 1 is inactive and passed over, and 3
  // comes before 4; among the patrols there, 2 comes before 3.
  engine.replaceRaiderShardState({camp(at, false, 1), camp({6, 6}, true, 2), camp(at, true, 3), camp(at, true, 4)},
                                 {patrol({1, 1}, 1), patrol(at, 2), patrol(at, 3)});
  ASSERT_TRUE(engine.raiderCamp(at));
  EXPECT_EQ(engine.raiderCamp(at)->strengthLR, 3);
  EXPECT_FALSE(engine.raiderCamp({7, 7}));
  ASSERT_TRUE(engine.raiderPatrol(at));
  EXPECT_EQ(engine.raiderPatrol(at)->strengthLR, 2);
  EXPECT_FALSE(engine.raiderPatrol({7, 7}));
}

}  // namespace
}  // namespace tilora
