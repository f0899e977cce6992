// The trade routes' supply lines: a bowed rail track between the two end
// tiles with sleepers, rails, terminal nodes and a status badge. Shadows
// are faked with under-strokes and soft discs.
#include "app/board/diplomacy_overlay_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace tilora::app::TactileDiplomacyRenderer {
namespace {

// Draws each trade route as one quadratic curve stroked in layers, from wide dark under-strokes up
// to thin rails. drawTradeRouteSupplyLines finds the end points and drops routes that are out of
// view or too short, then drawRoute builds a single Curve and takes the track layers from it. The
// order of the blocks in drawRoute is the stacking order, with the end nodes and the badge last.
// Sleepers and rails are offset along normal() from points of at(), which keeps them centred on
// the stroked bed.
struct Curve {
  HexPoint2D s, c, e;
  HexPoint2D at(double t) const {
    const double u = 1 - t;
    return {u * u * s.x + 2 * t * u * c.x + t * t * e.x, u * u * s.y + 2 * t * u * c.y + t * t * e.y};
  }
  // The curve's derivative turned by a quarter and scaled to unit length. The floor of 0.001 keeps
  // the division finite where the derivative vanishes.
  HexPoint2D normal(double t) const {
    const double dx = 2 * (1 - t) * (c.x - s.x) + 2 * t * (e.x - c.x);
    const double dy = 2 * (1 - t) * (c.y - s.y) + 2 * t * (e.y - c.y);
    const double l = std::max(std::hypot(dx, dy), 0.001);
    return {-dy / l, dx / l};
  }
  // Equal offsets shift the whole curve; a larger controlDy also deepens the bow. With 4.5 and 5.5
  // the ends move by 4.5 and the middle by 5, half from the ends and half from the control point.
  BoardPath path(double dy = 0, double controlDy = 0) const {
    BoardPath p;
    p.moveTo({s.x, s.y + dy});
    p.quadTo({c.x, c.y + controlDy}, {e.x, e.y + dy});
    return p;
  }
};

StrokeStyle roundStyle(BoardColor color, double width) {
  return StrokeStyle{color, width, {}, 0, LineCap::round, LineJoin::round};
}

// Corners start at 30 degrees, so one points straight up and one straight down; an ry below rx
// flattens the ring as if seen at a slant.
std::vector<HexPoint2D> flatHexagon(HexPoint2D c, double rx, double ry) {
  std::vector<HexPoint2D> ring;
  ring.reserve(6);
  for (int k = 0; k < 6; ++k) {
    const double a = (30.0 + 60.0 * k) * std::numbers::pi / 180;
    ring.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return ring;
}

void drawGlow(BoardDisplayList& list, HexPoint2D center, double radius, BoardColor color) {
  BoardPath disc;
  disc.addCircle(center, radius);
  // The outer stop keeps the same red, green and blue, so the glow fades in opacity alone and
  // doesn't shift in hue.
  BoardColor clear = color;
  clear.alpha = 0;
  list.fill(std::move(disc), RadialGradient{center, radius, {{0, color}, {1, clear}}});
}

void drawTerminalNode(BoardDisplayList& list, HexPoint2D p, bool isPaused) {
  ScopedBoardSave save(list);
  const BoardColor glow = isPaused ? BoardColor{0.96, 0.62, 0.12, 0.70} : BoardColor{0.18, 0.85, 0.75, 0.85};
  drawGlow(list, {p.x, p.y + 1.5}, 6.2 + 5, {glow.red, glow.green, glow.blue, glow.alpha * 0.5});
  // The wider dark hexagon sits 1.8 lower and shows as a rim beneath the top, giving the node its
  // thickness.
  list.fillPolygon(flatHexagon({p.x, p.y + 1.8}, 6.2, 4.712), BoardColor{0.14, 0.18, 0.24, 0.96});
  const auto top = flatHexagon(p, 5.704, 4.34);
  list.fillPolygon(top, isPaused ? BoardColor{0.45, 0.34, 0.18, 0.96} : BoardColor{0.18, 0.77, 0.71, 0.92});
  list.strokePolygon(top, StrokeStyle{{0.88, 0.94, 0.98, 0.85}, 0.9});
  BoardPath light;
  light.addCircle(p, 2.3);
  list.fill(std::move(light), isPaused ? BoardColor{1.0, 0.66, 0.18, 1} : BoardColor{1.0, 0.92, 0.45, 1});
}

// The points a and b must be apart, since their distance divides below; the caller lets through
// only pairs more than 14 apart.
void drawRoute(BoardDisplayList& list, HexPoint2D a, HexPoint2D b, bool paused) {
  const double d = std::hypot(b.x - a.x, b.y - a.y);
  const HexPoint2D u{(b.x - a.x) / d, (b.y - a.y) / d};
  // The track stops short of each centre by 12% of the distance, at most 14: a distance of 100
  // gives 12. The nodes are still drawn at a and b themselves.
  const double k = std::min(0.12 * d, 14.0);
  const HexPoint2D s{a.x + k * u.x, a.y + k * u.y};
  const HexPoint2D e{b.x - k * u.x, b.y - k * u.y};
  // The control point lies h above the higher end, as y grows downwards. A distance of 100 gives
  // 28, raised to 30; 300 gives 84. Between level ends the curve itself rises only half of h.
  const double h = std::clamp(0.28 * d, 30.0, 140.0);
  const Curve curve{s, {(s.x + e.x) / 2, std::min(s.y, e.y) - h}, e};

  {
    ScopedBoardSave save(list);
    list.stroke(curve.path(4.5, 5.5), StrokeStyle{{0.02, 0.05, 0.09, 0.42}, 11.5, {}, 0, LineCap::round});
  }
  {
    ScopedBoardSave save(list);
    const BoardColor glow = paused ? BoardColor{0.95, 0.62, 0.14, 0.40} : BoardColor{0.18, 0.85, 0.75, 0.55};
    list.stroke(curve.path(1.5, 1.5), StrokeStyle{{glow.red, glow.green, glow.blue, glow.alpha * 0.45}, 16, {}, 0, LineCap::round});
    list.stroke(curve.path(), StrokeStyle{{0.12, 0.16, 0.21, 0.92}, 10, {}, 0, LineCap::round});
  }
  {
    ScopedBoardSave save(list);
    list.stroke(curve.path(), StrokeStyle{paused ? BoardColor{0.34, 0.30, 0.26, 0.90} : BoardColor{0.28, 0.34, 0.42, 0.94},
                                          7.4, {}, 0, LineCap::round});
  }
  {
    ScopedBoardSave save(list);
    // Sleepers sit at the inner steps only, leaving both ends bare: a distance of 200 gives n = 21
    // and so 20 sleepers.
    const int n = std::clamp(static_cast<int>(d / 9.5), 6, 36);
    BoardPath under, over;
    for (int i = 1; i < n; ++i) {
      const double t = static_cast<double>(i) / n;
      const HexPoint2D p = curve.at(t), w = curve.normal(t);
      under.moveTo({p.x - 3.8 * w.x, p.y - 3.8 * w.y + 0.8});
      under.lineTo({p.x + 3.8 * w.x, p.y + 3.8 * w.y + 0.8});
      over.moveTo({p.x - 3.8 * w.x, p.y - 3.8 * w.y});
      over.lineTo({p.x + 3.8 * w.x, p.y + 3.8 * w.y});
    }
    list.stroke(std::move(under), StrokeStyle{{0.26, 0.16, 0.08, 0.92}, 2.1});
    list.stroke(std::move(over), StrokeStyle{{0.56, 0.36, 0.20, 0.96}, 1.4});
  }
  {
    ScopedBoardSave save(list);
    // Each rail is a polyline, because a quadratic curve moved along its normals is in general no
    // longer quadratic. A distance of 200 gives 25 segments; the cap of 40 bounds the work on long
    // routes.
    const int m = std::clamp(static_cast<int>(d * 0.125), 12, 40);
    BoardPath left, right;
    for (int j = 0; j <= m; ++j) {
      const double t = static_cast<double>(j) / m;
      const HexPoint2D p = curve.at(t), w = curve.normal(t);
      const HexPoint2D l{p.x + 2.1 * w.x, p.y + 2.1 * w.y}, r{p.x - 2.1 * w.x, p.y - 2.1 * w.y};
      if (j == 0) {
        left.moveTo(l);
        right.moveTo(r);
      } else {
        left.lineTo(l);
        right.lineTo(r);
      }
    }
    StrokeStyle rail = roundStyle(paused ? BoardColor{0.88, 0.62, 0.24, 0.72} : BoardColor{0.82, 0.89, 0.95, 0.96}, 1.25);
    if (paused) rail.dashes = {5, 3.5};
    list.stroke(std::move(left), rail);
    list.stroke(std::move(right), rail);
    if (!paused) list.stroke(curve.path(), roundStyle({0.18, 0.88, 0.78, 0.34}, 1.1));
  }
  drawTerminalNode(list, a, paused);
  drawTerminalNode(list, b, paused);

  const HexPoint2D mid = curve.at(0.5);
  // Lifts the badge 12 above the middle of the curve, so the bow carries it clear of the straight
  // line between the tiles.
  const HexPoint2D m{mid.x, mid.y - 12};
  ScopedBoardSave save(list);
  const BoardRect badge{m.x - 17, m.y - 8.5, 34, 17};
  BoardPath shadow;
  shadow.addRoundedRect({badge.x - 1, badge.y + 1, badge.width + 2, badge.height + 2}, 9.5);
  list.fill(std::move(shadow), BoardColor{0, 0, 0, 0.65 * 0.4});
  BoardPath capsule;
  capsule.addRoundedRect(badge, 8.5);
  // Passed without a move because the outline below still needs the path.
  list.fill(capsule, BoardColor{0.04, 0.10, 0.15, 0.92});
  list.stroke(std::move(capsule), StrokeStyle{paused ? BoardColor{0.98, 0.65, 0.16, 0.92} : BoardColor{0.18, 0.82, 0.74, 0.95}, 1.2});
  if (paused) {
    BoardPath bars;
    bars.addRect({m.x - 4, m.y - 3.5, 2.5, 7});
    bars.addRect({m.x + 1.5, m.y - 3.5, 2.5, 7});
    list.fill(std::move(bars), BoardColor{1.0, 0.68, 0.22, 1});
  } else {
    BoardPath arrows;
    arrows.addPolygon({{m.x - 7, m.y}, {m.x - 3, m.y - 3.2}, {m.x - 3, m.y + 3.2}});
    arrows.addPolygon({{m.x + 7, m.y}, {m.x + 3, m.y - 3.2}, {m.x + 3, m.y + 3.2}});
    list.fill(std::move(arrows), BoardColor{1.0, 0.88, 0.35, 1});
    BoardPath dot;
    dot.addCircle(m, 1.5);
    list.fill(std::move(dot), BoardColor{0.28, 0.95, 0.88, 1});
  }
}

}  // namespace

void drawTradeRouteSupplyLines(const BoardFrameContext& frame, const std::vector<ProjectedRouteTile>& projectedTiles) {
  if (!frame.scene.engine || frame.scene.engine->tradeRoutes().empty()) return;
  const GameWorldEngine& engine = *frame.scene.engine;
  std::unordered_map<HexCoordinate, HexPoint2D> raisedCentres;
  raisedCentres.reserve(projectedTiles.size());
  for (const ProjectedRouteTile& tile : projectedTiles) {
    // Subtracting the extrusion puts the end on the raised top face instead of the ground.
    raisedCentres[tile.coordinate] = {tile.centerScreen.x, tile.centerScreen.y - tile.totalExtrusionPx};
  }
  // An end tile that was not projected falls back to its ground centre through the camera, so a
  // route can still run out of view towards it. Without a canvas point the route is skipped.
  auto endPoint = [&](HexCoordinate c) -> std::optional<HexPoint2D> {
    if (const auto it = raisedCentres.find(c); it != raisedCentres.end()) return it->second;
    return frame.toCanvas(c.centerCoordinate(engine.gridAnchor(), 0, 0));
  };
  // The negative inset widens the bounds by 160 on each side; a route stays when at least one end
  // lies within.
  const BoardRect near = frame.bounds.insetBy(-160, -160);
  for (const TradeRoute& route : engine.tradeRoutes()) {
    const auto a = endPoint(route.sourceCoordinate());
    const auto b = endPoint(route.destinationCoordinate());
    if (!a || !b) continue;
    if (!near.contains(*a) && !near.contains(*b)) continue;
    // Written as a negated comparison so that a NaN distance is dropped too.
    if (!(std::hypot(b->x - a->x, b->y - a->y) > 14)) continue;
    drawRoute(frame.list, *a, *b, isPaused(route.status));
  }
}

}  // namespace tilora::app::TactileDiplomacyRenderer
