// The shape library: vertex and index counts and bounds per shape and
// parameter set, outward winding of every closed shape, and merging.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/region/region_color.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_shapes.hpp"

namespace tilora::app {
namespace {

// Builds meshes from the shape functions and checks them against numbers worked out by hand:
// counts, bounds and which way the triangles face. A table of closed shapes runs through two
// shared tests, while the torus, plane and outline have tests of their own because the outward
// test does not suit them. Later tests cover merging, mirroring and transform order, and then the
// shared mesh and material caches, where equal requests must return the same object. Positions are
// compared with a tolerance of 0.0001 on each axis.
void expectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct ShapeCase {
  std::string name;
  // A function and not a finished mesh, so each test builds its shape afresh when it runs.
  std::function<Mesh()> build;
  std::size_t vertices;
  std::size_t triangles;
  Bounds bounds;
};

class ShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTable, CountsAndBounds) {
  const auto& c = GetParam();
  const Mesh m = c.build();
  EXPECT_EQ(m.vertexCount(), c.vertices);
  EXPECT_EQ(m.triangleCount(), c.triangles);
  // Every shape in the table is made of triangles, three indices each, so this also rules out
  // stray indices.
  EXPECT_EQ(m.indexCount(), c.triangles * 3);
  EXPECT_EQ(m.normals.size(), m.positions.size());
  expectNear(m.bounds().min, c.bounds.min, c.name + " min");
  expectNear(m.bounds().max, c.bounds.max, c.name + " max");
}

// Closed shapes: every triangle faces away from the solid's centre and its
// stored normals agree with that facing.
TEST_P(ShapeTable, FacesPointOutward) {
  const auto& c = GetParam();
  const Mesh m = c.build();
  // Any point inside a convex solid will do as the reference, and the middle of the bounds lies
  // inside every shape in the table. A shape with a hole or a hollow would need another reference.
  const Vec3 centre = m.bounds().centre();
  for (const auto& s : m.subsets) {
    for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
      const Vec3 a = m.positions[s.indices[i]], b = m.positions[s.indices[i + 1]], e = m.positions[s.indices[i + 2]];
      // The cross product follows the order of the corners: it points out of the solid when they
      // run counter-clockwise as seen from outside.
      const Vec3 face = (b - a).cross(e - a);
      // The length is twice the triangle's area; with almost no area there is no usable direction
      // to test.
      if (face.length() < 1e-9f) continue;
      const Vec3 centroid = (a + b + e) * (1.0f / 3);
      EXPECT_GT(face.dot(centroid - centre), 0) << c.name << " triangle " << i / 3;
      // Smooth normals need not equal the face direction, so each corner's normal only has to lie
      // on the same side as the face.
      for (auto k : {s.indices[i], s.indices[i + 1], s.indices[i + 2]})
        EXPECT_GT(m.normals[k].dot(face), 0) << c.name << " normal of triangle " << i / 3;
    }
  }
}

// Half the flat-to-flat width of a hexagon whose corners lie at distance 1, about 0.866.
const float c30 = std::cos(kPi / 6);

// Counts are written as sums that mirror the construction. The sphere with 6 segments has 2 poles
// and 2 rings of 6, so 14 vertices; its rings sit 30 degrees off the equator, which gives a z
// reach of 0.866 × 0.866 = 0.75 of the radius. The rounded box has 6 × 6 points per face, hence 25
// cells and 50 triangles. Flat-shaded shapes share no vertices, so 48 triangles need 144. Five
// sides are not symmetric in x, so the cone reaches further on the positive side.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTable,
    ::testing::Values(
        // Side rings plus two caps with their centres.
        ShapeCase{"cylinder6", [] { return shapes::cylinder(0.5f, 2, 6); }, 12 + 14, 12 + 12,
                  {{-0.5f, -1, -0.5f * c30}, {0.5f, 1, 0.5f * c30}}},
        ShapeCase{"cylinder48", [] { return shapes::cylinder(0.075f, 0.09f); }, 96 + 98, 96 + 96,
                  {{-0.075f, -0.045f, -0.075f}, {0.075f, 0.045f, 0.075f}}},
        // A pointed cone has no top cap and one triangle per side segment.
        ShapeCase{"cone5", [] { return shapes::cone(0, 0.045f, 0.18f, 5); }, 10 + 6, 5 + 5,
                  {{-0.045f * std::cos(kPi / 5), -0.09f, -0.045f * std::sin(2 * kPi / 5)},
                   {0.045f, 0.09f, 0.045f * std::sin(2 * kPi / 5)}}},
        ShapeCase{"sphere6", [] { return shapes::sphere(0.035f, 6); }, 2 + 2 * 6, 6 * 2 + 6 * 2,
                  {{-0.035f * c30, -0.035f, -0.035f * 0.75f}, {0.035f * c30, 0.035f, 0.035f * 0.75f}}},
        ShapeCase{"box", [] { return shapes::box(0.2f, 0.4f, 0.6f); }, 24, 12, {{-0.1f, -0.2f, -0.3f}, {0.1f, 0.2f, 0.3f}}},
        // Two rounding steps per face half: a 6 × 6 grid on every face.
        ShapeCase{"roundedBox", [] { return shapes::box(0.14f, 0.14f, 0.018f, 0.006f); }, 6 * 36, 6 * 50,
                  {{-0.07f, -0.07f, -0.009f}, {0.07f, 0.07f, 0.009f}}},
        ShapeCase{"pyramid", [] { return shapes::pyramid(0.1f, 0.18f, 0.1f); }, 18, 6,
                  {{-0.05f, 0, -0.05f}, {0.05f, 0.18f, 0.05f}}},
        // Corners reach the radius; caps and bevels are flat triangles.
        ShapeCase{"hexPrismChamfered", [] { return shapes::hexPrism(0.1f, 0.035f, 0.008f); }, 6 * 3 * (2 + 6), 6 * 8,
                  {{-0.1f * c30, -0.1f, -0.0175f}, {0.1f * c30, 0.1f, 0.0175f}}},
        ShapeCase{"hexPrismSharp", [] { return shapes::hexPrism(1, 0.2f, 0); }, 6 * 3 * 4, 6 * 4,
                  {{-c30, -1, -0.1f}, {c30, 1, 0.1f}}},
        ShapeCase{"hexFrustum", [] { return shapes::hexFrustum(0.86f, 0.58f, 0.46f); }, 72, 24,
                  {{-0.86f * c30, -0.23f, -0.86f}, {0.86f * c30, 0.23f, 0.86f}}}),
    [](const auto& info) { return info.param.name; });

// The middle of a torus is empty and its inner faces point towards it, so each triangle is
// measured from the nearest point on the pipe's centre line instead.
TEST(Shapes, TorusFacesAwayFromItsPipe) {
  const Mesh m = shapes::torus(0.42f, 0.032f, 12, 6);
  EXPECT_EQ(m.vertexCount(), 72u);
  EXPECT_EQ(m.triangleCount(), 144u);
  // The pipe's section is a hexagon with a corner on the outer edge: the ring reaches 0.42 + 0.032
  // = 0.452 sideways, but only 0.032 × sin 60° in height.
  expectNear(m.bounds().max, {0.452f, 0.032f * std::sin(kPi / 3), 0.452f}, "torus max");
  const auto& s = m.subsets[0];
  for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
    const Vec3 a = m.positions[s.indices[i]], b = m.positions[s.indices[i + 1]], e = m.positions[s.indices[i + 2]];
    const Vec3 centroid = (a + b + e) * (1.0f / 3);
    // Dropping y and scaling the direction to the ring radius gives the point on the pipe's centre
    // line closest to this triangle.
    const Vec3 pipeCentre = Vec3{centroid.x, 0, centroid.z}.normalized() * 0.42f;
    EXPECT_GT((b - a).cross(e - a).dot(centroid - pipeCentre), 0) << i / 3;
  }
}

TEST(Shapes, PlaneFacesPlusZWithTextureCorners) {
  const Mesh m = shapes::plane(0.52f, 0.21f);
  ASSERT_EQ(m.vertexCount(), 4u);
  EXPECT_EQ(m.uvs.size(), 4u);
  const auto& i = m.subsets[0].indices;
  // Only the first triangle's direction is tested; a positive z means it is seen from the +z side.
  EXPECT_GT((m.positions[i[1]] - m.positions[i[0]]).cross(m.positions[i[2]] - m.positions[i[0]]).z, 0);
  expectNear(m.bounds().max, {0.26f, 0.105f, 0}, "plane");
}

TEST(Shapes, HexOutlineJoinsTheSixCornersInLines) {
  const Mesh m = shapes::hexOutline(0.965f, 0.004f);
  ASSERT_EQ(m.vertexCount(), 6u);
  EXPECT_TRUE(m.isLines());
  // The indices are read in pairs, one per edge, and the last pair, 5 to 0, closes the loop
  // without a seventh vertex.
  EXPECT_EQ(m.subsets[0].indices, (std::vector<std::uint32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0}));
  // Corner 1 lies on +z, corner 4 on −z.
  expectNear(m.positions[1], {0, 0.004f, 0.965f}, "corner 1");
  expectNear(m.positions[4], {0, 0.004f, -0.965f}, "corner 4");
}

TEST(Shapes, LyingPrismKeepsAPointyAlongZHex) {
  // Euler x = −π/2 turns the extrusion onto y; the corners stay on the z axis.
  const Mesh m = shapes::hexPrism(0.99f, 0.14f, 0).transformed(Transform::rotationEuler({-kPi / 2, 0, 0}));
  // The thickness 0.14 now runs along y, giving ±0.07, while the corners reach the full 0.99 in z
  // and the flats 0.99 × 0.866 in x.
  expectNear(m.bounds().min, {-0.99f * c30, -0.07f, -0.99f}, "lying min");
  expectNear(m.bounds().max, {0.99f * c30, 0.07f, 0.99f}, "lying max");
}

// The two boxes share slot 0, so their 36 indices each end up in one subset of 72, and the pyramid
// in slot 1 opens a second subset.
TEST(Mesh, AppendMergesSubsetsOfOneSlotAndMovesNormals) {
  Mesh merged;
  const Mesh part = shapes::box(1, 1, 1);
  merged.append(part, Transform::translation({2, 0, 0}), 0);
  merged.append(part, Transform::compose({0, 3, 0}, {0, kPi / 2, 0}, {1, 1, 1}), 0);
  merged.append(shapes::pyramid(1, 1, 1), Transform::identity(), 1);
  EXPECT_EQ(merged.vertexCount(), 24u * 2 + 18u);
  ASSERT_EQ(merged.subsets.size(), 2u);
  EXPECT_EQ(merged.subsets[0].indices.size(), 72u);
  EXPECT_EQ(merged.subsets[1].materialSlot, 1);
  // The upper limits come from different parts: x from the box moved by 2, y from the box raised
  // by 3. Each adds half a box, 0.5.
  expectNear(merged.positionBounds().max, {2.5f, 3.5f, 0.5f}, "merged max");
  // The +x face normal of the turned box now points along −z.
  expectNear(merged.normals[24], Transform::rotationY(kPi / 2).applyDirection(part.normals[0]), "turned normal");
}

// A scale of -1 on one axis reverses the corner order of every triangle. Unless the transform
// turns that order back, all faces would point inwards.
TEST(Mesh, MirroringTransformKeepsFacesOutward) {
  const Mesh m = shapes::pyramid(1, 1, 1).transformed(Transform::scaling({-1, 1, 1}));
  const Vec3 centre = m.bounds().centre();
  const auto& i = m.subsets[0].indices;
  for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
    const Vec3 a = m.positions[i[t]], b = m.positions[i[t + 1]], e = m.positions[i[t + 2]];
    EXPECT_GT((b - a).cross(e - a).dot((a + b + e) * (1.0f / 3) - centre), 0);
  }
}

TEST(Transform, EulerAppliesRollThenYawThenPitch) {
  const Vec3 e{0.3f, -0.7f, 1.1f};
  const Vec3 p{0.2f, 0.5f, -0.9f};
  // Reads from the inside out: the point is turned about z first, then y, then x. The three angles
  // differ and none is zero, so another order would give another point.
  const Vec3 stepwise = Transform::rotationX(e.x).apply(Transform::rotationY(e.y).apply(Transform::rotationZ(e.z).apply(p)));
  expectNear(Transform::rotationEuler(e).apply(p), stepwise, "euler");
  // Scaling comes before moving: 1 × 2 + 1 = 3 in x. Moving first would give (1 + 1) × 2 = 4.
  expectNear(Transform::compose({1, 2, 3}, {}, {2, 2, 2}).apply({1, 1, 1}), {3, 4, 5}, "compose");
}

TEST(MeshCache, EqualParametersShareOneMesh) {
  auto& cache = RegionMeshCache::shared();
  const auto a = meshes::cylinder(0.026f, 0.16f);
  // The cache is shared by the whole process, so the count is taken after the first request and
  // only its growth is compared. The request for b is the single hit expected; c, with another
  // height, has to be new to the cache.
  const auto hits = cache.hits();
  const auto b = meshes::cylinder(0.026f, 0.16f);
  const auto c = meshes::cylinder(0.026f, 0.17f);
  EXPECT_EQ(a.mesh.get(), b.mesh.get());
  EXPECT_EQ(a.key, b.key);
  EXPECT_NE(a.mesh.get(), c.mesh.get());
  EXPECT_EQ(cache.hits(), hits + 1);
  // Flat shading of equal meshes also gives one shared result, not a new mesh per call.
  EXPECT_EQ(meshes::flatShaded(a).mesh.get(), meshes::flatShaded(b).mesh.get());
  EXPECT_EQ(cache.find(a.key).mesh.get(), a.mesh.get());
}

// Small rounds are drawn with fewer segments, never so few that a facet
// strays more than half a pixel at the nearest orbit (0.0005 scene units).
TEST(MeshCache, SmallRoundsAreDrawnWithTheSegmentsTheirSizeShows) {
  struct Case {
    float radius;
    int asked;
    int drawn;
  };
  // The drawn count is the smallest even one within the limit. For radius 0.032, 18 segments stray
  // 0.032 × (1 - cos 10°) = 0.00049, while 16 would stray 0.0006. The request is also the ceiling:
  // radius 0.26 keeps its 48 and radius 0.02 its 12, and a zero radius leaves the request as it
  // is.
  const Case cases[] = {{0.032f, 48, 18}, {0.09f, 48, 30}, {0.007f, 48, 10}, {0.26f, 48, 48},
                        {0.5f, 48, 48},   {0.035f, 6, 6},  {0.02f, 12, 12},  {0.0f, 48, 48}};
  for (const Case& c : cases) {
    const int drawn = shapes::drawnRoundSegments(c.radius, c.asked);
    EXPECT_EQ(drawn, c.drawn) << c.radius;
    EXPECT_EQ(drawn % 2, 0) << c.radius;
    // The limit binds only where segments were taken away. At radius 0.26 the 48 asked for stray
    // about 0.00056, slightly over it, and are still kept.
    if (drawn < c.asked) {
      EXPECT_LE(c.radius * (1 - std::cos(kPi / static_cast<float>(drawn))), 0.0005f) << c.radius;
    }
  }
  const auto small = meshes::sphere(0.032f);
  // The key carries the drawn count, 18, not the number asked for.
  EXPECT_EQ(small.key, "sphere(0.032,18)");
  EXPECT_EQ(small.mesh->vertexCount(), shapes::sphere(0.032f, 18).vertexCount());
  EXPECT_EQ(meshes::cylinder(0.5f, 1).mesh->vertexCount(), shapes::cylinder(0.5f, 1).vertexCount());
  // A tiny chamfer is rounded over fewer steps; a wide one keeps all four.
  EXPECT_LT(meshes::box(0.08f, 0.018f, 0.26f, 0.004f).mesh->vertexCount(),
            shapes::box(0.08f, 0.018f, 0.26f, 0.004f).vertexCount());
  EXPECT_EQ(meshes::box(0.4f, 0.4f, 0.4f, 0.05f).mesh->vertexCount(), shapes::box(0.4f, 0.4f, 0.4f, 0.05f).vertexCount());
}

TEST(MaterialCache, EqualMaterialsAreOneObject) {
  const auto a = regionMaterial(RegionMaterial::standard("#6E4E34", 0.86f));
  // The same colour without the leading sign and in lower case must lead to the same object, so
  // spelling does not split the cache.
  const auto b = regionMaterial(RegionMaterial::standard("6e4e34", 0.86f));
  const auto c = regionMaterial(RegionMaterial::standard("#6E4E34", 0.76f));
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(RegionMaterial::emissive("#F59E0B", 0.24f, 0.8f, "#F59E0B", 0.5f).emissiveFactor().x,
            MyRegionColorHelper::color("#F59E0B", 1).r * 0.5f);
}

}  // namespace
}  // namespace tilora::app
