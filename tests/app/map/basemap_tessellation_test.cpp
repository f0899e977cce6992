// The basemap's ear clipping and the board's click hit test: triangles cover
// a ring's area exactly, whatever its winding and concavity, a ring that is
// not simple still ends, and a click finds the topmost tile, or an own tile
// just beside the point.
#include <gtest/gtest.h>

#include <cmath>

#include <condition_variable>
#include <mutex>

#include "app/board/board_hit_shapes.hpp"
#include "app/map/host/basemap_tessellation.hpp"
#include "app/map/host/basemap_tile_worker.hpp"

namespace tilora::app {
namespace {

// Shoelace sum over the edges from point j to point i. Starting j at the last index closes the
// ring, and dropping the sign makes both windings give the same area.
double ringArea(const std::vector<MercatorPoint>& ring) {
  double a = 0;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    a += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
  }
  return std::abs(a) / 2;
}

// Reads each three indices as corners in the ring. Every triangle counts as positive, so one that
// overlaps another or is wound the wrong way adds to the sum instead of cancelling out.
double trianglesArea(const std::vector<MercatorPoint>& ring, const std::vector<std::uint32_t>& triangles) {
  double a = 0;
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const auto& p = ring[triangles[t]];
    const auto& q = ring[triangles[t + 1]];
    const auto& r = ring[triangles[t + 2]];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
  }
  return a;
}

struct RingCase {
  const char* name;
  std::vector<MercatorPoint> ring;
};

TEST(BasemapTessellation, TrianglesCoverTheRingExactly) {
  std::vector<MercatorPoint> star;
  // Even points lie at radius 100 and odd ones at 40, 36 degrees apart, so every second corner is
  // reflex and cannot be clipped as an ear at first.
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 ? 40 : 100;
    const double angle = i * 3.14159265358979 / 5;
    star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  std::vector<MercatorPoint> comb{{0, 0}, {100, 0}, {100, 50}, {80, 50}, {80, 10}, {60, 10},
                                  {60, 50}, {40, 50}, {40, 10}, {20, 10}, {20, 50}, {0, 50}};
  // The same outline walked backwards: equal area, opposite winding.
  std::vector<MercatorPoint> clockwiseComb(comb.rbegin(), comb.rend());
  const RingCase cases[] = {
      {"triangle", {{0, 0}, {10, 0}, {0, 10}}},
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"star", star},
      {"comb", comb},
      {"clockwise comb", clockwiseComb},
      {"collinear points on an edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}},
  };
  for (const RingCase& c : cases) {
    const auto triangles = triangulateRing(c.ring);
    // A simple ring of n points splits into n - 2 triangles: the star's 10 points give 8
    // triangles, or 24 indices. The point at (5, 0) in the collinear case counts too, so dropping
    // it would fail here although the area would still match.
    EXPECT_EQ(triangles.size(), (c.ring.size() - 2) * 3) << c.name;
    EXPECT_NEAR(trianglesArea(c.ring, triangles), ringArea(c.ring), 1e-6) << c.name;
  }
}

TEST(BasemapTessellation, DegenerateAndSelfCrossingRingsEnd) {
  EXPECT_TRUE(triangulateRing({{0, 0}, {1, 1}}).empty());
  EXPECT_TRUE(triangulateRing({{0, 0}, {1, 1}, {2, 2}}).empty());
  // A figure eight: whatever comes out, the call returns.
  const auto eight = triangulateRing({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {-5, 5}});
  // Five points allow at most three triangles, hence nine indices. The second and fourth edges
  // aside, the first and third cross at (5, 5), so no exact count or area is expected.
  EXPECT_LE(eight.size(), 9u);
}

// A shape 20 wide and 20 high centred on (x, y).
ProjectedHexHitShape square(HexCoordinate c, double x, double y, bool own) {
  return {c, {x, y}, own, {{x - 10, y - 10}, {x + 10, y - 10}, {x + 10, y + 10}, {x - 10, y + 10}}};
}

TEST(BoardHitTest, TopmostShapeFirstThenOwnTilesWithinFivePoints) {
  // Along x the squares span -10 to 10, -5 to 15 and 90 to 110. The point at 18 is therefore 3
  // past the second, which is not own, and 8 past the first, which is own but too far away.
  const std::vector<ProjectedHexHitShape> shapes{square({0, 0}, 0, 0, true), square({1, 0}, 5, 0, false),
                                                 square({2, 0}, 100, 0, true)};
  // Both of the first two squares contain x = 6. The later entry wins even though the earlier one
  // is own, so the list runs from bottom to top.
  EXPECT_EQ(HexBoardHitTest::hitTest({6, 0}, shapes), HexCoordinate(1, 0));
  EXPECT_EQ(HexBoardHitTest::hitTest({-8, 0}, shapes), HexCoordinate(0, 0));
  // 4 past the edge at 110 still hits the own tile; 116 is 6 past it and misses.
  EXPECT_EQ(HexBoardHitTest::hitTest({114, 0}, shapes), HexCoordinate(2, 0));
  EXPECT_EQ(HexBoardHitTest::hitTest({116, 0}, shapes), std::nullopt);
  // Only own tiles get the slop.
  EXPECT_EQ(HexBoardHitTest::hitTest({18, 0}, shapes), std::nullopt);
  EXPECT_EQ(HexBoardHitTest::hitTest({0, 0}, {}), std::nullopt);
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

TEST(BasemapTileWorker, FinishesRequestedTilesInOrderAndDropsTheRestWhenEnded) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  // Holds every load until the flag is set, so both requests are queued before the first tile can
  // finish. The predicate also lets a load that starts after the release go straight through.
  auto load = [&](GeoTileKey key) {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
    auto mesh = std::make_shared<BasemapMesh>();
    mesh->key = key;
    return std::shared_ptr<const BasemapMesh>(mesh);
  };
  {
    // The loader uses the mutex, condition and flag by reference. They are declared outside this
    // scope, so they outlive the worker.
    BasemapTileWorker worker(load);
    worker.request({1, 2});
    worker.request({3, 4});
    {
      // The flag changes under the mutex so that the notification cannot fall between a loader's
      // check of it and its wait, which would leave that loader asleep.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    // Has to follow the release: before it no load can return, and this wait would not end.
    worker.waitUntilIdle();
    const auto finished = worker.takeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]->key, (GeoTileKey{1, 2}));
    EXPECT_EQ(finished[1]->key, (GeoTileKey{3, 4}));
    // Taking the finished tiles also removes them, so a second call finds none.
    EXPECT_TRUE(worker.takeFinished().empty());
  }
  // Ended with a thousand tiles still asked for, it returns at once.
  {
    BasemapTileWorker worker([](GeoTileKey key) {
      auto mesh = std::make_shared<BasemapMesh>();
      mesh->key = key;
      return std::shared_ptr<const BasemapMesh>(mesh);
    });
    // Nothing waits for the worker here, so its destructor runs right after the last request. The
    // keys repeat after 360 steps, so the thousand requests name 360 different tiles.
    for (int i = 0; i < 1000; ++i) worker.request({i % 360, i % 180});
  }
}

}  // namespace
}  // namespace tilora::app
