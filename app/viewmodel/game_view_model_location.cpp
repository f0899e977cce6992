// GameViewModel: location updates from the location manager, and the
// player's position, heading and walk as the screens read them.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/location_update_handler.hpp"
#include "core/dispatch/command_check.hpp"

namespace tilora::app {

void GameViewModel::handleInitialLocationFix(const LocationFix& fix) {
  location::handleInitialFix(coreHost_, fix.coordinate);
}

void GameViewModel::handleLocationEnteredHexSample(const LocationSample& sample) {
  location::handleWalkSample(coreHost_, sample);
}

std::optional<GeoCoordinate> GameViewModel::playerGPSLocation() const {
  const std::optional<LocationFix> last = locationManager_->lastLocation();
  return last ? std::optional<GeoCoordinate>(last->coordinate) : std::nullopt;
}

std::optional<double> GameViewModel::playerHeading() const { return locationManager_->lastHeading(); }

std::optional<StrideSession> GameViewModel::activeStride() const { return localPlayer().activeStride; }

// Screens read these, so a missing tile is the wild tile it would be,
// never stored.
std::optional<HexTile> GameViewModel::underfootTile() const {
  const std::optional<StrideSession> stride = activeStride();
  if (!stride) return std::nullopt;
  const GameWorldEngine& engine = *engine_;
  return engine.tile(stride->currentTile);
}

// The claim rule's own answer: a wild hex underfoot and its cost in the reserve.
bool GameViewModel::canClaimUnderfootTile() const {
  if (!activeStride()) return false;
  const GameAction claim = GameAction::ClaimUnderfootTile{std::string(GameWorldEngine::localPlayerID)};
  return checkCommand(*engine_, claim).accepted();
}

}  // namespace tilora::app
