// Opening the World Hub over the game screen, and scrolling its Players tab,
// in a real window. The open cases time the view model's flag to the first
// frame that shows the sheet (median of 9 openings), empty and with 200
// players and 500 feed events, against the 50 ms goal, with the part spent
// building the sheet (build_ms) and, as the floor under any opening, one
// frame of the game screen alone; and the GUI thread's own CPU time over the
// opening (gui_cpu_ms), which a loaded machine's scheduling moves far less
// than the wall clock. The scroll cases
// draw 200 frames of a steady scroll through 50 and through 500 players: the
// list builds only the rows on screen, so the two should cost the same.
// Needs a display (run under xvfb-run; llvmpipe). For instruction counts of
// the openings alone: valgrind --tool=callgrind --instr-atstart=no
// world_hub_open_bench --benchmark_filter=Players200 (or Empty); it counts
// the openings past the first two, which compile the software renderer's
// shaders.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
// The view model names it a friend: the fetched feed is the online sync's
// to fill, so the benchmark puts it in place here.
struct IsolatedSessionTestAccess {
  static void setRemoteShardFeed(GameViewModel& vm, std::vector<RegionShardEvent> events) {
    vm.remoteShardFeed_.set(std::move(events));
  }
};
}  // namespace tilora::app

namespace {

using tilora::bench::waitFor;

using tilora::app::GameViewModel;

constexpr double openGoalMs = 50.0;
constexpr int openings = 9;
constexpr int scrollFrames = 200;

struct Screen {
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  GameViewModel* vm = nullptr;
  int players = 0;
};

Screen* screen = nullptr;

QObject* find(const char* name) { return screen->window->findChild<QObject*>(QString::fromLatin1(name)); }

// Other human players, added up to `count`, half of them seen recently.
void growPlayersTo(int count) {
  const tilora::Date now = tilora::Date::fromUnixTime(static_cast<double>(QDateTime::currentSecsSinceEpoch()));
  for (int i = screen->players; i < count; ++i) {
    const std::string id = "bench-player-" + std::to_string(i);
    writableEngine(*screen->vm).registerPlayer(tilora::PlayerState(
        {.id = id,
         .displayName = "Player " + std::to_string(1000 + i),
         .factionColorHex = i % 3 ? "#8B5CF6" : "#14B8A6",
         .lrBalance = i % 40,
         .homeBaseCoordinate = tilora::HexCoordinate(40 + i, -i),
         .lastSeenAt = i % 2 ? std::optional<tilora::Date>(now.addingSeconds(-30)) : std::nullopt,
         .diplomacyKarma = (i * 7) % 100 - 50}));
  }
  screen->players = count;
  screen->vm->settings().grantDeveloperBonusLR(0);
}

void fillFeed(int count) {
  std::vector<tilora::RegionShardEvent> events;
  for (int i = 0; i < count; ++i) {
    events.emplace_back(tilora::UUID::random(), tilora::Date(700000000.0 - i * 30), tilora::HexShardID(3, -2),
                        i % 2 ? std::optional<tilora::HexCoordinate>(tilora::HexCoordinate(190, -120 + i)) : std::nullopt,
                        "Event " + std::to_string(i) + ": a hex changed hands near the river.", std::nullopt,
                        std::nullopt);
  }
  tilora::app::IsolatedSessionTestAccess::setRemoteShardFeed(*screen->vm, std::move(events));
}

Screen* openScreen() {
  auto* s = new Screen;
  const auto opened = tilora::bench::openLiveWorld(s->engine);
  if (!opened.window) return nullptr;
  s->window = opened.window;
  s->vm = opened.vm;
  waitFor([s] { return s->window->findChild<QObject*>(QStringLiteral("hubLoader"))->property("item").isNull(); });
  return s;
}

QObject* sheetItem() { return find("regionSheetLoader")->property("item").value<QObject*>(); }

struct Opening {
  double ms = 0;       // the flag up to the first frame swapped with the sheet in it
  double buildMs = 0;  // of which the sheet's creation (the flag's own call)
  double guiCpuMs = 0; // the GUI thread's CPU time over the same span
};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

Opening openOnce(tilora::app::RegionDashboardTab tab, bool counted) {
  screen->vm->setSelectedDashboardTab(tab);
  bool swapped = false;
  const auto c = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] { swapped = sheetItem() != nullptr; });
  QElapsedTimer timer;
  timer.start();
  const double cpuStart = threadCpuMs();
  if (counted) {
    CALLGRIND_START_INSTRUMENTATION;
  }
  screen->vm->setShowingRegionSheet(true);
  const double buildMs = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
  screen->window->update();
  waitFor([&] { return swapped; }, 10000);
  if (counted) {
    CALLGRIND_STOP_INSTRUMENTATION;
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
  const double guiCpuMs = threadCpuMs() - cpuStart;
  QObject::disconnect(c);
  screen->vm->setShowingRegionSheet(false);
  waitFor([] { return sheetItem() == nullptr; });
  return {ms, buildMs, guiCpuMs};
}

void openCase(benchmark::State& state, tilora::app::RegionDashboardTab tab, int players, int feed) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  growPlayersTo(players);
  fillFeed(feed);
  std::vector<double> times, builds, cpus;
  for (auto _ : state) {
    times.clear();
    builds.clear();
    cpus.clear();
    for (int i = 0; i < openings; ++i) {
      const Opening o = openOnce(tab, i >= 2);
      times.push_back(o.ms);
      builds.push_back(o.buildMs);
      cpus.push_back(o.guiCpuMs);
    }
  }
  std::sort(times.begin(), times.end());
  std::sort(builds.begin(), builds.end());
  std::sort(cpus.begin(), cpus.end());
  state.counters["open_ms"] = times[times.size() / 2];
  state.counters["build_ms"] = builds[builds.size() / 2];
  state.counters["gui_cpu_ms"] = cpus[cpus.size() / 2];
  state.counters["open_of_goal"] = times[times.size() / 2] / openGoalMs;
}

void scrollCase(benchmark::State& state, int players) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  growPlayersTo(players);
  screen->vm->setSelectedDashboardTab(tilora::app::RegionDashboardTab::players);
  screen->vm->setShowingRegionSheet(true);
  QObject* list = nullptr;
  waitFor([&] { return (list = find("playersTab")) != nullptr; });
  waitFor([&] { return list->property("count").toInt() == players + 1; });
  std::vector<double> frames;
  QElapsedTimer render;
  double renderMs = 0;
  bool swapped = false;
  const auto begin = QObject::connect(screen->window, &QQuickWindow::afterAnimating, [&] { render.start(); });
  const auto end = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] {
    renderMs = render.isValid() ? static_cast<double>(render.nsecsElapsed()) * 1e-6 : 0;
    swapped = true;
  });
  for (auto _ : state) {
    frames.clear();
    // 40 points a frame over the same 4,000 points from the top in either
    // list (the first ~35 rows), starting again at the top when through.
    const double top = list->property("originY").toDouble();
    for (int i = 0; i < scrollFrames; ++i) {
      swapped = false;
      render.invalidate();
      QElapsedTimer step;
      step.start();
      list->setProperty("contentY", top + (i * 40) % 4000);
      const double stepMs = static_cast<double>(step.nsecsElapsed()) * 1e-6;
      screen->window->update();
      waitFor([&] { return swapped; }, 5000);
      frames.push_back(stepMs + renderMs);
    }
  }
  QObject::disconnect(begin);
  QObject::disconnect(end);
  screen->vm->setShowingRegionSheet(false);
  waitFor([] { return sheetItem() == nullptr; });
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
}

// One frame redrawn as it stands (median of 21 frames): of the game screen
// alone, what any frame over it costs before the sheet adds anything; and
// with the sheet open on its Players tab, what a frame costs once built.
void steadyFrames(benchmark::State& state, bool withSheet) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  if (withSheet) {
    growPlayersTo(200);
    screen->vm->setSelectedDashboardTab(tilora::app::RegionDashboardTab::players);
    screen->vm->setShowingRegionSheet(true);
    waitFor([] { return find("playersTab") != nullptr; });
    // Past the first frames, which build and upload.
    for (int i = 0; i < 5; ++i) {
      screen->window->update();
      QCoreApplication::processEvents();
    }
  }
  std::vector<double> frames;
  bool swapped = false;
  const auto c = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
  for (auto _ : state) {
    for (int i = 0; i < 21; ++i) {
      swapped = false;
      QElapsedTimer timer;
      timer.start();
      screen->window->update();
      waitFor([&] { return swapped; }, 5000);
      frames.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    }
  }
  QObject::disconnect(c);
  if (withSheet) {
    screen->vm->setShowingRegionSheet(false);
    waitFor([] { return sheetItem() == nullptr; });
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frame_ms"] = frames[frames.size() / 2];
}

void BM_GameScreenFrame(benchmark::State& s) { steadyFrames(s, false); }
void BM_SheetOpenFrame(benchmark::State& s) { steadyFrames(s, true); }

void BM_OpenWorldHub_Empty(benchmark::State& s) { openCase(s, tilora::app::RegionDashboardTab::players, 0, 0); }
void BM_ScrollPlayers_50(benchmark::State& s) { scrollCase(s, 50); }
void BM_OpenWorldHub_Players200(benchmark::State& s) {
  openCase(s, tilora::app::RegionDashboardTab::players, 200, 500);
}
void BM_OpenWorldHub_Feed500(benchmark::State& s) { openCase(s, tilora::app::RegionDashboardTab::shardFeed, 200, 500); }
void BM_OpenWorldHub_MyRegion(benchmark::State& s) { openCase(s, tilora::app::RegionDashboardTab::myRegion, 200, 500); }
void BM_ScrollPlayers_500(benchmark::State& s) { scrollCase(s, 500); }

// In this order: the player count only grows.
BENCHMARK(BM_GameScreenFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorldHub_Empty)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPlayers_50)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorldHub_Players200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorldHub_Feed500)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWorldHub_MyRegion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SheetOpenFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollPlayers_500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tilora::bench::TimedWindowApplication app(argc, argv, 4);
  screen = openScreen();
  const std::string it = "/iterations:1";
  const int result = tilora::bench::runWithRatios(
      argc, argv,
      {{"open, 200 players + 500 feed, Players tab vs the 50 ms goal", "BM_OpenWorldHub_Players200" + it + ":open_of_goal", "", 1.0},
       {"open, World Feed tab vs the 50 ms goal", "BM_OpenWorldHub_Feed500" + it + ":open_of_goal", "", 1.0},
       {"open, My Region tab vs the 50 ms goal", "BM_OpenWorldHub_MyRegion" + it + ":open_of_goal", "", 1.0},
       {"open, Players tab vs a frame of the game screen alone", "BM_OpenWorldHub_Players200" + it + ":open_ms",
        "BM_GameScreenFrame" + it + ":frame_ms", 0},
       {"open, Players tab vs a frame with the sheet built", "BM_OpenWorldHub_Players200" + it + ":open_ms",
        "BM_SheetOpenFrame" + it + ":frame_ms", 0},
       {"open, an empty world vs the 50 ms goal", "BM_OpenWorldHub_Empty" + it + ":open_of_goal", "", 1.0},
       {"open with 200 players + 500 feed vs an empty world", "BM_OpenWorldHub_Players200" + it + ":open_ms",
        "BM_OpenWorldHub_Empty" + it + ":open_ms", 1.3},
       {"GUI-thread CPU of the opening, 200 players vs empty", "BM_OpenWorldHub_Players200" + it + ":gui_cpu_ms",
        "BM_OpenWorldHub_Empty" + it + ":gui_cpu_ms", 0},
       {"scroll frame, 500 vs 50 players", "BM_ScrollPlayers_500" + it + ":median_ms",
        "BM_ScrollPlayers_50" + it + ":median_ms", 1.5}});
  delete screen;
  return result;
}
