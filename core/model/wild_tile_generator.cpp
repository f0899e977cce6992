/*
 * Derives a wild tile's biome, resources and resource node from a coordinate alone, with no random
 * state. wildTileHash turns the coordinate into 64 bits, and generateResources reads different bit
 * ranges of them. generateWildTile builds a fresh tile this way, while applyClassifiedBiome
 * repeats the derivation on an existing tile once its biome is known.
 */
#include "core/model/wild_tile_generator.hpp"

#include "core/model/resource_node.hpp"

namespace tilora {

std::uint64_t wildTileHash(HexCoordinate coordinate) {
  // The casts come before the multiplication, so a negative coordinate wraps (-1 becomes 2^64 - 1)
  // instead of overflowing a signed type.
  std::uint64_t x = (static_cast<std::uint64_t>(coordinate.q) * 73856093ull) ^
                    (static_cast<std::uint64_t>(coordinate.r) * 19349663ull);
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdull;
  x ^= x >> 33;
  return x;
}

// With three candidates and hash 0x10200, 0x102 % 3 = 0 picks the first, the set bit 0x10000 makes
// it 2, and the roll of 0 is below 35, so an extra is added. Its index is also 0, which leaves 3
// of that one resource.
ResourceBundle HexTile::generateResources(TerrainBiome biome, std::uint64_t hash) {
  const auto& candidates = possibleResources(biome);
  ResourceBundle bundle;
  const std::uint64_t n = candidates.size();
  if (n == 0) return bundle;
  const ResourceType first = candidates[(hash >> 8) % n];
  bundle.set(first, (hash & 0x10000) != 0 ? 2 : 1);
  if (n >= 2 && ((hash >> 24) % 100) < 35) {
    const ResourceType extra = candidates[(hash >> 32) % n];
    // The extra may be the same type as the first, so it is added to the present amount instead of
    // overwriting it.
    bundle.set(extra, bundle[extra] + 1);
  }
  return bundle;
}

HexTile HexTile::generateWildTile(HexCoordinate at, std::optional<TerrainBiome> preferredBiome,
                                  std::optional<HexCoordinate> globalSeedCoordinate) {
  const HexCoordinate seed = globalSeedCoordinate.value_or(at);
  const std::uint64_t h = wildTileHash(seed);
  const auto& biomes = EnumTraits<TerrainBiome>::cases;
  constexpr std::uint64_t biomeCount = std::size(EnumTraits<TerrainBiome>::cases);
  // The order of the enum cases decides the result: a hash of 9 gives 9 % 7 = 2, cobblestone.
  // Reordering or adding cases changes the derived biomes. A preferred biome replaces only this
  // choice; the hash still picks its resources.
  const TerrainBiome biome = preferredBiome.value_or(biomes[h % biomeCount].value);
  return HexTile(at, TileOwnership::wild(), biome, generateResources(biome, h), 0, 0, 0, std::nullopt, std::nullopt, 1,
                 false, {}, 0, 0.0, false, 0, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                 RegionalResourcePlacement::resourceNode(seed));
}

// Pass the same seed coordinate the tile was generated with, or its resources are drawn from
// another hash. A resource node already on the tile is kept; only a missing one is looked up.
void HexTile::applyClassifiedBiome(TerrainBiome newBiome, std::optional<HexCoordinate> globalSeedCoordinate) {
  const HexCoordinate seed = globalSeedCoordinate.value_or(coordinate_);
  const std::uint64_t h = wildTileHash(seed);
  ResourceBundle resources = generateResources(newBiome, h);
  auto node = resourceNode ? resourceNode : RegionalResourcePlacement::resourceNode(seed);
  if (newBiome == biome && resources == naturalResources && node == resourceNode) return;
  biome = newBiome;
  naturalResources = std::move(resources);
  resourceNode = node;
}

}  // namespace tilora
