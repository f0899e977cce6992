// Cost of the turn clock as the stored map grows: a catch-up of 60 turns
// (`processElapsedTurns`, what the player waits for at start-up) on worlds of
// 2k, 20k and 100k stored tiles, against 60 plain passes over the same map in
// the same run, so the ratio reads "one turn costs this many plain map
// passes". A second benchmark plays 1,000 turns once and reports how many
// tiles the turns add to the stored map.
//
// The world is the seeded rival world of tests/support/seeded_rival_world.hpp
// (the long-game test plays it too).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"turn / plain map pass, 2k tiles", "BM_CatchUpSixtyTurns/2000", "BM_SixtyMapPasses/2000", 0},
       {"turn / plain map pass, 20k tiles", "BM_CatchUpSixtyTurns/20000", "BM_SixtyMapPasses/20000", 0},
       {"turn / plain map pass, 100k tiles", "BM_CatchUpSixtyTurns/100000", "BM_SixtyMapPasses/100000", 0},
       {"catch-up 100k tiles / catch-up 2k tiles", "BM_CatchUpSixtyTurns/100000", "BM_CatchUpSixtyTurns/2000", 0},
       {"stored tiles added over 1,000 turns (20k)", "BM_StoredTileGrowthOverThousandTurns/20000/iterations:1:growth",
        "", 0}});
}
