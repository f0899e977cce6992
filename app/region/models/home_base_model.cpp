// The home base citadel: a keep on a hex plinth with roof, gate, door and a
// swinging flag in the faction colour; tiers add towers and a floating crystal.
#include <algorithm>
#include <cmath>

#include "app/region/models/structure_models.hpp"

namespace tilora::region {

// Builds the citadel from the ground up, with each height derived from the keep height c and the
// roof height, so the roof, pole, flag and crystal follow when either changes. The proportions use
// the tier clamped to 1 to 3, while the name and the tier checks use the raw value: tier 5 gets
// the sizes, six towers and crystal of tier 3 but is named with _T5. The flag hangs in a group of
// its own, so the swing turns it about the pole.
RegionModelNode buildHomeBaseNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                  const std::string& factionColorHex) {
  const std::int64_t t = std::clamp<std::int64_t>(tier, 1, 3);
  const float b = t == 1 ? 0.36f : 0.42f;
  const float c = t == 1 ? 0.54f : (t == 2 ? 0.72f : 0.9f);
  const float roofH = 0.05f * static_cast<float>(t) + 0.38f;
  // This is the pole's centre, 0.07 above the roof's apex. At tier 1 it is 1.15 with the apex at
  // 1.08, so the pole, 0.24 long, starts 0.05 inside the roof and ends at 1.27.
  const float poleBase = roofH + c + 0.08f + 0.1f;

  const auto stone = standardMaterial(byStyle<std::string>(palette, "#E7DEC8", "#415270"), 0.8f);
  const auto trim = standardMaterial(byStyle<std::string>(palette, "#BEB39B", "#2C3A52"), 0.85f);
  const auto roof = standardMaterial("#F9A95B", 0.55f, 0.1f);
  const auto banner = standardMaterial(factionColorHex, 0.62f);
  const auto door = standardMaterial("#6C4D37", 0.86f);
  const auto pole = standardMaterial("#5B5349", 0.5f, 0.5f);
  const auto crystal = withEmission(standardMaterial("#6AD7FE", 0.2f), "#6AD7FE", 0.65f);

  RegionModelNode root("HomeBaseCitadel_T" + std::to_string(tier));
  root.add(makeLyingPrism("plinth", 0.64f, 0.08f, 0.015f, trim, {0, 0.04f, 0}));
  auto& keep = root.add(makePart("keep", BoxShape{b, c, b, 0.015f}, stone, {0, 0.5f * c + 0.08f, 0}, true));
  // Only a request for edge lines: toRegionNode later draws the edges picked by the 24 degree
  // threshold as a child of the keep.
  keep.crease = RegionModelNode::Crease{24, palette.edgeAccentHex, byStyle(palette, 0.16f, 0.24f)};
  root.add(makePart("cornice", BoxShape{b + 0.08f, 0.065f, b + 0.08f, 0.01f}, trim, {0, c + 0.08f, 0}, true));
  root.add(makePart("roof", PyramidShape{1.16f * b, roofH, 1.16f * b}, roof, {0, c + 0.11f, 0}, true, true));
  root.add(makePart("gate", BoxShape{0.22f, 0.22f, 0.13f, 0.008f}, trim, {0, 0.18f, b / 2 + 0.04f}, true));
  root.add(makePart("door", BoxShape{0.1f, 0.14f, 0.04f, 0.004f}, door, {0, 0.14f, b / 2 + 0.1f}));
  root.add(makePart("flagpole", CylinderShape{0.012f, 0.24f, 0}, pole, {0, poleBase, 0}));
  auto& flagGroup = root.add(RegionModelNode("flagGroup"));
  flagGroup.position = {0, poleBase + 0.07f, 0};
  RegionMotion swing;
  swing.kind = RegionMotion::Kind::sway;
  swing.duration = 1.1f;
  swing.to = {0, 0.18f, 0};
  swing.from = {0, -0.18f, 0};
  flagGroup.motion = swing;
  // Shifted by half its width of 0.17, so one edge lies on the group's origin and the flag swings
  // from the pole instead of about its own middle.
  flagGroup.add(makePart("flag", BoxShape{0.17f, 0.085f, 0.02f, 0.004f}, banner, {0.085f, 0, 0}, true));

  if (tier > 1) {
    const int n = tier == 2 ? 3 : 6;
    const float h = tier == 2 ? 0.30f : 0.38f;
    const auto& capMaterial = tier == 2 ? trim : roof;
    for (int k = 0; k < n; ++k) {
      // The offset of 30 degrees puts three towers at 30, 150 and 270 degrees; six stand 60
      // degrees apart from the same start.
      const float theta = static_cast<float>(k) * 2 * kPi / static_cast<float>(n) + kPi / 6;
      const float x = 0.52f * std::cos(theta);
      const float z = 0.52f * std::sin(theta);
      root.add(makePart("towerShaft" + std::to_string(k), CylinderShape{0.095f, h, 6}, stone, {x, 0.5f * h + 0.08f, z},
                        true, true));
      // The cap is 0.16 high, so a centre at h + 0.16 puts its foot at h + 0.08, exactly where the
      // shaft ends.
      root.add(makePart("towerCap" + std::to_string(k), ConeShape{0, 0.115f, 0.16f, 6}, capMaterial, {x, h + 0.16f, z},
                        true, true));
    }
  }
  if (tier > 2) {
    // Floats 0.08 above the pole's top, more than the bob's 0.035.
    auto& gem = root.add(makePart("crystal", PyramidShape{0.12f, 0.16f, 0.12f}, crystal, {0, poleBase + 0.2f, 0}));
    gem.motion = bobAction(0.035f, 1.5f);
  }
  return root;
}

}  // namespace tilora::region
