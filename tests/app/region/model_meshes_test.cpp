// Meshes of the primitives and of assembled models: counts, bounds, outward
// winding of closed shapes, and the caches.
#include <gtest/gtest.h>

#include <cmath>

#include "app/region/models/biome_props.hpp"
#include "app/region/models/structure_models.hpp"
#include "app/region/models/tile_assembly.hpp"
#include "app/region/models/unit_models.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using Vec3 = std::array<float, 3>;
using testing::sunlitPalette;

Vec3 faceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const Vec3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// Every triangle faces away from `centre`, and its stored normals agree.
template <typename Mesh>
void expectOutward(const Mesh& mesh, const Vec3& centre, const std::string& what) {
  std::size_t wrong = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.positions[mesh.indices[i]];
    const auto& b = mesh.positions[mesh.indices[i + 1]];
    const auto& c = mesh.positions[mesh.indices[i + 2]];
    const Vec3 n = faceNormal(a, b, c);
    const Vec3 out{(a[0] + b[0] + c[0]) / 3 - centre[0], (a[1] + b[1] + c[1]) / 3 - centre[1],
                   (a[2] + b[2] + c[2]) / 3 - centre[2]};
    const auto& stored = mesh.normals[mesh.indices[i]];
    if (n[0] * out[0] + n[1] * out[1] + n[2] * out[2] <= 0) ++wrong;
    if (n[0] * stored[0] + n[1] * stored[1] + n[2] * stored[2] <= 0) ++wrong;
  }
  EXPECT_EQ(wrong, 0u) << what;
}

TEST(ModelShapes, CountsBoundsAndOutwardWinding) {
  struct Case {
    const char* what;
    RegionShape shape;
    bool flat;
    std::size_t triangles;
    Vec3 min, max, centre;
  };
  const float r = 0.99f;  // prism corners at the full radius
  const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
  for (const Case& c : std::vector<Case>{
           {"box", BoxShape{0.2f, 0.4f, 0.6f, 0.01f}, false, 12, {-0.1f, -0.2f, -0.3f}, {0.1f, 0.2f, 0.3f}, {0, 0, 0}},
           {"cylinder6", CylinderShape{0.1f, 0.3f, 6}, true, 24, {-0.1f, -0.15f, -0.1f * c30}, {0.1f, 0.15f, 0.1f * c30},
            {0, 0, 0}},
           {"cone apex", ConeShape{0, 0.2f, 0.4f, 6}, true, 12, {-0.2f, -0.2f, -0.2f * c30}, {0.2f, 0.2f, 0.2f * c30},
            {0, 0, 0}},
           {"cone cut", ConeShape{0.08f, 0.14f, 0.28f, 6}, false, 24, {-0.14f, -0.14f, -0.14f * c30},
            {0.14f, 0.14f, 0.14f * c30}, {0, 0, 0}},
           // Six around and three bands: corners at 60° and 120° from the pole.
           {"sphere6", SphereShape{0.1f, 6}, true, 6 * 3 * 2 - 12, {-0.1f * c30, -0.1f, -0.1f * c30 * c30},
            {0.1f * c30, 0.1f, 0.1f * c30 * c30}, {0, 0, 0}},
           {"pyramid", PyramidShape{0.2f, 0.3f, 0.4f}, true, 6, {-0.1f, 0, -0.2f}, {0.1f, 0.3f, 0.2f}, {0, 0.075f, 0}},
           {"prism", HexPrismShape{0.99f, 0.14f, 0.025f}, true, 6 * 2 + 6 * 3 * 2, {-r * c30, -r, -0.07f},
            {r * c30, r, 0.07f}, {0, 0, 0}},
           {"prism no chamfer", HexPrismShape{0.5f, 0.1f, 0}, true, 6 * 2 + 6 * 2, {-0.5f * c30, -0.5f, -0.05f},
            {0.5f * c30, 0.5f, 0.05f}, {0, 0, 0}},
           {"frustum", HexFrustumShape{0.86f, 0.58f, 0.46f}, true, 24, {-0.86f * c30, -0.23f, -0.86f},
            {0.86f * c30, 0.23f, 0.86f}, {0, 0, 0}},
       }) {
    const auto mesh = tessellate(c.shape, c.flat);
    EXPECT_EQ(mesh.triangleCount(), c.triangles) << c.what;
    EXPECT_EQ(mesh.vertexCount(), 3 * c.triangles) << c.what;
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(mesh.boundsMin()[a], c.min[a], 1e-4) << c.what << " axis " << a;
      EXPECT_NEAR(mesh.boundsMax()[a], c.max[a], 1e-4) << c.what << " axis " << a;
    }
    expectOutward(mesh, c.centre, c.what);
  }
  (void)s30;
}

TEST(ModelShapes, FrustumHasSeventyTwoCornersFacingOut) {
  const auto mesh = tessellate(HexFrustumShape{0.58f, 0.06f, 0.58f}, true);
  EXPECT_EQ(mesh.vertexCount(), 72u);
  expectOutward(mesh, {0, 0, 0}, "frustum");
  // The top fan faces up, the bottom fan down.
  std::size_t up = 0, down = 0;
  for (const auto& n : mesh.normals) {
    if (n[1] > 0.999f) ++up;
    if (n[1] < -0.999f) ++down;
  }
  EXPECT_EQ(up, 18u);
  EXPECT_EQ(down, 18u);
}

TEST(ModelShapes, TorusFacesAwayFromItsPipe) {
  const auto mesh = tessellate(TorusShape{0.3f, 0.024f}, false);
  EXPECT_EQ(mesh.triangleCount(), static_cast<std::size_t>(kDefaultTorusRing * kDefaultTorusPipe * 2));
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const auto& a = mesh.positions[mesh.indices[i]];
    const float len = std::hypot(a[0], a[2]);
    const Vec3 pipe{0.3f * a[0] / len, 0, 0.3f * a[2] / len};
    const Vec3 n = faceNormal(a, mesh.positions[mesh.indices[i + 1]], mesh.positions[mesh.indices[i + 2]]);
    ASSERT_GT(n[0] * (a[0] - pipe[0]) + n[1] * (a[1] - pipe[1]) + n[2] * (a[2] - pipe[2]), 0) << i;
  }
  EXPECT_NEAR(mesh.boundsMax()[0], 0.324f, 1e-4);
}

TEST(ModelShapes, OutlineIsSixSegments) {
  const auto mesh = tessellate(HexOutlineShape{0.965f, 0.004f}, false);
  EXPECT_TRUE(mesh.isLines);
  EXPECT_EQ(mesh.vertexCount(), 6u);
  EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 0}));
  EXPECT_NEAR(mesh.positions[1][2], 0.965f, 1e-6);  // corner 1 on +z
  EXPECT_NEAR(mesh.positions[0][1], 0.004f, 1e-6);
}

TEST(ModelShapes, CachesShareEqualParameters) {
  ModelMeshCache meshes;
  const auto a = meshes.mesh(BoxShape{0.1f, 0.2f, 0.3f, 0.01f}, false);
  const auto b = meshes.mesh(BoxShape{0.1f, 0.2f, 0.3f, 0.01f}, false);
  const auto c = meshes.mesh(BoxShape{0.1f, 0.2f, 0.31f, 0.01f}, false);
  const auto d = meshes.mesh(SphereShape{0.1f, 6}, true);
  const auto e = meshes.mesh(SphereShape{0.1f, 6}, false);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_NE(d.get(), e.get());
  EXPECT_EQ(meshes.hits(), 1u);
  EXPECT_EQ(meshes.misses(), 4u);

  ModelMaterialCache materials;
  const auto m1 = materials.materialIndex(standardMaterial("#FF0000", 0.5f));
  const auto m2 = materials.materialIndex(standardMaterial("#FF0000", 0.5f));
  const auto m3 = materials.materialIndex(standardMaterial("#FF0000", 0.5f, 0.6f));
  const auto m4 = materials.materialIndex(translucent(standardMaterial("#FF0000", 0.5f), 0.8f));
  EXPECT_EQ(m1, m2);
  EXPECT_NE(m1, m3);
  EXPECT_NE(m1, m4);
  EXPECT_EQ(materials.hits(), 1u);
  EXPECT_EQ(materials.size(), 3u);
}

TEST(ModelShapes, HexColourTexts) {
  EXPECT_EQ(colorOfHex("#ABC", 1), (std::array<float, 4>{0.5f, 0.6f, 0.7f, 1}));
  const auto eight = colorOfHex("#FF102030", 0.5f);
  EXPECT_NEAR(eight[0], 0.063f, 1e-3);
  EXPECT_NEAR(eight[1], 0.125f, 1e-3);
  EXPECT_NEAR(eight[2], 0.188f, 1e-3);
  EXPECT_EQ(eight[3], 0.5f);
  EXPECT_EQ(colorOfHex(" #ffffff ", 1), (std::array<float, 4>{1, 1, 1, 1}));
}

TEST(ModelShapes, CreaseEdgesOfABoxAreItsTwelveEdges) {
  const auto box = tessellate(BoxShape{1, 1, 1, 0}, true);
  EXPECT_EQ(creaseEdges(box, 24).size(), 12u);
  // Two coplanar triangles: the shared diagonal is dropped.
  ModelMesh quad;
  quad.positions = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  quad.normals.assign(6, {0, 1, 0});
  quad.indices = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(creaseEdges(quad, 24).size(), 4u);
}

// Builds one model family member into a tile-like root and assembles it.
TileContent assembled(RegionModelNode model, RegionSceneContent& content, TileAssembler& assembler) {
  RegionModelNode root("hex:0,0");
  root.add(std::move(model));
  return assembler.assemble(root, content);
}

TEST(ModelAssembly, ModelsMergeStaticPartsAndKeepAnimatedOnesApart) {
  struct Case {
    const char* what;
    RegionModelNode model;
    std::size_t animated;
    bool translucent;
    float bottom, top;  // lowest and highest static point
  };
  const auto sun = sunlitPalette();
  for (Case& c : std::vector<Case>{
           // Flagpole top: roof height + keep + 0.18 + half the pole.
           {"citadel t1", buildHomeBaseNode(1, sun, "#FF0000"), 1, false, 0, 0.43f + 0.54f + 0.18f + 0.12f},
           {"citadel t3", buildHomeBaseNode(3, sun, "#FF0000"), 2, false, 0, 1.61f + 0.12f},
           {"market t3", buildMarketNode(3, sun, "#FF0000"), 0, false, 0, 0.58f + 0.24f},
           // The back wall sinks 0.02·Hs into the tile.
           {"spring t3", buildSpringNode(3, sun, "#FF0000"), 5, true, -0.02f * 0.94f, 0.98f * 0.94f},
           {"vanguard t3", buildVanguardUnitNode(3, sun, "#FF0000"), 0, false, 0, 0.49f + 0.07f},
           {"archer t3", buildArcherUnitNode(3, sun, "#FF0000"), 1, false, 0, 0.39f + 0.07f},
           {"medic t3", buildMedicUnitNode(3, sun, "#FF0000"), 1, false, 0, 0.5f + 0.07f},
           // The fins reach 0.03 below the stand; the spire tops out at S + 0.11.
           {"siphon t3", buildSiphonNode(3, sun), 4, false, -0.03f, 1.34f + 0.11f},
           {"beam t3", buildBeamNode(3, sun), 2, false, 0, 1.03f + 0.16f},
           // Barrel tip: deck, pivot, half the tilted barrel and its radius.
           {"artillery t3", buildArtilleryNode(3, sun), 0, false, 0,
            0.32f + 0.04f + 0.22f + 0.26f * 0.5f + 0.068f * 0.8660254f},
       }) {
    RegionSceneContent content;
    TileAssembler assembler;
    const auto tile = assembled(std::move(c.model), content, assembler);
    EXPECT_FALSE(tile.opaque.empty()) << c.what;
    EXPECT_EQ(tile.animated.size(), c.animated) << c.what;
    EXPECT_EQ(!tile.translucent.empty(), c.translucent) << c.what;
    EXPECT_NEAR(tile.opaque.boundsMin()[1], c.bottom, 1e-3) << c.what;
    EXPECT_NEAR(tile.opaque.boundsMax()[1], c.top, 1e-4) << c.what;
    EXPECT_EQ(tile.opaque.colors.size(), tile.opaque.vertexCount());
    EXPECT_EQ(tile.opaque.surface.size(), tile.opaque.vertexCount());
    EXPECT_TRUE(content.prototypes.empty());
    EXPECT_GT(assembler.meshes().hits() + assembler.materials().hits(), 0u) << c.what;
  }
}

TEST(ModelAssembly, LyingPrismFacesStayOutwardAfterTheTransform) {
  RegionSceneContent content;
  TileAssembler assembler;
  RegionModelNode model("m");
  model.add(makeLyingPrism("cap", 0.99f, 0.14f, 0.025f, standardMaterial("#FFFFFF", 0.5f), {0, -0.07f, 0}));
  const auto tile = assembled(std::move(model), content, assembler);
  expectOutward(tile.opaque, {0, -0.07f, 0}, "lying prism");
  EXPECT_NEAR(tile.opaque.boundsMax()[1], 0, 1e-5);
  EXPECT_NEAR(tile.opaque.boundsMin()[1], -0.14f, 1e-5);
  EXPECT_NEAR(tile.opaque.boundsMax()[2], 0.99f, 1e-5);
}

TEST(ModelAssembly, CitadelKeepGetsCreaseLines) {
  RegionSceneContent content;
  TileAssembler assembler;
  const auto tile = assembled(buildHomeBaseNode(1, sunlitPalette(), "#FF0000"), content, assembler);
  EXPECT_EQ(tile.lines.segmentCount(), 12u);
  EXPECT_NEAR(tile.lines.colors[0][3], 0.16f, 1e-6);
}

TEST(ModelAssembly, BiomePropsBecomeInstances) {
  MyRegionTileSnapshot tile;
  tile.biome = TerrainBiome::forestAndJungle;
  RegionModelNode root("hex:1,2");
  root.position = {2, 0.5f, -1};
  root.add(buildBiomePropsNode(tile, sunlitPalette(), false));
  RegionSceneContent content;
  TileAssembler assembler;
  const auto built = assembler.assemble(root, content);
  EXPECT_TRUE(built.opaque.empty());
  std::size_t instances = 0, swaying = 0;
  for (const auto& [key, prototype] : content.prototypes) {
    for (const auto& entry : prototype.instances) {
      ++instances;
      if (entry.motion) ++swaying;
      EXPECT_EQ(entry.tileName, "hex:1,2");
    }
  }
  EXPECT_EQ(instances, 5u * 4u + 1u);  // five pines of trunk and three cones, one boulder
  EXPECT_EQ(swaying, 15u);
  // The boulder sits where the forest puts it, in scene coordinates.
  for (const auto& [key, prototype] : content.prototypes) {
    if (prototype.material.diffuseHex != sunlitPalette().cliffLightHex) continue;
    const auto at = prototype.instances[0].transform.translation();
    EXPECT_NEAR(at[0], 2.46f, 1e-5);
    EXPECT_NEAR(at[1], 0.55f, 1e-5);
    EXPECT_NEAR(at[2], -0.76f, 1e-5);
  }
}

}  // namespace
}  // namespace tilora::region
