/*
 * Sends build, upgrade and demolish actions to a real engine and checks the tile, the event line
 * and the refusals. A structure is paid from the stack of the tile it stands on, with 1 LR left
 * behind, and the player's reserve stays as it was. The fixture places an owned home base; tests
 * then put prepared tiles in, dispatch an action and read the tile back, because the engine
 * changes its own stored tile and not the test's copy. Later tests follow the effects on the
 * tutorial, the home base look-ups and the quests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string structureLocal(GameWorldEngine::localPlayerID);
const HexCoordinate structureHome{0, 0};
const HexCoordinate plot{1, 0};

class StructureRulesTest : public ::testing::Test {
 protected:
  // The snapshot goes in first, since restoring puts a whole world in place; the player and the
  // home base are added on top of it.
  void SetUp() override {
    // Follow the shard of the test area so event lines are kept.
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {structureHome.shardID()};
    engine.restore(snapshot);
    engine.registerPlayer(PlayerState(
        {.id = structureLocal, .displayName = "Ada", .factionColorHex = "#EC4899", .lrBalance = 3, .homeBaseCoordinate = structureHome}));
    own(structureHome, 2, true);
  }

  // Replaces the whole tile, so a second call also wipes the structure, tier and unit set before.
  // Landmark and resource node are cleared because a generated tile may carry them. The returned
  // tile is a copy: changes to it count after store().
  HexTile own(HexCoordinate c, std::int64_t lr, bool isHomeBase = false, const std::string& owner = structureLocal) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    t.landmark.reset();
    t.resourceNode.reset();
    engine.setTile(t);
    return t;
  }
  void store(const HexTile& t) { engine.setTile(t); }

  // The action is refused with exactly this error and message, and nothing
  // in the world changes.
  void expectRefused(const GameAction& action, const GameEngineError& expected, const std::string& message) {
    // The whole world is compared, so a refusal after a partial change fails too. ADD_FAILURE does
    // not leave the function, so the comparison also runs when the action was wrongly taken.
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      engine.dispatch(action);
      ADD_FAILURE() << "not refused: " << message;
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, expected);
      EXPECT_EQ(e.description(), message);
    }
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  }

  std::string lastLine() const {
    return engine.shardEventLog().empty() ? std::string() : engine.shardEventLog().front().message;
  }

  // Has to stay above the engine, whose initialiser uses it: members are set up in the order they
  // are declared.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

// These helpers act for the local player unless a test names another, as the refusal and rival
// cases do.
GameAction build(HexCoordinate c, RegionalImprovement i, const std::string& p = structureLocal) {
  return GameAction(GameAction::BuildImprovement{p, c, i});
}
GameAction buildBase(HexCoordinate c, HomeBaseImprovement b, const std::string& p = structureLocal) {
  return GameAction(GameAction::BuildBaseImprovement{p, c, b});
}
GameAction upgrade(HexCoordinate c, const std::string& p = structureLocal) {
  return GameAction(GameAction::UpgradeStructure{p, c});
}
GameAction demolish(HexCoordinate c, const std::string& p = structureLocal) {
  return GameAction(GameAction::DemolishStructure{p, c});
}

RegionalQuest openQuest(const std::string& id, std::int64_t target) {
  return RegionalQuest(id, Playstyle::builder, "Quest", "Objective", target, 0, 1, 1, {}, false, false);
}

// The price is 5, plus 2 for each structure of that kind already owned: 5, 7, 9. The tile must
// hold one more than the price, so with two markets 9 LR is refused and 10 LR leaves 1.
TEST_F(StructureRulesTest, ImprovementCostRisesWithEachOneOfTheSameKind) {
  struct Case {
    int existing;
    std::int64_t cost;
    const char* refusal;
    const char* line;
  };
  const char* tail = "+ LR so 1 LR stays behind and 1+ LR moves in). Stack it first!";
  for (const Case& c : {Case{0, 5, "Adjacent tile Hex(1, 0) only has 5 LR (needs 6", "(-5 stack LR)!"},
                        Case{1, 7, "Adjacent tile Hex(1, 0) only has 7 LR (needs 8", "(-7 stack LR)!"},
                        Case{2, 9, "Adjacent tile Hex(1, 0) only has 9 LR (needs 10", "(-9 stack LR)!"}}) {
    SCOPED_TRACE(c.existing);
    // Structures of the previous pass must not count towards the next price, so each pass starts
    // again from the restored snapshot.
    SetUp();
    for (int i = 0; i < c.existing; ++i) {
      HexTile t = own({-1 - i, 0}, 1);
      t.improvement = RegionalImprovement::market;
      store(t);
    }
    own(plot, c.cost);
    expectRefused(build(plot, RegionalImprovement::market),
                  GameEngineError::InsufficientSourceTileLR{plot, c.cost + 1, c.cost},
                  std::string(c.refusal).append(tail));

    own(plot, c.cost + 1);
    engine.dispatch(build(plot, RegionalImprovement::market));
    const HexTile t = engine.tile(plot);
    EXPECT_EQ(t.lr, 1);
    EXPECT_EQ(t.improvement, RegionalImprovement::market);
    EXPECT_EQ(t.structureTier, 1);
    EXPECT_EQ(t.lastTendedTurn, 1);
    EXPECT_EQ(lastLine(), std::string("Ada built Market on Hex(1, 0) ").append(c.line));
    EXPECT_EQ(engine.players().at(structureLocal).lrBalance, 3) << "paid from the tile, not the reserve";
  }
}

TEST_F(StructureRulesTest, EachImprovementKindIsCountedOnItsOwn) {
  // One spring makes the next spring cost 5 + 2 = 7, while the first market still costs 5. The
  // build below then leaves 8 - 7 = 1.
  HexTile spring = own({-1, 0}, 1);
  spring.improvement = RegionalImprovement::spring;
  store(spring);
  EXPECT_EQ(engine.ownedStructureCount(RegionalImprovement::spring, structureLocal), 1);
  EXPECT_EQ(engine.buildStackCompressionCost(RegionalImprovement::spring, structureLocal), 7);
  EXPECT_EQ(engine.buildStackCompressionCost(RegionalImprovement::market, structureLocal), 5);

  own(plot, 8);
  engine.dispatch(build(plot, RegionalImprovement::spring));
  EXPECT_EQ(engine.tile(plot).lr, 1);
  EXPECT_EQ(lastLine(), "Ada built Spring on Hex(1, 0) (-7 stack LR)!");
}

TEST_F(StructureRulesTest, ImprovementRefusals) {
  // The owned tiles hold 9 LR, more than the 6 a first market needs, so a short stack cannot be
  // the reason for a refusal.
  own({2, 0}, 9, false, "rival");
  HexTile built = own({3, 0}, 9);
  built.improvement = RegionalImprovement::spring;
  store(built);
  // Looking a tile up stores it. Without this line the refused build would be the first to do so,
  // and the comparison of the two worlds would fail.
  engine.tile({4, 0});  // wild, stored beforehand
  own(structureHome, 9, true);   // an empty home base

  const std::string notOwned = "You must own this Liro tile to perform that action.";
  expectRefused(build(plot, RegionalImprovement::market, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
  expectRefused(build({4, 0}, RegionalImprovement::market), GameEngineError::TileNotOwnedByPlayer{}, notOwned);
  expectRefused(build({2, 0}, RegionalImprovement::market), GameEngineError::TileNotOwnedByPlayer{}, notOwned);
  // Refused although the home base is empty: what counts here is the kind of tile, not what
  // already stands on it.
  expectRefused(build(structureHome, RegionalImprovement::market), GameEngineError::HomeBaseRequiresBaseStructure{},
                "Home Base can only host Home Base-specific buildings.");
  expectRefused(build({3, 0}, RegionalImprovement::market), GameEngineError::ImprovementAlreadyPresent{},
                "This tile already has an improvement structure.");
}

TEST_F(StructureRulesTest, BaseBuildingsOnlyOnTheHomeBaseAndFromSixLR) {
  own(plot, 9);
  expectRefused(buildBase(plot, HomeBaseImprovement::townHall), GameEngineError::BaseStructureRequiresHomeBase{},
                "Base buildings can only be built on your Home Base.");
  // 5 LR is the price, but 1 must stay, so 6 is the least that works.
  own(structureHome, 5, true);
  expectRefused(buildBase(structureHome, HomeBaseImprovement::townHall),
                GameEngineError::InsufficientSourceTileLR{structureHome, 6, 5},
                "Adjacent tile Hex(0, 0) only has 5 LR (needs 6+ LR so 1 LR stays behind and 1+ LR moves in). "
                "Stack it first!");

  own(structureHome, 6, true);
  engine.dispatch(buildBase(structureHome, HomeBaseImprovement::healthDepartment));
  HexTile t = engine.tile(structureHome);
  EXPECT_EQ(t.lr, 1);
  EXPECT_EQ(t.baseImprovement, HomeBaseImprovement::healthDepartment);
  EXPECT_EQ(t.structureTier, 1);
  EXPECT_EQ(lastLine(), "Ada built Health Department on Home Base (-5 stack LR)!");
  EXPECT_TRUE(engine.hasHomeBaseBuilding(HomeBaseImprovement::healthDepartment, structureLocal));
  EXPECT_FALSE(engine.hasHomeBaseBuilding(HomeBaseImprovement::townHall, structureLocal));

  // Enough LR for a second building, so the refusal comes from the one that already stands: a home
  // base tile holds one at a time.
  t.lr = 9;
  store(t);
  expectRefused(buildBase(structureHome, HomeBaseImprovement::townHall), GameEngineError::ImprovementAlreadyPresent{},
                "This tile already has an improvement structure.");
}

TEST_F(StructureRulesTest, UpgradesCompressTheStackTierByTier) {
  HexTile t = own(plot, 9);
  t.improvement = RegionalImprovement::market;
  t.turnsNeglected = 4;
  store(t);
  expectRefused(upgrade(plot), GameEngineError::InsufficientSourceTileLR{plot, 10, 9},
                "Adjacent tile Hex(1, 0) only has 9 LR (needs 10+ LR so 1 LR stays behind and 1+ LR moves in). "
                "Stack it first!");

  // The copy still matches the stored tile, since the refusal changed nothing; one more LR is all
  // it lacked.
  t.lr = 10;
  store(t);
  EXPECT_EQ(engine.upgradeStructure(plot, structureLocal), 2);
  HexTile after = engine.tile(plot);
  EXPECT_EQ(after.lr, 1);
  EXPECT_EQ(after.structureTier, 2);
  EXPECT_EQ(after.turnsNeglected, 0);
  // The cap shown already counts the new tier.
  EXPECT_EQ(lastLine(), "Ada upgraded Market on Hex(1, 0) to Tier 2 (Max Cap: 12 LR)!");

  // The second step is dearer: it needs 12 LR instead of 10, and again leaves 1.
  after.lr = 11;
  store(after);
  expectRefused(upgrade(plot), GameEngineError::InsufficientSourceTileLR{plot, 12, 11},
                "Adjacent tile Hex(1, 0) only has 11 LR (needs 12+ LR so 1 LR stays behind and 1+ LR moves in). "
                "Stack it first!");
  after.lr = 12;
  store(after);
  engine.dispatch(upgrade(plot));
  after = engine.tile(plot);
  EXPECT_EQ(after.lr, 1);
  EXPECT_EQ(after.structureTier, 3);

  // 15 LR would cover either step, so the tier is the reason for the refusal.
  after.lr = 15;
  store(after);
  expectRefused(upgrade(plot), GameEngineError::StructureAtMaxTier{plot, 3},
                "Structure at Hex(1, 0) is already at maximum Tier 3.");

  // A tier that is not 1 or 2 has no next step either.
  after.structureTier = 0;
  store(after);
  expectRefused(upgrade(plot), GameEngineError::StructureAtMaxTier{plot, 0},
                "Structure at Hex(1, 0) is already at maximum Tier 0.");
}

TEST_F(StructureRulesTest, HomeBaseBuildingUpgradesUnderItsOwnName) {
  HexTile t = own(structureHome, 10, true);
  t.baseImprovement = HomeBaseImprovement::townHall;
  store(t);
  engine.dispatch(upgrade(structureHome));
  EXPECT_EQ(engine.tile(structureHome).structureTier, 2);
  // A search held at position 0 checks the start of the line and leaves the cap open. Unlike a
  // base build, the upgrade names the tile's coordinate and not "Home Base".
  EXPECT_EQ(lastLine().rfind("Ada upgraded Town Hall on Hex(0, 0) to Tier 2 (Max Cap: ", 0), 0u);
}

TEST_F(StructureRulesTest, UpgradeAndDemolitionOfAnEmptyTileSpeakOfUpgrading) {
  own(plot, 12);
  const std::string message = "No structure present at Hex(1, 0) to upgrade.";
  expectRefused(upgrade(plot), GameEngineError::NoStructurePresent{plot}, message);
  expectRefused(demolish(plot), GameEngineError::NoStructurePresent{plot}, message);
  // A base building stored on an ordinary tile is not a structure there.
  HexTile t = own({2, 0}, 12);
  t.baseImprovement = HomeBaseImprovement::townHall;
  store(t);
  expectRefused(upgrade({2, 0}), GameEngineError::NoStructurePresent{{2, 0}},
                "No structure present at Hex(2, 0) to upgrade.");
  // The plot has no structure either, so the unknown player is noticed first. The rival's tile
  // below shows the same for ownership.
  expectRefused(demolish(plot, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
  own({3, 0}, 12, false, "rival");
  expectRefused(demolish({3, 0}), GameEngineError::TileNotOwnedByPlayer{},
                "You must own this Liro tile to perform that action.");
}

TEST_F(StructureRulesTest, DemolitionRefundsNothingAndCapsTheStack) {
  // Without the structure the tile holds at most 10, so 5 of the 15 LR are lost: the reserve stays
  // at 3. The unit stays on the tile, and the tier falls back to 1.
  HexTile t = own(plot, 15);
  t.improvement = RegionalImprovement::spring;
  t.structureTier = 3;
  t.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
  store(t);
  engine.dispatch(demolish(plot));
  const HexTile after = engine.tile(plot);
  EXPECT_EQ(after.lr, 10);
  EXPECT_FALSE(after.improvement.has_value());
  EXPECT_EQ(after.structureTier, 1);
  EXPECT_EQ(after.combatUnit, CombatUnitState(CombatUnitType::archer, 2));
  EXPECT_EQ(engine.players().at(structureLocal).lrBalance, 3);
  EXPECT_EQ(lastLine(), "Ada demolished Spring on Hex(1, 0).");

  // 4 LR lies below the cap and stays whole. The home base loses its building but not its status.
  HexTile base = own(structureHome, 4, true);
  base.baseImprovement = HomeBaseImprovement::scoutGuild;
  store(base);
  engine.dispatch(demolish(structureHome));
  EXPECT_FALSE(engine.tile(structureHome).baseImprovement.has_value());
  EXPECT_EQ(engine.tile(structureHome).lr, 4);
  EXPECT_TRUE(engine.tile(structureHome).isHomeBase);
  EXPECT_EQ(lastLine(), "Ada demolished Scout Guild on Hex(0, 0).");
}

TEST_F(StructureRulesTest, FirstBuildDuringTheLastTutorialStepCompletesOnboarding) {
  OnboardingState state;
  // The other three steps are already done, so finishing this one completes the tutorial and with
  // it the onboarding.
  state.tutorial = TutorialStateMachine(
      TutorialStep::buildWatchtower, {TutorialStep::claimHub, TutorialStep::marchAdjacent, TutorialStep::reinforceTile});
  engine.setOnboardingState(state);
  own(plot, 6);
  // A market is enough for the step, in spite of the step's name.
  engine.dispatch(build(plot, RegionalImprovement::market));
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::completed);
  EXPECT_TRUE(engine.onboardingState().tutorial.hasCompleted(TutorialStep::buildWatchtower));
  EXPECT_TRUE(engine.onboardingState().hasCompletedOnboarding);
}

TEST_F(StructureRulesTest, BuildsOutsideThatStepLeaveTheTutorialAlone) {
  OnboardingState state;
  // The whole state is compared afterwards, so the build may not be noted as done in advance
  // either.
  state.tutorial = TutorialStateMachine(TutorialStep::reinforceTile, {TutorialStep::claimHub});
  engine.setOnboardingState(state);
  own(plot, 6);
  engine.dispatch(build(plot, RegionalImprovement::market));
  EXPECT_EQ(engine.onboardingState(), state);

  // Nor does another player's build at the local player's step.
  state.tutorial = TutorialStateMachine(TutorialStep::buildWatchtower, {});
  engine.setOnboardingState(state);
  // The rival needs a record, or its build would be refused as coming from an unknown player.
  engine.registerPlayer(PlayerState({.id = "rival",
                                     .displayName = "Rival",
                                     .factionColorHex = "#F59E0B",
                                     .isAI = true,
                                     .lrBalance = 3,
                                     .homeBaseCoordinate = {5, 5}}));
  own({2, 0}, 6, false, "rival");
  engine.dispatch(build({2, 0}, RegionalImprovement::market, "rival"));
  EXPECT_EQ(engine.onboardingState(), state);
}

TEST_F(StructureRulesTest, HomeBaseLookUpsReadOnlyTheFirstHomeBaseTile) {
  EXPECT_EQ(engine.activeBaseImprovement(structureLocal), std::nullopt);
  EXPECT_EQ(engine.synthesizedTacticalSlotCount(structureLocal), 0);
  EXPECT_EQ(engine.activeBaseImprovement("nobody"), std::nullopt);

  // A later hub with a building does not count while the first is empty.
  HexTile hub = own({4, 0}, 3, true);
  hub.baseImprovement = HomeBaseImprovement::synthWorkshop;
  hub.structureTier = 3;
  store(hub);
  EXPECT_EQ(engine.activeBaseImprovement(structureLocal), std::nullopt);
  EXPECT_EQ(engine.synthesizedTacticalSlotCount(structureLocal), 0);
  EXPECT_TRUE(engine.hasHomeBaseBuilding(HomeBaseImprovement::synthWorkshop, structureLocal));

  HexTile base = own(structureHome, 3, true);
  base.baseImprovement = HomeBaseImprovement::synthWorkshop;
  // Tiers 1, 2, 3 give 1, 2, 2 slots.
  for (std::int64_t tier : {1, 2, 3}) {
    base.structureTier = tier;
    store(base);
    EXPECT_EQ(engine.activeBaseImprovement(structureLocal), std::make_pair(HomeBaseImprovement::synthWorkshop, tier));
    EXPECT_EQ(engine.synthesizedTacticalSlotCount(structureLocal), tier >= 2 ? 2 : 1);
  }
  // The loop left the workshop at tier 3, worth 2 slots, and the siege alone takes them away. It
  // is lifted again so that the town hall is judged on its own.
  base.isUnderSiege = true;
  store(base);
  EXPECT_EQ(engine.synthesizedTacticalSlotCount(structureLocal), 0) << "a besieged workshop supplies nothing";
  base.isUnderSiege = false;
  base.baseImprovement = HomeBaseImprovement::townHall;
  store(base);
  EXPECT_EQ(engine.synthesizedTacticalSlotCount(structureLocal), 0);
}

TEST_F(StructureRulesTest, BuildsAndUpgradesMoveQuestsForwardButDemolitionDoesNot) {
  engine.activeQuests() = {openQuest("quest-bld-2", 3), openQuest("quest-bld-1", 1)};
  own(plot, 10);
  engine.dispatch(build(plot, RegionalImprovement::market));
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 1);
  // The build left 1 LR, so the stack is filled up to the 10 that the upgrade needs.
  HexTile t = engine.tile(plot);
  t.lr = 10;
  engine.setTile(t);
  engine.dispatch(upgrade(plot));
  EXPECT_TRUE(engine.activeQuests()[1].isCompleted);

  // The market is gone but the progress still says 1. The base building below measures again,
  // finds no market and brings the figure down to 0: progress here is a fresh count, not a running
  // sum.
  engine.dispatch(demolish(plot));
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 1) << "not re-measured after a demolition";

  own(structureHome, 6, true);
  engine.dispatch(buildBase(structureHome, HomeBaseImprovement::townHall));
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 0) << "re-measured after a base building";
}

}  // namespace
}  // namespace tilora
