// The board's click hit test.
#include "app/board/board_hit_shapes.hpp"

namespace tilora::app {

// Walks the shapes from last painted to first, once for exact hits and only then with the slop, so
// an own tile's margin never takes a click that lies inside another hull.
std::optional<HexCoordinate> HexBoardHitTest::hitTest(HexPoint2D point, const std::vector<ProjectedHexHitShape>& shapes) {
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (HexPolygon2D::contains(point, it->hullPoints2D)) return it->coordinate;
  }
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (it->isPlayerOwned && HexPolygon2D::contains(point, it->hullPoints2D, ownTileSlop)) return it->coordinate;
  }
  return std::nullopt;
}

}  // namespace tilora::app
