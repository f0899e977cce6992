#include "core/modes/scenario_anchor.hpp"

#include "core/model/hex_coordinate.hpp"

namespace tilora {

GeoCoordinate scenarioAnchorCoordinate() {
  const GeoCoordinate gridAnchor{25.75, 0.0};
  const HexCoordinate cell = HexCoordinate::from(GeoCoordinate{25.7747, -80.1319}, gridAnchor);
  return cell.centerCoordinate(gridAnchor, 0, 0);
}

}  // namespace tilora
