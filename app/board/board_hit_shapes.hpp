#pragma once
// The hit shapes of a painted board frame, one per painted tile in paint
// order (back to front), and the click hit test over them.
#include <optional>
#include <vector>

#include "core/clientmodels/board_gesture.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

struct ProjectedHexHitShape {
  HexCoordinate coordinate;
  // Centre of the raised top face, in canvas points.
  HexPoint2D topCenter;
  bool isPlayerOwned = false;
  // Convex hull of the prism's silhouette.
  std::vector<HexPoint2D> hullPoints2D;
  bool operator==(const ProjectedHexHitShape&) const = default;
};

struct HexBoardHitTest {
  HexBoardHitTest() = delete;
  static constexpr double ownTileSlop = 5;

  // The topmost shape holding the point; failing that the topmost own tile
  // whose hull holds it or lies within 5 points of it.
  static std::optional<HexCoordinate> hitTest(HexPoint2D point, const std::vector<ProjectedHexHitShape>& shapes);
};

}  // namespace tilora::app
