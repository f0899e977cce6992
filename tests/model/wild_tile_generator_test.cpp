/*
 * Checks how a hex coordinate becomes a wild tile and how such a tile later takes on another
 * biome. Fixed coordinates are compared with literal biomes, resources and nodes, so a change to
 * the hash or to the way its bits are read shows up here. generateWildTile derives its hash from a
 * coordinate, while generateResources takes the hash directly, which lets single bits be tested.
 * applyClassifiedBiome redraws resources from the same kind of hash but leaves the rest of the
 * tile's state in place.
 */
#include "core/model/wild_tile_generator.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// One row of the reference table. An empty node means the coordinate must produce no regional
// resource at all, which is checked as strictly as a wrong one.
struct Expected {
  HexCoordinate at;
  TerrainBiome biome;
  ResourceBundle resources;
  std::optional<RegionalResourceNode> node;
};

TEST(WildTileGeneratorTest, ReferenceTiles) {
  using B = TerrainBiome;
  // The rows are literals, not values recomputed from the hash, so generator and test cannot drift
  // together. The value -40000000000 does not fit in 32 bits, so the coordinate type has to stay
  // 64 bits wide.
  const Expected cases[] = {
      {{0, 0}, B::forestAndJungle, ResourceBundle(1, 0, 0), std::nullopt},
      {{1, 0}, B::lakeAndRiver, ResourceBundle(0, 0, 2), std::nullopt},
      {{0, 1}, B::cobblestone, ResourceBundle(0, 1, 0), std::nullopt},
      {{-1, -1}, B::swamp, ResourceBundle(0, 0, 2), std::nullopt},
      // Two-resource biomes drawing their second unit.
      {{-30, 26}, B::swamp, ResourceBundle(3, 0, 0), PremiumResourceType::gems},
      {{-29, 19}, B::swamp, ResourceBundle(1, 0, 1), std::nullopt},
      {{-30, -28}, B::beach, ResourceBundle(0, 1, 2), TacticalResourceType::hides},
      // Far away, where the multiplications wrap.
      {{123456789, -987654321}, B::lakeAndRiver, ResourceBundle(0, 0, 1), std::nullopt},
      {{-40000000000, 7}, B::forestAndJungle, ResourceBundle(2, 0, 0), TacticalResourceType::ore},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.description());
    const HexTile tile = HexTile::generateWildTile(c.at);
    EXPECT_EQ(tile.biome, c.biome);
    EXPECT_EQ(tile.naturalResources, c.resources);
    EXPECT_EQ(tile.resourceNode, c.node);
  }
}

TEST(WildTileGeneratorTest, HashOfOriginIsZero) {
  // A zero hash makes each bit-derived index 0 and leaves bit 16 clear, which makes (0, 0) a handy
  // seed for the biome tests further down.
  EXPECT_EQ(wildTileHash({0, 0}), 0u);
  EXPECT_EQ(wildTileHash({1, 0}), 0x0c0495f009f7c081ull);
  EXPECT_EQ(wildTileHash({-1, -1}), 0xc90102faa6615627ull);
}

TEST(WildTileGeneratorTest, WildTileFields) {
  // (7, 0) is used because it carries a node, so the node check compares a real value while the
  // other optional fields must be empty.
  const HexTile tile = HexTile::generateWildTile({7, 0});
  EXPECT_EQ(tile.coordinate(), HexCoordinate(7, 0));
  EXPECT_TRUE(tile.ownership.isWild());
  EXPECT_EQ(tile.lr, 0);
  EXPECT_EQ(tile.attackLevel, 0);
  EXPECT_EQ(tile.defenseLevel, 0);
  EXPECT_EQ(tile.improvement, std::nullopt);
  EXPECT_EQ(tile.baseImprovement, std::nullopt);
  EXPECT_EQ(tile.combatUnit, std::nullopt);
  EXPECT_EQ(tile.resourceNode, RegionalResourceNode(PremiumResourceType::dyes));
  EXPECT_EQ(tile.structureTier, 1);
  EXPECT_FALSE(tile.isHomeBase);
  EXPECT_TRUE(tile.discoveredByPlayerIDs.empty());
  EXPECT_EQ(tile.starterShieldTurns, 0);
  EXPECT_EQ(tile.walkProgress, 0.0);
  EXPECT_FALSE(tile.isUnderSiege);
  EXPECT_EQ(tile.lastTendedTurn, 0);
  EXPECT_EQ(tile.turnsNeglected, 0);
  EXPECT_EQ(tile.landmark, std::nullopt);
  EXPECT_EQ(tile.trap, std::nullopt);
  EXPECT_EQ(tile.siphonPreferredDirection, std::nullopt);
}

TEST(WildTileGeneratorTest, GlobalSeedDrivesEverythingButTheCoordinate) {
  // The third argument replaces the coordinate as hash input. Unseeded, (0, 0) is forest without a
  // node, so finding dyes here shows that (7, 0) was hashed instead.
  const HexTile seeded = HexTile::generateWildTile({0, 0}, std::nullopt, HexCoordinate(7, 0));
  const HexTile fromSeed = HexTile::generateWildTile({7, 0});
  EXPECT_EQ(seeded.coordinate(), HexCoordinate(0, 0));
  EXPECT_EQ(seeded.biome, fromSeed.biome);
  EXPECT_EQ(seeded.naturalResources, fromSeed.naturalResources);
  EXPECT_EQ(seeded.resourceNode, RegionalResourceNode(PremiumResourceType::dyes));
}

TEST(WildTileGeneratorTest, PreferredBiomeChangesBiomeAndResourcesOnly) {
  // (1, 0) hashes to lake and river; as a desert it draws stone with the same hash.
  const HexTile desert = HexTile::generateWildTile({1, 0}, TerrainBiome::desert);
  EXPECT_EQ(desert.biome, TerrainBiome::desert);
  // Bit 16 of the (1, 0) hash 0x0c0495f009f7c081 is set, since the byte 0xf7 is odd, so the
  // desert's one unit is doubled to 2.
  EXPECT_EQ(desert.naturalResources, ResourceBundle(0, 2, 0));
  const HexTile node = HexTile::generateWildTile({5, 6}, TerrainBiome::swamp);
  EXPECT_EQ(node.resourceNode, RegionalResourceNode(PremiumResourceType::gems));
}

TEST(WildTileGeneratorTest, ResourcesStayWithinOneToThreeUnitsOfTheBiome) {
  for (std::int64_t q = -25; q <= 25; ++q) {
    for (std::int64_t r = -25; r <= 25; ++r) {
      const HexTile tile = HexTile::generateWildTile({q, r});
      // The first draw gives 1 unit, or 2 with bit 16 set, and the extra draw adds at most 1,
      // hence the range 1 to 3.
      const auto total = tile.naturalResources.totalCount();
      EXPECT_GE(total, 1);
      EXPECT_LE(total, 3);
      const auto& allowed = possibleResources(tile.biome);
      // This relies on amounts() listing just the types present; a zero entry for a type foreign
      // to the biome would fail the lookup.
      for (const auto& [type, count] : tile.naturalResources.amounts()) {
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), type), allowed.end());
      }
    }
  }
}

TEST(WildTileGeneratorTest, GenerateResourcesBits) {
  // Bit 16 doubles the first unit; (h >> 8) picks it.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::grassland, 0x10000), ResourceBundle(2, 0, 0));
  // (h >> 24) mod 100 below 35 adds a unit at (h >> 32) mod n, possibly the same one.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::beach, 0x0), ResourceBundle(0, 0, 2));
  // Doubling gives 2 units at index 0, then 0 mod 100 is below 35 and adds one more at index 0,
  // making 3.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::beach, 0x10000), ResourceBundle(0, 0, 3));
  // 306 mod 100 is 6, so a unit is added; 306 shifted right by a further 8 bits is 1, so it is the
  // beach's second resource.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::beach, (306ull << 24)), ResourceBundle(0, 1, 1));
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::beach, (50ull << 24) | 0x100), ResourceBundle(0, 1, 0));
  // 35 is the first value that adds nothing, as the comparison is strict.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::beach, (35ull << 24)), ResourceBundle(0, 0, 1));
  // A single-resource biome never gets the extra unit.
  EXPECT_EQ(HexTile::generateResources(TerrainBiome::desert, 0), ResourceBundle(0, 1, 0));
}

TEST(ApplyClassifiedBiomeTest, SameBiomeChangesNothing) {
  HexTile tile = HexTile::generateWildTile({-30, 26});
  const HexTile before = tile;
  // Resources are redrawn from the same hash and the node is already there, so the whole tile must
  // compare equal.
  tile.applyClassifiedBiome(tile.biome);
  EXPECT_EQ(tile, before);
}

TEST(ApplyClassifiedBiomeTest, RederivesResourcesAndKeepsNode) {
  HexTile tile = HexTile::generateWildTile({1, 0});
  tile.lr = 4;
  tile.ownership = TileOwnership::owned("p");
  tile.applyClassifiedBiome(TerrainBiome::desert);
  EXPECT_EQ(tile.biome, TerrainBiome::desert);
  EXPECT_EQ(tile.naturalResources, ResourceBundle(0, 2, 0));
  // The seed (1, 0) has no node, so the biome change must not invent one.
  EXPECT_EQ(tile.resourceNode, std::nullopt);
  EXPECT_EQ(tile.lr, 4);
  EXPECT_EQ(tile.ownership, TileOwnership::owned("p"));

  HexTile withNode = HexTile::generateWildTile({7, 0});
  // The seed (0, 0) yields no node, yet the dyes from (7, 0) must survive: an existing node
  // outranks the seed.
  withNode.applyClassifiedBiome(TerrainBiome::beach, HexCoordinate(0, 0));
  EXPECT_EQ(withNode.resourceNode, RegionalResourceNode(PremiumResourceType::dyes));
  EXPECT_EQ(withNode.naturalResources, ResourceBundle(0, 0, 2));  // the hash of (0, 0) is 0
}

TEST(ApplyClassifiedBiomeTest, MissingNodeComesFromTheSeed) {
  HexTile tile = HexTile::generateWildTile({7, 0});
  tile.resourceNode.reset();
  // The biome is unchanged here, so returning early on an equal biome would leave the node empty.
  tile.applyClassifiedBiome(tile.biome);
  EXPECT_EQ(tile.resourceNode, RegionalResourceNode(PremiumResourceType::dyes));

  HexTile other = HexTile::generateWildTile({0, 0});
  other.applyClassifiedBiome(TerrainBiome::forestAndJungle, HexCoordinate(-3, -10));
  EXPECT_EQ(other.resourceNode, RegionalResourceNode(PremiumResourceType::silk));
  EXPECT_EQ(other.coordinate(), HexCoordinate(0, 0));
}

}  // namespace
}  // namespace tilora
