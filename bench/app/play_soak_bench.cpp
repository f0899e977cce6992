// Scripted hours of play on the live world of a new player with no server:
// turns driven one a minute (sixty an hour) on a manual clock; the first hour
// with a claim at the edge of the territory and four steps of a walk every
// minute, then two hours on the same tiles with only turns and taps. Reports
// the heap in use (every allocation, Qt's included) grown in each hour.
//
// How to read it: the first hour's growth is the world's new content (the
// tiles the walk and the claims add) plus anything that piles up; a fresh
// program restoring the save before and after shows how much of it is
// content. The later hours add little content (the computer factions' few
// tiles), so a program without a leak levels off there: a one-time step
// (storage reaching its next size) is followed by an hour of about nothing.
// One variant runs the view model alone; the other the main game screen in a
// window as the player sees it (run under xvfb-run where there is no
// display).
#include <QCoreApplication>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <optional>
#include <string>

#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "core/base/json_fields.hpp"

namespace {

using tilora::GameWorldEngine;
using tilora::HexCoordinate;
using tilora::app::GameViewModel;

constexpr int minutesPerHour = 60;
constexpr int warmUpMinutes = 5;
constexpr int stepsPerMinute = 4;

double heapMiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void settle() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct Program {
  explicit Program(const std::optional<std::string>& savedWorld) {
    if (savedWorld) store.setData(GameViewModel::savedWorldSnapshotKey, *savedWorld);
    vm = std::make_unique<GameViewModel>(GameViewModel::Dependencies{
        .preferences = &store, .clock = &clock, .engine = {}, .serviceClient = client, .services = {}});
    vm->completeLaunchSplash();
    settle();
  }
  tilora::InMemoryPreferenceStore store;
  tilora::ManualClock clock{tilora::Date(700000000)};
  std::shared_ptr<tilora::SupabaseGameServiceClient> client =
      std::make_shared<tilora::SupabaseGameServiceClient>(tilora::SupabaseBackendConfig::production());
  std::unique_ptr<GameViewModel> vm;
};

// A wild hex beside the player's territory, if any.
std::optional<HexCoordinate> wildEdge(const GameWorldEngine& engine) {
  const std::string local(GameWorldEngine::localPlayerID);
  for (const auto& tile : engine.tiles()) {
    if (tile.ownership.ownerID() != local) continue;
    for (const HexCoordinate& next : tile.coordinate().neighbors()) {
      const auto* found = engine.tiles().find(next);
      if (!found || found->ownership.isWild()) return next;
    }
  }
  return std::nullopt;
}

// One minute of play; `growing` adds a claim and a few steps of the walk,
// otherwise the player only taps tiles that exist.
void playMinute(GameViewModel& vm, tilora::ManualClock* clock, bool growing, int minute,
                const std::function<void()>& drawFrames) {
  if (clock) clock->advance(60);
  vm.advanceTurn();
  if (growing) {
    if (const auto edge = wildEdge(vm.engine())) {
      vm.selectTile(*edge);
      vm.claimSelectedWildTile();
    }
    for (int i = 0; i < stepsPerMinute; ++i) vm.simulateStrideStep();
  } else {
    vm.selectTile(vm.localPlayer().homeBaseCoordinate.neighbors()[static_cast<std::size_t>(minute) % 6]);
  }
  settle();
  if (drawFrames) drawFrames();
}

std::string savedWorldOf(const GameViewModel& vm) {
  tilora::GameWorldSnapshot snapshot = vm.engine().exportSnapshot(25.7747, -80.1319);
  snapshot.hasPlacedHomeBase = true;
  return tilora::json::encodeText(snapshot);
}

// The heap a fresh view model holds once it has restored `savedWorld`.
double restoredHeapMiB(const std::string& savedWorld) {
  const double before = heapMiB();
  Program fresh(savedWorld);
  return heapMiB() - before;
}

// The hours on `vm`; reports into `state`.
void playHours(benchmark::State& state, GameViewModel& vm, tilora::ManualClock* clock,
                  const std::function<void()>& drawFrames) {
  vm.startStrideHere();
  settle();
  for (int minute = 0; minute < warmUpMinutes; ++minute) playMinute(vm, clock, true, minute, drawFrames);
  const std::size_t startTiles = vm.engine().tiles().size();
  const double startContent = restoredHeapMiB(savedWorldOf(vm));
  const double start = heapMiB();
  for (int minute = 0; minute < minutesPerHour; ++minute) playMinute(vm, clock, true, minute, drawFrames);
  const double afterGrowing = heapMiB();
  const double endContent = restoredHeapMiB(savedWorldOf(vm));
  const std::size_t grownTiles = vm.engine().tiles().size();
  vm.endStride();
  settle();
  // Two hours without walking or claiming: the computer factions still take
  // a few tiles, and the save says how much content that is.
  const std::string savedBeforeHolding = savedWorldOf(vm);
  for (int hour = 1; hour <= 2; ++hour) {
    const double holdStart = heapMiB();
    for (int minute = 0; minute < minutesPerHour; ++minute) playMinute(vm, clock, false, minute, drawFrames);
    state.counters["holdingHour" + std::to_string(hour) + "MiB"] = heapMiB() - holdStart;
  }
  const std::string savedAfterHolding = savedWorldOf(vm);
  state.counters["contentOfHoldingHoursMiB"] =
      restoredHeapMiB(savedAfterHolding) - restoredHeapMiB(savedBeforeHolding);
  state.counters["growingHourMiB"] = afterGrowing - start;
  state.counters["contentOfThatHourMiB"] = endContent - startContent;
  state.counters["tilesAdded"] = static_cast<double>(grownTiles - startTiles);
  state.counters["KiBPerTileAdded"] =
      grownTiles > startTiles ? (afterGrowing - start) * 1024.0 / static_cast<double>(grownTiles - startTiles) : 0;
  state.counters["tilesAddedWhileHolding"] = static_cast<double>(vm.engine().tiles().size() - grownTiles);
}

void BM_HoursOfPlay_ViewModel(benchmark::State& state) {
  for (auto _ : state) {
    Program played(std::nullopt);
    played.vm->launchMode(0);
    played.vm->confirmHomeBasePlacement();
    playHours(state, *played.vm, &played.clock, {});
  }
}
BENCHMARK(BM_HoursOfPlay_ViewModel)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HoursOfPlay_Window(benchmark::State& state) {
  for (auto _ : state) {
    QQmlApplicationEngine engine;
    const auto opened = tilora::bench::openLiveWorld(engine);
    if (!opened.window) {
      state.SkipWithError("the live world did not open in a window");
      return;
    }
    QQuickWindow* window = opened.window;
    // A few frames a minute: the board redraws what the turn and the walk changed.
    const auto drawFrames = [window] {
      for (int i = 0; i < 3; ++i) {
        window->update();
        settle();
      }
    };
    playHours(state, *opened.vm, nullptr, drawFrames);
  }
}
BENCHMARK(BM_HoursOfPlay_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tilora::bench::TimedWindowApplication app(argc, argv, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
