/*
 * Tracks which map gesture is under way and provides the polygon geometry for hit tests. The
 * gesture state is a single variant, so one phase replaces another, with two values kept beside
 * it: the source of ranged targeting and the phase a map pan interrupted. Most transitions clear
 * these so that an old one cannot return later. The polygon functions are stateless: a hull built
 * from points can be passed to the containment tests, which fall back on the boundary distance
 * when a touch margin is given.
 */
#include "core/clientmodels/board_gesture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tilora {

namespace phase = hexGestureCorePhase;

// Starting in ranged targeting must also record the source, because syncRangedTargeting does
// nothing on an empty source unless one is remembered.
DirectCommandStateCore::DirectCommandStateCore(HexGestureCorePhase initialPhase) : phase(std::move(initialPhase)) {
  if (const auto* ranged = std::get_if<phase::RangedTargeting>(&phase)) rangedTargetingSource = ranged->source;
}

bool DirectCommandStateCore::isMapScrollLocked() const {
  return std::holds_alternative<phase::SlingshotDrag>(phase);
}

bool DirectCommandStateCore::isQuickPourActive() const { return std::holds_alternative<phase::QuickPour>(phase); }

std::optional<HexCoordinate> DirectCommandStateCore::commandSourceCoordinate() const {
  if (const auto* ready = std::get_if<phase::CommandReady>(&phase)) return ready->source;
  if (const auto* drag = std::get_if<phase::SlingshotDrag>(&phase)) return drag->source;
  return std::nullopt;
}

// Covers inspecting and ranged targeting itself and leaves the command phases to
// commandSourceCoordinate. Idle, quick pour and panning yield nothing.
std::optional<HexCoordinate> DirectCommandStateCore::activeCoordinate() const {
  if (const auto* inspecting = std::get_if<phase::Inspecting>(&phase)) return inspecting->coordinate;
  if (const auto* ranged = std::get_if<phase::RangedTargeting>(&phase)) return ranged->source;
  return commandSourceCoordinate();
}

void DirectCommandStateCore::enterInspecting(HexCoordinate tile) {
  phase = phase::Inspecting{tile};
  rangedTargetingSource.reset();
  phaseBeforePan.reset();
}

void DirectCommandStateCore::enterCommandReady(HexCoordinate source) {
  phase = phase::CommandReady{source};
  rangedTargetingSource.reset();
  phaseBeforePan.reset();
}

// Turning on needs a reserve, turning off does not. A refused activation also ends in Idle,
// whatever the phase was, and the result tells whether quick pour is now on.
bool DirectCommandStateCore::toggleQuickPour(bool hasReserveLR) {
  const bool activate = !isQuickPourActive() && hasReserveLR;
  if (activate) {
    phase = phase::QuickPour{};
  } else {
    phase = phase::Idle{};
  }
  rangedTargetingSource.reset();
  phaseBeforePan.reset();
  return activate;
}

void DirectCommandStateCore::exitQuickPour() {
  if (isQuickPourActive()) phase = phase::Idle{};
  // Cleared even when quick pour is not the current phase: a pan may have interrupted it, and
  // endGesture would otherwise bring it back.
  phaseBeforePan.reset();
}

void DirectCommandStateCore::enterRangedTargeting(HexCoordinate source) {
  phase = phase::RangedTargeting{source};
  rangedTargetingSource = source;
  phaseBeforePan.reset();
}

void DirectCommandStateCore::exitRangedTargeting(bool canCommandSource) {
  if (const auto* ranged = std::get_if<phase::RangedTargeting>(&phase)) {
    // Copied out because assigning to phase below destroys the alternative that ranged points
    // into.
    const HexCoordinate source = ranged->source;
    if (canCommandSource) {
      phase = phase::CommandReady{source};
    } else {
      phase = phase::Inspecting{source};
    }
  } else if (rangedTargetingSource && canCommandSource) {
    // Another phase is current but a source is still remembered, so that source becomes ready for
    // commands. If it cannot be commanded, the phase stays as it is.
    phase = phase::CommandReady{*rangedTargetingSource};
  }
  rangedTargetingSource.reset();
}

void DirectCommandStateCore::syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand) {
  if (source) {
    rangedTargetingSource = *source;
    // A pan in progress is not interrupted. The targeting is stored as the phase to return to, and
    // endGesture puts it in place when the pan ends.
    if (std::holds_alternative<phase::MapPanning>(phase)) {
      phaseBeforePan = phase::RangedTargeting{*source};
    } else {
      phase = phase::RangedTargeting{*source};
    }
    return;
  }
  // Without a remembered source there is no targeting to leave, so repeated calls with no source
  // do not disturb other phases.
  if (!rangedTargetingSource) return;
  exitRangedTargeting(fallbackCanCommand);
}

void DirectCommandStateCore::beginSlingshotDrag(HexCoordinate source, HexPoint2D point) {
  phase = phase::SlingshotDrag{source, std::nullopt, point};
  rangedTargetingSource.reset();
  phaseBeforePan.reset();
}

void DirectCommandStateCore::updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D point) {
  // Updates arriving outside a drag are ignored, so a late one cannot start a drag again.
  if (auto* drag = std::get_if<phase::SlingshotDrag>(&phase)) {
    drag->target = target;
    drag->point = point;
  }
}

void DirectCommandStateCore::endGesture() {
  if (const auto* drag = std::get_if<phase::SlingshotDrag>(&phase)) {
    // A finished drag leaves its source selected for the next command. The new value is built
    // before the assignment replaces the drag it reads from.
    phase = phase::CommandReady{drag->source};
  } else if (std::holds_alternative<phase::MapPanning>(phase)) {
    // Idle is the fallback when the saved phase was cleared during the pan.
    phase = phaseBeforePan ? *phaseBeforePan : HexGestureCorePhase{phase::Idle{}};
    phaseBeforePan.reset();
  }
}

void DirectCommandStateCore::beginMapPan() {
  // A second call during a pan must not save MapPanning as the phase to return to, and a slingshot
  // drag keeps the map locked.
  if (std::holds_alternative<phase::SlingshotDrag>(phase) || std::holds_alternative<phase::MapPanning>(phase)) return;
  phaseBeforePan = phase;
  phase = phase::MapPanning{};
}

void DirectCommandStateCore::resetToIdle() {
  phase = phase::Idle{};
  rangedTargetingSource.reset();
  phaseBeforePan.reset();
}

// ---------------------------------------------------------------------------

namespace {

// Positive when origin, a, b turn counter-clockwise with y pointing up, zero when they lie on one
// line. For (0,0), (1,0), (1,1) it gives 1.
double cross(HexPoint2D origin, HexPoint2D a, HexPoint2D b) {
  return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

}  // namespace

// Builds the hull as two chains over the points sorted by x, then y. The sort is what lets each
// chain be made in a single pass.
std::vector<HexPoint2D> HexPolygon2D::convexHull(const std::vector<HexPoint2D>& points) {
  std::vector<HexPoint2D> sorted = points;
  std::stable_sort(sorted.begin(), sorted.end(), [](HexPoint2D a, HexPoint2D b) {
    if (a.x != b.x) return a.x < b.x;
    return a.y < b.y;
  });
  constexpr double duplicateTolerance = 1e-9;
  std::vector<HexPoint2D> unique;
  unique.reserve(sorted.size());
  for (const auto& p : sorted) {
    // Compared with the last point kept, and dropped only if both coordinates are within the
    // tolerance.
    if (unique.empty() || std::abs(p.x - unique.back().x) >= duplicateTolerance ||
        std::abs(p.y - unique.back().y) >= duplicateTolerance) {
      unique.push_back(p);
    }
  }
  // One or two points have no area and are returned as they are; the plain containment test
  // rejects such polygons.
  if (unique.size() <= 2) return unique;

  // Earlier points are popped until the newest one makes a strict left turn. Since zero also pops,
  // points along a straight edge go too: of (0,0), (1,0), (2,0) the middle one is removed.
  auto chain = [](auto begin, auto end) {
    std::vector<HexPoint2D> out;
    for (auto it = begin; it != end; ++it) {
      while (out.size() >= 2 && cross(out[out.size() - 2], out.back(), *it) <= 0) out.pop_back();
      out.push_back(*it);
    }
    return out;
  };
  std::vector<HexPoint2D> lower = chain(unique.begin(), unique.end());
  std::vector<HexPoint2D> upper = chain(unique.rbegin(), unique.rend());
  // Each chain ends where the other begins, so both last points are dropped to avoid repeated
  // corners. For a unit square, two chains of three points join into four corners.
  lower.pop_back();
  upper.pop_back();
  lower.insert(lower.end(), upper.begin(), upper.end());
  return lower;
}

bool HexPolygon2D::contains(HexPoint2D point, const std::vector<HexPoint2D>& polygon) {
  if (polygon.size() < 3) return false;
  bool inside = false;
  std::size_t j = polygon.size() - 1;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const HexPoint2D a = polygon[i];
    const HexPoint2D b = polygon[j];
    // Counts edges crossed by a ray going right from the point; an odd count means inside. The
    // strict comparison on both ends assigns a vertex at the point's height consistently, so a ray
    // passing through it is not miscounted, and horizontal edges are skipped.
    if ((point.y < a.y) != (point.y < b.y)) {
      double dy = b.y - a.y;
      if (dy == 0) dy = 1e-9;
      const double xCross = (b.x - a.x) * (point.y - a.y) / dy + a.x;
      if (point.x < xCross) inside = !inside;
    }
    j = i;
  }
  return inside;
}

double HexPolygon2D::distanceToBoundary(HexPoint2D point, const std::vector<HexPoint2D>& polygon) {
  const std::size_t n = polygon.size();
  // Infinity keeps an empty polygon out of reach of any finite touch margin.
  if (n == 0) return std::numeric_limits<double>::infinity();
  if (n == 1) return std::hypot(point.x - polygon[0].x, point.y - polygon[0].y);
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i <= n; ++i) {
    const HexPoint2D a = polygon[i - 1];
    // The modulo closes the outline by joining the last point to the first.
    const HexPoint2D b = polygon[i % n];
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0;
    // An edge of almost no length keeps t at 0 and is measured as its start point, avoiding a
    // division by nearly zero.
    if (lengthSquared > 1e-12) {
      t = ((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared;
      // Clamping keeps the nearest point on the edge. For the edge (0,0) to (2,0) and the point
      // (5,4), t falls from 2.5 to 1 and the distance is 5.
      t = std::clamp(t, 0.0, 1.0);
    }
    const double ex = point.x - (a.x + t * dx);
    const double ey = point.y - (a.y + t * dy);
    // Squared distances order the same way, so a single square root at the end is enough.
    best = std::min(best, ex * ex + ey * ey);
  }
  return std::sqrt(best);
}

bool HexPolygon2D::contains(HexPoint2D point, const std::vector<HexPoint2D>& polygon, double touchSlop) {
  if (contains(point, polygon)) return true;
  // The margin only adds hits outside the polygon. It also makes a one- or two-point outline
  // touchable, while zero or less leaves just the plain test.
  return touchSlop > 0 && distanceToBoundary(point, polygon) <= touchSlop;
}

}  // namespace tilora
