// Cost of keeping world copies: the persistent tile map against a plain
// ordered map of tiles.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/engine/tile_map.hpp"


namespace {

using namespace tilora;

// A square-ish patch of tiles owned by 10 players, like a busy region.
TileMap makeWorld(std::int64_t count) {
  TileMap map;
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < count; ++q) {
    for (std::int64_t r = 0; r < side && placed < count; ++r, ++placed) {
      HexTile tile = HexTile::generateWildTile({q - side / 2, r - side / 2});
      if ((q + r) % 3 == 0) tile.ownership = TileOwnership::owned("player-" + std::to_string((q * 7 + r) % 10));
      map.set(std::move(tile));
    }
  }
  return map;
}

std::map<HexCoordinate, HexTile> plainCopyOf(const TileMap& map) {
  std::map<HexCoordinate, HexTile> out;
  for (const HexTile& tile : map) out.emplace(tile.coordinate(), tile);
  return out;
}

void BM_TileMapExport(benchmark::State& state) {
  const TileMap world = makeWorld(state.range(0));
  for (auto _ : state) {
    TileMap snapshot = world;
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_TileMapExport)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainMapCopy(benchmark::State& state) {
  const auto world = plainCopyOf(makeWorld(state.range(0)));
  for (auto _ : state) {
    auto copy = world;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PlainMapCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Export, then change one tile of the live world: what a command in flight costs.
void BM_TileMapExportThenChangeOne(benchmark::State& state) {
  TileMap world = makeWorld(state.range(0));
  std::int64_t i = 0;
  for (auto _ : state) {
    TileMap snapshot = world;
    world.findMutable(world.begin()->coordinate())->lr = ++i % 10;
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_TileMapExportThenChangeOne)->Arg(1000)->Arg(100000);

// Memory of 32 exports, each followed by one changed tile, relative to one world.
void BM_TileMapMemoryOf32Exports(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    TileMap world = makeWorld(state.range(0));
    const std::int64_t worldBytes = tilora::bench::liveBytes.load() - before;
    std::vector<TileMap> pending;
    const std::vector<HexCoordinate> cells = world.sortedCoordinates();
    for (std::size_t k = 0; k < 32; ++k) {
      pending.push_back(world);
      world.findMutable(cells[(k * 7919) % cells.size()])->lr += 1;
    }
    const std::int64_t exportsBytes = tilora::bench::liveBytes.load() - before - worldBytes;
    state.counters["worldMB"] = static_cast<double>(worldBytes) / 1e6;
    state.counters["exportsMB"] = static_cast<double>(exportsBytes) / 1e6;
    state.counters["exportsPerWorld"] = static_cast<double>(exportsBytes) / static_cast<double>(worldBytes);
  }
}
BENCHMARK(BM_TileMapMemoryOf32Exports)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TileMapFind(benchmark::State& state) {
  const TileMap world = makeWorld(state.range(0));
  const auto cells = world.sortedCoordinates();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.find(cells[i++ % cells.size()]));
  }
}
BENCHMARK(BM_TileMapFind)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"export 100k / export 1k", "BM_TileMapExport/100000", "BM_TileMapExport/1000", 10.0},
       {"plain copy 10k / export 10k", "BM_PlainMapCopy/10000", "BM_TileMapExport/10000"},
       {"memory of 32 exports / one world (100k)", "BM_TileMapMemoryOf32Exports/100000/iterations:1:exportsPerWorld",
        "", 1.5},
       {"export+change 100k / export+change 1k", "BM_TileMapExportThenChangeOne/100000",
        "BM_TileMapExportThenChangeOne/1000"}});
}
