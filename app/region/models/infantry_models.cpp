// Foot units on a hex stand: vanguard (shield and spear), archer (cloak and
// bow) and medic (robe, staff and cross); higher tiers add trim and motion.
#include "app/region/models/structure_models.hpp"
#include "app/region/models/unit_models.hpp"

namespace tilora::region {

// Each builder stacks a figure on a low stand around the y axis and puts the gear it carries at
// fixed offsets beside it. The faction colour goes to one or two parts that stand out: the
// vanguard's shield and crest, the archer's hood and the medic's head. The tier stretches a few
// sizes, and from tier 2 on extra parts appear. Body parts are placed by absolute heights that
// meet or slightly overlap, so changing one height means moving the parts above it.
RegionModelNode buildVanguardUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                      const std::string& factionColorHex) {
  const float t = static_cast<float>(tier);
  const auto stand = standardMaterial(byStyle<std::string>(palette, "#D0C6B2", "#32435D"), 0.78f);
  const auto steel = standardMaterial("#C7D2DE", 0.3f, 0.72f);
  const auto armour = standardMaterial("#334155", 0.42f, 0.55f);
  const auto faction = standardMaterial(factionColorHex, 0.45f);
  const auto gold = standardMaterial("#F59E0B", 0.28f, 0.65f);

  RegionModelNode root("Unit_Vanguard_T" + std::to_string(tier));
  root.add(makeLyingPrism("stand", 0.3f, 0.06f, 0.012f, stand, {0, 0.03f, 0}));
  root.add(makePart("torso", BoxShape{0.22f, 0.26f, 0.16f, 0.03f}, armour, {0, 0.19f, 0}, true));
  // The torso spans 0.06 to 0.32 and the helmet 0.32 to 0.46, so they touch without a gap.
  root.add(makePart("helmet", BoxShape{0.15f, 0.14f, 0.15f, 0.03f}, steel, {0, 0.39f, 0}, true));
  // The crest grows about a fixed centre, from 0.10 high at tier 1 to 0.14 at tier 3, so its lower
  // end stays sunk in the helmet. At tier 3 it turns gold and the shield alone carries the faction
  // colour.
  root.add(makePart("crest", BoxShape{0.05f, 0.02f * t + 0.08f, 0.17f, 0.01f}, tier < 3 ? faction : gold,
                    {0, 0.49f, -0.01f}, true));
  auto& shield = root.add(makePart("shield", BoxShape{0.045f, 0.28f, 0.2f, 0.012f}, faction, {-0.15f, 0.22f, 0.07f}, true));
  shield.euler[1] = 0.28f;
  // Shares the shield's position and its turn of 0.28, and is only 0.007 thicker, so it shows
  // 0.0035 on either face. Move or turn both together, or the boss sinks into the shield.
  auto& boss = root.add(
      makePart("shieldBoss", BoxShape{0.052f, 0.08f, 0.08f, 0.008f}, tier == 1 ? steel : gold, {-0.15f, 0.22f, 0.07f}));
  boss.euler[1] = 0.28f;
  auto& spear =
      root.add(makePart("spear", BoxShape{0.032f, 0.04f * t + 0.32f, 0.055f, 0.006f}, steel, {0.16f, 0.3f, 0.04f}, true));
  // The negative turn about z leans the spear's top outwards, away from the body, by about 8
  // degrees.
  spear.euler[2] = -0.14f;
  if (tier >= 2) {
    const auto& trim = tier == 2 ? steel : gold;
    root.add(makePart("pauldronLeft", SphereShape{0.065f, 6}, trim, {-0.14f, 0.31f, 0}));
    root.add(makePart("pauldronRight", SphereShape{0.065f, 6}, trim, {0.14f, 0.31f, 0}));
  }
  return root;
}

RegionModelNode buildArcherUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                    const std::string& factionColorHex) {
  const float t = static_cast<float>(tier);
  const auto stand = standardMaterial(byStyle<std::string>(palette, "#CFC5AF", "#2C4246"), 0.8f);
  const auto cloak = standardMaterial("#2E7D5B", 0.78f);
  const auto wood = standardMaterial("#8B5E34", 0.72f);
  const auto hood = standardMaterial(factionColorHex, 0.5f);
  const auto glow = withEmission(standardMaterial("#34D399", 0.3f), "#2EC4B6", byStyle(palette, 0.25f, 0.55f));

  RegionModelNode root("Unit_Archer_T" + std::to_string(tier));
  root.add(makeLyingPrism("stand", 0.28f, 0.055f, 0.012f, stand, {0, 0.028f, 0}));
  // Six segments give the cloak and the hood the same faceted outline. The cloak ends at 0.34 and
  // the hood starts at 0.32, so the overlap hides the joint.
  root.add(makePart("body", ConeShape{0.08f, 0.14f, 0.28f, 6}, cloak, {0, 0.2f, 0}, true));
  root.add(makePart("hood", ConeShape{0.02f, 0.09f, 0.14f, 6}, hood, {0, 0.39f, 0}, true));
  auto& quiver = root.add(makePart("quiver", CylinderShape{0.04f, 0.18f, 0}, wood, {-0.07f, 0.28f, -0.09f}, true));
  quiver.euler[2] = 0.26f;
  // The ring grows with the tier, from 0.175 at tier 1 to 0.205 at tier 3. The scale below
  // squeezes it along its own x to 0.55, which makes an oval of the circle.
  auto& bow = root.add(makePart("bow", TorusShape{0.015f * t + 0.16f, 0.018f}, wood, {0.11f, 0.26f, 0.09f}, true));
  bow.euler = {0, -0.3f, kPi / 2};
  bow.scale = {0.55f, 1, 1};
  auto& arrow = root.add(makePart("arrow", CylinderShape{0.014f, 0.26f, 0}, glow, {0.1f, 0.26f, 0.13f}));
  // Cylinders stand upright by default; the quarter turn about x lays the arrow along z.
  arrow.euler[0] = kPi / 2;
  if (tier >= 2) {
    // A node of its own, so the bob moves the head alone and leaves the arrow still.
    auto& head = root.add(makePart("arrowhead", ConeShape{0, 0.035f, 0.09f, 0}, glow, {0.1f, 0.42f, 0.13f}));
    head.motion = bobAction(0.022f, 1.4f);
  }
  return root;
}

RegionModelNode buildMedicUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                   const std::string& factionColorHex) {
  const float t = static_cast<float>(tier);
  const auto stand = standardMaterial(byStyle<std::string>(palette, "#EFECE4", "#3D556E"), 0.72f);
  const auto robe = standardMaterial("#E6F4F1", 0.65f);
  const auto head = standardMaterial(factionColorHex, 0.5f);
  const auto glow = withEmission(standardMaterial("#10B981", 0.22f), "#2EC4B6", 0.68f);

  RegionModelNode root("Unit_Medic_T" + std::to_string(tier));
  root.add(makeLyingPrism("stand", 0.28f, 0.055f, 0.012f, stand, {0, 0.028f, 0}));
  root.add(makePart("robe", CylinderShape{0.12f, 0.26f, 8}, robe, {0, 0.18f, 0}, true));
  root.add(makePart("head", SphereShape{0.08f, 8}, head, {0, 0.36f, 0}, true));
  // Reuses the stand's material, so the staff changes with the palette's style too. It ends at
  // 0.48, inside the cross, whose upright starts at 0.43.
  root.add(makePart("staff", CylinderShape{0.016f, 0.42f, 0}, stand, {0.15f, 0.27f, 0.05f}, true));
  root.add(makePart("crossUpright", BoxShape{0.045f, 0.14f, 0.035f, 0.006f}, glow, {0.15f, 0.5f, 0.05f}));
  // The same box as the upright with width and height swapped, about the same centre; the two have
  // to move together to stay a cross.
  root.add(makePart("crossBar", BoxShape{0.14f, 0.045f, 0.035f, 0.006f}, glow, {0.15f, 0.5f, 0.05f}));
  if (tier >= 2) {
    // Appears from tier 2, so the radius in use is 0.22 there and 0.24 at tier 3, well outside the
    // head's 0.08.
    auto& halo = root.add(makePart("halo", TorusShape{0.02f * t + 0.18f, 0.014f}, glow, {0, 0.48f, 0}));
    halo.motion = bobAction(0.026f, 1.5f);
  }
  return root;
}

}  // namespace tilora::region
