// The two regional improvements, a bazaar of striped stalls and a crystal
// spring shrine whose waterfall spills over the island's rim, and the public
// landmark's temple: a stepped plinth, four columns and a gilded roof with a
// glowing finial, so the place reads from afar on any tile.
#include <string>

#include "app/region/models/structure_models.hpp"

namespace tilora::region {
namespace {

// Builds the bazaar from one reusable stall, and the spring and the landmark from single parts.
// The stall materials are made once per bazaar and passed by reference, so its stalls match. In
// the bazaar and the spring, higher tiers keep the parts of the lower ones and add more, while the
// landmark has no tier and depends on the palette alone. Parts are placed by their centre, except
// pyramids, which are placed by their base, and most heights are fixed numbers that have to fit
// together.
struct MarketMaterials {
  MaterialParams wood = standardMaterial("#7E583A", 0.85f);
  MaterialParams awningA = standardMaterial("#D9723F", 0.7f);
  MaterialParams awningB = standardMaterial("#F3DEC0", 0.76f);
  MaterialParams counter = standardMaterial("#9D734C", 0.84f);
};

// Builds the stall around its own origin at ground level, with the front towards +z, so the caller
// can place and turn it as one piece.
RegionModelNode makeStall(const MarketMaterials& m, float w, float d, float h, int stripes, std::string name) {
  RegionModelNode stall(std::move(name));
  // Post centres lie 0.03 inside the footprint; with a half width of 0.02 the posts stay 0.01
  // within its edge.
  const float px = w / 2 - 0.03f;
  const float pz = d / 2 - 0.03f;
  const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    stall.add(makePart("post" + std::to_string(i), BoxShape{0.04f, h, 0.04f, 0.005f}, m.wood,
                       {signs[i][0] * px, h / 2, signs[i][1] * pz}, true));
  }
  stall.add(makePart("counter", BoxShape{w - 0.04f, 0.13f, 0.55f * d, 0.01f}, m.counter, {0, 0.065f, 0.04f}, true));
  // Zero stripes means a stall without an awning, and the check also keeps the division below from
  // dividing by zero.
  if (stripes > 0) {
    const float span = w + 0.08f;
    // The awning overhangs the stall by 0.04 on both sides. For w = 0.66 and 7 stripes the span is
    // 0.74, a stripe is about 0.106 wide and the centres run from about -0.317 to 0.317. An odd
    // count gives both outer edges the same colour.
    const float s = span / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
      auto& stripe = stall.add(makePart("stripe" + std::to_string(i), BoxShape{s, 0.03f, d + 0.14f, 0.004f},
                                        i % 2 == 1 ? m.awningB : m.awningA,
                                        {(static_cast<float>(i) + 0.5f) * s - span / 2, h + 0.03f, 0}, true));
      // Every stripe tilts about the same x line, so together they form one slope that falls
      // towards the front.
      stripe.euler[0] = 0.24f;
    }
  }
  return stall;
}

}  // namespace

RegionModelNode buildMarketNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                const std::string& factionColorHex) {
  const MarketMaterials m;
  const auto banner = standardMaterial(factionColorHex, 0.65f);
  const auto crate = standardMaterial("#A57A4F", 0.84f);
  const auto hall = standardMaterial(byStyle<std::string>(palette, "#EAE0CA", "#384B69"), 0.8f);

  RegionModelNode root("MarketBazaar_T" + std::to_string(tier));
  auto& main = root.add(makeStall(m, 0.66f, 0.4f, 0.36f, 7, "mainStall"));
  main.position = {0, 0, -0.08f};
  auto& box = root.add(makePart("crate", BoxShape{0.12f, 0.12f, 0.12f, 0.008f}, crate, {-0.3f, 0.06f, 0.28f}, true));
  box.euler[1] = 0.3f;
  if (tier >= 2) {
    auto& left = root.add(makeStall(m, 0.36f, 0.26f, 0.28f, 5, "leftStall"));
    left.position = {-0.44f, 0, 0.14f};
    // Turns the stall's front inwards to the middle of the market; the right stall mirrors this
    // with the opposite sign.
    left.euler[1] = 0.55f;
  }
  if (tier >= 3) {
    auto& right = root.add(makeStall(m, 0.36f, 0.26f, 0.28f, 5, "rightStall"));
    right.position = {0.44f, 0, 0.14f};
    right.euler[1] = -0.55f;
    // The hall spans 0.34 to 0.58, starting just under the tops of the main stall's posts, and its
    // roof begins at 0.58. That roof is the only part in the faction colour, which therefore first
    // shows at tier 3.
    root.add(makePart("hall", BoxShape{0.4f, 0.24f, 0.3f, 0.01f}, hall, {0, 0.46f, -0.12f}, true));
    root.add(makePart("hallRoof", PyramidShape{0.42f, 0.24f, 0.34f}, banner, {0, 0.58f, -0.12f}, true));
  }
  return root;
}

RegionModelNode buildSpringNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                const std::string& factionColorHex) {
  const float t = static_cast<float>(tier);
  // The wall height, 0.66 at tier 1 and 0.94 at tier 3; the waterfall and the crystal scale with
  // it.
  const float hs = 0.14f * t + 0.52f;
  const auto basin = standardMaterial(byStyle<std::string>(palette, "#DDD3BC", "#3D506E"), 0.82f);
  const auto wall = standardMaterial(byStyle<std::string>(palette, "#BEB39B", "#2D3D58"), 0.88f);
  const auto water =
      translucent(withEmission(standardMaterial("#6AD7FE", 0.16f), "#2CC3EE", byStyle(palette, 0.22f, 0.45f)), 0.88f);
  const auto droplet = translucent(withEmission(standardMaterial("#E6FAFF", 0.25f), "#6AD7FE", 0.35f), 0.85f);
  const auto crystal = withEmission(standardMaterial(factionColorHex, 0.25f), factionColorHex, 0.45f);

  RegionModelNode root("CrystalSpringShrine_T" + std::to_string(tier));
  root.add(makeLyingPrism("basin", 0.54f, 0.13f, 0.018f, basin, {0, 0.065f, 0.1f}));
  // The water's surface lies at about 0.153, a little above the basin's rim at 0.13, so it stays
  // visible.
  root.add(makeLyingPrism("pool", 0.43f, 0.035f, 0.008f, water, {0, 0.135f, 0.1f}, false));
  root.add(makePart("backWall", BoxShape{0.58f, hs, 0.38f, 0.12f}, wall, {0, 0.48f * hs, -0.32f}, true));
  // Before the slight tilt, the tier 1 fall runs from about 0.09, below the pool's surface, to
  // 0.57, below the wall's top at 0.65. Both ends stay covered at the other tiers because they
  // scale with hs.
  auto& fall = root.add(makePart("waterfall", BoxShape{0.02f * t + 0.18f, 0.72f * hs, 0.05f, 0.01f}, water,
                                 {0, 0.32f * hs + 0.12f, -0.14f}));
  fall.euler[0] = 0.14f;
  // Centred at -0.5 and 1.14 long, it runs from 0.07 down to -1.07, far below the ground level of
  // the shrine; the droplets hover near its foot.
  auto& stream = root.add(makePart("spillStream", BoxShape{0.2f, 1.14f, 0.05f, 0.01f}, water, {0.28f, -0.5f, 0.7f}));
  stream.euler[1] = 0.42f;
  RegionMotion shimmer;
  shimmer.kind = RegionMotion::Kind::fade;
  shimmer.duration = 0.7f;
  // For a fade the opacity travels in the first component; the other two stay zero.
  shimmer.to = {0.76f, 0, 0};
  shimmer.from = {0.96f, 0, 0};
  stream.motion = shimmer;
  for (int k = 0; k < 3; ++k) {
    const float fk = static_cast<float>(k);
    auto& drop = root.add(makePart("droplet" + std::to_string(k), SphereShape{0.045f, 6}, droplet,
                                   {0.24f + 0.045f * fk, -1.02f, 0.72f - 0.02f * fk}, false, true));
    // Durations of 0.85, 1.05 and 1.25 keep the droplets from bobbing in step.
    drop.motion = bobAction(0.045f, 0.85f + 0.2f * fk);
  }
  if (tier >= 2) {
    auto& gem = root.add(makePart("crystal", PyramidShape{0.13f, 0.18f, 0.13f}, crystal, {0, 0.92f * hs, -0.16f}));
    gem.motion = bobAction(0.03f, 1.4f);
  }
  if (tier >= 3) {
    for (float x : {-0.44f, 0.44f}) {
      root.add(makePart(x < 0 ? "pillarLeft" : "pillarRight", CylinderShape{0.065f, 0.54f, 0}, basin,
                        {x, 0.27f, -0.1f}, true));
    }
    for (float x : {-0.44f, 0.44f}) {
      root.add(makePart(x < 0 ? "pillarCapLeft" : "pillarCapRight", ConeShape{0, 0.06f, 0.18f, 0}, water,
                        {x, 0.62f, -0.1f}));
    }
  }
  return root;
}

RegionModelNode buildLandmarkNode(const MyRegionThemePalette& palette) {
  const auto stone = standardMaterial(byStyle<std::string>(palette, "#EFE6D2", "#B8C2D6"), 0.78f);
  const auto gold = standardMaterial("#F0C24B", 0.45f, 0.25f);
  const auto finial = withEmission(standardMaterial("#FFE08A", 0.3f, 0.5f), "#FFD166", 0.8f);

  RegionModelNode root("PublicLandmark");
  // The heights stack without gaps: plinth to 0.06, step to 0.11, columns to 0.41, lintel to 0.46
  // and roof to 0.66, where the finial's underside at 0.655 meets the apex. Changing one height
  // means shifting everything above it.
  root.add(makePart("plinth", BoxShape{0.62f, 0.06f, 0.62f, 0.01f}, stone, {0, 0.03f, 0}, true));
  root.add(makePart("step", BoxShape{0.5f, 0.05f, 0.5f, 0.008f}, stone, {0, 0.085f, 0}, true));
  const float c = 0.18f;
  const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    root.add(makePart("column" + std::to_string(i), CylinderShape{0.035f, 0.3f, 10}, stone,
                      {signs[i][0] * c, 0.26f, signs[i][1] * c}, true));
  }
  root.add(makePart("lintel", BoxShape{0.5f, 0.05f, 0.5f, 0.008f}, gold, {0, 0.435f, 0}, true));
  root.add(makePart("roof", PyramidShape{0.54f, 0.2f, 0.54f}, gold, {0, 0.46f, 0}, true, true));
  root.add(makePart("finial", SphereShape{0.045f, 12}, finial, {0, 0.7f, 0}));
  return root;
}

}  // namespace tilora::region
