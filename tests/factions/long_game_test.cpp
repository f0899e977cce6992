// Long seeded games against computer rivals and raiders. A solo game played
// twice from the same seeds must run clean and end in the same world both
// times; the solo game over 1,000 turns and the ten-faction rival world over
// a few hundred must pass through the very worlds recorded here (digests of
// the exported snapshot's JSON), so a faster turn cannot quietly change play.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/dispatch/event_derivation.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/seeded_rival_world.hpp"

namespace tilora {
namespace {

const std::string local(GameWorldEngine::localPlayerID);
constexpr int stepCount = 200;
constexpr std::uint64_t gameSeed = 20261219;

struct GameOutcome {
  Json snapshot;
  std::int64_t turns = 0;
  std::int64_t raidersSeen = 0;
  bool indexConsistent = false;
};

template <class T>
const T& pick(const std::vector<T>& from, RandomSource& random) {
  return from[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(from.size()) - 1))];
}

// One command of the local player, chosen and aimed from the seeded source.
// Refusals are part of play: the world must be unchanged by them anyway.
void playOneCommand(GameWorldEngine& engine, RandomSource& random) {
  const std::vector<HexTile> owned = engine.ownedTiles(local);
  if (owned.empty()) return;
  const HexTile& mine = pick(owned, random);
  std::vector<std::string> rivals;
  for (const auto& [id, record] : engine.players()) {
    if (id != local) rivals.push_back(id);
  }
  std::optional<GameAction> action;
  switch (random.nextInt(0, 6)) {
    case 0:
    case 1: {
      const std::vector<HexTile> frontier = engine.adjacentWildTiles(local);
      if (!frontier.empty()) action = GameAction::ClaimWildTile{local, std::nullopt, pick(frontier, random).coordinate()};
      break;
    }
    case 2:
      action = GameAction::ReinforceTile{local, mine.coordinate(), random.nextInt(1, 3)};
      break;
    case 3:
      action = GameAction::UpgradeTileDefense{local, mine.coordinate(), 1};
      break;
    case 4:
      action = GameAction::TrainUnit{local, mine.coordinate(), CombatUnitType::vanguard};
      break;
    case 5:
      action = GameAction::BuildImprovement{local, mine.coordinate(), RegionalImprovement::market};
      break;
    default:
      if (!rivals.empty()) {
        const std::string& target = pick(rivals, random);
        if (random.nextBool()) {
          action = GameAction::DeclareWar{local, target};
        } else {
          action = GameAction::ProposePact{local, target};
        }
      }
      break;
  }
  if (!action) return;
  try {
    applyAndDeriveEvents(*action, engine);
  } catch (const GameEngineError&) {
    // Refused: play goes on.
  }
}

// FNV-1a over the snapshot's JSON text: stable across runs and builds.
std::uint64_t snapshotDigest(const GameWorldEngine& engine) {
  const std::string text = json::dump(engine.exportSnapshot(0, 0).toJson());
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  char text[19];
  std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
  return text;
}

struct Checkpoint {
  std::int64_t turns;  // turns played when the digest is taken
  std::uint64_t digest;
};

// `afterStep(engine, turnsSoFar)` runs after every step's catch-up.
GameOutcome playLongGame(std::uint64_t seed, int steps,
                         const std::function<void(const GameWorldEngine&, std::int64_t)>& afterStep = {}) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids(seed);
  SeededRandomSource rolls(seed + 1);
  SeededRandomSource commands(seed + 2);
  GameWorldEngine engine(false, 2, clock);
  engine.setIDRandomSource(ids);
  engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };

  engine.setupSoloPlayerWorld({0, 0}, true, true, "Tester", 1, clock.now());

  GameOutcome outcome;
  std::optional<UUID> lastSeenEvent;
  for (int step = 0; step < steps; ++step) {
    const std::int64_t commandCount = commands.nextInt(0, 3);
    for (std::int64_t i = 0; i < commandCount; ++i) playOneCommand(engine, commands);
    // One minute a step; once, the program stays closed for longer than the
    // catch-up covers.
    clock.advance(step == steps / 2 ? 3725.0 : 60.0);
    outcome.turns += engine.processElapsedTurns(clock.now());
    for (const RaiderIncursionEvent& e : engine.recentRaiderEvents()) {
      if (lastSeenEvent && e.id() == *lastSeenEvent) break;
      if (e.kind() == RaiderIncursionKind::campSpawned) outcome.raidersSeen += 1;
    }
    if (!engine.recentRaiderEvents().empty()) lastSeenEvent = engine.recentRaiderEvents().front().id();
    if (afterStep) afterStep(engine, outcome.turns);
  }
  outcome.snapshot = engine.exportSnapshot(0, 0).toJson();
  outcome.indexConsistent = engine.ownerIndexIsConsistent();
  return outcome;
}

TEST(LongGameTest, TheSameSeedsPlayTheSameGame) {
  const GameOutcome first = playLongGame(gameSeed, stepCount);
  const GameOutcome second = playLongGame(gameSeed, stepCount);

  // One turn per one-minute step, 60 for the long gap.
  EXPECT_EQ(first.turns, stepCount - 1 + 60);
  EXPECT_GT(first.raidersSeen, 0);
  EXPECT_TRUE(first.indexConsistent);
  EXPECT_EQ(first.turns, second.turns);
  EXPECT_EQ(first.raidersSeen, second.raidersSeen);
  EXPECT_TRUE(first.snapshot == second.snapshot) << "the two games diverged";
}

// The unoptimised builds (the sanitizer presets) play about 30 times slower,
// several minutes for each recorded game; they run only the game played
// twice above.
#ifdef __OPTIMIZE__
constexpr bool optimisedBuild = true;
#else
constexpr bool optimisedBuild = false;
#endif

// The digests below were recorded from these games before any of the turn's
// look-ups were made incremental; a change to the rules changes them on
// purpose, anything else must not. Recorded again when a treaty between two
// computer factions stopped reading as the local player's own relation.

// Reports every checkpoint whose digest differs, with the digest found.
void expectCheckpoints(const std::vector<Checkpoint>& expected, const std::vector<Checkpoint>& found) {
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(found[i].turns, expected[i].turns);
    EXPECT_EQ(hex(found[i].digest), hex(expected[i].digest)) << "the world after " << expected[i].turns << " turns";
  }
}

TEST(LongGameTest, AThousandTurnSoloGamePassesThroughTheRecordedWorlds) {
  if (!optimisedBuild) GTEST_SKIP() << "too slow without optimisation";
  // 940 one-minute steps and one 60-turn gap (turns 471 to 530): 1,000 turns.
  const std::vector<Checkpoint> expected = {{250, 0x7cbabc995763237e},
                                             {600, 0xe18c3f79018ec647},
                                             {800, 0x7b82e622584f8140},
                                             {1000, 0x9eaeb4cc1d099e21}};
  std::vector<Checkpoint> found;
  const GameOutcome outcome = playLongGame(gameSeed, 941, [&](const GameWorldEngine& engine, std::int64_t turns) {
    if (found.size() < expected.size() && turns == expected[found.size()].turns) {
      found.push_back({turns, snapshotDigest(engine)});
    }
  });
  EXPECT_EQ(outcome.turns, 1000);
  EXPECT_TRUE(outcome.indexConsistent);
  expectCheckpoints(expected, found);
}

TEST(LongGameTest, TheRivalWorldPassesThroughTheRecordedWorlds) {
  if (!optimisedBuild) GTEST_SKIP() << "too slow without optimisation";
  const std::vector<Checkpoint> expected = {
      {100, 0x00c0f68affb5338a}, {300, 0x9c43be528a23a678}, {500, 0x89eb87acd2eabf19}};
  const auto world = seeded_rival_world::makeWorld(2000);
  GameWorldEngine& engine = *world->engine;
  std::vector<Checkpoint> found;
  for (std::int64_t turn = 1; turn <= expected.back().turns; ++turn) {
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    engine.processTurn();
    if (turn == expected[found.size()].turns) found.push_back({turn, snapshotDigest(engine)});
  }
  EXPECT_FALSE(engine.activeRaiderFactions().empty());
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  expectCheckpoints(expected, found);
}

}  // namespace
}  // namespace tilora
