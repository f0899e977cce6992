// The LR badge: key, symbol and colours per tile state, the drawn image and
// the badge node.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/region/region_asset_registry.hpp"
#include "app/region/region_color.hpp"
#include "app/region/region_lr_badge.hpp"

namespace tilora::app {
namespace {

using A = MyRegionTileAffiliation;

TEST(LRBadge, CacheKeySpellsEveryInput) {
  // The flags are home base, siege and tactical theme, in that order. The key has to hold every
  // input that changes the picture, otherwise two different badges would share one image.
  EXPECT_EQ((LRBadgeInputs{12, false, true, false, A::raider}).cacheKey(), "12-false-true-false-raider");
  EXPECT_EQ((LRBadgeInputs{-3, true, false, true, A::rivalNeutral}).cacheKey(), "-3-true-false-true-rivalNeutral");
}

TEST(LRBadge, SymbolAndColoursFollowTheTileState) {
  struct Case {
    LRBadgeInputs in;
    const char* label;
    const char* fill;
    const char* stroke;
  };
  const Case cases[] = {
      // Siege wins over the home base.
      {{7, true, true, false, A::owned}, "\u26A0\uFE0E 7", "#58131A", "#F87171"},
      {{7, true, false, false, A::owned}, "\u2605 7", "#241D15", "#FBBF24"},
      {{7, true, false, true, A::wild}, "\u2605 7", "#1C2438", "#FBBF24"},
      {{7, false, false, true, A::owned}, "\u2B21 7", "#0D1729", "#6AD7FE"},
      {{7, false, false, false, A::owned}, "\u2B21 7", "#1B2434", "#6AD7FE"},
      // Rival rows keep their colours; the flags change only the symbol.
      {{7, true, false, false, A::raider}, "\u2605 7", "#4C1018", "#F87171"},
      {{7, false, false, false, A::rivalAtWar}, "\u2694\uFE0E 7", "#4C1018", "#F87171"},
      {{7, false, false, false, A::rivalNeutral}, "\u2B21 7", "#3B2010", "#FB923C"},
      {{-2, false, true, true, A::ally}, "\u26A0\uFE0E -2", "#0F3130", "#2EC4B6"},
  };
  for (const auto& c : cases) {
    const auto content = lrBadgeContent(c.in);
    EXPECT_EQ(content.label, c.label) << c.in.cacheKey();
    // One channel is enough to tell the rows apart: no two different fills here share a red value,
    // and no two different strokes share a green one.
    EXPECT_FLOAT_EQ(content.fill.r, MyRegionColorHelper::color(c.fill, 1).r) << c.in.cacheKey();
    EXPECT_FLOAT_EQ(content.stroke.g, MyRegionColorHelper::color(c.stroke, 1).g) << c.in.cacheKey();
  }
  // Only owned and wild tiles change with the theme.
  EXPECT_EQ(lrBadgeContent({3, false, false, true, A::ally}).fill, lrBadgeContent({3, false, false, false, A::ally}).fill);
}

TEST(LRBadge, ImageIsACentredCapsuleAtThreePixelsPerPoint) {
  const QImage image = rasterizeLRBadge(lrBadgeContent({12, false, false, false, A::rivalNeutral}));
  // At three pixels per point this is a badge of 112 by 46 points.
  EXPECT_EQ(image.size(), QSize(336, 138));
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), 3);
  // Outside the capsule stays clear; inside near the rim is the fill colour.
  EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
  // Six points above the bottom edge in the middle column, which is inside the rim but below the
  // label.
  const QColor fill = image.pixelColor(336 / 2, 138 - 3 * 6);
  EXPECT_NEAR(fill.redF(), 0x3B / 255.0, 0.03);
  // The label draws text-coloured pixels around the middle.
  int textPixels = 0, left = 336, right = 0;
  // The 20 pixel margin and the lightness limit leave only the text: the orange stroke has a
  // lightness of about 0.61 and the fill about 0.15. A brighter stroke would need a higher limit.
  for (int x = 20; x < 316; ++x)
    for (int y = 20; y < 118; ++y)
      if (image.pixelColor(x, y).lightnessF() > 0.7) {
        ++textPixels;
        // left starts at the full width and right at 0, so the first text pixel sets both. If none
        // is found, the count check below fails first.
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GT(textPixels, 100);
  // Centred on its measured width, within side bearings.
  EXPECT_NEAR((left + right) / 2.0, 168, 8);
}

TEST(LRBadge, EqualKeysShareOneImageAndThemeMakesAnother) {
  auto& registry = MyRegionAssetRegistry::shared();
  // The registry returns references, and the test compares their addresses. This needs entries
  // that stay in place while later calls add more.
  const QImage& a = registry.lrBadgeImage(5, false, false, false, A::owned);
  const QImage& b = registry.lrBadgeImage(5, false, false, false, A::owned);
  const QImage& tactical = registry.lrBadgeImage(5, false, false, true, A::owned);
  // Equal addresses mean the second call drew nothing new; equal pixels would not show that.
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &tactical);
}

TEST(LRBadge, NodeIsABillboardPlaneOverEverything) {
  MyRegionTileSnapshot tile;
  tile.lr = 9;
  tile.affiliation = A::ally;
  // Home base and siege stay unset, so the image asked for at the end passes false for both.
  const RegionNode node = MyRegionNodeBuilders::buildLRBadgeNode(tile, 0.78f, true);
  EXPECT_EQ(node.name, "LRBadge");
  EXPECT_EQ(node.position, (Vec3{0, 0.78f, 0}));
  // Drawing late is only half of it: the material must also ignore depth, checked below, or
  // terrain in front would still cut into the badge.
  EXPECT_EQ(node.renderingOrder, 5000);
  EXPECT_TRUE(node.billboard);
  EXPECT_EQ(node.categoryMask, kRegionDecorativeCategory);
  EXPECT_NEAR(node.mesh.mesh->bounds().extent().x, 0.52f, 1e-6f);
  EXPECT_NEAR(node.mesh.mesh->bounds().extent().y, 0.21f, 1e-6f);
  const auto& m = *node.materials.at(0);
  EXPECT_EQ(m.lighting, RegionLighting::constant);
  EXPECT_TRUE(m.doubleSided);
  EXPECT_FALSE(m.readsDepth);
  EXPECT_FALSE(m.writesDepth);
  // The material carries only a key, so the registry must already hold the image when the node is
  // built.
  const QImage* image = MyRegionAssetRegistry::shared().textureImage(m.textureKey);
  ASSERT_NE(image, nullptr);
  // The same address as for a direct request with these inputs shows that node and registry build
  // the key alike. The true is the theme flag passed to the builder.
  EXPECT_EQ(image, &MyRegionAssetRegistry::shared().lrBadgeImage(9, false, false, true, A::ally));
}

}  // namespace
}  // namespace tilora::app
