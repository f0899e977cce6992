// What a view update of a 600-tile region costs the scene controller: with
// nothing changed (the shortcut), with one tile changed (only that tile is
// rebuilt), and with a style change (every tile and cloud rebuilt). The sink
// discards what it gets, so this is the controller's own work plus building
// the changed nodes; one more case hands them to the view's draw rows, where
// the changed tile's chunk of merged geometry is rebuilt.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <type_traits>

#include "app/region/scene/region_scene_controller.hpp"
#include "app/region/scene/region_scene_draw_list.hpp"
#include "bench/bench_ratios.hpp"

namespace tilora::app {
namespace {

class StaticHost final : public RegionSceneHost {
 public:
  MyRegionSceneSnapshot snapshot;
  MyRegionSceneSnapshot regionSnapshot() const override { return snapshot; }
  FloatingIslandThemePreset equippedThemePreset() const override { return FloatingIslandThemePreset::defaultTheme; }
  GameSettings gameSettings() const override { return {}; }
  int cameraRecenterTrigger() const override { return 0; }
  int cameraResetNorthTrigger() const override { return 0; }
  int cameraPitchToggleTrigger() const override { return 0; }
  double preferredCameraPitch() const override { return 32; }
  double defaultCameraPitch() const override { return 32; }
  bool recenterKeepsZoom() const override { return false; }
  bool isAnyOverlayOrSheetPresented() const override { return false; }
  bool isQuickPourActive() const override { return false; }
  std::optional<KeptRegionCamera> keptCamera() const override { return std::nullopt; }
  void keepCamera(const KeptRegionCamera&) override {}
  void handleHexTap(HexCoordinate) override {}
  void peekTile(HexCoordinate) override {}
  void clearSelection() override {}
  void exitQuickPourMode(bool) override {}
  void publishCameraHUD(double, bool) override {}
};

class DiscardingSink final : public RegionSceneSink {
 public:
  void addTileNode(RegionSceneNodeId, HexCoordinate, std::shared_ptr<const region::RegionModelNode> n) override {
    benchmark::DoNotOptimize(n.get());
  }
  void removeTileNode(RegionSceneNodeId) override {}
  void setBreathLayers(const std::vector<RegionBreathLayer>&) override {}
  void addFogNode(RegionSceneNodeId, HexCoordinate, std::size_t, std::shared_ptr<const RegionNode> n,
                  std::optional<float>) override {
    benchmark::DoNotOptimize(n.get());
  }
  void removeFogNode(RegionSceneNodeId) override {}
  void revealAndRemoveFogNode(RegionSceneNodeId, const MyRegionFogCloudBuilders::RevealAnimation&) override {}
  void settleFogNode(RegionSceneNodeId) override {}
  void setCloudsPaused(bool) override {}
  void setLighting(const RegionSceneLighting&) override {}
  void setShadows(bool, int) override {}
  void setKeyLightPlacement(const RegionKeyLightPlacement&) override {}
  void setCameraRig(const RegionCameraRigPose&, bool) override {}
  void setScenePaused(bool) override {}
};

// Hands tiles and clouds to the view's draw rows.
class DrawListSink final : public RegionSceneSink {
 public:
  RegionSceneDrawList rows;
  void addTileNode(RegionSceneNodeId id, HexCoordinate, std::shared_ptr<const region::RegionModelNode> n) override {
    if (n) rows.addTile(id, *n);
  }
  void removeTileNode(RegionSceneNodeId id) override { rows.remove(id); }
  void setBreathLayers(const std::vector<RegionBreathLayer>&) override {}
  void addFogNode(RegionSceneNodeId id, HexCoordinate, std::size_t layer, std::shared_ptr<const RegionNode> n,
                  std::optional<float> fadeIn) override {
    if (n) rows.addFog(id, *n, static_cast<int>(layer), fadeIn.value_or(0));
  }
  void removeFogNode(RegionSceneNodeId id) override { rows.remove(id); }
  void revealAndRemoveFogNode(RegionSceneNodeId id, const MyRegionFogCloudBuilders::RevealAnimation&) override {
    rows.remove(id);
  }
  void settleFogNode(RegionSceneNodeId id) override { rows.settle(id); }
  void setCloudsPaused(bool) override {}
  void setLighting(const RegionSceneLighting&) override {}
  void setShadows(bool, int) override {}
  void setKeyLightPlacement(const RegionKeyLightPlacement&) override {}
  void setCameraRig(const RegionCameraRigPose&, bool) override {}
  void setScenePaused(bool) override {}
};

// A hexagonal island of `tiles` tiles (rings around the origin) with a fog
// ring outside it.
MyRegionSceneSnapshot island(std::size_t tiles) {
  MyRegionSceneSnapshot snapshot;
  snapshot.localPlayerID = "player-local";
  snapshot.factionColorHex = "#3366CC";
  const TerrainBiome biomes[] = {TerrainBiome::grassland, TerrainBiome::forestAndJungle, TerrainBiome::desert};
  std::int64_t radius = 0;
  while (snapshot.tiles.size() < tiles) {
    for (std::int64_t q = -radius; q <= radius && snapshot.tiles.size() < tiles; ++q) {
      for (std::int64_t r = -radius; r <= radius && snapshot.tiles.size() < tiles; ++r) {
        const std::int64_t s = -q - r;
        if (std::max({std::abs(q), std::abs(r), std::abs(s)}) != radius) continue;
        MyRegionTileSnapshot tile;
        tile.coordinate = HexCoordinate(q, r);
        tile.localQ = q;
        tile.localR = r;
        auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(q, r);
        tile.worldX = x;
        tile.worldZ = z;
        tile.biome = biomes[(q * 7 + r * 3 + 100) % 3];
        tile.lr = (q + r + 100) % 9;
        tile.maxLR = 10;
        tile.seed = static_cast<std::uint64_t>(q * 73856093 ^ r * 19349663);
        tile.affiliation = MyRegionTileAffiliation::owned;
        snapshot.tiles.push_back(tile);
      }
    }
    ++radius;
  }
  for (std::int64_t q = -radius; q <= radius; ++q) {
    for (std::int64_t r = -radius; r <= radius; ++r) {
      if (std::max({std::abs(q), std::abs(r), std::abs(-q - r)}) != radius) continue;
      MyRegionFogCloudTile fog;
      fog.coordinate = HexCoordinate(q, r);
      fog.localQ = q;
      fog.localR = r;
      fog.ringDepth = 1;
      fog.variantIndex = (q + 2 * r + 100) % 6;
      snapshot.fogCloudTiles.push_back(fog);
    }
  }
  snapshot.cameraFraming = MyRegionCameraFraming::compute(snapshot.tiles);
  return snapshot;
}

// The region synchronised once into the sink (the draw rows committed).
template <class Sink>
struct SyncedRegion {
  StaticHost host;
  Sink sink;
  RegionSceneController controller{host, sink};
  explicit SyncedRegion(std::size_t tiles) {
    host.snapshot = island(tiles);
    controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    if constexpr (std::is_same_v<Sink, DrawListSink>) sink.rows.commit();
  }
};
using Fixture = SyncedRegion<DiscardingSink>;
using DrawnFixture = SyncedRegion<DrawListSink>;

void BM_SyncUnchanged(benchmark::State& state) {
  Fixture f(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) f.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
}
BENCHMARK(BM_SyncUnchanged)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_SyncOneTileChanged(benchmark::State& state) {
  Fixture f(static_cast<std::size_t>(state.range(0)));
  MyRegionTileSnapshot& tile = f.host.snapshot.tiles[f.host.snapshot.tiles.size() / 2];
  for (auto _ : state) {
    tile.lr = tile.lr == 3 ? 4 : 3;
    f.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
  }
}
BENCHMARK(BM_SyncOneTileChanged)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_SyncOneTileChangedDrawn(benchmark::State& state) {
  DrawnFixture f(static_cast<std::size_t>(state.range(0)));
  MyRegionTileSnapshot& tile = f.host.snapshot.tiles[f.host.snapshot.tiles.size() / 2];
  for (auto _ : state) {
    tile.lr = tile.lr == 3 ? 4 : 3;
    f.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    f.sink.rows.commit();
  }
  state.counters["draw_rows"] = f.sink.rows.count();
}
BENCHMARK(BM_SyncOneTileChangedDrawn)->Arg(600)->Unit(benchmark::kMicrosecond);

// One frame of ambient motion over the drawn region: the moving parts
// posed and the tables with swaying decoration rebuilt. Reported as a share
// of the 33 ms frame.
void BM_AmbientFrameDrawn(benchmark::State& state) {
  DrawnFixture f(static_cast<std::size_t>(state.range(0)));
  double seconds = 0;
  for (auto _ : state) {
    seconds += 1.0 / 60;
    f.sink.rows.advanceMotions(seconds);
  }
  // Seconds per frame over the 33 ms frame.
  state.counters["of_33ms_frame"] =
      benchmark::Counter(0.033, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AmbientFrameDrawn)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_SyncStyleChanged(benchmark::State& state) {
  Fixture f(static_cast<std::size_t>(state.range(0)));
  bool tactical = false;
  for (auto _ : state) {
    tactical = !tactical;
    f.controller.syncFromViewModel(tactical ? MyRegionThemeStyle::tactical : MyRegionThemeStyle::sunlit);
  }
}
BENCHMARK(BM_SyncStyleChanged)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilora::app

int main(int argc, char** argv) {
  // Tile badges are drawn with fonts, which want a GUI application; no window
  // is shown.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      // An unchanged sync costs about 15 us here, so 60 stands for the 1 ms a
      // changed tile may take.
      {{"one changed tile vs nothing changed, 600 tiles", "BM_SyncOneTileChanged/600", "BM_SyncUnchanged/600", 60},
       {"one changed tile vs every node rebuilt, 600 tiles", "BM_SyncOneTileChanged/600", "BM_SyncStyleChanged/600",
        0.1},
       {"one changed tile into the draw rows vs nothing changed, 600 tiles", "BM_SyncOneTileChangedDrawn/600",
        "BM_SyncUnchanged/600", 60}});
}
