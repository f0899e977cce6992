// The tessellator on tiny inputs: which points the triangles cover for
// fills, even-odd rings, strokes with each join and cap (thin lines' cheaper
// caps and joins), dash splitting, gradients as vertex colours, the opacity
// of saved groups, and indices that stay inside their batch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/board/display_list_tessellator.hpp"
#include "tests/app/board/tessellated_board_probe.hpp"

namespace tilora::app {
namespace {

double cross(HexPoint2D o, HexPoint2D a, HexPoint2D b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool covers(const std::vector<BoardVertex>& v, HexPoint2D p) {
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const HexPoint2D a{v[i].x, v[i].y}, b{v[i + 1].x, v[i + 1].y}, c{v[i + 2].x, v[i + 2].y};
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

// The batch's triangles, three vertices each; every index must lie in it.
std::vector<BoardVertex> triangles(const BoardBatch& batch) {
  EXPECT_EQ(batch.indices.size() % 3, 0u);
  std::vector<BoardVertex> out;
  for (std::uint16_t i : batch.indices) {
    EXPECT_LT(i, batch.vertices.size());
    if (i < batch.vertices.size()) out.push_back(batch.vertices[i]);
  }
  return out;
}

std::vector<BoardVertex> fillOf(const std::vector<std::vector<HexPoint2D>>& rings, FillRule rule = FillRule::nonZero) {
  BoardPath path;
  for (const auto& ring : rings) path.addPolygon(ring);
  BoardBatch out;
  tessellateFill(FillCommand{path, BoardColor{1, 0, 0, 1}, rule}, 1, out);
  return triangles(out);
}

BoardBatch strokeBatchOf(const BoardPath& path, StrokeStyle style) {
  BoardBatch out;
  tessellateStroke(StrokeCommand{path, style}, 1, out);
  return out;
}

std::vector<BoardVertex> strokeOf(const BoardPath& path, StrokeStyle style) {
  return triangles(strokeBatchOf(path, style));
}

TEST(BoardTessellator, FillsCoverExactlyTheInsideOfConvexAndConcavePolygons) {
  // An L shape: the notch at the upper right must stay empty.
  const std::vector<HexPoint2D> ell{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {0, 2}};
  const auto v = fillOf({ell});
  EXPECT_EQ(v.size(), 4u * 3u);
  EXPECT_TRUE(covers(v, {0.5, 0.5}));
  EXPECT_TRUE(covers(v, {1.5, 1.5}));
  EXPECT_TRUE(covers(v, {0.5, 1.5}));
  EXPECT_FALSE(covers(v, {1.5, 0.5}));
  // A hexagon is fanned: four triangles.
  std::vector<HexPoint2D> hex;
  for (int i = 0; i < 6; ++i) hex.push_back({10 * std::cos(i * M_PI / 3), 10 * std::sin(i * M_PI / 3)});
  const auto h = fillOf({hex});
  EXPECT_EQ(h.size(), 4u * 3u);
  EXPECT_TRUE(covers(h, {0, 0}));
  EXPECT_FALSE(covers(h, {0, 9.5}));
}

TEST(BoardTessellator, AnEvenOddRingFillsOnlyTheBandBetweenItsRings) {
  const std::vector<HexPoint2D> outer{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const std::vector<HexPoint2D> inner{{3, 3}, {7, 3}, {7, 7}, {3, 7}};
  const auto band = fillOf({outer, inner}, FillRule::evenOdd);
  EXPECT_TRUE(covers(band, {1, 5}));
  EXPECT_TRUE(covers(band, {5, 9}));
  EXPECT_FALSE(covers(band, {5, 5}));
  // Non-zero fills both: the centre is covered.
  EXPECT_TRUE(covers(fillOf({outer, inner}), {5, 5}));
}

TEST(BoardTessellator, GradientsBecomeVertexColoursPremultiplied) {
  BoardPath path;
  path.addRect({0, 0, 10, 10});
  BoardBatch batch;
  tessellateFill(FillCommand{path, LinearGradient{{0, 0}, {10, 0}, {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 0.5}}}}}, 1, batch);
  const auto out = triangles(batch);
  ASSERT_FALSE(out.empty());
  for (const BoardVertex& v : out) {
    if (v.x == 0) {
      EXPECT_EQ(v.r, 255);
      EXPECT_EQ(v.a, 255);
    } else {
      EXPECT_EQ(v.r, 0);
      EXPECT_EQ(v.b, 128);  // premultiplied by alpha 0.5
      EXPECT_EQ(v.a, 128);
    }
  }
  EXPECT_EQ(gradientColorAt({{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}}, 0.25).red, 0.25);
  EXPECT_EQ(gradientColorAt({{0.5, {0, 0, 0, 1}}}, 0.1).alpha, 1);
}

struct CapCase {
  LineCap cap;
  HexPoint2D point;
  bool covered;
};

class StrokeCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(StrokeCaps, ALineOfWidthTwoCoversItsBodyAndItsCaps) {
  BoardPath line;
  line.moveTo({0, 0});
  line.lineTo({10, 0});
  const auto v = strokeOf(line, StrokeStyle{{1, 1, 1, 1}, 2, {}, 0, GetParam().cap});
  EXPECT_EQ(covers(v, GetParam().point), GetParam().covered);
}

INSTANTIATE_TEST_SUITE_P(
    Caps, StrokeCaps,
    ::testing::Values(CapCase{LineCap::butt, {5, 0.9}, true}, CapCase{LineCap::butt, {5, 1.1}, false},
                      CapCase{LineCap::butt, {-0.5, 0}, false}, CapCase{LineCap::square, {-0.9, 0.9}, true},
                      CapCase{LineCap::square, {10.9, -0.9}, true}, CapCase{LineCap::square, {-1.1, 0}, false},
                      CapCase{LineCap::round, {-0.9, 0}, true}, CapCase{LineCap::round, {-0.8, 0.8}, false},
                      CapCase{LineCap::round, {10.6, 0.6}, true}));

struct JoinCase {
  LineJoin join;
  HexPoint2D point;  // near the outer corner at (0, 0) of a 10 by 10 square
  bool covered;
};

class StrokeJoins : public ::testing::TestWithParam<JoinCase> {};

TEST_P(StrokeJoins, TheCornersOfAClosedSquareFollowTheJoin) {
  BoardPath square;
  square.addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const auto v = strokeOf(square, StrokeStyle{{1, 1, 1, 1}, 2, {}, 0, LineCap::butt, GetParam().join});
  EXPECT_EQ(covers(v, GetParam().point), GetParam().covered);
  // The middle of every side and the inside are the same for all joins.
  EXPECT_TRUE(covers(v, {5, -0.9}));
  EXPECT_TRUE(covers(v, {10.9, 5}));
  EXPECT_FALSE(covers(v, {5, 5}));
  EXPECT_FALSE(covers(v, {5, -1.1}));
}

INSTANTIATE_TEST_SUITE_P(Joins, StrokeJoins,
                         ::testing::Values(JoinCase{LineJoin::miter, {-0.9, -0.9}, true},
                                           JoinCase{LineJoin::bevel, {-0.9, -0.9}, false},
                                           JoinCase{LineJoin::bevel, {-0.4, -0.4}, true},
                                           JoinCase{LineJoin::bevel, {-0.6, -0.6}, false},
                                           JoinCase{LineJoin::round, {-0.6, -0.6}, true},
                                           JoinCase{LineJoin::round, {-0.9, -0.9}, false}));

// Under two points wide a round cap is drawn as a square one and a round
// join as a miter where the tip stays within a quarter point of the arc:
// the same triangles, and none for the caps of their own.
struct ThinCase {
  const char* what;
  double width;
  bool closed;
  bool likeSquareAndMiter;
};

class ThinLines : public ::testing::TestWithParam<ThinCase> {};

TEST_P(ThinLines, RoundCapsAndJoinsOfThinLinesAreTheirSquareAndMiterShapes) {
  BoardPath path;
  if (GetParam().closed) {
    std::vector<HexPoint2D> hex;
    for (int i = 0; i < 6; ++i) hex.push_back({20 + 10 * std::cos(i * M_PI / 3), 20 + 10 * std::sin(i * M_PI / 3)});
    path.addPolygon(hex);
  } else {
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.lineTo({10, 10});  // one right-angle corner
  }
  const double w = GetParam().width;
  const BoardBatch round = strokeBatchOf(path, StrokeStyle{{1, 1, 1, 1}, w, {}, 0, LineCap::round, LineJoin::round});
  const BoardBatch plain = strokeBatchOf(path, StrokeStyle{{1, 1, 1, 1}, w, {}, 0, LineCap::square, LineJoin::miter});
  EXPECT_EQ(round.vertices == plain.vertices && round.indices == plain.indices, GetParam().likeSquareAndMiter);
}

INSTANTIATE_TEST_SUITE_P(Widths, ThinLines,
                         ::testing::Values(ThinCase{"a thin open line", 1.0, false, true},
                                           ThinCase{"a thin hexagon outline", 1.9, true, true},
                                           ThinCase{"a line two points wide keeps its round shapes", 2.0, false, false},
                                           ThinCase{"a wide hexagon outline keeps round joins", 6.0, true, false}));

int coverCount(const std::vector<BoardVertex>& v, HexPoint2D p) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    if (covers({v[i], v[i + 1], v[i + 2]}, p)) ++count;
  }
  return count;
}

// A translucent outline blends once everywhere: corners drawn as miters are
// the sides' own quads meeting at the miter points, with no overlap at the
// inner corner and one quad per side.
TEST(BoardTessellator, AMitredOutlineIsOneQuadPerSideCoveringEachPointOnce) {
  BoardPath square;
  square.addPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  for (const LineJoin join : {LineJoin::miter, LineJoin::round}) {
    SCOPED_TRACE(static_cast<int>(join));
    const BoardBatch batch = strokeBatchOf(square, StrokeStyle{{1, 1, 1, 0.5}, 1, {}, 0, LineCap::butt, join});
    EXPECT_EQ(batch.vertices.size(), 8u);
    const auto v = triangles(batch);
    EXPECT_EQ(v.size(), 8u * 3u);
    for (const HexPoint2D p : {HexPoint2D{0.3, 0.1}, {-0.4, -0.3}, {5, 0.4}, {9.7, 9.6}, {10.45, 10.4}, {0, 5}}) {
      EXPECT_EQ(coverCount(v, p), 1) << p.x << "," << p.y;
    }
    EXPECT_EQ(coverCount(v, {5, 5}), 0);
    EXPECT_EQ(coverCount(v, {-0.6, -0.6}), 0);
  }
  // A side shorter than the corner's inner run keeps the sides and joins.
  BoardPath sliver;
  sliver.addPolygon({{0, 0}, {10, 0}, {10, 0.5}});
  const auto v = strokeOf(sliver, StrokeStyle{{1, 1, 1, 1}, 1, {}, 0, LineCap::butt, LineJoin::miter, 100});
  EXPECT_TRUE(covers(v, {5, 0}));
  EXPECT_TRUE(covers(v, {10, 0.25}));
}

// A small hexagon under a line wider than itself (a far hex's frontier)
// leaves no hole: the polygon grown by half the line, one fan covering each
// point once, whichever way it winds and whether its corners are miters or
// round ones a miter stands for.
TEST(BoardTessellator, ASmallOutlineUnderAWiderLineIsOneFanOfTheGrownPolygon) {
  for (const bool reversed : {false, true}) {
    for (const auto& [width, join] : {std::pair{2.72, LineJoin::miter}, std::pair{1.66, LineJoin::round}}) {
      SCOPED_TRACE(::testing::Message() << reversed << " " << width);
      std::vector<HexPoint2D> hex;
      for (int k = 0; k < 6; ++k) {
        const double a = std::numbers::pi / 6 + (reversed ? -k : k) * std::numbers::pi / 3;
        hex.push_back({0.7 * std::cos(a), 0.7 * std::sin(a)});
      }
      BoardPath path;
      path.addPolygon(hex);
      const BoardBatch batch = strokeBatchOf(path, StrokeStyle{{1, 1, 1, 0.24}, width, {}, 0, LineCap::square, join});
      EXPECT_EQ(batch.vertices.size(), 6u);
      const auto v = triangles(batch);
      EXPECT_EQ(v.size(), 4u * 3u);
      // The grown hexagon's flat sides lie half the line past the hexagon's.
      const double flat = 0.7 * std::sqrt(3.0) / 2 + width / 2;
      for (const HexPoint2D p : {HexPoint2D{-0.1, 0.15}, {0.2, -0.1}, {flat - 0.05, 0}, {0, 0.5}}) {
        EXPECT_EQ(coverCount(v, p), 1) << p.x << "," << p.y;
      }
      EXPECT_EQ(coverCount(v, {flat + 0.05, 0}), 0);
    }
  }
  // A wider hexagon keeps its hole and its band.
  BoardPath wide;
  wide.addPolygon({{3, 0}, {1.5, 2.6}, {-1.5, 2.6}, {-3, 0}, {-1.5, -2.6}, {1.5, -2.6}});
  const auto v = strokeOf(wide, StrokeStyle{{1, 1, 1, 1}, 1.5, {}, 0, LineCap::square, LineJoin::miter});
  EXPECT_FALSE(covers(v, {0, 0}));
  EXPECT_TRUE(covers(v, {0, 2.6}));
}

TEST(BoardTessellator, AThinLineEndsLikeASquareCapAndSharesItsCorners) {
  BoardPath line;
  line.moveTo({0, 0});
  line.lineTo({10, 0});
  const BoardBatch batch = strokeBatchOf(line, StrokeStyle{{1, 1, 1, 1}, 1.5, {}, 0, LineCap::round});
  // One segment: four corners, two triangles.
  EXPECT_EQ(batch.vertices.size(), 4u);
  const auto v = triangles(batch);
  EXPECT_EQ(v.size(), 6u);
  EXPECT_TRUE(covers(v, {-0.7, 0.7}));
  EXPECT_TRUE(covers(v, {10.7, -0.7}));
  EXPECT_FALSE(covers(v, {-0.8, 0}));
}

TEST(BoardTessellator, AMiterBeyondTheLimitFallsBackToABevel) {
  BoardPath spike;
  spike.moveTo({0, 0});
  spike.lineTo({10, 0});
  spike.lineTo({0, 1});  // a very sharp turn
  StrokeStyle style{{1, 1, 1, 1}, 2, {}, 0, LineCap::butt, LineJoin::miter, 4};
  const auto limited = strokeOf(spike, style);
  style.miterLimit = 1000;
  const auto unlimited = strokeOf(spike, style);
  EXPECT_FALSE(covers(limited, {14, 0.2}));
  EXPECT_TRUE(covers(unlimited, {14, 0.2}));
}

struct DashCase {
  std::vector<double> dashes;
  double phase;
  std::vector<std::pair<double, double>> pieces;  // x ranges along a line from 0 to 20
};

class Dashes : public ::testing::TestWithParam<DashCase> {};

TEST_P(Dashes, ALineSplitsIntoTheOnPiecesOfThePattern) {
  const BoardSubpath line{{{0, 0}, {20, 0}}, false};
  const auto pieces = dashSubpath(line, GetParam().dashes, GetParam().phase);
  ASSERT_EQ(pieces.size(), GetParam().pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_NEAR(pieces[i].points.front().x, GetParam().pieces[i].first, 1e-9) << i;
    EXPECT_NEAR(pieces[i].points.back().x, GetParam().pieces[i].second, 1e-9) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, Dashes,
    ::testing::Values(DashCase{{4, 2}, 0, {{0, 4}, {6, 10}, {12, 16}, {18, 20}}},
                      DashCase{{4, 2}, 1, {{0, 3}, {5, 9}, {11, 15}, {17, 20}}},
                      // A phase inside the gap starts with the gap; negative phases wrap.
                      DashCase{{4, 2}, 5, {{1, 5}, {7, 11}, {13, 17}, {19, 20}}},
                      DashCase{{4, 2}, -1, {{1, 5}, {7, 11}, {13, 17}, {19, 20}}},
                      // An odd list repeats: 3 on, 3 off.
                      DashCase{{3}, 0, {{0, 3}, {6, 9}, {12, 15}, {18, 20}}},
                      // A pattern of zeros draws the line whole.
                      DashCase{{0, 0}, 0, {{0, 20}}}));

TEST(BoardTessellator, AClosedDashedRingDashesItsClosingEdgeToo) {
  const BoardSubpath square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
  const auto pieces = dashSubpath(square, {5, 5}, 0);
  // 40 points of perimeter: four pieces of 5, the last on the closing edge.
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_NEAR(pieces.back().points.front().y, 10, 1e-9);
  EXPECT_NEAR(pieces.back().points.back().y, 5, 1e-9);
}

TEST(BoardTessellator, SavedOpacityScalesItsGroupAndSpritesBreakTheBatch) {
  BoardDisplayList list;
  list.fillPolygon({{0, 0}, {1, 0}, {0, 1}}, BoardColor{1, 1, 1, 1});
  list.save(0.5);
  list.fillPolygon({{0, 0}, {1, 0}, {0, 1}}, BoardColor{1, 1, 1, 1});
  BadgeSprite sprite{QImage(3, 3, QImage::Format_ARGB32_Premultiplied), {1, 1}, 0.5};
  list.drawSprite(sprite, {0, 0, 1, 1}, 0.8);
  list.restore();
  list.fillPolygon({{0, 0}, {1, 0}, {0, 1}}, BoardColor{1, 1, 1, 1});
  TessellatedBoard board;
  tessellateDisplayList(list, board);
  ASSERT_EQ(board.items.size(), 3u);
  const auto first = triangles(std::get<BoardBatch>(board.items[0]));
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(first[0].a, 255);
  EXPECT_EQ(first[3].a, 128);
  EXPECT_DOUBLE_EQ(std::get<BoardSpriteQuad>(board.items[1]).opacity, 0.4);
  EXPECT_EQ(triangles(std::get<BoardBatch>(board.items[2]))[0].a, 255);
}

TEST(BoardDisplayList, RestoresBalanceAndEmptyGroupsLeaveNoCommands) {
  BoardDisplayList list;
  list.save();
  list.restore();
  list.restore();  // unmatched: ignored
  EXPECT_EQ(list.size(), 0u);
  {
    ScopedBoardSave save(list, 0.5);
    list.fillPolygon({}, BoardColor{});  // empty paths add nothing
    list.strokeLine({0, 0}, {1, 1}, StrokeStyle{{}, 0});  // nor zero widths
  }
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.openSaves(), 0);
}

TEST(BoardPath, PolygonsCurvesAndArcsFlattenToClosedOrOpenPolylines) {
  BoardPath path;
  path.addPolygon({});
  EXPECT_TRUE(path.isEmpty());
  path.addPolygon({{1, 1}});
  ASSERT_EQ(path.subpaths().size(), 1u);
  EXPECT_TRUE(path.subpaths()[0].closed);
  BoardPath curve;
  curve.moveTo({0, 0});
  curve.quadTo({10, 10}, {20, 0});
  const auto& pts = curve.subpaths()[0].points;
  EXPECT_GT(pts.size(), 4u);
  EXPECT_NEAR(pts[pts.size() / 2].y, 5, 0.5);  // the curve's midpoint is half-way to the control
  EXPECT_EQ(pts.back(), (HexPoint2D{20, 0}));
  BoardPath circle;
  circle.addCircle({0, 0}, 10);
  for (const HexPoint2D& p : circle.subpaths()[0].points) EXPECT_NEAR(std::hypot(p.x, p.y), 10, 1e-9);
}

// Paths keep all their points in one store: each subpath must still see
// only its own points, and equality must see closure and boundaries.
TEST(BoardPath, SubpathsOfOneStoreKeepTheirOwnPointsAndClosure) {
  BoardPath path;
  path.addPolygon({{0, 0}, {4, 0}, {4, 4}});
  path.lineTo({9, 9});  // after a close: a new subpath from the closed one's start
  path.addLine({1, 1}, {2, 2});
  path.addRoundedRect({0, 0, 10, 6}, 2);
  std::vector<HexPoint2D> big;
  for (int i = 0; i < 40; ++i) big.push_back({double(i), double(i % 3)});  // past the inline store
  path.addPolygon(big);
  const auto subs = path.subpaths();
  ASSERT_EQ(subs.size(), 5u);
  EXPECT_TRUE(subs[0].closed);
  EXPECT_EQ(subs[0].points.size(), 3u);
  EXPECT_FALSE(subs[1].closed);
  ASSERT_EQ(subs[1].points.size(), 2u);
  EXPECT_EQ(subs[1].points[0], (HexPoint2D{0, 0}));
  EXPECT_EQ(subs[1].points[1], (HexPoint2D{9, 9}));
  EXPECT_EQ(subs[2].points.back(), (HexPoint2D{2, 2}));
  EXPECT_TRUE(subs[3].closed);
  EXPECT_GT(subs[3].points.size(), 8u);
  EXPECT_EQ(subs[3].points.front(), (HexPoint2D{8, 0}));  // the first corner arc starts at its top
  ASSERT_EQ(subs[4].points.size(), big.size());
  EXPECT_TRUE(std::equal(big.begin(), big.end(), subs[4].points.begin()));
  std::size_t seen = 0;
  for (const BoardSubpathView sub : subs) seen += sub.points.size();
  EXPECT_EQ(seen, path.pointCount());

  BoardPath same = path;
  EXPECT_EQ(same, path);
  BoardPath open, closed;
  open.moveTo({0, 0});
  open.lineTo({1, 0});
  open.lineTo({1, 1});
  closed = open;
  closed.closeSubpath();
  EXPECT_NE(open, closed);
  BoardPath split;  // the same points in two subpaths
  split.addLine({0, 0}, {1, 0});
  split.moveTo({1, 1});
  EXPECT_NE(split, open);
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

// The canvas's frames copy the commands that did not change: whatever the
// previous frame was, the batches must be those a fresh tessellation gives.
BoardDisplayList reuseScene(double groupAlpha, double strokeX, BoardColor tint) {
  // One image for every frame, as the sprite caches hand out.
  static const BadgeSprite sprite{QImage(3, 3, QImage::Format_ARGB32_Premultiplied), {1, 1}, 0.5};
  BoardDisplayList list;
  list.drawSprite(sprite, {8, 8, 4, 4});
  list.fillPolygon({{60, 0}, {61, 1}}, BoardColor{1, 0, 0, 1});  // no area: no triangles, no batch
  list.drawSprite(sprite, {12, 8, 4, 4});
  list.fillPolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, BoardColor{1, 0, 0, 1});
  {
    ScopedBoardSave save(list, groupAlpha);
    list.strokePolygon({{20, 0}, {30, 0}, {25, 8}}, StrokeStyle{{0, 1, 0, 1}, 2, {}, 0, LineCap::round, LineJoin::round});
    list.fillPolygon({{40, 0}, {50, 0}, {45, 8}}, tint);
  }
  list.drawSprite(sprite, {0, 0, 4, 4});
  list.strokeLine({strokeX, 20}, {strokeX + 30, 25}, StrokeStyle{{0, 0, 1, 1}, 3, {4, 2}, 0, LineCap::round});
  list.fillPolygon({{0, 30}, {5, 30}, {5, 35}}, BoardColor{1, 1, 0, 0.5});
  return list;
}

using testing::expectSameBoard;

TEST(BoardTessellator, FramesCopyingUnchangedCommandsMatchAFreshTessellation) {
  const BoardColor red{1, 0, 0, 1};
  struct Step {
    const char* what;
    double groupAlpha, strokeX;
    BoardColor tint;
    bool unchanged;
  };
  const Step steps[] = {
      {"first frame", 0.5, 0, red, false},
      {"the same again", 0.5, 0, red, true},
      {"one stroke moved", 0.5, 3, red, false},
      {"one fill recoloured", 0.5, 3, {0, 0, 1, 1}, false},
      {"a group's opacity changed, its commands not", 0.25, 3, {0, 0, 1, 1}, false},
      {"back to the first", 0.5, 0, red, false},
      {"and still", 0.5, 0, red, true},
  };
  TessellatedBoard canvas;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    TessellatedBoard fresh;
    tessellateDisplayList(reuseScene(step.groupAlpha, step.strokeX, step.tint), fresh);
    BoardDisplayList frame = reuseScene(step.groupAlpha, step.strokeX, step.tint);
    retessellateDisplayList(frame, canvas);
    EXPECT_EQ(frame.size(), 0u);  // the frame before's list, handed back empty
    EXPECT_EQ(canvas.unchanged, step.unchanged);
    expectSameBoard(canvas, fresh);
  }
  // A plain tessellation in between forgets the list: nothing is taken for unchanged.
  tessellateDisplayList(reuseScene(0.5, 0, red), canvas);
  BoardDisplayList again = reuseScene(0.5, 0, red);
  retessellateDisplayList(again, canvas);
  EXPECT_FALSE(canvas.unchanged);
}

// A list repainted from the one before takes runs of its commands over,
// which leaves their places in the old list empty: the batches must be
// those a fresh tessellation gives, whether the runs keep their places or
// move because the commands drawn anew between them are more or fewer, and
// whether the new shapes are written over their old triangles in place
// (a fill recoloured) or the batches are built again.
TEST(BoardTessellator, RunsTakenOverFromTheListBeforeMatchAFreshTessellation) {
  const BoardColor red{1, 0, 0, 1};
  struct Case {
    const char* what;
    std::size_t cut, replaced;  // commands [cut, cut + replaced) are drawn anew
    int drawn;                  // as this many new fills; -1: the same fills recoloured, -2: sprites moved
    bool unchanged;
    int changedItems;           // -1: all (built again)
  };
  const Case cases[] = {
      {"everything taken over", 11, 0, 0, true, 0},
      {"a square drawn anew as a triangle: its batch laid out again", 3, 1, 1, false, 1},
      {"one drawn as two: the rest moves on", 3, 1, 2, false, -1},
      {"a stroke of the group dropped: the rest moves back", 5, 1, 0, false, -1},
      {"the last triangle drawn anew as another: in place", 10, 1, 1, false, 1},
      {"a fill recoloured: written in place", 3, 1, -1, false, 1},
      {"a fill of the half-opaque group recoloured", 6, 1, -1, false, 1},
      {"the last fill recoloured", 10, 1, -1, false, 1},
      {"a sprite moved: its quad in place", 8, 1, -2, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TessellatedBoard canvas;
    BoardDisplayList shown = reuseScene(0.5, 0, red);
    ASSERT_EQ(shown.size(), 11u);
    retessellateDisplayList(shown, nullptr, {}, canvas);
    BoardDisplayList copy = shown;
    const auto repaint = [&](BoardDisplayList& from, std::vector<KeptCommandRun>* kept) {
      BoardDisplayList next;
      const std::size_t rest = c.cut + c.replaced;
      if (kept) kept->push_back({0, 0, c.cut});
      next.takeFrom(from, 0, c.cut);
      for (int i = 0; i < c.drawn; ++i) {
        const double x = 70 + 10 * i;
        next.fillPolygon({{x, 0}, {x + 8, 0}, {x + 4, 6}}, BoardColor{0, 0.5, 1, 1});
      }
      for (std::size_t k = c.cut; c.drawn == -1 && k < rest; ++k) {
        const auto& fill = std::get<FillCommand>(copy.commands()[k]);
        next.fill(fill.path, BoardColor{0, 0.5, 1, 1}, fill.rule);
      }
      for (std::size_t k = c.cut; c.drawn == -2 && k < rest; ++k) {
        const auto& sprite = std::get<SpriteCommand>(copy.commands()[k]);
        next.drawSprite(sprite.sprite, {sprite.rect.x + 5, sprite.rect.y, sprite.rect.width, sprite.rect.height}, 0.5);
      }
      if (kept && rest < from.size()) kept->push_back({next.size(), rest, from.size() - rest});
      next.takeFrom(from, rest, from.size() - rest);
      return next;
    };
    std::vector<KeptCommandRun> kept;
    const BoardDisplayList next = repaint(shown, &kept);
    const BoardDisplayList expected = repaint(copy, nullptr);
    retessellateDisplayList(next, &shown, kept, canvas);
    TessellatedBoard fresh;
    tessellateDisplayList(expected, fresh);
    expectSameBoard(canvas, fresh);
    EXPECT_EQ(canvas.unchanged, c.unchanged);
    ASSERT_EQ(canvas.changedItems.size(), canvas.items.size());
    const auto changed = std::count(canvas.changedItems.begin(), canvas.changedItems.end(), true);
    EXPECT_EQ(changed, c.changedItems < 0 ? static_cast<std::ptrdiff_t>(canvas.items.size()) : c.changedItems);
    // The next frame compares with the repainted list as usual.
    retessellateDisplayList(expected, &next, {}, canvas);
    EXPECT_TRUE(canvas.unchanged);
    expectSameBoard(canvas, fresh);
  }
}

// A command moved to a fresh batch with what it had drawn, whose next shape
// would still not fit there: that shape starts a batch of its own, and no
// index runs past 16 bits.
TEST(BoardTessellator, AShapeThatFitsNoBatchWithItsCommandStartsItsOwn) {
  auto circle = [](double r, std::size_t points) {
    std::vector<HexPoint2D> ring;
    for (std::size_t i = 0; i < points; ++i) {
      const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(points);
      ring.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return ring;
  };
  BoardDisplayList list;
  list.fillPolygon({{0, 0}, {1, 0}, {0, 1}}, BoardColor{1, 0, 0, 1});
  BoardPath big;
  big.addPolygon(circle(10000, maxBatchVertices / 2));
  big.addPolygon(circle(5000, maxBatchVertices * 2 / 3));
  list.fill(std::move(big), BoardColor{0, 1, 0, 1});
  TessellatedBoard board;
  tessellateDisplayList(list, board);
  ASSERT_EQ(board.items.size(), 3u);
  std::size_t triangleTotal = 0;
  for (const TessellatedItem& item : board.items) {
    const BoardBatch& batch = std::get<BoardBatch>(item);
    EXPECT_LE(batch.vertices.size(), maxBatchVertices);
    triangleTotal += triangles(batch).size() / 3;
  }
  EXPECT_EQ(triangleTotal, 1 + (maxBatchVertices / 2 - 2) + (maxBatchVertices * 2 / 3 - 2));
}

TEST(BoardTessellator, LongBatchesAreCutIntoWholeTrianglesThatKeepTheirOrder) {
  BoardDisplayList list;
  const std::size_t squares = maxBatchVertices / 6 * 2 + 17;  // more than two batches' worth
  for (std::size_t i = 0; i < squares; ++i) {
    const double y = static_cast<double>(i);
    list.fillPolygon({{0, y}, {1, y}, {1, y + 1}, {0, y + 1}}, BoardColor{1, 0, 0, 1});
  }
  // One command larger than a batch (the ground rims of a far board are one
  // stroke): it is cut over the batches that follow.
  BoardPath rims;
  const std::size_t triangles = maxBatchVertices / 3 + maxBatchVertices / 6;
  for (std::size_t i = 0; i < triangles; ++i) {
    const double x = 10 + static_cast<double>(i % 100), y = static_cast<double>(squares + 1 + i / 100);
    rims.addPolygon({{x, y}, {x + 1, y}, {x, y + 1}});
  }
  list.fill(std::move(rims), BoardColor{0, 1, 0, 1});
  const double end = static_cast<double>(squares + 1000);
  list.fillPolygon({{0, end}, {1, end}, {1, end + 1}}, BoardColor{0, 0, 1, 1});
  TessellatedBoard board;
  tessellateDisplayList(list, board);
  ASSERT_GE(board.items.size(), 3u);
  std::size_t total = 0;
  float lastFirstY = -1;
  for (const TessellatedItem& item : board.items) {
    const BoardBatch& batch = std::get<BoardBatch>(item);
    EXPECT_LE(batch.vertices.size(), maxBatchVertices);
    const auto v = tilora::app::triangles(batch);
    EXPECT_GT(v.front().y, lastFirstY);  // later squares in later batches
    lastFirstY = v.front().y;
    // Each triangle lies within one square or one rim triangle: indices
    // moved with their command still name its own corners.
    for (std::size_t t = 0; t + 2 < v.size(); t += 3) {
      const float top = std::min({v[t].y, v[t + 1].y, v[t + 2].y});
      const float bottom = std::max({v[t].y, v[t + 1].y, v[t + 2].y});
      ASSERT_LE(bottom - top, 1.0f) << t;
    }
    total += v.size();
  }
  EXPECT_EQ(total, squares * 6 + triangles * 3 + 3);
  // A second frame reuses the storage and gives the same batches.
  tessellateDisplayList(list, board);
  EXPECT_EQ(board.triangleCount(), squares * 2 + triangles + 1);
  // So do frames that copy their unchanged commands, across the cuts.
  TessellatedBoard canvas;
  BoardDisplayList again = list;
  retessellateDisplayList(again, canvas);
  BoardDisplayList third = list;
  retessellateDisplayList(third, canvas);
  EXPECT_TRUE(canvas.unchanged);
  expectSameBoard(canvas, board);
}

}  // namespace
}  // namespace tilora::app
