/*
 * Drives the tutorial's stage machine against a real engine, first along the whole intended path
 * and then through shortcuts and edge cases. After an action the engine applies it, evaluate
 * checks the current stage and moves on while stages are satisfied, and ensureNoSoftlock tops up
 * the player's reserve for the stage just reached. targetCoordinate names the hex to highlight for
 * the current stage and engine state. The last tests cover the session as a plain record: its
 * progress fraction and its JSON form.
 */
#include "core/modes/interactive_tutorial_session.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

namespace tilora {
namespace {

using Stage = InteractiveTutorialStage;
namespace InteractiveTutorialSessionBuilder = InteractiveTutorialScenarioBuilder;

const std::string interactiveTutorialSessionLocal(GameWorldEngine::localPlayerID);
const std::string interactiveTutorialSessionRaider(InteractiveTutorialSessionBuilder::raiderFactionID);

InteractiveTutorialSession freshSession() { return InteractiveTutorialSession(Stage::placeHomeBase, {}, false); }

// Starts in the middle of the tutorial with an empty completed set, so later checks of
// completedStages see just what was cleared during the test.
InteractiveTutorialSession sessionAt(Stage stage) { return InteractiveTutorialSession(stage, {}, false); }

// Some tests dispatch this action and others hand it straight to evaluate, which shows that the
// session reacts to the action itself and not to its effect.
GameAction rangedStrike(HexCoordinate source, HexCoordinate target) {
  return GameAction::LaunchRangedAttack{interactiveTutorialSessionLocal, source, target, RangedAttackKind::archerVolley, 0};
}

class TutorialSession : public ::testing::Test {
 protected:
  // Removes the sources of chance: IDs come from a seeded generator, each combat roll is 0.5 and
  // no random raiders appear. Without this the scripted attack could end differently from run to
  // run.
  void SetUp() override {
    engine.setIDRandomSource(ids);
    engine.combatRollProvider() = [] { return 0.5; };
    engine.suppressRandomRaiderSpawns() = true;
  }

  void restoreFullWorld() {
    engine.restore(InteractiveTutorialSessionBuilder::buildSandboxSnapshot("Ada", "#3B82F6", std::nullopt, std::nullopt, {}, clock));
  }

  // Sets up a tile directly, without dispatching an action. Leaving out the unit or improvement
  // clears whatever the tile had, so a second call on the same tile replaces the first setup
  // instead of adding to it.
  void own(HexCoordinate c, std::int64_t lr, std::optional<CombatUnitState> unit = std::nullopt,
           std::optional<RegionalImprovement> improvement = std::nullopt) {
    engine.withMutableTile(c, [&](HexTile& t) {
      t.ownership = TileOwnership::owned(interactiveTutorialSessionLocal);
      t.lr = lr;
      t.combatUnit = unit;
      t.improvement = improvement;
      t.starterShieldTurns = 0;
    });
  }

  void setReserve(std::int64_t lr) {
    // Works on a copy and registers it again, relying on registration to replace the entry with
    // the same ID. It needs a restored world, as the local player must already exist.
    PlayerState p = engine.players().at(interactiveTutorialSessionLocal);
    p.lrBalance = lr;
    engine.registerPlayer(std::move(p));
  }

  std::int64_t reserve() const { return engine.players().at(interactiveTutorialSessionLocal).lrBalance; }

  // What the tutorial mode does after each of the player's actions.
  std::optional<Stage> play(const GameAction& action) {
    // The order matters: evaluate must see the action's result, and the top-up must come last so
    // that it uses the minimum of the stage just entered, not of the one just cleared.
    engine.dispatch(action);
    const auto cleared = session.evaluate(engine, action);
    session.ensureNoSoftlock(engine);
    return cleared;
  }

  // Members are destroyed in reverse order, so the clock and the ID source, declared before the
  // engine, outlive it.
  ManualClock clock{Date(790'000'000)};
  SeededRandomSource ids{31};
  GameWorldEngine engine{false, 2, clock};
  InteractiveTutorialSession session = freshSession();
};

TEST_F(TutorialSession, PlaysThroughEveryStageWithTheActionTable) {
  engine.restore(InteractiveTutorialSessionBuilder::buildUnplacedSandboxSnapshot("Ada", "#3B82F6", std::nullopt, clock));
  EXPECT_EQ(session.evaluate(engine, std::nullopt), std::nullopt);
  // There is no tile to point at while the player is still choosing where the base goes.
  EXPECT_EQ(session.targetCoordinate(engine), std::nullopt);

  // The player confirms the spot: the full world replaces the first one.
  restoreFullWorld();
  EXPECT_EQ(session.evaluate(engine, std::nullopt), Stage::placeHomeBase);
  EXPECT_EQ(session.currentStage, Stage::stackHomeBase);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(0, 0));

  // The Home Base starts at 1 LR, so adding 3 brings it to the 4 LR that clear this stage.
  EXPECT_EQ(play(GameAction::ReinforceTile{interactiveTutorialSessionLocal, {0, 0}, 3}), Stage::stackHomeBase);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(1, 0));

  EXPECT_EQ(play(GameAction::ClaimWildTile{interactiveTutorialSessionLocal, HexCoordinate(0, 0), {1, 0}}), Stage::claimWildTile);
  EXPECT_EQ(session.currentStage, Stage::buildEconomyToy);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(1, 0));

  // A turn passes without clearing anything.
  engine.processTurn();
  EXPECT_EQ(session.evaluate(engine, std::nullopt), std::nullopt);

  // The claim and the turn decide how much LR the tile holds by now, so the amount is worked out
  // from its present value. A tile at 2 LR, for example, would get 4 more to reach 6.
  const std::int64_t room = 6 - engine.tiles().at({1, 0}).lr;
  // Growing the tile is not enough for this stage; it clears on the improvement that follows.
  EXPECT_EQ(play(GameAction::ReinforceTile{interactiveTutorialSessionLocal, {1, 0}, room}), std::nullopt);
  EXPECT_EQ(play(GameAction::BuildImprovement{interactiveTutorialSessionLocal, {1, 0}, RegionalImprovement::market}), Stage::buildEconomyToy);
  EXPECT_EQ(session.currentStage, Stage::defeatBorderRaider);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(2, 0));
  EXPECT_GE(reserve(), 12);

  play(GameAction::ReinforceTile{interactiveTutorialSessionLocal, {1, 0}, 8});
  engine.processTurn();
  EXPECT_EQ(session.evaluate(engine, std::nullopt), std::nullopt);
  const std::int64_t stack = engine.tiles().at({1, 0}).lr;
  // With at least 4 LR on the tile, the attack below sends 3 or more and leaves 1 behind. Stopping
  // here keeps a weak stack from showing up as a confusing combat failure.
  ASSERT_GE(stack, 4);
  EXPECT_EQ(play(GameAction::LaunchTacticalAttack{interactiveTutorialSessionLocal, {1, 0}, {2, 0}, stack - 1}), Stage::defeatBorderRaider);
  EXPECT_EQ(session.currentStage, Stage::rangedStrikeRaider);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(2, 0));
  // 16 is the reserve minimum of the ranged strike stage, the same figure as in the softlock table
  // below.
  EXPECT_GE(reserve(), 16);

  EXPECT_EQ(play(GameAction::TrainUnit{interactiveTutorialSessionLocal, {2, 0}, CombatUnitType::archer}), std::nullopt);
  // Before the archer existed the highlight was on (2, 0), the place to get a ranged unit. Now
  // that one stands two hexes from (4, 0), the highlight moves to the target.
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(4, 0));

  EXPECT_EQ(play(rangedStrike({2, 0}, {4, 0})), Stage::rangedStrikeRaider);
  EXPECT_EQ(session.currentStage, Stage::completed);
  EXPECT_TRUE(session.hasFiredRangedStrike);
  EXPECT_EQ(session.completedStages,
            (std::set<Stage>{Stage::placeHomeBase, Stage::stackHomeBase, Stage::claimWildTile, Stage::buildEconomyToy,
                             Stage::defeatBorderRaider, Stage::rangedStrikeRaider}));
  EXPECT_EQ(session.progressFraction(), 1.0);

  // Over: nothing moves, nothing is highlighted, nothing is topped up.
  setReserve(0);
  EXPECT_EQ(session.evaluate(engine, rangedStrike({2, 0}, {4, 0})), std::nullopt);
  EXPECT_EQ(session.targetCoordinate(engine), std::nullopt);
  EXPECT_EQ(session.ensureNoSoftlock(engine), 0);
  EXPECT_EQ(reserve(), 0);
}

TEST_F(TutorialSession, HomeBaseMustBePlacedEvenWhenTilesAreOwned) {
  engine.restore(InteractiveTutorialSessionBuilder::buildUnplacedSandboxSnapshot("Ada", "#3B82F6", std::nullopt, clock));
  // 5 LR would be plenty for the next stage, but the first stage depends on the world's
  // placed-base flag and blocks all later ones.
  own({0, 0}, 5);
  EXPECT_EQ(session.evaluate(engine, std::nullopt), std::nullopt);
  EXPECT_EQ(session.currentStage, Stage::placeHomeBase);
  EXPECT_TRUE(session.completedStages.empty());
}

TEST_F(TutorialSession, GrowingAnyTileClearsTheStagesItUnblocks) {
  restoreFullWorld();
  own({1, 0}, 1);
  // Owning (1, 0) already meets the claim stage, yet the session stops at stacking because stages
  // are cleared strictly in order.
  EXPECT_EQ(session.evaluate(engine, std::nullopt), Stage::placeHomeBase);
  EXPECT_EQ(session.currentStage, Stage::stackHomeBase);

  // The claimed tile, not the Home Base, reaches 4 LR.
  own({1, 0}, 4);
  // One call clears two stages here, stacking and claiming, and returns the last of them. A caller
  // that wants each cleared stage has to read completedStages.
  EXPECT_EQ(session.evaluate(engine, std::nullopt), Stage::claimWildTile);
  EXPECT_EQ(session.currentStage, Stage::buildEconomyToy);
  EXPECT_EQ(session.completedStages,
            (std::set<Stage>{Stage::placeHomeBase, Stage::stackHomeBase, Stage::claimWildTile}));
}

TEST_F(TutorialSession, AnyRangedActionClearsTheStrikeStage) {
  restoreFullWorld();
  session = sessionAt(Stage::rangedStrikeRaider);
  EXPECT_EQ(session.evaluate(engine, GameAction::ReinforceTile{interactiveTutorialSessionLocal, {0, 0}, 1}), std::nullopt);
  EXPECT_FALSE(session.hasFiredRangedStrike);

  // Wherever it was aimed, and even though it was never applied.
  EXPECT_EQ(session.evaluate(engine, rangedStrike({0, 0}, {-3, 3})), Stage::rangedStrikeRaider);
  EXPECT_EQ(session.currentStage, Stage::completed);
  EXPECT_EQ(session.completedStages, std::set<Stage>{Stage::rangedStrikeRaider});
}

TEST_F(TutorialSession, AnEarlyStrikeIsRememberedForItsStage) {
  restoreFullWorld();
  session = sessionAt(Stage::defeatBorderRaider);
  // Nothing is cleared, so the result is empty, but the flag is set at once and stays for later
  // calls.
  EXPECT_EQ(session.evaluate(engine, rangedStrike({0, 0}, {2, 0})), std::nullopt);
  EXPECT_TRUE(session.hasFiredRangedStrike);

  own({2, 0}, 3);
  // Capturing (2, 0) clears the raider stage, and the remembered strike clears the next one in the
  // same call, so the later stage is returned.
  EXPECT_EQ(session.evaluate(engine, std::nullopt), Stage::rangedStrikeRaider);
  EXPECT_EQ(session.currentStage, Stage::completed);
}

TEST_F(TutorialSession, CapturingTheDistantTileClearsTheStrikeStage) {
  restoreFullWorld();
  session = sessionAt(Stage::rangedStrikeRaider);
  EXPECT_FALSE(session.isStageSatisfied(Stage::rangedStrikeRaider, engine));
  // Taking (4, 0) is a second way through this stage, and the strike flag stays false because no
  // ranged action took place.
  own({4, 0}, 1);
  EXPECT_EQ(session.evaluate(engine, std::nullopt), Stage::rangedStrikeRaider);
  EXPECT_FALSE(session.hasFiredRangedStrike);
}

TEST_F(TutorialSession, OwnershipTestsOnAnEmptyHexLeaveAWildTile) {
  engine.restore(InteractiveTutorialSessionBuilder::buildUnplacedSandboxSnapshot("Ada", "#3B82F6", std::nullopt, clock));
  // The restored snapshot has no tiles, yet (2, 0) is expected to exist as a wild tile after this
  // question. The presence of a tile therefore says nothing about ownership.
  EXPECT_FALSE(session.isStageSatisfied(Stage::defeatBorderRaider, engine));
  ASSERT_NE(engine.tiles().find({2, 0}), nullptr);
  EXPECT_TRUE(engine.tiles().find({2, 0})->ownership.isWild());
  EXPECT_TRUE(session.isStageSatisfied(Stage::completed, engine));
}

TEST_F(TutorialSession, SoftlockGuardRaisesTheReserveToTheStageMinimum) {
  // The amount added is the stage minimum less the reserve, or 0 if that is negative. For
  // buildEconomyToy at -4 it is 12 + 4 = 16; for rangedStrikeRaider at 20 the reserve stays above
  // its minimum of 16.
  struct Case {
    Stage stage;
    std::int64_t before;
    std::int64_t added;
    std::int64_t after;
  };
  const Case cases[] = {
      {Stage::rangedStrikeRaider, 3, 13, 16}, {Stage::rangedStrikeRaider, 20, 0, 20},
      {Stage::rangedStrikeRaider, 16, 0, 16}, {Stage::claimWildTile, 0, 5, 5},
      {Stage::buildEconomyToy, -4, 16, 12},   {Stage::completed, 0, 0, 0},
  };
  restoreFullWorld();
  for (const Case& c : cases) {
    setReserve(c.before);
    // The event count is taken after setReserve, so it isolates the top-up, which must change the
    // balance without logging an event.
    const auto eventsBefore = engine.shardEventLog().size();
    const InteractiveTutorialSession s = sessionAt(c.stage);
    EXPECT_EQ(s.ensureNoSoftlock(engine), c.added) << rawValue(c.stage) << " from " << c.before;
    EXPECT_EQ(reserve(), c.after) << rawValue(c.stage) << " from " << c.before;
    EXPECT_EQ(engine.shardEventLog().size(), eventsBefore);
  }
}

TEST_F(TutorialSession, SoftlockGuardWithoutALocalPlayerDoesNothing) {
  // No world was restored, so the engine has no players; the guard must return 0 and must not
  // create one.
  EXPECT_EQ(sessionAt(Stage::rangedStrikeRaider).ensureNoSoftlock(engine), 0);
  EXPECT_TRUE(engine.players().empty());
}

TEST_F(TutorialSession, StructureStagePointsAtAnUnbuiltTile) {
  restoreFullWorld();
  session = sessionAt(Stage::buildEconomyToy);
  own({-1, 0}, 2);
  own({1, 0}, 2);
  // The Home Base is unbuilt as well, but claimed tiles come first, and of the two (-1, 0) is
  // chosen before (1, 0).
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(-1, 0));

  own({-1, 0}, 2, std::nullopt, RegionalImprovement::spring);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(1, 0));

  // Only the Home Base is left unbuilt.
  own({1, 0}, 2, std::nullopt, RegionalImprovement::market);
  EXPECT_EQ(session.targetCoordinate(engine), HexCoordinate(0, 0));

  // The tile is edited in place because own() would also overwrite the Home Base's LR and clear
  // its shield.
  engine.withMutableTile({0, 0}, [](HexTile& t) { t.improvement = RegionalImprovement::market; });
  EXPECT_EQ(session.targetCoordinate(engine), std::nullopt);
}

// Three outcomes are possible: the distant target (4, 0) if a ranged unit can fire, the unit's own
// tile if it is in reach but its stack is too thin, and (2, 0) if no unit qualifies.
TEST_F(TutorialSession, StrikeStagePointsAtTheTargetOrTheStackToGrow) {
  const CombatUnitState archer(CombatUnitType::archer, 1);
  const CombatUnitState beam1(CombatUnitType::beam, 1);
  const CombatUnitState beam2(CombatUnitType::beam, 2);
  const CombatUnitState artillery(CombatUnitType::artillery, 1);
  struct Placement {
    HexCoordinate at;
    std::int64_t lr;
    CombatUnitState unit;
  };
  struct Case {
    const char* name;
    std::vector<Placement> units;
    HexCoordinate expected;
  };
  // (2, 0) and (3, -1) are both 2 hexes from (4, 0), but (3, -1) is not on a straight line to it,
  // which matters for a beam. (1, 0) is 3 hexes away, beyond a tier-1 beam but within a tier-2
  // one, and (0, 0) is 4 away, too far for an archer.
  const std::vector<Case> cases = {
      {"no ranged unit", {}, {2, 0}},
      {"archer in range", {{{2, 0}, 1, archer}}, {4, 0}},
      {"artillery in range", {{{2, 0}, 3, artillery}}, {4, 0}},
      {"beam in reach with a thin stack", {{{3, -1}, 1, beam1}}, {3, -1}},
      {"beam off the line with a full stack", {{{3, -1}, 5, beam1}}, {2, 0}},
      {"tier-1 beam out of reach", {{{1, 0}, 1, beam1}}, {2, 0}},
      {"tier-2 beam in reach", {{{1, 0}, 1, beam2}}, {1, 0}},
      {"archer out of range is passed over", {{{0, 0}, 3, archer}, {{3, -1}, 1, beam1}}, {3, -1}},
      {"vanguard is not ranged", {{{2, 0}, 3, CombatUnitState(CombatUnitType::vanguard, 1)}}, {2, 0}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh world, otherwise units placed by earlier rows would still be
    // standing.
    restoreFullWorld();
    session = sessionAt(Stage::rangedStrikeRaider);
    // This must come before the placements: several rows put a unit on (2, 0), and running it
    // afterwards would remove that unit.
    own({2, 0}, 1);
    for (const Placement& p : c.units) own(p.at, p.lr, p.unit);
    EXPECT_EQ(session.targetCoordinate(engine), c.expected) << c.name;
  }
}

// Progress is the stage's position less one, divided by 6, so stage 4 gives 3 / 6 = 0.5. These
// sessions have empty completed sets, so the fraction cannot come from counting cleared stages.
TEST(InteractiveTutorialSessionRecord, ProgressIsThePositionOutOfSix) {
  EXPECT_EQ(sessionAt(Stage::placeHomeBase).progressFraction(), 0.0);
  EXPECT_DOUBLE_EQ(sessionAt(Stage::stackHomeBase).progressFraction(), 1.0 / 6.0);
  EXPECT_EQ(sessionAt(Stage::buildEconomyToy).progressFraction(), 0.5);
  EXPECT_EQ(sessionAt(Stage::completed).progressFraction(), 1.0);
}

TEST(InteractiveTutorialSessionRecord, JsonKeepsTheSetWhateverTheOrder) {
  const InteractiveTutorialSession session(Stage::buildEconomyToy,
                                           {Stage::placeHomeBase, Stage::stackHomeBase, Stage::claimWildTile}, true);
  EXPECT_EQ(InteractiveTutorialSession::fromJson(session.toJson()), session);
  // Stages are saved as their numbers, so renumbering the enum would change what an existing
  // record means.
  EXPECT_EQ(session.toJson().at("currentStage"), Json(4));

  // The array order in the text differs between the two records, but the stages are read into a
  // set, so both must equal the original session.
  const auto a = InteractiveTutorialSession::fromJson(
      Json::parse(R"({"currentStage":4,"completedStages":[3,1,2],"hasFiredRangedStrike":true})"));
  const auto b = InteractiveTutorialSession::fromJson(
      Json::parse(R"({"currentStage":4,"completedStages":[2,3,1],"hasFiredRangedStrike":true})"));
  EXPECT_EQ(a, session);
  EXPECT_EQ(b, session);
}

TEST(InteractiveTutorialSessionRecord, DecodingRefusesMissingKeysAndUnknownStages) {
  // The first three records each lack one key, which must fail instead of falling back to a
  // default. The last two use stage numbers 0 and 8, just outside the valid range, once as the
  // current stage and once inside the list.
  for (const char* bad : {
           R"({"completedStages":[],"hasFiredRangedStrike":false})",
           R"({"currentStage":1,"hasFiredRangedStrike":false})",
           R"({"currentStage":1,"completedStages":[]})",
           R"({"currentStage":0,"completedStages":[],"hasFiredRangedStrike":false})",
           R"({"currentStage":1,"completedStages":[8],"hasFiredRangedStrike":false})",
       }) {
    EXPECT_THROW(InteractiveTutorialSession::fromJson(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

}  // namespace
}  // namespace tilora
