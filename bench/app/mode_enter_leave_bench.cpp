// Entering a solo battle from a live world of 1k, 10k and 50k tiles, and
// leaving it again: the time the GUI thread spends each way (backing the
// live world up, building and saving the arena; putting the live world
// back). The backup is the engine's export, which shares the engine's
// storage, so entering should not grow with the live world: at 50k tiles it
// should stay within 3x the 1k figure. Leaving restores the engine from the
// backup, which shares the tiles too but re-indexes them in one linear pass,
// so it grows slowly: within 10x at 50 times the tiles. Both ways should stay
// far under 100 ms at 50k tiles.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

#include "app/viewmodel/game_view_model.hpp"
#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/base/json_fields.hpp"

namespace {

using tilora::app::GameViewModel;

const std::string& savedWorld(std::int64_t tiles) {
  static std::map<std::int64_t, std::string> cache;
  auto& bytes = cache[tiles];
  if (bytes.empty()) {
    auto engine = tilora::bench::makeTerritoryWorld(tiles, true);
    tilora::GameWorldSnapshot snapshot = engine->exportSnapshot(25.7747, -80.1319);
    snapshot.hasPlacedHomeBase = true;
    bytes = tilora::json::encodeText(snapshot);
  }
  return bytes;
}

// A view model whose live world is the saved one of `tiles` tiles.
struct LiveWorld {
  explicit LiveWorld(std::int64_t tiles) {
    store.setData(GameViewModel::savedWorldSnapshotKey, savedWorld(tiles));
    vm = std::make_unique<GameViewModel>(GameViewModel::Dependencies{
        .preferences = &store, .clock = &clock, .engine = {}, .serviceClient = client, .services = {}});
    vm->completeLaunchSplash();
  }
  bool ready(benchmark::State& state, std::int64_t tiles) const {
    if (vm->isPlacingHomeBase() || static_cast<std::int64_t>(vm->engine().tiles().size()) < tiles) {
      state.SkipWithError("the saved world was not restored");
      return false;
    }
    return true;
  }
  tilora::InMemoryPreferenceStore store;
  tilora::ManualClock clock{tilora::Date(700000000)};
  std::shared_ptr<tilora::SupabaseGameServiceClient> client =
      std::make_shared<tilora::SupabaseGameServiceClient>(tilora::SupabaseBackendConfig::mock());
  std::unique_ptr<GameViewModel> vm;
};

void BM_EnterSoloBattle(benchmark::State& state) {
  const std::int64_t tiles = state.range(0);
  LiveWorld live(tiles);
  if (!live.ready(state, tiles)) return;
  for (auto _ : state) {
    live.vm->modes().startSoloBattle(tilora::SoloBattleDifficulty::standard, true);
    state.PauseTiming();
    if (!live.vm->isSoloBattleActive()) {
      state.SkipWithError("the battle did not start");
      break;
    }
    live.vm->modes().exitSoloBattle(false);
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_EnterSoloBattle)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_LeaveSoloBattle(benchmark::State& state) {
  const std::int64_t tiles = state.range(0);
  LiveWorld live(tiles);
  if (!live.ready(state, tiles)) return;
  for (auto _ : state) {
    state.PauseTiming();
    live.vm->modes().startSoloBattle(tilora::SoloBattleDifficulty::standard, true);
    state.ResumeTiming();
    live.vm->modes().exitSoloBattle(false);
    state.PauseTiming();
    if (static_cast<std::int64_t>(live.vm->engine().tiles().size()) < tiles) {
      state.SkipWithError("the live world did not come back");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_LeaveSoloBattle)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"enter a mode 10k vs 1k", "BM_EnterSoloBattle/10000", "BM_EnterSoloBattle/1000", 3},
       {"enter a mode 50k vs 1k", "BM_EnterSoloBattle/50000", "BM_EnterSoloBattle/1000", 3},
       {"leave a mode 10k vs 1k", "BM_LeaveSoloBattle/10000", "BM_LeaveSoloBattle/1000", 10},
       {"leave a mode 50k vs 1k", "BM_LeaveSoloBattle/50000", "BM_LeaveSoloBattle/1000", 10}});
}
