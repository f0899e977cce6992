// Cost of optimistic dispatch as the world grows: snapshot, apply and event
// derivation per command, the memory of a full buffer of pending commands,
// and a refusal of the oldest with every later command replayed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"


namespace {

using namespace tilora;

const std::string local(GameWorldEngine::localPlayerID);
const HexCoordinate home{0, 0};
const HexCoordinate east{1, 0};

// A square-ish patch of `count` stored tiles, a third owned by a rival; the
// local player holds two tiles in the middle.
std::unique_ptr<GameWorldEngine> makeEngine(std::int64_t count) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  engine->registerPlayer(PlayerState({.id = local,
                                      .displayName = "Ada",
                                      .factionColorHex = "#EC4899",
                                      .lrBalance = 1'000'000'000,
                                      .homeBaseCoordinate = home}));
  engine->registerPlayer(PlayerState({.id = "rival",
                                      .displayName = "Rex",
                                      .factionColorHex = "#000000",
                                      .isAI = true,
                                      .lrBalance = 5,
                                      .homeBaseCoordinate = HexCoordinate(40, 40)}));
  std::int64_t side = 1;
  while (side * side < count) ++side;
  std::int64_t stored = 0;
  for (std::int64_t q = -side / 2; stored < count; ++q) {
    for (std::int64_t r = -side / 2; r < side - side / 2 && stored < count; ++r, ++stored) {
      HexTile t = HexTile::generateWildTile(HexCoordinate(q, r));
      if (stored % 3 == 0) {
        t.ownership = TileOwnership::owned("rival");
        t.lr = 3;
      }
      engine->setTile(t);
    }
  }
  for (HexCoordinate c : {home, east}) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(local);
    t.lr = 5;
    t.isHomeBase = c == home;
    t.landmark.reset();
    engine->setTile(t);
  }
  return engine;
}

// Training and dismissing in turn: both rules are in the build, never
// refused here, and change the world each time.
GameAction command(std::int64_t k) {
  if (k % 2 == 0) return GameAction::TrainUnit{local, east, CombatUnitType::vanguard};
  return GameAction::DismissUnit{local, east};
}

void BM_Dispatch(benchmark::State& state) {
  auto engine = makeEngine(state.range(0));
  GameActionDispatcher dispatcher;
  std::int64_t k = 0;
  for (auto _ : state) {
    const GameCommandEnvelope envelope = dispatcher.dispatch(command(k++), *engine, local, home.shardID());
    dispatcher.acknowledge(envelope.sequence);
  }
}
BENCHMARK(BM_Dispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_MemoryOf32Pending(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    auto engine = makeEngine(state.range(0));
    const std::int64_t worldBytes = tilora::bench::liveBytes.load() - before;
    GameActionDispatcher dispatcher;
    const std::int64_t pendingStart = tilora::bench::liveBytes.load();
    for (std::int64_t k = 0; k < 32; ++k) dispatcher.dispatch(command(k), *engine, local, home.shardID());
    const std::int64_t pendingBytes = tilora::bench::liveBytes.load() - pendingStart;
    state.counters["worldMB"] = static_cast<double>(worldBytes) / 1e6;
    state.counters["pendingMB"] = static_cast<double>(pendingBytes) / 1e6;
    state.counters["pendingPerWorld"] = static_cast<double>(pendingBytes) / static_cast<double>(worldBytes);
  }
}
BENCHMARK(BM_MemoryOf32Pending)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RollbackOldestWith31Replays(benchmark::State& state) {
  auto engine = makeEngine(state.range(0));
  GameActionDispatcher dispatcher;
  for (auto _ : state) {
    state.PauseTiming();
    dispatcher.reset();
    // Train, dismiss, train, ...: refusing the first training drops the
    // dismissal after it and replays the other 30, which end, like the
    // start, without a unit.
    for (std::int64_t k = 0; k < 32; ++k) dispatcher.dispatch(command(k), *engine, local, home.shardID());
    state.ResumeTiming();
    benchmark::DoNotOptimize(dispatcher.rollbackAndReconcile(1, *engine, false));
  }
}
BENCHMARK(BM_RollbackOldestWith31Replays)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"dispatch 100k / dispatch 1k", "BM_Dispatch/100000", "BM_Dispatch/1000", 10.0},
       {"dispatch 10k / dispatch 1k", "BM_Dispatch/10000", "BM_Dispatch/1000", 0},
       // Every restore of the engine re-checks each tile's capacity, so a
       // rollback (one restore, plus one per dropped replay) grows with the map.
       {"rollback with 31 replays 100k / 1k", "BM_RollbackOldestWith31Replays/100000",
        "BM_RollbackOldestWith31Replays/1000", 0},
       {"32 pending / one world, 100k tiles", "BM_MemoryOf32Pending/100000/iterations:1:pendingPerWorld", "", 1.5}});
}
