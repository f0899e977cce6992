// One board frame on a 1920 by 1080 canvas with 500, 2,000 and 10,000
// visible tiles (about 40, 20 and 9 points across, one detail band each):
// the display-list build (projection, cull, sort and every painter) and the
// scene-graph update's work on the GUI thread (tessellation and filling the
// geometry nodes' vertex and index arrays, kept from frame to frame as the
// canvas keeps its nodes), once with the camera still (the canvas
// copies what did not change), panning through the pan anchor as the canvas
// does (the built shapes stand and only their transform moves; a frame the
// camera alone asks for is not painted at all, one the board asks for too is
// painted with the anchor's camera and copies every shape) and zooming
// (every shape new). A fifth of
// the tiles are the player's, some raised and selected. Goals: 10,000 tiles
// under 6 times 2,000, 2,000 tiles within a quarter of a 60 fps frame
// (the "quarterFrames" counter: frame time over 4.17 ms), and a panning
// frame within 1.2 times a still one.
#include <QGuiApplication>
#include <QSGGeometry>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "app/board/display_list_tessellator.hpp"
#include "app/map/host/board_pan_anchor.hpp"
#include "bench/bench_ratios.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

// A hex grid filling the canvas with about `count` tiles.
void fillBoard(testing::BoardPaintRig& rig, std::int64_t count) {
  rig.width = 1920;
  rig.height = 1080;
  rig.scene.settings.experience.ambientAnimationsEnabled = false;
  const double radius = std::sqrt(rig.width * rig.height / (static_cast<double>(count) * 2.598));
  const double dx = std::sqrt(3.0) * radius, dy = 1.5 * radius;
  rig.entries.reserve(static_cast<std::size_t>(count) + 64);
  std::int64_t placed = 0;
  for (int row = 0; placed < count; ++row) {
    for (int col = 0; placed < count; ++col) {
      const double x = col * dx + (row % 2 ? dx / 2 : 0);
      if (x > rig.width + dx) break;
      const double y = row * dy;
      if (placed % 5 == 0) {
        PreparedHexRenderEntry& e = rig.addOwnedTileAt({x, y}, radius * 0.97, 1 + placed % 8);
        e.frontierEdgeMask = static_cast<std::uint8_t>(placed % 64);
        e.isSelected = placed % 97 == 0;
      } else {
        PreparedHexRenderEntry& e = rig.addTileAt({x, y}, radius * 0.97);
        e.distToOwned = 1 + placed % 4;
      }
      ++placed;
    }
  }
}

// The geometry nodes' storage, kept from frame to frame as the canvas keeps
// its nodes: one per batch, allocated again only when its size changes.
using Geometries = std::vector<std::unique_ptr<QSGGeometry>>;

void fillGeometry(const TessellatedBoard& board, Geometries& geometries) {
  std::size_t next = 0;
  for (const TessellatedItem& item : board.items) {
    const auto* batch = std::get_if<BoardBatch>(&item);
    if (!batch) continue;
    if (next == geometries.size()) {
      geometries.push_back(std::make_unique<QSGGeometry>(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                                         QSGGeometry::UnsignedShortType));
    }
    QSGGeometry& geometry = *geometries[next++];
    const int count = static_cast<int>(batch->vertices.size());
    const int indexCount = static_cast<int>(batch->indices.size());
    if (geometry.vertexCount() != count || geometry.indexCount() != indexCount) geometry.allocate(count, indexCount);
    // As the canvas does: the vertex layouts match.
    std::memcpy(geometry.vertexDataAsColoredPoint2D(), batch->vertices.data(),
                batch->vertices.size() * sizeof(BoardVertex));
    std::memcpy(geometry.indexDataAsUShort(), batch->indices.data(), batch->indices.size() * sizeof(std::uint16_t));
    benchmark::DoNotOptimize(geometry.vertexData());
    benchmark::DoNotOptimize(geometry.indexData());
  }
  geometries.resize(next);
}

// One frame as the canvas draws it: the build, the tessellation against the
// canvas's previous frame, and the vertex copy into the geometry nodes.
struct FrameRun {
  double seconds = 0;
  std::size_t triangles = 0;
  std::size_t vertices = 0;
  std::size_t rebuilt = 0;  // frames whose shapes were built again
  std::vector<ProjectedHexHitShape> hitShapes;  // the last painted, for the frames that only move them
};

// With a pan anchor, as the canvas does while the map pans: a frame asked
// for by the camera alone (`contentChanged` false) is not painted unless
// the anchor moves, and what is painted uses the anchor's camera.
void drawFrame(testing::BoardPaintRig& rig, const MapCameraProjection& camera, BoardDisplayList& list,
               TessellatedBoard& board, Geometries& geometries, FrameRun& run, BoardPanAnchor* anchor = nullptr,
               bool contentChanged = true) {
  const auto start = std::chrono::steady_clock::now();
  if (anchor && !anchor->follow(camera) && !contentChanged) {
    const auto shapes = transformedHitShapes(run.hitShapes, anchor->transform());
    benchmark::DoNotOptimize(shapes.data());
    run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return;
  }
  list.reserve(rig.entries.size() * 8);
  const MapCameraProjection& painted = anchor ? anchor->paintCamera() : camera;
  const BoardRect bounds = anchor ? anchor->paintBounds() : BoardRect{0, 0, rig.width, rig.height};
  const auto result =
      HexBoardRenderer::drawBoard(list, bounds, painted, rig.entries, rig.fogClouds, rig.scene, *rig.animation);
  // Hands back the frame before's list, emptied, for the next frame.
  retessellateDisplayList(list, board);
  // The canvas uploads nothing for a frame equal to the one before.
  if (!board.unchanged) fillGeometry(board, geometries);
  run.rebuilt += board.unchanged ? 0 : 1;
  benchmark::DoNotOptimize(result.hitShapes.data());
  if (anchor) run.hitShapes = transformedHitShapes(result.hitShapes, anchor->transform());
  run.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.triangles = board.triangleCount();
  run.vertices = 0;
  for (const TessellatedItem& item : board.items) {
    if (const auto* batch = std::get_if<BoardBatch>(&item)) run.vertices += batch->vertices.size();
  }
}

void reportFrames(benchmark::State& state, const FrameRun& run) {
  state.counters["quarterFrames"] = benchmark::Counter(run.seconds / (1.0 / 60 / 4), benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(run.triangles);
  state.counters["vertices"] = static_cast<double>(run.vertices);
  state.counters["rebuiltFrames"] =
      benchmark::Counter(static_cast<double>(run.rebuilt), benchmark::Counter::kAvgIterations);
}

// The camera standing still: a redraw for the board's own reasons.
void BM_BoardFrame(benchmark::State& state) {
  testing::BoardPaintRig rig(MapLayerMode::tactical);
  fillBoard(rig, state.range(0));
  const MapCameraProjection camera = rig.camera();
  BoardDisplayList list;
  TessellatedBoard board;
  Geometries geometries;
  FrameRun run;
  for (auto _ : state) drawFrame(rig, camera, list, board, geometries, run);
  reportFrames(state, run);
}
BENCHMARK(BM_BoardFrame)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A pan: the camera moves a little every frame, back and forth, through
// the pan anchor as the canvas does; with `animated` the board also asks
// for every frame (a tween or the ambient clock), so each one is painted.
void panFrames(benchmark::State& state, bool animated) {
  testing::BoardPaintRig rig(MapLayerMode::tactical);
  fillBoard(rig, state.range(0));
  BoardDisplayList list;
  TessellatedBoard board;
  Geometries geometries;
  FrameRun run;
  BoardPanAnchor anchor;
  anchor.settle(rig.camera());
  int step = 0;
  for (auto _ : state) {
    MapCameraPose pose = rig.pose;
    const int phase = step++ % 128;
    pose.center.longitude += 1e-5 * (phase < 64 ? phase : 128 - phase);
    drawFrame(rig, MapCameraProjection(pose, rig.width, rig.height), list, board, geometries, run, &anchor,
              animated);
  }
  reportFrames(state, run);
}
void BM_BoardFramePanning(benchmark::State& state) { panFrames(state, false); }
void BM_BoardFramePanningRedrawn(benchmark::State& state) { panFrames(state, true); }
BENCHMARK(BM_BoardFramePanning)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFramePanningRedrawn)->Arg(2000)->Unit(benchmark::kMillisecond);

// A zoom: the distance changes a little every frame, so every shape is new.
void BM_BoardFrameZooming(benchmark::State& state) {
  testing::BoardPaintRig rig(MapLayerMode::tactical);
  fillBoard(rig, state.range(0));
  BoardDisplayList list;
  TessellatedBoard board;
  Geometries geometries;
  FrameRun run;
  int step = 0;
  for (auto _ : state) {
    MapCameraPose pose = rig.pose;
    pose.distance *= 1 + 1e-4 * (step++ % 64);
    drawFrame(rig, MapCameraProjection(pose, rig.width, rig.height), list, board, geometries, run);
  }
  reportFrames(state, run);
}
BENCHMARK(BM_BoardFrameZooming)->Arg(2000)->Unit(benchmark::kMillisecond);

// The build alone, for the split between painting and the node update.
void BM_BoardDisplayListBuild(benchmark::State& state) {
  testing::BoardPaintRig rig(MapLayerMode::tactical);
  fillBoard(rig, state.range(0));
  const MapCameraProjection camera = rig.camera();
  for (auto _ : state) {
    BoardDisplayList list;
    list.reserve(rig.entries.size() * 8);
    const auto result =
        HexBoardRenderer::drawBoard(list, {0, 0, rig.width, rig.height}, camera, rig.entries, rig.fogClouds, rig.scene,
                                    *rig.animation);
    benchmark::DoNotOptimize(result.hitShapes.data());
  }
}
BENCHMARK(BM_BoardDisplayListBuild)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"frame 2,000 vs 500 tiles", "BM_BoardFrame/2000", "BM_BoardFrame/500", 0},
       {"frame 10,000 vs 2,000 tiles", "BM_BoardFrame/10000", "BM_BoardFrame/2000", 6},
       {"frame 2,000 tiles in quarter frames", "BM_BoardFrame/2000:quarterFrames", "", 1},
       {"panning frame 10,000 vs 2,000 tiles", "BM_BoardFramePanning/10000", "BM_BoardFramePanning/2000", 6},
       {"panning frame 2,000 tiles in quarter frames", "BM_BoardFramePanning/2000:quarterFrames", "", 1},
       {"panning vs still frame 2,000 tiles", "BM_BoardFramePanning/2000", "BM_BoardFrame/2000", 1.2},
       {"panning frame redrawn every frame vs still frame 2,000 tiles", "BM_BoardFramePanningRedrawn/2000",
        "BM_BoardFrame/2000", 1.2},
       {"zooming vs still frame 2,000 tiles", "BM_BoardFrameZooming/2000", "BM_BoardFrame/2000", 0},
       {"display-list build share of a zooming 2,000 frame", "BM_BoardDisplayListBuild/2000",
        "BM_BoardFrameZooming/2000", 0}});
}
