#pragma once
// The shapes one tile of the globe's geography comes in: shore rings with
// their nesting level, and river and border lines, all in degrees. The
// classifier reads them, and the map's basemap draws them.
#include <cstdint>
#include <vector>

#include "core/model/geo_coordinate.hpp"

namespace tilora::app {

// What lies at a point, by how deep it sits in the nesting of shorelines.
enum class SurfaceLevel : std::uint8_t { ocean = 0, land = 1, lake = 2, islandInLake = 3, pondInIsland = 4 };

// Water at this level (ocean, lake, pond) rather than ground.
constexpr bool isWaterLevel(SurfaceLevel level) { return (static_cast<int>(level) % 2) == 0; }

// A box of longitudes and latitudes. `west` above `east` wraps across the
// antimeridian.
struct GeoBox {
  double west = 0;
  double south = 0;
  double east = 0;
  double north = 0;
};

// A 1-degree cell of the globe: column 0 starts at longitude -180, row 0 at
// latitude -90.
struct GeoTileKey {
  int column = 0;
  int row = 0;

  static constexpr int columns = 360;
  static constexpr int rows = 180;

  // The tile holding a position; longitudes wrap, latitudes clamp to the poles.
  static GeoTileKey containing(GeoCoordinate point);
  double west() const { return column - 180.0; }
  double south() const { return row - 90.0; }
  int index() const { return row * columns + column; }
  constexpr bool operator==(const GeoTileKey&) const = default;
  constexpr auto operator<=>(const GeoTileKey&) const = default;
};

// A closed ring (the first point is not repeated). Everything inside it is at
// `level` or deeper, so filling a tile's rings in order, each with its
// level's colour, paints the tile.
struct GeoRing {
  SurfaceLevel level = SurfaceLevel::land;
  std::vector<GeoCoordinate> points;
};

// A shoreline piece, a river or a border as an open polyline. `rank` is the
// data's own class of the line: for shores the level of the land it bounds;
// for rivers 0 double-lined, 1-4 permanent (major to minor), 5-7
// intermittent, 8-10 canals; for borders 1 national, 2 internal, 3 maritime.
struct GeoLine {
  int rank = 0;
  std::vector<GeoCoordinate> points;
};

}  // namespace tilora::app
