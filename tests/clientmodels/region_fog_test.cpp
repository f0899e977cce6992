/*
 * Checks the fog drawn around a revealed hex region and the camera math for viewing it. Fog::build
 * grows rings outward from the revealed cells and derives each tile's look from a seed of its
 * coordinate, so equal input gives equal fog. The tests compare tiles with values recomputed from
 * that seed and with counts known from hex geometry. The camera tests cover framing a set of
 * tiles, limits on pitch and panning, smoothing over time, and the conversion from yaw to compass
 * heading.
 */
#include "core/clientmodels/region_fog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace tilora {
namespace {

using Fog = MyRegionFogCloudBuilder;

// A disc of radius r holds 1 + 3r(r + 1) cells: 19 for radius 2 and 91 for radius 5.
std::set<HexCoordinate> disc(HexCoordinate centre, std::int64_t radius) {
  const auto cells = centre.hexesWithin(radius);
  return {cells.begin(), cells.end()};
}

// Index 0 counts ring 1, so ringDepth must be at least 1. The length of the result is the deepest
// ring present, and a skipped ring would show up as 0.
std::vector<std::int64_t> ringSizes(const std::vector<MyRegionFogCloudTile>& fog) {
  std::vector<std::int64_t> sizes;
  for (const auto& tile : fog) {
    if (static_cast<std::int64_t>(sizes.size()) < tile.ringDepth) sizes.resize(tile.ringDepth, 0);
    ++sizes[tile.ringDepth - 1];
  }
  return sizes;
}

TEST(MyRegionFogCloudBuilderTest, CoordinateSeed) {
  // q × 0x9E3779B97F4A7C15 ^ r × 0xBF58476D1CE4E5B9 through the finaliser.
  EXPECT_EQ(Fog::coordinateSeed({0, 0}), 0u);
  // With r at 0 the second product vanishes, so this is the finaliser applied to the first
  // multiplier alone.
  EXPECT_EQ(Fog::coordinateSeed({1, 0}), 0xE220A8397B1DCDAFull);
  const HexCoordinate c{-5, 9};
  // The casts make negative coordinates wrap modulo 2^64, which is well defined for unsigned
  // values.
  const std::uint64_t x =
      (static_cast<std::uint64_t>(-5) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(9) * 0xBF58476D1CE4E5B9ull);
  EXPECT_EQ(Fog::coordinateSeed(c), splitMix64Finalizer(x));
}

TEST(MyRegionFogCloudBuilderTest, RingsAroundOneCoordinate) {
  const HexCoordinate centre{3, -2};
  // The second argument only shifts the local coordinates; the rings grow around the revealed
  // cell. Ring n has 6n cells, so four rings give 6 + 12 + 18 + 24 = 60.
  const auto fog = Fog::build({centre}, {1, 1}, 4, false);
  ASSERT_EQ(fog.size(), 60U);
  EXPECT_EQ(ringSizes(fog), (std::vector<std::int64_t>{6, 12, 18, 24}));

  const auto& directions = HexCoordinate::directions();
  for (std::size_t i = 0; i < fog.size(); ++i) {
    const auto& tile = fog[i];
    EXPECT_EQ(tile.ringDepth, centre.distance(tile.coordinate));
    EXPECT_EQ(tile.localQ, tile.coordinate.q - 1);
    EXPECT_EQ(tile.localR, tile.coordinate.r - 1);
    const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(tile.localQ, tile.localR);
    EXPECT_EQ(tile.worldX, x);
    EXPECT_EQ(tile.worldZ, z);
    EXPECT_EQ(tile.seed, Fog::coordinateSeed(tile.coordinate));
    EXPECT_GE(tile.elevationOffset, -0.06f);
    EXPECT_LE(tile.elevationOffset, 0.06f);
    // One seed byte is scaled to between -0.5 and 0.5 and then by 0.12: byte 0 gives -0.06 and
    // byte 255 gives 0.06.
    EXPECT_FLOAT_EQ(tile.elevationOffset,
                    (static_cast<float>((tile.seed >> 8) & 0xFF) / 255.0f - 0.5f) * 0.12f);
    // The shifted seed is not masked to a byte, so all higher bits affect the remainder.
    EXPECT_EQ(tile.variantIndex, static_cast<std::int64_t>((tile.seed >> 16) % 6));
    EXPECT_EQ(tile.yawStep, static_cast<std::int64_t>((tile.seed >> 24) % 6));
    if (tile.ringDepth == 1) {
      // Exactly the bit of the direction pointing back at the centre.
      ASSERT_EQ(std::popcount(tile.exposedNeighborMask), 1);
      // Bit k stands for directions()[k], so the position of the single set bit is the index of
      // the step back to the centre.
      const auto k = static_cast<std::size_t>(std::countr_zero(tile.exposedNeighborMask));
      EXPECT_EQ(HexCoordinate(tile.coordinate.q + directions[k].dq, tile.coordinate.r + directions[k].dr), centre);
    } else {
      // Deeper tiles touch no revealed cell, so no bit is set.
      EXPECT_EQ(tile.exposedNeighborMask, 0);
    }
    // Each ring is sorted by r, then q.
    if (i > 0 && fog[i - 1].ringDepth == tile.ringDepth) {
      const auto& prev = fog[i - 1].coordinate;
      EXPECT_TRUE(prev.r < tile.coordinate.r || (prev.r == tile.coordinate.r && prev.q < tile.coordinate.q));
    }
  }
}

TEST(MyRegionFogCloudBuilderTest, FeatherFraysOnlyTheOutermostRing) {
  const HexCoordinate centre{0, 0};
  const auto plain = Fog::build({centre}, centre, 4, false);
  const auto feathered = Fog::build({centre}, centre, 4, true);
  std::vector<MyRegionFogCloudTile> expected;
  for (const auto& tile : plain) {
    // Two of the eleven remainders drop a cell, and the rest keep their order. Rings 1 to 3 are
    // untouched, which guarantees 6 + 12 + 18 = 36 tiles.
    if (tile.ringDepth == 4 && tile.seed % 11 < 2) continue;
    expected.push_back(tile);
  }
  EXPECT_EQ(feathered, expected);
  EXPECT_GE(feathered.size(), 36U);
  EXPECT_LT(feathered.size(), plain.size());  // this ring does lose cells

  EXPECT_EQ(Fog::build({centre}, centre, 1, true).size(), 6U);
}

TEST(MyRegionFogCloudBuilderTest, LargeRegionsGetThreeRings) {
  const auto hexagon = disc({0, 0}, 5);
  ASSERT_EQ(hexagon.size(), 91U);
  EXPECT_EQ(ringSizes(Fog::build(hexagon, {0, 0}, 4, false)).size(), 3U);
  auto smaller = hexagon;
  // Removing one corner leaves 90 cells without making a hole, so the drop from four rings to
  // three happens between 90 and 91.
  smaller.erase(HexCoordinate{5, -5});
  EXPECT_EQ(ringSizes(Fog::build(smaller, {0, 0}, 4, false)).size(), 4U);
  // The ring count still caps below three.
  EXPECT_EQ(ringSizes(Fog::build(hexagon, {0, 0}, 2, false)).size(), 2U);
}

TEST(MyRegionFogCloudBuilderTest, HolesInTheRevealedAreaAreFogged) {
  auto ring = disc({0, 0}, 2);
  ring.erase(HexCoordinate{0, 0});
  const auto fog = Fog::build(ring, {0, 0}, 1, false);
  ASSERT_EQ(fog.size(), 19U);  // the hole plus the 18 cells around the disc
  const auto hole = std::find_if(fog.begin(), fog.end(), [](const auto& t) { return t.coordinate == HexCoordinate(0, 0); });
  ASSERT_NE(hole, fog.end());
  // Row r = -3 has four cells, and rows -2 and -1 have two each, which makes eight. In row 0, (-3,
  // 0) comes next, so the hole has index 9.
  EXPECT_EQ(hole - fog.begin(), 9);  // after the eight cells with negative r and (-3, 0)
  EXPECT_EQ(hole->exposedNeighborMask, 0b111111);
}

TEST(MyRegionFogCloudBuilderTest, EmptyInputs) {
  EXPECT_TRUE(Fog::build({}, {0, 0}, 4, true).empty());
  EXPECT_TRUE(Fog::build({{0, 0}}, {0, 0}, 0, true).empty());
  EXPECT_TRUE(Fog::build({{0, 0}}, {0, 0}, -2, true).empty());
}

// ---------------------------------------------------------------------------

MyRegionTileSnapshot tileAt(float x, float y, float z, float elevation) {
  MyRegionTileSnapshot t;
  t.worldX = x;
  t.worldY = y;
  t.worldZ = z;
  t.lrElevation = elevation;
  return t;
}

TEST(MyRegionCameraFramingTest, Compute) {
  EXPECT_EQ(MyRegionCameraFraming::compute({}), (MyRegionCameraFraming{0, 0.25f, 0, 1.5f, 6.4f, 2.5f, 22}));
  // The formulas used for the wide case would give a radius of 1 and a default distance of about
  // 2.6. The results are 1.15 and 4.8, so small regions are held at minimum values.
  EXPECT_EQ(MyRegionCameraFraming::compute({tileAt(0, 0, 0, 0)}),
            (MyRegionCameraFraming{0, 0.24f, 0, 1.15f, 4.8f, 2.2f, 16}));

  const auto wide = MyRegionCameraFraming::compute({tileAt(-6, 0.1f, 0, 0.2f), tileAt(6, 0.3f, 8, 0.4f)});
  EXPECT_FLOAT_EQ(wide.targetX, 0);
  // The target is the middle of the extents: x runs from -6 to 6 and z from 0 to 8. The half spans
  // 6 and 4 then give a radius of about 8.21 with the extra 1.
  EXPECT_FLOAT_EQ(wide.targetZ, 4);
  EXPECT_FLOAT_EQ(wide.targetY, 0.2f + 0.15f + 0.24f);
  EXPECT_NEAR(wide.boundingRadius, std::hypot(6.0f, 4.0f) + 1, 1e-5);
  EXPECT_FLOAT_EQ(wide.defaultDistance, 2.25f * wide.boundingRadius);
  EXPECT_FLOAT_EQ(wide.minDistance, 5);
  EXPECT_FLOAT_EQ(wide.maxDistance, 5.2f * wide.boundingRadius);
}

TEST(MyRegionCameraGestureMathTest, Pitch) {
  using G = MyRegionCameraGestureMath;
  EXPECT_EQ(G::clampedPitchRadians(2), 1.48f);
  EXPECT_EQ(G::clampedPitchRadians(0), 0.28f);
  EXPECT_EQ(G::clampedPitchRadians(0.9f), 0.9f);
  EXPECT_EQ(G::pitchRadians(0), 1.44f);
  EXPECT_EQ(G::pitchRadians(5), 1.44f);
  // The pitch jumps from 1.44 to about 1.12 just above 5 degrees, then falls by 0.013 per degree:
  // 1.12 - 30 × 0.013 = 0.73 at 35. From 65 on it stays at 0.34.
  EXPECT_LT(G::pitchRadians(5.0001), 1.12f);
  EXPECT_GT(G::pitchRadians(5.0001), 1.1199f);
  EXPECT_FLOAT_EQ(G::pitchRadians(35), 0.73f);
  EXPECT_FLOAT_EQ(G::pitchRadians(65), 0.34f);
  EXPECT_FLOAT_EQ(G::pitchRadians(90), 0.34f);
}

TEST(MyRegionCameraGestureMathTest, PanAndDamp) {
  using G = MyRegionCameraGestureMath;
  const auto [dx, dz] = G::groundPanDeltaXZ(10, 0, 0, 10);
  EXPECT_FLOAT_EQ(dx, -10 * 0.02f);
  EXPECT_FLOAT_EQ(dz, 0);
  // Close cameras still move at the minimum scale.
  const auto [dx2, dz2] = G::groundPanDeltaXZ(0, 10, std::numbers::pi_v<float> / 2, 0.1f);
  // At a quarter turn of yaw, a vertical drag moves the camera along x. The scale is 0.0032, where
  // one proportional to the distance would shrink to 0.0002.
  EXPECT_FLOAT_EQ(dx2, -10 * 0.0032f);
  EXPECT_NEAR(dz2, 0, 1e-7);

  EXPECT_EQ(G::damp(1, 5, 10, 0), 1);
  EXPECT_EQ(G::damp(1, 5, 10, -1), 1);
  // The time step is capped at 0.05, so a long pause does not snap the value to its target: one
  // second moves 1 to about 2.57, not almost to 5.
  EXPECT_EQ(G::damp(1, 5, 10, 1), G::damp(1, 5, 10, 0.05f));
  EXPECT_FLOAT_EQ(G::damp(1, 5, 10, 0.05f), 1 + 4 * (1 - std::exp(-0.5f)));
}

TEST(MyRegionCameraRotationMathTest, YawAndHeading) {
  using R = MyRegionCameraRotationMath;
  EXPECT_FLOAT_EQ(R::yawAfterUIKitRotation(1, 0.25f), 1.25f);
  // The two toolkits take opposite signs for the same rotation value, so swapping these calls
  // would reverse the gesture.
  EXPECT_FLOAT_EQ(R::yawAfterAppKitRotation(1, 0.25f), 0.75f);
  EXPECT_EQ(R::compassHeadingDegrees(0), 0);
  // Negative zero compares equal to zero, so its sign has to be checked separately.
  EXPECT_FALSE(std::signbit(R::compassHeadingDegrees(-0.0f)));
  EXPECT_NEAR(R::compassHeadingDegrees(std::numbers::pi_v<float> / 2), 270, 1e-4);
  EXPECT_NEAR(R::compassHeadingDegrees(-std::numbers::pi_v<float> / 2), 90, 1e-4);
  // The heading is the negated yaw in degrees, wrapped into one turn: -450 degrees of yaw becomes
  // 450 and then 90.
  EXPECT_NEAR(R::compassHeadingDegrees(-5 * std::numbers::pi_v<float> / 2), 90, 1e-3);
}

}  // namespace
}  // namespace tilora
