#pragma once
// The one way into the globe's shorelines, rivers and borders: tiles of
// 1 degree read on first use and kept in a least-recently-used cache. Safe to
// call from any thread; the map's basemap and the geography classifier share
// the program's one loader, which the composition root builds.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "app/services/geography/geography_source.hpp"
#include "app/services/geography/geography_tile.hpp"
#include "app/services/geography/shore_data_reader.hpp"
#include "core/model/lru_cache.hpp"

namespace tilora::app {

struct GeoTileKeyHash {
  std::size_t operator()(const GeoTileKey& key) const { return std::hash<int>()(key.index()); }
};

class GeographyLoader final : public GeographySource {
 public:
  // Keeps at most `cachedTiles` tiles in memory.
  explicit GeographyLoader(GeographyDataFiles files = GeographyDataFiles::installed(), std::size_t cachedTiles = 256);

  // Whether the shoreline data could be opened.
  bool isAvailable() const override;

  // The tile, read on first use; none without data.
  std::shared_ptr<const GeoTile> tile(GeoTileKey key) override;
  // The tiles overlapping a box (west above east wraps across the
  // antimeridian), south-west first, row by row.
  std::vector<std::shared_ptr<const GeoTile>> tiles(const GeoBox& box) override;
  // The tile keys a box overlaps, in the same order.
  static std::vector<GeoTileKey> tileKeys(const GeoBox& box);

  // What lies at a point; none without data.
  std::optional<SurfaceLevel> levelAt(GeoCoordinate point) override;

 private:
  ShoreDataReader reader_;
  LRUCache<GeoTileKey, std::shared_ptr<const GeoTile>, GeoTileKeyHash> cache_;
};

}  // namespace tilora::app
