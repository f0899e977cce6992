/*
 * Snaps one fixed point on every call, storing nothing between calls.
 */
#include "core/modes/scenario_anchor.hpp"

#include "core/model/hex_coordinate.hpp"

namespace tilora {

GeoCoordinate scenarioAnchorCoordinate() { return HexCoordinate::snapToGlobalGrid(GeoCoordinate{25.7747, -80.1319}); }

}  // namespace tilora
