// A long solo game against computer rivals and raiders, played twice from
// the same seeds: it must run clean and end in the same world both times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/dispatch/event_derivation.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string local(GameWorldEngine::localPlayerID);
constexpr int stepCount = 200;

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

GameOutcome playLongGame(std::uint64_t seed) {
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
  for (int step = 0; step < stepCount; ++step) {
    const std::int64_t commandCount = commands.nextInt(0, 3);
    for (std::int64_t i = 0; i < commandCount; ++i) playOneCommand(engine, commands);
    // One minute a step; once, the program stays closed for longer than the
    // catch-up covers.
    clock.advance(step == stepCount / 2 ? 3725.0 : 60.0);
    outcome.turns += engine.processElapsedTurns(clock.now());
    for (const RaiderIncursionEvent& e : engine.recentRaiderEvents()) {
      if (lastSeenEvent && e.id() == *lastSeenEvent) break;
      if (e.kind() == RaiderIncursionKind::campSpawned) outcome.raidersSeen += 1;
    }
    if (!engine.recentRaiderEvents().empty()) lastSeenEvent = engine.recentRaiderEvents().front().id();
  }
  outcome.snapshot = engine.exportSnapshot(0, 0).toJson();
  outcome.indexConsistent = engine.ownerIndexIsConsistent();
  return outcome;
}

TEST(LongGameTest, TheSameSeedsPlayTheSameGame) {
  const GameOutcome first = playLongGame(20261219);
  const GameOutcome second = playLongGame(20261219);

  // One turn per one-minute step, 60 for the long gap.
  EXPECT_EQ(first.turns, stepCount - 1 + 60);
  EXPECT_GT(first.raidersSeen, 0);
  EXPECT_TRUE(first.indexConsistent);
  EXPECT_EQ(first.turns, second.turns);
  EXPECT_EQ(first.raidersSeen, second.raidersSeen);
  EXPECT_TRUE(first.snapshot == second.snapshot) << "the two games diverged";
}

}  // namespace
}  // namespace tilora
