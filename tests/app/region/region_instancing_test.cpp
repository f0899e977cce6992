// Instancing of repeated decoration: grouping by mesh and materials, and the
// Quick 3D table entries.
#include <gtest/gtest.h>

#include <QVector4D>
#include <cmath>

#include "app/region/region_fog_clouds.hpp"
#include "app/region/region_instancing.hpp"

namespace tilora::app {
namespace {

TEST(Instancing, AFogFieldDrawsAtMostOneGroupPerVariantAndBucket) {
  const auto palette = MyRegionThemePalette::palette(MyRegionThemeStyle::sunlit, FloatingIslandThemePreset::defaultTheme);
  std::vector<RegionNode> clouds;
  // Depths run from 1 to 5 and variants through all six shapes, since 7·i modulo 6 equals i modulo
  // 6. This covers every possible combination.
  for (int i = 0; i < 300; ++i) {
    MyRegionFogCloudTile tile;
    tile.coordinate = HexCoordinate(i, -i);
    tile.ringDepth = 1 + i % 5;
    tile.variantIndex = i * 7;
    // The cast comes before the product, so the overflow wraps as unsigned arithmetic and spreads
    // the bits of i over the whole seed.
    tile.seed = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull;
    tile.yawStep = i % 6;
    clouds.push_back(MyRegionFogCloudBuilders::buildFogCloudNode(tile, palette, 5));
  }
  const auto groups = groupInstances(clouds);
  // Six variants times four ring buckets. Seed, yaw and coordinate differ for each cloud but must
  // not split a group.
  EXPECT_LE(groups.size(), 24u);
  std::size_t instances = 0;
  for (const auto& g : groups) {
    instances += g.instances.size();
    EXPECT_EQ(g.materials.size(), 1u);
  }
  EXPECT_EQ(instances, 300u);
  // Each instance keeps its cloud's own placement.
  const auto& first = groups.front();
  // Groups come in the order in which their first node was met, so the first group belongs to
  // cloud 0.
  EXPECT_EQ(first.mesh.mesh.get(), clouds[0].mesh.mesh.get());
  EXPECT_EQ(first.instances[0].position, clouds[0].position);
  EXPECT_EQ(first.instances[0].scale, clouds[0].scale);
}

TEST(Instancing, NodesWithDifferentMaterialsStayApart) {
  RegionNode a;
  a.mesh = meshes::box(1, 1, 1);
  a.materials = {regionMaterial(RegionMaterial::standard("#FF0000", 0.5f))};
  RegionNode b = a;
  b.materials = {regionMaterial(RegionMaterial::standard("#00FF00", 0.5f))};
  RegionNode bare;
  // Both copies of a fall into one group although b stands between them. The bare node has no mesh
  // and gives no group.
  EXPECT_EQ(groupInstances({a, b, a, bare}).size(), 2u);
}

TEST(Instancing, TableEntryCarriesTransformAndColour) {
  // The fields are position, Euler angles in radians, scale and colour.
  const RegionInstance instance{{1, 2, 3}, {0, kPi / 2, 0}, {2, 2, 2}, {1, 1, 1, 0.5f}};
  const auto entry = RegionInstanceTable::entryFor(instance);
  // The rows form a 3x4 matrix whose last column, w, holds the position.
  EXPECT_NEAR(entry.row0.w(), 1, 1e-5f);
  EXPECT_NEAR(entry.row1.w(), 2, 1e-5f);
  EXPECT_NEAR(entry.row2.w(), 3, 1e-5f);
  // A quarter turn about y sends +x to −z, scaled by 2.
  EXPECT_NEAR(entry.row2.x(), -2, 1e-4f);
  EXPECT_NEAR(entry.row1.y(), 2, 1e-4f);
  EXPECT_NEAR(entry.color.w(), 0.5f, 1e-2f);

  RegionInstanceRegistry::shared().set("test:two", {instance, instance});
  RegionInstanceTable table;
  table.setTableKey(QStringLiteral("test:two"));
  EXPECT_EQ(table.instanceCount(), 2);
  // An unknown key must clear the table rather than leave the two earlier instances in it.
  table.setTableKey(QStringLiteral("test:none"));
  EXPECT_EQ(table.instanceCount(), 0);
}

}  // namespace
}  // namespace tilora::app
