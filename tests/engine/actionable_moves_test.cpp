/*
 * Checks which of a player's tiles the engine lists as sources of a useful move, and under which
 * kind. The fixture tests place a few tiles by hand, change one tile, relation or reserve at a
 * time and compare the list with a literal one. The agreement test arms some tiles of random
 * worlds, tries the neighbour moves and ranged shots of each owned tile through the dispatcher,
 * and restores one snapshot before each try. A source must be listed exactly when at least one of
 * those commands is taken, and under a kind that was.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/commands/game_action_coordinates.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/random_move_world.hpp"

namespace tilora {
namespace {

const std::string me = "p";

// Overwrites improvements, structure tier and starter shield after generation, so the expectations
// do not hang on what the generator gave this coordinate. Fields not set here keep their generated
// values.
HexTile actionableMovesOwnedTile(HexCoordinate c, const std::string& owner, std::int64_t lr) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  tile.improvement.reset();
  tile.baseImprovement.reset();
  tile.structureTier = 1;
  tile.starterShieldTurns = 0;
  return tile;
}

// Registers "p" and "q" with a reserve of 5 LR each. Other owners such as "enemy" or "friend"
// exist just as ids on tiles and in relations, without a player record.
class ActionableMovesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* id : {"p", "q"}) {
      engine.registerPlayer(PlayerState({.id = id, .displayName = id, .lrBalance = 5, .maxTileLRLimit = 10}));
    }
  }

  // Surrounds `center` with tiles of `owner` at `lr`.
  void ring(HexCoordinate center, std::int64_t radius, const std::string& owner, std::int64_t lr) {
    // The centre is part of `hexesWithin`, so it is skipped and a tile put there earlier survives.
    // Radius 1 thus sets six tiles.
    for (HexCoordinate c : center.hexesWithin(radius)) {
      if (c != center) engine.setTile(actionableMovesOwnedTile(c, owner, lr));
    }
  }

  // Must stay above `engine`: members are built in declaration order and the engine's initialiser
  // takes the clock.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

// One LR has to stay behind on a source, so a tile with 1 LR and no unit has nothing to send, even
// with wild tiles all round. An unknown player gets an empty list, not an error.
TEST_F(ActionableMovesTest, TilesBelowTwoLRGiveNothing) {
  engine.setTile(actionableMovesOwnedTile({0, 0}, me, 1));
  engine.setTile(actionableMovesOwnedTile({5, 0}, me, 1));
  EXPECT_TRUE(engine.actionableTacticalMoves(me).empty());
  EXPECT_TRUE(engine.actionableTacticalMoves("nobody").empty());
}

// A source gets one entry, with its best kind. (0, 0) also borders five wild tiles, yet it is
// listed as an attack, and the rival's 3 LR against 2 does not matter.
TEST_F(ActionableMovesTest, RivalBeatsWildAndPactPartnersAreNoTargets) {
  engine.setTile(actionableMovesOwnedTile({0, 0}, me, 2));
  engine.setTile(actionableMovesOwnedTile({1, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {0, 0}}}));

  // Every neighbour a pact partner's: nothing to do.
  ring({10, 10}, 1, "friend", 3);
  // With the whole ring owned by "friend" there is no wild tile to expand into, so from here on
  // the result depends on the relation alone.
  engine.setTile(actionableMovesOwnedTile({10, 10}, "q", 5));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "q", "friend");
  EXPECT_TRUE(engine.actionableTacticalMoves("q").empty());
  // A neutral neighbour is no target before war is declared: the rules
  // refuse that attack.
  engine.setDiplomaticRelation(DiplomaticRelation::neutral, "q", "friend");
  EXPECT_TRUE(engine.actionableTacticalMoves("q").empty());
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "q", "friend");
  EXPECT_EQ(engine.actionableTacticalMoves("q"),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {10, 10}}}));
}

// The limit of 10 from `SetUp` is also the capacity of these tier 1 tiles, so a ring at 10 LR is
// full.
TEST_F(ActionableMovesTest, SupplyOnlyWhenAnOwnNeighbourHasRoom) {
  ring({0, 0}, 1, me, 10);
  engine.setTile(actionableMovesOwnedTile({0, 0}, me, 5));
  // The ring tiles themselves border wild tiles, so only the centre matters.
  auto movesFor = [&](HexCoordinate c) -> std::optional<ActionableMoveKind> {
    // Asks for a fresh list on each call, so tile changes between two calls show. No value means
    // that the tile is not listed at all.
    for (const auto& m : engine.actionableTacticalMoves(me)) {
      if (m.source == c) return m.kind;
    }
    return std::nullopt;
  };
  EXPECT_EQ(movesFor({0, 0}), std::nullopt);
  // One LR of room in one neighbour is enough to turn the centre into a supply source.
  engine.setTile(actionableMovesOwnedTile({1, 0}, me, 9));
  EXPECT_EQ(movesFor({0, 0}), ActionableMoveKind::transferSupply);
  // This tile could also supply the centre, which holds 5 of 10 LR, but it borders wild tiles as
  // well: expanding ranks above supplying.
  EXPECT_EQ(movesFor({1, 0}), ActionableMoveKind::expandWild);
}

// The archer tile keeps its 3 LR and its wild neighbours throughout, so the kind changes just with
// what the archer can hit: expand without a target, attack with one, expand again once the target
// is shielded.
TEST_F(ActionableMovesTest, ArcherWithATargetAttacksEvenBesideTheWild) {
  HexTile archer = actionableMovesOwnedTile({0, 0}, me, 3);
  archer.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  engine.setTile(archer);
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::expandWild, {0, 0}}}));
  // Two hexes away: in volley range, not a neighbour.
  engine.setTile(actionableMovesOwnedTile({2, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {0, 0}}}));
  // A shielded target cannot be hit.
  HexTile shielded = actionableMovesOwnedTile({2, 0}, "enemy", 3);
  shielded.starterShieldTurns = 2;
  engine.setTile(shielded);
  EXPECT_EQ(engine.actionableTacticalMoves(me)[0].kind, ActionableMoveKind::expandWild);
}

// Target and source share the same r, so the target lies on a straight line from the beam. At tier
// 2 both beam kinds come back empty; raising the tier to 3 is the one change that brings the
// target into reach.
TEST_F(ActionableMovesTest, BeamRangeAndKindsFollowTheTier) {
  // Four hexes out along a line: only a tier-3 beam reaches that far.
  HexTile beam = actionableMovesOwnedTile({0, 0}, me, 3);
  beam.combatUnit = CombatUnitState(CombatUnitType::beam, 2);
  engine.setTile(beam);
  engine.setTile(actionableMovesOwnedTile({4, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeam, me).empty());
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeamExplode, me).empty());
  beam.combatUnit = CombatUnitState(CombatUnitType::beam, 3);
  engine.setTile(beam);
  EXPECT_EQ(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeam, me),
            (std::vector<HexCoordinate>{{4, 0}}));
  EXPECT_EQ(engine.actionableTacticalMoves(me)[0].kind, ActionableMoveKind::attackRival);
}

// Of the two raider tiles, the one at distance 1 is too close and the one at distance 2 is valid.
// No relation is set here: this raider id is a target without a declared war.
TEST_F(ActionableMovesTest, MortarSkipsAdjacentTilesAndNeedsTwoLR) {
  HexTile artillery = actionableMovesOwnedTile({0, 0}, me, 3);
  artillery.combatUnit = CombatUnitState(CombatUnitType::artillery, 1);
  engine.setTile(artillery);
  engine.setTile(actionableMovesOwnedTile({1, 0}, "raider-horde-1", 3));
  engine.setTile(actionableMovesOwnedTile({0, 2}, "raider-horde-1", 3));
  EXPECT_EQ(engine.validRangedTargets({0, 0}, RangedAttackKind::mortar, me), (std::vector<HexCoordinate>{{0, 2}}));
  // The target stays where it is; with 1 LR on the source there is nothing to commit beyond the LR
  // that stays behind.
  artillery.lr = 1;
  engine.setTile(artillery);
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::mortar, me).empty());
}

// The non-const listing generates and stores the six neighbours it looks at: 1 + 6 = 7 tiles. The
// second call runs on that grown map and must still give the same answer.
TEST_F(ActionableMovesTest, ListingStoresNeighboursAndIsRepeatable) {
  engine.setTile(actionableMovesOwnedTile({0, 0}, me, 2));
  const auto first = engine.actionableTacticalMoves(me);
  EXPECT_EQ(engine.tiles().size(), 7u);
  EXPECT_EQ(engine.actionableTacticalMoves(me), first);
  EXPECT_EQ(first, (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::expandWild, {0, 0}}}));
}

TEST_F(ActionableMovesTest, AUnitThatCanStepOrFireIsListedOnlyWhenTheRulesTakeIt) {
  // A 1 LR tile whose unit can step onto a free own neighbour: the rules
  // move the unit alone.
  HexTile guard = actionableMovesOwnedTile({0, 0}, me, 1);
  guard.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
  engine.setTile(guard);
  // This neighbour is already full at 10 LR, so the entry for (0, 0) cannot come from sending LR.
  // It carries no unit, which leaves room for the vanguard.
  engine.setTile(actionableMovesOwnedTile({1, 0}, me, 10));
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::transferSupply, {0, 0}},
                                                   {ActionableMoveKind::expandWild, {1, 0}}}));

  // An archer on 1 LR with a target two hexes off fires only while the
  // reserve pays the volley.
  HexTile archer = actionableMovesOwnedTile({10, 0}, "q", 1);
  archer.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  engine.setTile(archer);
  engine.setTile(actionableMovesOwnedTile({12, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "q", "enemy");
  EXPECT_EQ(engine.actionableTacticalMoves("q"),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {10, 0}}}));
  // Registering the same id again replaces the stored record, so an edited copy is how the test
  // empties the reserve. The archer's tile and its target stay as they were.
  PlayerState broke = engine.players().at("q");
  broke.lrBalance = 0;
  engine.registerPlayer(broke);
  EXPECT_TRUE(engine.actionableTacticalMoves("q").empty());
}

// ---- Agreement with the dispatcher on random worlds -----------------------

// Whether the dispatcher takes the command on a copy of the world and it
// changes a tile.
bool dispatcherTakes(rules_test::RandomMoveWorld& world, const GameWorldSnapshot& before, const GameAction& action) {
  // Each try starts from the same snapshot; without the restore, an accepted command would change
  // what the next one meets.
  world.replay.restore(before);
  // Copied before the dispatch, as the comparison below needs the old tiles.
  const TileMap tiles = world.replay.tiles();
  try {
    GameActionDispatcher dispatcher;
    dispatcher.dispatch(action, world.replay, rules_test::local, HexCoordinate(0, 0).shardID());
  } catch (const GameEngineError&) {
    // A rule refusal arrives as `GameEngineError`. Another exception type is not caught and fails
    // the test.
    return false;
  }
  for (HexCoordinate c : actionCoordinates(action)) {
    const HexTile now = std::as_const(world.replay).tile(c);
    // A tile that was not stored before is compared with its generated wild form, so storing it
    // during the dispatch does not by itself count as a change.
    const HexTile then = tiles.find(c) ? *tiles.find(c) : HexTile::generateWildTile(c);
    if (now.lr != then.lr || now.ownership != then.ownership || now.combatUnit != then.combatUnit) return true;
  }
  return false;
}

// Checks both directions: no listed source without an accepted command, and no accepted command
// from an unlisted source. `seen` gathers the kinds over all six seeds, so the agreement cannot
// pass with one of the three kinds missing.
TEST(ActionableMovesAgreement, ListsAndLiftsExactlyTheSourcesOfCommandsTheDispatcherTakes) {
  using rules_test::local;
  static constexpr CombatUnitType ranged[] = {CombatUnitType::archer, CombatUnitType::beam,
                                              CombatUnitType::artillery};
  std::set<ActionableMoveKind> seen;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    rules_test::RandomMoveWorld world(seed);
    GameWorldEngine& engine = world.engine;
    // Some own units shoot as well.
    for (const HexCoordinate c : world.cells) {
      const HexTile* t = engine.tiles().find(c);
      if (!t || t->ownership.ownerID() != local || world.pick(0, 4) != 0) continue;
      // Works on a copy, so the pointer into the tile map is not used once `setTile` has changed
      // that map.
      HexTile armed = *t;
      armed.combatUnit = CombatUnitState(ranged[world.pick(0, 2)], world.pick(1, 3));
      engine.setTile(std::move(armed));
    }
    // Taken after the arming, so the replay engine has the same units as the engine that makes the
    // list.
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    std::map<HexCoordinate, ActionableMoveKind> listed;
    for (const ActionableMoveDescriptor& m : std::as_const(engine).actionableTacticalMoves(local)) {
      listed.emplace(m.source, m.kind);
      seen.insert(m.kind);
    }
    for (const HexTile& source : engine.ownedTiles(local)) {
      const HexCoordinate from = source.coordinate();
      const std::string where = "seed " + std::to_string(seed) + " " + from.description();
      // What the dispatcher takes from this source, by the kind a list
      // entry names it.
      std::set<ActionableMoveKind> taken;
      // These two flags record why a source below the LR minimum may still command;
      // `canCommandFrom` is checked against them further down.
      bool unitSteps = false;
      bool fires = false;
      for (const HexCoordinate to : from.neighbors()) {
        const MoveIntent move = std::as_const(engine).moveIntent(from, to, local);
        const std::optional<GameAction> action = move.action(local);
        if (!action || !dispatcherTakes(world, before, *action)) continue;
        // A gift straight to a besieged ally's tile is no move.
        if (move.kind == MoveIntentKind::allyHelp && !move.accepted()) continue;
        unitSteps = unitSteps || (move.kind == MoveIntentKind::transfer && move.unitMoves);
        // Whatever is neither attack nor claim counts as supply, including accepted help to an
        // ally.
        taken.insert(move.kind == MoveIntentKind::attack  ? ActionableMoveKind::attackRival
                     : move.kind == MoveIntentKind::claim ? ActionableMoveKind::expandWild
                                                          : ActionableMoveKind::transferSupply);
      }
      // Every shot the unit could be told to fire at anything in its reach.
      for (const RangedAttackKind kind : allCases<RangedAttackKind>()) {
        if (!source.combatUnit || !unlocksRangedAttack(source.combatUnit->type, kind, source.combatUnit->tier)) {
          continue;
        }
        // A volley commits no LR from the tile, while the other kinds send all but one: a source
        // with 3 LR commits 2.
        const std::int64_t commit = kind == RangedAttackKind::archerVolley ? 0 : source.lr - 1;
        // Targets are not filtered here. Own, wild and too close hexes are tried as well, and the
        // dispatcher decides.
        for (const HexCoordinate target : from.hexesWithin(maxRange(kind, source.combatUnit->tier))) {
          if (dispatcherTakes(world, before, GameAction::LaunchRangedAttack{local, from, target, kind, commit})) {
            taken.insert(ActionableMoveKind::attackRival);
            fires = true;
          }
        }
      }
      // A tile is a command source when it has power to send, a unit the
      // dispatcher would step off it, or a shot it would take.
      EXPECT_EQ(std::as_const(engine).canCommandFrom(from, local),
                source.lr >= GameWorldEngine::minimumSourceLR || unitSteps || fires)
          << where;
      const auto entry = listed.find(from);
      if (taken.empty()) {
        EXPECT_EQ(entry, listed.end()) << where << " is listed with nothing the dispatcher takes";
        continue;
      }
      // An assertion that stops the test, because the next line reads through `entry`.
      ASSERT_NE(entry, listed.end()) << where << " is skipped though the dispatcher takes a command from it";
      // Several kinds may be possible from one source while the list names one, so membership is
      // enough here. The ranking between kinds is pinned by the fixture tests.
      EXPECT_TRUE(taken.contains(entry->second)) << where << " is listed as " << rawValue(entry->second);
    }
  }
  EXPECT_EQ(seen, (std::set<ActionableMoveKind>{ActionableMoveKind::attackRival, ActionableMoveKind::expandWild,
                                               ActionableMoveKind::transferSupply}));
}

// The whole text has to match: the prefix "expand" gives no value.
TEST(ActionableMoveKindText, ReadsOnlyTheThreeRawValues) {
  EXPECT_EQ(enumFromRawValue<ActionableMoveKind>("expandWild"), ActionableMoveKind::expandWild);
  EXPECT_EQ(enumFromRawValue<ActionableMoveKind>("expand"), std::nullopt);
  EXPECT_EQ(rawValue(ActionableMoveKind::transferSupply), "transferSupply");
}

}  // namespace
}  // namespace tilora
