// The lattice hash is the first half of the MurmurHash3 64-bit finaliser
// over the cell's coordinates and the seed, in wrapping arithmetic.
#include "app/services/geography/terrain_fallback.hpp"

#include <cmath>

namespace tilora::app {
namespace {

double latticeValue(std::int64_t i, std::int64_t j, std::uint64_t seed) {
  std::uint64_t v = (static_cast<std::uint64_t>(i) * 73856093ULL) ^ (static_cast<std::uint64_t>(j) * 19349663ULL) ^
                    (seed * 0x9E3779B97F4A7C15ULL);
  v ^= v >> 33;
  v *= 0xFF51AFD7ED558CCDULL;
  v ^= v >> 33;
  return static_cast<double>(v % 10000ULL) / 10000.0;
}

}  // namespace

double coherentRegionNoise(double q, double r, std::uint64_t seed) {
  const auto x0 = static_cast<std::int64_t>(std::floor(q));
  const auto y0 = static_cast<std::int64_t>(std::floor(r));
  const double fx = q - static_cast<double>(x0);
  const double fy = r - static_cast<double>(y0);
  const double sx = fx * fx * (3 - 2 * fx);
  const double sy = fy * fy * (3 - 2 * fy);
  const double bottom = (1 - sx) * latticeValue(x0, y0, seed) + sx * latticeValue(x0 + 1, y0, seed);
  const double top = (1 - sx) * latticeValue(x0, y0 + 1, seed) + sx * latticeValue(x0 + 1, y0 + 1, seed);
  return (1 - sy) * bottom + sy * top;
}

HexCoordinate canonicalHexAt(GeoCoordinate position) {
  return HexCoordinate::from(position, {HexCoordinate::gridBandLatitude(position.latitude), 0.0});
}

HexCoordinate canonicalHexOf(HexCoordinate tile, std::optional<GeoCoordinate> anchor) {
  if (!anchor) return tile;
  return tile.canonicalGlobalCoordinate(*anchor);
}

TerrainBiome terrestrialFallbackBiome(HexCoordinate canonical) {
  const double q = static_cast<double>(canonical.q);
  const double r = static_cast<double>(canonical.r);
  const double forest = coherentRegionNoise(0.34 * q, 0.34 * r, 101);
  const double stone = coherentRegionNoise(0.28 * q + 11.3, 0.28 * r - 7.1, 277);
  // A value that is not a number fails both tests and falls to grassland.
  if (stone > 0.63) return TerrainBiome::cobblestone;
  if (forest > 0.56) return TerrainBiome::forestAndJungle;
  return TerrainBiome::grassland;
}

}  // namespace tilora::app
