#pragma once
// A position from Qt's positioning source, in the core's terms: the fix the
// walk checks take, plus the course, which only the heading needs. Readings
// the source left out become values the location manager drops or ignores:
// no coordinate or no accuracy makes an invalid fix, no speed or course a
// negative one.
#include <QGeoPositionInfo>

#include "core/base/date.hpp"
#include "core/location/location_sample.hpp"

namespace tilora::app {

struct DeviceLocation {
  LocationFix fix;
  // Degrees clockwise from true north; negative when unknown.
  double course = -1;
};

// `clock` dates a position that came without a timestamp.
DeviceLocation deviceLocationFrom(const QGeoPositionInfo& info, const Clock& clock);

}  // namespace tilora::app
