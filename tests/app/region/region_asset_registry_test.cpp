// The asset registry: look-up order and missing-file memo, the studio pass
// over loaded models, the environment image and the LR badges.
#include <gtest/gtest.h>

#include <vector>

#include "app/region/region_asset_registry.hpp"
#include "app/region/region_color.hpp"
#include "app/region/region_node_primitives.hpp"

namespace tilora::app {
namespace {

MyRegionThemePalette registryPalette(MyRegionThemeStyle style) {
  return MyRegionThemePalette::palette(style, FloatingIslandThemePreset::defaultTheme);
}

// Bundle backed by memory that records what the registry asks of it. The callables from bundle()
// capture this, so the fake must stay in place and outlive the registry; the tests declare it
// first for that reason.
struct FakeBundle {
  std::vector<std::string> files;
  std::vector<std::string> lookups;
  int loads = 0;
  RegionNode scene;

  // The first callable answers whether a path exists and logs it in order; the second counts the
  // load and returns a copy of scene whatever the path. Both read the fields when called, not when
  // the bundle is made.
  RegionModelBundle bundle() {
    return {[this](const std::string& path) {
              lookups.push_back(path);
              return std::find(files.begin(), files.end(), path) != files.end();
            },
            [this](const std::string&) {
              ++loads;
              return std::optional<RegionNode>(scene);
            }};
  }
};

// The nodes differ in name alone, so any difference the theme pass makes between them comes from
// the name.
RegionNode named(std::string name) {
  RegionNode node = MyRegionNodeBuilders::meshNode(meshes::box(0.2f, 0.2f, 0.2f),
                                                   MyRegionNodeBuilders::standardMaterial("#808080", 0.5f));
  node.name = std::move(name);
  return node;
}

TEST(AssetRegistry, MissingSlugIsLookedUpOnceInBothPlaces) {
  FakeBundle fake;
  MyRegionAssetRegistry registry(fake.bundle());
  EXPECT_FALSE(registry.loadBundledUSDZIfAvailable("lirian_unit_archer_t1", std::nullopt, std::nullopt));
  // Comparing the whole vector also fixes the order: the StudioModels folder is asked before the
  // bare file name.
  EXPECT_EQ(fake.lookups,
            (std::vector<std::string>{"StudioModels/lirian_unit_archer_t1.usdz", "lirian_unit_archer_t1.usdz"}));
  EXPECT_TRUE(registry.isKnownMissing("lirian_unit_archer_t1"));
  EXPECT_FALSE(registry.loadBundledUSDZIfAvailable("lirian_unit_archer_t1", std::nullopt, std::nullopt));
  // Still two look-ups after the second request, so the remembered miss answered it without asking
  // the bundle again.
  EXPECT_EQ(fake.lookups.size(), 2u);
}

TEST(AssetRegistry, UnreadableFileIsRememberedAsMissing) {
  // Every path exists but none loads, which separates a failed read from a failed look-up.
  MyRegionAssetRegistry registry({[](const std::string&) { return true; },
                                  [](const std::string&) { return std::optional<RegionNode>{}; }});
  EXPECT_FALSE(registry.loadBundledUSDZIfAvailable("slug", std::nullopt, std::nullopt));
  EXPECT_TRUE(registry.isKnownMissing("slug"));
}

TEST(AssetRegistry, ThisBuildShipsNoModelFiles) {
  EXPECT_FALSE(MyRegionAssetRegistry::shared().loadBundledUSDZIfAvailable("lirian_terrain_meadow", std::nullopt,
                                                                          std::nullopt));
}

TEST(AssetRegistry, PresentModelLoadsOnceAndComesBackFlatShadedAsCopies) {
  FakeBundle fake;
  fake.files = {"lirian_structure_market_t1.usdz"};
  fake.scene.children = {named("Body")};
  MyRegionAssetRegistry registry(fake.bundle());
  const auto a = registry.loadBundledUSDZIfAvailable("lirian_structure_market_t1", std::nullopt, std::nullopt);
  const auto b = registry.loadBundledUSDZIfAvailable("lirian_structure_market_t1", std::nullopt, std::nullopt);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(fake.loads, 1);
  EXPECT_EQ(a->name, "usdz:lirian_structure_market_t1");
  const auto& body = a->children.at(0);
  EXPECT_TRUE(body.castsShadow);
  // Flat shading needs a normal per face, so no vertex is shared between triangles: a box of 12
  // triangles must have 36 vertices.
  EXPECT_EQ(body.mesh.mesh->vertexCount(), body.mesh.mesh->triangleCount() * 3);
  // Copies share the template's meshes.
  EXPECT_EQ(body.mesh.mesh.get(), b->children.at(0).mesh.mesh.get());
}

TEST(AssetRegistry, ThemePassEdgesAndAnimatesByName) {
  FakeBundle fake;
  fake.files = {"StudioModels/m.usdz"};
  // The checks below index the children in this order, from 0 for Crystal_A to 4 for Wall.
  fake.scene.children = {named("Crystal_A"), named("outer_ring_orb"), named("hexanim_pulse_core"), named("Flag"),
                         named("Wall")};
  MyRegionAssetRegistry registry(fake.bundle());
  const auto model = registry.loadBundledUSDZIfAvailable("m", registryPalette(MyRegionThemeStyle::tactical), "#FF8000");
  ASSERT_TRUE(model);
  const auto& kids = model->children;
  ASSERT_TRUE(kids[0].motion);
  EXPECT_EQ(kids[0].motion->channel, RegionMotion::Channel::moveBy);
  EXPECT_FLOAT_EQ(kids[0].motion->first.y, 0.032f);
  // Spin is tested first.
  EXPECT_EQ(kids[1].motion->channel, RegionMotion::Channel::rotateBy);
  EXPECT_FLOAT_EQ(kids[1].motion->firstDuration, 3.4f);
  EXPECT_EQ(kids[2].motion->channel, RegionMotion::Channel::scaleTo);
  EXPECT_FALSE(kids[3].motion);
  // Red in #FF8000 is 0xFF, which reads as 1; the grey the node was built with would stay well
  // below that.
  EXPECT_FLOAT_EQ(kids[3].materials[0]->diffuse.r, 1);
  EXPECT_FALSE(kids[4].motion);
  // Every mesh got one crease child in the accent colour, at the tactical opacity.
  for (const auto& kid : kids) {
    // Asserted, not expected, because the next lines index children[0].
    ASSERT_EQ(kid.children.size(), 1u) << kid.name;
    EXPECT_EQ(kid.children[0].categoryMask, kRegionDecorativeCategory);
    EXPECT_FLOAT_EQ(kid.children[0].materials[0]->diffuse.a, 0.24f);
  }
  // Without a faction colour the flag keeps its own; the recoloured copy did
  // not change the template.
  const auto plain = registry.loadBundledUSDZIfAvailable("m", registryPalette(MyRegionThemeStyle::sunlit), std::nullopt);
  EXPECT_FLOAT_EQ(plain->children[3].materials[0]->diffuse.r, MyRegionColorHelper::color("#808080", 1).r);
  // 0.16 here against 0.24 above: the crease opacity follows the palette of each call, not that of
  // the first load.
  EXPECT_FLOAT_EQ(plain->children[4].children[0].materials[0]->diffuse.a, 0.16f);
}

TEST(AssetRegistry, EnvironmentImageIsAGradientDrawnOncePerStyle) {
  auto& registry = MyRegionAssetRegistry::shared();
  const QImage& a = registry.studioEnvironmentImage(MyRegionThemeStyle::tactical);
  const QImage& b = registry.studioEnvironmentImage(MyRegionThemeStyle::tactical);
  // Equal addresses mean the second call returned the stored image instead of drawing another.
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.size(), QSize(256, 128));
  // Stop 0 at the bottom, stop 1 at the top.
  EXPECT_NEAR(a.pixelColor(10, 127).blueF(), 0x44 / 255.0, 0.02);
  EXPECT_NEAR(a.pixelColor(10, 0).blueF(), 0x1F / 255.0, 0.02);
  const QImage& sunlit = registry.studioEnvironmentImage(MyRegionThemeStyle::sunlit);
  EXPECT_GT(sunlit.pixelColor(10, 127).redF(), 0.95);
  EXPECT_EQ(registry.textureImage(MyRegionAssetRegistry::environmentTextureKey(MyRegionThemeStyle::sunlit)), &sunlit);
}

}  // namespace
}  // namespace tilora::app
