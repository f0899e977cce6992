// Spherical Web-Mercator conversions.
#include "app/camera/web_mercator.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilora::app::webMercator {

namespace {
// Converts between degrees and spherical Mercator metres, clamping latitude on the way in because
// the projection runs to infinity at the poles.
constexpr double degrees = std::numbers::pi / 180.0;
}

MercatorPoint fromGeo(GeoCoordinate coordinate) {
  const double latitude = std::clamp(coordinate.latitude, -maxLatitude, maxLatitude) * degrees;
  return {earthRadiusMeters * coordinate.longitude * degrees,
          earthRadiusMeters * std::log(std::tan(std::numbers::pi / 4 + latitude / 2))};
}

// Undoes the logarithm of the tangent: y = 0 gives 2 · 45° − 90°, the equator. Longitude is not
// wrapped.
GeoCoordinate toGeo(MercatorPoint point) {
  const double latitude = 2 * std::atan(std::exp(point.y / earthRadiusMeters)) - std::numbers::pi / 2;
  return {latitude / degrees, point.x / earthRadiusMeters / degrees};
}

double scaleAt(double latitude) {
  // Keeps the cosine away from zero; latitude 60 gives 2.
  const double clamped = std::clamp(latitude, -maxLatitude, maxLatitude);
  return 1.0 / std::cos(clamped * degrees);
}

}  // namespace tilora::app::webMercator
