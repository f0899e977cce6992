#pragma once
// The usable extent of the hex grid. Cells beyond it exist as numbers only:
// `HexCoordinate::axialRound` refuses to produce them, and commands naming
// them are refused before any rule runs grid arithmetic on them.
#include <cstdint>

#include "core/model/hex_coordinate.hpp"

namespace tilora::hex_grid {

// The largest |q| and |r| of the usable grid: far beyond any cell on Earth,
// and small enough that cube components, distances, neighbours, shard indexes
// and the real-number steps of a line stay exact and in range.
inline constexpr std::int64_t maxAxialMagnitude = std::int64_t{1} << 40;

// Both components within maxAxialMagnitude.
constexpr bool isUsable(HexCoordinate c) {
  return c.q >= -maxAxialMagnitude && c.q <= maxAxialMagnitude && c.r >= -maxAxialMagnitude && c.r <= maxAxialMagnitude;
}

}  // namespace tilora::hex_grid
