// Biome props: one populate function per biome, plus the pine, palm and
// boulder every biome shares. Choices that vary by tile come from its seed
// alone, so a tile rebuilt from the same snapshot looks the same.
#include "app/region/models/biome_props.hpp"

#include <cmath>
#include <cstdlib>

#include "app/region/models/structure_models.hpp"
#include "core/base/json.hpp"

namespace tilora::region {
namespace {

// Builds a tree of model nodes for one tile: buildBiomePropsNode makes the root, and a template or
// one populate function fills it. The shared tree and boulder builders return loose nodes, which
// placed positions and hands to a parent, giving back a reference for further changes. Layouts are
// fixed tables of offsets, in a full form and, for most biomes, a smaller compactRimOnly form.
// Where a seed is passed, remainders of it pick shades, turns and extras, with no random generator
// or shared state involved.
RegionModelNode& placed(RegionModelNode& into, RegionModelNode node, std::array<float, 3> position) {
  node.position = position;
  return into.add(std::move(node));
}

}  // namespace

// The variant picks the shade and the pace of the sway. Parts are laid out at unit size and the
// root's scale shrinks or enlarges them together.
RegionModelNode buildPineTreeNode(float scale, const MyRegionThemePalette& palette, std::int64_t variant) {
  static const char* const kSunlit[] = {"#4D844C", "#5B9252", "#3F7245"};
  static const char* const kTactical[] = {"#246B5A", "#1E5B4C", "#2E7D67"};
  // Any variant is folded into 0 to 2, so callers need not limit it: 6 gives 0 and -4 gives 1.
  const auto pick = static_cast<std::size_t>(std::llabs(variant) % 3);
  const auto trunk = standardMaterial(byStyle<std::string>(palette, "#6C4F3D", "#3E332C"), 0.9f);
  const auto foliage = standardMaterial(palette.isTactical() ? kTactical[pick] : kSunlit[pick], 0.76f);

  RegionModelNode root("PineTree");
  root.scale = {scale, scale, scale};
  root.add(makePart("trunk", CylinderShape{0.042f, 0.18f, 6}, trunk, {0, 0.09f, 0}, true, true));
  // The cones get a node of their own so that the sway set on it below moves the foliage while the
  // trunk stands still.
  auto& group = root.add(RegionModelNode("foliage"));
  const float radii[3] = {0.21f, 0.16f, 0.11f};
  const float heights[3] = {0.28f, 0.24f, 0.20f};
  const float ys[3] = {0.25f, 0.41f, 0.55f};
  for (int i = 0; i < 3; ++i) {
    auto& cone = group.add(makePart("cone" + std::to_string(i), ConeShape{0, radii[i], heights[i], 6}, foliage,
                                    {0, ys[i], 0}, true, true));
    // Each cone is turned 0.35 rad further than the one below (0, 0.35, 0.7), so their edges do
    // not line up.
    cone.euler[1] = static_cast<float>(i) * 0.35f;
  }
  RegionMotion sway;
  sway.kind = RegionMotion::Kind::sway;
  // Gives 2.2, 2.75 or 3.3 for picks 0, 1 and 2, so trees of different shades drift out of step.
  sway.duration = static_cast<float>(pick) * 0.55f + 2.2f;
  sway.to = {0.022f, 0, 0.025f};
  sway.from = {-0.018f, 0, -0.022f};
  group.motion = sway;
  return root;
}

// Takes no seed, so palms differ only by palette and by what the caller does to the returned node.
RegionModelNode buildPalmTreeNode(const MyRegionThemePalette& palette) {
  const auto trunk = standardMaterial("#8A6242", 0.88f);
  const auto frond = standardMaterial(byStyle<std::string>(palette, "#6AA54B", "#2C8E76"), 0.72f);
  RegionModelNode root("PalmTree");
  auto& stem = root.add(makePart("trunk", CylinderShape{0.036f, 0.42f, 0}, trunk, {0.03f, 0.2f, 0}, true));
  // The lean carries the top of the trunk towards positive x: about 0.03 + 0.21 * sin(0.18) =
  // 0.068. The fronds are therefore ringed around x = 0.06 and not 0; change the lean and that
  // offset together.
  stem.euler[2] = -0.18f;
  for (int k = 0; k < 5; ++k) {
    // Five fronds at 72 degree steps, 0 to 288, close the circle evenly.
    const float theta = static_cast<float>(k) * 72.0f * kPi / 180.0f;
    auto& leaf = root.add(makePart("frond" + std::to_string(k), BoxShape{0.08f, 0.018f, 0.26f, 0.004f}, frond,
                                   {0.06f + 0.11f * std::cos(theta), 0.4f, 0.11f * std::sin(theta)}, true));
    // The yaw points the frond's long z side outward: at theta 0 it is a quarter turn, which lays
    // z along x.
    leaf.euler = {0.28f, kPi / 2 - theta, 0};
  }
  return root;
}

// All sides scale with the radius, so 0.1 gives a block of 0.14 by 0.095 by 0.12. It is built at
// the origin, and callers lift it by their own y.
RegionModelNode buildBoulderNode(float radius, const std::string& hex) {
  return makePart("Boulder", BoxShape{1.4f * radius, 0.95f * radius, 1.2f * radius, 0.35f * radius},
                  standardMaterial(hex, 0.88f), {0, 0, 0}, true);
}

// Bushes appear in both layouts, while the pine or boulders near the middle belong to the full
// one.
void populateMeadowProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                         std::uint64_t seed) {
  const auto bushA = standardMaterial(byStyle<std::string>(palette, "#6D9E57", "#2C7D68"), 0.78f);
  const auto bushB = standardMaterial(byStyle<std::string>(palette, "#97BF6E", "#389A82"), 0.76f);
  const auto stem = standardMaterial(byStyle<std::string>(palette, "#568549", "#2A725F"), 0.78f);
  static const char* const kFlowers[] = {"#F6EFE0", "#F3CA6B", "#E4816A", "#6AD7FE"};

  RegionModelNode group("meadow");
  // Turns the whole meadow in 60 degree steps, which fits a six-sided tile, so one table of
  // offsets gives six arrangements. Seed 8 turns it by 120 degrees.
  group.euler[1] = static_cast<float>(seed % 6) * kPi / 3;
  if (!compactRimOnly) {
    const auto variant = static_cast<std::int64_t>(seed % 3);
    // Remainders 3 and 4 add nothing, so some meadows have only bushes. Seed 6 gives case 1, a
    // pine, with variant 0.
    switch (seed % 5) {
      case 0:
        placed(group, buildPineTreeNode(0.54f, palette, variant), {0.28f, 0, -0.18f});
        break;
      case 1:
        placed(group, buildPineTreeNode(0.62f, palette, variant), {-0.26f, 0, 0.22f});
        break;
      case 2:
        placed(group, buildBoulderNode(0.085f, palette.cliffLightHex), {-0.24f, 0.035f, 0.16f}).euler[1] = 0.7f;
        placed(group, buildBoulderNode(0.055f, palette.cliffLightHex), {-0.14f, 0.024f, 0.24f}).euler[1] = 1.9f;
        break;
      default:
        break;
    }
  }
  struct Bush {
    float x, z, radius;
  };
  static const Bush kCompact[] = {{-0.56f, 0.24f, 0.05f}, {0.54f, -0.22f, 0.048f}, {0.18f, 0.56f, 0.046f}};
  static const Bush kFull[] = {{-0.42f, 0.18f, 0.058f},
                               {0.38f, -0.28f, 0.052f},
                               {0.06f, 0.36f, 0.048f},
                               {-0.18f, -0.34f, 0.054f},
                               {0.44f, 0.16f, 0.046f}};
  const Bush* bushes = compactRimOnly ? kCompact : kFull;
  const std::size_t count = compactRimOnly ? 3 : 5;
  for (std::size_t i = 0; i < count; ++i) {
    // Steps through the four flower colours from a start set by the seed's low two bits. The same
    // number also decides which bushes are left out below.
    const auto c = static_cast<std::size_t>((i + (seed & 3)) % 4);
    // Thins the full layout by one or two of its five bushes: with seed & 3 at 0 only bush 3 goes,
    // with 3 both bush 0 and bush 4 go. The compact layout keeps all three, so the fourth flower
    // colour shows up only there.
    if (!compactRimOnly && c == 3) continue;
    const Bush& b = bushes[i];
    auto& bush = group.add(makePart("bush" + std::to_string(i), SphereShape{b.radius, 6}, i % 2 == 1 ? bushB : bushA,
                                    {b.x, 0.45f * b.radius, b.z}, false, true));
    bush.scale = {1.25f, 0.62f, 1.15f};
    // Every other bush position may flower: an even seed picks 0, 2 and 4, an odd one 1 and 3.
    // Positions skipped above get no flower either.
    if ((seed + i) % 2 == 0) {
      group.add(makePart("stem" + std::to_string(i), CylinderShape{0.007f, 0.055f, 0}, stem,
                         {b.x + 0.045f, 0.028f, b.z + 0.035f}));
      group.add(makePart("flower" + std::to_string(i), SphereShape{0.024f, 6}, standardMaterial(kFlowers[c], 0.54f),
                         {b.x + 0.045f, 0.06f, b.z + 0.035f}, false, true));
    }
  }
  // The group is moved into the parent last, once it is complete; it must not be used after this.
  into.add(std::move(group));
}

void populateForestProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                         std::uint64_t seed) {
  struct Tree {
    float x, z, scale;
  };
  static const Tree kCompact[] = {{-0.56f, -0.26f, 0.72f}, {0.56f, -0.2f, 0.68f}, {-0.42f, 0.46f, 0.66f}};
  static const Tree kFull[] = {
      {-0.28f, -0.22f, 1.05f}, {0.28f, -0.26f, 0.92f}, {-0.36f, 0.28f, 0.88f}, {0.24f, 0.3f, 0.96f}, {0.02f, 0.02f, 1.15f}};
  // The compact trees stand farther out and are smaller, which leaves the middle of the tile free.
  const Tree* trees = compactRimOnly ? kCompact : kFull;
  const std::size_t count = compactRimOnly ? 3 : 5;
  for (std::size_t i = 0; i < count; ++i) {
    // May go past 2, but the pine builder folds it back. Seed 5 gives 2, 3, 4, 5, 6 and so shades
    // 2, 0, 1, 2, 0, and trees next to each other in the table never match.
    const auto variant = static_cast<std::int64_t>(seed % 3 + i);
    placed(into, buildPineTreeNode(trees[i].scale, palette, variant), {trees[i].x, 0, trees[i].z});
  }
  // Sits outside the layout choice, so its offset has to stay clear of the trees in both tables.
  placed(into, buildBoulderNode(0.11f, palette.cliffLightHex), {0.46f, 0.05f, 0.24f});
}

// The seed only turns the houses; their places, sizes and roof colours are fixed in the tables.
void populateUrbanAsNatureProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                                std::uint64_t seed) {
  const auto wall = standardMaterial(byStyle<std::string>(palette, "#EFE6D2", "#384B69"), 0.8f);
  const auto roofA = standardMaterial("#F9A95B", 0.58f);
  const auto roofB = standardMaterial("#D26D4A", 0.62f);
  const auto tree = standardMaterial(byStyle<std::string>(palette, "#689763", "#2B8E78"), 0.76f);
  struct House {
    float x, z, s;
    bool roofB;
  };
  static const House kCompact[] = {{-0.52f, 0.24f, 0.78f, false}, {0.5f, 0.28f, 0.74f, true}};
  static const House kFull[] = {{-0.28f, -0.18f, 1.0f, false}, {0.28f, 0.22f, 0.92f, true}, {-0.24f, 0.34f, 0.82f, false}};
  const House* houses = compactRimOnly ? kCompact : kFull;
  const std::size_t count = compactRimOnly ? 2 : 3;
  for (std::size_t i = 0; i < count; ++i) {
    const House& h = houses[i];
    auto& house = into.add(RegionModelNode("house" + std::to_string(i)));
    house.position = {h.x, 0, h.z};
    // Each house is turned 0.45 rad more than the one before. With seed 2 the full layout gives
    // 0.9, 1.35 and 1.8.
    house.euler[1] = static_cast<float>(i + (seed & 3)) * 0.45f;
    house.add(makePart("walls", BoxShape{0.22f * h.s, 0.17f * h.s, 0.19f * h.s, 0.01f}, wall, {0, 0.085f * h.s, 0}, true));
    // The roof starts at the top of the walls, 0.17 * s, and is 1.18 times as wide and deep so
    // that it overhangs. At s = 1 the walls are 0.22 wide and the roof about 0.26. Change the wall
    // height here as well as in the line above.
    house.add(makePart("roof", PyramidShape{0.22f * h.s * 1.18f, 0.15f * h.s, 0.19f * h.s * 1.18f}, h.roofB ? roofB : roofA,
                       {0, 0.17f * h.s, 0}, true));
  }
  // The tree moves from the middle to the side in the compact layout.
  into.add(makePart("ballTree", SphereShape{0.09f, 0}, tree,
                    compactRimOnly ? std::array<float, 3>{0.48f, 0.11f, -0.34f} : std::array<float, 3>{0.02f, 0.11f, -0.02f},
                    true));
}

// No seed is taken, so lakes with the same palette and layout are identical. The compact form only
// narrows the water.
void populateLakeProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly) {
  const auto water = translucent(withEmission(standardMaterial(byStyle<std::string>(palette, "#7BB1CB", "#3694C2"), 0.22f, 0.06f),
                                              "#2CC3EE", byStyle(palette, 0.08f, 0.18f)),
                                 0.86f);
  into.add(makeLyingPrism("water", compactRimOnly ? 0.44f : 0.68f, 0.025f, 0.006f, water, {0, 0.012f, 0}, false));
  auto& jetty =
      into.add(makePart("jetty", BoxShape{0.14f, 0.03f, 0.3f, 0.005f}, standardMaterial("#4E3F35", 0.86f), {-0.48f, 0.032f, 0.28f}));
  jetty.euler[1] = 0.55f;
  const auto reed = standardMaterial("#626F3F", 0.78f);
  for (int i = 0; i < 3; ++i) {
    // The reeds stand in a row at x 0.48, 0.52 and 0.56; y 0.09 is half their 0.18 height, which
    // puts their feet at ground level.
    into.add(makePart("reed" + std::to_string(i), CylinderShape{0.014f, 0.18f, 0}, reed,
                      {0.48f + 0.04f * static_cast<float>(i), 0.09f, -0.26f}));
  }
}

void populateBeachProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly) {
  const auto pool = translucent(withEmission(standardMaterial(byStyle<std::string>(palette, "#7BB1CB", "#358CB8"), 0.22f),
                                             "#38BDF8", byStyle(palette, 0.08f, 0.16f)),
                                0.84f);
  // The compact pool is half as wide and sits farther out. The palm and the boulder keep their
  // places in both layouts.
  into.add(makePart("tidePool", CylinderShape{compactRimOnly ? 0.22f : 0.44f, 0.022f, 6}, pool,
                    compactRimOnly ? std::array<float, 3>{0.44f, 0.011f, 0.3f} : std::array<float, 3>{0.26f, 0.011f, 0.2f},
                    false, true));
  placed(into, buildPalmTreeNode(palette), {-0.46f, 0, -0.24f});
  placed(into, buildBoulderNode(0.09f, palette.cliffLightHex), {-0.26f, 0.045f, 0.44f});
}

void populateSwampProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly) {
  const auto bog = translucent(standardMaterial(byStyle<std::string>(palette, "#3E6B64", "#1C5A58"), 0.22f), 0.86f);
  into.add(makePart("bogPool0", CylinderShape{0.24f, 0.024f, 0}, bog, {-0.26f, 0.012f, 0.22f}));
  into.add(makePart("bogPool1", CylinderShape{0.22f, 0.024f, 0}, bog, {0.28f, 0.012f, -0.2f}));
  // The boardwalk crosses the centre of the tile, so the compact layout drops it; the pools and
  // wisps stay.
  if (!compactRimOnly) {
    auto& walk = into.add(makePart("boardwalk", BoxShape{0.16f, 0.028f, 0.68f, 0.005f}, standardMaterial("#4E3F35", 0.88f),
                                   {0, 0.036f, 0}));
    walk.euler[1] = 0.6f;
  }
  const auto glow = withEmission(standardMaterial("#C6D663", 0.3f), "#C6D663", 0.72f);
  into.add(makePart("wisp0", SphereShape{0.032f, 0}, glow, {-0.48f, 0.18f, -0.28f}));
  into.add(makePart("wisp1", SphereShape{0.032f, 0}, glow, {0.48f, 0.18f, 0.26f}));
}

void populateDesertProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly) {
  const auto rock = standardMaterial(byStyle<std::string>(palette, "#C98D57", "#7A553A"), 0.86f);
  into.add(makePart("column", CylinderShape{compactRimOnly ? 0.18f : 0.26f, 0.24f, 0}, rock,
                    compactRimOnly ? std::array<float, 3>{-0.48f, 0.12f, -0.26f} : std::array<float, 3>{-0.24f, 0.12f, -0.2f},
                    true));
  // Compact deserts keep just the column, narrower and moved outward.
  if (!compactRimOnly) {
    into.add(makePart("oasis", CylinderShape{0.2f, 0.025f, 0}, translucent(standardMaterial("#6AD7FE", 0.18f), 0.88f),
                      {0.24f, 0.012f, 0.24f}));
    auto& palm = placed(into, buildPalmTreeNode(palette), {0.42f, 0, 0.14f});
    // Sets the size on the node already stored in the parent, through the reference that placed
    // returns.
    palm.scale = {0.82f, 0.82f, 0.82f};
  }
}

// The one entry point for a tile's props. The result hangs under a root named after the biome, and
// the caller places it.
RegionModelNode buildBiomePropsNode(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                    bool compactRimOnly, const RegionTemplateLookup& templates) {
  RegionModelNode root("BiomeProps:" + std::string(rawValue(tile.biome)));
  root.instanced = true;
  // The lookup itself may be empty, so it is tested before the call.
  if (templates) {
    // A template replaces all the built props, and only in the full layout. With compactRimOnly
    // the result is dropped and the code below builds the props.
    if (auto model = templates(MyRegionAssetSlotIdentifier::terrainSlug(tile.biome), nullptr, nullptr); model && !compactRimOnly) {
      root.add(std::move(*model));
      return root;
    }
  }
  // There is no default case: a biome added without a case here yields a root with no children.
  switch (tile.biome) {
    case TerrainBiome::forestAndJungle:
      populateForestProps(root, palette, compactRimOnly, tile.seed);
      break;
    case TerrainBiome::lakeAndRiver:
      populateLakeProps(root, palette, compactRimOnly);
      break;
    case TerrainBiome::cobblestone:
      populateUrbanAsNatureProps(root, palette, compactRimOnly, tile.seed);
      break;
    case TerrainBiome::beach:
      populateBeachProps(root, palette, compactRimOnly);
      break;
    case TerrainBiome::swamp:
      populateSwampProps(root, palette, compactRimOnly);
      break;
    case TerrainBiome::grassland:
      populateMeadowProps(root, palette, compactRimOnly, tile.seed);
      break;
    case TerrainBiome::desert:
      populateDesertProps(root, palette, compactRimOnly);
      break;
  }
  return root;
}

}  // namespace tilora::region
