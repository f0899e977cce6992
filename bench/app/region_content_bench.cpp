// Scene content of a region: building every tile's model tree and assembling
// it into tile meshes, animated parts, instance tables and the line batch,
// for regions of 50, 300 and 600 tiles. Counters give the meshes, draw calls
// (without shadow passes; badges, markers and resource props included) and
// instances; the ratios print the growth from 300 to 600 tiles and the draw
// calls of a 300-tile region.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/region/models/region_tile_context.hpp"
#include "app/region/models/tile_assembly.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using namespace tilora;

// A spiral of owned tiles with a mix of biomes, power, structures, units and
// resources, ringed by wild and rival tiles: two thirds own, one third around.
MyRegionSceneSnapshot region(int tileCount) {
  MyRegionSceneSnapshot snapshot;
  snapshot.factionColorHex = "#2EC4B6";
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  const auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return state >> 33;
  };
  const int own = tileCount * 2 / 3;
  int placed = 0;
  for (int ring = 0; placed < tileCount; ++ring) {
    for (int side = 0; side < (ring == 0 ? 1 : 6) && placed < tileCount; ++side) {
      for (int step = 0; step < std::max(ring, 1) && placed < tileCount; ++step, ++placed) {
        const auto dir = HexCoordinate::directions()[static_cast<std::size_t>((side + 2) % 6)];
        const auto start = HexCoordinate::directions()[static_cast<std::size_t>(side)];
        const HexCoordinate c(start.dq * ring + dir.dq * step, start.dr * ring + dir.dr * step);
        MyRegionTileSnapshot tile;
        tile.coordinate = c;
        tile.localQ = c.q;
        tile.localR = c.r;
        const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(c.q, c.r);
        tile.worldX = x;
        tile.worldZ = z;
        tile.biome = static_cast<TerrainBiome>(next() % 7);
        tile.seed = next();
        if (placed < own) {
          tile.affiliation = MyRegionTileAffiliation::owned;
          tile.lr = static_cast<std::int64_t>(next() % 16);
          tile.lrElevation = MyRegionTileSnapshot::dioramaElevation(tile.lr);
          const auto roll = next() % 100;
          tile.isHomeBase = placed == 0;
          if (!tile.isHomeBase && roll < 8) {
            tile.improvement = roll % 2 ? RegionalImprovement::market : RegionalImprovement::spring;
          }
          tile.structureTier = static_cast<std::int64_t>(1 + next() % 3);
          if (next() % 100 < 12) {
            tile.combatUnit = CombatUnitState(static_cast<CombatUnitType>(next() % 6), static_cast<std::int64_t>(1 + next() % 3));
          }
          snapshot.tiles.push_back(tile);
        } else {
          const auto roll = next() % 10;
          tile.affiliation = roll < 7 ? MyRegionTileAffiliation::wild
                             : roll < 8 ? MyRegionTileAffiliation::raider
                                        : MyRegionTileAffiliation::rivalNeutral;
          tile.lr = static_cast<std::int64_t>(next() % 6);
          if (next() % 100 < 15) tile.resourceNode = RegionalResourceNode(TacticalResourceType::timber);
          snapshot.surroundingTiles.push_back(tile);
        }
      }
    }
  }
  return snapshot;
}

void BM_RegionContent(benchmark::State& state) {
  const auto snapshot = region(static_cast<int>(state.range(0)));
  const auto palette = MyRegionThemePalette::palette(MyRegionThemeStyle::sunlit, FloatingIslandThemePreset::defaultTheme);
  const auto context = region::sharedTileBuildContext();
  region::RegionContentStats stats;
  for (auto _ : state) {
    auto content = region::buildRegionContent(snapshot, palette, context);
    stats = content.stats();
    benchmark::DoNotOptimize(content);
  }
  state.counters["tiles"] = static_cast<double>(stats.tiles);
  state.counters["meshes"] = static_cast<double>(stats.meshes);
  state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
  state.counters["instances"] = static_cast<double>(stats.instances);
  state.counters["tileDraws"] = static_cast<double>(stats.tileDraws);
  state.counters["animDraws"] = static_cast<double>(stats.animatedDraws);
  state.counters["overlayDraws"] = static_cast<double>(stats.overlayDraws);
  state.counters["protoDraws"] = static_cast<double>(stats.prototypeDraws);
  state.counters["vertices"] = static_cast<double>(stats.vertices);
}
BENCHMARK(BM_RegionContent)->Arg(50)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The badges are drawn with fonts, which want a GUI application; no window
  // is shown.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"600 tiles vs 300 tiles (time)", "BM_RegionContent/600", "BM_RegionContent/300", 2.5},
       {"300 tiles vs 50 tiles (time)", "BM_RegionContent/300", "BM_RegionContent/50", 0},
       {"draw calls of a 300-tile region", "BM_RegionContent/300:drawCalls", "", 600}});
}
