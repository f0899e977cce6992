// Cost of deriving untouched tiles and of the tile's JSON coding, per record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/wild_tile_generator.hpp"

namespace {

using namespace tilora;

// Walks a 64 x 64 patch so that every cell and block position is visited.
HexCoordinate patchCoordinate(std::int64_t i) { return {(i & 63) - 32, ((i >> 6) & 63) - 32}; }

// The index may grow without bound, since `patchCoordinate` masks it: 65 maps to (-31, -31), and
// 4096 is back at (-32, -32), where 0 started.
void BM_WildTileGeneration(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) {
    HexTile tile = HexTile::generateWildTile(patchCoordinate(i++));
    // Without a use of the result the compiler could drop the work being timed.
    benchmark::DoNotOptimize(tile);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WildTileGeneration);

// The node placement alone, the part of generation that loops.
void BM_ResourceNodePlacement(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) {
    // Takes the same coordinates in the same order as BM_WildTileGeneration, so the ratio of the
    // two in `main` compares equal work lists.
    auto node = RegionalResourcePlacement::resourceNode(patchCoordinate(i++));
    benchmark::DoNotOptimize(node);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResourceNodePlacement);

void BM_ApplyClassifiedBiome(benchmark::State& state) {
  std::vector<HexTile> tiles;
  // Built before the timed loop, one tile for each cell of the 64 x 64 patch, so generation stays
  // out of the measurement.
  for (std::int64_t i = 0; i < 4096; ++i) tiles.push_back(HexTile::generateWildTile(patchCoordinate(i)));
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask stands in for a modulo and is right only while the vector holds exactly 4096 tiles.
    // The reference changes the stored tile, so its state carries over to the next pass.
    HexTile& tile = tiles[i++ & 4095];
    // `i` has already been incremented here: slot 0 sees 1 and gets beach, slot 1 sees 2 and gets
    // swamp. As 4096 is even, a slot gets the same biome on every pass.
    tile.applyClassifiedBiome(i & 1 ? TerrainBiome::beach : TerrainBiome::swamp);
    benchmark::DoNotOptimize(tile);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ApplyClassifiedBiome);

// A claimed tile with the optional parts a developed tile carries.
HexTile developedTile() {
  // Same coordinate as the untouched tile of the encode and decode benchmarks, so their arguments
  // 0 and 1 differ only by the fields set below.
  HexTile tile = HexTile::generateWildTile({12, -7});
  tile.ownership = TileOwnership::owned("player-local");
  tile.lr = 9;
  tile.improvement = RegionalImprovement::market;
  tile.structureTier = 2;
  tile.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
  tile.discoveredByPlayerIDs = {"player-local", "ai-north", "ai-south"};
  tile.walkProgress = 1.0;
  tile.trap = TileTrapState(TileTrapKind::mine, "player-local", 2, 14);
  tile.landmark =
      LandmarkInfo("Grand Civic Plaza", LandmarkCategory::civicMonument, "+2 Turn LR to controlling faction", 2);
  return tile;
}

void BM_TileEncode(benchmark::State& state) {
  const HexTile tile = state.range(0) ? developedTile() : HexTile::generateWildTile({12, -7});
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::dump(tile.toJson());
    // The tile is const, so the length of the last text stands for all iterations in the byte
    // total below.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TileEncode)->Arg(0)->Arg(1);

void BM_TileDecode(benchmark::State& state) {
  const HexTile tile = state.range(0) ? developedTile() : HexTile::generateWildTile({12, -7});
  // Encoded once outside the loop; the timed part is the parse plus the reading of the record.
  const std::string text = json::dump(tile.toJson());
  for (auto _ : state) {
    HexTile decoded = HexTile::fromJson(json::parse(text));
    benchmark::DoNotOptimize(decoded);
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TileDecode)->Arg(0)->Arg(1);

// Copying a patch of the board as the engine holds it: mostly untouched
// tiles, every third one owned, a few developed.
void BM_BoardPatchCopy(benchmark::State& state) {
  std::vector<HexTile> patch;
  for (std::int64_t i = 0; i < 4096; ++i) {
    HexTile tile = i % 64 == 0 ? developedTile() : HexTile::generateWildTile(patchCoordinate(i));
    // Also replaces the owner of a developed tile when both conditions hold, as at 0 and 192.
    // Multiples of 3 modulo 9 leave three owners: 0, 3 and 6.
    if (i % 3 == 0) tile.ownership = TileOwnership::owned("player-" + std::to_string(i % 9));
    patch.push_back(std::move(tile));
  }
  for (auto _ : state) {
    // The copy dies at the end of the iteration, so freeing it is timed along with allocating and
    // filling it.
    std::vector<HexTile> copy = patch;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(patch.size()));
  // `main` looks this counter up by name to bring the time of a whole patch down to one tile.
  state.counters["tiles"] = static_cast<double>(patch.size());
  // Size of the object itself, without heap memory its members may own.
  state.counters["bytesPerTile"] = static_cast<double>(sizeof(HexTile));
}
BENCHMARK(BM_BoardPatchCopy);

// Baseline for the decode: parsing the same text without reading the record.
void BM_TileParseOnly(benchmark::State& state) {
  // The same text as BM_TileDecode/1, so the gap between the two is the cost of `fromJson`.
  const std::string text = json::dump(developedTile().toJson());
  for (auto _ : state) {
    Json j = json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TileParseOnly);

}  // namespace

int main(int argc, char** argv) {
  // Names must match the registered benchmarks, including the argument suffix: "/1" picks the
  // developed tile.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"wild tile / node placement alone", "BM_WildTileGeneration", "BM_ResourceNodePlacement"},
       {"developed tile decode / parse-only", "BM_TileDecode/1", "BM_TileParseOnly"},
       {"developed tile decode / encode", "BM_TileDecode/1", "BM_TileEncode/1"},
       {"board patch copy per tile / wild tile generation", "BM_BoardPatchCopy", "BM_WildTileGeneration", 0,
        "BM_BoardPatchCopy:tiles"}});
}
