// Placing raiders: when a shard gets one, where its camp goes, how strong
// it starts and what records a spawn writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Checks when the engine places raiders, where their camps land, how strong they start and which
// records a spawn leaves behind. The fixture builds a small world with a local player, and its
// helpers set the turn, hand out land and plant older raiders. Some tests run the balanced pass,
// which decides for itself whether a shard gets a raider; others call the direct spawn or the
// nearby spawn, which skip that decision. Tests that loop over cases usually clear the world
// first, since a raider left from one case would block or shift the next.
const std::string flag = "\U0001F3F4\u200D\u2620\uFE0F";

// A landmark makes a hex unfit for a camp while leaving it unowned, so tests use this to close
// chosen hexes without changing anyone's land or power.
LandmarkInfo plaza() { return LandmarkInfo("Plaza", LandmarkCategory::civicMonument, "+1", 1); }

class RaiderSpawnTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 5));
  }

  // Moves the turn counter without playing any turns, by editing an exported snapshot and
  // restoring it. Whatever a test placed earlier must therefore survive the export and restore.
  void setTurn(std::int64_t turn) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.currentTurn = turn;
    engine.restore(snapshot);
  }

  void own(const std::vector<HexCoordinate>& coordinates, const std::string& owner, std::int64_t lr) {
    for (HexCoordinate c : coordinates) put(ownedTile(c, owner, lr));
  }

  // A raider record homed at `home` that owns `tile`.
  void addActiveRaider(const std::string& id, HexCoordinate home, HexCoordinate tile) {
    // Home and tile are separate because the rules read them separately: the home sets the
    // distance other camps must keep, while owned land is what makes a raider occupy a shard.
    engine.aiFactions().insert_or_assign(id, AIFaction(id, "Old Raiders", AIArchetype::raiderHorde, "#E63946", home));
    addPlayer(player(id, 1, 10, true, home));
    put(ownedTile(tile, id, 1));
  }

  // Runs a real spawn pass, so calling it changes the world: a second call sees the raider placed
  // by the first.
  std::vector<HexCoordinate> spawnedHomes(Date now) {
    std::vector<HexCoordinate> out;
    for (const AIFaction& f : engine.spawnBalancedRaiderFactionsIfNeeded(now)) out.push_back(f.homeCoordinate);
    return out;
  }
};

TEST_F(RaiderSpawnTest, NothingSpawnsBeforeTurnFive) {
  // Four tiles of 9 LR qualify both by count and by power, so the turn number is the one thing
  // holding the spawn back.
  own({{0, 0}, {1, 0}, {0, 1}, {1, 1}}, local, 9);
  setTurn(4);
  EXPECT_TRUE(engine.spawnBalancedRaiderFactionsIfNeeded(clock.now()).empty());
  EXPECT_TRUE(engine.recentRaiderEvents().empty());
  setTurn(5);
  EXPECT_EQ(engine.spawnBalancedRaiderFactionsIfNeeded(clock.now()).size(), 1u);
}

TEST_F(RaiderSpawnTest, AnOwnerQualifiesByTileCountOrByPower) {
  struct Case {
    std::vector<HexCoordinate> tiles;
    std::int64_t lr;
    bool spawns;
  };
  // Either measure is enough. Two tiles of 2 LR give power 4 and fail, while two of 3 LR give 6
  // and pass. Three tiles of 0 LR have a power of only 3, so there it is the tile count that
  // qualifies.
  const Case cases[] = {
      {{{0, 0}, {1, 0}}, 2, false},          // 2 tiles, power 4
      {{{0, 0}, {1, 0}}, 3, true},           // power 6
      {{{0, 0}, {1, 0}, {0, 1}}, 0, true},   // 3 tiles; each counts at least 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lr);
    // Wipes the raider and land of the previous case, which would otherwise block the shard. The
    // player and the turn have to be set again afterwards.
    engine.clearWorldForOnboarding();
    placeWorld();
    setTurn(5);
    addPlayer(player(local, 5));
    own(c.tiles, local, c.lr);
    EXPECT_EQ(engine.spawnBalancedRaiderFactionsIfNeeded(clock.now()).size(), c.spawns ? 1u : 0u);
  }
}

TEST_F(RaiderSpawnTest, AShardHoldsOneLandedRaiderAndALandlessOneDoesNotCount) {
  own({{0, 0}, {1, 0}, {0, 1}}, local, 3);
  setTurn(5);
  // This raider has a faction record but no tile, so it must not use up the shard's single place.
  engine.aiFactions().insert_or_assign(
      "raider-horde-ghost", AIFaction("raider-horde-ghost", "Ghost", AIArchetype::raiderHorde, "#E63946", {9, 9}));
  ASSERT_EQ(spawnedHomes(clock.now()).size(), 1u);
  // The raider just placed now blocks the shard.
  EXPECT_TRUE(engine.spawnBalancedRaiderFactionsIfNeeded(clock.now()).empty());
}

TEST_F(RaiderSpawnTest, ARecentClearOfTheShardHoldsSpawningForFourTurns) {
  const Date clearedAt = clock.now();
  struct Case {
    HexCoordinate clearedHex;
    double secondsLater;
    bool spawns;
  };
  // Four turns of 60 seconds make 240: at 239 seconds the shard is still held, at exactly 240 it
  // is free. The last row passes after only 10 seconds because the hold applies per shard.
  const Case cases[] = {
      {{6, 6}, 239, false},
      {{6, 6}, 240, true},
      {{100, 0}, 10, true},  // a clear in another shard
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsLater);
    engine.clearWorldForOnboarding();
    placeWorld();
    setTurn(5);
    addPlayer(player(local, 5));
    addPlayer(player("p", 0));
    own({{0, 0}, {1, 0}, {0, 1}}, local, 3);
    addActiveRaider("raider-horde-old", c.clearedHex, c.clearedHex);
    // The tile changes hands before the capture is reported, so the old raider is landless and the
    // engine records a camp clear at clearedAt. That entry starts the hold.
    put(ownedTile(c.clearedHex, "p", 1));
    ASSERT_GT(engine.handleRaiderTileCaptured("raider-horde-old", c.clearedHex, "p", 1, true, clearedAt), 0);
    ASSERT_EQ(engine.recentRaiderEvents().front().kind(), RaiderIncursionKind::campCleared);
    // The capturer's tile would itself qualify nothing: one tile of 1 LR.
    EXPECT_EQ(engine.spawnBalancedRaiderFactionsIfNeeded(clearedAt.addingSeconds(c.secondsLater)).size(),
              c.spawns ? 1u : 0u);
  }
}

TEST_F(RaiderSpawnTest, TheCampGoesThreeStepsOutThenTwoThenFourByQThenR) {
  // One tile of 6 LR at the origin; landmarks rule out whole rings.
  struct Case {
    std::vector<std::int64_t> blockedRings;
    HexCoordinate expected;
  };
  // Ring 3 is tried first, then 2, then 4. Within a ring the lowest q wins, then the lowest r:
  // ring 3 has q = -3 with r from 0 to 3, so (-3, 0) comes first.
  const Case cases[] = {
      {{}, {-3, 0}},
      {{3}, {-2, 0}},
      {{2, 3}, {-4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.description());
    engine.clearWorldForOnboarding();
    placeWorld();
    setTurn(5);
    addPlayer(player(local, 5));
    // A single tile of 6 LR qualifies by power alone and leaves just one point to measure the
    // rings from.
    own({{0, 0}}, local, 6);
    // Radius 4 covers every ring the search can use; hexes on rings the case does not name are
    // left open.
    for (HexCoordinate h : HexCoordinate(0, 0).hexesWithin(4)) {
      const std::int64_t ring = h.distance({0, 0});
      if (std::find(c.blockedRings.begin(), c.blockedRings.end(), ring) == c.blockedRings.end()) continue;
      HexTile t = wildTile(h);
      t.landmark = plaza();
      put(t);
    }
    EXPECT_EQ(spawnedHomes(clock.now()), std::vector<HexCoordinate>{c.expected});
  }
}

TEST_F(RaiderSpawnTest, ACampKeepsFourStepsFromAnotherRaidersHome) {
  // The older raider lives in the next shard west, so it does not block
  // this shard; only its distance to the candidates matters.
  struct Case {
    HexCoordinate otherHome;
    HexCoordinate expected;
  };
  // The shard's western edge is q = -32, exactly three steps from the land at (-29, 0). From (-35,
  // 0), hex (-32, 0) is 3 steps away and is rejected, while (-32, 1) is 4 away, so the search
  // moves one r further along the same ring.
  const Case cases[] = {
      {{-35, 0}, {-32, 1}},  // (-32, 0) is 3 from it
      {{-36, 0}, {-32, 0}},  // 4 is far enough
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.otherHome.description());
    engine.clearWorldForOnboarding();
    placeWorld();
    setTurn(5);
    addPlayer(player(local, 5));
    own({{-29, 0}}, local, 6);
    addActiveRaider("raider-horde-old", c.otherHome, c.otherHome);
    // Guards the setup: if both hexes fell in one shard, the older raider would block the spawn
    // outright and the distance rule would go untested.
    ASSERT_NE(c.otherHome.shardID(), HexCoordinate(-29, 0).shardID());
    EXPECT_EQ(spawnedHomes(clock.now()), std::vector<HexCoordinate>{c.expected});
  }
}

TEST_F(RaiderSpawnTest, NamesAndIdsFollowTheHexAndTurn) {
  struct Case {
    HexCoordinate at;
    std::int64_t turn;
    std::string name;
    std::string id;
  };
  // The name follows from a seed of |31q + 17r + turn|, here 5, 36, 66 and 287. The third row sums
  // to -66 before the absolute value is taken. Ids keep the minus sign, hence the double hyphen.
  const Case cases[] = {
      {{0, 0}, 5, "Ironjaw Raiders", "raider-horde-0_0_5"},
      {{1, 0}, 5, "Ashfall Raiders", "raider-horde-1_0_5"},
      {{-3, 1}, 10, "Ashfall Raiders", "raider-horde--3_1_10"},
      {{12, -7}, 34, "Emberfang Raiders", "raider-horde-12_-7_34"},  // |372 - 119 + 34| = 287
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    setTurn(c.turn);
    // The direct spawn applies neither the one-raider-per-shard rule nor the camp spacing: these
    // camps share a shard, and the first two are neighbours.
    const std::optional<AIFaction> raider = engine.spawnRaiderFaction(c.at, 2, 1, clock.now());
    ASSERT_TRUE(raider);
    EXPECT_EQ(raider->name, c.name);
    EXPECT_EQ(raider->id(), c.id);
  }
}

TEST_F(RaiderSpawnTest, AGivenStrengthAndReserveAreFloored) {
  // A strength of 0 is raised to 1, so the camp tile holds some LR, and a reserve of -3 is raised
  // to 0.
  const std::optional<AIFaction> raider = engine.spawnRaiderFaction({4, 4}, 0, -3, clock.now());
  ASSERT_TRUE(raider);
  EXPECT_EQ(stored({4, 4}).lr, 1);
  EXPECT_EQ(playerOf(raider->id()).lrBalance, 0);
}

TEST_F(RaiderSpawnTest, StartingPowerFollowsTheStrongestFactionNearby) {
  // No non-raider land anywhere: the least camp.
  EXPECT_EQ(engine.proportionalRaiderStartingPower({0, 0}), (RaiderStartingPower{1, 1}));
  std::vector<HexCoordinate> rivalTiles;
  // All ten tiles lie within six steps of (4, 1), the farthest being 5 away, so the first lookup
  // finds them as nearby land.
  for (std::int64_t q = 0; q < 10; ++q) rivalTiles.push_back({q, 0});
  own(rivalTiles, "rival", 3);
  // This raider has no record and is recognised by its id prefix. Its 9 LR tile must not affect
  // the result.
  own({{3, 3}}, "raider-horde-x", 9);  // raiders never count
  // 10 tiles + 30 power = 40: a total of 10 split 5 and 5.
  EXPECT_EQ(engine.proportionalRaiderStartingPower({4, 1}), (RaiderStartingPower{5, 5}));
  // From another shard the whole world's land is the pool.
  EXPECT_EQ(engine.proportionalRaiderStartingPower({500, 0}), (RaiderStartingPower{5, 5}));
}

// The pool is chosen in order: land within six steps in the same shard, then the whole shard, then
// the world. Strength is compared only inside the chosen pool, so a weak neighbour outranks a
// strong faction farther off.
TEST_F(RaiderSpawnTest, StartingPowerPrefersTheLandNearbyInTheShardOverStrongerLandFarther) {
  // The shard of the origin spans -32...31 on each axis.
  own({{2, 0}, {3, 0}}, "near", 1);
  std::vector<HexCoordinate> farTiles;
  for (std::int64_t q = -25; q < -15; ++q) farTiles.push_back({q, 20});
  own(farTiles, "far", 5);
  // Close to the shard's edge, but over it.
  own({{32, 0}, {33, 0}, {34, 0}}, "across", 9);
  struct Case {
    HexCoordinate near;
    RaiderStartingPower expected;
  };
  // In the second row the pool holds both the near and the far faction. The expected 10 tiles and
  // 50 power are the stronger faction's alone, not the sum of 12 and 52.
  const Case cases[] = {
      // Within six steps: only the near land counts, though the far land is stronger.
      {{0, 0}, RaiderTuning::proportionalStartingPower(2, 2)},
      // Nothing of the shard within six steps (the land across the edge is
      // another shard's): the whole shard's land is the pool.
      {{30, 0}, RaiderTuning::proportionalStartingPower(10, 50)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.proportionalRaiderStartingPower(c.near), c.expected) << c.near.description();
  }
}

TEST_F(RaiderSpawnTest, AnOwnedOrLandmarkHexIsRefusedWithNoChange) {
  put(ownedTile({2, 0}, local, 1));
  put(ownedTile({3, 0}, "raider-horde-1", 1));
  HexTile landmark = wildTile({4, 0});
  landmark.landmark = plaza();
  put(landmark);
  // Equality with this snapshot at the end shows that three refusals left nothing half-written,
  // neither a player record nor a relation.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  for (HexCoordinate c : {HexCoordinate(2, 0), HexCoordinate(3, 0), HexCoordinate(4, 0)}) {
    EXPECT_FALSE(engine.spawnRaiderFaction(c, std::nullopt, std::nullopt, clock.now())) << c.description();
  }
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  EXPECT_TRUE(engine.recentRaiderEvents().empty());
}

TEST_F(RaiderSpawnTest, ASpawnWritesACompleteHostileFaction) {
  // One faction of each kind the relation step must tell apart: a computer rival, a player without
  // the computer flag and an older raider.
  addPlayer(player("rival", 5, 10, true));
  addPlayer(player("remote", 5));
  addPlayer(player("raider-horde-old", 1, 10, true));
  // A relation between two others, which the spawn must leave as it is.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "raider-horde-old", "rival");
  const HexCoordinate at(70, 0);  // a shard the world does not follow yet; seed 2177
  ASSERT_FALSE(engine.subscribedShards().contains(at.shardID()));
  put(wildTile(at, ResourceBundle(0, 2, 0)));
  setTurn(7);

  // The spawn time, 900, differs from the clock, so the checks on the feed entry and the log line
  // can tell which time each one uses.
  const std::optional<AIFaction> raider = engine.spawnRaiderFaction(at, 3, 2, Date(900));
  ASSERT_TRUE(raider);
  const std::string id = "raider-horde-70_0_7";
  EXPECT_EQ(*raider, AIFaction(id, "Emberfang Raiders", AIArchetype::raiderHorde, "#E63946", at));
  EXPECT_EQ(engine.aiFactions().at(id), *raider);

  const PlayerState& record = playerOf(id);
  EXPECT_EQ(record.displayName, "Emberfang Raiders");
  EXPECT_EQ(record.factionColorHex, "#E63946");
  EXPECT_TRUE(record.isAI);
  EXPECT_EQ(record.lrBalance, 2);
  EXPECT_EQ(record.homeBaseCoordinate, at);
  EXPECT_EQ(record.maxTileLRLimit, 10);
  const std::vector<HexCoordinate> around = at.hexesWithin(2);
  // The raider discovers every hex within two steps, and the spawn must also create those tiles,
  // since only the centre was placed beforehand.
  EXPECT_EQ(record.discoveredCoordinates, std::set<HexCoordinate>(around.begin(), around.end()));
  for (HexCoordinate c : around) EXPECT_TRUE(engine.tiles().contains(c)) << c.description();
  // 1 wood and 1 stone, plus the home tile's own stone.
  EXPECT_EQ(engine.resources(id), ResourceBundle(1, 3, 0));

  const HexTile& home = stored(at);
  EXPECT_EQ(home.ownership, TileOwnership::owned(id));
  EXPECT_TRUE(home.isHomeBase);
  EXPECT_EQ(home.lr, 3);
  // The local player sees the camp at once, although it lies far from his land.
  EXPECT_TRUE(home.discoveredByPlayerIDs.contains(local));
  EXPECT_EQ(engine.raiderPeakTileCounts().at(id), 1);
  // The spawn makes the world follow the camp's shard, which the assertion near the top showed was
  // not followed before.
  EXPECT_TRUE(engine.subscribedShards().contains(at.shardID()));

  // Hostility is set towards both players and the computer rival, but not towards other raiders.
  for (const std::string& other : {local, std::string("rival"), std::string("remote")}) {
    EXPECT_EQ(engine.diplomaticRelation(id, other), DiplomaticRelation::hostile) << other;
  }
  EXPECT_EQ(engine.diplomaticRelation(id, "raider-horde-old"), DiplomaticRelation::neutral);
  EXPECT_EQ(engine.diplomaticRelation("raider-horde-old", "rival"), DiplomaticRelation::pact);

  ASSERT_EQ(engine.recentRaiderEvents().size(), 1u);
  const RaiderIncursionEvent& entry = engine.recentRaiderEvents().front();
  EXPECT_EQ(entry.kind(), RaiderIncursionKind::campSpawned);
  EXPECT_EQ(entry.coordinate(), at);
  EXPECT_EQ(entry.affectedPlayerID(), local);
  // For a spawn this field carries the camp's starting strength, not a payment to the affected
  // player.
  EXPECT_EQ(entry.lrDelta(), 3);
  EXPECT_EQ(entry.timestamp(), Date(900));
  const RegionShardEvent& line = engine.shardEventLog().front();
  EXPECT_EQ(line.message, flag + " Emberfang Raiders established a hostile warcamp nearby!");
  EXPECT_EQ(line.eventType, "raiderCampSpawned");
  // The log line is stamped by the engine's clock, unlike the feed entry, which keeps the time
  // passed to the spawn.
  EXPECT_EQ(line.timestamp, clock.now());
}

TEST_F(RaiderSpawnTest, NearbyWithoutAnyLandMeasuresFromTheOrigin) {
  engine.clearWorldForOnboarding();
  placeWorld();
  // With strength and reserve left out, the starting power is derived from the land around; there
  // is none, so both come out at the minimum of 1.
  const std::optional<AIFaction> raider = engine.spawnRaiderFactionNearby(std::nullopt, std::nullopt,
                                                                          std::nullopt, clock.now());
  ASSERT_TRUE(raider);
  EXPECT_EQ(raider->homeCoordinate, HexCoordinate(-3, 0));
  EXPECT_EQ(stored({-3, 0}).lr, 1);
  EXPECT_EQ(playerOf(raider->id()).lrBalance, 1);
}

TEST_F(RaiderSpawnTest, NearbyFallsBackToAFreeHexIgnoringOtherCamps) {
  // The local home; a raider homed on it (its only tile far away) rules out
  // rings 2 and 3, landmarks rule out ring 4 and the fallback's first hex.
  updatePlayer(local, [](PlayerState& p) { p.homeBaseCoordinate = {0, 0}; });
  put(ownedTile({0, 0}, local, 2));
  // Rings 2 and 3 lie closer than four steps to this raider's home at the origin. Ring 4 is
  // exactly four away and would be allowed, which is why it needs landmarks.
  addActiveRaider("raider-horde-old", {0, 0}, {300, 300});
  for (HexCoordinate h : HexCoordinate(0, 0).hexesWithin(4)) {
    if (h.distance({0, 0}) != 4 && h != HexCoordinate(-3, 0)) continue;
    HexTile t = wildTile(h);
    t.landmark = plaza();
    put(t);
  }
  const std::optional<AIFaction> raider = engine.spawnRaiderFactionNearby(std::nullopt, 2, 1, clock.now());
  ASSERT_TRUE(raider);
  // The fallback drops the spacing rule but still refuses landmarks. (-3, 0) is closed, so it
  // takes the next hex by r, only three steps from the old raider's home.
  EXPECT_EQ(raider->homeCoordinate, HexCoordinate(-3, 1));
}

TEST_F(RaiderSpawnTest, OuterBorderTiles) {
  // Seven tiles: the origin and its six neighbours. Only the origin is fully enclosed, while (1,
  // 0) also touches hexes outside the group.
  own(HexCoordinate(0, 0).hexesWithin(1), local, 1);
  put(ownedTile({5, 5}, "rival", 1));
  EXPECT_FALSE(engine.isOuterBorderTile({0, 0}, local));  // all six neighbours are his
  EXPECT_TRUE(engine.isOuterBorderTile({1, 0}, local));
  // A border tile counts only for its own owner, so asking about another faction's tile gives
  // false.
  EXPECT_FALSE(engine.isOuterBorderTile({1, 0}, "rival"));
  EXPECT_FALSE(engine.isOuterBorderTile({9, 9}, local));  // no tile
  EXPECT_TRUE(engine.isOuterBorderTile({5, 5}, "rival"));
}

}  // namespace
}  // namespace tilora
