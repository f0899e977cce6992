#include "core/engine/tile_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <thread>

#include "core/base/random.hpp"

namespace tilora {
namespace {

HexTile ownedTile(HexCoordinate c, std::string owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(std::move(owner));
  tile.lr = lr;
  return tile;
}

TEST(TileMapTest, StoresReplacesAndErasesAcrossNegativeCoordinates) {
  TileMap map;
  const std::vector<HexCoordinate> cells{{0, 0}, {-1, 0}, {-16, -17}, {15, 15}, {16, 16}, {-64, 63}, {1000, -1000}};
  for (auto c : cells) map.set(ownedTile(c, "p"));
  EXPECT_EQ(map.size(), cells.size());
  for (auto c : cells) ASSERT_NE(map.find(c), nullptr) << c.description();
  EXPECT_EQ(map.find({0, 1}), nullptr);

  map.set(ownedTile({-1, 0}, "q", 7));
  EXPECT_EQ(map.size(), cells.size());
  EXPECT_EQ(map.at({-1, 0}).lr, 7);

  EXPECT_TRUE(map.erase({-16, -17}));
  EXPECT_FALSE(map.erase({-16, -17}));
  EXPECT_EQ(map.size(), cells.size() - 1);
  EXPECT_THROW(map.at({-16, -17}), std::out_of_range);
}

TEST(TileMapTest, CopiesAreIndependentValues) {
  TileMap live;
  for (std::int64_t q = -20; q < 20; ++q) live.set(ownedTile({q, q / 3}, "p"));
  const TileMap snapshot = live;
  EXPECT_TRUE(snapshot.sharesStorageWith(live));

  live.findMutable({5, 1})->lr = 9;
  live.set(ownedTile({100, 100}, "x"));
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
      map.set(ownedTile(c, "p", lr));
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

// Every cell of a few blocks, edges, corners and negative coordinates
// included, on a map holding about half the cells: the shared block look-up
// answers as six separate ones.
TEST(TileMapTest, NeighboursReadAsSeparateLookUps) {
  SeededRandomSource random(5);
  TileMap map;
  for (std::int64_t q = -40; q < 40; ++q) {
    for (std::int64_t r = -40; r < 40; ++r) {
      if (random.nextBool()) map.set(ownedTile({q, r}, "p", 1));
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
        if (random.nextInt(0, keepOutOf - 1) != 0) map.set(ownedTile({q, r}, "p", 1));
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
  map.set(ownedTile({2, -1}, "p", 4));
  map.set(ownedTile({-3, 0}, "q", 5));
  const Json j = map.toJson();
  ASSERT_TRUE(j.is_array());
  ASSERT_EQ(j.size(), 4u);
  EXPECT_EQ(TileMap::fromJson(json::parse(json::dump(j))), map);
  EXPECT_EQ(TileMap().toJson(), Json::array());

  Json twice = Json::array({j[0], j[1], j[0], ownedTile({2, -1}, "p", 9).toJson()});
  EXPECT_EQ(TileMap::fromJson(twice).at({2, -1}).lr, 9);
  EXPECT_THROW(TileMap::fromJson(Json::array({j[0]})), JsonDecodingError);
  EXPECT_THROW(TileMap::fromJson(Json::object()), JsonDecodingError);
}

TEST(TileMapTest, ConcurrentSnapshotsReadAndDroppedOnOtherThreads) {
  TileMap live;
  for (std::int64_t q = 0; q < 200; ++q) live.set(ownedTile({q, -q}, "p"));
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
    live.set(ownedTile({1000 + round, 0}, "x"));
    live.erase({1000 + round, 0});
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(live.size(), 200u);
}

}  // namespace
}  // namespace tilora
