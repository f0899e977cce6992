/*
 * Checks the biome tables, the two ways of turning text into a biome, and the prop layout derived
 * for a hex. A profile takes a biome and a coordinate: the coordinate yields the seed, the seed
 * yields the number, placement, scale and rotation of the prop slots, and the biome, in some cases
 * with the seed, decides the prop kind. Expected layouts are literal numbers, so a change to the
 * derivation fails here.
 */
#include "core/model/terrain_biome.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

TEST(TerrainBiomeTest, TableValues) {
  EXPECT_EQ(allCases<TerrainBiome>(),
            (std::vector{TerrainBiome::forestAndJungle, TerrainBiome::lakeAndRiver, TerrainBiome::cobblestone,
                         TerrainBiome::beach, TerrainBiome::swamp, TerrainBiome::grassland, TerrainBiome::desert}));
  EXPECT_EQ(rawValue(TerrainBiome::forestAndJungle), "Forests & Jungles");
  EXPECT_EQ(id(TerrainBiome::beach), "Beaches");
  EXPECT_EQ(shortName(TerrainBiome::lakeAndRiver), "Waterway");
  EXPECT_EQ(symbolName(TerrainBiome::swamp), "humidity.fill");
  EXPECT_EQ(possibleResources(TerrainBiome::beach), (std::vector{ResourceType::water, ResourceType::stone}));
  EXPECT_EQ(possibleResources(TerrainBiome::swamp), (std::vector{ResourceType::water, ResourceType::wood}));
  EXPECT_EQ(possibleResources(TerrainBiome::desert), (std::vector{ResourceType::stone}));
}

// Accepts the exact labels and answers the other texts tried here with nullopt; JSON reading,
// tested next, is more lenient.
TEST(TerrainBiomeTest, RawValueConstructionIsExact) {
  EXPECT_EQ(enumFromRawValue<TerrainBiome>("Lakes & Rivers"), TerrainBiome::lakeAndRiver);
  EXPECT_EQ(enumFromRawValue<TerrainBiome>("Highlands"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<TerrainBiome>("grassland"), std::nullopt);
}

// Three other labels also read as cobblestone, and text that matches nothing becomes grassland.
// Case counts: Deserts reads as desert, deserts falls through to grassland. Leniency covers text
// alone, so a number still throws.
TEST(TerrainBiomeTest, JsonReadIsTolerant) {
  const std::pair<const char*, TerrainBiome> cases[] = {
      {"Cobblestone", TerrainBiome::cobblestone},     {"Hills & Mountains", TerrainBiome::cobblestone},
      {"Highlands", TerrainBiome::cobblestone},       {"Mountains", TerrainBiome::cobblestone},
      {"Lakes & Rivers", TerrainBiome::lakeAndRiver}, {"Deserts", TerrainBiome::desert},
      {"Volcano", TerrainBiome::grassland},           {"deserts", TerrainBiome::grassland},
  };
  for (const auto& [text, biome] : cases) EXPECT_EQ(json::decode<TerrainBiome>(Json(text)), biome) << text;
  EXPECT_THROW(json::decode<TerrainBiome>(Json(3)), JsonDecodingError);
  EXPECT_EQ(json::encode(TerrainBiome::forestAndJungle), Json("Forests & Jungles"));
}

// Expected numbers of one slot; the kind is left out because expectSlots takes one kind for the
// whole profile.
struct SlotValues {
  std::int64_t vertexIndex;
  double edgeFraction;
  double scale;
  double rotationDeg;
};

// The size check must come first and be an ASSERT: it leaves this helper before the loop can index
// past the shorter list. It does not end the calling test.
void expectSlots(const HexBiomeProfile& profile, BiomePropKind kind, const std::vector<SlotValues>& expected) {
  ASSERT_EQ(profile.propSlots.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const auto& slot = profile.propSlots[k];
    EXPECT_EQ(slot.kind, kind) << k;
    EXPECT_EQ(slot.vertexIndex, expected[k].vertexIndex) << k;
    EXPECT_DOUBLE_EQ(slot.edgeFraction, expected[k].edgeFraction) << k;
    EXPECT_DOUBLE_EQ(slot.scale, expected[k].scale) << k;
    EXPECT_DOUBLE_EQ(slot.rotationDeg, expected[k].rotationDeg) << k;
  }
}

// A zero seed puts the derived values at their low end: vertex 0, fraction 0, scale 0.8, rotation
// 0. Its lowest bit is clear, so there are two slots, and they are identical.
TEST(HexBiomeProfileTest, OriginHasSeedZero) {
  const HexBiomeProfile profile(TerrainBiome::grassland, HexCoordinate(0, 0));
  EXPECT_EQ(profile.seed, 0u);
  expectSlots(profile, BiomePropKind::deciduousTree, {{0, 0, 0.8, 0}, {0, 0, 0.8, 0}});
}

TEST(HexBiomeProfileTest, ReferenceProfiles) {
  expectSlots(HexBiomeProfile(TerrainBiome::grassland, {3, -2}), BiomePropKind::deciduousTree,
              {{4, 0.04, 0.95, 250}, {4, 0.22, 1.05, 164}});
  expectSlots(HexBiomeProfile(TerrainBiome::forestAndJungle, {-1, 0}), BiomePropKind::deciduousTree,
              {{0, 0.016, 0.84, 47}, {4, 0.176, 0.97, 8}, {2, 0.068, 1.03, 1}});
  expectSlots(HexBiomeProfile(TerrainBiome::forestAndJungle, {1, 0}), BiomePropKind::pineTree,
              {{2, 0.044, 1.09, 204}, {5, 0.116, 1.0, 61}});
}

TEST(HexBiomeProfileTest, OtherBiomeKeepsSeedAndGeometry) {
  const HexBiomeProfile forest(TerrainBiome::forestAndJungle, {-1, 0});
  const HexBiomeProfile desert(TerrainBiome::desert, {-1, 0});
  EXPECT_EQ(forest, HexBiomeProfile(TerrainBiome::forestAndJungle, {-1, 0}));
  EXPECT_EQ(desert.seed, forest.seed);
  ASSERT_EQ(desert.propSlots.size(), forest.propSlots.size());
  for (std::size_t k = 0; k < desert.propSlots.size(); ++k) {
    EXPECT_EQ(desert.propSlots[k].kind, BiomePropKind::desertMesa);
    // Once the kind is overwritten, whole-slot equality proves that the biome touched nothing else
    // in the slot.
    auto relabelled = desert.propSlots[k];
    relabelled.kind = forest.propSlots[k].kind;
    EXPECT_EQ(relabelled, forest.propSlots[k]);
  }
  // Grassland flowers follow the lowest seed bit: (-1, 0) has it set.
  EXPECT_EQ(HexBiomeProfile(TerrainBiome::grassland, {-1, 0}).propSlots[0].kind, BiomePropKind::flowerPatch);
  EXPECT_EQ(HexBiomeProfile(TerrainBiome::swamp, {1, 0}).propSlots[0].kind, BiomePropKind::waterReeds);
}

TEST(HexBiomeProfileTest, DerivedRangesHold) {
  for (std::int64_t q = -20; q <= 20; ++q) {
    for (std::int64_t r = -20; r <= 20; ++r) {
      const HexBiomeProfile profile(TerrainBiome::beach, {q, r});
      // The slot count is 2 plus the lowest seed bit: an even seed gives 2, an odd one 3.
      ASSERT_EQ(profile.propSlots.size(), 2 + (profile.seed & 1));
      for (const auto& slot : profile.propSlots) {
        EXPECT_GE(slot.vertexIndex, 0);
        EXPECT_LE(slot.vertexIndex, 5);
        EXPECT_GE(slot.edgeFraction, 0.0);
        EXPECT_LE(slot.edgeFraction, 0.2361);
        EXPECT_GE(slot.scale, 0.8);
        EXPECT_LE(slot.scale, 1.1901);
        EXPECT_LT(slot.rotationDeg, 360.0);
      }
    }
  }
}

TEST(HexBiomeProfileTest, ConstantsAgree) {
  // The three constants are tied: changing one means adjusting another. The tolerance absorbs
  // rounding in the product.
  EXPECT_NEAR(HexBiomeProfile::defaultOuterScale * HexBiomeProfile::innerTranslucentWindowRatio,
              HexBiomeProfile::defaultInnerScale, 1e-12);
}

TEST(HexBiomeProfileTest, JsonRoundTripWithLargeSeed) {
  const HexBiomeProfile profile(TerrainBiome::cobblestone, {-123456, 98765});
  const Json j = profile.toJson();
  EXPECT_EQ(j.at("biome"), Json("Cobblestone"));
  EXPECT_EQ(HexBiomeProfile::fromJson(json::parse(json::dump(j))), profile);

  Json big = j;
  // The largest 64-bit value does not fit a signed integer and would lose digits as a double, so
  // it must stay unsigned through text and back. It also shows that the stored seed is kept, not
  // derived again from the coordinate.
  big["seed"] = std::numeric_limits<std::uint64_t>::max();
  big["biome"] = "Highlands";
  const auto decoded = HexBiomeProfile::fromJson(json::parse(json::dump(big)));
  EXPECT_EQ(decoded.seed, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(decoded.biome, TerrainBiome::cobblestone);
}

TEST(HexBiomeProfileTest, StrictSlotAndKindDecoding) {
  Json slot = BiomePropSlot(1, 0.1, BiomePropKind::palmTree, 0.9, 12).toJson();
  EXPECT_EQ(BiomePropSlot::fromJson(slot), BiomePropSlot(1, 0.1, BiomePropKind::palmTree, 0.9, 12));
  Json missing = slot;
  missing.erase("rotationDeg");
  EXPECT_THROW(BiomePropSlot::fromJson(missing), JsonDecodingError);
  EXPECT_THROW(json::decode<BiomePropKind>(Json("oakTree")), JsonDecodingError);
  Json noSlots = HexBiomeProfile(TerrainBiome::beach, {0, 0}).toJson();
  noSlots.erase("propSlots");
  EXPECT_THROW(HexBiomeProfile::fromJson(noSlots), JsonDecodingError);
}

// 0.0 and -0.0 compare equal but differ in their bits, so hashing the raw bits would break the
// rule that equal values hash alike.
TEST(HexBiomeProfileTest, SignedZeroHashesAlike) {
  const BiomePropSlot a(0, 0.0, BiomePropKind::pineTree, 1.0, 0.0);
  const BiomePropSlot b(0, -0.0, BiomePropKind::pineTree, 1.0, -0.0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<BiomePropSlot>{}(a), std::hash<BiomePropSlot>{}(b));
}

}  // namespace
}  // namespace tilora
