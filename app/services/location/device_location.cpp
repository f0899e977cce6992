// Conversion of Qt positions; see device_location.hpp.
#include "app/services/location/device_location.hpp"

#include <cmath>
#include <limits>

namespace tilora::app {

DeviceLocation deviceLocationFrom(const QGeoPositionInfo& info, const Clock& clock) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const QGeoCoordinate c = info.coordinate();
  DeviceLocation out;
  out.fix.coordinate = c.isValid() ? GeoCoordinate{c.latitude(), c.longitude()} : GeoCoordinate{nan, nan};
  // Dividing as a double keeps the milliseconds: 1500 ms becomes 1.5 s.
  out.fix.timestamp = info.timestamp().isValid()
                          ? Date::fromUnixTime(static_cast<double>(info.timestamp().toMSecsSinceEpoch()) / 1000.0)
                          : clock.now();
  const auto attribute = [&](QGeoPositionInfo::Attribute a) { return info.hasAttribute(a) ? info.attribute(a) : -1.0; };
  out.fix.horizontalAccuracy = attribute(QGeoPositionInfo::HorizontalAccuracy);
  out.fix.altitude = c.type() == QGeoCoordinate::Coordinate3D && std::isfinite(c.altitude()) ? c.altitude() : 0;
  out.fix.speed = attribute(QGeoPositionInfo::GroundSpeed);
  out.course = attribute(QGeoPositionInfo::Direction);
  if (!std::isfinite(out.fix.horizontalAccuracy)) out.fix.horizontalAccuracy = -1;
  if (!std::isfinite(out.fix.speed)) out.fix.speed = -1;
  if (!std::isfinite(out.course)) out.course = -1;
  // Wraps after the finite check, so 360 becomes 0 and 725 becomes 5.
  if (out.course >= 360) out.course = std::fmod(out.course, 360.0);
  return out;
}

}  // namespace tilora::app
