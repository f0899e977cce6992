#pragma once
// The geography of one 1-degree tile, as read from the shoreline, river and
// border data: fill rings for painting, the shore pieces for stroking and
// for point look-ups, rivers and borders. Immutable once built, so tiles are
// shared between threads without locks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/services/geography/geography_types.hpp"

namespace tilora::app {

class GeoTile {
 public:
  // One clipped shore piece in the tile's own units (0...65535 across the
  // tile, from its south-west corner); `closed` pieces lie wholly inside.
  struct ShorePiece {
    int level = 1;
    bool closed = false;
    std::vector<std::uint16_t> x;
    std::vector<std::uint16_t> y;
  };
  // Levels at the corners: south-west, south-east, north-east, north-west.
  using CornerLevels = std::array<int, 4>;

  GeoTile(GeoTileKey key, CornerLevels corners, std::vector<ShorePiece> pieces, std::vector<GeoLine> rivers,
          std::vector<GeoLine> borders);

  GeoTileKey key() const { return key_; }
  GeoBox bounds() const;

  // What lies at a point inside the tile (clamped to it).
  SurfaceLevel levelAt(GeoCoordinate point) const;

  // Rings to fill in order over an ocean-coloured tile; the tile rectangle
  // itself comes first when the tile lies on land.
  const std::vector<GeoRing>& fillRings() const { return fillRings_; }
  // Shorelines as lines, for outlines.
  const std::vector<GeoLine>& shorelines() const { return shorelines_; }
  const std::vector<GeoLine>& rivers() const { return rivers_; }
  const std::vector<GeoLine>& borders() const { return borders_; }

  // Bytes held by the tile, for the loader's budget.
  std::size_t memoryBytes() const;

  static constexpr int unitsPerDegree = 65535;

 private:
  GeoTileKey key_;
  CornerLevels corners_;
  std::vector<ShorePiece> pieces_;
  std::vector<GeoRing> fillRings_;
  std::vector<GeoLine> shorelines_;
  std::vector<GeoLine> rivers_;
  std::vector<GeoLine> borders_;

  void buildFillRings();
  GeoCoordinate toDegrees(double x, double y) const;
};

}  // namespace tilora::app
