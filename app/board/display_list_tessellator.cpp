// The board's tessellator: display-list commands to coloured triangles.
#include "app/board/display_list_tessellator.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <span>

namespace tilora::app {
namespace {

struct Vec {
  double x, y;
};

Vec sub(HexPoint2D a, HexPoint2D b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
// A plain square root: the library's hypot guards against overflow that
// canvas points never reach, and costs several times as much.
double len(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }
HexPoint2D offset(HexPoint2D p, Vec n, double k) { return {p.x + n.x * k, p.y + n.y * k}; }

struct Rgba8 {
  std::uint8_t r, g, b, a;
};

std::uint8_t channel(double v) {
  // Already clamped to 0...1: round half up without the library call.
  return static_cast<std::uint8_t>(v * 255.0 + 0.5);
}

// Premultiplied, as the vertex-colour material expects.
Rgba8 pack(const BoardColor& c, double alpha) {
  const double a = std::clamp(c.alpha * alpha, 0.0, 1.0);
  return {channel(std::clamp(c.red, 0.0, 1.0) * a), channel(std::clamp(c.green, 0.0, 1.0) * a),
          channel(std::clamp(c.blue, 0.0, 1.0) * a), channel(a)};
}

BoardVertex vertex(HexPoint2D p, Rgba8 c) {
  return {static_cast<float>(p.x), static_cast<float>(p.y), c.r, c.g, c.b, c.a};
}

BoardVertex vertex(HexPoint2D p, const BoardColor& c, double alpha) { return vertex(p, pack(c, alpha)); }

// A paint evaluated at a point.
struct PaintAt {
  const FillPaint& paint;
  BoardColor operator()(HexPoint2D p) const {
    if (const auto* solid = std::get_if<BoardColor>(&paint)) return *solid;
    if (const auto* linear = std::get_if<LinearGradient>(&paint)) {
      const Vec axis = sub(linear->end, linear->start);
      const double l2 = axis.x * axis.x + axis.y * axis.y;
      const Vec rel = sub(p, linear->start);
      const double t = l2 > 0 ? (rel.x * axis.x + rel.y * axis.y) / l2 : 0;
      return gradientColorAt(linear->stops, t);
    }
    const auto& radial = std::get<RadialGradient>(paint);
    const double t = radial.radius > 0 ? len(sub(p, radial.center)) / radial.radius : 1;
    return gradientColorAt(radial.stops, t);
  }
};

// Appends to a batch; room for a shape's vertices is asked before the shape,
// so that a board can move on to a fresh batch when 16-bit indices would
// run out (a lone batch given by a caller never moves).
class TriangleWriter {
 public:
  explicit TriangleWriter(BoardBatch& batch) : batch_(&batch) {}
  virtual ~TriangleWriter() = default;
  TriangleWriter(const TriangleWriter&) = delete;
  TriangleWriter& operator=(const TriangleWriter&) = delete;

  // The index the next vertex gets, once there is room for `count`.
  std::uint16_t room(std::size_t count) {
    if (batch_->vertices.size() + count > maxBatchVertices) {
      overflow();
      // What a command had drawn may fill the fresh batch too: the shape
      // then starts one of its own.
      if (batch_->vertices.size() + count > maxBatchVertices) overflow();
    }
    return static_cast<std::uint16_t>(batch_->vertices.size());
  }
  void add(BoardVertex v) { batch_->vertices.push_back(v); }
  void add(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    batch_->indices.push_back(a);
    batch_->indices.push_back(b);
    batch_->indices.push_back(c);
  }
  BoardBatch& batch() { return *batch_; }

 protected:
  virtual void overflow() {}
  BoardBatch* batch_;
};

void triangle(TriangleWriter& out, HexPoint2D a, HexPoint2D b, HexPoint2D c, Rgba8 color) {
  const std::uint16_t base = out.room(3);
  out.add(vertex(a, color));
  out.add(vertex(b, color));
  out.add(vertex(c, color));
  out.add(base, base + 1, base + 2);
}

// Two triangles over four corners: (a, b, c) and (a, c, d).
void fillQuad(TriangleWriter& out, HexPoint2D a, HexPoint2D b, HexPoint2D c, HexPoint2D d, Rgba8 color) {
  const std::uint16_t base = out.room(4);
  out.add(vertex(a, color));
  out.add(vertex(b, color));
  out.add(vertex(c, color));
  out.add(vertex(d, color));
  out.add(base, base + 1, base + 2);
  out.add(base, base + 2, base + 3);
}

double signedArea(std::span<const HexPoint2D> poly) {
  double area = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    const HexPoint2D& a = poly[i];
    const HexPoint2D& b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

bool isConvex(std::span<const HexPoint2D> poly) {
  const std::size_t n = poly.size();
  if (n < 4) return true;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double c = cross(sub(poly[(i + 1) % n], poly[i]), sub(poly[(i + 2) % n], poly[(i + 1) % n]));
    if (std::abs(c) < 1e-12) continue;
    const int s = c > 0 ? 1 : -1;
    if (sign == 0) {
      sign = s;
    } else if (s != sign) {
      return false;
    }
  }
  return true;
}

bool inTriangle(HexPoint2D p, HexPoint2D a, HexPoint2D b, HexPoint2D c) {
  const double d1 = cross(sub(b, a), sub(p, a));
  const double d2 = cross(sub(c, b), sub(p, b));
  const double d3 = cross(sub(a, c), sub(p, c));
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
  const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Working storage reused from command to command: the tessellator runs for
// tens of thousands of small shapes a frame, on the GUI thread.
struct Scratch {
  std::vector<HexPoint2D> first, second, corners;
  std::vector<Vec> directions;
  std::vector<double> lengths;
  std::vector<std::uint32_t> indices;
  std::vector<Rgba8> colors, innerColors;
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// The finite points without repeats (and without a closing repeat of the
// first point), into `result`.
void withoutRepeats(std::span<const HexPoint2D> points, bool closed, std::vector<HexPoint2D>& result) {
  result.clear();
  result.reserve(points.size());
  for (const HexPoint2D& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (result.empty() || std::abs(p.x - result.back().x) > 1e-9 || std::abs(p.y - result.back().y) > 1e-9) {
      result.push_back(p);
    }
  }
  if (closed && result.size() > 1 && std::abs(result.front().x - result.back().x) <= 1e-9 &&
      std::abs(result.front().y - result.back().y) <= 1e-9) {
    result.pop_back();
  }
}

void triangulateInto(std::span<const HexPoint2D> polygon, std::vector<std::uint32_t>& result);

// The paint's colour at each point, packed.
void colorsAt(std::span<const HexPoint2D> points, const PaintAt& paint, double alpha, std::vector<Rgba8>& out) {
  out.clear();
  out.reserve(points.size());
  for (const HexPoint2D& p : points) out.push_back(pack(paint(p), alpha));
}

void fillPolygonPoints(std::span<const HexPoint2D> poly, const PaintAt& paint, double alpha, TriangleWriter& out) {
  if (poly.size() < 3) return;
  const auto* radial = std::get_if<RadialGradient>(&paint.paint);
  if (radial && isConvex(poly)) {
    // Rings at the gradient's stops so the colour follows the stops, not
    // just the corners.
    const HexPoint2D c = radial->center;
    std::vector<double> scales;
    double farthest = 0;
    for (const HexPoint2D& p : poly) farthest = std::max(farthest, len(sub(p, c)));
    if (farthest > 0 && radial->radius > 0) {
      for (const GradientStop& stop : radial->stops) {
        const double s = stop.location * radial->radius / farthest;
        if (s > 0 && s < 1) scales.push_back(s);
      }
    }
    scales.push_back(1);
    std::sort(scales.begin(), scales.end());
    double previous = 0;
    const std::size_t n = poly.size();
    for (double s : scales) {
      for (std::size_t i = 0; i < n; ++i) {
        const HexPoint2D& a = poly[i];
        const HexPoint2D& b = poly[(i + 1) % n];
        const HexPoint2D a0{c.x + (a.x - c.x) * previous, c.y + (a.y - c.y) * previous};
        const HexPoint2D b0{c.x + (b.x - c.x) * previous, c.y + (b.y - c.y) * previous};
        const HexPoint2D a1{c.x + (a.x - c.x) * s, c.y + (a.y - c.y) * s};
        const HexPoint2D b1{c.x + (b.x - c.x) * s, c.y + (b.y - c.y) * s};
        const std::uint16_t base = out.room(4);
        out.add(vertex(a0, paint(a0), alpha));
        out.add(vertex(a1, paint(a1), alpha));
        out.add(vertex(b1, paint(b1), alpha));
        out.add(base, base + 1, base + 2);
        if (previous > 0) {
          out.add(vertex(b0, paint(b0), alpha));
          out.add(base, base + 2, base + 3);
        }
      }
      previous = s;
    }
    return;
  }
  const std::size_t n = poly.size();
  const auto* solid = std::get_if<BoardColor>(&paint.paint);
  const Rgba8 color = solid ? pack(*solid, alpha) : Rgba8{};
  std::vector<Rgba8>& colors = scratch().colors;
  if (!solid) colorsAt(poly, paint, alpha, colors);
  auto at = [&](std::size_t i) { return vertex(poly[i], solid ? color : colors[i]); };
  if (n > maxBatchVertices) return;  // no board shape comes near
  if (isConvex(poly)) {
    // A fan from the first corner, as the triangulation gives for convex shapes.
    const std::uint16_t base = out.room(n);
    for (std::size_t i = 0; i < n; ++i) out.add(at(i));
    for (std::size_t i = 1; i + 1 < n; ++i) {
      out.add(base, static_cast<std::uint16_t>(base + i), static_cast<std::uint16_t>(base + i + 1));
    }
    return;
  }
  std::vector<std::uint32_t>& indices = scratch().indices;
  triangulateInto(poly, indices);
  const std::uint16_t base = out.room(n);
  for (std::size_t i = 0; i < n; ++i) out.add(at(i));
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    out.add(static_cast<std::uint16_t>(base + indices[t]), static_cast<std::uint16_t>(base + indices[t + 1]),
            static_cast<std::uint16_t>(base + indices[t + 2]));
  }
}

// Outer and inner ring of one shape, corner for corner: the band between.
bool fillRingBand(std::span<const HexPoint2D> outer, std::span<const HexPoint2D> inner, const PaintAt& paint,
                  double alpha, TriangleWriter& out) {
  if (outer.size() != inner.size() || outer.size() < 3 || outer.size() * 2 > maxBatchVertices) return false;
  const std::size_t n = outer.size();
  const auto* solid = std::get_if<BoardColor>(&paint.paint);
  const Rgba8 color = solid ? pack(*solid, alpha) : Rgba8{};
  Scratch& work = scratch();
  if (!solid) {
    colorsAt(outer, paint, alpha, work.colors);
    colorsAt(inner, paint, alpha, work.innerColors);
  }
  auto o = [&](std::size_t i) { return vertex(outer[i], solid ? color : work.colors[i]); };
  auto in = [&](std::size_t i) { return vertex(inner[i], solid ? color : work.innerColors[i]); };
  // Outer corners first, then the inner ones.
  const std::uint16_t base = out.room(2 * n);
  for (std::size_t i = 0; i < n; ++i) out.add(o(i));
  for (std::size_t i = 0; i < n; ++i) out.add(in(i));
  for (std::size_t i = 0; i < n; ++i) {
    const auto oi = static_cast<std::uint16_t>(base + i), oj = static_cast<std::uint16_t>(base + (i + 1) % n);
    const auto ii = static_cast<std::uint16_t>(oi + n), ij = static_cast<std::uint16_t>(oj + n);
    out.add(oi, oj, ij);
    out.add(oi, ij, ii);
  }
  return true;
}

// The steps of a fan: segments short enough that the chord stays within
// 0.1 point of the arc, and the rotation of one step.
struct FanSteps {
  int count = 2;
  double cos = 0, sin = 0;
};

FanSteps fanSteps(double sweep, double radius) {
  const double step = radius > 0.1 ? 2 * std::acos(1 - 0.1 / radius) : std::numbers::pi;
  FanSteps f;
  f.count = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 2, 32);
  f.cos = std::cos(sweep / f.count);
  f.sin = std::sin(sweep / f.count);
  return f;
}

void roundFan(TriangleWriter& out, HexPoint2D center, Vec from, const FanSteps& steps, double radius, Rgba8 color) {
  const double fromLength = len(from);
  if (!(fromLength > 0)) return;
  // Rotate a unit vector step by step instead of a sine and cosine per point.
  Vec dir{from.x / fromLength, from.y / fromLength};
  const int n = steps.count;
  const double c = steps.cos, s = steps.sin;
  const std::uint16_t base = out.room(static_cast<std::size_t>(n) + 2);
  out.add(vertex(center, color));
  out.add(vertex({center.x + dir.x * radius, center.y + dir.y * radius}, color));
  for (int i = 1; i <= n; ++i) {
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    out.add(vertex({center.x + dir.x * radius, center.y + dir.y * radius}, color));
    out.add(base, static_cast<std::uint16_t>(base + i), static_cast<std::uint16_t>(base + i + 1));
  }
}

// A miter join: the bevel (p, e0, e1) and the tip (e0, tip, e1).
void miterJoin(TriangleWriter& out, HexPoint2D p, HexPoint2D e0, HexPoint2D tip, HexPoint2D e1, Rgba8 color) {
  const std::uint16_t base = out.room(4);
  out.add(vertex(p, color));
  out.add(vertex(e0, color));
  out.add(vertex(e1, color));
  out.add(vertex(tip, color));
  out.add(base, base + 1, base + 2);
  out.add(base + 1, base + 3, base + 2);
}

// Half the width under which a line is thin: its round caps and joins are
// drawn by the cheaper shapes they cannot be told from.
constexpr double thinHalfWidth = 1.0;

// Whether a stroke of half width `hw` along the closed convex polygon
// `pts` leaves no hole: the polygon is nowhere wider, across any side, than
// the line (an inscribed circle fits between a side and the far corner).
bool strokeFillsPolygon(const std::vector<HexPoint2D>& pts, const std::vector<Vec>& dirs, double hw) {
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    double width = 0;
    for (const HexPoint2D& p : pts) width = std::max(width, std::abs(cross(dirs[i], sub(p, pts[i]))));
    if (width <= 2 * hw) return true;
  }
  return false;
}

// A polyline whose every corner is a miter (a miter join within its limit,
// or a round one whose tip stays within the arc's tolerance), with no
// corner's inner point past half a side: one quad per side between the
// corners' miter points. It covers what the sides and their joins cover,
// in half the triangles. A small closed convex polygon under a line wider
// than itself is covered whole: the fan of its outer miter points. False,
// drawing nothing, for any other polyline.
bool strokeMitred(const std::vector<HexPoint2D>& pts, bool closed, const StrokeStyle& style, double hw, Rgba8 color,
                  TriangleWriter& out) {
  const std::size_t n = pts.size();
  if (n < 2 || 2 * n > maxBatchVertices) return false;
  if (style.join == LineJoin::bevel && (closed || n > 2)) return false;
  const std::size_t segments = closed ? n : n - 1;
  Scratch& work = scratch();
  std::vector<Vec>& dirs = work.directions;
  std::vector<double>& lengths = work.lengths;
  dirs.clear();
  lengths.clear();
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec d = sub(pts[(i + 1) % n], pts[i]);
    const double l = len(d);
    dirs.push_back({d.x / l, d.y / l});
    lengths.push_back(l);
  }
  const double tolerance = hw < thinHalfWidth ? 0.25 : 0.1;
  // The left offset of each corner; the right one mirrors it.
  std::vector<HexPoint2D>& left = work.corners;
  left.clear();
  // With c the cosine of the turn, the half angle's cosine squared is
  // (1 + c) / 2 and the miter point lies at (n0 + n1) hw / (1 + c): no
  // square root per corner.
  const double miterLimit2 = style.miterLimit * style.miterLimit;
  const double roundLimit = 1 + tolerance / hw;
  // Inner points past half a side, and the turns' signs seen.
  bool overlapping = false, turnsLeft = false, turnsRight = false;
  for (std::size_t k = 0; k < n; ++k) {
    const bool end = !closed && (k == 0 || k == n - 1);
    const Vec d0 = end ? dirs[k == 0 ? 0 : segments - 1] : dirs[(k + segments - 1) % segments];
    const Vec d1 = end ? d0 : dirs[k % segments];
    const double onePlusCos = 1 + d0.x * d1.x + d0.y * d1.y;
    if (!(onePlusCos > 1e-9)) return false;  // a reversal
    if (!end) {
      // 1 / cos^2 of the half angle.
      const double secant2 = 2 / onePlusCos;
      const double turn = cross(d0, d1);
      const bool straight = std::abs(turn) < 1e-9;
      turnsLeft = turnsLeft || (!straight && turn > 0);
      turnsRight = turnsRight || (!straight && turn < 0);
      if (!straight) {
        if (style.join == LineJoin::round && !(secant2 <= roundLimit * roundLimit)) return false;
        if (style.join == LineJoin::miter && !(style.miterLimit > 0 && secant2 <= miterLimit2)) return false;
      }
      // How far the inner point runs back along each side, squared.
      const double along2 = hw * hw * std::max(0.0, secant2 - 1);
      const double before = lengths[(k + segments - 1) % segments];
      const double after = lengths[k % segments];
      if (!(4 * along2 <= before * before && 4 * along2 <= after * after)) {
        if (!closed || n > 16) return false;
        overlapping = true;
      }
    }
    const double k2 = hw / onePlusCos;
    left.push_back({pts[k].x - (d0.y + d1.y) * k2, pts[k].y + (d0.x + d1.x) * k2});
  }
  if (overlapping) {
    if (turnsLeft == turnsRight || !strokeFillsPolygon(pts, dirs, hw)) return false;
    // The outer points are on the left of a polygon turning right.
    const std::uint16_t base = out.room(n);
    for (std::size_t k = 0; k < n; ++k) {
      out.add(vertex(turnsRight ? left[k] : HexPoint2D{2 * pts[k].x - left[k].x, 2 * pts[k].y - left[k].y}, color));
    }
    for (std::size_t k = 1; k + 1 < n; ++k) {
      out.add(base, static_cast<std::uint16_t>(base + k), static_cast<std::uint16_t>(base + k + 1));
    }
    return true;
  }
  const std::uint16_t base = out.room(2 * n);
  // Written in place: this runs for most outlines of a frame.
  BoardBatch& batch = out.batch();
  const std::size_t v0 = batch.vertices.size(), i0 = batch.indices.size();
  batch.vertices.resize(v0 + 2 * n);
  batch.indices.resize(i0 + 6 * segments);
  BoardVertex* v = batch.vertices.data() + v0;
  for (std::size_t k = 0; k < n; ++k) {
    v[k] = vertex(left[k], color);
    v[k + n] = vertex({2 * pts[k].x - left[k].x, 2 * pts[k].y - left[k].y}, color);
  }
  std::uint16_t* index = batch.indices.data() + i0;
  for (std::size_t i = 0; i < segments; ++i) {
    const auto l0 = static_cast<std::uint16_t>(base + i), l1 = static_cast<std::uint16_t>(base + (i + 1) % n);
    const auto r0 = static_cast<std::uint16_t>(l0 + n), r1 = static_cast<std::uint16_t>(l1 + n);
    index[0] = l0;
    index[1] = l1;
    index[2] = r1;
    index[3] = l0;
    index[4] = r1;
    index[5] = r0;
    index += 6;
  }
  return true;
}

void strokePolyline(std::span<const HexPoint2D> raw, bool closed, const StrokeStyle& style, double alpha,
                    const FanSteps& capSteps, TriangleWriter& out) {
  Scratch& work = scratch();
  std::vector<HexPoint2D>& pts = work.first;
  withoutRepeats(raw, closed, pts);
  const double hw = style.width / 2;
  const Rgba8 color = pack(style.color, alpha);
  if (pts.size() == 1) {
    // A zero-length piece shows only its caps.
    if (style.cap == LineCap::round) {
      roundFan(out, pts[0], {1, 0}, fanSteps(2 * std::numbers::pi, hw), hw, color);
    } else if (style.cap == LineCap::square) {
      const HexPoint2D p = pts[0];
      fillQuad(out, {p.x - hw, p.y - hw}, {p.x + hw, p.y - hw}, {p.x + hw, p.y + hw}, {p.x - hw, p.y + hw}, color);
    }
    return;
  }
  if (pts.size() < 2) return;
  if (closed && pts.size() < 3) closed = false;
  // A round cap on a line under two points wide differs from a square one
  // by less than a pixel's corner: the square is the segment extended, and
  // costs no triangles of its own.
  const LineCap cap = style.cap == LineCap::round && hw < thinHalfWidth ? LineCap::square : style.cap;
  const std::size_t n = pts.size();
  const std::size_t segments = closed ? n : n - 1;
  auto directionOf = [&](std::size_t i) {
    const Vec d = sub(pts[(i + 1) % n], pts[i]);
    const double l = len(d);
    return Vec{d.x / l, d.y / l};
  };
  if (!closed && cap == LineCap::square) {
    const Vec d0 = directionOf(0);
    pts[0] = offset(pts[0], d0, -hw);
    const Vec d1 = directionOf(n - 2);
    pts[n - 1] = offset(pts[n - 1], d1, hw);
  }
  if ((closed || cap != LineCap::round) && strokeMitred(pts, closed, style, hw, color, out)) return;
  // Each segment's direction once, for the segment and both its joins.
  std::vector<Vec>& dirs = work.directions;
  dirs.clear();
  for (std::size_t i = 0; i < segments; ++i) dirs.push_back(directionOf(i));
  auto unitDir = [&](std::size_t i) { return dirs[i]; };
  for (std::size_t i = 0; i < segments; ++i) {
    const HexPoint2D& a = pts[i];
    const HexPoint2D& b = pts[(i + 1) % n];
    const Vec d = unitDir(i);
    const Vec nrm{-d.y, d.x};
    const HexPoint2D a0 = offset(a, nrm, hw), a1 = offset(a, nrm, -hw);
    const HexPoint2D b0 = offset(b, nrm, hw), b1 = offset(b, nrm, -hw);
    fillQuad(out, a0, b0, b1, a1, color);
  }
  // Joins at the inner corners (every corner of a closed path).
  const std::size_t firstJoin = closed ? 0 : 1;
  const std::size_t lastJoin = closed ? n : n - 1;
  for (std::size_t k = firstJoin; k < lastJoin; ++k) {
    const std::size_t prev = (k + n - 1) % n;
    const Vec d0 = unitDir(prev);
    const Vec d1 = unitDir(k);
    const double turn = cross(d0, d1);
    if (std::abs(turn) < 1e-9 && d0.x * d1.x + d0.y * d1.y > 0) continue;  // straight on
    const double side = turn > 0 ? -1.0 : 1.0;
    const Vec n0{-d0.y * side, d0.x * side};
    const Vec n1{-d1.y * side, d1.x * side};
    const HexPoint2D p = pts[k];
    const HexPoint2D e0 = offset(p, n0, hw);
    const HexPoint2D e1 = offset(p, n1, hw);
    // The miter tip, when the corner has one.
    Vec m{n0.x + n1.x, n0.y + n1.y};
    const double ml = len(m);
    double cosHalf = 0;
    if (ml > 1e-9) {
      m = {m.x / ml, m.y / ml};
      cosHalf = m.x * n0.x + m.y * n0.y;
    }
    if (style.join == LineJoin::round) {
      // Where the miter tip stays within the arcs' tolerance of the round
      // join (thin lines, gentle corners) the miter is drawn: the same
      // shape for two triangles and no trigonometry. A thin line's corner
      // is under a pixel across, so it takes a quarter point.
      const double tolerance = hw < thinHalfWidth ? 0.25 : 0.1;
      if (cosHalf > 1e-9 && hw * (1 / cosHalf - 1) <= tolerance) {
        miterJoin(out, p, e0, offset(p, m, hw / cosHalf), e1, color);
        continue;
      }
      double sweep = std::atan2(n1.y, n1.x) - std::atan2(n0.y, n0.x);
      while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
      while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
      roundFan(out, p, n0, fanSteps(sweep, hw), hw, color);
      continue;
    }
    if (style.join == LineJoin::miter && cosHalf > 1e-9 && 1 / cosHalf <= style.miterLimit) {
      miterJoin(out, p, e0, offset(p, m, hw / cosHalf), e1, color);
    } else {
      triangle(out, p, e0, e1, color);
    }
  }
  if (!closed && cap == LineCap::round) {
    const Vec d0 = unitDir(0);
    roundFan(out, pts[0], {-d0.y, d0.x}, capSteps, hw, color);
    const Vec d1 = unitDir(n - 2);
    roundFan(out, pts[n - 1], {d1.y, -d1.x}, capSteps, hw, color);
  }
}

bool sameCommand(const DisplayCommand& a, const DisplayCommand& b) {
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<FillCommand>(&a)) {
    const auto& g = std::get<FillCommand>(b);
    return f->rule == g.rule && f->paint == g.paint && f->path == g.path;
  }
  if (const auto* s = std::get_if<StrokeCommand>(&a)) {
    const auto& t = std::get<StrokeCommand>(b);
    return s->style == t.style && s->path == t.path;
  }
  if (const auto* s = std::get_if<SpriteCommand>(&a)) {
    const auto& t = std::get<SpriteCommand>(b);
    return s->sprite.cgImage.cacheKey() == t.sprite.cgImage.cacheKey() && s->sprite.pointSize == t.sprite.pointSize &&
           s->rect == t.rect && s->opacity == t.opacity;
  }
  if (const auto* s = std::get_if<SaveCommand>(&a)) return s->alpha == std::get<SaveCommand>(b).alpha;
  return true;  // restores
}

void fillInto(const FillCommand& fill, double alpha, TriangleWriter& out);
void strokeInto(const StrokeCommand& stroke, double alpha, TriangleWriter& out);

BoardBatch takeSpare(TessellatedBoard& out) {
  BoardBatch b;
  if (!out.spare.empty()) {
    b = std::move(out.spare.back());
    out.spare.pop_back();
  }
  return b;
}

// The writer of a whole board. A command's vertices stay in one batch: a
// command that would take a batch past what 16-bit indices reach moves,
// with what it has drawn so far, to a fresh batch. Only a command larger
// than a batch is cut, whole shapes over the batches that follow; such a
// command is tessellated again each frame rather than copied.
class BoardWriter final : public TriangleWriter {
 public:
  BoardWriter(TessellatedBoard& out, BoardBatch& first) : TriangleWriter(first), out_(out) {}

  void startCommand() {
    vertexStart_ = batch_->vertices.size();
    indexStart_ = batch_->indices.size();
    firstItem_ = static_cast<std::uint32_t>(out_.items.size() - 1);
    cut_ = false;
  }
  TessellatedBoard::CommandVertices finishCommand(double alpha) const {
    return {firstItem_,
            static_cast<std::uint32_t>(vertexStart_),
            static_cast<std::uint32_t>(batch_->vertices.size() - vertexStart_),
            static_cast<std::uint32_t>(indexStart_),
            static_cast<std::uint32_t>(batch_->indices.size() - indexStart_),
            alpha,
            cut_};
  }
  void sizeHint(std::size_t vertices, std::size_t indices) {
    batch_->vertices.reserve(vertices);
    batch_->indices.reserve(indices);
  }

 protected:
  void overflow() override {
    BoardBatch next = takeSpare(out_);
    next.vertices.reserve(maxBatchVertices);
    next.indices.reserve(maxBatchVertices * 2);
    if (vertexStart_ > 0) {
      // The command so far moves over, its indices counted from the new start.
      const auto from = static_cast<std::ptrdiff_t>(vertexStart_);
      next.vertices.assign(batch_->vertices.begin() + from, batch_->vertices.end());
      const auto shift = static_cast<std::uint16_t>(vertexStart_);
      for (auto i = batch_->indices.begin() + static_cast<std::ptrdiff_t>(indexStart_); i != batch_->indices.end(); ++i) {
        next.indices.push_back(static_cast<std::uint16_t>(*i - shift));
      }
      batch_->vertices.resize(vertexStart_);
      batch_->indices.resize(indexStart_);
    } else {
      cut_ = true;
    }
    out_.items.emplace_back(std::move(next));
    batch_ = &std::get<BoardBatch>(out_.items.back());
    if (!cut_) firstItem_ = static_cast<std::uint32_t>(out_.items.size() - 1);
    vertexStart_ = 0;
    indexStart_ = 0;
  }

 private:
  TessellatedBoard& out_;
  std::size_t vertexStart_ = 0, indexStart_ = 0;
  std::uint32_t firstItem_ = 0;
  bool cut_ = false;
};

// A command drawn anew for a patch: its triangles in the scratch batch.
struct PatchedCommand {
  std::size_t command;
  std::size_t firstVertex, firstIndex;
  std::size_t vertexCount, indexCount;
  bool resized;
};

// Lays the batches in `growth` out again in command order, each command's
// triangles from the scratch when drawn anew, else from where they were,
// and moves the commands' ranges with them.
void relayBatches(TessellatedBoard& out, const std::vector<PatchedCommand>& patches,
                  const std::map<std::uint32_t, std::ptrdiff_t>& growth) {
  std::map<std::size_t, const PatchedCommand*> drawn;
  for (const PatchedCommand& patch : patches) {
    if (growth.count(out.commandVertices[patch.command].item)) drawn[patch.command] = &patch;
  }
  std::map<std::uint32_t, BoardBatch> laid;
  for (const auto& entry : growth) laid[entry.first];
  for (std::size_t index = 0; index < out.commandVertices.size(); ++index) {
    TessellatedBoard::CommandVertices& range = out.commandVertices[index];
    if (range.alpha < 0 || range.sprite || range.vertexCount == 0) continue;
    const auto target = laid.find(range.item);
    if (target == laid.end()) continue;
    BoardBatch& batch = target->second;
    const auto found = drawn.find(index);
    const BoardBatch& source =
        found != drawn.end() ? out.patchScratch : std::get<BoardBatch>(out.items[range.item]);
    const std::size_t first = found != drawn.end() ? found->second->firstVertex : range.firstVertex;
    const std::size_t firstIndex = found != drawn.end() ? found->second->firstIndex : range.firstIndex;
    const std::size_t vertices = found != drawn.end() ? found->second->vertexCount : range.vertexCount;
    const std::size_t indices = found != drawn.end() ? found->second->indexCount : range.indexCount;
    const std::size_t base = batch.vertices.size(), indexBase = batch.indices.size();
    const auto v0 = source.vertices.begin() + static_cast<std::ptrdiff_t>(first);
    batch.vertices.insert(batch.vertices.end(), v0, v0 + static_cast<std::ptrdiff_t>(vertices));
    const auto shift = static_cast<int>(base) - static_cast<int>(first);
    for (std::size_t i = 0; i < indices; ++i) {
      batch.indices.push_back(static_cast<std::uint16_t>(source.indices[firstIndex + i] + shift));
    }
    range.firstVertex = static_cast<std::uint32_t>(base);
    range.firstIndex = static_cast<std::uint32_t>(indexBase);
    range.vertexCount = static_cast<std::uint32_t>(vertices);
    range.indexCount = static_cast<std::uint32_t>(indices);
  }
  for (auto& [item, batch] : laid) {
    std::get<BoardBatch>(out.items[item]) = std::move(batch);
    out.changedItems[item] = true;
  }
}

// A list that took every command over in its place but for a few drawn
// anew: a new shape with as many vertices and indices as it had is written
// over its old triangles in the batch as it stands, a batch whose shapes
// grew or shrank is laid out again, and only those batches count as
// changed. False, with `out` as it was, when anything else differs (a
// sprite shown or hidden, an opacity changed, a shape cut over batches or
// one that had no triangles, a batch that would grow past 16 bits).
bool patchInPlace(const BoardDisplayList& list, TessellatedBoard& out, std::span<const KeptCommandRun> keptRuns) {
  using Range = TessellatedBoard::CommandVertices;
  const std::vector<Range>& ranges = out.commandVertices;
  const std::size_t count = list.size();
  if (ranges.size() != count) return false;
  for (const KeptCommandRun& run : keptRuns) {
    if (run.begin != run.from) return false;
  }
  std::vector<PatchedCommand> patches;
  // Per batch whose shapes changed in size, the vertices it gains.
  std::map<std::uint32_t, std::ptrdiff_t> growth;
  struct SpritePatch {
    std::size_t command;
    double opacity;
  };
  std::vector<SpritePatch> sprites;
  BoardBatch& scratch = out.patchScratch;
  scratch.vertices.clear();
  scratch.indices.clear();
  std::vector<double> alphas{1.0};
  auto nextKept = keptRuns.begin();
  for (std::size_t index = 0; index < count; ++index) {
    while (nextKept != keptRuns.end() && index >= nextKept->begin + nextKept->count) ++nextKept;
    const bool kept = nextKept != keptRuns.end() && index >= nextKept->begin;
    const DisplayCommand& command = list.commands()[index];
    if (const auto* save = std::get_if<SaveCommand>(&command)) {
      alphas.push_back(alphas.back() * std::clamp(save->alpha, 0.0, 1.0));
      continue;
    }
    if (std::holds_alternative<RestoreCommand>(command)) {
      if (alphas.size() > 1) alphas.pop_back();
      continue;
    }
    const double alpha = alphas.back();
    const Range& was = ranges[index];
    if (const auto* sprite = std::get_if<SpriteCommand>(&command)) {
      if (kept) continue;
      // A sprite drawn anew takes its quad's place, if it shows as before.
      const double opacity = std::clamp(sprite->opacity, 0.0, 1.0) * alpha;
      if ((opacity > 0) != was.sprite) return false;
      if (opacity > 0) sprites.push_back({index, opacity});
      continue;
    }
    const bool drawn = alpha > 0;
    if (drawn != (was.alpha >= 0) || was.cut || (drawn && was.alpha != alpha && kept)) return false;
    if (kept || !drawn) continue;
    if (was.alpha != alpha) return false;
    const std::size_t vertexStart = scratch.vertices.size(), indexStart = scratch.indices.size();
    if (const auto* fill = std::get_if<FillCommand>(&command)) {
      tessellateFill(*fill, alpha, scratch);
    } else {
      tessellateStroke(std::get<StrokeCommand>(command), alpha, scratch);
    }
    const std::size_t vertices = scratch.vertices.size() - vertexStart;
    const std::size_t indices = scratch.indices.size() - indexStart;
    // A shape that had no triangles names no batch to go to.
    if (scratch.vertices.size() > maxBatchVertices || (was.vertexCount == 0 && vertices > 0)) return false;
    const bool resized = vertices != was.vertexCount || indices != was.indexCount;
    if (resized) {
      growth[was.item] += static_cast<std::ptrdiff_t>(vertices) - static_cast<std::ptrdiff_t>(was.vertexCount);
    }
    patches.push_back({index, vertexStart, indexStart, vertices, indices, resized});
  }
  // A batch whose shapes changed in size is laid out again (the others
  // stand), if it still fits 16-bit indices.
  for (const auto& [item, grown] : growth) {
    const auto size = static_cast<std::ptrdiff_t>(std::get<BoardBatch>(out.items[item]).vertices.size());
    if (size + grown > static_cast<std::ptrdiff_t>(maxBatchVertices)) return false;
  }
  out.changedItems.assign(out.items.size(), false);
  if (!growth.empty()) relayBatches(out, patches, growth);
  for (const PatchedCommand& patch : patches) {
    const Range& was = ranges[patch.command];
    if (was.vertexCount == 0 || patch.resized || growth.count(was.item)) continue;
    auto& batch = std::get<BoardBatch>(out.items[was.item]);
    std::copy_n(scratch.vertices.begin() + static_cast<std::ptrdiff_t>(patch.firstVertex), was.vertexCount,
                batch.vertices.begin() + was.firstVertex);
    // The scratch indices count from the scratch's start.
    const auto shift = static_cast<int>(was.firstVertex) - static_cast<int>(patch.firstVertex);
    const std::uint16_t* from = scratch.indices.data() + patch.firstIndex;
    std::uint16_t* to = batch.indices.data() + was.firstIndex;
    for (std::uint32_t i = 0; i < was.indexCount; ++i) to[i] = static_cast<std::uint16_t>(from[i] + shift);
    out.changedItems[was.item] = true;
  }
  for (const SpritePatch& patch : sprites) {
    const auto& sprite = std::get<SpriteCommand>(list.commands()[patch.command]);
    const std::uint32_t item = ranges[patch.command].item;
    out.items[item] = BoardSpriteQuad{sprite.sprite, sprite.rect, patch.opacity};
    out.changedItems[item] = true;
  }
  out.unchanged = patches.empty() && sprites.empty();
  return true;
}

// `previous` is the list `out` was last built from (its commands' vertex
// ranges are in `out.commandVertices`), or null. With `keptRuns`, only
// those commands are taken from the last frame, without comparing (the
// list before need not be at hand: `out` holds their ranges); the rest are
// drawn afresh.
void tessellateInto(const BoardDisplayList& list, TessellatedBoard& out, const BoardDisplayList* previous,
                    std::span<const KeptCommandRun> keptRuns = {}) {
  using Range = TessellatedBoard::CommandVertices;
  if (!keptRuns.empty() && patchInPlace(list, out, keptRuns)) return;
  std::vector<TessellatedItem> oldItems;
  std::swap(oldItems, out.items);
  out.items.reserve(oldItems.size());
  std::vector<Range> oldRanges;
  std::swap(oldRanges, out.commandVertices);
  const std::size_t commandCount = list.commands().size();
  out.commandVertices.assign(commandCount, Range{});
  if (previous && previous->size() != oldRanges.size()) previous = nullptr;
  bool same = (previous && previous->size() == commandCount) || (!keptRuns.empty() && oldRanges.size() == commandCount);
  // The next kept run, and where the current one maps an index from.
  auto nextKept = keptRuns.begin();

  std::vector<double> alphas{1.0};
  std::optional<BoardWriter> writer;
  std::size_t index = 0;
  // The writer on the last item, which a fill or stroke after a sprite
  // (or at the start) makes a fresh batch.
  // The n-th batch is sized as the n-th of the last frame, which a moving
  // board resembles: a frame has a batch per run of shapes between sprites,
  // and room for all that is left of the list in each took more memory
  // than the frame drew. The first frame guesses a dozen vertices a command.
  std::vector<std::uint32_t> lastSizes;
  std::swap(lastSizes, out.batchSizes);
  std::size_t batchesOpened = 0;
  auto batchWriter = [&]() -> BoardWriter& {
    if (out.items.empty() || !std::holds_alternative<BoardBatch>(out.items.back())) {
      out.items.emplace_back(takeSpare(out));
      writer.emplace(out, std::get<BoardBatch>(out.items.back()));
      const std::size_t n = batchesOpened++;
      const std::size_t guess = n < lastSizes.size() ? lastSizes[n] + lastSizes[n] / 8 + 64
                                : lastSizes.empty()  ? (commandCount - index) * 12
                                                     : 256;
      const std::size_t vertices = std::min(guess, maxBatchVertices);
      writer->sizeHint(vertices, vertices * 2);
    }
    return *writer;
  };
  for (; index < commandCount; ++index) {
    const DisplayCommand& command = list.commands()[index];
    while (nextKept != keptRuns.end() && index >= nextKept->begin + nextKept->count) ++nextKept;
    std::size_t wasIndex = index;
    bool unchanged = false;
    if (keptRuns.empty()) {
      unchanged = previous && index < previous->size() && sameCommand(command, previous->commands()[index]);
    } else if (nextKept != keptRuns.end() && index >= nextKept->begin) {
      wasIndex = nextKept->from + (index - nextKept->begin);
      unchanged = wasIndex < oldRanges.size();
    }
    if (!unchanged || wasIndex != index) same = false;
    if (const auto* save = std::get_if<SaveCommand>(&command)) {
      alphas.push_back(alphas.back() * std::clamp(save->alpha, 0.0, 1.0));
    } else if (std::holds_alternative<RestoreCommand>(command)) {
      if (alphas.size() > 1) alphas.pop_back();
    } else if (std::holds_alternative<FillCommand>(command) || std::holds_alternative<StrokeCommand>(command)) {
      const double alpha = alphas.back();
      if (!(alpha > 0)) continue;
      BoardWriter& w = batchWriter();
      w.startCommand();
      const Range& was = unchanged ? oldRanges[wasIndex] : Range{};
      if (unchanged && was.alpha == alpha && !was.cut) {
        // Drawn the same last frame: its triangles are copied as they were
        // (a shape that gave none has no batch to copy from).
        if (was.vertexCount > 0) {
          const auto& source = std::get<BoardBatch>(oldItems[was.item]);
          const std::uint16_t base = w.room(was.vertexCount);
          BoardBatch& target = w.batch();
          const auto v0 = source.vertices.begin() + was.firstVertex;
          target.vertices.insert(target.vertices.end(), v0, v0 + was.vertexCount);
          // The indices move with their vertices: a plain loop over the
          // block, not an append per index.
          const auto shift = static_cast<std::uint16_t>(base - was.firstVertex);
          const std::size_t i0 = target.indices.size();
          target.indices.resize(i0 + was.indexCount);
          const std::uint16_t* from = source.indices.data() + was.firstIndex;
          std::uint16_t* to = target.indices.data() + i0;
          for (std::uint32_t i = 0; i < was.indexCount; ++i) to[i] = static_cast<std::uint16_t>(from[i] + shift);
        }
      } else {
        // A command cut over batches is drawn again the same: the frame
        // stays unchanged when nothing else changed.
        if (!unchanged || was.alpha != alpha) same = false;
        if (const auto* fill = std::get_if<FillCommand>(&command)) {
          fillInto(*fill, alpha, w);
        } else {
          strokeInto(std::get<StrokeCommand>(command), alpha, w);
        }
      }
      out.commandVertices[index] = w.finishCommand(alpha);
    } else if (const auto* sprite = std::get_if<SpriteCommand>(&command)) {
      const double opacity = std::clamp(sprite->opacity, 0.0, 1.0) * alphas.back();
      if (opacity > 0) {
        out.items.emplace_back(BoardSpriteQuad{sprite->sprite, sprite->rect, opacity});
        Range& r = out.commandVertices[index];
        r.item = static_cast<std::uint32_t>(out.items.size() - 1);
        r.alpha = alphas.back();
        r.sprite = true;
      }
    }
  }
  // Empty batches go; the kept ranges follow their batches.
  std::vector<std::uint32_t> moved(out.items.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.items.size(); ++i) {
    auto* b = std::get_if<BoardBatch>(&out.items[i]);
    if (b && b->vertices.empty()) {
      b->indices.clear();
      out.spare.push_back(std::move(*b));
      continue;
    }
    moved[i] = static_cast<std::uint32_t>(kept);
    if (kept != i) out.items[kept] = std::move(out.items[i]);
    ++kept;
  }
  out.items.resize(kept);
  out.batchSizes.clear();
  for (const TessellatedItem& item : out.items) {
    if (const auto* b = std::get_if<BoardBatch>(&item)) out.batchSizes.push_back(static_cast<std::uint32_t>(b->vertices.size()));
  }
  for (Range& r : out.commandVertices) {
    if (r.alpha >= 0) r.item = r.vertexCount > 0 || r.sprite ? moved[r.item] : 0;
  }
  for (TessellatedItem& item : oldItems) {
    if (auto* old = std::get_if<BoardBatch>(&item)) {
      old->vertices.clear();
      old->indices.clear();
      out.spare.push_back(std::move(*old));
    }
  }
  // Keep a few buffers only: a frame rarely has more batches than sprites.
  if (out.spare.size() > 64) out.spare.resize(64);
  out.unchanged = same;
  out.changedItems.assign(out.items.size(), !same);
}

}  // namespace

std::size_t TessellatedBoard::triangleCount() const {
  std::size_t count = 0;
  for (const TessellatedItem& item : items) {
    if (const auto* batch = std::get_if<BoardBatch>(&item)) count += batch->indices.size() / 3;
  }
  return count;
}

namespace {

void triangulateInto(std::span<const HexPoint2D> polygon, std::vector<std::uint32_t>& result) {
  result.clear();
  const std::size_t n = polygon.size();
  if (n < 3) return;
  result.reserve((n - 2) * 3);
  if (isConvex(polygon)) {
    for (std::uint32_t i = 1; i + 1 < n; ++i) result.insert(result.end(), {0u, i, i + 1});
    return;
  }
  // Ear clipping over a counter-clockwise copy of the indices.
  std::vector<std::uint32_t> ring(n);
  for (std::uint32_t i = 0; i < n; ++i) ring[i] = i;
  if (signedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());
  std::size_t guard = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    const std::size_t m = ring.size();
    for (std::size_t i = 0; i < m; ++i) {
      const std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const HexPoint2D &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (cross(sub(b, a), sub(c, b)) <= 0) continue;  // reflex corner
      bool empty = true;
      for (std::uint32_t other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        if (inTriangle(polygon[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      result.insert(result.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: fan the rest
  }
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) result.insert(result.end(), {ring[0], ring[i], ring[i + 1]});
  }

}  // namespace

std::vector<std::uint32_t> triangulatePolygon(const std::vector<HexPoint2D>& polygon) {
  std::vector<std::uint32_t> result;
  triangulateInto(polygon, result);
  return result;
}

std::vector<BoardSubpath> dashSubpath(BoardSubpathView subpath, const std::vector<double>& dashes,
                                      double phase) {
  double cycle = 0;
  bool usable = !dashes.empty();
  for (double d : dashes) {
    if (!(d >= 0)) usable = false;
    cycle += d;
  }
  if (!usable || !(cycle > 0)) return {BoardSubpath{{subpath.points.begin(), subpath.points.end()}, subpath.closed}};
  std::vector<HexPoint2D> pts(subpath.points.begin(), subpath.points.end());
  if (subpath.closed && !pts.empty()) pts.push_back(pts.front());
  // An odd list repeats, as a drawing context does.
  std::vector<double> pattern = dashes;
  if (pattern.size() % 2 == 1) {
    pattern.insert(pattern.end(), dashes.begin(), dashes.end());
    cycle *= 2;
  }
  double into = std::fmod(phase, cycle);
  if (into < 0) into += cycle;
  std::size_t index = 0;
  while (into >= pattern[index]) {
    into -= pattern[index];
    index = (index + 1) % pattern.size();
  }
  double remaining = pattern[index] - into;
  std::vector<BoardSubpath> pieces;
  bool on = index % 2 == 0;
  if (on && !pts.empty()) pieces.push_back({{pts.front()}, false});
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    HexPoint2D a = pts[i];
    const HexPoint2D b = pts[i + 1];
    double segment = std::hypot(b.x - a.x, b.y - a.y);
    while (segment > remaining) {
      const double t = remaining / segment;
      const HexPoint2D cut{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (on) {
        pieces.back().points.push_back(cut);
      } else {
        pieces.push_back({{cut}, false});
      }
      on = !on;
      segment -= remaining;
      a = cut;
      index = (index + 1) % pattern.size();
      remaining = pattern[index];
    }
    remaining -= segment;
    if (on) pieces.back().points.push_back(b);
  }
  std::erase_if(pieces, [](const BoardSubpath& p) { return p.points.size() < 2; });
  return pieces;
}

namespace {

void fillInto(const FillCommand& fill, double alpha, TriangleWriter& out) {
  const PaintAt paint{fill.paint};
  const auto subpaths = fill.path.subpaths();
  // The cleaned points go to the second buffer: strokes use the first.
  Scratch& work = scratch();
  if (fill.rule == FillRule::evenOdd && subpaths.size() == 2) {
    withoutRepeats(subpaths[0].points, true, work.second);
    std::vector<HexPoint2D> inner;
    std::swap(inner, work.first);
    withoutRepeats(subpaths[1].points, true, inner);
    const bool banded = fillRingBand(work.second, inner, paint, alpha, out);
    std::swap(inner, work.first);
    if (banded) return;
  }
  for (const BoardSubpathView subpath : subpaths) {
    withoutRepeats(subpath.points, true, work.second);
    fillPolygonPoints(work.second, paint, alpha, out);
  }
}

void strokeInto(const StrokeCommand& stroke, double alpha, TriangleWriter& out) {
  // One cap shape for every piece of the stroke (thin lines draw none).
  const FanSteps caps = stroke.style.cap == LineCap::round && stroke.style.width / 2 >= thinHalfWidth
                            ? fanSteps(std::numbers::pi, stroke.style.width / 2)
                            : FanSteps{};
  for (const BoardSubpathView subpath : stroke.path.subpaths()) {
    if (stroke.style.dashes.empty()) {
      strokePolyline(subpath.points, subpath.closed, stroke.style, alpha, caps, out);
      continue;
    }
    for (const BoardSubpath& piece : dashSubpath(subpath, stroke.style.dashes, stroke.style.dashPhase)) {
      strokePolyline(piece.points, false, stroke.style, alpha, caps, out);
    }
  }
}

}  // namespace

void tessellateFill(const FillCommand& fill, double alpha, BoardBatch& out) {
  TriangleWriter writer(out);
  fillInto(fill, alpha, writer);
}

void tessellateStroke(const StrokeCommand& stroke, double alpha, BoardBatch& out) {
  TriangleWriter writer(out);
  strokeInto(stroke, alpha, writer);
}

void tessellateDisplayList(const BoardDisplayList& list, TessellatedBoard& out) {
  tessellateInto(list, out, nullptr);
  out.source.clear();
}

void retessellateDisplayList(BoardDisplayList& list, TessellatedBoard& out) {
  tessellateInto(list, out, &out.source);
  std::swap(out.source, list);
  list.clear();
}

void retessellateDisplayList(const BoardDisplayList& list, const BoardDisplayList* previous,
                             std::span<const KeptCommandRun> kept, TessellatedBoard& out) {
  tessellateInto(list, out, previous, kept);
  out.source.clear();
}

}  // namespace tilora::app
