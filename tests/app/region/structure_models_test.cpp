// Citadel, market and spring: the parts each tier adds, their sizes and the
// colours the theme style changes.
#include <gtest/gtest.h>

#include "app/region/models/structure_models.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using testing::child;
using testing::countNamedPrefix;
using testing::shapeOf;
using testing::sunlitPalette;
using testing::tacticalPalette;

// Builds citadel, market and spring node trees for chosen tiers, palettes and owner colours, then
// looks parts up by name and checks their presence, size, place and material. Tier tests compare
// what one tier has with what another lacks. Style tests build the same structure twice with only
// the palette changed, and check both the parts that must differ and the parts that must not. Part
// names therefore matter: renaming a part in a builder breaks the lookups here.
TEST(HomeBaseModel, TiersClampButTheNameKeepsTheReceivedTier) {
  struct Case {
    std::int64_t tier;
    std::size_t towers;
    bool crystal;
    const char* name;
  };
  // Tiers outside 1 to 3 take the parts of the nearest valid one: 0 and -2 have no towers, like
  // tier 1, and 5 has the six towers and crystal of tier 3. The name still shows the number passed
  // in, including the minus sign.
  for (const Case c : {Case{0, 0, false, "HomeBaseCitadel_T0"}, Case{-2, 0, false, "HomeBaseCitadel_T-2"},
                       Case{1, 0, false, "HomeBaseCitadel_T1"}, Case{2, 3, false, "HomeBaseCitadel_T2"},
                       Case{3, 6, true, "HomeBaseCitadel_T3"}, Case{5, 6, true, "HomeBaseCitadel_T5"}}) {
    const auto node = buildHomeBaseNode(c.tier, sunlitPalette(), "#FF0000");
    EXPECT_EQ(node.name, c.name);
    // Towers are numbered after a common prefix, so counting by prefix gives their number; shafts
    // and caps must match one to one.
    EXPECT_EQ(countNamedPrefix(node, "towerShaft"), c.towers) << c.tier;
    EXPECT_EQ(countNamedPrefix(node, "towerCap"), c.towers) << c.tier;
    EXPECT_EQ(node.find("crystal") != nullptr, c.crystal) << c.tier;
  }
  const auto low = buildHomeBaseNode(0, sunlitPalette(), "#FF0000");
  // Even tier 0 gets a keep of real height, 0.54, against 0.9 at tier 3.
  EXPECT_FLOAT_EQ(shapeOf<BoxShape>(child(low, "keep")).height, 0.54f);
}

TEST(HomeBaseModel, TierThreeDimensions) {
  const auto node = buildHomeBaseNode(3, sunlitPalette(), "#123456");
  const auto& keep = shapeOf<BoxShape>(child(node, "keep"));
  EXPECT_FLOAT_EQ(keep.width, 0.42f);
  EXPECT_FLOAT_EQ(keep.height, 0.9f);
  // Index 1 is the height. The parts rise in order: cornice 0.98, roof 1.01, pole 1.61, flag 1.68
  // and crystal 1.81, so a change to one height should be checked against its neighbours.
  EXPECT_NEAR(child(node, "cornice").position[1], 0.98f, 1e-5);
  EXPECT_NEAR(child(node, "roof").position[1], 1.01f, 1e-5);
  EXPECT_NEAR(shapeOf<PyramidShape>(child(node, "roof")).height, 0.53f, 1e-5);
  EXPECT_NEAR(child(node, "flagpole").position[1], 1.61f, 1e-5);
  EXPECT_NEAR(child(node, "flagGroup").position[1], 1.68f, 1e-5);
  EXPECT_NEAR(child(node, "crystal").position[1], 1.81f, 1e-5);
  EXPECT_EQ(child(node, "flag").material->diffuseHex, "#123456");
  EXPECT_TRUE(child(node, "flagGroup").motion.has_value());
  EXPECT_FLOAT_EQ(shapeOf<ConeShape>(child(node, "towerCap0")).height, 0.16f);
  EXPECT_FLOAT_EQ(shapeOf<CylinderShape>(child(node, "towerShaft0")).height, 0.38f);
  EXPECT_EQ(child(node, "towerCap0").material->diffuseHex, "#F9A95B");
  // Tier 2 has towers as well, but shorter and with another cap colour, which shows that both
  // depend on the tier and not just on towers being present.
  const auto tier2 = buildHomeBaseNode(2, sunlitPalette(), "#123456");
  EXPECT_EQ(child(tier2, "towerCap0").material->diffuseHex, "#BEB39B");
  EXPECT_FLOAT_EQ(shapeOf<CylinderShape>(child(tier2, "towerShaft0")).height, 0.30f);
}

TEST(HomeBaseModel, TacticalStyleChangesOnlyStoneTrimAndCreaseOpacity) {
  const auto sunlit = buildHomeBaseNode(3, sunlitPalette(), "#123456");
  const auto tactical = buildHomeBaseNode(3, tacticalPalette(), "#123456");
  EXPECT_EQ(child(tactical, "keep").material->diffuseHex, "#415270");
  EXPECT_EQ(child(tactical, "plinth").material->diffuseHex, "#2C3A52");
  EXPECT_FLOAT_EQ(child(sunlit, "keep").crease->opacity, 0.16f);
  EXPECT_FLOAT_EQ(child(tactical, "keep").crease->opacity, 0.24f);
  // These parts must ignore the style, so their whole materials are compared, not just one colour.
  for (const char* part : {"roof", "flag", "door", "flagpole", "crystal"}) {
    EXPECT_EQ(child(sunlit, part).material, child(tactical, part).material) << part;
  }
}

// Each tier keeps adding: one stall with a crate, then the left stall, then the right stall and
// the hall. The absence checks matter as much as the presence checks, since they pin the tier at
// which a part first appears.
TEST(MarketModel, TiersAddStallsHallAndRoof) {
  const auto t1 = buildMarketNode(1, sunlitPalette(), "#00FF00");
  EXPECT_EQ(t1.name, "MarketBazaar_T1");
  EXPECT_EQ(countNamedPrefix(child(t1, "mainStall"), "stripe"), 7u);
  EXPECT_NE(t1.find("crate"), nullptr);
  EXPECT_EQ(t1.find("leftStall"), nullptr);
  const auto t2 = buildMarketNode(2, sunlitPalette(), "#00FF00");
  EXPECT_NE(t2.find("leftStall"), nullptr);
  EXPECT_EQ(t2.find("rightStall"), nullptr);
  EXPECT_EQ(t2.find("hall"), nullptr);
  const auto t3 = buildMarketNode(3, sunlitPalette(), "#00FF00");
  EXPECT_NE(t3.find("rightStall"), nullptr);
  EXPECT_EQ(child(t3, "hallRoof").material->diffuseHex, "#00FF00");
  // Side stalls have 5 stripes where the main stall has 7.
  EXPECT_EQ(countNamedPrefix(child(t3, "leftStall"), "stripe"), 5u);
}

TEST(MarketModel, MainStallStripesAlternateFromAwningA) {
  const auto node = buildMarketNode(1, sunlitPalette(), "#00FF00");
  const auto& stall = child(node, "mainStall");
  // Seven equal stripes share a width of 0.74, so each is 0.74 / 7 = 0.1057. They are centred on
  // the stall, which puts the first one three widths to the left, at -0.3171.
  EXPECT_NEAR(shapeOf<BoxShape>(child(stall, "stripe0")).width, 0.1057f, 1e-4);
  EXPECT_NEAR(child(stall, "stripe0").position[0], -0.3171f, 1e-4);
  EXPECT_EQ(child(stall, "stripe0").material->diffuseHex, "#D9723F");
  EXPECT_EQ(child(stall, "stripe1").material->diffuseHex, "#F3DEC0");
  EXPECT_EQ(child(stall, "stripe2").material->diffuseHex, "#D9723F");
  EXPECT_FLOAT_EQ(child(stall, "stripe0").euler[0], 0.24f);
  EXPECT_EQ(countNamedPrefix(stall, "post"), 4u);
}

TEST(SpringModel, TierOneAndThree) {
  const auto t1 = buildSpringNode(1, sunlitPalette(), "#AA00AA");
  EXPECT_EQ(t1.name, "CrystalSpringShrine_T1");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "backWall")).height, 0.66f, 1e-5);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "waterfall")).width, 0.2f, 1e-5);
  // The waterfall is 0.72 of the back wall's height at both tiers tested: 0.66 gives 0.4752 here
  // and 0.94 gives 0.6768 at tier 3.
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "waterfall")).height, 0.4752f, 1e-5);
  EXPECT_EQ(t1.find("crystal"), nullptr);
  EXPECT_EQ(t1.find("pillarLeft"), nullptr);
  EXPECT_EQ(countNamedPrefix(t1, "droplet"), 3u);

  const auto t3 = buildSpringNode(3, sunlitPalette(), "#AA00AA");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "backWall")).height, 0.94f, 1e-5);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "waterfall")).width, 0.24f, 1e-5);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "waterfall")).height, 0.6768f, 1e-5);
  // The crystal's height follows the wall as well: 0.94 × 0.92 = 0.8648.
  EXPECT_NEAR(child(t3, "crystal").position[1], 0.8648f, 1e-5);
  EXPECT_NE(t3.find("pillarCapRight"), nullptr);
  // The third argument sets the crystal's glow colour.
  EXPECT_EQ(child(t3, "crystal").material->emissionHex, "#AA00AA");
  EXPECT_FLOAT_EQ(child(t3, "droplet2").motion->duration, 1.25f);
}

// Tier and owner colour are equal in each pair, so any difference found must come from the
// palette.
TEST(SpringModel, TacticalStyleChangesBasinWallAndGlow) {
  const auto sunlit = buildSpringNode(3, sunlitPalette(), "#AA00AA");
  const auto tactical = buildSpringNode(3, tacticalPalette(), "#AA00AA");
  EXPECT_EQ(child(tactical, "basin").material->diffuseHex, "#3D506E");
  EXPECT_EQ(child(tactical, "backWall").material->diffuseHex, "#2D3D58");
  EXPECT_FLOAT_EQ(child(sunlit, "pool").material->emissionIntensity, 0.22f);
  // The pool glows about twice as strongly in the tactical style, while the droplets keep one
  // material in both.
  EXPECT_FLOAT_EQ(child(tactical, "pool").material->emissionIntensity, 0.45f);
  EXPECT_EQ(child(sunlit, "droplet0").material, child(tactical, "droplet0").material);
  // The market gets the same check: its hall follows the style and its crate does not.
  const auto marketSun = buildMarketNode(3, sunlitPalette(), "#AA00AA");
  const auto marketTac = buildMarketNode(3, tacticalPalette(), "#AA00AA");
  EXPECT_NE(child(marketSun, "hall").material, child(marketTac, "hall").material);
  EXPECT_EQ(child(marketSun, "crate").material, child(marketTac, "crate").material);
}

}  // namespace
}  // namespace tilora::region
