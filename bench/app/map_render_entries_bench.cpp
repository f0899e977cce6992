// The map board's per-change costs: rebuilding the render entries for 500,
// 2,000 and 10,000 shown tiles (goal: linear, 10,000 tiles under 6 times
// 2,000), one idle frame with nothing moving (a sync and a frame tick that
// change nothing; goal: no loop runs, and far cheaper than a rebuild), and
// one camera unprojection against one projection.
#include <benchmark/benchmark.h>

#include "app/animation/frame_ticker.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "app/animation/steady_clock.hpp"
#include "app/camera/map_camera.hpp"
#include "app/map/host/hex_map_coordinator.hpp"
#include "app/map/host/render_entry_cache.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;
using namespace tilora::app::map_test;

// A hex-shaped world of `count` tiles, the inner fifth the player's.
void fillWorld(FakeBoard& board, std::int64_t count) {
  // Rings are filled from the centre outward, so the last one is usually partial: for 2,000 tiles,
  // rings 0 to 25 hold 1,951 and ring 26 takes the remaining 49.
  std::int64_t placed = 0;
  const std::int64_t ownedCount = count / 5;
  for (std::int64_t radius = 0; placed < count; ++radius) {
    for (std::int64_t q = -radius; q <= radius && placed < count; ++q) {
      // These bounds span the whole hexagon of this radius, not just its rim: at radius 2 and q =
      // -2, r runs from 0 to 2.
      for (std::int64_t r = std::max(-radius, -q - radius); r <= std::min(radius, -q + radius) && placed < count; ++r) {
        // Inner tiles were placed by earlier rings. Without this skip they would be set again and
        // counted twice in `placed`, leaving fewer distinct tiles than asked for.
        if (HexCoordinate(0, 0).distance({q, r}) != radius) continue;
        // Because placement follows the rings, the first fifth forms one block around the origin,
        // 400 of 2,000 tiles.
        board.world().setTile(placed < ownedCount ? ownedTile({q, r}, local, 3) : wildTile({q, r}));
        ++placed;
      }
    }
  }
}

void BM_RenderEntryRebuild(benchmark::State& state) {
  FakeBoard board;
  fillWorld(board, state.range(0));
  board.machine.enterCommandReady({0, 0});
  board.selected = HexCoordinate(0, 0);
  RenderEntryCache cache;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cache.rebuild(board, true));
  }
  // Read after the loop, so it describes the last rebuild and adds nothing to the measured time.
  state.counters["entries"] = static_cast<double>(cache.entries().size());
}
BENCHMARK(BM_RenderEntryRebuild)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A board whose animation calls reach a real engine on manual tickers.
class AnimatedBoard : public FakeBoard {
 public:
  AnimatedBoard()
      : engine_(clock_, [] { return std::make_unique<ManualFrameTicker>(); }) {
    // Ambient animation is switched off before any sync, since the idle frame benchmark counts a
    // running ambient loop against its goal.
    GameSettings quiet;
    quiet.experience.ambientAnimationsEnabled = false;
    engine_.applySettings(quiet);
  }
  HexBoardAnimationEngine& animation() { return engine_; }
  bool isAnimationSuspended() const override { return engine_.isLifecycleSuspended(); }
  void setAnimationSuspended(bool s) override {
    engine_.setLifecycleSuspended(s);
    if (s) {
      engine_.pauseActiveLoop();
      engine_.pauseAmbientLoop();
    } else {
      engine_.startAmbientLoop();
      // The active loop restarts only when tweens are left, so resuming a still board does not set
      // it going.
      if (engine_.hasActiveTweens()) engine_.startActiveLoopIfNeeded();
    }
  }
  bool hasActiveTweens() const override { return engine_.hasActiveTweens(); }
  bool hasFrameTick() const override { return static_cast<bool>(engine_.onFrameTick); }
  void installFrameTick(std::function<void()> tick) override { engine_.onFrameTick = std::move(tick); }
  void resetBaseline(const TileMap& tiles) override { engine_.resetBaseline(tiles); }
  void syncBoardState(const TileMap& tiles) override { engine_.syncBoardState(tiles); }

 private:
  // Must stay declared before the engine, which receives it in the constructor: members are built
  // in this order and destroyed in reverse.
  ManualSteadyClock clock_;
  HexBoardAnimationEngine engine_;
};

void BM_IdleFrame(benchmark::State& state) {
  AnimatedBoard board;
  fillWorld(board, 2000);
  FakeMapView view;
  ManualSteadyClock clock;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  // The first sync takes in the whole new world, so it runs untimed; the loop then repeats it on
  // an unchanged board, with neither manual clock advanced.
  coordinator.syncFromViewModel();
  for (auto _ : state) {
    coordinator.syncFromViewModel();
    coordinator.handleAnimationFrameTick();
  }
  // Each flag adds 0 or 1, so a single running loop already exceeds the 0.5 given in main.
  state.counters["loopsRunning"] =
      static_cast<double>(board.animation().isActiveLoopRunning()) + board.animation().isAmbientLoopRunning();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

const MapCameraProjection& benchCamera() {
  static const MapCameraProjection camera({{25.7747, -80.1319}, 1750, 45, 30}, 1280, 800);
  return camera;
}

void BM_CameraUnproject(benchmark::State& state) {
  double x = 0;
  for (auto _ : state) {
    // x steps through 0 to 1280 and wraps, so the input varies between calls.
    x = x > 1279 ? 0 : x + 1;
    benchmark::DoNotOptimize(benchCamera().unproject({x, 600}));
  }
}
BENCHMARK(BM_CameraUnproject)->Unit(benchmark::kMicrosecond);

void BM_CameraProject(benchmark::State& state) {
  double lat = 25.77;
  for (auto _ : state) {
    lat = lat > 25.78 ? 25.77 : lat + 1e-6;
    benchmark::DoNotOptimize(benchCamera().project(GeoCoordinate{lat, -80.13}));
  }
}
BENCHMARK(BM_CameraProject)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Names must match the registered ones, argument included; a colon selects a counter instead of
  // the time. Five times the tiles should cost about 5 times as much, so 6 leaves some room for
  // noise.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"rebuild 2,000 vs 500 tiles", "BM_RenderEntryRebuild/2000", "BM_RenderEntryRebuild/500", 0},
       {"rebuild 10,000 vs 2,000 tiles (linear: 5)", "BM_RenderEntryRebuild/10000", "BM_RenderEntryRebuild/2000", 6},
       {"idle frame vs a 2,000-tile rebuild", "BM_IdleFrame", "BM_RenderEntryRebuild/2000", 0.05},
       {"loops running after an idle frame", "BM_IdleFrame:loopsRunning", "", 0.5},
       {"camera unproject vs project", "BM_CameraUnproject", "BM_CameraProject", 0}});
}
