// Tiles are read under the reader's lock and cached by key; two threads
// asking for the same missing tile may both read it, and the later copy
// wins (both are the same data).
#include "app/services/geography/geography_loader.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::app {

GeographyLoader::GeographyLoader(GeographyDataFiles files, std::size_t cachedTiles)
    : reader_(files), cache_(static_cast<std::int64_t>(cachedTiles)) {}

bool GeographyLoader::isAvailable() const { return reader_.isAvailable(); }

// A read that yields nothing is not cached, so the same key goes back to the reader on the next
// call.
std::shared_ptr<const GeoTile> GeographyLoader::tile(GeoTileKey key) {
  if (auto cached = cache_.value(key)) return *cached;
  auto read = reader_.readTile(key);
  if (read) cache_.setValue(read, key);
  return read;
}

std::vector<GeoTileKey> GeographyLoader::tileKeys(const GeoBox& box) {
  std::vector<GeoTileKey> keys;
  const double south = std::clamp(box.south, -90.0, 90.0);
  const double north = std::clamp(box.north, -90.0, 90.0);
  // Written as a negation so that a NaN latitude, which fails every comparison, also gives an
  // empty list.
  if (!(north >= south)) return keys;
  const int firstRow = GeoTileKey::containing({south, 0}).row;
  const int lastRow = GeoTileKey::containing({north, 0}).row;
  const int firstColumn = GeoTileKey::containing({0, box.west}).column;
  // A box across the antimeridian comes out negative here: west 179.5 and east -179.5 give columns
  // 359 and 0, so 0 - 359 + 1 = -358, and adding 360 below leaves the two columns 359 and 0.
  int columnCount = GeoTileKey::containing({0, box.east}).column - firstColumn + 1;
  // A full turn has to be caught by its width, because its ends fold onto one column: -180 to 180
  // would count as 1.
  if (box.east - box.west >= 360.0) {
    columnCount = GeoTileKey::columns;
  } else if (columnCount <= 0) {
    columnCount += GeoTileKey::columns;
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int i = 0; i < columnCount; ++i) keys.push_back({(firstColumn + i) % GeoTileKey::columns, row});
  }
  return keys;
}

std::vector<std::shared_ptr<const GeoTile>> GeographyLoader::tiles(const GeoBox& box) {
  std::vector<std::shared_ptr<const GeoTile>> out;
  for (GeoTileKey key : tileKeys(box)) {
    // Tiles that cannot be read are left out, so the result may be shorter than the key list and
    // does not line up with it.
    if (auto t = tile(key)) out.push_back(std::move(t));
  }
  return out;
}

std::optional<SurfaceLevel> GeographyLoader::levelAt(GeoCoordinate point) {
  auto t = tile(GeoTileKey::containing(point));
  if (!t) return std::nullopt;
  return t->levelAt(point);
}

}  // namespace tilora::app
