#include "core/engine/tile_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <thread>

#include "core/base/random.hpp"

namespace tilora {
namespace {

HexTile tileMapOwnedTile(HexCoordinate c, std::string owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(std::move(owner));
  tile.lr = lr;
  return tile;
}

TEST(TileMapTest, StoresReplacesAndErasesAcrossNegativeCoordinates) {
  TileMap map;
  const std::vector<HexCoordinate> cells{{0, 0}, {-1, 0}, {-16, -17}, {15, 15}, {16, 16}, {-64, 63}, {1000, -1000}};
  for (auto c : cells) map.set(tileMapOwnedTile(c, "p"));
  EXPECT_EQ(map.size(), cells.size());
  for (auto c : cells) ASSERT_NE(map.find(c), nullptr) << c.description();
  EXPECT_EQ(map.find({0, 1}), nullptr);

  map.set(tileMapOwnedTile({-1, 0}, "q", 7));
  EXPECT_EQ(map.size(), cells.size());
  EXPECT_EQ(map.at({-1, 0}).lr, 7);

  EXPECT_TRUE(map.erase({-16, -17}));
  EXPECT_FALSE(map.erase({-16, -17}));
  EXPECT_EQ(map.size(), cells.size() - 1);
  EXPECT_THROW(map.at({-16, -17}), std::out_of_range);
}

TEST(TileMapTest, CopiesAreIndependentValues) {
  TileMap live;
  for (std::int64_t q = -20; q < 20; ++q) live.set(tileMapOwnedTile({q, q / 3}, "p"));
  const TileMap snapshot = live;
  EXPECT_TRUE(snapshot.sharesStorageWith(live));

  live.findMutable({5, 1})->lr = 9;
  live.set(tileMapOwnedTile({100, 100}, "x"));
  live.erase({-20, -6});

  EXPECT_FALSE(snapshot.sharesStorageWith(live));
  EXPECT_EQ(snapshot.at({5, 1}).lr, 3);
  EXPECT_FALSE(snapshot.contains({100, 100}));
  EXPECT_TRUE(snapshot.contains({-20, -6}));
  EXPECT_EQ(snapshot.size(), 40u);
  EXPECT_EQ(live.size(), 40u);
  EXPECT_NE(snapshot, live);

  TileMap restored = snapshot;
  EXPECT_EQ(restored, snapshot);
}

TEST(TileMapTest, MatchesAnOrdinaryMapUnderRandomEdits) {
  SeededRandomSource random(11);
  TileMap map;
  std::map<HexCoordinate, std::int64_t> model;
  std::vector<TileMap> history;
  std::vector<std::map<HexCoordinate, std::int64_t>> modelHistory;
  for (int step = 0; step < 3000; ++step) {
    HexCoordinate c{random.nextInt(-70, 70), random.nextInt(-70, 70)};
    const auto op = random.nextInt(0, 9);
    if (op < 6) {
      auto lr = random.nextInt(1, 15);
      map.set(tileMapOwnedTile(c, "p", lr));
      model[c] = lr;
    } else if (op < 8) {
      if (HexTile* tile = map.findMutable(c)) {
        tile->lr += 1;
        model[c] += 1;
      } else {
        EXPECT_EQ(model.count(c), 0u);
      }
    } else {
      EXPECT_EQ(map.erase(c), model.erase(c) == 1);
    }
    if (step % 500 == 0) {
      history.push_back(map);
      modelHistory.push_back(model);
    }
  }
  history.push_back(map);
  modelHistory.push_back(model);
  for (std::size_t h = 0; h < history.size(); ++h) {
    const TileMap& snapshot = history[h];
    const auto& expected = modelHistory[h];
    ASSERT_EQ(snapshot.size(), expected.size());
    std::size_t visited = 0;
    for (const HexTile& tile : snapshot) {
      ++visited;
      auto it = expected.find(tile.coordinate());
      ASSERT_NE(it, expected.end());
      EXPECT_EQ(tile.lr, it->second);
    }
    EXPECT_EQ(visited, expected.size());
    std::vector<HexCoordinate> keys;
    for (const auto& [c, lr] : expected) keys.push_back(c);
    EXPECT_EQ(snapshot.sortedCoordinates(), keys);
  }
}

// The order iteration promises: by region (64x64 cells, key q then r), then
// by block inside it (16x16 cells, q then r), then by cell (q then r).
struct IterationKey {
  std::int64_t regionQ, regionR, blockQ, blockR, cellQ, cellR;
  auto operator<=>(const IterationKey&) const = default;
};

IterationKey iterationKeyOf(HexCoordinate c) {
  const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); };
  const auto mod = [&](std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; };
  return {floorDiv(c.q, 64), floorDiv(c.r, 64), mod(floorDiv(c.q, 16), 4), mod(floorDiv(c.r, 16), 4), mod(c.q, 16),
          mod(c.r, 16)};
}

// What a tile map should hold, as an ordinary ordered map in iteration order.
using ModelMap = std::map<IterationKey, std::pair<HexCoordinate, std::int64_t>>;

void expectMatches(const TileMap& map, const ModelMap& model, SeededRandomSource& random) {
  ASSERT_EQ(map.size(), model.size());
  auto expected = model.begin();
  for (const HexTile& tile : map) {
    ASSERT_NE(expected, model.end()) << "iteration visits more tiles than stored";
    ASSERT_EQ(tile.coordinate(), expected->second.first) << "iteration left coordinate order";
    ASSERT_EQ(tile.lr, expected->second.second) << tile.coordinate().description();
    ASSERT_EQ(map.find(tile.coordinate()), &tile);
    ++expected;
  }
  ASSERT_EQ(expected, model.end()) << "iteration stopped early";

  // The same tiles stored in another order, with some stored twice and some
  // stored and erased on the way, make an equal map that iterates and
  // writes the same.
  std::vector<std::pair<HexCoordinate, std::int64_t>> tiles;
  for (const auto& [key, entry] : model) tiles.push_back(entry);
  for (std::size_t i = tiles.size(); i > 1; --i) {
    std::swap(tiles[i - 1], tiles[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(i) - 1))]);
  }
  TileMap rebuilt;
  for (const auto& [c, lr] : tiles) {
    if (random.nextInt(0, 9) == 0) rebuilt.set(tileMapOwnedTile(c, "p", lr + 1));
    if (random.nextInt(0, 9) == 0) rebuilt.set(tileMapOwnedTile({c.q + 1000, c.r}, "p", lr));
    rebuilt.set(tileMapOwnedTile(c, "p", lr));
  }
  for (const auto& [c, lr] : tiles) rebuilt.erase({c.q + 1000, c.r});
  ASSERT_EQ(rebuilt, map);
  ASSERT_EQ(json::dump(rebuilt.toJson()), json::dump(map.toJson()));
  if (tiles.empty()) return;
  // One tile changed, or one moved to an empty cell of its block: the maps
  // differ though they hold as many tiles.
  const auto [moved, lr] = tiles.front();
  TileMap changed = rebuilt;
  changed.findMutable(moved)->lr += 1;
  ASSERT_NE(changed, map);
  for (std::int64_t q = moved.q & ~std::int64_t{15}; q < (moved.q | 15) + 1; ++q) {
    for (std::int64_t r = moved.r & ~std::int64_t{15}; r < (moved.r | 15) + 1; ++r) {
      if (model.count(iterationKeyOf({q, r})) == 0) {
        TileMap elsewhere = rebuilt;
        elsewhere.erase(moved);
        elsewhere.set(tileMapOwnedTile({q, r}, "p", lr));
        ASSERT_EQ(elsewhere.size(), map.size());
        ASSERT_NE(elsewhere, map);
        return;
      }
    }
  }
}

// Random stores (new and replacing), writes in place and erasures on a
// family of copies, each written after it was copied, against one ordinary
// map per copy. Cells crowd a few blocks (erasures fill holes from the end of
// a block's tiles) and reach into other regions, negative ones included.
TEST(TileMapTest, CopiesMatchOrdinaryMapsUnderRandomEdits) {
  SeededRandomSource random(23);
  const std::array<HexCoordinate, 4> centres{{{0, 0}, {-130, 70}, {1000, -1000}, {63, -64}}};
  std::vector<TileMap> maps(1);
  std::vector<ModelMap> models(1);
  for (int step = 0; step < 40000; ++step) {
    const auto which = static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(maps.size()) - 1));
    TileMap& map = maps[which];
    ModelMap& model = models[which];
    const HexCoordinate centre = centres[static_cast<std::size_t>(random.nextInt(0, 3))];
    const HexCoordinate c{centre.q + random.nextInt(-20, 20), centre.r + random.nextInt(-20, 20)};
    const IterationKey key = iterationKeyOf(c);
    const auto op = random.nextInt(0, 99);
    if (op < 45) {
      const std::int64_t lr = random.nextInt(1, 1000000);
      map.set(tileMapOwnedTile(c, "p", lr));
      model[key] = {c, lr};
    } else if (op < 60) {
      HexTile* tile = map.findMutable(c);
      ASSERT_EQ(tile != nullptr, model.count(key) == 1) << c.description();
      if (tile) model[key].second = ++tile->lr;
    } else if (op < 99) {
      ASSERT_EQ(map.erase(c), model.erase(key) == 1) << c.description();
    } else if (maps.size() < 6) {
      maps.push_back(map);
      models.push_back(model);
    } else {
      // Drop a copy, or clear it, so that storage others share goes away.
      if (random.nextBool()) {
        maps[which].clear();
        models[which].clear();
      } else {
        maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(which));
        models.erase(models.begin() + static_cast<std::ptrdiff_t>(which));
      }
    }
    if (step % 5000 == 4999) {
      for (std::size_t m = 0; m < maps.size(); ++m) expectMatches(maps[m], models[m], random);
    }
  }
  for (std::size_t m = 0; m < maps.size(); ++m) {
    expectMatches(maps[m], models[m], random);
    for (std::int64_t q = -30; q < 30; ++q) {
      for (std::int64_t r = -30; r < 30; ++r) {
        const HexCoordinate c{centres[1].q + q, centres[1].r + r};
        ASSERT_EQ(maps[m].contains(c), models[m].count(iterationKeyOf(c)) == 1) << c.description();
      }
    }
  }
}

// Every cell of a few blocks, edges, corners and negative coordinates
// included, on a map holding about half the cells: the shared block look-up
// answers as six separate ones.
TEST(TileMapTest, NeighboursReadAsSeparateLookUps) {
  SeededRandomSource random(5);
  TileMap map;
  for (std::int64_t q = -40; q < 40; ++q) {
    for (std::int64_t r = -40; r < 40; ++r) {
      if (random.nextBool()) map.set(tileMapOwnedTile({q, r}, "p", 1));
    }
  }
  // A block left empty, with full blocks around it.
  for (std::int64_t q = 0; q < 16; ++q) {
    for (std::int64_t r = 0; r < 16; ++r) map.erase({q, r});
  }
  for (std::int64_t q = -48; q < 48; ++q) {
    for (std::int64_t r = -48; r < 48; ++r) {
      const HexCoordinate at{q, r};
      const std::array<const HexTile*, 6> read = map.findNeighbors(at);
      const std::array<HexCoordinate, 6> neighbours = at.neighbors();
      for (std::size_t i = 0; i < neighbours.size(); ++i) {
        ASSERT_EQ(read[i], map.find(neighbours[i])) << at.description() << " neighbour " << i;
      }
    }
  }
}

// The occupancy-only answer agrees with six look-ups, on a sparse and a
// dense map (where most cells have all six), across block edges.
TEST(TileMapTest, AllNeighboursStoredAgreesWithLookUps) {
  for (const std::int64_t keepOutOf : {2, 20}) {
    SeededRandomSource random(7);
    TileMap map;
    for (std::int64_t q = -40; q < 40; ++q) {
      for (std::int64_t r = -40; r < 40; ++r) {
        if (random.nextInt(0, keepOutOf - 1) != 0) map.set(tileMapOwnedTile({q, r}, "p", 1));
      }
    }
    std::size_t full = 0;
    for (std::int64_t q = -44; q < 44; ++q) {
      for (std::int64_t r = -44; r < 44; ++r) {
        const HexCoordinate at{q, r};
        const std::array<HexCoordinate, 6> neighbours = at.neighbors();
        const bool all = std::all_of(neighbours.begin(), neighbours.end(),
                                     [&](HexCoordinate n) { return map.find(n) != nullptr; });
        ASSERT_EQ(map.storesAllNeighbors(at), all) << at.description();
        full += all ? 1 : 0;
      }
    }
    EXPECT_GT(full, 0u);
  }
}

TEST(TileMapTest, JsonIsAnAlternatingArrayAndLaterDuplicatesWin) {
  TileMap map;
  map.set(tileMapOwnedTile({2, -1}, "p", 4));
  map.set(tileMapOwnedTile({-3, 0}, "q", 5));
  const Json j = map.toJson();
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(TileMap::fromJson(json::parse(json::dump(j))), map);
  EXPECT_EQ(TileMap().toJson(), Json::array());

  Json twice = Json::array({j[0], j[1], j[0], tileMapOwnedTile({2, -1}, "p", 9).toJson()});
  EXPECT_EQ(TileMap::fromJson(twice).at({2, -1}).lr, 9);
  EXPECT_THROW(TileMap::fromJson(Json::array({j[0]})), JsonDecodingError);
  EXPECT_THROW(TileMap::fromJson(Json::object()), JsonDecodingError);
}

TEST(TileMapTest, ConcurrentSnapshotsReadAndDroppedOnOtherThreads) {
  TileMap live;
  for (std::int64_t q = 0; q < 200; ++q) live.set(tileMapOwnedTile({q, -q}, "p"));
  std::vector<std::thread> readers;
  for (int round = 0; round < 8; ++round) {
    TileMap snapshot = live;
    readers.emplace_back([snapshot = std::move(snapshot)]() mutable {
      std::int64_t total = 0;
      for (const HexTile& tile : snapshot) total += tile.lr;
      EXPECT_EQ(total, 3 * 200);
      snapshot = TileMap();
    });
    // The live world keeps changing while the copies are read.
    live.findMutable({round, -round})->lr = 3;
    live.set(tileMapOwnedTile({1000 + round, 0}, "x"));
    live.erase({1000 + round, 0});
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(live.size(), 200u);
}

}  // namespace
}  // namespace tilora
