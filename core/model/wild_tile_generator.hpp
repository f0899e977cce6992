#pragma once
// Derivation of untouched tiles from their coordinate. Every step is plain
// wrapping unsigned arithmetic so that all devices and runs agree.
#include <cstdint>

#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resources.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {

// The per-coordinate hash behind a wild tile's biome and resources: the
// first three steps of the MurmurHash3 64-bit finaliser.
std::uint64_t wildTileHash(HexCoordinate coordinate);

}  // namespace tilora
