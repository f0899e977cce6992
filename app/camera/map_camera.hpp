#pragma once
// The map's perspective camera over Web-Mercator metres: a centre on the
// ground, the eye's distance from it in ground metres, the pitch (0 looks
// straight down, at most 70 degrees) and the heading (degrees clockwise from
// north). Projection turns ground points into points of a viewport of the
// given size (y grows downwards); unprojection casts a ray from a viewport
// point onto the ground. Either answers "not visible" (no value): a point
// behind the eye has no screen position, and a ray that meets the sky has
// no ground point.
#include <optional>

#include "app/camera/web_mercator.hpp"
#include "core/model/geo_coordinate.hpp"

namespace tilora::app {

struct MapCameraPose {
  GeoCoordinate center;
  double distance = 0;  // metres
  double pitch = 0;     // degrees
  double heading = 0;   // degrees clockwise from north

  // More than 1 m from a usable centre (not at 0, 0): a camera that was set up.
  bool isValid() const;
  bool operator==(const MapCameraPose&) const = default;
};

struct ScreenPoint {
  double x = 0;
  double y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A ground point in the camera's frame: right, up and depth along the view
// direction, in Mercator metres.
struct CameraSpacePoint {
  double right = 0;
  double up = 0;
  double depth = 0;
};

class MapCameraProjection {
 public:
  static constexpr double maxPitch = 70;
  static constexpr double verticalFieldOfView = 30;  // degrees

  MapCameraProjection(MapCameraPose pose, double viewportWidth, double viewportHeight);

  const MapCameraPose& pose() const { return pose_; }
  double viewportWidth() const { return width_; }
  double viewportHeight() const { return height_; }
  MercatorPoint centerMercator() const { return center_; }
  // Points nearer the eye than this (Mercator metres along the view) are
  // not drawn.
  double nearDepth() const { return near_; }

  CameraSpacePoint toCameraSpace(MercatorPoint point) const;
  // Only for a point at or beyond the near depth.
  ScreenPoint screenFromCameraSpace(const CameraSpacePoint& point) const;

  std::optional<ScreenPoint> project(MercatorPoint point) const;
  std::optional<ScreenPoint> project(GeoCoordinate coordinate) const;
  std::optional<MercatorPoint> unprojectMercator(ScreenPoint point) const;
  std::optional<GeoCoordinate> unproject(ScreenPoint point) const;

 private:
  MapCameraPose pose_;
  double width_;
  double height_;
  MercatorPoint center_;
  double eye_[3];
  double forward_[3];
  double right_[3];
  double up_[3];
  double focal_;
  double near_;
};

}  // namespace tilora::app
