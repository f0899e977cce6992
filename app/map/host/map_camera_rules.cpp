// The map camera's move rules.
#include "app/map/host/map_camera_rules.hpp"

#include <algorithm>
#include <cmath>

#include "core/model/hex_coordinate.hpp"

namespace tilora::app::mapCamera {

// Snaps the default position to its hex and returns that hex's centre, so the last-resort camera
// sits on a tile and not between tiles.
GeoCoordinate fallbackCenter() {
  return HexCoordinate::from(defaultCameraCoordinate, defaultGridAnchor).centerCoordinate(defaultGridAnchor, 0, 0);
}

GeoCoordinate sanitized(GeoCoordinate coordinate) {
  return HexCoordinate::sanitizedWorldCoordinate(coordinate, fallbackCenter());
}

// Tries the request, then the anchor, then the fallback centre, so a target is found even before
// the world has a usable position.
GeoCoordinate resolvedTarget(GeoCoordinate requested, GeoCoordinate anchor) {
  if (HexCoordinate::isUsableWorldCoordinate(requested)) return requested;
  return HexCoordinate::sanitizedWorldCoordinate(anchor, fallbackCenter());
}

// Only the zoom and heading can carry over from the current camera, and only if it is valid; an
// explicit heading wins over both the current one and north. The pitch is the preferred one in
// either case.
MapCameraPose centredPose(GeoCoordinate target, const MapCameraPose& current, bool cameraValid, bool preserveZoom,
                          std::optional<double> headingOverride, double preferredPitch) {
  MapCameraPose pose;
  pose.center = sanitized(target);
  pose.distance = defaultDistance;
  if (preserveZoom && cameraValid && current.distance > keptZoomAbove) {
    pose.distance = std::clamp(current.distance, keptZoomMin, keptZoomMax);
  }
  pose.heading = headingOverride ? *headingOverride : (cameraValid ? current.heading : 0.0);
  pose.pitch = preferredPitch;
  return pose;
}

// With no valid camera there is nothing to turn, so a complete pose is built around the target.
// The HUD flags follow the request in both cases.
OrientationMove orientationUpdate(const MapCameraPose& current, bool cameraValid, bool resetNorth, bool updatePitch,
                                  double preferredPitch, GeoCoordinate target) {
  OrientationMove move;
  move.zeroHUDHeading = resetNorth;
  move.updateHUDTilt = updatePitch;
  if (cameraValid) {
    move.pose.center = current.center;
    // A floor without a ceiling: a camera further out keeps its distance while it turns.
    move.pose.distance = std::max(current.distance, orientationFloor);
    move.pose.pitch = updatePitch ? preferredPitch : current.pitch;
    move.pose.heading = resetNorth ? 0.0 : current.heading;
  } else {
    move.pose.center = target;
    move.pose.distance = defaultDistance;
    move.pose.pitch = preferredPitch;
    move.pose.heading = 0;
  }
  return move;
}

// The exponential makes zoom proportional: scrolling by 10 and then by -10 returns to the same
// distance, unless a limit was hit between.
double scrollZoomDistance(double current, double deltaY) {
  return std::clamp(current * std::exp(-scrollZoomRate * deltaY), scrollZoomMin, scrollZoomMax);
}

double stepZoomDistance(double current, bool zoomIn) {
  return std::clamp(current * (zoomIn ? stepZoomIn : stepZoomOut), stepZoomMin, stepZoomMax);
}

// Maps to 0 up to but not including 360. fmod keeps the sign, so -30 stays -30 and becomes 330,
// while 725 becomes 5.
double normalizedHeading(double degrees) {
  double h = std::fmod(degrees, 360.0);
  if (h < 0) h += 360.0;
  // A tiny negative remainder plus 360 can round to exactly 360, which must read as north.
  return h >= 360.0 ? 0.0 : h;
}

// Heading wraps round while pitch stops at its limits, so a long sideways drag keeps turning but a
// long vertical one does not flip the view.
MapCameraPose orbit(const MapCameraPose& current, double translationX, double translationY) {
  MapCameraPose pose = current;
  pose.heading = normalizedHeading(current.heading + orbitHeadingPerPoint * translationX);
  pose.pitch = std::clamp(current.pitch - orbitPitchPerPoint * translationY, 0.0, MapCameraProjection::maxPitch);
  pose.distance = std::max(current.distance, orbitMinDistance);
  return pose;
}

std::optional<SafeRect> keyboardSafeRect(double width, double height, double covered, double coveredTop) {
  // Written as a negated test so that NaN sizes are refused too.
  if (!(width > 120 && height > 200)) return std::nullopt;
  const double m = std::min(0.16 * width, 90.0);
  const double top = std::max(100.0, coveredTop + coveredTopClearance);
  const double bottom = std::max(160.0, covered + coveredClearance);
  // The floor of 40 keeps the rectangle from inverting: at height 220 the margins take at least
  // 260, and the height becomes 40 instead of negative.
  return SafeRect{m, top, std::max(width - 2 * m, 40.0), std::max(height - top - bottom, 40.0)};
}

std::optional<SafeRect> glideSafeRect(double width, double height, bool hasSelection, double covered,
                                      double coveredTop) {
  if (!(width > 120 && height > 240)) return std::nullopt;
  const double m = std::min(0.12 * width, 48.0);
  const double top = std::max(96.0, coveredTop + coveredTopClearance);
  // A selection raises the least bottom margin from 56 to 148, even when no cover has been
  // reported.
  const double bottom = std::max(hasSelection ? 148.0 : 56.0, covered + coveredClearance);
  return SafeRect{m, top, std::max(width - 2 * m, 40.0), std::max(height - top - bottom, 40.0)};
}

// Returns how far to move the view's centre, not the point. With rect.x at 48 and p.x at 20 the
// shift is -36, which brings the point to 56. Vertically it lands 16 inside the edge.
ScreenPoint glideShift(ScreenPoint p, const SafeRect& rect, double width, double /*height*/) {
  ScreenPoint shift;
  if (p.x < rect.x) {
    shift.x = p.x - std::max(rect.x, 56.0);
  } else if (p.x > rect.maxX()) {
    shift.x = p.x - std::min(rect.maxX(), width - 56);
  }
  if (p.y < rect.y) {
    shift.y = p.y - (rect.y + 16);
  } else if (p.y > rect.maxY()) {
    shift.y = p.y - (rect.maxY() - 16);
  }
  return shift;
}

SafeRect dockRect(double width, double height, double coveredBottom, double left, double coveredWidth) {
  // The empty rectangle has zero height, which revealShift takes as no dock.
  if (!(coveredBottom > 0)) return {};
  const double h = std::min(coveredBottom, height);
  // A cover without a known width is treated as spanning the whole view.
  if (!(coveredWidth > 0)) return SafeRect{0, height - h, width, h};
  return SafeRect{left, height - h, coveredWidth, h};
}

ScreenPoint revealShift(ScreenPoint p, double width, double height, const SafeRect& dock, double coveredTop) {
  const double m = std::min(0.12 * width, 48.0);
  const double top = std::max(96.0, coveredTop + coveredTopClearance);
  const double left = m, right = width - m, bottom = height - m;
  // Back within the edges and below the mode's HUD first.
  ScreenPoint shift;
  if (p.x < left) {
    shift.x = p.x - left;
  } else if (p.x > right) {
    shift.x = p.x - right;
  }
  if (p.y < top) {
    shift.y = p.y - top;
  } else if (p.y > bottom) {
    shift.y = p.y - bottom;
  }
  if (!(dock.height > 0)) return shift;
  // Where the point lands after the first shift. The card is tested here because pulling a point
  // in from the bottom edge can put it under the card.
  const ScreenPoint q{p.x - shift.x, p.y - shift.y};
  const double dockLeft = dock.x - revealClearance, dockRight = dock.maxX() + revealClearance;
  const double dockTop = dock.y - revealClearance;
  if (q.x < dockLeft || q.x > dockRight || q.y < dockTop) return shift;
  // Under the card: out over its nearest edge that keeps the tile in view.
  struct Way {
    ScreenPoint by;
    bool fits;
  };
  // Each way pairs a shift with a check that the line it lands on lies within the edges, so
  // escaping the card cannot push the tile out of view.
  const Way ways[] = {
      {{0, q.y - dockTop}, dockTop >= top},
      {{q.x - dockRight, 0}, dockRight <= right},
      {{q.x - dockLeft, 0}, dockLeft >= left},
  };
  const Way* best = nullptr;
  for (const Way& way : ways) {
    if (!way.fits) continue;
    // The shortest fitting way wins: 30 up against 12 sideways goes sideways. A tie keeps the
    // earlier entry, so up is preferred.
    if (!best || std::hypot(way.by.x, way.by.y) < std::hypot(best->by.x, best->by.y)) best = &way;
  }
  // A card taller than the room above it: as high as the HUD allows.
  const ScreenPoint by = best ? best->by : ScreenPoint{0, q.y - top};
  // Both shifts are measured in the same view, so their sum is one camera move.
  return {shift.x + by.x, shift.y + by.y};
}

}  // namespace tilora::app::mapCamera
