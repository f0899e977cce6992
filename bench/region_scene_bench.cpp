// The region scene snapshot is rebuilt on every sync of the region view. Its
// cost should follow the tiles it reads (the own tiles and a few rings around
// them), not the size of the world: the ratio of a 20k-tile world against a
// world of just the own tiles should stay close to 1.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/clientmodels/region_scene_builder.hpp"

namespace {

using namespace tilora;

const std::string kLocal = "player-local";
const std::string kRival = "ai-rival-1";
// Filled from the origin outward, 2000 tiles cover the full hexagon of radius 25 (1951 cells) plus
// 49 cells of ring 26.
constexpr std::size_t kOwnTiles = 2000;
constexpr std::size_t kWorldTiles = 20000;
constexpr std::int64_t kVisionRadius = 3;

// Cells ordered by distance from the origin, then r, then q: the first n form
// a compact region.
std::vector<HexCoordinate> cellsNearOrigin(std::size_t count) {
  // Finds the smallest radius whose hexagon holds at least `count` cells. For 2000, radius 25
  // gives 1951, too few, so it stops at 26 with 2107.
  std::int64_t radius = 0;
  while (static_cast<std::size_t>(3 * radius * (radius + 1) + 1) < count) ++radius;
  auto cells = HexCoordinate{0, 0}.hexesWithin(radius);
  const HexCoordinate origin{0, 0};
  // Breaking ties by r and then q leaves no two distinct cells equal, so the chosen region does
  // not depend on the order in which the range was produced.
  std::sort(cells.begin(), cells.end(), [&](const HexCoordinate& a, const HexCoordinate& b) {
    const auto da = origin.distance(a), db = origin.distance(b);
    if (da != db) return da < db;
    if (a.r != b.r) return a.r < b.r;
    return a.q < b.q;
  });
  // This trims the outermost ring, as the radius was chosen to yield no fewer than `count` cells.
  cells.resize(count);
  return cells;
}

// Engine-like world: tiles, players and an index of each player's tiles kept
// up to date by the rules, so the builder never scans the map.
template <class TileMap>
class IndexedWorld final : public MyRegionWorldReader {
 public:
  // Builds the whole world up front; no method changes it afterwards, so the owner index cannot
  // drift from the tiles and the pointers handed out stay valid for the world's lifetime.
  IndexedWorld(std::size_t worldSize) {
    const auto cells = cellsNearOrigin(worldSize);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const HexCoordinate c = cells[i];
      std::optional<std::string> owner;
      // Cells arrive nearest first, so the local player gets a compact island. A world of 2000
      // tiles ends here and has no rival tiles; in the larger one the rival holds the q >= 0 side
      // from the rest of ring 26 out to ring 32.
      if (i < kOwnTiles) {
        owner = kLocal;
      } else if (c.q >= 0 && HexCoordinate{0, 0}.distance(c) <= 32) {
        owner = kRival;  // a rival border on one side of the island
      }
      HexTile tile = HexTile::generateWildTile(c);
      if (owner) {
        tile.ownership = TileOwnership::owned(*owner);
        // Strength cycles through 1 to 9 by index: i = 8 gives 9 and i = 9 gives 1 again. Wild
        // tiles keep their generated value.
        tile.lr = 1 + static_cast<std::int64_t>(i % 9);
        // Recorded in the same branch that sets the ownership, so index and tiles agree.
        owned_[*owner].push_back(c);
      }
      // Index 0 is the origin, the only cell at distance 0, and it belongs to the local player.
      if (i == 0) tile.isHomeBase = true;
      tiles_.emplace(c, std::move(tile));
    }
    players_.emplace(kLocal, PlayerState({.id = kLocal,
                                          .displayName = "Me",
                                          .factionColorHex = "#1EA7D6",
                                          .lrBalance = 20,
                                          .isPrivacySafeHomeBase = false}));
    // The rival is registered in both world sizes, even where it owns nothing; its coordinate list
    // is then empty.
    players_.emplace(kRival, PlayerState({.id = kRival,
                                          .displayName = "Rival",
                                          .factionColorHex = "#E63946",
                                          .isAI = true,
                                          .lrBalance = 20,
                                          .homeBaseCoordinate = {40, 0},
                                          .isPrivacySafeHomeBase = false}));
  }

  // Returns null for a cell the world does not store, which in the 2000-tile world is everything
  // beyond the island.
  const HexTile* tile(const HexCoordinate& c) const override {
    auto it = tiles_.find(c);
    return it == tiles_.end() ? nullptr : &it->second;
  }
  const PlayerState* player(const std::string& id) const override {
    auto it = players_.find(id);
    return it == players_.end() ? nullptr : &it->second;
  }
  // Returns a copy, so a scene build that asks for the local player's tiles also pays for copying
  // 2000 coordinates.
  std::vector<HexCoordinate> ownedCoordinates(const std::string& id) const override {
    auto it = owned_.find(id);
    return it == owned_.end() ? std::vector<HexCoordinate>{} : it->second;
  }
  // Visiting order follows the container: sorted by coordinate for the ordered map, unspecified
  // for the hashed one.
  void forEachTile(const std::function<void(const HexTile&)>& visit) const override {
    for (const auto& entry : tiles_) visit(entry.second);
  }

  // Copies into an ordered map whichever container backs the world.
  std::map<HexCoordinate, HexTile> plainTiles() const { return {tiles_.begin(), tiles_.end()}; }
  const std::map<std::string, PlayerState>& players() const { return players_; }

 private:
  TileMap tiles_;
  std::map<std::string, PlayerState> players_;
  std::map<std::string, std::vector<HexCoordinate>> owned_;
};

// Every pair of players is at war, whatever the ids.
DiplomaticRelation relation(const std::string&, const std::string&) { return DiplomaticRelation::hostile; }
std::int64_t maxLR(const HexTile& tile) { return tile.maxTileLRCapacity(); }

// The plain-map benchmark passes the same settings, so keep the two calls in step or their ratio
// stops comparing only the way tiles are reached.
MyRegionSceneSnapshot buildFrom(const MyRegionWorldReader& world) {
  return MyRegionSceneSnapshotBuilder::build(world, kLocal, HexCoordinate{3, 2}, std::nullopt, std::nullopt, {},
                                             std::nullopt, kVisionRadius, false, false, relation, maxLR);
}

template <class TileMap>
void runBuilder(benchmark::State& state, std::size_t worldSize) {
  // The world is built once, outside the timed loop, and is const, so every iteration builds from
  // the same state.
  const IndexedWorld<TileMap> world(worldSize);
  std::size_t shown = 0;
  for (auto _ : state) {
    auto scene = buildFrom(world);
    shown = scene.tiles.size() + scene.surroundingTiles.size();
    benchmark::DoNotOptimize(scene);
  }
  // The small world stores nothing around the island, so this count helps show how far the two
  // sizes differ in output as well as in map size.
  state.counters["shownTiles"] = static_cast<double>(shown);
}

using OrderedTiles = std::map<HexCoordinate, HexTile>;
using HashedTiles = std::unordered_map<HexCoordinate, HexTile>;

// Lookups in the ordered map deepen with size, about 14 levels for 20,000 tiles against 11 for
// 2,000, so some growth is expected even when the builder reads the same cells. The hashed pair
// removes that effect.
void BM_RegionScene_World20k(benchmark::State& state) { runBuilder<OrderedTiles>(state, kWorldTiles); }
void BM_RegionScene_OwnTilesOnly(benchmark::State& state) { runBuilder<OrderedTiles>(state, kOwnTiles); }
void BM_RegionScene_Hashed_World20k(benchmark::State& state) { runBuilder<HashedTiles>(state, kWorldTiles); }
void BM_RegionScene_Hashed_OwnTilesOnly(benchmark::State& state) { runBuilder<HashedTiles>(state, kOwnTiles); }

// The plain-map entry point finds the own tiles by scanning the map.
void BM_RegionScene_PlainMaps_World20k(benchmark::State& state) {
  const IndexedWorld<OrderedTiles> world(kWorldTiles);
  // The copy is made before timing starts, so the loop measures the scan and the build but not the
  // conversion.
  const auto tiles = world.plainTiles();
  for (auto _ : state) {
    auto scene = MyRegionSceneSnapshotBuilder::build(tiles, world.players(), kLocal, HexCoordinate{3, 2},
                                                     std::nullopt, std::nullopt, {}, std::nullopt, kVisionRadius,
                                                     false, false, relation, maxLR);
    benchmark::DoNotOptimize(scene);
  }
}

BENCHMARK(BM_RegionScene_World20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionScene_OwnTilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionScene_Hashed_World20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionScene_Hashed_OwnTilesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionScene_PlainMaps_World20k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The first two ratios each keep one container type and vary the world by a factor of ten, so
  // work that follows the whole map shows up there. The third keeps the world fixed and compares
  // only the entry points.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"20k world vs own tiles only", "BM_RegionScene_World20k", "BM_RegionScene_OwnTilesOnly", 1.5},
       {"20k world vs own tiles only (hashed tiles)", "BM_RegionScene_Hashed_World20k",
        "BM_RegionScene_Hashed_OwnTilesOnly", 1.5},
       {"plain maps (scan) vs indexed, 20k world", "BM_RegionScene_PlainMaps_World20k", "BM_RegionScene_World20k",
        0}});
}
