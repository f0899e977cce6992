#pragma once
// What the solo scenario builders share: the per-tile hash their biome
// choices read, the inland biome table two of them use, and the player record
// each seats. One copy, so the worlds of every mode stay reproducible alike.
#include <cstdint>
#include <set>
#include <string>

#include "core/model/hex_coordinate.hpp"
#include "core/model/player_state.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {

// |(q x 73856093) ^ (r x 19349663) ^ (salt x 83492791)| in wrapping 64-bit
// arithmetic; the sign is taken from the coordinate part alone, and negation
// is unsigned, so -2^63 reads as 2^63. A salt of 0 leaves the coordinate hash.
std::uint64_t scenarioTileHash(HexCoordinate c, std::int64_t salt = 0);

// The inland pick of a tile from its hash: forest for 0 and 1, then
// cobblestone, desert, swamp, lake, and grassland from 6 on.
TerrainBiome inlandScenarioBiome(std::uint64_t hash);

// A seated player: its identity, reserve and home, and the tiles it already
// knows (none unless given).
PlayerState scenarioPlayer(const std::string& id, std::string name, std::string color, bool isAI, std::int64_t reserve,
                           HexCoordinate home, const std::set<HexCoordinate>& discovered = {});

}  // namespace tilora
