// The fog clouds: shared meshes per shape, bucket and palette, the ring
// buckets, placement, colours, mesh counts and the cache limit.
#include <gtest/gtest.h>

#include <set>

#include "app/region/region_fog_clouds.hpp"

namespace tilora::app {
namespace {

using Fog = MyRegionFogCloudBuilders;

// Returned by value, so a test can overwrite single hex fields, as the sky mix and cache tests do,
// without changing what the others get.
MyRegionThemePalette sunlit() { return MyRegionThemePalette::palette(MyRegionThemeStyle::sunlit, FloatingIslandThemePreset{}); }
MyRegionThemePalette tactical() {
  return MyRegionThemePalette::palette(MyRegionThemeStyle::tactical, FloatingIslandThemePreset{});
}

// Every tile sits at world (2, -1) whatever its coordinate, which is the x the placement test
// expects back. Seed, yaw, elevation and neighbour mask keep their defaults unless a test sets
// them.
MyRegionFogCloudTile tile(std::int64_t q, std::int64_t r, std::int64_t ringDepth, std::int64_t variant = 0) {
  MyRegionFogCloudTile t;
  t.coordinate = HexCoordinate(q, r);
  t.worldX = 2;
  t.worldZ = -1;
  t.ringDepth = ringDepth;
  t.variantIndex = variant;
  return t;
}

class FogCloudsTest : public ::testing::Test {
 protected:
  // The geometry cache is static and outlives a test, while the tests expect absolute counts such
  // as 3 and 97. Without this reset those counts would depend on which tests ran before.
  void SetUp() override { Fog::clearGeometryCache(); }
};

TEST_F(FogCloudsTest, EqualVariantBucketAndPaletteShareOneMeshAndMaterial) {
  const auto a = Fog::buildFogCloudNode(tile(1, 2, 2, 1), sunlit(), 4);
  // Variants wrap modulo 6, so 7 becomes 1 and matches the first cloud. The coordinate differs on
  // purpose: it must not be part of the cache key.
  const auto b = Fog::buildFogCloudNode(tile(3, 4, 2, 7), sunlit(), 4);
  const auto c = Fog::buildFogCloudNode(tile(3, 4, 2, 2), sunlit(), 4);
  EXPECT_EQ(a.mesh.mesh.get(), b.mesh.mesh.get());
  EXPECT_EQ(a.materials[0].get(), b.materials[0].get());
  EXPECT_NE(a.mesh.mesh.get(), c.mesh.mesh.get());
  // Tactical keys differ, so both sets live side by side.
  const auto t = Fog::buildFogCloudNode(tile(1, 2, 2, 1), tactical(), 4);
  EXPECT_NE(t.mesh.mesh.get(), a.mesh.mesh.get());
  // The three entries are sunlit variant 1, sunlit variant 2 and tactical variant 1; the second
  // sunlit build added none.
  EXPECT_EQ(Fog::cachedGeometryCount(), 3u);
  EXPECT_EQ(Fog::buildFogCloudNode(tile(1, 2, 2, 1), sunlit(), 4).mesh.mesh.get(), a.mesh.mesh.get());
}

TEST_F(FogCloudsTest, RingBuckets) {
  struct Case { std::int64_t ringDepth, maxRingDepth, bucket; };
  // The depth is clamped to 1..4, so -3 gives 1 and 7 of 9 gives 4. Depth 3 moves up to 4 when it
  // is also the outermost ring, but 2 of 2 and 1 of 1 stay as they are.
  const Case cases[] = {{0, 4, 1}, {-3, 4, 1}, {7, 9, 4}, {2, 2, 2}, {3, 3, 4}, {2, 3, 2}, {1, 1, 1}, {4, 4, 4}};
  for (const auto& c : cases)
    EXPECT_EQ(Fog::effectiveRingBucket(tile(0, 0, c.ringDepth), c.maxRingDepth), c.bucket)
        << c.ringDepth << " of " << c.maxRingDepth;
  // A plain % would give -1 here; the wrap has to land in 0..5 because negative variant indices
  // are accepted.
  EXPECT_EQ(Fog::variantOf(-1), 5);
  EXPECT_EQ(Fog::variantOf(13), 1);
}

TEST_F(FogCloudsTest, MeshCountsPerBucket) {
  // The body has 62 vertices and 120 triangles; each puff 41 and 70.
  struct Case { std::int64_t bucket; std::size_t puffs; };
  // Deeper clouds get fewer puffs. Bucket 1 has 62 + 41·5 = 267 vertices and 120 + 70·5 = 470
  // triangles, bucket 4 only 185 and 330.
  for (const auto& c : {Case{1, 5}, Case{2, 5}, Case{3, 4}, Case{4, 3}}) {
    const Mesh m = Fog::makeSculptedCloudClusterGeometry(2, c.bucket, sunlit());
    EXPECT_EQ(m.vertexCount(), 62 + 41 * c.puffs) << c.bucket;
    EXPECT_EQ(m.triangleCount(), 120 + 70 * c.puffs) << c.bucket;
    // The material draws with vertex colours, so each vertex needs exactly one.
    EXPECT_EQ(m.colors.size(), m.vertexCount());
  }
}

TEST_F(FogCloudsTest, BodyAndPuffsFaceOutward) {
  const Mesh m = Fog::makeSculptedCloudClusterGeometry(0, 4, sunlit());
  // The body's triangles must be written before those of the puffs: both loops split this list at
  // index 360.
  const auto& idx = m.subsets[0].indices;
  // The body is closed around the origin: its 120 triangles face away from it.
  for (std::size_t t = 0; t < 120 * 3; t += 3) {
    const Vec3 a = m.positions[idx[t]], b = m.positions[idx[t + 1]], c = m.positions[idx[t + 2]];
    // The cross product follows the winding, and the centroid serves as the outward direction. A
    // strict "greater than 0" also rejects triangles without area.
    EXPECT_GT((b - a).cross(c - a).dot((a + b + c) * (1.0f / 3)), 0) << t / 3;
  }
  // The stored normals of every puff triangle agree with its facing.
  for (std::size_t t = 120 * 3; t < idx.size(); t += 3) {
    const Vec3 a = m.positions[idx[t]], b = m.positions[idx[t + 1]], c = m.positions[idx[t + 2]];
    // The centroid only tells outward for a shape around the origin, so a puff triangle is held
    // against the sum of its own three vertex normals instead.
    EXPECT_GT((b - a).cross(c - a).dot(m.normals[idx[t]] + m.normals[idx[t + 1]] + m.normals[idx[t + 2]]), 0) << t / 3;
  }
}

TEST_F(FogCloudsTest, SkyMixBrightensDeepBuckets) {
  // White cloud, black shadow and blue sky keep the parts of the mix apart: a drop in red shows
  // how much sky came in, and blue in the dark end can only come from the sky.
  auto palette = sunlit();
  palette.cloudHex = "#FFFFFF";
  palette.cloudShadowHex = "#000000";
  palette.skyHex = "#0000FF";
  // The top pole's light is 0.38·(1.45/1.35 clamped) + 0.5704 = 0.9504.
  const Mesh near = Fog::makeSculptedCloudClusterGeometry(0, 1, palette);
  // Vertex 61 is the last of the body's 62 and is its top pole. In bucket 1 no sky is mixed in, so
  // red and blue both equal the light itself.
  EXPECT_NEAR(near.colors[61].r, 0.9504f, 1e-4f);
  EXPECT_NEAR(near.colors[61].b, 0.9504f, 1e-4f);
  const Mesh far = Fog::makeSculptedCloudClusterGeometry(0, 4, palette);
  // Top (0.48, 0.48, 1), bottom (0, 0, 0.598).
  EXPECT_NEAR(far.colors[61].r, 0.48f * 0.9504f, 1e-4f);
  // The light blends from the bottom colour to the top one: 0.598 + 0.402 · 0.9504 is about 0.980
  // in blue, while red starts from 0 and reaches about 0.456.
  EXPECT_NEAR(far.colors[61].b, 0.598f + (1 - 0.598f) * 0.9504f, 1e-4f);
}

TEST_F(FogCloudsTest, ColourParsing) {
  // Three digits are not expanded to white. After trimming, a text of the wrong length gives a
  // fixed fallback colour.
  const auto grey = Fog::rgbComponents(" #FFF ");
  EXPECT_FLOAT_EQ(grey.r, 0.88f);
  EXPECT_FLOAT_EQ(grey.b, 0.84f);
  const auto orange = Fog::rgbComponents("#FF8000");
  EXPECT_FLOAT_EQ(orange.r, 1);
  EXPECT_NEAR(orange.g, 0.502f, 1e-3f);
  EXPECT_FLOAT_EQ(orange.b, 0);
}

TEST_F(FogCloudsTest, NodePlacementNameAndLook) {
  auto t = tile(-3, 5, 2, 4);
  t.elevationOffset = 0.1f;
  t.yawStep = 2;
  // This puts 31 in the bits from 32 upwards, which the scale jitter is taken from; the expected
  // scales below hold only for this seed.
  t.seed = 31ull << 32;
  const auto node = Fog::buildFogCloudNode(t, sunlit(), 4);
  EXPECT_EQ(node.name, "fog:-3,5");
  EXPECT_EQ(node.categoryMask, kRegionDecorativeCategory);
  EXPECT_FALSE(node.castsShadow);
  // Bucket 2 with the largest jitter, 1.06.
  EXPECT_FLOAT_EQ(node.position.y, 0.1f * 1.1f + 0.14f);
  EXPECT_FLOAT_EQ(node.scale.x, 1.15f * 1.06f);
  EXPECT_FLOAT_EQ(node.scale.y, 1.18f * 1.06f);
  // One yaw step is 60 degrees, so two steps are about 2.094 radians.
  EXPECT_FLOAT_EQ(node.euler.y, 2 * 1.0471975f);
  EXPECT_FLOAT_EQ(node.position.x, 2);
  ASSERT_EQ(node.materials.size(), 1u);
  EXPECT_TRUE(node.materials[0]->vertexColors);
  EXPECT_FLOAT_EQ(node.materials[0]->roughness, 0.96f);
  EXPECT_FLOAT_EQ(node.materials[0]->emissionIntensity, 0);
  // Only the look changes with the palette here: the same tile has no glow in sunlit, 0.09 in
  // tactical bucket 2, and 0.06 one bucket deeper.
  EXPECT_FLOAT_EQ(Fog::buildFogCloudNode(t, tactical(), 4).materials[0]->emissionIntensity, 0.09f);
  EXPECT_FLOAT_EQ(Fog::buildFogCloudNode(tile(0, 0, 3), tactical(), 4).materials[0]->emissionIntensity, 0.06f);
}

TEST_F(FogCloudsTest, RingOneCloudsBackAwayFromRevealedNeighbours) {
  auto t = tile(0, 0, 1);
  // Bit 0 is the neighbour towards +x, so the cloud moves 0.095 towards -x.
  t.exposedNeighborMask = 0b000001;  // E revealed
  const auto east = Fog::frontierRetreatOffsetXZ(t);
  EXPECT_NEAR(east.dx, -0.095f, 1e-6f);
  EXPECT_NEAR(east.dz, 0, 1e-6f);
  // Bits 0 and 3 are opposite directions that sum to zero. The result must be a plain zero and not
  // NaN, although no direction is left to retreat in.
  t.exposedNeighborMask = 0b001001;  // E and W cancel
  EXPECT_FLOAT_EQ(Fog::frontierRetreatOffsetXZ(t).dx, 0);
  t.exposedNeighborMask = 0b000010;  // SE: away towards −z
  EXPECT_LT(Fog::frontierRetreatOffsetXZ(t).dz, 0);
  // The mask is still set, so a zero offset here shows that the ring depth alone switches the
  // retreat off.
  t.ringDepth = 2;
  EXPECT_FLOAT_EQ(Fog::frontierRetreatOffsetXZ(t).dz, 0);
}

TEST_F(FogCloudsTest, CacheEmptiesWhenFullBeforeStoring) {
  auto palette = sunlit();
  for (int i = 0; i < 97; ++i) {
    // Gives every pass its own sky colour, and so its own cache key. Values below 16 are padded to
    // two digits: 10 gives "#00000A" and 96 gives "#000060".
    palette.skyHex = "#0000" + std::string(i < 16 ? "0" : "") + [&] {
      char b[8];
      std::snprintf(b, sizeof b, "%X", i);
      return std::string(b);
    }();
    // The node is dropped at once; the cache itself keeps the mesh, which is what the count below
    // relies on.
    Fog::buildFogCloudNode(tile(0, 0, 1), palette, 4);
  }
  EXPECT_EQ(Fog::cachedGeometryCount(), 97u);
  // A key that the loop never used, since its colours all begin with "#0000". A repeated key would
  // be a hit and would not trigger the emptying.
  palette.skyHex = "#FF0000";
  const auto node = Fog::buildFogCloudNode(tile(0, 0, 1), palette, 4);
  EXPECT_EQ(Fog::cachedGeometryCount(), 1u);
  // The new mesh is stored after the emptying, not lost with it, so the next request with an equal
  // key finds it.
  EXPECT_EQ(Fog::buildFogCloudNode(tile(5, 5, 1), palette, 4).mesh.mesh.get(), node.mesh.mesh.get());
}

TEST_F(FogCloudsTest, RevealRisesSwellsAndFades) {
  const auto reveal = Fog::animateCloudRevealAndRemove();
  EXPECT_FLOAT_EQ(reveal.moveBy.y, 0.34f);
  EXPECT_FLOAT_EQ(reveal.scaleBy, 1.24f);
  EXPECT_FLOAT_EQ(reveal.totalDuration(), 0.42f);
  EXPECT_EQ(reveal.fadeEasing, RegionEasing::easeIn);
}

}  // namespace
}  // namespace tilora::app
