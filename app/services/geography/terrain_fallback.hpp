#pragma once
// The deterministic terrain of a place the map says nothing about: smooth
// value noise over the canonical hex grid, so the same place gets the same
// biome on every device and neighbouring cells mostly agree.
#include <cstdint>
#include <optional>

#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

// Smooth value noise on the integer lattice, in [0, 0.9999].
double coherentRegionNoise(double q, double r, std::uint64_t seed);

// The canonical hex of a tile: its centre around `anchor`, located in the
// grid anchored at that centre's quarter-degree latitude band on the prime
// meridian. Without an anchor the tile is taken to be canonical already.
HexCoordinate canonicalHexOf(HexCoordinate tile, std::optional<GeoCoordinate> anchor);
// The canonical hex holding a position.
HexCoordinate canonicalHexAt(GeoCoordinate position);

// Cobblestone, forest or grassland from two noise values of the canonical hex.
TerrainBiome terrestrialFallbackBiome(HexCoordinate canonical);

}  // namespace tilora::app
