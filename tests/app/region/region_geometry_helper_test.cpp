// Flat shading and crease lines over meshes, and the scene's colour texts.
#include <gtest/gtest.h>

#include <set>

#include "app/region/region_color.hpp"
#include "app/region/region_geometry_helper.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_shapes.hpp"

namespace tilora::app {
namespace {

using Helper = MyRegionGeometryHelper;

// A unit square in the plane y = 0. Going towards -z makes the winding counter-clockwise from
// above, so both normals are +y. The triangles share the diagonal from corner 0 to corner 2. No
// normals are stored; the helper has to derive them from the corners.
Mesh quadOfTwoTriangles() {
  Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, -1}, {0, 0, -1}};
  m.subsets.push_back({PrimitiveType::triangles, {0, 1, 2, 0, 2, 3}, 0});
  return m;
}

// Two indices make one segment. A missing mesh counts as 0 lines, so callers can compare counts
// without checking the optional first.
std::size_t lineCount(const std::optional<Mesh>& lines) { return lines ? lines->subsets[0].indices.size() / 2 : 0; }

TEST(GeometryHelper, MeshWithoutPositionsIsReturnedUnchanged) {
  Mesh empty;
  // These indices point at no position, so the helper has to return before it looks any of them
  // up.
  empty.subsets.push_back({PrimitiveType::triangles, {0, 1, 2}, 0});
  EXPECT_EQ(Helper::flatShaded(empty).subsets[0].indices, empty.subsets[0].indices);
  EXPECT_FALSE(Helper::crispEdges(empty, 24));
  EXPECT_FALSE(Helper::crispEdgesNode({}, 24, "#FFFFFF", 1));
}

TEST(GeometryHelper, FlatShadingGivesEveryTriangleItsOwnCornersAndNormal) {
  Mesh sphere = shapes::sphere(1, 8);
  // A slot other than the 0 used elsewhere here, so that losing it while the subset is rebuilt
  // would show.
  sphere.subsets[0].materialSlot = 2;
  const Mesh flat = Helper::flatShaded(sphere);
  ASSERT_EQ(flat.subsets.size(), 1u);
  EXPECT_EQ(flat.subsets[0].materialSlot, 2);
  // Holds only if no triangle of the sphere is dropped as degenerate on the way.
  EXPECT_EQ(flat.vertexCount(), sphere.triangleCount() * 3);
  for (std::size_t t = 0; t < flat.vertexCount(); t += 3) {
    const Vec3 face = (flat.positions[t + 1] - flat.positions[t]).cross(flat.positions[t + 2] - flat.positions[t]);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(flat.normals[t + k], flat.normals[t]);
      // The dot product is 1 only if the stored normal has unit length and points the way the
      // winding says.
      EXPECT_NEAR(flat.normals[t + k].dot(face.normalized()), 1, 1e-4f);
    }
  }
}

TEST(GeometryHelper, CubeHasTwelveCreasesAtAnyThresholdBelowARightAngle) {
  // Cube faces meet at 90 degrees, above all three thresholds, while the diagonal inside each face
  // joins two coplanar triangles and is left out.
  for (float threshold : {1.0f, 24.0f, 89.0f}) {
    EXPECT_EQ(lineCount(Helper::crispEdges(shapes::box(1, 1, 1), threshold)), 12u) << threshold;
    // Flat shading writes every corner apart; quantising joins them again.
    EXPECT_EQ(lineCount(Helper::crispEdges(Helper::flatShaded(shapes::box(1, 1, 1)), threshold)), 12u) << threshold;
  }
}

TEST(GeometryHelper, FlatSubdividedQuadKeepsOnlyItsBoundary) {
  Mesh grid;
  // Sixteen corners in rows of four, so corner (x, z) has index z·4 + x.
  for (int z = 0; z <= 3; ++z)
    for (int x = 0; x <= 3; ++x) grid.positions.push_back({static_cast<float>(x), 0, static_cast<float>(-z)});
  MeshSubset s{PrimitiveType::triangles, {}, 0};
  for (std::uint32_t z = 0; z < 3; ++z)
    for (std::uint32_t x = 0; x < 3; ++x) {
      const auto a = z * 4 + x;
      // Two triangles per cell, wound like the quad above. For a = 5 they are 5, 6, 10 and 5, 10,
      // 9.
      s.indices.insert(s.indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
    }
  grid.subsets.push_back(s);
  // Four sides of three cells each give 12 lines. A boundary edge has one triangle and is kept
  // whatever the threshold; the 12 inner cell edges and 9 diagonals lie between coplanar triangles
  // and go.
  EXPECT_EQ(lineCount(Helper::crispEdges(grid, 24)), 12u);
}

TEST(GeometryHelper, CoplanarTrianglesDropTheirSharedEdge) {
  const auto lines = Helper::crispEdges(quadOfTwoTriangles(), 24);
  // Must stop the test on failure: the loop below dereferences the optional, which may be empty.
  ASSERT_EQ(lineCount(lines), 4u);
  std::set<std::pair<float, float>> mids;
  // Reads the ends of each segment as two neighbouring positions, so it depends on the helper
  // writing them in pairs.
  for (std::size_t i = 0; i < lines->positions.size(); i += 2) {
    const Vec3 mid = (lines->positions[i] + lines->positions[i + 1]) * 0.5f;
    mids.insert({mid.x, mid.z});
  }
  // (0.5, -0.5) is the middle of the shared diagonal.
  EXPECT_FALSE(mids.count({0.5f, -0.5f}));
}

TEST(GeometryHelper, StripOfFourIndicesGivesTwoConsistentTriangles) {
  Mesh strip;
  strip.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, -1}, {1, 0, -1}};
  // Every second triangle of a strip runs the other way. Read as they stand, 1, 2, 3 would give
  // the normal -y, so the helper has to swap two corners to match the first triangle.
  strip.subsets.push_back({PrimitiveType::triangleStrip, {0, 1, 2, 3}, 0});
  const auto triangles = Helper::extractTriangles(strip.subsets[0], strip.positions);
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0].normal, triangles[1].normal);
  EXPECT_NEAR(triangles[0].normal.y, 1, 1e-9);
}

TEST(GeometryHelper, DegenerateAndOutOfRangeTrianglesAreSkipped) {
  Mesh m = quadOfTwoTriangles();
  // The first added triangle repeats corner 0 and has no area; the second uses index 9 where only
  // four positions exist.
  m.subsets[0].indices.insert(m.subsets[0].indices.end(), {0, 0, 1, 1, 2, 9});
  EXPECT_EQ(Helper::extractTriangles(m.subsets[0], m.positions).size(), 2u);
  EXPECT_EQ(Helper::flatShaded(m).vertexCount(), 6u);
  // Skipped triangles must not add edges either, or the outline would gain lines beyond its four
  // sides.
  EXPECT_EQ(lineCount(Helper::crispEdges(m, 24)), 4u);
}

TEST(GeometryHelper, LinesGiveNoTriangles) {
  const Mesh outline = shapes::hexOutline(1, 0);
  EXPECT_TRUE(Helper::extractTriangles(outline.subsets[0], outline.positions).empty());
  // No surviving subset: unchanged.
  EXPECT_TRUE(Helper::flatShaded(outline).isLines());
}

TEST(GeometryHelper, PositionsAreMappedOntoTheReportedBox) {
  Mesh m = quadOfTwoTriangles();
  // The stored corners span half the reported box, about its centre.
  m.reportedBounds = Bounds{{-0.5f, 0, -1.5f}, {1.5f, 0, 0.5f}};
  const auto scaled = Helper::readScaledVectors(m);
  // Each axis is mapped separately. In x, 0..1 becomes -0.5..1.5, and in z, -1..0 becomes
  // -1.5..0.5, so corner (0, 0, 0) lands on (-0.5, 0, 0.5). The mesh has no height, so y must come
  // through without a division by its zero extent.
  EXPECT_EQ(scaled[0], (Vec3{-0.5f, 0, 0.5f}));
  EXPECT_EQ(scaled[2], (Vec3{1.5f, 0, -1.5f}));
  EXPECT_EQ(Helper::flatShaded(m).positionBounds().max.x, 1.5f);
  // With equal boxes the positions must come back exactly, without rounding from a needless
  // scaling.
  m.reportedBounds = m.positionBounds();
  EXPECT_EQ(Helper::readScaledVectors(m), m.positions);
}

TEST(GeometryHelper, EdgeKeysQuantiseAndOrderTheirEnds) {
  using Q = Helper::QuantizedPoint;
  // One unit is 2000 steps. 0.00025 is half a step and rounds away from zero, to 1 or -1;
  // truncating would give 0.
  EXPECT_EQ(Q::of({0.00025, -0.00025, 1.0}), (Q{1, -1, 2000}));
  // The smaller point goes first. Two triangles usually run along their shared edge in opposite
  // directions, and only ordered ends let both find the same key.
  const auto key = Helper::EdgeKey::of(Q{2, 0, 0}, Q{1, 5, 5});
  EXPECT_EQ(key.a, (Q{1, 5, 5}));
  EXPECT_EQ(Helper::EdgeKeyHash{}(key), Helper::EdgeKeyHash{}(Helper::EdgeKey::of(Q{1, 5, 5}, Q{2, 0, 0})));
}

TEST(GeometryHelper, CreaseNodeIsDecorativeCachedAndJustOutside) {
  const auto cube = meshes::box(0.3f, 0.3f, 0.3f);
  const auto node = Helper::crispEdgesNode(cube, 24, "#F2ECE0", 0.16);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->categoryMask, kRegionDecorativeCategory);
  EXPECT_FALSE(node->castsShadow);
  // The lines lie exactly on the faces and read depth, so without this slight growth they would
  // flicker against the cube.
  EXPECT_EQ(node->scale, (Vec3{1.002f, 1.002f, 1.002f}));
  ASSERT_EQ(node->materials.size(), 1u);
  EXPECT_EQ(node->materials[0]->lighting, RegionLighting::constant);
  EXPECT_FLOAT_EQ(node->materials[0]->diffuse.a, 0.16f);
  // Faint lines must not hide what is drawn behind them, but nearer objects still cover them
  // because depth is read.
  EXPECT_FALSE(node->materials[0]->writesDepth);
  EXPECT_TRUE(node->materials[0]->readsDepth);
  // Colour and opacity belong to the material, so asking for other ones must reuse the same line
  // mesh.
  EXPECT_EQ(Helper::crispEdgesNode(cube, 24, "#000000", 1)->mesh.mesh.get(), node->mesh.mesh.get());
}

struct ColorCase {
  const char* text;
  Rgba expected;
};

TEST(ColorHelper, ParsesByTrimmedLength) {
  const ColorCase cases[] = {
      {"#FF8000", {1, 128 / 255.0f, 0, 1}},
      {"  #0D1729 ", {13 / 255.0f, 23 / 255.0f, 41 / 255.0f, 1}},
      // Of eight digits the first two are ignored.
      {"#FF102030", {16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}},
      {"#FFF", {0.5f, 0.6f, 0.7f, 1}},
      {"#1234567", {0.5f, 0.6f, 0.7f, 1}},
      // Six characters that do not scan give black.
      {"zzzzzz", {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    // The second argument becomes the alpha; the text never supplies it, not even with eight
    // digits. Only the colour channels are compared here.
    const Rgba got = MyRegionColorHelper::color(c.text, 1);
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.text;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.text;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.text;
  }
  EXPECT_FLOAT_EQ(MyRegionColorHelper::color("#FF8000", 0.35f).a, 0.35f);
}

}  // namespace
}  // namespace tilora::app
