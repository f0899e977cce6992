// Cost of the turn clock as the stored map grows: a catch-up of 60 turns
// (`processElapsedTurns`, what the player waits for at start-up) on worlds of
// 2k, 20k and 100k stored tiles, against 60 plain passes over the same map in
// the same run, so the ratio reads "one turn costs this many plain map
// passes". A second benchmark plays 1,000 turns once and reports how many
// tiles the turns add to the stored map. The late-game benchmarks compare
// one turn 700 turns into the 20k game with one turn of the fresh world (also
// per raider faction acting, the count that grows most over a game), the
// same one turn into a running game (per faction acting), and time a
// 60-turn catch-up there.
//
// The world is the seeded rival world of tests/support/seeded_rival_world.hpp
// (the long-game test plays it too).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench/bench_ratios.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/seeded_rival_world.hpp"

namespace {

using namespace tilora;

using seeded_rival_world::makeWorld;

constexpr std::int64_t catchUpTurns = 60;

// One start-up catch-up per iteration, from the same prepared world.
void BM_CatchUpSixtyTurns(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  GameWorldEngine& engine = *world->engine;
  std::int64_t played = 0;
  std::size_t raiders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameWorldSnapshot start = world->prepared;
    start.lastTurnTimestamp = world->clock.now().addingSeconds(-catchUpTurns * GameWorldEngine::turnDurationSeconds);
    engine.restore(start);
    state.ResumeTiming();
    played = engine.processElapsedTurns(world->clock.now());
    benchmark::DoNotOptimize(played);
    state.PauseTiming();
    raiders = engine.activeRaiderFactions().size();
    state.ResumeTiming();
  }
  state.counters["turns"] = static_cast<double>(played);
  state.counters["stored"] = static_cast<double>(engine.tiles().size());
  state.counters["raiders"] = static_cast<double>(raiders);
}
BENCHMARK(BM_CatchUpSixtyTurns)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The baseline: 60 plain passes over the stored map, reading every tile.
void BM_SixtyMapPasses(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  const GameWorldEngine& engine = *world->engine;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (std::int64_t pass = 0; pass < catchUpTurns; ++pass) {
      for (const HexTile& t : engine.tiles()) sum += t.lr + t.starterShieldTurns;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.counters["stored"] = static_cast<double>(engine.tiles().size());
}
BENCHMARK(BM_SixtyMapPasses)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- Late game ------------------------------------------------------------

constexpr std::int64_t lateWorldTiles = 20000;
constexpr int lateGameTurns = 700;

// The 20k world played 700 turns on from its warm-up, when the raiders and
// the rivals' territories have grown. Playing there takes a while, so the
// first run stores the snapshot under the build tree and later runs read it
// back (delete the file after a rule change to play it again).
const GameWorldSnapshot& lateGameSnapshot() {
  static const GameWorldSnapshot snapshot = [] {
    const std::filesystem::path cache = std::filesystem::path(TILORA_BENCH_CACHE_DIR) /
                                        ("late-game-world-" + std::to_string(lateWorldTiles) + "-" +
                                         std::to_string(lateGameTurns) + ".json");
    if (std::ifstream in(cache, std::ios::binary); in) {
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      try {
        return GameWorldSnapshot::fromJson(json::parse(text));
      } catch (const std::exception&) {
        // A damaged cache is played again below.
      }
    }
    const auto world = makeWorld(lateWorldTiles);
    for (int turn = 0; turn < lateGameTurns; ++turn) {
      world->clock.advance(GameWorldEngine::turnDurationSeconds);
      world->engine->processTurn();
    }
    GameWorldSnapshot played = world->engine->exportSnapshot(0, 0);
    const std::filesystem::path partial = cache.string() + ".partial";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out << json::dump(played.toJson());
    }
    std::error_code ignored;
    std::filesystem::rename(partial, cache, ignored);
    return played;
  }();
  return snapshot;
}

// One turn per iteration from the same start, the fresh world after its
// warm-up (argument 0) or the late-game world (argument 1), after
// `untimedTurns` played untimed from there. Per faction acting counts
// rivals and raiders alike.
void timeOneTurn(benchmark::State& state, int untimedTurns) {
  const bool late = state.range(0) == 1;
  const auto world = makeWorld(lateWorldTiles);
  const GameWorldSnapshot& start = late ? lateGameSnapshot() : world->prepared;
  GameWorldEngine& engine = *world->engine;
  for (auto _ : state) {
    state.PauseTiming();
    engine.restore(start);
    for (int turn = 0; turn < untimedTurns; ++turn) {
      world->clock.advance(GameWorldEngine::turnDurationSeconds);
      engine.processTurn();
    }
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    state.ResumeTiming();
    engine.processTurn();
  }
  std::size_t acting = 0;
  for (const auto& [id, faction] : engine.aiFactions()) acting += engine.ownedTileCount(id) > 0 ? 1 : 0;
  state.counters["stored"] = static_cast<double>(engine.tiles().size());
  state.counters["raiders"] = static_cast<double>(engine.activeRaiderFactions().size());
  state.counters["factions"] = static_cast<double>(acting);
}

// The first turn after a restore.
void BM_OneTurn(benchmark::State& state) { timeOneTurn(state, 0); }
BENCHMARK(BM_OneTurn)->ArgName("late")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One turn later: the first turn after a restore also pays for what the
// engine keeps between turns (the pocket searches, the tile map's copy of
// the blocks it shares with the snapshot), so this is what each turn of a
// running game costs.
void BM_OneTurnInARunningGame(benchmark::State& state) { timeOneTurn(state, 1); }
BENCHMARK(BM_OneTurnInARunningGame)->ArgName("late")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What a player returning to a late game waits for: 60 turns caught up.
void BM_LateGameCatchUpSixtyTurns(benchmark::State& state) {
  const auto world = makeWorld(lateWorldTiles);
  GameWorldEngine& engine = *world->engine;
  std::int64_t played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameWorldSnapshot start = lateGameSnapshot();
    start.lastTurnTimestamp = world->clock.now().addingSeconds(-catchUpTurns * GameWorldEngine::turnDurationSeconds);
    engine.restore(start);
    state.ResumeTiming();
    played = engine.processElapsedTurns(world->clock.now());
    benchmark::DoNotOptimize(played);
  }
  state.counters["turns"] = static_cast<double>(played);
}
BENCHMARK(BM_LateGameCatchUpSixtyTurns)->Unit(benchmark::kMillisecond);

// 1,000 turns once on the 20k world: the stored map's growth.
void BM_StoredTileGrowthOverThousandTurns(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  GameWorldEngine& engine = *world->engine;
  const auto before = static_cast<double>(engine.tiles().size());
  for (auto _ : state) {
    for (int turn = 0; turn < 1000; ++turn) {
      world->clock.advance(GameWorldEngine::turnDurationSeconds);
      engine.processTurn();
    }
  }
  state.counters["storedBefore"] = before;
  state.counters["storedAfter"] = static_cast<double>(engine.tiles().size());
  state.counters["growth"] = static_cast<double>(engine.tiles().size()) - before;
  state.counters["raiders"] = static_cast<double>(engine.activeRaiderFactions().size());
}
BENCHMARK(BM_StoredTileGrowthOverThousandTurns)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One turn of the running late game (or fresh game) and nothing else, for a
// profiler: `valgrind --tool=callgrind --instr-atstart=no turns_bench
// --one-late-turn` records only that turn (the world is built and restored
// uninstrumented).
int profileOneTurn(bool late, int warmTurns) {
  const auto world = makeWorld(lateWorldTiles);
  GameWorldEngine& engine = *world->engine;
  engine.restore(late ? lateGameSnapshot() : world->prepared);
  for (int turn = 0; turn < warmTurns; ++turn) {
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    engine.processTurn();
  }
  world->clock.advance(GameWorldEngine::turnDurationSeconds);
  CALLGRIND_START_INSTRUMENTATION;
  engine.processTurn();
  CALLGRIND_STOP_INSTRUMENTATION;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An optional count of turns played before the recorded one (1 unless told).
  if (argc >= 2 && argc <= 3) {
    const int warm = argc == 3 ? std::atoi(argv[2]) : 1;
    if (std::string_view(argv[1]) == "--one-late-turn") return profileOneTurn(true, warm);
    if (std::string_view(argv[1]) == "--one-fresh-turn") return profileOneTurn(false, warm);
  }
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"turn / plain map pass, 2k tiles", "BM_CatchUpSixtyTurns/2000", "BM_SixtyMapPasses/2000", 0},
       {"turn / plain map pass, 20k tiles", "BM_CatchUpSixtyTurns/20000", "BM_SixtyMapPasses/20000", 0},
       {"turn / plain map pass, 100k tiles", "BM_CatchUpSixtyTurns/100000", "BM_SixtyMapPasses/100000", 0},
       {"catch-up 100k tiles / catch-up 2k tiles", "BM_CatchUpSixtyTurns/100000", "BM_CatchUpSixtyTurns/2000", 0},
       {"late-game turn / fresh turn (20k)", "BM_OneTurn/late:1", "BM_OneTurn/late:0", 8.0},
       {"the same per raider faction acting (20k)", "BM_OneTurn/late:1", "BM_OneTurn/late:0", 0,
        "BM_OneTurn/late:1:raiders", "BM_OneTurn/late:0:raiders"},
       {"late-game turn / fresh turn, running game (20k)", "BM_OneTurnInARunningGame/late:1",
        "BM_OneTurnInARunningGame/late:0", 8.0},
       {"the same per faction acting", "BM_OneTurnInARunningGame/late:1", "BM_OneTurnInARunningGame/late:0", 2.0,
        "BM_OneTurnInARunningGame/late:1:factions", "BM_OneTurnInARunningGame/late:0:factions"},
       {"late-game 60-turn catch-up, ms (goal in ms)", "BM_LateGameCatchUpSixtyTurns", "", 500.0},
       {"stored tiles added over 1,000 turns (20k)", "BM_StoredTileGrowthOverThousandTurns/20000/iterations:1:growth",
        "", 0}});
}
