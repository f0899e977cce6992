// The tile card on a live world of 2,000 stored tiles: opening it on a tile
// (select, then the card's recompute) and switching it from one tile to the
// next, over an own tile with structure and unit, a wild neighbour and a
// rival's tile. Goal: under one 16.7 ms frame of our own work, printed as a
// ratio against that frame. The card's build alone (every action checked by
// the rules) is also timed at 2,000 and 100,000 stored tiles.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

#include "app/screens/inspector/tile_inspector_presenter.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

constexpr double frameSeconds = 1.0 / 60.0;

struct InspectorWorld {
  InMemoryPreferenceStore store;
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm;
  TileInspectorPresenter card;
  std::vector<HexCoordinate> stops;
  std::size_t next = 0;

  explicit InspectorWorld(std::size_t storedTiles = 2000) {
    vm = std::make_unique<GameViewModel>(store, clock);
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    const std::string local(GameWorldEngine::localPlayerID);
    for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(4)) {
      writableEngine(*vm).withMutableTile(c, [&](HexTile& t) {
        t.ownership = TileOwnership::owned(local);
        t.lr = 6;
      });
    }
    writableEngine(*vm).withMutableTile(HexCoordinate(1, 0), [](HexTile& t) {
      t.improvement = RegionalImprovement::market;
      t.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
    });
    writableEngine(*vm).spawnRivalFactionNearby("faction-bench", "Bench Guild", "#F59E0B", std::nullopt, std::nullopt);
    const HexCoordinate rival = vm->engine().players().at("faction-bench").homeBaseCoordinate;
    for (std::int64_t q = 40; vm->engine().tiles().size() < storedTiles; ++q) {
      for (std::int64_t r = 0; r < 400 && vm->engine().tiles().size() < storedTiles; ++r) {
        writableEngine(*vm).setTile(HexTile::generateWildTile(HexCoordinate(q, r)));
      }
    }
    stops = {HexCoordinate(0, 0), HexCoordinate(1, 0), HexCoordinate(5, 0), rival};
    card.setViewModel(vm.get());
  }

  // Selecting a tile publishes the selection; the card recomputes on it.
  void open(HexCoordinate at) { vm->selectTile(at); }
};

InspectorWorld& world(std::size_t storedTiles = 2000) {
  static std::map<std::size_t, std::unique_ptr<InspectorWorld>> worlds;
  auto& w = worlds[storedTiles];
  if (!w) w = std::make_unique<InspectorWorld>(storedTiles);
  return *w;
}

// Times the card's recompute on selecting the next stop, after letting go of
// the selection first when `fromNothing` (an opening rather than a switch).
void timeSelections(benchmark::State& state, bool fromNothing) {
  InspectorWorld& w = world();
  double total = 0;
  for (auto _ : state) {
    if (fromNothing) w.vm->tile().clearSelection();
    const HexCoordinate at = w.stops[w.next++ % w.stops.size()];
    const auto start = std::chrono::steady_clock::now();
    w.open(at);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["ofOneFrame"] = state.iterations() ? total / frameSeconds / double(state.iterations()) : 0;
}

void BM_InspectorOpen(benchmark::State& state) { timeSelections(state, true); }
BENCHMARK(BM_InspectorOpen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_InspectorSwitchTile(benchmark::State& state) { timeSelections(state, false); }
BENCHMARK(BM_InspectorSwitchTile)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One build of the card per iteration, over the stops in turn.
void BM_CardBuild(benchmark::State& state) {
  InspectorWorld& w = world(static_cast<std::size_t>(state.range(0)));
  std::size_t actions = 0;
  for (auto _ : state) {
    const HexCoordinate at = w.stops[w.next++ % w.stops.size()];
    // The selection (and the bound card's own recompute on it) is not timed.
    state.PauseTiming();
    w.vm->selectTile(at);
    state.ResumeTiming();
    const InspectorCard built = inspector::buildCard(*w.vm, at, {});
    actions += built.actions.size();
    benchmark::DoNotOptimize(built.actions.data());
  }
  state.counters["actions"] = state.iterations() ? double(actions) / double(state.iterations()) : 0;
}
BENCHMARK(BM_CardBuild)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"tile card opening vs one 16.7 ms frame", "BM_InspectorOpen/manual_time:ofOneFrame", "", 1.0},
       {"tile card switching tiles vs one 16.7 ms frame", "BM_InspectorSwitchTile/manual_time:ofOneFrame", "",
        1.0},
       {"card build, 100k vs 2k stored tiles", "BM_CardBuild/100000", "BM_CardBuild/2000", 2.0}});
}
