// The HUD's sizing rules, as tables of the design's edge cases.
#include "app/ui/tilora_layout.hpp"

#include <gtest/gtest.h>

namespace tilora::app::layout {
namespace {

TEST(TiloraLayoutTest, WidthRules) {
  // The limit belongs to the inline side: exactly 680 passes and half a unit less does not.
  EXPECT_TRUE(canInlineTopSideControls(680));
  EXPECT_FALSE(canInlineTopSideControls(679.5));
  // These rows fit the width less 310, held between 220 and 440: 600 gives 290, while 530 and 750
  // land exactly on the two limits.
  const std::pair<double, double> banner[] = {{600, 290}, {400, 220}, {1200, 440}, {530, 220}, {750, 440}};
  for (auto [in, out] : banner) EXPECT_DOUBLE_EQ(landscapeTopCenterBannerMaxWidth(in), out) << in;
  const std::pair<double, double> portrait[] = {{390, 390}, {1024, 470}, {-20, 0}};
  for (auto [in, out] : portrait) EXPECT_DOUBLE_EQ(portraitDockMaxWidth(in), out) << in;
  // The rows fit the width less 108, held between 320 and 404, so 500 gives 392. At 300 the floor
  // wins and the dock is wider than its input.
  const std::pair<double, double> landscape[] = {{844, 404}, {500, 392}, {300, 320}, {428, 320}, {512, 404}};
  for (auto [in, out] : landscape) EXPECT_DOUBLE_EQ(landscapeDockMaxWidth(in), out) << in;
}

TEST(TiloraLayoutTest, InspectorDrawerHeight) {
  struct Case {
    double height;
    bool landscape;
    double expected;
  };
  // Landscape rows fit 43% of the height within 128 to 260 (390 gives 167.7), portrait rows 38%
  // within 110 to 280 (500 gives 190).
  const Case cases[] = {{390, true, 167.7}, {200, true, 128}, {1000, true, 260},
                        {844, false, 280},  {500, false, 190}, {200, false, 110}};
  for (const Case& c : cases) EXPECT_NEAR(inspectorDrawerMaxHeight(c.height, c.landscape), c.expected, 1e-9) << c.height;
}

TEST(TiloraLayoutTest, ClampedCenter) {
  struct Case {
    QPointF point;
    QSizeF item;
    QSizeF container;
    double margin, top, bottom;
    QPointF expected;
  };
  // With insets, the top limit is inset + margin + half the height, 40 + 10 + 25 = 75, and the
  // bottom one 800 - 60 - 10 - 25 = 705.
  const Case cases[] = {
      {{200, 300}, {100, 50}, {400, 800}, 10, 0, 0, {200, 300}},   // inside: unchanged
      {{5, 300}, {100, 50}, {400, 800}, 10, 0, 0, {60, 300}},      // near the left edge: w/2 + m
      {{399, 300}, {100, 50}, {400, 800}, 10, 0, 0, {340, 300}},   // right edge
      {{50, 300}, {390, 50}, {400, 800}, 10, 0, 0, {200, 300}},    // cannot fit across: the middle
      {{200, 10}, {100, 50}, {400, 800}, 10, 40, 0, {200, 75}},    // top inset raises the top limit
      {{200, 790}, {100, 50}, {400, 800}, 10, 40, 60, {200, 705}}, // bottom inset lowers the bottom limit
      {{200, 10}, {100, 790}, {400, 800}, 10, 0, 0, {200, 400}},   // cannot fit down: the middle
  };
  for (const Case& c : cases) {
    const QPointF got = clampedCenter(c.point, c.item, c.container, c.margin, c.top, c.bottom);
    EXPECT_DOUBLE_EQ(got.x(), c.expected.x());
    EXPECT_DOUBLE_EQ(got.y(), c.expected.y());
  }
}

TEST(TiloraLayoutTest, CapacityReadoutAndFraction) {
  EXPECT_EQ(capacityReadout(7, 10), "7/10");
  // A negative count reads as 0 and a zero capacity as 1.
  EXPECT_EQ(capacityReadout(-3, 0), "0/1");
  EXPECT_EQ(capacityReadout(1234567, 2000000), "1234567/2000000");  // never grouped
  EXPECT_DOUBLE_EQ(capacityFraction(5, 10), 0.5);
  EXPECT_DOUBLE_EQ(capacityFraction(15, 10), 1.0);
  EXPECT_DOUBLE_EQ(capacityFraction(-2, 10), 0.0);
  // The fraction doesn't borrow the readout's minimum capacity of 1, which would turn 5 of 0 into
  // a full bar. Zero or negative capacity gives 0.
  EXPECT_DOUBLE_EQ(capacityFraction(5, 0), 0.0);
  EXPECT_DOUBLE_EQ(capacityFraction(5, -4), 0.0);
}

}  // namespace
}  // namespace tilora::app::layout
