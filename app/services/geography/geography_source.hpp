#pragma once
// Where the map's basemap and the geography classifier read the globe's
// shorelines, rivers and borders: the installed data behind a cache in the
// program (GeographyLoader), a test's own tiles elsewhere. Safe to call from
// any thread.
#include <memory>
#include <optional>
#include <vector>

#include "app/services/geography/geography_tile.hpp"
#include "app/services/geography/geography_types.hpp"
#include "core/model/geo_coordinate.hpp"

namespace tilora::app {

class GeographySource {
 public:
  virtual ~GeographySource() = default;

  // Whether there is shoreline data to read.
  virtual bool isAvailable() const = 0;
  // The tile; none without data.
  virtual std::shared_ptr<const GeoTile> tile(GeoTileKey key) = 0;
  // The tiles overlapping a box (west above east wraps across the
  // antimeridian), south-west first, row by row.
  virtual std::vector<std::shared_ptr<const GeoTile>> tiles(const GeoBox& box) = 0;
  // What lies at a point; none without data.
  virtual std::optional<SurfaceLevel> levelAt(GeoCoordinate point) = 0;
};

}  // namespace tilora::app
