// Cost of keeping world copies: the persistent tile map against a plain
// ordered map of tiles. Also the cost of one look-up, hit and miss, at sizes
// from 1k to 400k tiles against the tree's earlier look-up (ordered region
// map, binary search inside a block) rebuilt here from the same tiles, of
// storing and erasing tiles against that tree's sorted blocks, and
// the per-owner tile query of the engine (copied and read in place) as the
// world grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_map.hpp"


namespace {

using namespace tilora;

// A square-ish patch of tiles owned by 10 players, like a busy region.
TileMap makeWorld(std::int64_t count) {
  TileMap map;
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < count; ++q) {
    for (std::int64_t r = 0; r < side && placed < count; ++r, ++placed) {
      HexTile tile = HexTile::generateWildTile({q - side / 2, r - side / 2});
      if ((q + r) % 3 == 0) tile.ownership = TileOwnership::owned("player-" + std::to_string((q * 7 + r) % 10));
      map.set(std::move(tile));
    }
  }
  return map;
}

std::map<HexCoordinate, HexTile> plainCopyOf(const TileMap& map) {
  std::map<HexCoordinate, HexTile> out;
  for (const HexTile& tile : map) out.emplace(tile.coordinate(), tile);
  return out;
}

void BM_TileMapExport(benchmark::State& state) {
  const TileMap world = makeWorld(state.range(0));
  for (auto _ : state) {
    TileMap snapshot = world;
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_TileMapExport)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_PlainMapCopy(benchmark::State& state) {
  const auto world = plainCopyOf(makeWorld(state.range(0)));
  for (auto _ : state) {
    auto copy = world;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PlainMapCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Export, then change one tile of the live world: what a command in flight costs.
void BM_TileMapExportThenChangeOne(benchmark::State& state) {
  TileMap world = makeWorld(state.range(0));
  std::int64_t i = 0;
  for (auto _ : state) {
    TileMap snapshot = world;
    world.findMutable(world.begin()->coordinate())->lr = ++i % 10;
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_TileMapExportThenChangeOne)->Arg(1000)->Arg(100000);

// Memory of 32 exports, each followed by one changed tile, relative to one world.
void BM_TileMapMemoryOf32Exports(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    TileMap world = makeWorld(state.range(0));
    const std::int64_t worldBytes = tilora::bench::liveBytes.load() - before;
    std::vector<TileMap> pending;
    const std::vector<HexCoordinate> cells = world.sortedCoordinates();
    for (std::size_t k = 0; k < 32; ++k) {
      pending.push_back(world);
      world.findMutable(cells[(k * 7919) % cells.size()])->lr += 1;
    }
    const std::int64_t exportsBytes = tilora::bench::liveBytes.load() - before - worldBytes;
    state.counters["worldMB"] = static_cast<double>(worldBytes) / 1e6;
    state.counters["exportsMB"] = static_cast<double>(exportsBytes) / 1e6;
    state.counters["exportsPerWorld"] = static_cast<double>(exportsBytes) / static_cast<double>(worldBytes);
  }
}
BENCHMARK(BM_TileMapMemoryOf32Exports)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Look-ups -----------------------------------------------------------

// The earlier look-up path, kept only as the baseline: regions in an
// ordered map, each a 4x4 array of boxed blocks, each block a vector of
// tiles sorted by coordinate and searched by halving.
class BaselineTileTree {
 public:
  BaselineTileTree() = default;
  explicit BaselineTileTree(const TileMap& from) {
    for (const HexTile& tile : from) set(tile);
  }

  // Stores by insertion into the block's sorted tiles, moving those after it.
  void set(HexTile tile) {
    const Path path = pathOf(tile.coordinate());
    auto& region = regions_[path.region];
    if (!region) region = std::make_unique<Region>();
    auto& block = (*region)[path.block];
    if (!block) block = std::make_unique<std::vector<HexTile>>();
    auto it = std::lower_bound(block->begin(), block->end(), tile.coordinate(), lessByCoordinate);
    if (it != block->end() && it->coordinate() == tile.coordinate()) {
      *it = std::move(tile);
    } else {
      block->insert(it, std::move(tile));
    }
  }

  void erase(HexCoordinate coordinate) {
    const Path path = pathOf(coordinate);
    auto& block = (*regions_.at(path.region))[path.block];
    auto it = std::lower_bound(block->begin(), block->end(), coordinate, lessByCoordinate);
    if (it != block->end() && it->coordinate() == coordinate) block->erase(it);
  }

  const HexTile* find(HexCoordinate coordinate) const {
    const Path path = pathOf(coordinate);
    const auto region = regions_.find(path.region);
    if (region == regions_.end()) return nullptr;
    const auto& block = (*region->second)[path.block];
    if (!block) return nullptr;
    auto it = std::lower_bound(block->begin(), block->end(), coordinate, lessByCoordinate);
    return it != block->end() && it->coordinate() == coordinate ? &*it : nullptr;
  }

 private:
  using Key = std::pair<std::int64_t, std::int64_t>;
  using Region = std::array<std::unique_ptr<std::vector<HexTile>>, 16>;
  struct Path {
    Key region;
    std::size_t block;
  };
  static constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
  }
  static Path pathOf(HexCoordinate c) {
    const std::int64_t bq = floorDiv(c.q, 16);
    const std::int64_t br = floorDiv(c.r, 16);
    const Key region{floorDiv(bq, 4), floorDiv(br, 4)};
    return {region, static_cast<std::size_t>((bq - region.first * 4) * 4 + (br - region.second * 4))};
  }
  static bool lessByCoordinate(const HexTile& tile, HexCoordinate c) { return tile.coordinate() < c; }

  std::map<Key, std::unique_ptr<Region>> regions_;
};

// Look-ups in a fixed pseudo-random order; every fourth one misses (a cell
// just outside the patch or between stored ones is never stored).
std::vector<HexCoordinate> lookUpOrder(const TileMap& world) {
  std::vector<HexCoordinate> cells = world.sortedCoordinates();
  std::vector<HexCoordinate> order;
  order.reserve(4096);
  std::uint64_t x = 88172645463325252ull;
  for (std::size_t i = 0; i < 4096; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    const HexCoordinate c = cells[x % cells.size()];
    order.push_back(i % 4 == 3 ? HexCoordinate{c.q + 100000, c.r} : c);
  }
  return order;
}

template <class Map>
void runLookUps(benchmark::State& state, const Map& map, const std::vector<HexCoordinate>& order) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(order[i++ & 4095]));
  }
}

void BM_TileMapFind(benchmark::State& state) {
  const TileMap world = makeWorld(state.range(0));
  runLookUps(state, world, lookUpOrder(world));
}
BENCHMARK(BM_TileMapFind)->Arg(1000)->Arg(16000)->Arg(100000)->Arg(400000);

void BM_BaselineTreeFind(benchmark::State& state) {
  const TileMap world = makeWorld(state.range(0));
  const BaselineTileTree baseline(world);
  runLookUps(state, baseline, lookUpOrder(world));
}
BENCHMARK(BM_BaselineTreeFind)->Arg(1000)->Arg(16000)->Arg(100000)->Arg(400000);

// ---- Stores ---------------------------------------------------------------

// Four blocks filled with new tiles in a scattered order (vision reveals new
// tiles all along a realm's edge, not block by block), then emptied in
// another; `perTile` is the time per store plus erasure.
std::vector<HexTile> scatteredFill() {
  std::vector<HexTile> tiles;
  for (std::int64_t q = 0; q < 32; ++q) {
    for (std::int64_t r = 0; r < 32; ++r) tiles.push_back(HexTile::generateWildTile({q - 16, r - 16}));
  }
  std::uint64_t x = 2463534242ull;
  for (std::size_t i = tiles.size(); i > 1; --i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    std::swap(tiles[i - 1], tiles[x % i]);
  }
  return tiles;
}

template <class Map>
void runFillAndEmpty(benchmark::State& state, Map& map) {
  const std::vector<HexTile> tiles = scatteredFill();
  for (auto _ : state) {
    for (const HexTile& tile : tiles) map.set(tile);
    for (std::size_t i = 0; i < tiles.size(); ++i) map.erase(tiles[(i * 389) % tiles.size()].coordinate());
  }
  state.counters["perTile"] =
      benchmark::Counter(static_cast<double>(tiles.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TileMapFillAndEmpty(benchmark::State& state) {
  TileMap map;
  runFillAndEmpty(state, map);
}
BENCHMARK(BM_TileMapFillAndEmpty)->Unit(benchmark::kMicrosecond);

void BM_BaselineTreeFillAndEmpty(benchmark::State& state) {
  BaselineTileTree map;
  runFillAndEmpty(state, map);
}
BENCHMARK(BM_BaselineTreeFillAndEmpty)->Unit(benchmark::kMicrosecond);

// ---- Tiles of one owner --------------------------------------------------

// The engine's query for the tiles of one of the 10 owners (a tenth of a
// third of the world); the counter `perTile` is the time per owned tile.
void BM_OwnedTiles(benchmark::State& state) {
  GameWorldEngine engine(false, 2);
  for (const HexTile& tile : makeWorld(state.range(0))) engine.setTile(tile);
  const std::string owner = "player-3";
  for (auto _ : state) {
    std::vector<HexTile> owned = engine.ownedTiles(owner);
    benchmark::DoNotOptimize(owned.data());
  }
  const auto owned = static_cast<double>(engine.ownedTileCount(owner));
  state.counters["owned"] = owned;
  state.counters["perTile"] =
      benchmark::Counter(owned, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OwnedTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same tiles read in place through the view the engine's own rules use:
// every tile is visited (its LR summed), none copied.
void BM_OwnedTileView(benchmark::State& state) {
  GameWorldEngine engine(false, 2);
  for (const HexTile& tile : makeWorld(state.range(0))) engine.setTile(tile);
  const std::string owner = "player-3";
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const HexTile& t : engine.ownedTileView(owner)) sum += t.lr;
    benchmark::DoNotOptimize(sum);
  }
  const auto owned = static_cast<double>(engine.ownedTileCount(owner));
  state.counters["owned"] = owned;
  state.counters["perTile"] =
      benchmark::Counter(owned, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OwnedTileView)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"export 100k / export 1k", "BM_TileMapExport/100000", "BM_TileMapExport/1000", 10.0},
       {"plain copy 10k / export 10k", "BM_PlainMapCopy/10000", "BM_TileMapExport/10000"},
       {"memory of 32 exports / one world (100k)", "BM_TileMapMemoryOf32Exports/100000/iterations:1:exportsPerWorld",
        "", 1.5},
       {"export+change 100k / export+change 1k", "BM_TileMapExportThenChangeOne/100000",
        "BM_TileMapExportThenChangeOne/1000"},
       {"find / earlier find, 1k", "BM_TileMapFind/1000", "BM_BaselineTreeFind/1000", 1.0},
       {"find / earlier find, 16k", "BM_TileMapFind/16000", "BM_BaselineTreeFind/16000", 1.0},
       {"find / earlier find, 100k", "BM_TileMapFind/100000", "BM_BaselineTreeFind/100000", 1.0},
       {"find / earlier find, 400k", "BM_TileMapFind/400000", "BM_BaselineTreeFind/400000", 1.0},
       {"fill and empty blocks / earlier sorted blocks", "BM_TileMapFillAndEmpty", "BM_BaselineTreeFillAndEmpty", 1.0},
       {"ownedTiles per owned tile, 100k / 1k", "BM_OwnedTiles/100000:perTile", "BM_OwnedTiles/1000:perTile",
        1.5},
       {"ownedTileView per owned tile, 100k / 1k", "BM_OwnedTileView/100000:perTile",
        "BM_OwnedTileView/1000:perTile", 1.5}});
}
