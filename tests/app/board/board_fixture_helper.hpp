#pragma once
// Small fixtures of the board painter tests: hexagon rings in the tile
// painter's corner order, tiles, and the bounds of recorded commands.
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <numbers>
#include <vector>

#include "app/board/vector_pen.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app::testing {

// Corner k at 60k - 30 degrees counter-clockwise from east, on a y-down
// canvas: corner 0 lower right, 1 upper right, 2 top, ...
inline std::vector<QPointF> hexRing(QPointF c, double r) {
  std::vector<QPointF> ring;
  for (int k = 0; k < 6; ++k) {
    const double a = (60.0 * k - 30) * std::numbers::pi / 180;
    ring.emplace_back(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
  }
  return ring;
}

inline HexTile ownedTile(HexCoordinate at, const std::string& owner = "me", std::int64_t lr = 3) {
  return HexTile(at, TileOwnership::owned(owner), TerrainBiome::grassland, ResourceBundle(), lr);
}

inline QRectF unionBounds(const RecordingSink& s) {
  QRectF b;
  for (const auto& f : s.fills) b = b.united(f.path.boundingRect());
  for (const auto& k : s.strokes) b = b.united(k.path.boundingRect());
  return b;
}

inline bool sameColor(const BoardColor& a, const BoardColor& b, double eps = 1e-6) {
  return std::abs(a.red - b.red) < eps && std::abs(a.green - b.green) < eps && std::abs(a.blue - b.blue) < eps &&
         std::abs(a.alpha - b.alpha) < eps;
}

}  // namespace tilora::app::testing
