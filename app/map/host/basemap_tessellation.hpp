#pragma once
// The basemap of one geography tile made ready for the map camera: its fill
// rings cut into triangles in Web-Mercator metres (painted in order, each in
// its level's colour) and its shores, borders and rivers as polylines. Built
// once per tile, off the GUI thread, and kept by the map surface.
#include <cstdint>
#include <vector>

#include "app/camera/web_mercator.hpp"
#include "app/services/geography/geography_tile.hpp"

namespace tilora::app {

struct BasemapFill {
  SurfaceLevel level = SurfaceLevel::land;
  std::vector<MercatorPoint> vertices;
  std::vector<std::uint32_t> triangles;  // three indices per triangle
};

struct BasemapLine {
  int rank = 0;
  std::vector<MercatorPoint> points;
};

struct BasemapMesh {
  GeoTileKey key;
  // The tile rectangle's own level, under every fill.
  SurfaceLevel baseLevel = SurfaceLevel::ocean;
  std::vector<BasemapFill> fills;
  std::vector<BasemapLine> shores;
  std::vector<BasemapLine> borders;
  std::vector<BasemapLine> rivers;
  std::size_t triangleCount() const;
};

// Triangles of a simple polygon (either winding) by ear clipping; a ring
// that is not simple gets the triangles found before clipping stalled.
std::vector<std::uint32_t> triangulateRing(const std::vector<MercatorPoint>& ring);

BasemapMesh tessellateGeoTile(const GeoTile& tile);

}  // namespace tilora::app
