// The board's tessellator: display-list commands to coloured triangles.
#include "app/board/display_list_tessellator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilora::app {
namespace {

struct Vec {
  double x, y;
};

Vec sub(HexPoint2D a, HexPoint2D b) { return {a.x - b.x, a.y - b.y}; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double len(Vec v) { return std::hypot(v.x, v.y); }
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

void triangle(std::vector<BoardVertex>& out, HexPoint2D a, HexPoint2D b, HexPoint2D c, Rgba8 color) {
  out.push_back(vertex(a, color));
  out.push_back(vertex(b, color));
  out.push_back(vertex(c, color));
}

double signedArea(const std::vector<HexPoint2D>& poly) {
  double area = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    const HexPoint2D& a = poly[i];
    const HexPoint2D& b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

bool isConvex(const std::vector<HexPoint2D>& poly) {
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

std::vector<HexPoint2D> withoutRepeats(const std::vector<HexPoint2D>& points, bool closed) {
  std::vector<HexPoint2D> result;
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
  return result;
}

void fillPolygonPoints(const std::vector<HexPoint2D>& poly, const PaintAt& paint, double alpha,
                       std::vector<BoardVertex>& out) {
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
        out.push_back(vertex(a0, paint(a0), alpha));
        out.push_back(vertex(a1, paint(a1), alpha));
        out.push_back(vertex(b1, paint(b1), alpha));
        if (previous > 0) {
          out.push_back(vertex(a0, paint(a0), alpha));
          out.push_back(vertex(b1, paint(b1), alpha));
          out.push_back(vertex(b0, paint(b0), alpha));
        }
      }
      previous = s;
    }
    return;
  }
  const std::vector<std::uint32_t> indices = triangulatePolygon(poly);
  if (const auto* solid = std::get_if<BoardColor>(&paint.paint)) {
    const Rgba8 color = pack(*solid, alpha);
    for (std::uint32_t index : indices) out.push_back(vertex(poly[index], color));
    return;
  }
  for (std::uint32_t index : indices) out.push_back(vertex(poly[index], paint(poly[index]), alpha));
}

// Outer and inner ring of one shape, corner for corner: the band between.
bool fillRingBand(const std::vector<HexPoint2D>& outer, const std::vector<HexPoint2D>& inner, const PaintAt& paint,
                  double alpha, std::vector<BoardVertex>& out) {
  if (outer.size() != inner.size() || outer.size() < 3) return false;
  const std::size_t n = outer.size();
  for (std::size_t i = 0; i < n; ++i) {
    const HexPoint2D& o0 = outer[i];
    const HexPoint2D& o1 = outer[(i + 1) % n];
    const HexPoint2D& i0 = inner[i];
    const HexPoint2D& i1 = inner[(i + 1) % n];
    out.push_back(vertex(o0, paint(o0), alpha));
    out.push_back(vertex(o1, paint(o1), alpha));
    out.push_back(vertex(i1, paint(i1), alpha));
    out.push_back(vertex(o0, paint(o0), alpha));
    out.push_back(vertex(i1, paint(i1), alpha));
    out.push_back(vertex(i0, paint(i0), alpha));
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

void roundFan(std::vector<BoardVertex>& out, HexPoint2D center, Vec from, const FanSteps& steps, double radius,
              Rgba8 color) {
  const double fromLength = len(from);
  if (!(fromLength > 0)) return;
  // Rotate a unit vector step by step instead of a sine and cosine per point.
  Vec dir{from.x / fromLength, from.y / fromLength};
  const int n = steps.count;
  const double c = steps.cos, s = steps.sin;
  HexPoint2D previous{center.x + dir.x * radius, center.y + dir.y * radius};
  for (int i = 1; i <= n; ++i) {
    dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c};
    const HexPoint2D next{center.x + dir.x * radius, center.y + dir.y * radius};
    triangle(out, center, previous, next, color);
    previous = next;
  }
}

void strokePolyline(const std::vector<HexPoint2D>& raw, bool closed, const StrokeStyle& style, double alpha,
                    const FanSteps& capSteps, std::vector<BoardVertex>& out) {
  std::vector<HexPoint2D> pts = withoutRepeats(raw, closed);
  const double hw = style.width / 2;
  const Rgba8 color = pack(style.color, alpha);
  if (pts.size() == 1) {
    // A zero-length piece shows only its caps.
    if (style.cap == LineCap::round) {
      roundFan(out, pts[0], {1, 0}, fanSteps(2 * std::numbers::pi, hw), hw, color);
    } else if (style.cap == LineCap::square) {
      const HexPoint2D p = pts[0];
      triangle(out, {p.x - hw, p.y - hw}, {p.x + hw, p.y - hw}, {p.x + hw, p.y + hw}, color);
      triangle(out, {p.x - hw, p.y - hw}, {p.x + hw, p.y + hw}, {p.x - hw, p.y + hw}, color);
    }
    return;
  }
  if (pts.size() < 2) return;
  if (closed && pts.size() < 3) closed = false;
  const std::size_t n = pts.size();
  const std::size_t segments = closed ? n : n - 1;
  auto unitDir = [&](std::size_t i) {
    const Vec d = sub(pts[(i + 1) % n], pts[i]);
    const double l = len(d);
    return Vec{d.x / l, d.y / l};
  };
  if (!closed && style.cap == LineCap::square) {
    const Vec d0 = unitDir(0);
    pts[0] = offset(pts[0], d0, -hw);
    const Vec d1 = unitDir(n - 2);
    pts[n - 1] = offset(pts[n - 1], d1, hw);
  }
  for (std::size_t i = 0; i < segments; ++i) {
    const HexPoint2D& a = pts[i];
    const HexPoint2D& b = pts[(i + 1) % n];
    const Vec d = unitDir(i);
    const Vec nrm{-d.y, d.x};
    const HexPoint2D a0 = offset(a, nrm, hw), a1 = offset(a, nrm, -hw);
    const HexPoint2D b0 = offset(b, nrm, hw), b1 = offset(b, nrm, -hw);
    triangle(out, a0, b0, b1, color);
    triangle(out, a0, b1, a1, color);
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
      // Where the miter tip stays within the arcs' 0.1-point tolerance of
      // the round join (thin lines, gentle corners) the miter is drawn: the
      // same shape for two triangles and no trigonometry.
      if (cosHalf > 1e-9 && hw * (1 / cosHalf - 1) <= 0.1) {
        triangle(out, p, e0, e1, color);
        triangle(out, e0, offset(p, m, hw / cosHalf), e1, color);
        continue;
      }
      double sweep = std::atan2(n1.y, n1.x) - std::atan2(n0.y, n0.x);
      while (sweep > std::numbers::pi) sweep -= 2 * std::numbers::pi;
      while (sweep < -std::numbers::pi) sweep += 2 * std::numbers::pi;
      roundFan(out, p, n0, fanSteps(sweep, hw), hw, color);
      continue;
    }
    triangle(out, p, e0, e1, color);
    if (style.join == LineJoin::miter && cosHalf > 1e-9 && 1 / cosHalf <= style.miterLimit) {
      triangle(out, e0, offset(p, m, hw / cosHalf), e1, color);
    }
  }
  if (!closed && style.cap == LineCap::round) {
    const Vec d0 = unitDir(0);
    roundFan(out, pts[0], {-d0.y, d0.x}, capSteps, hw, color);
    const Vec d1 = unitDir(n - 2);
    roundFan(out, pts[n - 1], {d1.y, -d1.x}, capSteps, hw, color);
  }
}

// The scene graph draws a batch with 16-bit indices: a longer batch is cut
// into pieces of whole triangles, in order.
void splitLongBatch(TessellatedBoard& out) {
  // Called after every command, so only the last command's overflow moves.
  while (true) {
    auto* last = out.items.empty() ? nullptr : std::get_if<BoardBatch>(&out.items.back());
    if (!last || last->vertices.size() <= maxBatchVertices) return;
    BoardBatch tail;
    if (!out.spare.empty()) {
      tail.vertices = std::move(out.spare.back());
      out.spare.pop_back();
    }
    tail.vertices.reserve(maxBatchVertices + 4096);
    tail.vertices.assign(last->vertices.begin() + maxBatchVertices, last->vertices.end());
    last->vertices.resize(maxBatchVertices);
    out.items.emplace_back(std::move(tail));
  }
}

}  // namespace

std::size_t TessellatedBoard::triangleCount() const {
  std::size_t count = 0;
  for (const TessellatedItem& item : items) {
    if (const auto* batch = std::get_if<BoardBatch>(&item)) count += batch->vertices.size() / 3;
  }
  return count;
}

std::vector<std::uint32_t> triangulatePolygon(const std::vector<HexPoint2D>& polygon) {
  std::vector<std::uint32_t> result;
  const std::size_t n = polygon.size();
  if (n < 3) return result;
  result.reserve((n - 2) * 3);
  if (isConvex(polygon)) {
    for (std::uint32_t i = 1; i + 1 < n; ++i) result.insert(result.end(), {0u, i, i + 1});
    return result;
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
  return result;
}

std::vector<BoardSubpath> dashSubpath(const BoardSubpath& subpath, const std::vector<double>& dashes,
                                      double phase) {
  double cycle = 0;
  bool usable = !dashes.empty();
  for (double d : dashes) {
    if (!(d >= 0)) usable = false;
    cycle += d;
  }
  if (!usable || !(cycle > 0)) return {subpath};
  std::vector<HexPoint2D> pts = subpath.points;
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

void tessellateFill(const FillCommand& fill, double alpha, std::vector<BoardVertex>& out) {
  const PaintAt paint{fill.paint};
  const auto& subpaths = fill.path.subpaths();
  if (fill.rule == FillRule::evenOdd && subpaths.size() == 2) {
    const auto outer = withoutRepeats(subpaths[0].points, true);
    const auto inner = withoutRepeats(subpaths[1].points, true);
    if (fillRingBand(outer, inner, paint, alpha, out)) return;
  }
  for (const BoardSubpath& subpath : subpaths) {
    fillPolygonPoints(withoutRepeats(subpath.points, true), paint, alpha, out);
  }
}

void tessellateStroke(const StrokeCommand& stroke, double alpha, std::vector<BoardVertex>& out) {
  // One cap shape for every piece of the stroke.
  const FanSteps caps = fanSteps(std::numbers::pi, stroke.style.width / 2);
  for (const BoardSubpath& subpath : stroke.path.subpaths()) {
    if (stroke.style.dashes.empty()) {
      strokePolyline(subpath.points, subpath.closed, stroke.style, alpha, caps, out);
      continue;
    }
    for (const BoardSubpath& piece : dashSubpath(subpath, stroke.style.dashes, stroke.style.dashPhase)) {
      strokePolyline(piece.points, false, stroke.style, alpha, caps, out);
    }
  }
}

void tessellateDisplayList(const BoardDisplayList& list, TessellatedBoard& out) {
  for (TessellatedItem& item : out.items) {
    if (auto* old = std::get_if<BoardBatch>(&item)) {
      old->vertices.clear();
      out.spare.push_back(std::move(old->vertices));
    }
  }
  out.items.clear();
  std::vector<double> alphas{1.0};
  const std::size_t commandCount = list.commands().size();
  std::size_t index = 0;
  auto batch = [&]() -> std::vector<BoardVertex>& {
    if (out.items.empty() || !std::holds_alternative<BoardBatch>(out.items.back())) {
      BoardBatch fresh;
      if (!out.spare.empty()) {
        fresh.vertices = std::move(out.spare.back());
        out.spare.pop_back();
      }
      // About two dozen vertices per remaining command: growth by doubling
      // costs more than the spare room.
      fresh.vertices.reserve(std::min((commandCount - index) * 24, maxBatchVertices + 4096));
      out.items.emplace_back(std::move(fresh));
    }
    return std::get<BoardBatch>(out.items.back()).vertices;
  };
  for (; index < commandCount; ++index) {
    const DisplayCommand& command = list.commands()[index];
    if (const auto* save = std::get_if<SaveCommand>(&command)) {
      alphas.push_back(alphas.back() * std::clamp(save->alpha, 0.0, 1.0));
    } else if (std::holds_alternative<RestoreCommand>(command)) {
      if (alphas.size() > 1) alphas.pop_back();
    } else if (const auto* fill = std::get_if<FillCommand>(&command)) {
      if (alphas.back() > 0) tessellateFill(*fill, alphas.back(), batch());
      splitLongBatch(out);
    } else if (const auto* stroke = std::get_if<StrokeCommand>(&command)) {
      if (alphas.back() > 0) tessellateStroke(*stroke, alphas.back(), batch());
      splitLongBatch(out);
    } else if (const auto* sprite = std::get_if<SpriteCommand>(&command)) {
      const double opacity = std::clamp(sprite->opacity, 0.0, 1.0) * alphas.back();
      if (opacity > 0) out.items.emplace_back(BoardSpriteQuad{sprite->sprite, sprite->rect, opacity});
    }
  }
  std::erase_if(out.items, [](const TessellatedItem& item) {
    const auto* b = std::get_if<BoardBatch>(&item);
    return b && b->vertices.empty();
  });
  // Keep a few buffers only: a frame rarely has more batches than sprites.
  if (out.spare.size() > 64) out.spare.resize(64);
}

}  // namespace tilora::app
