// The shared parts of the solo scenario worlds; see scenario_world_parts.hpp.
#include "core/modes/scenario_world_parts.hpp"

#include <utility>

namespace tilora {

std::uint64_t scenarioTileHash(HexCoordinate c, std::int64_t salt) {
  // The casts come before the multiplications so that negative coordinates wrap; signed overflow
  // would be undefined.
  const std::uint64_t x =
      (static_cast<std::uint64_t>(c.q) * 73'856'093ULL) ^ (static_cast<std::uint64_t>(c.r) * 19'349'663ULL);
  const std::uint64_t v = x ^ (static_cast<std::uint64_t>(salt) * 83'492'791ULL);
  // Tile (-1, 0) with salt 0 makes x -73856093, which is returned as 73856093; its last digit, 3,
  // picks desert below.
  return static_cast<std::int64_t>(x) < 0 ? 0 - v : v;
}

TerrainBiome inlandScenarioBiome(std::uint64_t hash) {
  // Grassland takes four of the ten remainders and forest two. Moving a case changes the terrain
  // of worlds already reproducible from their coordinates.
  switch (hash % 10) {
    case 0:
    case 1: return TerrainBiome::forestAndJungle;
    case 2: return TerrainBiome::cobblestone;
    case 3: return TerrainBiome::desert;
    case 4: return TerrainBiome::swamp;
    case 5: return TerrainBiome::lakeAndRiver;
    default: return TerrainBiome::grassland;
  }
}

PlayerState scenarioPlayer(const std::string& id, std::string name, std::string color, bool isAI, std::int64_t reserve,
                           HexCoordinate home, const std::set<HexCoordinate>& discovered) {
  return PlayerState({.id = id,
                      .displayName = std::move(name),
                      .factionColorHex = std::move(color),
                      .isAI = isAI,
                      .lrBalance = reserve,
                      .homeBaseCoordinate = home,
                      .discoveredCoordinates = discovered});
}

}  // namespace tilora
