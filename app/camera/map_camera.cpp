// Perspective projection of the map camera. The eye sits `distance` ground
// metres from the centre, tilted back by the pitch against the heading;
// Mercator metres are ground metres times the scale at the centre.
#include "app/camera/map_camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

namespace {
// Builds the eye position and three perpendicular view axes once, in the constructor, and uses
// them in both directions. Projecting takes a ground point into the camera's frame, tests its
// depth and divides by it; unprojecting sends a ray through the viewport point down to the plane
// of height zero. The geographic overloads convert and check coordinates around the Mercator ones.
constexpr double degrees = std::numbers::pi / 180.0;

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
}  // namespace

bool MapCameraPose::isValid() const {
  return std::isfinite(distance) && distance > 1 && HexCoordinate::isUsableWorldCoordinate(center);
}

// Accepts any pose: a pitch or heading that is not finite counts as 0, an unusable distance as 1
// metre, and a viewport side is at least 1, so no later division meets a zero size.
MapCameraProjection::MapCameraProjection(MapCameraPose pose, double viewportWidth, double viewportHeight)
    : pose_(pose),
      width_(std::max(viewportWidth, 1.0)),
      height_(std::max(viewportHeight, 1.0)),
      center_(webMercator::fromGeo(pose.center)) {
  const double pitch = std::clamp(std::isfinite(pose.pitch) ? pose.pitch : 0.0, 0.0, maxPitch) * degrees;
  const double heading = (std::isfinite(pose.heading) ? pose.heading : 0.0) * degrees;
  // The axes work in Mercator metres, so the ground distance is stretched first: 1000 m at
  // latitude 60 becomes 2000.
  const double distance =
      (std::isfinite(pose.distance) && pose.distance > 0 ? pose.distance : 1.0) * webMercator::scaleAt(pose.center.latitude);
  const double sinP = std::sin(pitch), cosP = std::cos(pitch);
  const double sinH = std::sin(heading), cosH = std::cos(heading);
  forward_[0] = sinH * sinP;
  forward_[1] = cosH * sinP;
  forward_[2] = -cosP;
  // Taken from the heading alone, so it stays defined when looking straight down and keeps the
  // horizon level. With pitch and heading 0, right is east and up comes out as north.
  right_[0] = cosH;
  right_[1] = -sinH;
  right_[2] = 0;
  // up = right x forward
  up_[0] = right_[1] * forward_[2] - right_[2] * forward_[1];
  up_[1] = right_[2] * forward_[0] - right_[0] * forward_[2];
  up_[2] = right_[0] * forward_[1] - right_[1] * forward_[0];
  // Backing away from the centre along the view direction puts the centre in the middle of the
  // viewport, at a depth equal to the distance.
  eye_[0] = center_.x - forward_[0] * distance;
  eye_[1] = center_.y - forward_[1] * distance;
  eye_[2] = -forward_[2] * distance;
  // The distance in pixels at which the field of view spans the viewport's height: 600 high gives
  // 300 / tan(15°), about 1120.
  focal_ = (height_ / 2) / std::tan(verticalFieldOfView * degrees / 2);
  near_ = distance * 0.01;
}

CameraSpacePoint MapCameraProjection::toCameraSpace(MercatorPoint point) const {
  // Ground points have height 0, which leaves minus the eye's height as the third component.
  const double v[3] = {point.x - eye_[0], point.y - eye_[1], -eye_[2]};
  return {dot(v, right_), dot(v, up_), dot(v, forward_)};
}

ScreenPoint MapCameraProjection::screenFromCameraSpace(const CameraSpacePoint& point) const {
  return {width_ / 2 + focal_ * point.right / point.depth, height_ / 2 - focal_ * point.up / point.depth};
}

std::optional<ScreenPoint> MapCameraProjection::project(MercatorPoint point) const {
  const CameraSpacePoint local = toCameraSpace(point);
  // Written as a negation so that a NaN depth is refused too; what passes has a positive depth to
  // divide by.
  if (!(local.depth >= near_)) return std::nullopt;
  return screenFromCameraSpace(local);
}

std::optional<ScreenPoint> MapCameraProjection::project(GeoCoordinate coordinate) const {
  if (!coordinate.isValid()) return std::nullopt;
  return project(webMercator::fromGeo(coordinate));
}

std::optional<MercatorPoint> MapCameraProjection::unprojectMercator(ScreenPoint point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return std::nullopt;
  const double a = (point.x - width_ / 2) / focal_;
  const double b = (height_ / 2 - point.y) / focal_;
  double ray[3];
  for (int i = 0; i < 3; ++i) ray[i] = forward_[i] + right_[i] * a + up_[i] * b;
  // A ray that runs level or upwards never meets the ground; one that meets
  // it only near the horizon is taken as the sky too.
  const double length = std::sqrt(dot(ray, ray));
  // Scaling by the ray's length makes this a test of angle: rays less than about 0.06 degrees
  // below level are refused, which also bounds how far away a hit can be.
  if (!(ray[2] < -1e-3 * length)) return std::nullopt;
  const double t = -eye_[2] / ray[2];
  return MercatorPoint{eye_[0] + ray[0] * t, eye_[1] + ray[1] * t};
}

std::optional<GeoCoordinate> MapCameraProjection::unproject(ScreenPoint point) const {
  const auto ground = unprojectMercator(point);
  if (!ground) return std::nullopt;
  const GeoCoordinate coordinate = webMercator::toGeo(*ground);
  // The ground plane runs on past the map's edge and the conversion does not wrap longitude, so
  // the result is checked.
  if (!coordinate.isValid()) return std::nullopt;
  return coordinate;
}

}  // namespace tilora::app
