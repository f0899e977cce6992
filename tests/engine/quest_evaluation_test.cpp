// Quest measuring: evaluateQuests re-measures the open regional quests from
// the world state for the acting player, and the local player's starter
// quests.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Builds an open quest with no progress. The style is explorer whatever the id, so a builder or
// strategist quest in these tests is measured by its id and not by its style.
RegionalQuest questEvaluationQuest(const std::string& id, std::int64_t target) {
  return RegionalQuest(id, Playstyle::explorer, "Title of " + id, "Objective", target, 0, 5, 50, {}, false, false);
}

class QuestEvaluationTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player("p"));
    addPlayer(player("rival"));
  }
  // Reads the first quest of the live list, so a test must fill the list before calling it;
  // front() on an empty list is undefined.
  const RegionalQuest& only() const { return engine.activeQuests().front(); }
};

TEST_F(QuestEvaluationTest, WalkDiscoveryCountsTheLargerOfMemoryAndTheWalk) {
  // With no walk under way the three remembered hexes give 3. The walk then reports 7 new tiles,
  // the larger count, and the target of 5 caps the progress at 5.
  engine.activeQuests() = {questEvaluationQuest("quest-exp-1", 5)};
  updatePlayer("p", [](PlayerState& s) { s.discoveredCoordinates = {{0, 0}, {1, 0}, {2, 0}}; });
  engine.evaluateQuests("p");
  EXPECT_EQ(only().currentProgress, 3);
  EXPECT_FALSE(only().isCompleted);
  updatePlayer("p", [](PlayerState& s) {
    s.activeStride = walkOn({0, 0});
    s.activeStride->newlyDiscoveredTilesCount = 7;
  });
  engine.evaluateQuests("p");
  EXPECT_EQ(only().currentProgress, 5);
  EXPECT_TRUE(only().isCompleted);
}

TEST_F(QuestEvaluationTest, StructuresCountImprovementsButNotHomeBaseBuildings) {
  engine.activeQuests() = {questEvaluationQuest("quest-bld-2", 2), questEvaluationQuest("quest-bld-1", 1)};
  // The town hall is stored as a base improvement, apart from the regional improvement field, and
  // must leave both quests at 0 before any real structure is added.
  HexTile townHall = ownedTile({0, 0}, "p");
  townHall.isHomeBase = true;
  townHall.baseImprovement = HomeBaseImprovement::townHall;
  put(townHall);
  engine.evaluateQuests("p");
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 0);
  EXPECT_EQ(engine.activeQuests()[1].currentProgress, 0);

  // The market and the spring make 2 structures for quest-bld-2. quest-bld-1, still at 0 with the
  // town hall alone, completes in the same pass.
  HexTile market = ownedTile({1, 0}, "p");
  market.improvement = RegionalImprovement::market;
  market.structureTier = 2;
  HexTile spring = ownedTile({2, 0}, "p");
  spring.improvement = RegionalImprovement::spring;
  put(market);
  put(spring);
  engine.evaluateQuests("p");
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 2);
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);
  EXPECT_TRUE(engine.activeQuests()[1].isCompleted);
}

TEST_F(QuestEvaluationTest, ASiegeCountsOnlyWhenTheBesiegedTileIsNotThePlayers) {
  engine.activeQuests() = {questEvaluationQuest("quest-str-1", 1)};
  // The player's own besieged tile stays in the world for the whole test, so each later completion
  // has to come from the tile added after it.
  HexTile own = ownedTile({0, 0}, "p");
  own.isUnderSiege = true;
  put(own);
  engine.evaluateQuests("p");
  EXPECT_FALSE(only().isCompleted);

  HexTile wild = wildTile({5, 5});
  wild.isUnderSiege = true;
  put(wild);
  engine.evaluateQuests("p");
  EXPECT_TRUE(only().isCompleted);

  // Completion is permanent, so a new quest is needed to measure the rival's tile. The wild siege
  // is lifted first, otherwise it would complete the quest by itself.
  engine.activeQuests() = {questEvaluationQuest("quest-str-1", 1)};
  wild.isUnderSiege = false;
  put(wild);
  HexTile rivals = ownedTile({6, 6}, "rival");
  rivals.isUnderSiege = true;
  put(rivals);
  engine.evaluateQuests("p");
  EXPECT_TRUE(only().isCompleted);
}

// The siege quest reads the map's index of besieged tiles: a siege laid or
// lifted in place, or brought in by a restore, is seen like one set whole.
TEST_F(QuestEvaluationTest, ASiegeLaidInPlaceOrRestoredIsSeen) {
  engine.activeQuests() = {questEvaluationQuest("quest-str-1", 1)};
  put(ownedTile({6, 6}, "rival"));
  // The siege is laid and lifted before anything is measured. An index entry left behind by the
  // second step would wrongly complete the quest.
  engine.withMutableTile({6, 6}, [](HexTile& t) { t.isUnderSiege = true; });
  engine.withMutableTile({6, 6}, [](HexTile& t) { t.isUnderSiege = false; });
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  engine.evaluateQuests("p");
  EXPECT_FALSE(only().isCompleted);

  // The besieged tile is written into the snapshot and not through the engine, so restore has to
  // bring the index in line with the tiles it loads.
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  HexTile besieged = ownedTile({7, 7}, "rival");
  besieged.isUnderSiege = true;
  snapshot.tiles.set(besieged);
  engine.restore(snapshot);
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  engine.evaluateQuests("p");
  EXPECT_TRUE(only().isCompleted);

  engine.activeQuests() = {questEvaluationQuest("quest-str-1", 1)};
  // The tile at (7, 7) is still besieged but now belongs to p, so a change of owner alone must
  // stop it from counting. The quest is renewed beforehand because the earlier one was already
  // complete.
  engine.withMutableTile({7, 7}, [](HexTile& t) { t.ownership = TileOwnership::owned("p"); });
  engine.evaluateQuests("p");
  EXPECT_FALSE(only().isCompleted);
  // Nothing was put at (8, 8) before; a tile reached first through this call must enter the index
  // like the others.
  engine.withMutableTile({8, 8}, [](HexTile& t) { t.isUnderSiege = true; });
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  engine.evaluateQuests("p");
  EXPECT_TRUE(only().isCompleted);
}

TEST_F(QuestEvaluationTest, LandmarksAndFrontlineUnitsOnOwnedTiles) {
  engine.activeQuests() = {questEvaluationQuest("quest-exp-2", 1), questEvaluationQuest("quest-str-2", 1)};
  // Each half fails for its own reason in the first pass: the archer is p's but does not count as
  // a frontline unit, and the landmark lies on the rival's tile.
  HexTile archer = ownedTile({0, 0}, "p");
  archer.combatUnit = CombatUnitState(CombatUnitType::archer, 3);
  put(archer);
  HexTile rivalLandmark = ownedTile({4, 4}, "rival");
  rivalLandmark.landmark = LandmarkInfo("Tower", LandmarkCategory::publicPark, "+1", 1);
  put(rivalLandmark);
  engine.evaluateQuests("p");
  EXPECT_FALSE(engine.activeQuests()[0].isCompleted);
  EXPECT_FALSE(engine.activeQuests()[1].isCompleted);

  // One tile of p's now carries both a beam and a landmark, which settles both quests in a single
  // pass.
  HexTile beam = ownedTile({1, 0}, "p");
  beam.combatUnit = CombatUnitState(CombatUnitType::beam, 1);
  beam.landmark = LandmarkInfo("Bridge", LandmarkCategory::publicPark, "+1", 1);
  put(beam);
  engine.evaluateQuests("p");
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);
  EXPECT_TRUE(engine.activeQuests()[1].isCompleted);
}

TEST_F(QuestEvaluationTest, CompletionIsPermanentAndOpenProgressCanFall) {
  // The id quest-bld-2b differs from a measured one by its last letter only, so it shows that ids
  // are matched whole and not by their beginning.
  engine.activeQuests() = {questEvaluationQuest("quest-bld-2", 2), questEvaluationQuest("quest-bld-2b", 1)};
  engine.activeQuests().push_back(questEvaluationQuest("quest-exp-1", 10));
  HexTile a = ownedTile({0, 0}, "p");
  a.improvement = RegionalImprovement::market;
  HexTile b = ownedTile({1, 0}, "p");
  b.improvement = RegionalImprovement::spring;
  put(a);
  put(b);
  updatePlayer("p", [](PlayerState& s) { s.discoveredCoordinates = {{0, 0}, {1, 0}, {2, 0}}; });
  engine.evaluateQuests("p");
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);
  EXPECT_EQ(engine.activeQuests()[2].currentProgress, 3);

  // One structure is left, yet the completed quest keeps its 2 of 2. The open discovery quest is
  // measured again and falls from 3 to 1. The change to the local tile reaches the engine through
  // put.
  a.improvement.reset();
  put(a);
  updatePlayer("p", [](PlayerState& s) { s.discoveredCoordinates = {{0, 0}}; });
  engine.evaluateQuests("p");
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 2);
  EXPECT_EQ(engine.activeQuests()[2].currentProgress, 1);
  // An unknown id is left untouched.
  EXPECT_EQ(engine.activeQuests()[1], questEvaluationQuest("quest-bld-2b", 1));
}

TEST_F(QuestEvaluationTest, MeasuringForAnUnknownPlayerChangesNothing) {
  engine.activeQuests() = {questEvaluationQuest("quest-str-1", 1)};
  // A besieged wild tile would complete this quest for a known player, so the untouched quest
  // shows that the unknown id stopped the measuring.
  HexTile wild = wildTile({5, 5});
  wild.isUnderSiege = true;
  put(wild);
  engine.evaluateQuests("stranger");
  EXPECT_EQ(only(), questEvaluationQuest("quest-str-1", 1));
}

TEST_F(QuestEvaluationTest, TheDefaultQuestsAreMeasured) {
  engine.activeQuests() = GameWorldEngine::defaultRegionalQuests();
  HexTile siphon = ownedTile({0, 0}, "p");
  siphon.combatUnit = CombatUnitState(CombatUnitType::siphon);
  put(siphon);
  engine.evaluateQuests("p");
  for (const RegionalQuest& q : engine.activeQuests()) {
    // The comparison works both ways: quest-str-2 must be complete through the siphon, and every
    // other default quest must still be open.
    EXPECT_EQ(q.isCompleted, q.id() == "quest-str-2") << q.id();
  }
}


// The local player's starter quests move on the world facts their goals
// name: each stays open in a world holding only a fresh Home Base and
// completes once its fact is there.
class StarterQuestEvaluationTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    PlayerState me = player(local);
    // The hexes in sight of the home tile are entered as already discovered, as they would be for
    // a settled base. The discovery quests must still read 0 in this world.
    const std::vector<HexCoordinate> seen = HexCoordinate(0, 0).hexesWithin(engine.visionRadius());
    me.discoveredCoordinates = std::set<HexCoordinate>(seen.begin(), seen.end());
    addPlayer(me);
    HexTile home = ownedTile({0, 0}, local, 1);
    home.isHomeBase = true;
    put(home);
    addPlayer(player("rival"));
    // The rival's tile at (9, 0) is there for the first contact case, which places a local tile
    // right beside it.
    put(ownedTile({9, 0}, "rival"));
  }
  // The state is edited as a copy and set back whole. Setting it also measures the new quests,
  // which the late choice test relies on when it makes no call to evaluateQuests.
  void choose(Playstyle style) {
    OnboardingState onboarding = engine.onboardingState();
    onboarding.selectPlaystyle(style);
    engine.setOnboardingState(onboarding);
  }
  // The reference is into the engine's onboarding state, so look the quest up again after each
  // step that may replace that state, as the tests here do.
  const StarterQuest& quest(const std::string& id) const {
    for (const StarterQuest& q : engine.onboardingState().starterQuests) {
      if (q.id() == id) return q;
    }
    throw std::runtime_error("no starter quest " + id);
  }
};

TEST_F(StarterQuestEvaluationTest, EachQuestCompletesOnItsOwnFact) {
  const auto claimNeighbour = [this](std::int64_t lr) { put(ownedTile({1, 0}, local, lr)); };
  // The fact is kept as a function because it must run inside the loop, after the world is reset
  // and the style chosen, and not while the table is being built.
  struct Case {
    Playstyle style;
    const char* id;
    std::function<void()> fact;
  };
  const Case cases[] = {
      {Playstyle::explorer, "starter-exp-1",
       [this] { updatePlayer(local, [](PlayerState& s) { s.activeStride = walkOn({0, 0}); }); }},
      {Playstyle::explorer, "starter-exp-2",
       [this] {
         // These three hexes lie 5 and 6 steps from the home tile, beyond the ones the fixture
         // entered as seen.
         updatePlayer(local, [](PlayerState& s) { s.discoveredCoordinates.insert({{5, 0}, {5, 1}, {6, 0}}); });
       }},
      {Playstyle::explorer, "starter-exp-3",
       [this] {
         updatePlayer(local, [](PlayerState& s) {
           s.activeStride = walkOn({0, 0});
           // The path is extended by 40 hexes in a straight row, from (1, 0) to (40, 0), since
           // this quest looks at the walk itself.
           for (std::int64_t q = 1; q <= 40; ++q) s.activeStride->pathCoordinates.push_back({q, 0});
         });
       }},
      {Playstyle::builder, "starter-bld-1", [&] { claimNeighbour(1); }},
      {Playstyle::builder, "starter-bld-2",
       [this] {
         HexTile market = ownedTile({1, 0}, local, 1);
         market.improvement = RegionalImprovement::market;
         put(market);
       }},
      {Playstyle::builder, "starter-bld-3",
       [this] { engine.withMutableTile({0, 0}, [](HexTile& t) { t.lr = 3; }); }},
      {Playstyle::strategist, "starter-str-1", [&] { claimNeighbour(1); }},
      {Playstyle::strategist, "starter-str-2", [&] { claimNeighbour(2); }},
      {Playstyle::strategist, "starter-str-3",
       [this] {
         // The tile at (8, 0) touches the rival's at (9, 0). The contact check is called
         // explicitly so that the meeting is on record before the quests are measured.
         put(ownedTile({8, 0}, local, 1));
         engine.evaluateFirstContactProximity({8, 0}, local);
       }},
  };
  // Every case returns to this one snapshot, so a tile or walk left by one fact cannot complete
  // the quest of the next.
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine.restore(fresh);
    choose(c.style);
    // Measuring before the fact proves that the quest does not start complete; without this pass,
    // a quest met by the bare Home Base would go unnoticed.
    engine.evaluateQuests(local);
    EXPECT_EQ(quest(c.id).currentProgress, 0);
    EXPECT_FALSE(quest(c.id).isCompleted);
    c.fact();
    engine.evaluateQuests(local);
    EXPECT_TRUE(quest(c.id).isCompleted);
    // A successful claim shows that the measured completion is also what the claim rule accepts.
    EXPECT_TRUE(engine.claimCompletedQuest(c.id, local).has_value());
  }
}

// A style chosen late counts what the player already holds: seven tiles, a
// tier 2 market and a 6-LR base.
TEST_F(StarterQuestEvaluationTest, QuestsChosenLateCountTheWorldAtOnce) {
  engine.withMutableTile({0, 0}, [](HexTile& t) { t.lr = 6; });
  for (HexCoordinate c : HexCoordinate(0, 0).neighbors()) put(ownedTile(c, local, 1));
  // The market comes after the loop because the loop puts a plain tile on each neighbour, (1, 0)
  // included, and would overwrite it.
  engine.withMutableTile({1, 0}, [](HexTile& t) {
    t.improvement = RegionalImprovement::market;
    t.structureTier = 2;
  });
  // The style is chosen last, when the holdings are already in place, and nothing is measured by
  // hand afterwards.
  choose(Playstyle::builder);
  for (const StarterQuest& q : engine.onboardingState().starterQuests) EXPECT_TRUE(q.isCompleted) << q.id();
}

// Growing a tile moves the starter quests that ask for it at once, though
// it moves no regional quest.
TEST_F(StarterQuestEvaluationTest, GrowingATileCountsAtOnce) {
  choose(Playstyle::builder);
  // The base starts at 1 LR and grows by 2 to 3, the same strength that completes starter-bld-3 in
  // the table above. No tile was gained, so starter-bld-1 stays open.
  engine.reinforceTile(local, {0, 0}, 2);
  EXPECT_TRUE(quest("starter-bld-3").isCompleted);
  EXPECT_FALSE(quest("starter-bld-1").isCompleted);
}

// Starter quests belong to the local player: another player's claims leave
// them where they were.
TEST_F(StarterQuestEvaluationTest, AnotherPlayersWorldDoesNotMoveThem) {
  choose(Playstyle::builder);
  // The rival gains a strong second tile and is then measured, which must not reach the local
  // player's builder quests.
  put(ownedTile({9, 1}, "rival", 5));
  engine.evaluateQuests("rival");
  for (const StarterQuest& q : engine.onboardingState().starterQuests) EXPECT_EQ(q.currentProgress, 0) << q.id();
}

}  // namespace
}  // namespace tilora
