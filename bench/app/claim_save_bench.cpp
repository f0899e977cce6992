// One claim of the live world and its save, on worlds of 1k, 10k and 50k
// tiles: the time the GUI thread spends in the command (rules, banner,
// export of the world, hand-over to the writer), and beside it the writer
// thread's own work for the same world (encoding and the atomic write).
// The GUI thread's part should hardly grow with the world (the export shares
// the engine's storage): at 50k tiles it should stay within 3x the 1k
// figure (and under 2 ms), while the writer's part grows with the world.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <string>

#include "app/viewmodel/game_view_model.hpp"
#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/base/json_fields.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using tilora::GameWorldEngine;
using tilora::HexCoordinate;
using tilora::app::GameViewModel;

// The local territory is centred on (-4, 2) with radius 3: (-1, 2) is its
// edge and (0, 2) the wild hex beyond it.
const HexCoordinate source(-1, 2);
const HexCoordinate target(0, 2);

tilora::GameWorldSnapshot liveWorld(std::int64_t tiles) {
  auto engine = tilora::bench::makeTerritoryWorld(tiles, true);
  tilora::GameWorldSnapshot snapshot = engine->exportSnapshot(25.7747, -80.1319);
  snapshot.hasPlacedHomeBase = true;
  return snapshot;
}

const std::string& savedWorld(std::int64_t tiles) {
  static std::map<std::int64_t, std::string> cache;
  auto& bytes = cache[tiles];
  if (bytes.empty()) bytes = tilora::json::encodeText(liveWorld(tiles));
  return bytes;
}

void BM_ClaimAndSaveOnTheGUIThread(benchmark::State& state) {
  const std::int64_t tiles = state.range(0);
  tilora::InMemoryPreferenceStore store;
  store.setData(GameViewModel::savedWorldSnapshotKey, savedWorld(tiles));
  tilora::ManualClock clock{tilora::Date(700000000)};
  const auto client = std::make_shared<tilora::SupabaseGameServiceClient>(tilora::SupabaseBackendConfig::mock());
  GameViewModel vm(GameViewModel::Dependencies{
      .preferences = &store, .clock = &clock, .engine = {}, .serviceClient = client, .services = {}});
  if (vm.isPlacingHomeBase()) {
    state.SkipWithError("the saved world was not restored");
    return;
  }
  const std::string local(GameWorldEngine::localPlayerID);
  auto stackSource = [&] {
    tilora::HexTile edge = *vm.engine().tiles().find(source);
    edge.lr = 9;
    writableEngine(vm).setTile(std::move(edge));
  };
  stackSource();
  const tilora::GameAction claim = tilora::GameAction::ClaimWildTile{local, source, target};
  for (auto _ : state) {
    vm.performEngineAction(claim, "Captured");
    state.PauseTiming();
    if (vm.engine().tiles().find(target)->ownership.ownerID() != local) {
      state.SkipWithError(("the claim was refused: " + vm.errorBanner().value_or("?")).c_str());
      break;
    }
    // Back to the world before the claim, with the writer idle again.
    vm.waitForWorldSave();
    writableEngine(vm).setTile(tilora::HexTile::generateWildTile(target));
    stackSource();
    writableEngine(vm).grantBonusLR(20 - vm.localPlayer().lrBalance, local);
    vm.dispatcher().reset();
    state.ResumeTiming();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_ClaimAndSaveOnTheGUIThread)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void BM_WriterEncodeAndWrite(benchmark::State& state) {
  const std::int64_t tiles = state.range(0);
  const tilora::GameWorldSnapshot snapshot = liveWorld(tiles);
  QTemporaryDir dir;
  tilora::FilePreferenceStore store(dir.path().toStdString());
  for (auto _ : state) {
    store.setData(GameViewModel::savedWorldSnapshotKey, tilora::json::encodeText(snapshot));
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_WriterEncodeAndWrite)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"GUI-thread claim+save 10k vs 1k", "BM_ClaimAndSaveOnTheGUIThread/10000", "BM_ClaimAndSaveOnTheGUIThread/1000",
        3},
       {"GUI-thread claim+save 50k vs 1k", "BM_ClaimAndSaveOnTheGUIThread/50000", "BM_ClaimAndSaveOnTheGUIThread/1000",
        3},
       {"writer encode+write 50k vs GUI-thread claim+save 50k", "BM_WriterEncodeAndWrite/50000",
        "BM_ClaimAndSaveOnTheGUIThread/50000", 0}});
}
