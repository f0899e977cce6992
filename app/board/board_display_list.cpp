// The board display list and its paths. Curves are flattened when added,
// with a step of about two points so small shapes stay cheap.
#include "app/board/board_display_list.hpp"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <numbers>

namespace tilora::app {
namespace {

constexpr double flatteningStep = 2.0;  // points per segment

// Turns a length into a segment count kept within the caller's bounds: 25 points with bounds 2 and
// 48 give ceil(12.5) = 13. A NaN or infinite length takes the minimum before the cast, because
// converting such a value to int is undefined.
int segmentsFor(double length, int minimum, int maximum) {
  if (!std::isfinite(length)) return minimum;
  return std::clamp(static_cast<int>(std::ceil(length / flatteningStep)), minimum, maximum);
}

double distance(HexPoint2D a, HexPoint2D b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// The point the next segment starts from. A closed subpath answers with its first point, in step
// with lineTo, which starts its new subpath there.
HexPoint2D BoardPath::current() const {
  if (spans_.empty() || spans_.back().count == 0) return {};
  const Span& last = spans_.back();
  return last.closed ? points_[last.start] : points_[last.start + last.count - 1];
}

// Opens a new span at the end of the store and leaves the one before as it is. A move alone
// already makes the path non-empty, with a subpath of one point.
void BoardPath::moveTo(HexPoint2D p) {
  spans_.push_back({static_cast<std::uint32_t>(points_.size()), 1, false});
  points_.push_back(p);
}

void BoardPath::lineTo(HexPoint2D p) {
  if (spans_.empty()) {
    moveTo(p);
    return;
  }
  if (spans_.back().closed) {
    // Drawing on after a close starts again at the closed subpath's start.
    moveTo(points_[spans_.back().start]);
  }
  // The last subpath's points end the store, so the point goes on at its end.
  points_.push_back(p);
  ++spans_.back().count;
}

// The start is read once before the loop, since each lineTo moves the current point. The two legs
// of the control polygon are never shorter than the curve, so they bound its length: legs of 10
// and 10 give 10 segments. The loop begins at 1 because the start is already in the path, and at i
// = n the weight u is 0, so the curve lands on the end point.
void BoardPath::quadTo(HexPoint2D control, HexPoint2D end) {
  const HexPoint2D start = current();
  const int n = segmentsFor(distance(start, control) + distance(control, end), 2, 48);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1 - t;
    lineTo({u * u * start.x + 2 * u * t * control.x + t * t * end.x,
            u * u * start.y + 2 * u * t * control.y + t * t * end.y});
  }
}

// Works as quadTo does, with the three legs of the control polygon as the length and the four
// cubic weights a to d, which sum to 1 up to rounding.
void BoardPath::cubicTo(HexPoint2D c1, HexPoint2D c2, HexPoint2D end) {
  const HexPoint2D start = current();
  const int n = segmentsFor(distance(start, c1) + distance(c1, c2) + distance(c2, end), 3, 64);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    lineTo({a * start.x + b * c1.x + c * c2.x + d * end.x, a * start.y + b * c1.y + c * c2.y + d * end.y});
  }
}

void BoardPath::addArc(HexPoint2D center, double radius, double startAngle, double endAngle, bool clockwise) {
  double sweep = endAngle - startAngle;
  constexpr double twoPi = 2 * std::numbers::pi;
  // Brings the sweep to the asked direction and to at most one full turn. Clockwise from 1.5 pi to
  // 0 starts as -1.5 pi and becomes 0.5 pi, a quarter turn. Equal angles give a sweep of 0, not a
  // full circle.
  if (clockwise) {
    while (sweep < 0) sweep += twoPi;
    if (sweep > twoPi) sweep = twoPi;
  } else {
    while (sweep > 0) sweep -= twoPi;
    if (sweep < -twoPi) sweep = -twoPi;
  }
  // Arc length is sweep times radius: a quarter turn of radius 10 is about 15.7 points long and
  // gets 8 segments.
  const int n = segmentsFor(std::abs(sweep) * std::abs(radius), 4, 96);
  const HexPoint2D first{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
  // An open subpath is joined to the arc by a straight line; addRoundedRect gets its sides from
  // this.
  if (spans_.empty() || spans_.back().closed) {
    moveTo(first);
  } else {
    lineTo(first);
  }
  for (int i = 1; i <= n; ++i) {
    const double a = startAngle + sweep * i / n;
    lineTo({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
}

// Only sets the flag; the first point is not repeated at the end, so whoever reads the subpath has
// to supply the closing edge.
void BoardPath::closeSubpath() {
  if (!spans_.empty() && spans_.back().count > 0) spans_.back().closed = true;
}

void BoardPath::addLine(HexPoint2D from, HexPoint2D to) {
  spans_.push_back({static_cast<std::uint32_t>(points_.size()), 2, false});
  points_.push_back(from);
  points_.push_back(to);
}

// The points must not lie in this path's own store, since the insert may move it while reading
// them.
void BoardPath::addPolygon(std::span<const HexPoint2D> points) {
  if (points.empty()) return;
  spans_.push_back({static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(points.size()), true});
  points_.insert(points_.end(), points.begin(), points.end());
}

// The larger radius sets the segment count for both axes: a circle of radius 10 has a
// circumference of about 62.8 points and gets 32 segments.
void BoardPath::addEllipse(HexPoint2D center, double radiusX, double radiusY) {
  const int n = segmentsFor(2 * std::numbers::pi * std::max(std::abs(radiusX), std::abs(radiusY)), 8, 96);
  spans_.push_back({static_cast<std::uint32_t>(points_.size()), static_cast<std::uint32_t>(n), true});
  points_.reserve(points_.size() + static_cast<std::size_t>(n));
  // Turn a unit vector step by step instead of a sine and cosine per point.
  const double c = std::cos(2 * std::numbers::pi / n), sn = std::sin(2 * std::numbers::pi / n);
  double dx = 1, dy = 0;
  for (int i = 0; i < n; ++i) {
    points_.push_back({center.x + radiusX * dx, center.y + radiusY * dy});
    // The new x is held aside because the line for dy still needs the old dx.
    const double nx = dx * c - dy * sn;
    dy = dx * sn + dy * c;
    dx = nx;
  }
}

void BoardPath::addRect(const BoardRect& r) {
  addPolygon({{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}});
}

void BoardPath::addRoundedRect(const BoardRect& r, double cornerRadius) {
  // Half the shorter side is the largest radius that fits: a 100 by 20 rectangle asked for 30 gets
  // 10.
  const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width, r.height) / 2);
  if (radius <= 0) {
    addRect(r);
    return;
  }
  constexpr double pi = std::numbers::pi;
  // An empty open span makes the first arc begin a subpath of its own; without it that arc would
  // be joined by a line to whatever open subpath came before.
  spans_.push_back({static_cast<std::uint32_t>(points_.size()), 0, false});
  // The corners run clockwise from the top right. Each later arc's joining line draws the side
  // before it, and the close supplies the top side.
  addArc({r.maxX() - radius, r.minY() + radius}, radius, -pi / 2, 0, true);
  addArc({r.maxX() - radius, r.maxY() - radius}, radius, 0, pi / 2, true);
  addArc({r.minX() + radius, r.maxY() - radius}, radius, pi / 2, pi, true);
  addArc({r.minX() + radius, r.minY() + radius}, radius, pi, 1.5 * pi, true);
  closeSubpath();
}

// Stops must be in ascending order, since the search ends at the first one at or beyond the
// location. With stops at 0.2 and 0.6, location 0.3 mixes in a quarter of the second colour.
// Locations outside the stops take the nearest end's colour, and no stops give transparent black.
BoardColor gradientColorAt(const std::vector<GradientStop>& stops, double location) {
  if (stops.empty()) return {0, 0, 0, 0};
  const double t = std::isfinite(location) ? std::clamp(location, 0.0, 1.0) : 0.0;
  if (t <= stops.front().location) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].location) {
      const GradientStop& a = stops[i - 1];
      const GradientStop& b = stops[i];
      const double span = b.location - a.location;
      const double f = span > 0 ? (t - a.location) / span : 1.0;
      return {a.color.red + (b.color.red - a.color.red) * f, a.color.green + (b.color.green - a.color.green) * f,
              a.color.blue + (b.color.blue - a.color.blue) * f, a.color.alpha + (b.color.alpha - a.color.alpha) * f};
    }
  }
  return stops.back().color;
}

void BoardDisplayList::save(double alpha) {
  commands_.emplace_back(SaveCommand{alpha});
  ++depth_;
}

void BoardDisplayList::restore() {
  if (depth_ == 0) return;
  --depth_;
  // A group that drew nothing leaves no trace.
  if (!commands_.empty() && std::holds_alternative<SaveCommand>(commands_.back())) {
    // Nested empty groups vanish together, as removing the inner save leaves the outer one last
    // for its own restore. An index noted after a save may therefore lie past the end once the
    // group closes.
    commands_.pop_back();
    return;
  }
  commands_.emplace_back(RestoreCommand{});
}

void BoardDisplayList::fill(BoardPath path, FillPaint paint, FillRule rule) {
  // Dropping empty paths here is also what lets restore recognise a group that drew nothing.
  if (path.isEmpty()) return;
  commands_.emplace_back(FillCommand{std::move(path), std::move(paint), rule});
}

void BoardDisplayList::fillPolygon(std::span<const HexPoint2D> points, FillPaint paint) {
  BoardPath path;
  path.addPolygon(points);
  fill(std::move(path), std::move(paint));
}

void BoardDisplayList::stroke(BoardPath path, StrokeStyle style) {
  // Written as a negated comparison so that a NaN width is refused along with zero and negative
  // ones.
  if (path.isEmpty() || !(style.width > 0)) return;
  commands_.emplace_back(StrokeCommand{std::move(path), std::move(style)});
}

void BoardDisplayList::strokePolygon(std::span<const HexPoint2D> points, StrokeStyle style) {
  BoardPath path;
  path.addPolygon(points);
  stroke(std::move(path), std::move(style));
}

void BoardDisplayList::strokeLine(HexPoint2D from, HexPoint2D to, StrokeStyle style) {
  BoardPath path;
  path.moveTo(from);
  path.lineTo(to);
  stroke(std::move(path), std::move(style));
}

void BoardDisplayList::drawSprite(const BadgeSprite& sprite, BoardRect rect, double opacity) {
  if (sprite.cgImage.isNull() || !(rect.width > 0) || !(rect.height > 0)) return;
  commands_.emplace_back(SpriteCommand{sprite, rect, opacity});
}

// The range must lie within `other`, which must be a different list. The saves and restores taken
// over are counted into this list's depth; the depth of `other` stays as it was.
void BoardDisplayList::takeFrom(BoardDisplayList& other, std::size_t from, std::size_t count) {
  const auto first = other.commands_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  for (auto it = first; it != last; ++it) {
    if (std::holds_alternative<SaveCommand>(*it)) ++depth_;
    if (std::holds_alternative<RestoreCommand>(*it) && depth_ > 0) --depth_;
  }
  commands_.insert(commands_.end(), std::make_move_iterator(first), std::make_move_iterator(last));
}

// Leaves the depth alone, which holds only because both runs balance their saves. Nothing checks
// that the commands fit, so the caller must make sure of it.
void BoardDisplayList::replace(std::size_t at, BoardDisplayList& other) {
  std::move(other.commands_.begin(), other.commands_.end(), commands_.begin() + static_cast<std::ptrdiff_t>(at));
}

void BoardDisplayList::truncate(std::size_t count) {
  if (count >= commands_.size()) return;
  for (auto it = commands_.begin() + static_cast<std::ptrdiff_t>(count); it != commands_.end(); ++it) {
    if (std::holds_alternative<SaveCommand>(*it) && depth_ > 0) --depth_;
    if (std::holds_alternative<RestoreCommand>(*it)) ++depth_;
  }
  commands_.resize(count);
}

// Resets the depth even with groups still open; a ScopedBoardSave that outlives the clear then
// ends in a restore that is ignored, provided no new save was opened meanwhile.
void BoardDisplayList::clear() {
  commands_.clear();
  depth_ = 0;
}

}  // namespace tilora::app
