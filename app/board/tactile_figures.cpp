// The walker's avatar and the trade caravan; see tactile_figures.hpp.
#include "app/board/tactile_figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

using std::numbers::pi;
// Draws two figures straight from vector shapes: a floating, lit crystal for the walker and a
// small train for trade cargo. The crystal is built as 3D points, shaded face by face, flattened
// by a local projection and painted back faces first. The train places its engine and cars by
// curve parameter on one arc, and cargoSequence can supply the car order it expects. All motion
// comes from phases and progress passed in, so nothing carries over between frames.
constexpr double deg = pi / 180;

// Avatar space in pixels, relative to its ground point: x runs right, y runs down the screen along
// the ground, z is height.
struct Point3 {
  double x = 0, y = 0, z = 0;
  Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Point3 operator*(double k) const { return {x * k, y * k, z * k}; }
  double dot(const Point3& o) const { return x * o.x + y * o.y + z * o.z; }
  Point3 cross(const Point3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  Point3 normalized() const {
    // The floor on the length avoids a division by zero, so a zero vector comes back as zero
    // instead of NaN.
    const double len = std::max(std::sqrt(dot(*this)), 0.00001);
    return {x / len, y / len, z / len};
  }
};

// One crystal face, already projected to the screen and coloured, so the batch painter needs no 3D
// data.
struct CrystalTriangle {
  std::array<QPointF, 3> pts;
  BoardColor fill, stroke;
  double facing = 0;
};

QPainterPath ellipseAround(QPointF c, double rx, double ry) { return VectorPen::ellipse(QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry)); }

PenStroke roundPen(double width) { return PenStroke{width, PenCap::round, PenJoin::round, {}, 0}; }

// Paints in the order given, without sorting by depth; the caller must pass the back faces first.
void drawCrystalBatch(VectorPen& pen, const std::vector<CrystalTriangle>& batch, double width) {
  for (const auto& tri : batch) {
    const QPainterPath path = VectorPen::polygon({tri.pts[0], tri.pts[1], tri.pts[2]});
    pen.fill(path, tri.fill);
    pen.stroke(path, tri.stroke, PenStroke{width, PenCap::butt, PenJoin::round, {}, 0});
  }
}

struct CargoLook {
  BoardColor top, body, accent;
};

// Stone leaves the switch for the grey look after it, which also serves any value outside the
// listed cases.
CargoLook cargoLook(ResourceType r) {
  switch (r) {
    case ResourceType::wood:
      return {rgba(0.66, 0.40, 0.20, 0.98), rgba(0.44, 0.25, 0.11, 0.98), rgba(0.84, 0.60, 0.34, 0.92)};
    case ResourceType::water:
      return {rgba(0.22, 0.76, 0.98, 0.98), rgba(0.05, 0.48, 0.76, 0.98), rgba(0.78, 0.96, 1.0, 0.94)};
    case ResourceType::stone: break;
  }
  return {rgba(0.64, 0.70, 0.78, 0.98), rgba(0.40, 0.46, 0.54, 0.98), rgba(0.86, 0.90, 0.95, 0.90)};
}

QPainterPath rectPath(const QRectF& r) {
  QPainterPath p;
  p.addRect(r);
  return p;
}

}  // namespace

// A tile radius of 34 gives scale 1. Smaller or larger tiles stop at 0.84 and 1.36, so a radius of
// 20 or 60 hits a limit.
double TactileFigures::avatarSize(double radiusPx) { return std::clamp(radiusPx / 34, 0.84, 1.36); }
double TactileFigures::avatarPitchDegrees(double pitch) { return std::clamp(pitch, 0.0, 75.0); }

// Paints from the ground up: shadow, ripple, base rings, heading arrow, glow, crystal, sparkle.
// Later layers cover earlier ones, so the order matters. The inactive case returns before the pen
// is saved, which keeps save and restore paired.
void TactileFigures::drawLowPoly3DAvatar(VectorPen& pen, QPointF at, std::optional<double> headingDegrees,
                                         double cameraHeadingDegrees, double cameraPitchDegrees, double radiusPx,
                                         bool isStrideActive, double walkBobPhase, double ambientPhase,
                                         const std::string& avatarColorHex) {
  if (!isStrideActive) return;
  pen.save();
  const RGBComponents c = FactionColorPreset::rgbComponents(avatarColorHex);
  const double s = avatarSize(radiusPx);
  const double p = avatarPitchDegrees(cameraPitchDegrees) * deg;
  // q flattens ground circles as the camera tilts, from 1 at pitch 0 to 0.5 at 75 degrees. v
  // stretches heights over the same range, from 0.82 to about 1.05.
  const double q = std::max(std::cos(0.8 * p), 0.46), v = 0.82 + 0.24 * std::sin(p);
  const double u = std::sin(2.4 * ambientPhase) * 0.5 + 0.5, b = std::sin(walkBobPhase);

  const QPointF shadowCenter(at.x(), at.y() + 0.8 * s);
  const std::array<std::pair<double, double>, 3> shadows{{{12.2, 0.1}, {8.4, 0.16}, {4.8, 0.22}}};
  for (auto [radius, alpha] : shadows) {
    // The same bob that lifts the crystal shrinks its shadow, by 12% at the top of the step.
    const double rr = radius * s * (1 - 0.12 * b);
    pen.fill(ellipseAround(shadowCenter, rr, rr * q), rgba(0.02, 0.05, 0.1, alpha));
  }
  // The fractional part restarts the ripple each time the phase grows by pi; its alpha reaches 0
  // as it wraps, hiding the jump.
  const double ripple = ambientPhase / pi - std::floor(ambientPhase / pi);
  const double rippleR = (10.8 + 7.4 * ripple) * s;
  pen.stroke(ellipseAround(at, rippleR, rippleR * q), rgba(0.2, 0.94, 0.58, (1 - ripple) * 0.52), solidStroke(1.5 * s));
  const QPainterPath base = ellipseAround(at, 10.6 * s, 10.6 * s * q);
  pen.fill(base, rgba(0.15, 0.86, 0.52, 0.13 + 0.05 * u));
  pen.stroke(base, rgba(0.22, 0.95, 0.62, 0.92), solidStroke(2 * s));
  pen.stroke(ellipseAround(at, 6.2 * s, 6.2 * s * q), rgba(c.r, c.g, c.b, 0.45 + 0.22 * u), solidStroke(1.15 * s));

  if (headingDegrees) {
    // Taking off the camera heading keeps the arrow right on a turned map. A result of 0 points up
    // the screen.
    const double th = (*headingDegrees - cameraHeadingDegrees) * deg;
    // Maps a steps sideways and d steps forward to the screen. The squash by q comes after the
    // turn, so the arrow lies flat on the ground at any heading.
    auto frame = [&](double a, double d) {
      return QPointF(at.x() + d * std::sin(th) + a * std::cos(th), at.y() + (a * std::sin(th) - d * std::cos(th)) * q);
    };
    std::vector<QPointF> arc;
    for (int k = 0; k <= 12; ++k) {
      // Thirteen points spread from -38 to 38 degrees around the heading.
      const double phi = (-38 + k * 76.0 / 12) * deg;
      arc.emplace_back(at.x() + 13.4 * s * std::sin(th + phi), at.y() - 13.4 * s * std::cos(th + phi) * q);
    }
    const QPainterPath arcPath = VectorPen::polygon(arc, false);
    pen.stroke(arcPath, rgba(0.16, 0.9, 0.56, 0.3), roundPen(4 * s));
    pen.stroke(arcPath, rgba(0.38, 1, 0.74, 0.94), roundPen(1.8 * s));
    const QPainterPath head =
        VectorPen::polygon({frame(0, 21.2 * s), frame(4.6 * s, 14.6 * s), frame(0, 16.4 * s), frame(-4.6 * s, 14.6 * s)});
    pen.fill(head, rgba(0.32, 0.99, 0.7, 0.96));
    pen.stroke(head, rgba(1, 1, 1, 0.9), roundPen(0.9 * s));
  }

  // Heights of the lower tip, the widest ring and the upper tip. The latter two build on hb, so
  // the crystal bobs without changing shape. At the lowest bob hb is still 5.2 * s, clear of the
  // ground.
  const double hb = 7.4 * s + 2.2 * s * b, hg = 7.4 * s + hb, ht = 17.6 * s + hb;
  auto project = [&](const Point3& pt) { return QPointF(at.x() + pt.x, at.y() + pt.y * q - pt.z * v); };
  const QPointF glowCenter(at.x(), at.y() - hg * v);
  pen.fill(ellipseAround(glowCenter, 13 * s, 0.92 * 13 * s), rgba(c.r, c.g, c.b, 0.1 + 0.04 * u));
  pen.fill(ellipseAround(glowCenter, 8.2 * s, 0.92 * 8.2 * s), rgba(c.r, c.g, c.b, 0.18 + 0.06 * u));

  // Subtracting the camera heading ties the crystal to the map as the view turns; the ambient term
  // adds a slow spin.
  const double omega = -cameraHeadingDegrees * deg + 0.6 * ambientPhase;
  std::array<Point3, 4> girdle;
  for (int k = 0; k < 4; ++k) {
    const double ang = omega + k * pi / 2;
    girdle[std::size_t(k)] = {6.2 * s * std::cos(ang), 6.2 * s * std::sin(ang), hg};
  }
  const Point3 top{0, 0, ht}, bottom{0, 0, hb}, centre{0, 0, hg};
  const Point3 light = Point3{-0.52, -0.45, 0.72}.normalized();
  // Direction towards the viewer. Moving a point along (0, v, q) leaves its projected position
  // unchanged, since v * q - q * v is 0. It must change together with project, or front and back
  // faces will be told apart wrongly.
  const Point3 view = Point3{0, v, q}.normalized();
  // Halfway between light and view; faces whose normal lies near it get the sharp highlight.
  const Point3 half = (light + view).normalized();
  std::vector<CrystalTriangle> front, back;
  auto face = [&](const Point3& tip, const Point3& g1, const Point3& g2) {
    Point3 n = (g1 - tip).cross(g2 - tip).normalized();
    const Point3 centroid = (tip + g1 + g2) * (1.0 / 3);
    // Turns the normal outwards, away from the crystal's centre, so the order in which corners are
    // passed does not affect lighting or facing.
    if (n.dot(centroid - centre) < 0) n = n * -1;
    const double f = n.dot(view);
    const double d = std::clamp(n.dot(light), -1.0, 1.0);
    // Even a face turned fully from the light keeps 44% of its colour, because lambert stops at 0
    // and t starts at 0.44.
    const double lambert = std::max(0.35 + 0.65 * d, 0.0);
    const double t = 0.44 + 0.56 * lambert;
    const double h = std::min(0.72 * std::pow(std::max(n.dot(half), 0.0), 12) + std::max(0.55 * (d - 0.15), 0.0), 1.0);
    // Darkens the channel by t, then blends it towards white by h. With ch 0.5, t 0.8 and h 0.25
    // the result is 0.4 + 0.6 * 0.25 = 0.55.
    auto shade = [&](double ch) { return ch * t + (1 - ch * t) * h; };
    CrystalTriangle tri{{project(tip), project(g1), project(g2)}, {}, {}, f};
    // Edge-on faces count as back faces. Those are nearly transparent, so the far side shows
    // faintly through the crystal.
    if (f > 0) {
      tri.fill = rgba(shade(c.r), shade(c.g), shade(c.b), 0.94);
      tri.stroke = rgba(std::min(0.65 + 0.35 * c.r, 1.0), std::min(0.65 + 0.35 * c.g, 1.0), std::min(0.65 + 0.35 * c.b, 1.0), 0.82);
      front.push_back(tri);
    } else {
      tri.fill = rgba(shade(c.r), shade(c.g), shade(c.b), 0.24);
      tri.stroke = rgba(c.r, c.g, c.b, 0.22);
      back.push_back(tri);
    }
  };
  // Each side of the ring yields one upper and one lower face, eight in all; the modulo joins the
  // last corner to the first.
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t j = (k + 1) % 4;
    face(top, girdle[k], girdle[j]);
    face(bottom, girdle[j], girdle[k]);
  }
  // The shape is convex, so faces within one batch do not overlap on screen. Back before front is
  // all the ordering needed.
  drawCrystalBatch(pen, back, 0.5 * s);
  drawCrystalBatch(pen, front, 0.85 * s);

  const QPointF tipPoint(at.x(), at.y() - ht * v);
  const double arm = (3 + 0.9 * u) * s;
  QPainterPath cross = VectorPen::line({tipPoint.x() - arm, tipPoint.y()}, {tipPoint.x() + arm, tipPoint.y()});
  cross.addPath(VectorPen::line({tipPoint.x(), tipPoint.y() - arm}, {tipPoint.x(), tipPoint.y() + arm}));
  pen.stroke(cross, rgba(1, 1, 1, 0.72 + 0.18 * u), PenStroke{s, PenCap::round, PenJoin::miter, {}, 0});
  pen.fill(VectorPen::circle(tipPoint, 1.25 * s), rgba(1, 1, 1, 0.96));
  pen.restore();
}

// The first entry becomes the car next to the engine. Wood needs at least 1 to earn a car, while
// stone and water need only a positive amount.
std::vector<ResourceType> TactileFigures::cargoSequence(const ResourceBundle& bundle) {
  std::vector<ResourceType> out;
  if (bundle[ResourceType::wood] >= 1) out.push_back(ResourceType::wood);
  if (bundle[ResourceType::stone] > 0) out.push_back(ResourceType::stone);
  if (bundle[ResourceType::water] > 0) out.push_back(ResourceType::water);
  return out;
}

// Runs the train along an arc between two points, or back along it when reversed. Ends 18 pixels
// apart or less draw nothing, which also keeps the division by d valid.
void TactileFigures::drawTradeCaravanTrain(VectorPen& pen, QPointF start, QPointF end,
                                           const std::vector<ResourceType>& cargo, double progress, bool isReversed,
                                           bool isPaused, double scale) {
  const double d = std::hypot(end.x() - start.x(), end.y() - start.y());
  if (!(d > 18)) return;
  pen.save();
  const QPointF u = (end - start) / d;
  // Pulls both ends of the track inwards, by 12 at a distance of 100 and never by more than 14.
  const double inset = std::min(0.12 * d, 14.0);
  const QPointF s = start + u * inset, e = end - u * inset;
  const double h = std::clamp(0.28 * d, 30.0, 140.0);
  const QPointF c((s.x() + e.x()) / 2, std::min(s.y(), e.y()) - h);
  auto point = [&](double t) { return s * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + e * (t * t); };
  auto angle = [&](double t) {
    // Tangent of the track, which always runs from s to e. A reversed train travels against it,
    // hence the half turn.
    const QPointF dv = (c - s) * (2 * (1 - t)) + (e - c) * (2 * t);
    return std::atan2(dv.y(), dv.x()) + (isReversed ? pi : 0);
  };
  const std::size_t cars = std::min<std::size_t>(cargo.size(), 3);
  // Gap between cars in curve parameter, not pixels. At scale 1 a distance of 200 gives 0.0625;
  // 100 would give 0.125 and is held to 0.085.
  const double spacing = std::clamp(12.5 * scale / std::max(d, 40.0), 0.032, 0.085);
  const double engineAt = isReversed ? 1 - progress : progress;
  const double k = scale;
  // Hides whatever is near the ends, so cars appear and vanish one by one. With the engine at 0.05
  // and a gap of 0.0625, the first car is still hidden.
  auto onTrack = [](double t) { return t >= 0.03 && t <= 0.97; };

  // Counts down from the last car so that those nearer the engine paint over those behind. Testing
  // before the decrement keeps the unsigned index from wrapping at zero.
  for (std::size_t n = cars; n-- > 0;) {
    const double t = isReversed ? engineAt + (double(n) + 1) * spacing : engineAt - (double(n) + 1) * spacing;
    if (!onTrack(t)) continue;
    const QPointF p = point(t);
    const CargoLook look = cargoLook(cargo[n]);
    pen.save();
    // Dims this car alone; the restore at the end of the loop body undoes it. A paused engine
    // changes colours instead.
    if (isPaused) pen.setAlpha(0.7);
    // Drawn before the rotation, so the shadow stays level below the car whatever the slope of the
    // track.
    pen.fill(VectorPen::ellipse(QRectF(p.x() - 4.368 * k, p.y() + 0.2 * k, 8.736 * k, 4.1 * k)), rgba(0.02, 0.04, 0.08, 0.4));
    pen.translate(p.x(), p.y());
    pen.rotate(angle(t));
    const QRectF b0(-4.2 * k, -2.5 * k, 8.4 * k, 5 * k);
    pen.fill(rectPath(b0.translated(0, 1.1 * k)), rgba(0.15, 0.18, 0.23, 0.96));
    const QRectF body(-3.5 * k, -1.95 * k, 7 * k, 3.9 * k);
    pen.fill(rectPath(body), look.body);
    const QRectF load = body.translated(0, -1.76 * k);
    pen.fill(rectPath(load), look.top);
    const PenStroke mark{0.75 * k, PenCap::butt, PenJoin::miter, {}, 0};
    switch (cargo[n]) {
      case ResourceType::wood: {
        QPainterPath logs = VectorPen::line({load.left() + k, load.center().y() - 0.8 * k}, {load.right() - k, load.center().y() - 0.8 * k});
        logs.addPath(VectorPen::line({load.left() + k, load.center().y() + 0.8 * k}, {load.right() - k, load.center().y() + 0.8 * k}));
        pen.stroke(logs, look.accent, mark);
        break;
      }
      case ResourceType::water:
        pen.stroke(VectorPen::ellipse(load.adjusted(0.8 * k, 0.5 * k, -0.8 * k, -0.5 * k)), look.accent, mark);
        break;
      case ResourceType::stone: {
        QPainterPath blocks = VectorPen::line({load.center().x(), load.top()}, {load.center().x(), load.bottom()});
        blocks.addRect(load);
        pen.stroke(blocks, look.accent, mark);
        break;
      }
    }
    pen.restore();
  }

  // Painted after the cars so it lies on top of them. It has its own track test, since cars can
  // still be visible once the engine has passed the end.
  if (onTrack(engineAt)) {
    const QPointF p = point(engineAt);
    pen.save();
    pen.fill(VectorPen::ellipse(QRectF(p.x() - 5.5 * k, p.y() + 0.11 * k, 11 * k, 4.86 * k)), rgba(0.02, 0.04, 0.08, 0.48));
    pen.translate(p.x(), p.y());
    pen.rotate(angle(engineAt));
    const QRectF base(-5 * k, -2.7 * k, 10 * k, 5.4 * k);
    pen.fill(rectPath(base.translated(0, 1.4 * k)), rgba(0.12, 0.15, 0.2, 0.98));
    const QRectF b = base.translated(0, -1.71 * k);
    pen.fill(rectPath(b), isPaused ? rgba(0.42, 0.32, 0.2, 0.98) : rgba(0.2, 0.26, 0.34, 0.98));
    // Local +x is the direction of travel, so the left edge is the rear: this block sits at the
    // back and the round lamp goes at the front.
    pen.fill(rectPath(QRectF(b.left(), b.top(), 4.4 * k, 5.4 * k)),
             isPaused ? rgba(0.92, 0.62, 0.18, 0.96) : rgba(0.18, 0.78, 0.72, 0.98));
    pen.stroke(rectPath(b), rgba(0.88, 0.94, 1.0, 0.72), PenStroke{0.75 * k, PenCap::butt, PenJoin::miter, {}, 0});
    pen.fill(VectorPen::circle({b.right() + 0.48 * k, b.center().y()}, 1.6 * k), rgba(1.0, 0.94, 0.52, isPaused ? 0.45 : 0.98));
    if (!isPaused) {
      pen.fill(VectorPen::ellipse(QRectF(b.left() + 6 * k - 1.9 * k, b.top() - 2.6 * k, 3.8 * k, 3.23 * k)), rgba(0.92, 0.97, 1.0, 0.58));
    }
    pen.restore();
  }
  pen.restore();
}

}  // namespace tilora::app
