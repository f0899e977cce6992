/*
 * Checks the arithmetic of a hexagonal grid addressed by two axial numbers, q and r, with a third,
 * s, derived as -q - r. Distance, neighbours, ranges, lines and straight rays are tested first,
 * then the rounding of fractional positions to a cell. Several results are compared as whole
 * lists, so the order of cells is part of what is fixed. The rest covers the usable limits of the
 * grid, the text and JSON forms, and hashing.
 */
#include "core/model/hex_coordinate.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "core/model/hex_grid_bounds.hpp"

namespace tilora {
namespace {

using Cells = std::vector<HexCoordinate>;

TEST(HexCoordinateTest, DistanceAndAdjacency) {
  const HexCoordinate origin(0, 0);
  EXPECT_EQ(origin.distance(origin), 0);
  EXPECT_FALSE(origin.isAdjacent(origin));
  EXPECT_EQ(origin.distance({2, -1}), 2);
  // Distance is the largest absolute difference over the three axes: 3, 5 and 2 here, giving 5.
  EXPECT_EQ(origin.distance({3, -5}), 5);
  EXPECT_EQ(HexCoordinate(3, -5).distance(origin), 5);
  // The s axis alone can decide: dq = 2, dr = 2, ds = -4.
  EXPECT_EQ(HexCoordinate(-1, -1).distance({1, 1}), 4);
  EXPECT_TRUE(HexCoordinate(5, 5).isAdjacent({6, 4}));
  // Both axes differ by only 1, but s differs by 2, so this cell is two steps away.
  EXPECT_FALSE(HexCoordinate(5, 5).isAdjacent({6, 6}));
  EXPECT_EQ(HexCoordinate(3, -12).s(), 9);
}

TEST(HexCoordinateTest, NeighborsFollowTheDirectionTable) {
  // The array order is fixed as well as its contents: neighbour i lies in direction i of the table
  // checked below.
  EXPECT_EQ(HexCoordinate(0, 0).neighbors(),
            (std::array<HexCoordinate, 6>{{{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}}}));
  const auto& table = HexCoordinate::directions();
  const std::array<HexDirection, 6> expected{
      {{"E", 1, 0}, {"SE", 0, 1}, {"SW", -1, 1}, {"W", -1, 0}, {"NW", 0, -1}, {"NE", 1, -1}}};
  EXPECT_EQ(table, expected);
  const HexCoordinate cell(-7, 4);
  for (const auto& n : cell.neighbors()) EXPECT_TRUE(cell.isAdjacent(n)) << n.description();
}

TEST(HexCoordinateTest, HexesWithinOrderAndSize) {
  const HexCoordinate c(10, -3);
  EXPECT_EQ(c.hexesWithin(0), Cells{c});
  EXPECT_TRUE(c.hexesWithin(-1).empty());
  // Cells come by rising q, then rising r. For q = 9, one left of the centre, r can only run from
  // -3 to -2; the full span of three occurs at q = 10.
  EXPECT_EQ(c.hexesWithin(1), (Cells{{9, -3}, {9, -2}, {10, -4}, {10, -3}, {10, -2}, {11, -4}, {11, -3}}));

  const Cells two = c.hexesWithin(2);
  // A range of radius n holds 3n(n + 1) + 1 cells: 19 for 2 and 91 for 5. The order is symmetric
  // about the centre, which puts it at the middle index, 9 and 45.
  ASSERT_EQ(two.size(), 19u);
  EXPECT_EQ(two[0], HexCoordinate(8, -3));
  EXPECT_EQ(two[1], HexCoordinate(8, -2));
  EXPECT_EQ(two[2], HexCoordinate(8, -1));
  EXPECT_EQ(two[9], c);

  const Cells five = c.hexesWithin(5);
  EXPECT_EQ(five.size(), 91u);
  EXPECT_EQ(five[45], c);
  std::set<HexCoordinate> unique(five.begin(), five.end());
  EXPECT_EQ(unique.size(), five.size());
  for (const auto& cell : five) EXPECT_LE(c.distance(cell), 5);
}

TEST(HexCoordinateTest, LineCases) {
  const HexCoordinate origin(0, 0);
  struct Case {
    HexCoordinate from, to;
    Cells expected;
  };
  // The line to (2, -1) has its midpoint at (1, -0.5), exactly between two cells. A small offset
  // on the ends settles such ties the same way along the line, which is why (4, -2) also passes
  // through (1, 0) and (3, -1).
  const Case cases[] = {
      {origin, origin, {origin}},
      {origin, {0, 1}, {origin, {0, 1}}},
      // Without the end offsets the middle cell would be (1, -1).
      {origin, {2, -1}, {origin, {1, 0}, {2, -1}}},
      {origin, {4, -2}, {origin, {1, 0}, {2, -1}, {3, -1}, {4, -2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.from.line(c.to), c.expected) << c.to.description();
}

TEST(HexCoordinateTest, LineIsAContiguousPathBetweenTheEnds) {
  const HexCoordinate from(-3, 7);
  for (const auto& to : from.hexesWithin(6)) {
    const Cells path = from.line(to);
    // Both ends are included, hence the distance plus one. For the centre itself the path is a
    // single cell and the adjacency loop does not run.
    ASSERT_EQ(static_cast<std::int64_t>(path.size()), from.distance(to) + 1);
    EXPECT_EQ(path.front(), from);
    EXPECT_EQ(path.back(), to);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(path[i - 1].isAdjacent(path[i])) << to.description();
  }
}

TEST(HexCoordinateTest, AxialStepDirectionAndRay) {
  const HexCoordinate origin(0, 0);
  // The target may be any number of steps away; the result is the unit step. (2, 1) changes q, r
  // and s by different amounts, so it lies on no straight direction.
  EXPECT_EQ(origin.axialStepDirection({0, -4}), (HexDirection{"NW", 0, -1}));
  EXPECT_EQ(origin.axialStepDirection({-3, 3}), (HexDirection{"SW", -1, 1}));
  EXPECT_EQ(origin.axialStepDirection(origin), std::nullopt);
  EXPECT_EQ(origin.axialStepDirection({2, 1}), std::nullopt);

  EXPECT_EQ(origin.axialRay({3, 0}, 3), (Cells{{1, 0}, {2, 0}, {3, 0}}));
  // A target beyond the limit gives nullopt, not a ray cut short at two cells. A successful ray
  // leaves out the start and includes the target.
  EXPECT_EQ(origin.axialRay({3, 0}, 2), std::nullopt);
  EXPECT_EQ(origin.axialRay({2, 1}, 10), std::nullopt);
  EXPECT_EQ(origin.axialRay(origin, 10), std::nullopt);
  EXPECT_EQ(HexCoordinate(5, 5).axialRay({7, 3}, 2), (Cells{{6, 4}, {7, 3}}));
}

TEST(HexCoordinateTest, DirectionByName) {
  // Names are trimmed and matched without case, but inner spaces are kept, so "S E" below is
  // unknown.
  EXPECT_EQ(HexCoordinate::direction(" se\n"), (HexDirection{"SE", 0, 1}));
  EXPECT_EQ(HexCoordinate::direction("ne"), (HexDirection{"NE", 1, -1}));
  EXPECT_EQ(HexCoordinate::direction("W"), (HexDirection{"W", -1, 0}));
  for (const char* unknown : {"S", "North", "", "S E"}) EXPECT_EQ(HexCoordinate::direction(unknown), std::nullopt);
}

TEST(HexCoordinateTest, AxialRound) {
  struct Case {
    double q, r;
    HexCoordinate expected;
  };
  // Each component is rounded by itself, and the one with the largest error is then rebuilt so
  // that q + r + s = 0. For (0.48, 0.1), s is -0.58 and rounds to -1 while q and r round to 0. The
  // errors are 0.48, 0.1 and 0.42, so q becomes 1.
  const Case cases[] = {
      {0.5, -0.5, {1, -1}},  // q error not strictly largest; r error beats s error
      {1.4, -0.4, {1, 0}},
      {-0.5, 0.5, {-1, 1}},  // halves away from zero
      {0.0, 0.0, {0, 0}},
      {2.2, 1.1, {2, 1}},
      {0.48, 0.1, {1, 0}},  // q error largest: q recomputed
      {0.45, 0.45, {0, 1}},  // q and r errors tie: r recomputed
      {0.3, 0.3, {0, 0}},    // s error largest: q and r kept as rounded
  };
  for (const auto& c : cases) EXPECT_EQ(HexCoordinate::axialRound(c.q, c.r), c.expected) << c.q << ", " << c.r;
}

TEST(HexCoordinateTest, AxialRoundRefusesUnusableInput) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(HexCoordinate::axialRound(nan, 0), std::domain_error);
  EXPECT_THROW(HexCoordinate::axialRound(0, std::numeric_limits<double>::infinity()), std::domain_error);
  // 1e19 is finite but exceeds the largest 64-bit signed integer, about 9.22e18. Converting such a
  // double to that type is undefined in C++, so it has to be refused and not cast.
  EXPECT_THROW(HexCoordinate::axialRound(1e19, 0), std::domain_error);
}

TEST(HexCoordinateTest, UsableGridEndsAtTheAxialBound) {
  const std::int64_t edge = hex_grid::maxAxialMagnitude;
  const double e = static_cast<double>(edge);
  // At the edge on both axes the third component is twice the bound.
  EXPECT_EQ(HexCoordinate::axialRound(e, e), HexCoordinate(edge, edge));
  // The 0.3 rounds back to the edge, so this is accepted, whereas e + 0.6 below rounds to one past
  // it and is refused.
  EXPECT_EQ(HexCoordinate::axialRound(-e, -e + 0.3), HexCoordinate(-edge, -edge));
  EXPECT_TRUE(hex_grid::isUsable(HexCoordinate(edge, -edge)));
  // q and r each differ by twice the bound and s by four times, so distances can be larger than
  // any single coordinate.
  EXPECT_EQ(HexCoordinate(edge, edge).distance({-edge, -edge}), 4 * edge);
  for (const auto& [q, r] : {std::pair{e + 1, 0.0}, std::pair{0.0, -e - 1}, std::pair{e + 0.6, -e}}) {
    EXPECT_THROW(HexCoordinate::axialRound(q, r), std::domain_error) << q << ", " << r;
  }
  // The smallest 64-bit value has no positive counterpart, so a bound check that took its absolute
  // value would overflow.
  for (const HexCoordinate c : {HexCoordinate(edge + 1, 0), HexCoordinate(0, -edge - 1),
                                HexCoordinate(std::numeric_limits<std::int64_t>::min(), 0)}) {
    EXPECT_FALSE(hex_grid::isUsable(c)) << c.description();
  }
}

TEST(HexCoordinateTest, TextForms) {
  EXPECT_EQ(HexCoordinate(-3, 12).id(), "-3,12");
  EXPECT_EQ(HexCoordinate(-3, 12).description(), "Hex(-3, 12)");
  EXPECT_EQ(HexCoordinate(3, -12).id(), "3,-12");
  EXPECT_EQ(HexCoordinate(3, -12).description(), "Hex(3, -12)");
}

TEST(HexCoordinateTest, Json) {
  EXPECT_EQ(HexCoordinate::fromJson(Json::parse(R"({"q": 4, "r": -7, "extra": true})")), HexCoordinate(4, -7));
  EXPECT_EQ(HexCoordinate(4, -7).toJson(), Json::parse(R"({"q": 4, "r": -7})"));
  // In turn: a missing key, a fractional number, a number given as text, and an array in place of
  // an object. Additional keys, by contrast, are ignored.
  for (const char* bad : {R"({"q": 4})", R"({"q": 4, "r": 1.5})", R"({"q": "4", "r": 1})", "[4, -7]"}) {
    EXPECT_THROW(HexCoordinate::fromJson(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

TEST(HexCoordinateTest, EqualCoordinatesHashAlike) {
  const HexCoordinate decoded = HexCoordinate::fromJson(Json::parse(R"({"q": -9, "r": 2})"));
  EXPECT_EQ(std::hash<HexCoordinate>{}(decoded), std::hash<HexCoordinate>{}(HexCoordinate(-9, 2)));
  std::unordered_set<HexCoordinate> cells;
  for (const auto& c : HexCoordinate(0, 0).hexesWithin(3)) cells.insert(c);
  // Radius 3 gives 3 * 3 * 4 + 1 = 37 distinct cells, so none may be lost or merged in the set,
  // even where hashes share a bucket.
  EXPECT_EQ(cells.size(), 37u);
}

}  // namespace
}  // namespace tilora
