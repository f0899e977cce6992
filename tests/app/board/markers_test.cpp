// Tile markers: the resource gem's size and gates, the siege cordon on any
// ring, and the ranged reticle's colours, dashes and crosshair.
#include <gtest/gtest.h>

#include "app/board/tactile_markers.hpp"
#include "tests/app/board/board_fixture_helper.hpp"

namespace tilora::app {
namespace {

using testing::hexRing;
using testing::sameColor;

// Feeds hexagon rings to the marker painters through a pen that writes to a recording sink, then
// measures the fills and strokes that arrive. Many checks pick a command by its index, so the
// painting order is part of what is tested: the glow comes before the gem and the ring before the
// crosshair. Each drawing gets a new sink, so its counts start from zero. Animation enters only
// through a phase argument, which keeps pulsing and dashes repeatable.
const QPointF centre(100, 100);

TEST(ResourceMarker, RadiusGateSizeClampAndRingShape) {
  struct Case {
    double radius;
    std::size_t corners;
    bool drawn;
    double size;
  };
  // The gate includes 16 itself. The sizes fit an eighth of the radius held between 3.6 and 9.5:
  // 40 gives 5 and 76 gives 9.5, while 16 would give only 2 and 200 would give 25. Rings of five
  // or seven corners draw nothing, even at a good radius.
  const Case cases[] = {
      {15.9, 6, false, 0}, {16, 6, true, 3.6}, {40, 6, true, 5}, {76, 6, true, 9.5}, {200, 6, true, 9.5},
      {40, 5, false, 0},   {40, 7, false, 0},
  };
  const RegionalResourceNode node(TacticalResourceType::timber);
  for (const Case& c : cases) {
    auto ring = hexRing(centre, c.radius), innerRing = hexRing(centre, c.radius * 0.7);
    // Shrinking drops a corner and growing adds the centre as a seventh, so both rings get the
    // same wrong count.
    ring.resize(c.corners, centre);
    innerRing.resize(c.corners, centre);
    RecordingSink sink;
    VectorPen pen(sink);
    TactileMarkers::drawRegionalResourceMarker(pen, node, ring, innerRing, c.radius, false, 0);
    EXPECT_EQ(!sink.empty(), c.drawn) << c.radius << " " << c.corners;
    if (!c.drawn) continue;
    EXPECT_DOUBLE_EQ(TactileMarkers::resourceMarkerSize(c.radius), c.size);
    // The tactical hexagon has circumradius 0.92 s and sits at 64 % towards the outer corner 2.
    const QRectF b = sink.fills[0].path.boundingRect();
    // The height spans two opposite corners of the hexagon, which is twice its circumradius: 9.2
    // for a size of 5.
    EXPECT_NEAR(b.height(), 2 * 0.92 * c.size, 1e-6);
    // With rings of 40 and 28 the gem's centre lies 28 + 0.64 × 12 = 35.68 from the tile's centre.
    const QPointF expected = innerRing[2] + (ring[2] - innerRing[2]) * 0.64;
    EXPECT_NEAR(b.center().x(), expected.x(), 1e-6);
    EXPECT_NEAR(b.center().y(), expected.y(), 1e-6);
    EXPECT_TRUE(sameColor(sink.fills[0].color, hexColor("#22C55E", 0.84)));
  }
}

TEST(ResourceMarker, ColoursAndPremiumGlowPulse) {
  struct Case {
    RegionalResourceNode node;
    const char* hex;
  };
  const Case cases[] = {{TacticalResourceType::timber, "#22C55E"}, {TacticalResourceType::hides, "#D97706"},
                        {TacticalResourceType::ore, "#94A3B8"},    {PremiumResourceType::silk, "#EC4899"},
                        {PremiumResourceType::dyes, "#A855F7"},    {PremiumResourceType::gems, "#06B6D4"},
                        {PremiumResourceType::gold, "#F59E0B"}};
  for (const Case& c : cases) EXPECT_EQ(TactileMarkers::resourceColorHex(c.node), c.hex);

  const auto outer = hexRing(centre, 40), inner = hexRing(centre, 28);
  const double s = 5;
  struct Phase {
    double phase, radius, alpha;
  };
  // These phases make 2.2 times the phase a quarter turn either way, where a sine is at its
  // extremes. With s = 5 the glow's radius then runs from 6.75 to 8 and its alpha from 0.22 to
  // 0.36.
  const double peak = std::numbers::pi / 2 / 2.2, trough = -peak;
  for (const Phase& p : {Phase{peak, 1.6 * s, 0.36}, Phase{trough, 1.35 * s, 0.22}}) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileMarkers::drawRegionalResourceMarker(pen, PremiumResourceType::gems, outer, inner, 40, true, p.phase);
    ASSERT_EQ(sink.fills.size(), 3u);  // glow, diamond, glint
    EXPECT_NEAR(sink.fills[0].path.boundingRect().width() / 2, p.radius, 1e-6);
    EXPECT_NEAR(sink.fills[0].color.alpha, p.alpha, 1e-9);
    EXPECT_NEAR(sink.fills[1].color.alpha, 0.94, 1e-9);  // owned
  }
}

TEST(SiegeCordon, AnyNonEmptyRingGetsAGlowAndAMarchingDash) {
  for (std::size_t corners : {std::size_t(0), std::size_t(3), std::size_t(6), std::size_t(7)}) {
    auto ring = hexRing(centre, 30);
    ring.resize(corners, centre);
    RecordingSink sink;
    VectorPen pen(sink);
    TactileMarkers::drawSiegeCordon(pen, ring, 30, 1.0);
    // Unlike the gem and the reticle, the cordon accepts any corner count except zero, where there
    // is no path to stroke.
    EXPECT_EQ(sink.strokes.size(), corners ? 2u : 0u);
    if (!corners) continue;
    // A tenth of the radius would be 3 here, so this case tests the lower limit of 4.
    EXPECT_DOUBLE_EQ(sink.strokes[0].style.width, 4);  // max(0.1 r, 4)
    EXPECT_EQ(sink.strokes[1].style.dash, (std::vector<double>{5, 4}));
    // The pattern repeats every 9 points, so an offset of -5 is the same as 4: the path begins one
    // point before the end of a dash.
    EXPECT_DOUBLE_EQ(sink.strokes[1].style.dashPhase, -5);
    EXPECT_EQ(sink.strokes[1].style.join, PenJoin::round);
  }
}

TEST(RangedReticle, ColourTable) {
  const double phase = 0;  // u = 0.55
  struct Case {
    bool source;
    std::optional<RangedAttackKind> kind;
    BoardColor color;
  };
  // The first row shows that being the source outranks the attack kind, with a fixed alpha. For
  // targets the alpha depends on the phase: here 0.826 for the plain beam and 0.854 for the
  // others. A missing kind takes the mortar's red.
  const Case cases[] = {
      {true, RangedAttackKind::mortar, rgba(0.22, 0.74, 0.97, 0.85)},
      {false, RangedAttackKind::archerVolley, rgba(0.18, 0.9, 0.58, 0.7 + 0.28 * 0.55)},
      {false, RangedAttackKind::directionalBeam, rgba(0.22, 0.74, 0.97, 0.65 + 0.32 * 0.55)},
      {false, RangedAttackKind::directionalBeamExplode, rgba(0.98, 0.45, 0.09, 0.7 + 0.28 * 0.55)},
      {false, RangedAttackKind::mortar, rgba(0.94, 0.27, 0.27, 0.7 + 0.28 * 0.55)},
      {false, std::nullopt, rgba(0.94, 0.27, 0.27, 0.7 + 0.28 * 0.55)},
  };
  for (const Case& c : cases) EXPECT_TRUE(sameColor(TactileMarkers::reticleColor(c.source, c.kind, phase), c.color));
}

TEST(RangedReticle, SourceRingIsSolidTargetRingDashedWithCrosshair) {
  const auto outer = hexRing(centre, 40), inner = hexRing(centre, 30);
  struct Case {
    bool source, target;
    double radius;
    std::size_t strokes;
    bool dashed;
  };
  const Case cases[] = {
      {true, false, 40, 1, false},
      {false, true, 40, 3, true},   // ring, circle, ticks
      {true, true, 40, 3, true},    // source colour, target ring and crosshair
      {false, true, 15.9, 1, true}, // too small for the crosshair
      {false, false, 40, 0, false},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileMarkers::drawRangedTargetReticle(pen, outer, inner, centre, c.radius, c.source, c.target,
                                            RangedAttackKind::archerVolley, 0);
    ASSERT_EQ(sink.strokes.size(), c.strokes);
    // With neither role nothing was recorded, so there is no first stroke to look at.
    if (!c.strokes) continue;
    EXPECT_EQ(!sink.strokes[0].style.dash.empty(), c.dashed);
    if (c.source) {
      EXPECT_TRUE(sameColor(sink.strokes[0].color, rgba(0.22, 0.74, 0.97, 0.85)));
    }
    // The rows with three strokes all have radius 40, which is why the fixed circle radius of 8.8
    // holds for each of them.
    if (c.strokes == 3) {
      EXPECT_TRUE(sink.strokes[1].style.dash.empty());  // dash cleared for the crosshair
      EXPECT_NEAR(sink.strokes[1].path.boundingRect().width(), 2 * 8.8, 1e-6);  // c = 0.22 r
    }
  }
  // One corner short in the outer ring alone is enough to suppress the whole reticle, even with
  // both roles set.
  auto five = outer;
  five.pop_back();
  RecordingSink sink;
  VectorPen pen(sink);
  TactileMarkers::drawRangedTargetReticle(pen, five, inner, centre, 40, true, true, std::nullopt, 0);
  EXPECT_TRUE(sink.empty());
}

}  // namespace
}  // namespace tilora::app
