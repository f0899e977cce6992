// Biome props: seed-driven choices of the meadow, the compact variant, the
// template fallback and the pine's colour and sway.
#include <gtest/gtest.h>

#include "app/region/models/biome_props.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using testing::child;
using testing::countNamedPrefix;
using testing::sunlitPalette;
using testing::tacticalPalette;

MyRegionTileSnapshot tileOf(TerrainBiome biome, std::uint64_t seed) {
  // Fields other than the biome and seed keep their defaults, so differences between two results
  // come from these two, the palette and the compact flag.
  MyRegionTileSnapshot tile;
  tile.biome = biome;
  tile.seed = seed;
  return tile;
}

TEST(BiomeProps, MeadowSeedThree) {
  const auto props = buildBiomePropsNode(tileOf(TerrainBiome::grassland, 3), sunlitPalette(), false);
  EXPECT_EQ(props.name, "BiomeProps:Grasslands");
  EXPECT_TRUE(props.instanced);
  // The parts sit under one "meadow" child, so the seed's turn is checked once on that group and
  // not on each plant.
  const auto& meadow = child(props, "meadow");
  EXPECT_FLOAT_EQ(meadow.euler[1], kPi);
  // Seed 3 is a meadow with neither pine nor boulders. Seeds 5 and 2, used further down, give the
  // one and the other.
  EXPECT_EQ(countNamedPrefix(meadow, "PineTree"), 0u);
  EXPECT_EQ(countNamedPrefix(meadow, "Boulder"), 0u);
  // Five bush slots are numbered 0 to 4, and a part keeps the number of its slot when others are
  // left out. The names therefore tell which slots this seed has dropped.
  EXPECT_EQ(meadow.find("bush0"), nullptr);
  EXPECT_EQ(meadow.find("bush4"), nullptr);
  for (const char* bush : {"bush1", "bush2", "bush3"}) EXPECT_NE(meadow.find(bush), nullptr) << bush;
  // A flower needs seed + i to be even. With seed 3, slots 1 and 3 give 4 and 6 and bloom, while
  // slot 2 gives 5 and stays without one.
  EXPECT_NE(meadow.find("flower1"), nullptr);
  EXPECT_NE(meadow.find("flower3"), nullptr);
  EXPECT_EQ(meadow.find("flower2"), nullptr);
  // c = (1 + 3) mod 4 = 0 and (3 + 3) mod 4 = 2.
  EXPECT_EQ(child(meadow, "flower1").material->diffuseHex, "#F6EFE0");
  EXPECT_EQ(child(meadow, "flower3").material->diffuseHex, "#E4816A");
}

TEST(BiomeProps, SameSeedSameProps) {
  // The largest 64-bit value is included because sums such as seed + i wrap around there. Unsigned
  // wrapping is well defined, so the result must still repeat.
  for (std::uint64_t seed : {0ull, 1ull, 2ull, 17ull, 0xFFFFFFFFFFFFFFFFull}) {
    for (bool compact : {false, true}) {
      for (auto biome : {TerrainBiome::grassland, TerrainBiome::forestAndJungle, TerrainBiome::cobblestone}) {
        const auto a = buildBiomePropsNode(tileOf(biome, seed), sunlitPalette(), compact);
        const auto b = buildBiomePropsNode(tileOf(biome, seed), sunlitPalette(), compact);
        // Equality is judged by the number of shapes and flowers only. Positions, turns and
        // colours are not compared here.
        EXPECT_EQ(a.countShapes(), b.countShapes());
        EXPECT_EQ(countNamedPrefix(a, "flower"), countNamedPrefix(b, "flower"));
      }
    }
  }
}

TEST(BiomeProps, MeadowTreeChoiceAndCompactVariant) {
  // The seed decides between the extras of a full meadow: 5 brings a single pine, 2 brings a pair
  // of boulders.
  EXPECT_EQ(countNamedPrefix(buildBiomePropsNode(tileOf(TerrainBiome::grassland, 5), sunlitPalette(), false), "PineTree"),
            1u);
  EXPECT_EQ(countNamedPrefix(buildBiomePropsNode(tileOf(TerrainBiome::grassland, 2), sunlitPalette(), false), "Boulder"),
            2u);
  // A bush of colour index 3 stays in the compact list, but its flower needs
  // seed + i even, which makes i + (seed & 3) even: the blue head never shows.
  std::size_t keptIndexThree = 0;
  // Thirty consecutive seeds run through each value of seed & 3 several times, with both parities
  // of the seed among them.
  for (std::uint64_t seed = 0; seed < 30; ++seed) {
    const auto compact = buildBiomePropsNode(tileOf(TerrainBiome::grassland, seed), sunlitPalette(), true);
    EXPECT_EQ(countNamedPrefix(compact, "PineTree"), 0u);
    EXPECT_EQ(countNamedPrefix(compact, "Boulder"), 0u);
    EXPECT_EQ(countNamedPrefix(compact, "bush"), 3u);
    EXPECT_GT(countNamedPrefix(compact, "flower"), 0u);
    for (std::uint64_t i = 0; i < 3; ++i) {
      // Counts the kept bushes whose colour index is 3, for example seed 1 with i = 2, where (2 +
      // 1) % 4 = 3. There seed + i is 3, which is odd, so no flower grows.
      if ((i + (seed & 3)) % 4 == 3) ++keptIndexThree;
      const auto* f = compact.find("flower" + std::to_string(i));
      // A slot without a flower passes; only a flower that exists has its colour checked.
      EXPECT_TRUE(!f || f->material->diffuseHex != "#6AD7FE");
    }
    const auto full = buildBiomePropsNode(tileOf(TerrainBiome::grassland, seed), sunlitPalette(), false);
    for (int i = 0; i < 5; ++i) {
      const auto* f = full.find("flower" + std::to_string(i));
      EXPECT_TRUE(!f || f->material->diffuseHex != "#6AD7FE");
    }
  }
  // Without this count the colour checks could pass simply because no bush of index 3 was ever
  // kept.
  EXPECT_GT(keptIndexThree, 0u);
}

TEST(BiomeProps, TemplateIsIgnoredOnCompactTiles) {
  std::vector<std::string> asked;
  // Stands in for the template source. It notes each slug asked for and always answers, so a build
  // that leaves the template out does so by choice and not for lack of one.
  const RegionTemplateLookup lookup = [&](const std::string& slug, const MyRegionThemePalette* palette,
                                          const std::string* faction) -> std::optional<RegionModelNode> {
    EXPECT_EQ(palette, nullptr);
    EXPECT_EQ(faction, nullptr);
    asked.push_back(slug);
    return RegionModelNode("usdz:" + slug);
  };
  const auto full = buildBiomePropsNode(tileOf(TerrainBiome::desert, 1), sunlitPalette(), false, lookup);
  // In the full variant the template takes the place of the procedural parts, so it is the only
  // child.
  ASSERT_EQ(full.children.size(), 1u);
  EXPECT_EQ(full.children[0].name, "usdz:lirian_terrain_desert_mesa");
  const auto compact = buildBiomePropsNode(tileOf(TerrainBiome::desert, 1), sunlitPalette(), true, lookup);
  EXPECT_NE(compact.find("column"), nullptr);
  EXPECT_EQ(compact.find("usdz:lirian_terrain_desert_mesa"), nullptr);
  // This is the total over both builds, so it changes if either of them starts asking more or less
  // often.
  EXPECT_EQ(asked.size(), 2u);
}

TEST(BiomeProps, PineVariantColourAndSway) {
  // A negative variant has to select a colour and a sway time as well, which is why -4 is used
  // here and not only the positive 2 of the last check.
  const auto pine = buildPineTreeNode(0.8f, sunlitPalette(), -4);
  EXPECT_EQ(child(pine, "cone0").material->diffuseHex, "#5B9252");
  EXPECT_NEAR(child(pine, "foliage").motion->duration, 2.75f, 1e-6);
  EXPECT_FLOAT_EQ(pine.scale[1], 0.8f);
  EXPECT_FLOAT_EQ(child(pine, "cone2").euler[1], 0.7f);
  EXPECT_EQ(child(buildPineTreeNode(1, tacticalPalette(), 2), "cone1").material->diffuseHex, "#2E7D67");
}

TEST(BiomeProps, EveryBiomeHasItsCompactAndFullProps) {
  struct Case {
    TerrainBiome biome;
    const char* name;
    const char* fullOnly;  // a part only the full variant has, or empty
  };
  for (const Case c : {Case{TerrainBiome::forestAndJungle, "BiomeProps:Forests & Jungles", ""},
                       Case{TerrainBiome::lakeAndRiver, "BiomeProps:Lakes & Rivers", ""},
                       Case{TerrainBiome::cobblestone, "BiomeProps:Cobblestone", "house2"},
                       Case{TerrainBiome::beach, "BiomeProps:Beaches", ""},
                       Case{TerrainBiome::swamp, "BiomeProps:Swamps", "boardwalk"},
                       Case{TerrainBiome::desert, "BiomeProps:Deserts", "oasis"}}) {
    const auto full = buildBiomePropsNode(tileOf(c.biome, 7), sunlitPalette(), false);
    const auto compact = buildBiomePropsNode(tileOf(c.biome, 7), sunlitPalette(), true);
    EXPECT_EQ(full.name, c.name);
    EXPECT_GT(compact.countShapes(), 0u) << c.name;
    if (*c.fullOnly) {
      // Both halves are needed: the first shows that the part exists under this name, and without
      // it the second would also pass after a rename.
      EXPECT_NE(full.find(c.fullOnly), nullptr) << c.name;
      EXPECT_EQ(compact.find(c.fullOnly), nullptr) << c.name;
    }
  }
  // The table above uses the sunlit palette throughout; this tile covers the tactical one together
  // with the compact variant.
  const auto lake = buildBiomePropsNode(tileOf(TerrainBiome::lakeAndRiver, 0), tacticalPalette(), true);
  EXPECT_FLOAT_EQ(testing::shapeOf<HexPrismShape>(child(lake, "water")).radius, 0.44f);
  EXPECT_FLOAT_EQ(child(lake, "water").material->emissionIntensity, 0.18f);
  EXPECT_EQ(countNamedPrefix(buildBiomePropsNode(tileOf(TerrainBiome::forestAndJungle, 0), sunlitPalette(), false),
                             "PineTree"),
            5u);
}

}  // namespace
}  // namespace tilora::region
