#pragma once
// The map point every scenario world is laid around: a fixed spot snapped to
// the centre of its hex, under the active hex scale.
#include "core/location/geo_coordinate.hpp"

namespace tilora {

// The centre of the hex holding latitude 25.7747, longitude -80.1319 on the
// grid anchored at latitude 25.75, longitude 0.
GeoCoordinate scenarioAnchorCoordinate();

}  // namespace tilora
