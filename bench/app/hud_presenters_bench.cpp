// The HUD presenters' update after one command on a live world of 2,000
// stored tiles: every dock card, pill and camera control recomputes as
// often as the command's published fields make it (counted once before the
// run), timed against an idle update in which each recomputes once with
// nothing changed. Goals: one command's HUD update stays under 1 ms
// (printed as a ratio against 1 ms) and within 40 idle updates.
#include <QCoreApplication>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/screens/inspector/tile_inspector_presenter.hpp"
#include "app/screens/main/bottom_dock_presenter.hpp"
#include "app/screens/main/camera_stack_presenter.hpp"
#include "app/screens/main/layer_switcher_presenter.hpp"
#include "app/screens/main/placement_card_presenter.hpp"
#include "app/screens/main/quick_pour_pill_presenter.hpp"
#include "app/screens/main/turn_pill_presenter.hpp"
#include "app/screens/main/walk_card_presenter.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

struct HudWorld {
  InMemoryPreferenceStore store;
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm;
  BottomDockPresenter dock;
  PlacementCardPresenter placement;
  WalkCardPresenter walk;
  TileInspectorPresenter tile;
  TurnPillPresenter turn;
  QuickPourPillPresenter pour;
  CameraStackPresenter camera;
  LayerSwitcherPresenter layers;
  std::vector<HudCardPresenter*> presenters{&dock, &placement, &walk, &tile, &turn, &pour, &camera, &layers};
  std::vector<int> refreshesPerCommand;
  int step = 0;

  HudWorld() {
    vm = std::make_unique<GameViewModel>(store, clock);
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    const std::string local(GameWorldEngine::localPlayerID);
    for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(3)) {
      writableEngine(*vm).withMutableTile(c, [&](HexTile& t) {
        t.ownership = TileOwnership::owned(local);
        t.lr = 3;
      });
    }
    for (std::int64_t q = 40; vm->engine().tiles().size() < 2000; ++q) {
      for (std::int64_t r = 0; r < 50 && vm->engine().tiles().size() < 2000; ++r) {
        writableEngine(*vm).setTile(HexTile::generateWildTile(HexCoordinate(q, r)));
      }
    }
    turn.setClock(&clock);
    for (HudCardPresenter* p : presenters) p->setViewModel(vm.get());
    // How often each presenter recomputes over one round of the commands.
    std::vector<int> counts(presenters.size(), 0);
    std::vector<QMetaObject::Connection> counting;
    for (std::size_t i = 0; i < presenters.size(); ++i) {
      counting.push_back(QObject::connect(presenters[i], &HudCardPresenter::changed, [&counts, i] { ++counts[i]; }));
    }
    for (int i = 0; i < rounds; ++i) command();
    for (const auto& c : counting) QObject::disconnect(c);
    for (int& c : counts) c = (c + rounds - 1) / rounds;
    refreshesPerCommand = counts;
  }

  static constexpr int rounds = 3;
  // One player command in turn: select a neighbour, select the home base,
  // receive power.
  void command() {
    switch (step++ % rounds) {
      case 0: vm->peekTile(HexCoordinate(1, 0)); break;
      case 1: vm->peekTile(HexCoordinate(0, 0)); break;
      default: vm->settings().grantDeveloperBonusLR(1); break;
    }
  }
};

HudWorld& world() {
  static HudWorld w;
  return w;
}

void BM_HudIdleUpdate(benchmark::State& state) {
  HudWorld& w = world();
  for (auto _ : state) {
    for (HudCardPresenter* p : w.presenters) p->refresh();
  }
}
BENCHMARK(BM_HudIdleUpdate)->Unit(benchmark::kMicrosecond);

void BM_HudUpdatePerCommand(benchmark::State& state) {
  HudWorld& w = world();
  double total = 0;
  for (auto _ : state) {
    {
      // The command itself is not the HUD's cost.
      const QSignalBlocker quiet(w.vm.get());
      w.command();
    }
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < w.presenters.size(); ++i) {
      for (int k = 0; k < w.refreshesPerCommand[i]; ++k) w.presenters[i]->refresh();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  int refreshes = 0;
  for (int c : w.refreshesPerCommand) refreshes += c;
  state.counters["refreshes"] = refreshes;
  // Milliseconds per command over the 1 ms goal.
  state.counters["ofOneMs"] = state.iterations() ? total * 1000 / double(state.iterations()) : 0;
}
BENCHMARK(BM_HudUpdatePerCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"HUD update per command vs 1 ms", "BM_HudUpdatePerCommand/manual_time:ofOneMs", "", 1.0},
       {"HUD update per command vs one idle update", "BM_HudUpdatePerCommand/manual_time", "BM_HudIdleUpdate",
        40.0}});
}
