// The cells in sight of a large owned territory, as the board's list gathers
// them after every turn: time, the heap the gather holds at its peak and the
// heap the returned list keeps, each against the list's own 16 bytes a cell.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

const std::string local(GameWorldEngine::localPlayerID);

// A square territory of `ownedTiles` tiles centred on the origin (so half
// its coordinates are negative), with the home base in the middle.
std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t ownedTiles) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  engine->setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Bench", 1, Date(725000000));
  const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(ownedTiles))));
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < ownedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < ownedTiles; ++r, ++placed) {
      const HexCoordinate c(q - side / 2, r - side / 2);
      if (engine->tiles().contains(c)) {
        engine->withMutableTile(c, [](HexTile& t) { t.ownership = TileOwnership::owned(local); });
        continue;
      }
      HexTile tile = HexTile::generateWildTile(c);
      tile.ownership = TileOwnership::owned(local);
      tile.lr = 3;
      engine->setTile(std::move(tile));
    }
  }
  return engine;
}

const GameWorldEngine& worldOf(std::int64_t ownedTiles) {
  static std::map<std::int64_t, std::unique_ptr<GameWorldEngine>> worlds;
  auto& world = worlds[ownedTiles];
  if (!world) world = makeWorld(ownedTiles);
  return *world;
}

void BM_VisionGather(benchmark::State& state) {
  const GameWorldEngine& engine = worldOf(state.range(0));
  std::int64_t peak = 0;
  std::size_t cells = 0, capacity = 0;
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    tilora::bench::resetPeakBytes();
    const std::vector<HexCoordinate> seen = engine.discoveredCoordinates(local, engine.visionRadius());
    const std::int64_t held = tilora::bench::peakBytes.load() - before;
    cells = seen.size();
    capacity = seen.capacity();
    peak = std::max(peak, held);
    benchmark::DoNotOptimize(seen.data());
  }
  state.counters["cells"] = static_cast<double>(cells);
  state.counters["ownedTiles"] = static_cast<double>(engine.ownedTileCount(local));
  const double listBytes = static_cast<double>(cells * sizeof(HexCoordinate));
  state.counters["peakBytes"] = static_cast<double>(peak);
  state.counters["peakPerListByte"] = static_cast<double>(peak) / listBytes;
  state.counters["keptPerListByte"] = static_cast<double>(capacity * sizeof(HexCoordinate)) / listBytes;
}
BENCHMARK(BM_VisionGather)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"gather peak / list bytes, 10^6 tiles", "BM_VisionGather/1000000:peakPerListByte", "", 0},
       {"gather peak / list bytes, 10^5 tiles", "BM_VisionGather/100000:peakPerListByte", "", 0},
       {"list kept / list bytes, 10^6 tiles", "BM_VisionGather/1000000:keptPerListByte", "", 0},
       {"gather time per tile, 10^6 vs 10^5", "BM_VisionGather/1000000", "BM_VisionGather/100000", 0,
        "BM_VisionGather/1000000:ownedTiles", "BM_VisionGather/100000:ownedTiles"}});
}
