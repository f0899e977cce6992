// Cost of the world snapshot: export and restore (the command dispatcher does
// both around every command), the per-player tile query and the memory of
// snapshots kept in flight. The JSON save form is measured in
// snapshot_json_bench.cpp, away from this file's counting allocator. A plain ordered map copy of the
// tiles is the baseline an export is measured against.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "bench/snapshot_world.hpp"
#include "core/engine/game_world_engine.hpp"


namespace {

using namespace tilora;

std::unique_ptr<GameWorldEngine> makeEngine(std::int64_t count) { return tilora::bench::makeSnapshotWorld(count); }

void BM_Export(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  for (auto _ : state) {
    GameWorldSnapshot snapshot = engine->exportSnapshot(37.7749, -122.4194);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_Export)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainTileMapCopy(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  std::map<HexCoordinate, HexTile> plain;
  for (const HexTile& tile : engine->tiles()) plain.emplace(tile.coordinate(), tile);
  for (auto _ : state) {
    auto copy = plain;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PlainTileMapCopy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The rollback of a command that changed one tile.
void BM_RestoreAfterOneChange(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  const GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  const HexCoordinate changed = engine->ownedTiles("player-3").front().coordinate();
  for (auto _ : state) {
    engine->withMutableTile(changed, [](HexTile& t) { t.ownership = TileOwnership::owned("player-4"); });
    engine->restore(snapshot);
  }
}
BENCHMARK(BM_RestoreAfterOneChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Restoring the snapshot of another world: the owner index is rebuilt.
void BM_RestoreForeignWorld(benchmark::State& state) {
  const auto source = makeEngine(state.range(0));
  const GameWorldSnapshot snapshot = source->exportSnapshot(0, 0);
  GameWorldEngine target(false, 2);
  for (auto _ : state) {
    target.restore(GameWorldSnapshot{});
    target.restore(snapshot);
  }
}
BENCHMARK(BM_RestoreForeignWorld)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OwnedTiles(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  for (auto _ : state) {
    auto owned = engine->ownedTiles("player-3");
    benchmark::DoNotOptimize(owned);
  }
  state.counters["tiles"] = static_cast<double>(engine->ownedTiles("player-3").size());
}
BENCHMARK(BM_OwnedTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Memory of 32 exports, each followed by one changed tile, against one world.
void BM_MemoryOf32Exports(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    auto engine = makeEngine(state.range(0));
    const std::int64_t worldBytes = tilora::bench::liveBytes.load() - before;
    const std::vector<HexCoordinate> cells = engine->tiles().sortedCoordinates();
    std::vector<GameWorldSnapshot> pending;
    pending.reserve(32);
    const std::int64_t exportsStart = tilora::bench::liveBytes.load();
    for (std::size_t k = 0; k < 32; ++k) {
      pending.push_back(engine->exportSnapshot(0, 0));
      engine->withMutableTile(cells[(k * 7919) % cells.size()], [](HexTile& t) { t.lr += 1; });
    }
    const std::int64_t exportsBytes = tilora::bench::liveBytes.load() - exportsStart;
    state.counters["worldMB"] = static_cast<double>(worldBytes) / 1e6;
    state.counters["exportsMB"] = static_cast<double>(exportsBytes) / 1e6;
    state.counters["exportsPerWorld"] = static_cast<double>(exportsBytes) / static_cast<double>(worldBytes);
  }
}
BENCHMARK(BM_MemoryOf32Exports)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"export 100k tiles / export 1k tiles", "BM_Export/100000", "BM_Export/1000", 10.0},
       {"plain map copy 100k / export 100k", "BM_PlainTileMapCopy/100000", "BM_Export/100000", 0},
       {"owned tiles 100k / owned tiles 1k", "BM_OwnedTiles/100000", "BM_OwnedTiles/1000", 0},
       {"32 exports / one world, 100k tiles", "BM_MemoryOf32Exports/100000/iterations:1:exportsPerWorld", "", 1.5},
       // A tiny world is mostly one block, which every changed export copies.
       {"32 exports / one world, 1k tiles", "BM_MemoryOf32Exports/1000/iterations:1:exportsPerWorld", "", 0}});
}
