// Asking whether a command would be taken: the answer is the dispatcher's,
// the world is left exactly as it was (tiles, players, revision, the sources
// of ids and rolls), and the preview tells what the command would move.
#include <gtest/gtest.h>

#include <string>

#include "core/dispatch/command_check.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/support/random_tile_world.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;
using A = GameAction;
using E = GameEngineError;

const std::string rival = "rival-b";

// A small world for single commands: the local player's home base with 6 at the centre, a wild
// tile to the east and a rival's tile with 3 to the west. The relation to the rival starts
// neutral, so tests that need a fight must declare or set hostility themselves.
class CommandCheckTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 12));
    addPlayer(player(rival, 4));
    HexTile home = ownedTile(source, local, 6);
    home.isHomeBase = true;
    put(home);
    put(wildTile(east));
    put(ownedTile(west, rival, 3));
    // Each draw is counted, so a test can tell whether a check consumed a roll that belongs to the
    // real fight.
    engine.combatRollProvider() = [this] {
      ++rollsDrawn;
      return 0.5;
    };
  }

  const HexCoordinate source{0, 0};
  const HexCoordinate east{1, 0};
  const HexCoordinate west{-1, 0};
  int rollsDrawn = 0;
};

// Snapshots and the revision are taken before the checks and compared afterwards. Both checks run
// against the same untouched world, so the claim's cost does not reduce what the reinforcement can
// use.
TEST_F(CommandCheckTest, AnAcceptedCommandIsPreviewedAndChangesNothing) {
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  const std::uint64_t revision = engine.revision();
  // A twin of the fixture's id source. It must have the same seed, and nothing may have drawn from
  // the fixture's source yet; only then does its first value predict the next id of the world.
  SeededRandomSource sameIDs{7};
  const std::uint64_t nextID = sameIDs.nextBits();

  const CommandCheck claim = checkCommand(engine, A::ClaimWildTile{local, source, east});
  ASSERT_TRUE(claim.accepted()) << claim.refusalText();
  EXPECT_EQ(claim.preview.target, east);
  EXPECT_EQ(claim.preview.source, source);
  // The claim moves 5 of the home's 6 to the wild tile and leaves 1 behind, so the two changes
  // cancel out.
  EXPECT_EQ(claim.preview.sourceLRChange, -5);
  EXPECT_EQ(claim.preview.targetLRChange, 5);

  const CommandCheck grow = checkCommand(engine, A::ReinforceTile{local, source, 2});
  ASSERT_TRUE(grow.accepted()) << grow.refusalText();
  // Reinforcement is paid from the player's reserve, not from a neighbouring tile.
  EXPECT_EQ(grow.preview.reserveLRCost, 2);
  EXPECT_EQ(grow.preview.targetLRChange, 2);

  EXPECT_EQ(engine.revision(), revision);
  const GameWorldSnapshot after = engine.exportSnapshot(0, 0);
  EXPECT_EQ(after.players, before.players);
  EXPECT_EQ(after.shardEventLog, before.shardEventLog);
  EXPECT_EQ(std::vector<HexTile>(after.tiles.begin(), after.tiles.end()),
            std::vector<HexTile>(before.tiles.begin(), before.tiles.end()));
  // The world's own id source was not drawn on.
  EXPECT_EQ(ids.nextBits(), nextID);
}

TEST_F(CommandCheckTest, AFightIsForecastWithoutDrawingTheWorldsRoll) {
  // Needed because the attack is refused while the relation is neutral.
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, rival);
  const A attack = A::LaunchTacticalAttack{local, source, west, 5};
  const CommandCheck check = checkCommand(engine, attack);
  ASSERT_TRUE(check.accepted()) << check.refusalText();
  // The forecast must equal the engine's own calculation for the same source, target and amount,
  // not an estimate kept separately.
  EXPECT_EQ(check.preview.odds, engine.calculateCombatOdds(source, west, 5));
  EXPECT_EQ(rollsDrawn, 0);
}

// The form with two commands asks about the second as if the first had already been carried out,
// and still leaves the world alone.
TEST_F(CommandCheckTest, TheRefusalIsTheDispatchersAndAFirstCommandCountsBeforeIt) {
  const A attack = A::LaunchTacticalAttack{local, source, west, 5};
  const A declare = A::DeclareWar{local, rival};
  // Neutral: the attack alone waits for war; after the declaration it goes.
  const CommandCheck alone = checkCommand(engine, attack);
  ASSERT_FALSE(alone.accepted());
  GameActionDispatcher dispatcher(8, 8, clock, ids);
  try {
    dispatcher.dispatch(attack, engine, local, west.shardID());
    ADD_FAILURE() << "the dispatcher took the attack";
  } catch (const GameEngineError& refusal) {
    EXPECT_EQ(alone.refusal, refusal);
  }
  EXPECT_TRUE(checkCommand(engine, declare, attack).accepted());
  // The declaration took effect only within the check; the real relation is still neutral.
  EXPECT_EQ(engine.diplomaticRelation(local, rival), DiplomaticRelation::neutral);

  // A refused first command is the answer.
  const CommandCheck badFirst = checkCommand(engine, A::ReinforceTile{local, west, 1}, declare);
  EXPECT_EQ(badFirst.refusal, E(E::TileNotOwnedByPlayer{}));
}

TEST_F(CommandCheckTest, TheRespawnIsAnsweredAsTheRuleAnswersItAndChangesNothing) {
  // Not wiped out yet: the rule turns it down.
  EXPECT_EQ(checkRespawn(engine, local, east).refusal, E(E::NotWipedOut{}));
  // Turning the home wild removes the local player's only tile, which is what makes a respawn
  // possible.
  put(wildTile(source));
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  // Being wiped out is not enough: the rival's tile is no valid place to settle.
  EXPECT_EQ(checkRespawn(engine, local, west).refusal, E(E::SettlerTargetMustBeWild{}));
  const CommandCheck check = checkRespawn(engine, local, east);
  ASSERT_TRUE(check.accepted()) << check.refusalText();
  const GameWorldSnapshot after = engine.exportSnapshot(0, 0);
  EXPECT_EQ(after.players, before.players);
  EXPECT_EQ(std::vector<HexTile>(after.tiles.begin(), after.tiles.end()),
            std::vector<HexTile>(before.tiles.begin(), before.tiles.end()));
  // The preview is what the rule then does.
  const std::int64_t reserve = engine.players().at(local).lrBalance;
  // Reserve and tile are read before the respawn so that the differences below measure the real
  // rule. The check has to come earlier still, as the respawn changes the very state it was asked
  // about.
  const std::int64_t lr = engine.tile(east).lr;
  engine.respawnWipedPlayer(local, east);
  EXPECT_EQ(check.preview.target, east);
  EXPECT_EQ(check.preview.reserveLRCost, reserve - engine.players().at(local).lrBalance);
  EXPECT_EQ(check.preview.targetLRChange, engine.tile(east).lr - lr);
}

// Once the match or chapter has its result, every command and local rule is
// refused with that reason, by the check as by the dispatcher, and the world
// stays as it was; without the result the same commands are taken.
TEST_F(CommandCheckTest, AFinishedSessionRefusesEveryCommandWithItsReason) {
  // With peace the attack in the list would be refused for another reason, and the first loop
  // expects each command to be accepted.
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, rival);
  const std::vector<A> commands{
      A::ReinforceTile{local, source, 1},
      A::ClaimWildTile{local, source, east},
      A::LaunchTacticalAttack{local, source, west, 3},
      A::DeclareWar{local, "rival-c"},
      A::ProcessTurn{},
  };
  // Shows that the refusals below come from the finished session alone. Since a check changes
  // nothing, the commands can be tried one after another without affecting each other.
  for (const A& command : commands) {
    EXPECT_TRUE(checkCommand(engine, command).accepted())
        << command.actionTypeName() << ": " << checkCommand(engine, command).refusalText();
  }

  for (const auto session : {E::SessionFinished::Session::match, E::SessionFinished::Session::chapter}) {
    engine.setFinishedSession(E::SessionFinished{session});
    const E finished(E::SessionFinished{session});
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    GameActionDispatcher dispatcher(8, 8, clock, ids);
    for (const A& command : commands) {
      SCOPED_TRACE(std::string(command.actionTypeName()));
      const CommandCheck check = checkCommand(engine, command);
      EXPECT_EQ(check.refusal, finished);
      EXPECT_EQ(check.refusalText(), finished.description());
      // The inner catch compares the refusal and throws it on, because EXPECT_THROW sees only the
      // type, and only if the exception reaches it.
      EXPECT_THROW(
          {
            try {
              dispatcher.dispatch(command, engine, local, source.shardID());
            } catch (const GameEngineError& refusal) {
              EXPECT_EQ(refusal, finished);
              throw;
            }
          },
          GameEngineError);
    }
    EXPECT_EQ(checkCommand(engine, A::DeclareWar{local, "rival-c"}, A::ReinforceTile{local, source, 1}).refusal,
              finished);
    // Wiped out, the respawn is refused as well.
    put(wildTile(source));
    EXPECT_EQ(checkRespawn(engine, local, east).refusal, finished);
    // Puts the home back, so the comparison with the earlier snapshot and the second pass of the
    // loop start from the same tiles.
    HexTile home = ownedTile(source, local, 6);
    home.isHomeBase = true;
    put(home);
    // Refused commands use up no sequence number.
    EXPECT_EQ(dispatcher.nextSequence(), 1);
    const GameWorldSnapshot after = engine.exportSnapshot(0, 0);
    EXPECT_EQ(after.players, before.players);
    EXPECT_EQ(after.currentTurn, before.currentTurn);
  }
  EXPECT_NE(E(E::SessionFinished{}).description(),
            E(E::SessionFinished{E::SessionFinished::Session::chapter}).description());

  // Clearing the result makes commands acceptable again, so the refusal leaves no lasting mark on
  // the engine.
  engine.setFinishedSession(std::nullopt);
  EXPECT_TRUE(checkCommand(engine, commands.front()).accepted());
}

// On random worlds, every command one would send from an own tile or onto a
// neighbour is answered as the dispatcher answers it.
TEST(CommandCheckRandomWorlds, AgreesWithTheDispatcher) {
  // Fixed seeds make a failure repeatable; the trace names the seed, command and hex that led to
  // it.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ManualClock clock{Date(800'000'000)};
    SeededRandomSource ids{3};
    GameWorldEngine engine(false, 2, clock);
    engine.setIDRandomSource(ids);
    // A constant roll lets the preview and the real fight come to the same outcome.
    engine.combatRollProvider() = [] { return 0.5; };
    engine.registerPlayer(player(local, 10));
    // The flag for a placed home base is set by exporting, editing and restoring a snapshot. The
    // player is registered before that and the random tiles are laid after it, so the restore does
    // not wipe them out.
    GameWorldSnapshot placed = engine.exportSnapshot(0, 0);
    placed.hasPlacedHomeBase = true;
    engine.restore(placed);
    random_tile_world::lay(engine, seed, 3);
    GameActionDispatcher dispatcher(8, 8, clock, ids);
    for (HexCoordinate at : HexCoordinate(0, 0).hexesWithin(3)) {
      const HexCoordinate next(at.q + 1, at.r);
      // Many of these are bound to be refused, depending on who owns the hex. That is intended:
      // refusals are compared as closely as acceptances. The two longer shots aim two hexes away,
      // the other targeted commands at the direct neighbour.
      const A commands[] = {
          A::ReinforceTile{local, at, 1},
          A::ClaimWildTile{local, at, next},
          A::LaunchTacticalAttack{local, at, next, 2},
          A::TrainUnit{local, at, CombatUnitType::archer},
          A::UpgradeStructure{local, at},
          A::UseUnitAbility{local, at, std::nullopt},
          A::TriggerHivePulse{local, at, HivePulseVariant::bomb},
          A::EstablishFootstepFoothold{local, at},
          A::LaunchRangedAttack{local, at, next, RangedAttackKind::archerVolley, 0},
          A::LaunchRangedAttack{local, at, HexCoordinate(at.q + 2, at.r), RangedAttackKind::directionalBeamExplode, 3},
          A::LaunchRangedAttack{local, at, HexCoordinate(at.q + 2, at.r), RangedAttackKind::mortar, 3},
      };
      for (const A& command : commands) {
        SCOPED_TRACE(std::string(command.actionTypeName()) + " " + at.description());
        // The check must come before the dispatch, while the world is still in the state the
        // command will meet.
        const CommandCheck check = checkCommand(engine, command);
        // Counts a missing coordinate or tile as 0, so a command without a source shows no change
        // there.
        const auto lrAt = [&](const std::optional<HexCoordinate>& c) -> std::int64_t {
          const HexTile* tile = c ? engine.tiles().find(*c) : nullptr;
          return tile ? tile->lr : 0;
        };
        const std::optional<HexCoordinate> target = command.targetCoordinate();
        const std::optional<HexCoordinate> from = command.sourceCoordinate();
        const std::int64_t reserveBefore = engine.players().at(local).lrBalance;
        const std::int64_t targetBefore = lrAt(target);
        const std::int64_t sourceBefore = lrAt(from);
        const auto ownerAt = [&](const std::optional<HexCoordinate>& c) -> std::optional<std::string> {
          const HexTile* tile = c ? engine.tiles().find(*c) : nullptr;
          return tile ? tile->ownership.ownerID() : std::nullopt;
        };
        const std::optional<std::string> ownerBefore = ownerAt(target);
        try {
          // A refusal leaves this block at once for the catch below, where the check must hold the
          // same one.
          const GameCommandEnvelope envelope = dispatcher.dispatch(command, engine, local, at.shardID());
          // The preview is what the real dispatch did (the rolls are even on both sides).
          std::vector<HexCoordinate> struck;
          // Read only after a ranged attack, since the engine's last resolution need not belong to
          // the current command. The target is left out because its change is measured separately.
          if (command.as<GameAction::LaunchRangedAttack>() && engine.lastRangedAttackResolution()) {
            for (const HexCoordinate c : engine.lastRangedAttackResolution()->affectedCoords) {
              if (c != target) struck.push_back(c);
            }
          }
          // Built from the differences between the world before and after the dispatch. The cost
          // is before minus after, while the tile changes are after minus before. The odds are
          // copied from the check, so the comparison covers the other members only.
          const CommandPreview done{target,
                                    from,
                                    reserveBefore - engine.players().at(local).lrBalance,
                                    lrAt(target) - targetBefore,
                                    lrAt(from) - sourceBefore,
                                    check.preview.odds,
                                    target && ownerAt(target) != ownerBefore,
                                    struck};
          // Undoes the command so that the next one meets the same world. It has to follow the
          // measurements above, which need the changed state.
          dispatcher.rollbackAndReconcile(envelope.sequence, engine, false);
          EXPECT_TRUE(check.accepted()) << check.refusalText();
          EXPECT_EQ(check.preview, done);
        } catch (const GameEngineError& refusal) {
          EXPECT_EQ(check.refusal, refusal);
        }
      }
    }
  }
}

}  // namespace
}  // namespace tilora
