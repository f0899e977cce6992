// Fixed emplacements: the energy siphon spire with counter-spinning rings, the
// solar beam obelisk with a bobbing tip and the walled artillery battery.
#include <cmath>

#include "app/region/models/structure_models.hpp"
#include "app/region/models/unit_models.hpp"

namespace tilora::region {

// Each builder turns a tier and a palette into a tree of named parts: it works out the sizes that
// depend on the tier, makes its materials, stacks the parts upwards from y = 0 and returns the
// root by value. The siphon's crystal, the obelisk's tip and the gun take their height from the
// spire, shaft or base below them, so resizing one moves the other. A node handed back by add is
// turned or given its motion before its parent gets another child. The tier is used as given,
// without clamping.
RegionModelNode buildSiphonNode(std::int64_t tier, const MyRegionThemePalette& palette) {
  const float t = static_cast<float>(tier);
  // Gives 0.90 at tier 1 and 1.34 at tier 3. Parts are placed by their centre and the stand ends
  // at 0.11, so the tier 1 spire, centred at 0.56, reaches from 0.11 to 1.01.
  const float spire = 0.22f * t + 0.68f;
  const auto stone = standardMaterial(byStyle<std::string>(palette, "#D5CCB8", "#3D4F6E"), 0.78f);
  const auto metal = standardMaterial("#2D3849", 0.45f, 0.55f);
  const auto energy = withEmission(standardMaterial("#6AD7FE", 0.2f, 0.15f), "#38BDF8", 0.78f);

  RegionModelNode root("EnergySiphonSpire_T" + std::to_string(tier));
  root.add(makeLyingPrism("stand", 0.44f, 0.11f, 0.018f, metal, {0, 0.055f, 0}));
  root.add(makePart("spire", ConeShape{0.1f, 0.21f, spire, 0}, stone, {0, 0.5f * spire + 0.11f, 0}, true));
  const int fins = tier == 1 ? 3 : 6;
  for (int i = 0; i < fins; ++i) {
    const float theta = static_cast<float>(i) * 2 * kPi / static_cast<float>(fins);
    auto& fin = root.add(makePart("fin" + std::to_string(i), BoxShape{0.065f, 0.06f * t + 0.32f, 0.19f, 0.008f}, metal,
                                  {0.23f * std::cos(theta), 0.22f, 0.23f * std::sin(theta)}, true));
    // The turn by -theta points the fin's x side along the radius, so the thin 0.065 side faces
    // outwards and the 0.19 side runs around the spire.
    fin.euler[1] = -theta;
  }
  // One ring per tier, each higher and narrower as the spire tapers: tier 3 gives radii 0.30,
  // 0.268 and 0.236 at heights 0.40, 0.64 and 0.88.
  for (int k = 0; k < tier; ++k) {
    const float fk = static_cast<float>(k);
    auto& ring = root.add(
        makePart("ring" + std::to_string(k), TorusShape{0.3f - 0.032f * fk, 0.024f}, energy, {0, 0.24f * fk + 0.4f, 0}));
    ring.motion = spinAction(k % 2 == 0 ? 1.0f : -1.0f, 3.4f);
  }
  auto& gem = root.add(makePart("crystal", PyramidShape{0.16f, 0.24f, 0.16f}, energy, {0, spire + 0.22f, 0}));
  gem.motion = bobAction(0.035f, 1.4f);
  return root;
}

RegionModelNode buildBeamNode(std::int64_t tier, const MyRegionThemePalette& palette) {
  const float shaft = 0.17f * static_cast<float>(tier) + 0.52f;
  const auto stone = standardMaterial(byStyle<std::string>(palette, "#E3D8BF", "#465675"), 0.8f);
  const auto brass = standardMaterial("#C99742", 0.38f, 0.62f);
  const auto lens = withEmission(standardMaterial("#F9A95B", 0.18f, 0.12f), "#F59E0B", 0.72f);

  RegionModelNode root("SolarBeamObelisk_T" + std::to_string(tier));
  root.add(makeLyingPrism("stand", 0.5f, 0.09f, 0.016f, stone, {0, 0.045f, 0}));
  root.add(makeLyingPrism("collar", 0.35f, 0.075f, 0.012f, brass, {0, 0.12f, 0}));
  // Four radial segments make the cylinder a square column. Its foot at 0.16 meets the top of the
  // collar, and the turn below swaps the directions its corners and flat faces look in.
  auto& obelisk = root.add(makePart("shaft", CylinderShape{0.16f, shaft, 4}, stone, {0, 0.5f * shaft + 0.16f, 0}, true));
  obelisk.euler[1] = kPi / 4;
  // The cone is 0.3 high and centred at shaft + 0.38, so its foot floats 0.07 above the shaft's
  // top; the bob of 0.032 is smaller than that gap.
  auto& tip = root.add(makePart("tip", ConeShape{0, 0.16f, 0.3f, 0}, lens, {0, shaft + 0.38f, 0}, true));
  tip.motion = bobAction(0.032f, 1.5f);
  if (tier >= 2) {
    const float spots[4][2] = {{0.32f, 0}, {0, 0.32f}, {-0.32f, 0}, {0, -0.32f}};
    for (int i = 0; i < 4; ++i) {
      root.add(
          makePart("emitter" + std::to_string(i), ConeShape{0, 0.06f, 0.16f, 0}, lens, {spots[i][0], 0.2f, spots[i][1]}));
    }
  }
  if (tier >= 3) {
    // The ring's inner radius of 0.258 clears the tip's widest radius of 0.16, so it can turn
    // around the tip without cutting it.
    auto& ring = root.add(makePart("orbitRing", TorusShape{0.28f, 0.022f}, brass, {0, shaft + 0.36f, 0}));
    ring.euler[0] = kPi / 3;
    ring.motion = spinAction(1.0f, 2.8f);
  }
  return root;
}

RegionModelNode buildArtilleryNode(std::int64_t tier, const MyRegionThemePalette& palette) {
  const float base = 0.04f * static_cast<float>(tier) + 0.2f;
  const auto stone = standardMaterial(byStyle<std::string>(palette, "#D2C8B4", "#40506D"), 0.84f);
  const auto wood = standardMaterial("#7E5839", 0.86f);
  const auto brass = standardMaterial("#C8953E", 0.34f, 0.68f);
  const auto steel = standardMaterial("#374151", 0.48f, 0.6f);

  RegionModelNode root("ArtilleryBattery_T" + std::to_string(tier));
  root.add(makeLyingPrism("base", 0.64f, base, 0.018f, stone, {0, base / 2, 0}));
  root.add(makeLyingPrism("deck", 0.54f, 0.04f, 0.008f, wood, {0, base + 0.02f, 0}, false));
  const int merlons = tier == 1 ? 6 : 12;
  const float merlonH = tier == 1 ? 0.13f : 0.17f;
  for (int i = 0; i < merlons; ++i) {
    const float theta = static_cast<float>(i) * 2 * kPi / static_cast<float>(merlons);
    // A merlon 0.13 high stands exactly on the base; the 0.17 one keeps the same centre, so it
    // sinks 0.02 into the base and rises 0.02 higher.
    auto& merlon = root.add(makePart("merlon" + std::to_string(i), BoxShape{0.13f, merlonH, 0.09f, 0.008f}, stone,
                                     {0.54f * std::cos(theta), base + 0.065f, 0.54f * std::sin(theta)}, true));
    // Unlike the siphon's fins, the wide x side has to follow the rim here, hence the extra
    // quarter turn.
    merlon.euler[1] = kPi / 2 - theta;
  }
  auto& gun = root.add(RegionModelNode("gunGroup"));
  // The origin of the group is the deck's upper face, so the turntable and barrels below use
  // heights measured from the deck and follow any change of base.
  gun.position = {0, base + 0.04f, 0};
  gun.add(makePart("turntable", CylinderShape{0.24f, 0.055f, 0}, steel, {0, 0.028f, 0}, true));
  // Two barrels 0.16 apart need the thinner radius: 0.068 leaves a gap of 0.024 between them,
  // while 0.088 would make them overlap.
  const float radius = tier == 3 ? 0.068f : 0.088f;
  const float length = tier == 1 ? 0.38f : (tier == 2 ? 0.46f : 0.52f);
  if (tier == 3) {
    for (float x : {-0.08f, 0.08f}) {
      auto& barrel = gun.add(
          makePart(x < 0 ? "barrelLeft" : "barrelRight", CylinderShape{radius, length, 0}, brass, {x, 0.22f, 0.06f}, true));
      barrel.euler[0] = kPi / 3;
    }
  } else {
    auto& barrel = gun.add(makePart("barrel", CylinderShape{radius, length, 0}, brass, {0, 0.22f, 0.06f}, true));
    // Tips the upright cylinder 60 degrees towards +z, which leaves the barrel 30 degrees above
    // the horizontal.
    barrel.euler[0] = kPi / 3;
  }
  return root;
}

}  // namespace tilora::region
