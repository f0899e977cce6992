// One frame of the region scene: the main screen on the region layer over a
// region of 300 tiles (owned tiles round the home base and the wild ring
// about them, with their clouds), drawn in a real window while a scripted
// orbit turns the camera a little every frame. 300 frames; the median and
// the 95th percentile of the frame time are reported against the 33 ms
// frame of 30 fps on a CPU renderer, and against the same orbit over the
// map layer's screen without the region (the HUD alone) in the same run;
// the same orbit on the low graphics preset is reported beside it, with the
// vertices and triangles the draw list hands the renderer. The high
// preset is held to 150 ms and the low one to 66 ms a frame on a CPU
// renderer. Each frame's CPU time over all the program's threads (the
// software renderer's included) is reported beside it: on a loaded machine
// it swings less than the wall time.
//
// A/B in one run, where the load of a shared machine drifts between runs:
// TILORA_BENCH_AB="objectName property valueA valueB" sets the property of
// the window's object of that name to valueA and valueB in turn, 20 frames
// each (the first 3 after a change left out), and prints both medians.
// Needs a display (run under xvfb-run; llvmpipe).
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
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

#include "app/region/region_mesh_cache.hpp"
#include "app/region/scene/region_scene_item.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace {

using tilora::bench::waitFor;

using tilora::app::GameViewModel;
using tilora::app::RegionSceneItem;

constexpr int frameCount = 300;
constexpr double goalFrameMs = 33.0;
constexpr double highPresetGoalMs = 150.0;
constexpr double lowPresetGoalMs = 66.0;
constexpr int regionTiles = 300;

struct Screen {
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  GameViewModel* vm = nullptr;
  RegionSceneItem* scene = nullptr;
};

Screen* screen = nullptr;

// CPU time of every thread of the process so far, in milliseconds.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The frames of one side of an A/B run, wall and CPU milliseconds.
struct Side {
  std::vector<double> wall;
  std::vector<double> cpu;
};

// The property flipped in an A/B run, from TILORA_BENCH_AB (none: no A/B).
struct AbSwitch {
  QObject* object = nullptr;
  QByteArray property;
  QVariant values[2];
  Side sides[2];

  static AbSwitch fromEnvironment(QQuickWindow* window) {
    AbSwitch ab;
    const QStringList parts = qEnvironmentVariable("TILORA_BENCH_AB").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 4) return ab;
    ab.object = window->findChild<QObject*>(parts[0]);
    ab.property = parts[1].toUtf8();
    ab.values[0] = parts[2];
    ab.values[1] = parts[3];
    if (!ab.object) std::fprintf(stderr, "A/B: no object named %s\n", qPrintable(parts[0]));
    return ab;
  }
  void set(int side) {
    if (object) object->setProperty(property.constData(), values[side]);
  }
  // Files frame `i` (from 1) under its side and flips the property at the
  // end of each block.
  void record(int i, double wallMs, double cpuMs) {
    if (!object) return;
    constexpr int block = 20;
    const int side = ((i - 1) / block) % 2;
    if ((i - 1) % block >= 3) {
      sides[side].wall.push_back(wallMs);
      sides[side].cpu.push_back(cpuMs);
    }
    if (i % block == 0) set(1 - side);
  }
  void report() {
    if (!object) return;
    const auto a = [&](int s, bool cpu) { return tilora::bench::frameStats(cpu ? sides[s].cpu : sides[s].wall).median; };
    std::printf("A/B %s: %s wall %.1f ms cpu %.1f ms | %s wall %.1f ms cpu %.1f ms | B/A wall %.3f cpu %.3f\n",
                property.constData(), qPrintable(values[0].toString()), a(0, false), a(0, true),
                qPrintable(values[1].toString()), a(1, false), a(1, true), a(1, false) / a(0, false),
                a(1, true) / a(0, true));
    std::fflush(stdout);
    set(0);
  }
};

// Owned tiles ring by ring round the base until the scene draws 300 tiles.
bool fillRegion(Screen& s) {
  const tilora::HexCoordinate home = s.vm->localPlayer().homeBaseCoordinate;
  const std::string local(tilora::GameWorldEngine::localPlayerID);
  for (int radius = 1; radius < 20; ++radius) {
    for (const tilora::HexCoordinate& c : home.hexesWithin(radius)) {
      if (const tilora::HexTile* stored = s.vm->engine().tiles().find(c); stored && stored->ownership.ownerID()) continue;
      tilora::HexTile tile = tilora::HexTile::generateWildTile(c);
      tile.ownership = tilora::TileOwnership::owned(local);
      tile.lr = 1 + std::abs(c.q * 7 + c.r * 3) % 9;
      writableEngine(*s.vm).setTile(std::move(tile));
    }
    s.scene->syncNow();
    if (s.scene->tileNodeCount() >= regionTiles) return true;
  }
  return false;
}

Screen* openScreen() {
  auto* s = new Screen;
  const auto opened = tilora::bench::openLiveWorld(s->engine);
  if (!opened.window) return nullptr;
  s->window = opened.window;
  s->vm = opened.vm;
  s->vm->settings().selectMapLayer(static_cast<int>(tilora::MapLayerMode::myRegion));
  QObject* loader = s->window->findChild<QObject*>(QStringLiteral("regionSceneLoader"));
  if (!loader || !waitFor([&] { return loader->property("item").value<QObject*>() != nullptr; })) return nullptr;
  s->scene = qobject_cast<RegionSceneItem*>(loader->property("item").value<QObject*>());
  if (!s->scene || !fillRegion(*s)) return nullptr;
  waitFor([s] { return s->window->findChild<QObject*>(QStringLiteral("hubLoader"))->property("item").isNull(); });
  waitFor([s] { return s->scene->playing(); }, 5000);
  return s;
}

// 300 frames of an orbit a little to the side each frame. A frame is the
// input step plus the window's work for it, from its animation tick to the
// swap (polish, synchronisation, render); the idle wait in between is not
// counted.
void orbitFrames(benchmark::State& state, bool regionShown, bool lowGraphics = false) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  const tilora::GameSettings settings = screen->vm->gameSettings();
  if (lowGraphics) {
    tilora::GameSettings low = settings;
    low.experience.graphicsPreset = tilora::GraphicsQualityPreset::low;
    low.experience.shadowsEnabled = false;
    screen->vm->setGameSettings(low);
    screen->scene->syncNow();
  }
  screen->scene->setVisible(regionShown);
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  frames.reserve(frameCount);
  cpuFrames.reserve(frameCount);
  QElapsedTimer render;
  bool swapped = false;
  double renderMs = 0;
  double renderCpuStart = 0;
  double renderCpuMs = 0;
  const auto begin = QObject::connect(screen->window, &QQuickWindow::afterAnimating, [&] {
    render.start();
    renderCpuStart = processCpuMs();
  });
  const auto end = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] {
    renderMs = render.isValid() ? static_cast<double>(render.nsecsElapsed()) * 1e-6 : 0;
    renderCpuMs = render.isValid() ? processCpuMs() - renderCpuStart : 0;
    swapped = true;
  });
  for (auto _ : state) {
    frames.clear();
    cpuFrames.clear();
    AbSwitch ab = AbSwitch::fromEnvironment(screen->window);
    ab.set(0);
    screen->scene->orbitPan(0, 0, 0);
    for (int i = 1; i <= frameCount; ++i) {
      swapped = false;
      render.invalidate();
      QElapsedTimer step;
      step.start();
      const double stepCpuStart = processCpuMs();
      screen->scene->orbitPan(1, 4.0 * i, 40.0 * std::sin(2 * M_PI * i / frameCount));
      const double stepMs = static_cast<double>(step.nsecsElapsed()) * 1e-6;
      const double stepCpuMs = processCpuMs() - stepCpuStart;
      screen->window->update();
      waitFor([&] { return swapped; }, 5000);
      frames.push_back(stepMs + renderMs);
      cpuFrames.push_back(stepCpuMs + renderCpuMs);
      ab.record(i, stepMs + renderMs, stepCpuMs + renderCpuMs);
    }
    ab.report();
    screen->scene->orbitPan(2, 4.0 * frameCount, 0);
  }
  QObject::disconnect(begin);
  QObject::disconnect(end);
  screen->scene->setVisible(true);
  if (lowGraphics) {
    screen->vm->setGameSettings(settings);
    screen->scene->syncNow();
  }
  const auto [median, p95] = tilora::bench::frameStats(frames);
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["median_cpu_ms"] = tilora::bench::frameStats(cpuFrames).median;
  state.counters["median_of_goal"] = median / goalFrameMs;
  state.counters["p95_of_goal"] = p95 / goalFrameMs;
  state.counters["median_of_preset_goal"] = median / (lowGraphics ? lowPresetGoalMs : highPresetGoalMs);
  state.counters["tiles"] = screen->scene->tileNodeCount();
  state.counters["draw_rows"] = screen->scene->drawList().count();
  // The clouds' draws: their tables, and any cloud still drawn on its own.
  int cloudRows = 0;
  for (const auto& row : screen->scene->drawList().items()) cloudRows += row.breathLayer >= 0 ? 1 : 0;
  state.counters["cloud_draws"] = cloudRows;
  // What the renderer's vertex stage is handed each frame (shadow passes
  // not counted): the rows' meshes times their instances.
  double vertices = 0, triangles = 0;
  for (const auto& row : screen->scene->drawList().items()) {
    const auto mesh = tilora::app::RegionMeshCache::shared().find(row.meshKey);
    if (!mesh) continue;
    const double copies =
        row.instanceKey.empty() ? 1.0 : static_cast<double>(screen->scene->drawList().instanceCount(row.instanceKey));
    vertices += copies * static_cast<double>(mesh.mesh->vertexCount());
    triangles += copies * static_cast<double>(mesh.mesh->triangleCount());
  }
  state.counters["vertices"] = vertices;
  state.counters["triangles"] = triangles;
}

void BM_RegionSceneFrame_Region(benchmark::State& state) { orbitFrames(state, true); }
void BM_RegionSceneFrame_HudOnly(benchmark::State& state) { orbitFrames(state, false); }
// The low graphics preset: no multisampling, no shadows.
void BM_RegionSceneFrame_RegionLow(benchmark::State& state) { orbitFrames(state, true, true); }

BENCHMARK(BM_RegionSceneFrame_HudOnly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionSceneFrame_Region)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionSceneFrame_RegionLow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tilora::bench::TimedWindowApplication app(argc, argv, 4);
  screen = openScreen();
  const std::string region = "BM_RegionSceneFrame_Region/iterations:1";
  const std::string hud = "BM_RegionSceneFrame_HudOnly/iterations:1";
  const std::string low = "BM_RegionSceneFrame_RegionLow/iterations:1";
  const int result = tilora::bench::runWithRatios(
      argc, argv,
      {{"median region frame vs the 33 ms goal", region + ":median_of_goal", "", 1.0},
       {"95th percentile region frame vs the 33 ms goal", region + ":p95_of_goal", "", 0},
       {"median frame with vs without the region", region + ":median_ms", hud + ":median_ms", 0},
       {"median CPU per frame (all threads) with vs without the region", region + ":median_cpu_ms",
        hud + ":median_cpu_ms", 0},
       {"median CPU per frame (all threads), low vs high preset", low + ":median_cpu_ms", region + ":median_cpu_ms",
        0},
       {"median region frame on the low preset vs the 33 ms goal", low + ":median_of_goal", "", 0},
       {"median region frame, high preset, vs its 150 ms goal", region + ":median_of_preset_goal", "", 1.0},
       {"median region frame, low preset, vs its 66 ms goal", low + ":median_of_preset_goal", "", 1.0}});
  delete screen;
  return result;
}
