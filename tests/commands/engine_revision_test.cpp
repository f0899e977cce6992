// The engine's revision against the world it stands for: over seeded mixes of
// commands (refused ones rolled back by the dispatcher), rollbacks with
// replay, turns, yield ticks, restores, server pulls and read-only queries,
// two equal readings must always come with equal worlds, and the counter
// never goes down.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/seeded_play.hpp"

namespace tilora {
namespace {

using seeded_play::local;

// Serves as the identity of a world: two worlds count as equal when their snapshot texts match.
// Both arguments stay at zero in each call, so they add no difference of their own.
std::string worldText(const GameWorldEngine& engine) { return engine.exportSnapshot(0, 0).toJson().dump(); }

// Reads that must leave the world, and so the revision, alone.
void readEverything(const GameWorldEngine& engine) {
  // Results are thrown away because only a side effect would matter here. Going through the
  // neighbours also asks about tiles next to the territory, not just owned ones.
  for (const HexTile& owned : engine.ownedTiles(local)) {
    for (HexCoordinate n : owned.coordinate().neighbors()) {
      (void)engine.tile(n);
      (void)engine.calculateCombatOdds(owned.coordinate(), n, std::nullopt);
    }
    (void)engine.validRangedTargets(owned.coordinate(), RangedAttackKind::archerVolley, local);
  }
  (void)engine.discoveredTiles(local);
  (void)engine.actionableTacticalMoves(local);
  (void)engine.effectivePerMinuteLRRate(local, engine.clock().now());
}

// Counts how often a step ended on a revision that had been seen before. If the revision rose at
// each step, no two worlds would ever be compared and the run would prove nothing, so the test
// demands a count above zero.
struct Outcome {
  std::int64_t equalPairs = 0;
};

// Plays 160 random steps on one engine and checks the revision after each. Ids, combat rolls, step
// choices and the dispatcher draw from separate sources, seeded with seed to seed + 3, so an extra
// draw in one does not shift the others, and a failing seed can be played again.
Outcome playAndCompare(std::uint64_t seed) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids(seed);
  SeededRandomSource rolls(seed + 1);
  SeededRandomSource steps(seed + 2);
  SeededRandomSource dispatcherIDs(seed + 3);
  GameWorldEngine engine(false, 2, clock);
  engine.setIDRandomSource(ids);
  // The lambda refers to the local source instead of copying it, so the source must outlive the
  // engine. Declaring it earlier ensures that, as locals are destroyed in reverse order.
  engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };
  GameActionDispatcher dispatcher(8, 16, clock, dispatcherIDs);

  // Maps a revision to the first world text seen under it.
  std::map<std::uint64_t, std::string> worldAt;
  std::uint64_t lastRevision = engine.revision();
  Outcome run;
  // Runs after construction, set-up and each step. If the revision is new, try_emplace stores the
  // world; if it is known, the stored text stays and the current one must match it. Two steps that
  // both end at revision 12, say, must show the same text, which adds one to equalPairs.
  const auto check = [&](const char* step, int index) {
    const std::uint64_t revision = engine.revision();
    EXPECT_GE(revision, lastRevision) << step << " at " << index << " lowered the revision";
    lastRevision = revision;
    const std::string world = worldText(engine);
    const auto [it, fresh] = worldAt.try_emplace(revision, world);
    if (!fresh) {
      ++run.equalPairs;
      // Comparing inside EXPECT_TRUE keeps two whole snapshots out of the failure message.
      EXPECT_TRUE(it->second == world) << step << " at " << index << " changed the world under revision "
                                       << revision;
    }
  };

  check("construction", -1);
  seeded_play::setUpSoloWorld(engine, clock);
  check("set-up", -1);

  std::optional<GameWorldSnapshot> saved;
  std::optional<GameWorldEngine::AuthoritativeShardState> lastPull;
  for (int i = 0; i < 160; ++i) {
    const char* step = "";
    switch (steps.nextInt(0, 9)) {
      case 0:
      case 1:
      case 2:
        step = "command";
        if (const std::optional<GameAction> action = seeded_play::randomCommand(engine, steps)) {
          try {
            dispatcher.dispatch(*action, engine, local, HexCoordinate(0, 0).shardID());
          } catch (const GameEngineError&) {
            // Refused and rolled back.
          }
        }
        break;
      case 3:
        step = "rollback";
        // With an empty buffer there would be no entry to pick: the upper bound below would be -1
        // and begin() could not be dereferenced.
        if (!dispatcher.unacknowledgedBuffer().empty()) {
          const auto& buffer = dispatcher.unacknowledgedBuffer();
          auto it = buffer.begin();
          std::advance(it, steps.nextInt(0, static_cast<std::int64_t>(buffer.size()) - 1));
          dispatcher.rollbackAndReconcile(it->first, engine, false);
        }
        break;
      case 4:
        step = "turns";
        // Advances by zero, one or two minutes; zero also covers processing turns when no time has
        // passed.
        clock.advance(60.0 * static_cast<double>(steps.nextInt(0, 2)));
        engine.processElapsedTurns(clock.now());
        break;
      case 5:
        step = "yield tick";
        engine.tickStreamingYields(30.0, local);
        break;
      case 6:
        step = "restore";
        // The first visit has nothing to go back to, so it saves. Later visits either return to
        // the saved world, perhaps many steps old, or replace it with the current one.
        if (saved && steps.nextBool()) {
          engine.restore(*saved);
        } else {
          saved = engine.exportSnapshot(0, 0);
        }
        break;
      case 7: {
        step = "server pull";
        if (!lastPull || steps.nextBool()) {
          GameWorldEngine::AuthoritativeShardState pull;
          // Builds a pull from at most two owned tiles, each given a strength of 1 to 6 that may
          // or may not differ from the present one.
          for (const HexTile& owned : engine.ownedTiles(local)) {
            HexTile remote = owned;
            remote.lr = steps.nextInt(1, 6);
            pull.remoteTiles.push_back(remote);
            if (pull.remoteTiles.size() == 2) break;
          }
          pull.sharedTurn = engine.currentTurn();
          lastPull = pull;
        }
        // Sometimes the same pull again: the settled path must still count.
        engine.reconcileAuthoritativeShardState(*lastPull);
        break;
      }
      case 8:
        step = "read";
        readEverything(engine);
        break;
      default:
        step = "accessor";
        // The flag is assigned through what the accessor returns, after the accessor itself has
        // finished, so the engine is not called again for the write.
        engine.suppressRandomRaiderSpawns() = steps.nextBool();
        break;
    }
    // Also runs when the step did nothing, such as a rollback with an empty buffer.
    check(step, i);
  }
  return run;
}

TEST(EngineRevisionTest, EqualRevisionsAlwaysMeanEqualWorlds) {
  for (std::uint64_t seed : {20261219u, 7u, 424242u}) {
    const Outcome run = playAndCompare(seed);
    // Reads and refusals do occur, so the comparison is not empty.
    EXPECT_GT(run.equalPairs, 0) << "seed " << seed;
  }
}

TEST(EngineRevisionTest, RestoringAnOlderWorldTakesANewRevision) {
  ManualClock clock{Date(800'000'000)};
  GameWorldEngine engine(false, 2, clock);
  seeded_play::setUpSoloWorld(engine, clock);
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  const std::uint64_t atBefore = engine.revision();
  engine.processTurn();
  const std::uint64_t afterTurn = engine.revision();
  EXPECT_GT(afterTurn, atBefore);

  engine.restore(before);
  // Going back to the older world must not bring back its older number. If it did, later changes
  // could reach afterTurn again with a different world behind it.
  EXPECT_GT(engine.revision(), afterTurn);
}

TEST(EngineRevisionTest, ARefusedCommandNeverLowersTheRevision) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids(5);
  GameWorldEngine engine(false, 2, clock);
  seeded_play::setUpSoloWorld(engine, clock);
  GameActionDispatcher dispatcher(8, 16, clock, ids);
  const std::string world = worldText(engine);
  const std::uint64_t before = engine.revision();

  // Far from the territory: refused after the rule has looked around.
  EXPECT_THROW(dispatcher.dispatch(GameAction::ClaimWildTile{local, std::nullopt, HexCoordinate(40, 40)}, engine,
                                   local, HexCoordinate(0, 0).shardID()),
               GameEngineError);
  // Rolled back: the same world, under a revision no lower than before.
  EXPECT_EQ(worldText(engine), world);
  // Equality is not required, because trying the command and undoing it may themselves raise the
  // counter.
  EXPECT_GE(engine.revision(), before);
}

TEST(EngineRevisionTest, ReadOnlyQueriesLeaveTheRevisionAlone) {
  ManualClock clock{Date(800'000'000)};
  GameWorldEngine engine(false, 2, clock);
  seeded_play::setUpSoloWorld(engine, clock);
  const std::uint64_t before = engine.revision();
  readEverything(engine);
  // Strict equality here, unlike after a refused command: a read that raised the revision would
  // make an unchanged world look new.
  EXPECT_EQ(engine.revision(), before);
}

}  // namespace
}  // namespace tilora
