// Start-up of a view model with a saved live world of 1k, 10k and 50k
// tiles, up to the ready view model (world decoded and restored, camera on
// its anchor, every preference read). Loading a world should cost about its
// size: the ratios against the 1k world should stay near 10 and 50.
#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

#include "app/viewmodel/game_view_model.hpp"
#include "bench/bench_ratios.hpp"
#include "bench/snapshot_world.hpp"
#include "core/base/json_fields.hpp"

namespace {

using tilora::app::GameViewModel;

const std::string& savedWorld(std::int64_t tiles) {
  static std::map<std::int64_t, std::string> cache;
  auto& bytes = cache[tiles];
  if (bytes.empty()) {
    auto engine = tilora::bench::makeSnapshotWorld(tiles);
    tilora::GameWorldSnapshot snapshot = engine->exportSnapshot(25.7747, -80.1319);
    snapshot.hasPlacedHomeBase = true;
    bytes = tilora::json::encodeText(snapshot);
  }
  return bytes;
}

void BM_StartUpWithSavedWorld(benchmark::State& state) {
  const std::int64_t tiles = state.range(0);
  tilora::InMemoryPreferenceStore store;
  store.setData(GameViewModel::savedWorldSnapshotKey, savedWorld(tiles));
  tilora::ManualClock clock{tilora::Date(700000000)};
  // One live client for every run: its set-up is not the view model's.
  const auto client = std::make_shared<tilora::SupabaseGameServiceClient>(tilora::SupabaseBackendConfig::production());
  for (auto _ : state) {
    GameViewModel vm(GameViewModel::Dependencies{
        .preferences = &store, .clock = &clock, .engine = {}, .serviceClient = client, .services = {}});
    // A large world is read in the background.
    while (vm.isLoadingSavedWorld()) {
      QThread::msleep(5);
      QCoreApplication::processEvents();
    }
    if (vm.isPlacingHomeBase() || vm.engine().tiles().size() < static_cast<std::size_t>(tiles)) {
      state.SkipWithError("the saved world was not restored");
      break;
    }
    benchmark::DoNotOptimize(vm.stateVersion());
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_StartUpWithSavedWorld)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"start-up 10k tiles vs 1k (about 10)", "BM_StartUpWithSavedWorld/10000", "BM_StartUpWithSavedWorld/1000", 12},
       {"start-up 50k tiles vs 1k (about 50)", "BM_StartUpWithSavedWorld/50000", "BM_StartUpWithSavedWorld/1000",
        65}});
}
