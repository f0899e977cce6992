#pragma once
// Web-Mercator metres: the plane the map camera and the basemap work in. x
// grows to the east, y to the north; the poles beyond the Mercator limit are
// clamped, as every slippy map does.
#include "core/model/geo_coordinate.hpp"

namespace tilora::app {

struct MercatorPoint {
  double x = 0;
  double y = 0;
  bool operator==(const MercatorPoint&) const = default;
};

namespace webMercator {

inline constexpr double earthRadiusMeters = 6378137.0;
inline constexpr double maxLatitude = 85.05112878;

MercatorPoint fromGeo(GeoCoordinate coordinate);
GeoCoordinate toGeo(MercatorPoint point);
// Mercator metres per ground metre at a latitude (1 / cos latitude).
double scaleAt(double latitude);

}  // namespace webMercator
}  // namespace tilora::app
