// The click hit test over a frame's overlapping prism outlines: the topmost
// containing shape wins, and only the player's own tiles get a 5-point band.
#include <gtest/gtest.h>

#include <cmath>

#include "app/board/board_hit_shapes.hpp"

namespace tilora::app {
namespace {

// A flat-topped hexagon of circumradius r about (cx, cy), raised by `lift`:
// the hull of its foot and its top face, as the frame painter records it.
ProjectedHexHitShape prism(HexCoordinate c, double cx, double cy, double r, double lift, bool own) {
  std::vector<HexPoint2D> pts;
  for (int k = 0; k < 6; ++k) {
    const double a = M_PI / 3 * k + M_PI / 6;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a) - lift});
  }
  return {c, {cx, cy - lift}, own, HexPolygon2D::convexHull(pts)};
}

ProjectedHexHitShape square(HexCoordinate c, double x0, double own) {
  return {c, {x0 + 5, 5}, own != 0, {{x0, 0}, {x0 + 10, 0}, {x0 + 10, 10}, {x0, 10}}};
}

TEST(HexBoardHitTest, NearestFirstOverOverlappingPrisms) {
  // Back row first; the front tile's raised top covers the lower part of the
  // tile behind it.
  const std::vector<ProjectedHexHitShape> shapes{
      prism({0, 0}, 100, 100, 30, 4, false),
      prism({1, 0}, 152, 100, 30, 4, true),
      prism({0, 1}, 126, 145, 30, 24, false),
  };
  struct Case {
    HexPoint2D point;
    std::optional<HexCoordinate> expected;
  };
  const Case cases[] = {
      {{95, 95}, HexCoordinate(0, 0)},
      {{120, 112}, HexCoordinate(0, 1)},  // inside the back tile too: the front prism is later
      {{152, 90}, HexCoordinate(1, 0)},
      {{126, 172}, HexCoordinate(0, 1)},
      {{300, 300}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HexBoardHitTest::hitTest(c.point, shapes), c.expected) << c.point.x;
}

TEST(HexBoardHitTest, OwnTileBandIsFivePointsInclusiveAndLosesToContainment) {
  struct Case {
    std::vector<ProjectedHexHitShape> shapes;
    HexPoint2D point;
    std::optional<HexCoordinate> expected;
  };
  const HexCoordinate own(0, 0), rival(5, 0), own2(9, 0);
  const Case cases[] = {
      {{square(own, 0, 1)}, {14, 5}, own},            // 4 points out
      {{square(own, 0, 1)}, {15, 5}, own},            // exactly 5.0
      {{square(own, 0, 1)}, {15.01, 5}, std::nullopt},
      {{square(rival, 0, 0)}, {14, 5}, std::nullopt},  // no band for others
      // Inside a wild tile and within 5 points of an own tile: the wild tile.
      {{square(own, 0, 1), square(rival, 13, 0)}, {14, 5}, rival},
      {{square(rival, 13, 0), square(own, 0, 1)}, {14, 5}, rival},
      // Two own tiles both within the band: the later one.
      {{square(own, 0, 1), square(own2, 18, 1)}, {14, 5}, own2},
      {{square(own2, 18, 1), square(own, 0, 1)}, {14, 5}, own},
      {{}, {0, 0}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HexBoardHitTest::hitTest(c.point, c.shapes), c.expected) << c.point.x;
}

}  // namespace
}  // namespace tilora::app
