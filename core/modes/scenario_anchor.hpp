#pragma once
// The map point every scenario world is laid around: a fixed spot snapped to
// the centre of its hex, under the active hex scale.
#include "core/model/geo_coordinate.hpp"

namespace tilora {

// Latitude 25.7747, longitude -80.1319 snapped to the global grid.
GeoCoordinate scenarioAnchorCoordinate();

}  // namespace tilora
