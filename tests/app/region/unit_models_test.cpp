// Foot units and emplacements: what each tier adds and the sizes it sets.
#include <gtest/gtest.h>

#include "app/region/models/unit_models.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using testing::child;
using testing::countNamedPrefix;
using testing::shapeOf;
using testing::sunlitPalette;
using testing::tacticalPalette;

// Amber "#F59E0B" spreads with the tier: no checked part has it at tier 1, the shield boss gains
// it at tier 2, and the crest and pauldrons at tier 3. The crest therefore stops showing the
// faction colour at the top tier. Pauldrons first appear at tier 2, in the steel tone the boss has
// just given up.
TEST(InfantryModels, VanguardTiers) {
  const auto t1 = buildVanguardUnitNode(1, sunlitPalette(), "#FF0000");
  EXPECT_EQ(t1.name, "Unit_Vanguard_T1");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "crest")).height, 0.1f, 1e-6);
  EXPECT_EQ(child(t1, "crest").material->diffuseHex, "#FF0000");
  EXPECT_EQ(child(t1, "shieldBoss").material->diffuseHex, "#C7D2DE");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "spear")).height, 0.36f, 1e-6);
  EXPECT_EQ(countNamedPrefix(t1, "pauldron"), 0u);
  const auto t2 = buildVanguardUnitNode(2, sunlitPalette(), "#FF0000");
  EXPECT_EQ(child(t2, "shieldBoss").material->diffuseHex, "#F59E0B");
  EXPECT_EQ(child(t2, "pauldronLeft").material->diffuseHex, "#C7D2DE");
  const auto t3 = buildVanguardUnitNode(3, sunlitPalette(), "#FF0000");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "crest")).height, 0.14f, 1e-6);
  EXPECT_EQ(child(t3, "crest").material->diffuseHex, "#F59E0B");
  EXPECT_EQ(child(t3, "pauldronRight").material->diffuseHex, "#F59E0B");
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "spear")).height, 0.44f, 1e-6);
}

TEST(InfantryModels, ArcherBowAndArrowhead) {
  // The bow's ring grows by 0.015 per tier, and entry t - 1 belongs to tier t.
  const float rings[] = {0.175f, 0.19f, 0.205f};
  for (int t = 1; t <= 3; ++t) {
    const auto node = buildArcherUnitNode(t, sunlitPalette(), "#00FF00");
    EXPECT_NEAR(shapeOf<TorusShape>(child(node, "bow")).ringRadius, rings[t - 1], 1e-6);
    EXPECT_EQ(node.find("arrowhead") != nullptr, t >= 2);
  }
  // The node is copied here, because the tree it comes from is a temporary that is gone after this
  // statement.
  const auto bow = child(buildArcherUnitNode(1, sunlitPalette(), "#00FF00"), "bow");
  EXPECT_FLOAT_EQ(bow.euler[2], kPi / 2);
  EXPECT_FLOAT_EQ(bow.euler[1], -0.3f);
  // The bow is a torus squeezed to 0.55 along x, so its outline is an oval instead of a circle.
  EXPECT_FLOAT_EQ(bow.scale[0], 0.55f);
}

TEST(InfantryModels, MedicHalo) {
  EXPECT_EQ(buildMedicUnitNode(1, sunlitPalette(), "#0000FF").find("halo"), nullptr);
  EXPECT_NEAR(shapeOf<TorusShape>(child(buildMedicUnitNode(2, sunlitPalette(), "#0000FF"), "halo")).ringRadius, 0.22f,
              1e-6);
  const auto t3 = buildMedicUnitNode(3, sunlitPalette(), "#0000FF");
  EXPECT_NEAR(shapeOf<TorusShape>(child(t3, "halo")).ringRadius, 0.24f, 1e-6);
  // Motions compare by value, so a change to either the bob's height or its period fails here.
  EXPECT_EQ(child(t3, "halo").motion, bobAction(0.026f, 1.5f));
  EXPECT_EQ(child(t3, "head").material->diffuseHex, "#0000FF");
}

TEST(InfantryModels, TacticalStyleChangesOnlyStandsAndArcherGlow) {
  // Archers are left out of the pairs because their arrow also changes with the theme, which the
  // two checks after the loop cover.
  for (int t = 1; t <= 3; ++t) {
    const auto pairs = {std::pair{buildVanguardUnitNode(t, sunlitPalette(), "#F00"),
                                  buildVanguardUnitNode(t, tacticalPalette(), "#F00")},
                        std::pair{buildMedicUnitNode(t, sunlitPalette(), "#F00"),
                                  buildMedicUnitNode(t, tacticalPalette(), "#F00")}};
    for (const auto& [sun, tac] : pairs) {
      // Children are compared by index, so both themes must build the same parts in the same
      // order. The size check has to stop the test first, or the loop could read past the shorter
      // list.
      ASSERT_EQ(sun.children.size(), tac.children.size());
      for (std::size_t i = 0; i < sun.children.size(); ++i) {
        const bool stand = sun.children[i].name == "stand" || sun.children[i].name == "staff";
        // The check works both ways: a stand or staff must differ between the themes, and any
        // other part must match. A stand that ignored the palette would fail just like a helmet
        // that followed it.
        EXPECT_EQ(sun.children[i].material == tac.children[i].material, !stand) << sun.children[i].name;
      }
    }
  }
  EXPECT_FLOAT_EQ(child(buildArcherUnitNode(1, tacticalPalette(), "#F00"), "arrow").material->emissionIntensity, 0.55f);
  EXPECT_FLOAT_EQ(child(buildArcherUnitNode(1, sunlitPalette(), "#F00"), "arrow").material->emissionIntensity, 0.25f);
}

TEST(EmplacementModels, SiphonTiers) {
  const auto t1 = buildSiphonNode(1, sunlitPalette());
  EXPECT_EQ(t1.name, "EnergySiphonSpire_T1");
  EXPECT_EQ(countNamedPrefix(t1, "fin"), 3u);
  EXPECT_EQ(countNamedPrefix(t1, "ring"), 1u);
  EXPECT_NEAR(shapeOf<ConeShape>(child(t1, "spire")).height, 0.9f, 1e-6);
  EXPECT_NEAR(child(t1, "crystal").position[1], 1.12f, 1e-6);
  EXPECT_EQ(child(t1, "ring0").motion, spinAction(1, 3.4f));

  const auto t3 = buildSiphonNode(3, sunlitPalette());
  EXPECT_EQ(countNamedPrefix(t3, "fin"), 6u);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "fin0")).height, 0.5f, 1e-6);
  // Going up the spire, each ring is 0.032 narrower and sits 0.24 higher than the one below. The
  // turn sign alternates, so neighbouring rings spin in opposite directions.
  const float radii[] = {0.3f, 0.268f, 0.236f};
  const float ys[] = {0.4f, 0.64f, 0.88f};
  const float turns[] = {1, -1, 1};
  for (int k = 0; k < 3; ++k) {
    const auto& ring = child(t3, "ring" + std::to_string(k));
    EXPECT_NEAR(shapeOf<TorusShape>(ring).ringRadius, radii[k], 1e-6);
    EXPECT_NEAR(ring.position[1], ys[k], 1e-6);
    EXPECT_EQ(ring.motion->turns, turns[k]);
  }
}

TEST(EmplacementModels, BeamTiers) {
  const auto t1 = buildBeamNode(1, sunlitPalette());
  EXPECT_NEAR(shapeOf<CylinderShape>(child(t1, "shaft")).height, 0.69f, 1e-6);
  // Four radial segments give the cylinder a square cross-section.
  EXPECT_EQ(shapeOf<CylinderShape>(child(t1, "shaft")).radialSegments, 4);
  EXPECT_NEAR(child(t1, "tip").position[1], 1.07f, 1e-6);
  EXPECT_EQ(countNamedPrefix(t1, "emitter"), 0u);
  EXPECT_EQ(t1.find("orbitRing"), nullptr);
  const auto t3 = buildBeamNode(3, sunlitPalette());
  EXPECT_NEAR(shapeOf<CylinderShape>(child(t3, "shaft")).height, 1.03f, 1e-6);
  // Shaft and tip both gain 0.34 between tiers 1 and 3, so the tip keeps its offset of 0.38 from
  // the shaft's height. Changing one without the other would leave a gap or an overlap.
  EXPECT_NEAR(child(t3, "tip").position[1], 1.41f, 1e-6);
  EXPECT_EQ(countNamedPrefix(t3, "emitter"), 4u);
  EXPECT_NEAR(child(t3, "orbitRing").position[1], 1.39f, 1e-6);
  EXPECT_EQ(child(t3, "orbitRing").motion, spinAction(1, 2.8f));
}

TEST(EmplacementModels, ArtilleryTiers) {
  const auto t1 = buildArtilleryNode(1, sunlitPalette());
  EXPECT_NEAR(shapeOf<HexPrismShape>(child(t1, "base")).depth, 0.24f, 1e-6);
  EXPECT_EQ(countNamedPrefix(t1, "merlon"), 6u);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t1, "merlon0")).height, 0.13f, 1e-6);
  EXPECT_NEAR(shapeOf<CylinderShape>(child(t1, "barrel")).height, 0.38f, 1e-6);
  const auto t3 = buildArtilleryNode(3, tacticalPalette());
  EXPECT_NEAR(shapeOf<HexPrismShape>(child(t3, "base")).depth, 0.32f, 1e-6);
  EXPECT_EQ(countNamedPrefix(t3, "merlon"), 12u);
  EXPECT_NEAR(shapeOf<BoxShape>(child(t3, "merlon0")).height, 0.17f, 1e-6);
  // find matches the whole name, so barrelLeft and barrelRight do not count as "barrel". Tier 3
  // replaces the single barrel with this wider, longer pair.
  EXPECT_EQ(t3.find("barrel"), nullptr);
  EXPECT_NEAR(shapeOf<CylinderShape>(child(t3, "barrelLeft")).radius, 0.068f, 1e-6);
  EXPECT_NEAR(shapeOf<CylinderShape>(child(t3, "barrelRight")).height, 0.52f, 1e-6);
  // Tier 3 is built with the tactical palette, so this is that theme's base colour and is not
  // comparable with the sunlit tier 1 above.
  EXPECT_EQ(child(t3, "base").material->diffuseHex, "#40506D");
  // The gun group has to remain the last child, so parts added to the emplacement belong before
  // it.
  EXPECT_EQ(t3.children.back().name, "gunGroup");
}

}  // namespace
}  // namespace tilora::region
