// Derived view state after one command, on worlds of 1k and 50k stored tiles
// around the same local territory. The board, the owned tiles, the reserve
// and the bookmarks come from the engine's indexes, so the update should cost
// about the same whatever the size of the map (goal: 50k within 3x of 1k).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/viewmodel/derived_view_state.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

const std::string local(GameWorldEngine::localPlayerID);

// A placed home base with a few dozen own tiles, then the rest of the map
// far away: wild tiles and the territory of a computer rival.
std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  engine->setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Bench", 1, Date(725000000));
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(3)) {
    engine->withMutableTile(c, [](HexTile& t) {
      t.ownership = TileOwnership::owned(local);
      t.lr = 3;
    });
  }
  engine->registerPlayer(PlayerState({.id = "ai-rival", .displayName = "Rival", .isAI = true}));
  std::int64_t i = 0;
  for (std::int64_t q = 1000; engine->tiles().size() < static_cast<std::size_t>(storedTiles); ++q) {
    for (std::int64_t r = 0; r < 100 && engine->tiles().size() < static_cast<std::size_t>(storedTiles); ++r, ++i) {
      HexTile tile = HexTile::generateWildTile(HexCoordinate(q, r));
      if (i % 2 == 0) {
        tile.ownership = TileOwnership::owned("ai-rival");
        tile.lr = 2;
      }
      engine->setTile(std::move(tile));
    }
  }
  return engine;
}

void BM_DerivedStateAfterCommand(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  DerivedViewStateCache cache;
  int stateVersion = 0;
  std::int64_t lr = 3;
  for (auto _ : state) {
    // One command's worth of change, then the batch is published.
    lr = lr == 3 ? 4 : 3;
    engine->withMutableTile(HexCoordinate(1, 0), [&](HexTile& t) { t.lr = lr; });
    ++stateVersion;
    const DerivedViewState& derived = cache.get(stateVersion, engine->revision(), [&] {
      return computeDerivedViewState(*engine, false, false, {});
    });
    benchmark::DoNotOptimize(derived.visibleTiles.size());
  }
  state.counters["storedTiles"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_DerivedStateAfterCommand)->Arg(1000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"derived state after a command, 50k vs 1k tiles", "BM_DerivedStateAfterCommand/50000",
        "BM_DerivedStateAfterCommand/1000", 3.0}});
}
