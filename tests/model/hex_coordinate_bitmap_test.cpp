// The coordinate bitmap against std::set: single marks and ranges around
// centres near the origin, on block edges, at negative and far-apart
// coordinates and at the ends of the number range, listed in (q, r) order.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "core/model/hex_coordinate_bitmap.hpp"

namespace tilora {
namespace {

void expectSame(const HexCoordinateBitmap& bitmap, const std::set<HexCoordinate>& plain) {
  ASSERT_EQ(bitmap.size(), plain.size());
  ASSERT_EQ(bitmap.empty(), plain.empty());
  const std::vector<HexCoordinate> listed = bitmap.sortedCoordinates();
  ASSERT_EQ(listed, std::vector<HexCoordinate>(plain.begin(), plain.end()));
  EXPECT_EQ(listed.capacity(), listed.size());
  for (HexCoordinate c : plain) {
    ASSERT_TRUE(bitmap.contains(c)) << c.description();
    // Their unmarked neighbours too (not past the ends of the number range).
    constexpr std::int64_t roomy = std::int64_t{1} << 50;
    if (c.q < -roomy || c.q > roomy || c.r < -roomy || c.r > roomy) continue;
    for (HexCoordinate n : c.neighbors()) ASSERT_EQ(bitmap.contains(n), plain.contains(n)) << n.description();
  }
}

TEST(HexCoordinateBitmapTest, AnEmptyBitmapListsNothing) {
  HexCoordinateBitmap bitmap;
  expectSame(bitmap, {});
  EXPECT_FALSE(bitmap.contains({0, 0}));
  bitmap.insertWithin({5, 5}, -1);
  expectSame(bitmap, {});
}

TEST(HexCoordinateBitmapTest, AgreesWithAPlainSetThroughRandomMarks) {
  constexpr std::int64_t far = std::int64_t{1} << 40;
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  // Origins around which the marks cluster: block edges on both sides of
  // zero, and places a million hexes and more apart.
  const std::vector<HexCoordinate> origins = {{0, 0},         {-1, -1},       {15, 16},        {-16, 17},
                                              {1000000, -3},  {-1000000, 40}, {far, -far},     {-far, far},
                                              {3, 1000000}};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    std::mt19937_64 random(seed);
    HexCoordinateBitmap bitmap;
    std::set<HexCoordinate> plain;
    const int steps = static_cast<int>(random() % 60);
    for (int step = 0; step < steps; ++step) {
      const HexCoordinate origin = origins[random() % origins.size()];
      const HexCoordinate at(origin.q + static_cast<std::int64_t>(random() % 41) - 20,
                             origin.r + static_cast<std::int64_t>(random() % 41) - 20);
      if (random() % 3 == 0) {
        const bool fresh = !plain.contains(at);
        plain.insert(at);
        ASSERT_EQ(bitmap.insert(at), fresh) << at.description();
      } else {
        const auto radius = static_cast<std::int64_t>(random() % 12) - 1;
        bitmap.insertWithin(at, radius);
        for (HexCoordinate c : at.hexesWithin(radius)) plain.insert(c);
      }
    }
    // The ends of the number range, as a loaded memory may hold them.
    if (seed % 4 == 0) {
      for (HexCoordinate c : {HexCoordinate(top, bottom), HexCoordinate(bottom, top), HexCoordinate(bottom, bottom),
                              HexCoordinate(top, top)}) {
        bitmap.insert(c);
        plain.insert(c);
      }
    }
    expectSame(bitmap, plain);
  }
}

TEST(HexCoordinateBitmapTest, ARangeTooWideIsRefusedAsTheGridRefusesIt) {
  HexCoordinateBitmap bitmap;
  EXPECT_THROW(bitmap.insertWithin({0, 0}, (std::int64_t{1} << 30) + 1), std::length_error);
  EXPECT_TRUE(bitmap.empty());
}

}  // namespace
}  // namespace tilora
