// The compass rose's turn over headings (wrapped, and north for a heading
// that is not a number), its tick table, and the walk fob's look over walk,
// hover and press.
#include <gtest/gtest.h>

#include <limits>

#include "app/screens/main/compass_rose_presenter.hpp"
#include "app/screens/main/stride_fob_look.hpp"

namespace tilora::app {
namespace {

TEST(CompassRose, TheRoseTurnsByMinusTheHeading) {
  // The turn is minus the heading, brought into the range from 0 up to but not including 360: 450
  // is 90 past a full turn, so -90 becomes 270. NaN and infinity cannot be wrapped and give 0
  // instead.
  const std::pair<double, double> cases[] = {
      {0, 0},     {90, 270},  {180, 180}, {270, 90},  {-90, 90},
      {450, 270}, {720, 0},   {-720, 0},  {359, 1},   {std::numeric_limits<double>::quiet_NaN(), 0},
      {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& [heading, rotation] : cases) {
    EXPECT_DOUBLE_EQ(CompassRosePresenter::roseRotationFor(heading), rotation) << heading;
  }
  CompassRosePresenter dial;
  dial.setHeading(90);
  EXPECT_DOUBLE_EQ(dial.roseRotation(), 270) << "north points left";
}

TEST(CompassRose, LongTicksAtEastSouthWest) {
  const QVariantList ticks = CompassRosePresenter().ticks();
  ASSERT_EQ(ticks.size(), 15);
  for (int i = 1; i <= 15; ++i) {
    const QVariantMap tick = ticks.at(i - 1).toMap();
    // Ticks are 22.5 degrees apart, so the fourth, eighth and twelfth stand at 90, 180 and 270. A
    // sixteenth would fall on 360, which is north again, and the table leaves it out.
    const bool major = i == 4 || i == 8 || i == 12;
    EXPECT_DOUBLE_EQ(tick["angle"].toDouble(), i * 22.5);
    EXPECT_DOUBLE_EQ(tick["height"].toDouble(), major ? 3.6 : 2.4) << i;
    EXPECT_DOUBLE_EQ(tick["opacity"].toDouble(), major ? 0.55 : 0.25) << i;
  }
}

TEST(StrideFob, WidensForWalkHoverAndPress) {
  struct Case {
    bool active, hovering, pressed;
    bool expanded;
    const char* label;
    const char* glyph;
    double border, scale;
  };
  // A walk fixes label, glyph and border whatever hover and press say: the last row keeps 0.65,
  // not the 0.62 of a hovered idle fob. Press widens the fob even without hover, and it alone
  // shrinks the scale to 0.95.
  const Case cases[] = {
      {false, false, false, false, "", "figure.walk", 0.44, 1.0},
      {false, true, false, true, "Walk", "figure.walk", 0.62, 1.0},
      {false, false, true, true, "Walk", "figure.walk", 0.62, 0.95},
      {true, false, false, true, "End Walk", "stop.fill", 0.65, 1.0},
      {true, true, true, true, "End Walk", "stop.fill", 0.65, 0.95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.active << c.hovering << c.pressed);
    StrideFobLook look;
    look.setIsActive(c.active);
    look.setIsHovering(c.hovering);
    look.setIsPressed(c.pressed);
    EXPECT_EQ(look.isExpanded(), c.expanded);
    EXPECT_EQ(look.label(), c.label);
    EXPECT_EQ(look.glyph(), c.glyph);
    EXPECT_DOUBLE_EQ(look.borderOpacity(), c.border);
    EXPECT_DOUBLE_EQ(look.scale(), c.scale);
  }
}

}  // namespace
}  // namespace tilora::app
