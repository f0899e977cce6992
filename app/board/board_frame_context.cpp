// The painters' shared helpers and the per-frame resolvers.
#include "app/board/board_frame_context.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tilora::app {
namespace HexBoardRenderer {

// Turns hexes and ground coordinates into canvas points for the layer painters. A hex is looked up
// among the frame's projected tiles first, which puts overlays on its raised top face; one the
// frame does not hold is projected from its ground position, without lift. The tile map must
// therefore be filled before a layer resolves anything.
std::vector<HexPoint2D> ProjectedTile::topOuter() const { return raised(outerBase, topLift()); }

std::vector<HexPoint2D> ProjectedTile::topInner() const { return raised(innerBase, topLift()); }

void appendPolygonSubpath(BoardPath& path, const std::vector<HexPoint2D>& points) { path.addPolygon(points); }

std::vector<HexPoint2D> raised(const std::vector<HexPoint2D>& points, double lift) {
  std::vector<HexPoint2D> result;
  result.reserve(points.size());
  // Canvas y grows downwards, so lifting subtracts: y 100 with a lift of 12 becomes 88.
  for (const HexPoint2D& p : points) result.push_back({p.x, p.y - lift});
  return result;
}

std::vector<HexPoint2D> scaledAbout(const std::vector<HexPoint2D>& points, HexPoint2D center, double factor) {
  std::vector<HexPoint2D> result;
  result.reserve(points.size());
  for (const HexPoint2D& p : points) {
    // With the centre at x 50 and a factor of 0.5, a point at x 90 moves to 70; a factor of 1
    // changes nothing.
    result.push_back({center.x + (p.x - center.x) * factor, center.y + (p.y - center.y) * factor});
  }
  return result;
}

}  // namespace HexBoardRenderer

std::optional<HexPoint2D> BoardFrameContext::toCanvas(GeoCoordinate coordinate) const {
  const std::optional<ScreenPoint> p = camera.project(coordinate);
  if (!p) return std::nullopt;
  return HexPoint2D{p->x, p->y};
}

std::optional<HexPoint2D> BoardFrameContext::tryResolveTopCenter(HexCoordinate coordinate) const {
  if (const auto it = byCoord.find(coordinate); it != byCoord.end()) return it->second->topCenter();
  return toCanvas(coordinate.centerCoordinate(scene.anchorCoordinate, 0, 0));
}

HexPoint2D BoardFrameContext::resolveTopCenter(HexCoordinate coordinate) const {
  // A point the camera cannot see lies far off screen, where every painter
  // culls it.
  return tryResolveTopCenter(coordinate).value_or(HexPoint2D{-1e6, -1e6});
}

HexBoardRenderer::ResolvedHexPolygon BoardFrameContext::resolveHexPolygon(HexCoordinate coordinate) const {
  if (const auto it = byCoord.find(coordinate); it != byCoord.end()) {
    const HexBoardRenderer::ProjectedTile& tile = *it->second;
    return {tile.topOuter(), tile.topCenter(), tile.radiusPx};
  }
  HexBoardRenderer::ResolvedHexPolygon result;
  result.center = toCanvas(coordinate.centerCoordinate(scene.anchorCoordinate, 0, 0)).value_or(HexPoint2D{-1e6, -1e6});
  for (const GeoCoordinate& corner : coordinate.polygonVertices(scene.anchorCoordinate, 0.97, 0, 0)) {
    // Corners that cannot be projected are dropped, so the ring may hold fewer than six points;
    // callers that need a whole hex check its size.
    if (const auto p = toCanvas(corner)) result.ring.push_back(*p);
  }
  for (const HexPoint2D& p : result.ring) {
    // The radius is the distance to the farthest corner, since perspective leaves the corners at
    // unequal distances.
    result.radius = std::max(result.radius, std::hypot(p.x - result.center.x, p.y - result.center.y));
  }
  // With no corner in view the radius would stay 0, and sizes derived from it would collapse.
  if (result.ring.empty()) result.radius = 28;
  return result;
}

HexBoardRenderer::TopCenterResolver BoardFrameContext::topCenterResolver() const {
  // The resolver holds a pointer to this context, so it must not be called once the context is
  // gone.
  return [this](HexCoordinate c) { return resolveTopCenter(c); };
}

HexBoardRenderer::HexPolygonResolver BoardFrameContext::hexPolygonResolver() const {
  return [this](HexCoordinate c) { return resolveHexPolygon(c); };
}

HexTile BoardFrameContext::tileOrWild(HexCoordinate coordinate) const {
  if (!scene.engine) return HexTile::generateWildTile(coordinate);
  if (const HexTile* stored = scene.engine->tiles().find(coordinate)) return *stored;
  // The const look-up generates the wild tile without storing it.
  return std::as_const(*scene.engine).tile(coordinate);
}

}  // namespace tilora::app
