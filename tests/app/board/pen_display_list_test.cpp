// The vector pen's commands as they reach the frame's display list:
// closed and open subpaths, transforms applied to points and line widths,
// fill rules, glows laid under their command, and sprite rectangles.
#include <gtest/gtest.h>

#include "app/board/display_list_sink.hpp"

namespace tilora::app {
namespace {

// Draws through a vector pen into a display-list sink and inspects the commands that come out. The
// pen state in force at each call shapes its command, so changes have to be made before the call
// and restored after it. A call with a shadow yields two commands, which shifts the index of
// everything behind it. This accessor throws if the index is out of range or the command is of
// another type, so a wrong order fails the test instead of reading the wrong data.
template <class T>
const T& command(const BoardDisplayList& list, std::size_t i) {
  return std::get<T>(list.commands().at(i));
}

TEST(PenDisplayList, SubpathsKeepTheirClosednessAndCorners) {
  BoardDisplayList list;
  DisplayListSink sink(list);
  VectorPen pen(sink);
  pen.stroke(VectorPen::polygon({{0, 0}, {10, 0}, {10, 10}}), rgba(1, 0, 0), solidStroke(2));
  pen.stroke(VectorPen::polygon({{0, 0}, {10, 0}, {10, 10}}, false), rgba(1, 0, 0), solidStroke(2));
  pen.stroke(VectorPen::line({0, 0}, {5, 5}), rgba(1, 0, 0), solidStroke(2));
  pen.fill(VectorPen::circle({50, 50}, 10), rgba(0, 1, 0));
  // No shadow is set, so the four calls give exactly four commands.
  ASSERT_EQ(list.size(), 4u);
  const auto& closed = command<StrokeCommand>(list, 0).path.subpaths();
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_TRUE(closed[0].closed);
  EXPECT_EQ(closed[0].points.size(), 3u);  // the closing segment is the close, not a fourth corner
  const auto& open = command<StrokeCommand>(list, 1).path.subpaths();
  EXPECT_FALSE(open[0].closed);
  // The points match those of the closed triangle, so the flag alone tells whether the third side
  // is drawn.
  EXPECT_EQ(open[0].points.size(), 3u);
  EXPECT_FALSE(command<StrokeCommand>(list, 2).path.subpaths()[0].closed);
  const auto& circle = command<FillCommand>(list, 3).path.subpaths();
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_TRUE(circle[0].closed);
  EXPECT_GT(circle[0].points.size(), 12u);  // flattened curves
  // Only the corners of the flattened outline are checked, since the chords between them run
  // slightly inside the circle.
  for (const HexPoint2D& p : circle[0].points) EXPECT_NEAR(std::hypot(p.x - 50, p.y - 50), 10, 0.05);
}

TEST(PenDisplayList, TransformsMoveThePointsAndScaleLineWidthsAndDashes) {
  BoardDisplayList list;
  DisplayListSink sink(list);
  VectorPen pen(sink);
  pen.save();
  pen.translate(100, 50);
  // Scaling after the translation leaves the offset itself unscaled: (1, 1) becomes (2 + 100, 2 +
  // 50). The other order would double the offset and give (202, 102).
  pen.scale(2, 2);
  pen.stroke(VectorPen::line({1, 1}, {3, 1}), rgba(1, 1, 1), PenStroke{1.5, PenCap::round, PenJoin::round, {2, 1}, 1});
  pen.restore();
  pen.stroke(VectorPen::line({1, 1}, {3, 1}), rgba(1, 1, 1), solidStroke(1.5));
  const auto& moved = command<StrokeCommand>(list, 0);
  EXPECT_EQ(moved.path.subpaths()[0].points.front(), (HexPoint2D{102, 52}));
  EXPECT_EQ(moved.path.subpaths()[0].points.back(), (HexPoint2D{106, 52}));
  EXPECT_DOUBLE_EQ(moved.style.width, 3);
  // Dashes and phase grow by the same factor as the width, otherwise the pattern would look finer
  // on a scaled line.
  EXPECT_EQ(moved.style.dashes, (std::vector<double>{4, 2}));
  EXPECT_DOUBLE_EQ(moved.style.dashPhase, 2);
  EXPECT_EQ(moved.style.cap, LineCap::round);
  EXPECT_EQ(moved.style.join, LineJoin::round);
  // After the restore the pen is back at identity.
  EXPECT_EQ(command<StrokeCommand>(list, 1).path.subpaths()[0].points.front(), (HexPoint2D{1, 1}));
}

TEST(PenDisplayList, FillRulesAlphaGlowsAndSprites) {
  BoardDisplayList list;
  DisplayListSink sink(list);
  VectorPen pen(sink);
  pen.fill(VectorPen::circle({0, 0}, 4), rgba(1, 0, 0, 0.5), Qt::OddEvenFill);
  pen.save();
  pen.setAlpha(0.5);
  pen.setShadow(12, rgba(0, 1, 1, 0.9));
  pen.stroke(VectorPen::line({0, 0}, {10, 0}), rgba(0, 1, 1, 0.8), solidStroke(4));
  // Ends the halved alpha and the shadow, so the sprite below keeps its own opacity of 0.98 and
  // gets no glow.
  pen.restore();
  QImage image(6, 3, QImage::Format_ARGB32_Premultiplied);
  pen.sprite(image, QRectF(10, 20, 2, 1), 0.98);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(command<FillCommand>(list, 0).rule, FillRule::evenOdd);
  EXPECT_DOUBLE_EQ(std::get<BoardColor>(command<FillCommand>(list, 0).paint).alpha, 0.5);
  // The glow first, wider and fainter, then the stroke itself at the pen's alpha.
  const auto& glow = command<StrokeCommand>(list, 1);
  const auto& line = command<StrokeCommand>(list, 2);
  // The glow's width is the stroke's 4 plus the shadow's 12, and its alpha of 0.315 stays below
  // the line's 0.8 × 0.5 = 0.4.
  EXPECT_DOUBLE_EQ(glow.style.width, 16);
  EXPECT_NEAR(glow.style.color.alpha, 0.9 * 0.35, 1e-12);
  EXPECT_DOUBLE_EQ(line.style.width, 4);
  EXPECT_NEAR(line.style.color.alpha, 0.4, 1e-12);
  const auto& sprite = command<SpriteCommand>(list, 3);
  // The size comes from the requested rectangle, not from the image's 6 by 3 pixels.
  EXPECT_EQ(sprite.rect, (BoardRect{10, 20, 2, 1}));
  EXPECT_DOUBLE_EQ(sprite.opacity, 0.98);
  EXPECT_EQ(sprite.sprite.cgImage.cacheKey(), image.cacheKey());
  EXPECT_EQ(list.openSaves(), 0);
}

}  // namespace
}  // namespace tilora::app
