// One full frame of the game screen: the live world with its HUD over the
// map board holding 2,000 tiles, drawn in a real window while a scripted pan
// moves the camera a little every frame. Each case draws 300 frames and
// reports the median and the 95th percentile of the frame time, as a
// fraction of the 16.7 ms frame and against the same pan without the HUD
// layers in the same run. Our own share of a frame (the camera step and the
// scene-graph synchronisation, where the board and basemap build their
// nodes) is set against a still frame whose board redraws for its own
// reasons, as an ambient tick makes it (the shapes that move with the
// clock are drawn again), and a still frame whose board is painted whole,
// as a change of the world makes it. Needs a display (run under xvfb-run;
// llvmpipe).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/map/host/map_surface.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using tilora::bench::waitFor;

using tilora::app::GameViewModel;

constexpr int frameCount = 300;
constexpr double frameBudgetMs = 1000.0 / 60.0;

// Milliseconds the last scene-graph synchronisation took (on the render loop
// of this benchmark, the GUI thread's share of a frame beside the step).
class SyncTimer {
 public:
  explicit SyncTimer(QQuickWindow* window)
      : begin_(QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { clock_.start(); },
                                Qt::DirectConnection)),
        end_(QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [this] {
          ms = clock_.isValid() ? static_cast<double>(clock_.nsecsElapsed()) * 1e-6 : 0;
        }, Qt::DirectConnection)) {}
  ~SyncTimer() {
    QObject::disconnect(begin_);
    QObject::disconnect(end_);
  }
  SyncTimer(const SyncTimer&) = delete;
  SyncTimer& operator=(const SyncTimer&) = delete;

  void reset() {
    clock_.invalidate();
    ms = 0;
  }

  double ms = 0;

 private:
  QElapsedTimer clock_;
  QMetaObject::Connection begin_;
  QMetaObject::Connection end_;
};

struct Screen {
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  QObject* view = nullptr;
  GameViewModel* vm = nullptr;
  QObject* surface = nullptr;
};

Screen* screen = nullptr;

// Tiles around the home base, two in three of them own, until the world
// holds 2,000.
void fillWorld(GameViewModel& vm) {
  const tilora::HexCoordinate home = vm.localPlayer().homeBaseCoordinate;
  const std::string local(tilora::GameWorldEngine::localPlayerID);
  std::size_t placed = vm.engine().tiles().size();
  for (const tilora::HexCoordinate& c : home.hexesWithin(30)) {
    if (placed >= 2000) break;
    if (vm.engine().tiles().find(c)) continue;
    tilora::HexTile tile = tilora::HexTile::generateWildTile(c);
    if ((c.q + c.r) % 3 != 0) tile.ownership = tilora::TileOwnership::owned(local);
    tile.lr = 1 + std::abs(c.q * 7 + c.r * 3) % 9;
    writableEngine(vm).setTile(std::move(tile));
    ++placed;
  }
  vm.settings().grantDeveloperBonusLR(1);  // one published change redraws the board
}

Screen* openScreen() {
  auto* s = new Screen;
  const auto opened = tilora::bench::openLiveWorld(s->engine);
  if (!opened.window) return nullptr;
  s->window = opened.window;
  s->vm = opened.vm;
  s->view = s->window->findChild<QObject*>(QStringLiteral("benchView"));
  fillWorld(*s->vm);
  QObject* mapLoader = s->window->findChild<QObject*>(QStringLiteral("mapLoader"));
  if (!waitFor([&] { return mapLoader->property("item").value<QObject*>() != nullptr; })) return nullptr;
  s->surface = mapLoader->property("item").value<QObject*>()->property("surface").value<QObject*>();
  if (!s->surface) return nullptr;
  // The basemap around the start is loaded, the splash and hub have gone.
  waitFor([s] { return s->surface->property("pendingBasemapTiles").toInt() == 0; }, 30000);
  waitFor([s] { return s->window->findChild<QObject*>(QStringLiteral("hubLoader"))->property("item").isNull(); });
  return s;
}

void setHudShown(bool shown) {
  for (const char* name : {"topHudLoader", "bottomControlsLoader", "watermarkLoader", "dragPreviewPill"}) {
    if (QObject* layer = screen->window->findChild<QObject*>(QString::fromLatin1(name))) {
      layer->setProperty("visible", shown);
    }
  }
}

// 300 frames of a pan in a slow circle. A frame is the camera step plus
// the window's own work for it, from its animation tick to the swap
// (polish, synchronisation, render); the idle wait for the next update
// request in between is not counted.
enum class Still { no, clockTick, wholeBoard };

void panFrames(benchmark::State& state, bool withHud, Still still = Still::no) {
  const bool panning = still == Still::no;
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  setHudShown(withHud);
  const double lat = screen->surface->property("centerLatitude").toDouble();
  const double lon = screen->surface->property("centerLongitude").toDouble();
  const double distance = screen->surface->property("distance").toDouble();
  const double pitch = screen->surface->property("pitch").toDouble();
  std::vector<double> frames;
  frames.reserve(frameCount);
  QElapsedTimer render;
  bool swapped = false;
  double renderMs = 0;
  const auto begin = QObject::connect(screen->window, &QQuickWindow::afterAnimating, [&] { render.start(); });
  std::vector<double> ours, steps;
  ours.reserve(frameCount);
  steps.reserve(frameCount);
  SyncTimer sync(screen->window);
  auto* surface = qobject_cast<tilora::app::MapSurface*>(screen->surface);
  const auto end = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] {
    renderMs = render.isValid() ? static_cast<double>(render.nsecsElapsed()) * 1e-6 : 0;
    swapped = true;
  });
  for (auto _ : state) {
    frames.clear();
    ours.clear();
    steps.clear();
    for (int i = 0; i < frameCount; ++i) {
      const double angle = 2 * M_PI * i / frameCount;
      swapped = false;
      render.invalidate();
      sync.reset();
      QElapsedTimer step;
      step.start();
      if (panning) {
        QMetaObject::invokeMethod(screen->surface, "setCamera", Q_ARG(double, lat + 0.004 * std::sin(angle)),
                                  Q_ARG(double, lon + 0.004 * std::cos(angle)), Q_ARG(double, distance),
                                  Q_ARG(double, pitch), Q_ARG(double, 0.0), Q_ARG(bool, false));
      } else if (surface && still == Still::clockTick) {
        surface->canvas()->requestClockRedraw();
      } else if (surface) {
        surface->canvas()->requestContentRedraw();
      }
      const double stepMs = static_cast<double>(step.nsecsElapsed()) * 1e-6;
      screen->window->update();
      waitFor([&] { return swapped; }, 5000);
      frames.push_back(stepMs + renderMs);
      ours.push_back(stepMs + sync.ms);
      steps.push_back(stepMs);
    }
  }
  QObject::disconnect(begin);
  QObject::disconnect(end);
  const auto [oursMedian, oursP95] = tilora::bench::frameStats(ours);
  state.counters["ours_median_ms"] = oursMedian;
  state.counters["ours_p95_ms"] = oursP95;
  state.counters["ours_of_4ms"] = oursMedian / 4.0;
  state.counters["step_median_ms"] = tilora::bench::frameStats(steps).median;
  const auto [median, p95] = tilora::bench::frameStats(frames);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["median_of_frame"] = median / frameBudgetMs;
  state.counters["p95_of_frame"] = p95 / frameBudgetMs;
  setHudShown(true);
}

void BM_MainScreenFrame_WithHud(benchmark::State& state) { panFrames(state, true); }
void BM_MainScreenFrame_WithoutHud(benchmark::State& state) { panFrames(state, false); }
void BM_MainScreenFrame_Still(benchmark::State& state) { panFrames(state, true, Still::clockTick); }
void BM_MainScreenFrame_StillWholeBoard(benchmark::State& state) { panFrames(state, true, Still::wholeBoard); }

// A 20 s scripted drag as a player makes it: the window runs at its own
// pace, each swapped frame moves the camera on along a slow circle (one turn
// in 10 s), and a frame is the time from one swap to the next. Reports the
// median and 95th percentile frame and our share of the frames' time (the
// camera step and the synchronisation).
void BM_MainScreenPan20s(benchmark::State& state) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  constexpr double panSeconds = 20;
  const double lat = screen->surface->property("centerLatitude").toDouble();
  const double lon = screen->surface->property("centerLongitude").toDouble();
  const double distance = screen->surface->property("distance").toDouble();
  const double pitch = screen->surface->property("pitch").toDouble();
  std::vector<double> frames;
  double oursMs = 0, totalMs = 0;
  SyncTimer sync(screen->window);
  for (auto _ : state) {
    QElapsedTimer clock;
    QElapsedTimer sinceSwap;
    double stepMs = 0;
    bool finished = false;
    auto step = [&] {
      const double t = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
      if (t >= panSeconds) {
        finished = true;
        return;
      }
      const double angle = 2 * M_PI * t / 10;
      QElapsedTimer timer;
      timer.start();
      QMetaObject::invokeMethod(screen->surface, "setCamera", Q_ARG(double, lat + 0.004 * std::sin(angle)),
                                Q_ARG(double, lon + 0.004 * std::cos(angle)), Q_ARG(double, distance),
                                Q_ARG(double, pitch), Q_ARG(double, 0.0), Q_ARG(bool, false));
      stepMs = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
      screen->window->update();
    };
    const auto swapped = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] {
      if (sinceSwap.isValid()) {
        const double frameMs = static_cast<double>(sinceSwap.nsecsElapsed()) * 1e-6;
        frames.push_back(frameMs);
        totalMs += frameMs;
        oursMs += stepMs + sync.ms;
      }
      sinceSwap.start();
      // The next step is queued, as input arrives between frames.
      QMetaObject::invokeMethod(screen->window, step, Qt::QueuedConnection);
    });
    clock.start();
    step();
    waitFor([&] { return finished; }, static_cast<int>(panSeconds * 1000) + 10000);
    QObject::disconnect(swapped);
  }
  const auto [median, p95] = tilora::bench::frameStats(frames);
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["median_of_frame"] = median / frameBudgetMs;
  state.counters["p95_of_frame"] = p95 / frameBudgetMs;
  state.counters["ours_share"] = totalMs > 0 ? oursMs / totalMs : 0;
}

BENCHMARK(BM_MainScreenFrame_WithoutHud)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenFrame_WithHud)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenFrame_Still)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenFrame_StillWholeBoard)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainScreenPan20s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tilora::bench::TimedWindowApplication app(argc, argv, 4);
  screen = openScreen();
  const std::string with = "BM_MainScreenFrame_WithHud/iterations:1";
  const std::string without = "BM_MainScreenFrame_WithoutHud/iterations:1";
  const std::string still = "BM_MainScreenFrame_Still/iterations:1";
  const std::string whole = "BM_MainScreenFrame_StillWholeBoard/iterations:1";
  const std::string pan = "BM_MainScreenPan20s/iterations:1";
  const int result = tilora::bench::runWithRatios(
      argc, argv,
      {{"median frame with the HUD vs the 16.7 ms frame", with + ":median_of_frame", "", 1.0},
       {"95th percentile frame with the HUD vs the 16.7 ms frame", with + ":p95_of_frame", "", 1.0},
       {"median frame with vs without the HUD", with + ":median_ms", without + ":median_ms", 0},
       {"95th percentile frame with vs without the HUD", with + ":p95_ms", without + ":p95_ms", 0},
       {"our work on a panning vs a still frame (median)", with + ":ours_median_ms", still + ":ours_median_ms", 1.2},
       {"our work on a panning frame vs 4 ms (median)", with + ":ours_of_4ms", "", 1.0},
       {"our work on a panning vs a still frame (95th percentile)", with + ":ours_p95_ms", still + ":ours_p95_ms",
        0},
       {"our work on a still frame: a clock tick vs the board painted whole (median)", still + ":ours_median_ms",
        whole + ":ours_median_ms", 0},
       {"20 s pan: median frame vs the 16.7 ms frame", pan + ":median_of_frame", "", 2.0},
       {"20 s pan: 95th percentile frame vs the 16.7 ms frame", pan + ":p95_of_frame", "", 0},
       {"20 s pan: our share of the frames' time", pan + ":ours_share", "", 0}});
  delete screen;
  return result;
}
