// GameViewModel: location updates from the location manager.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::handleInitialLocationFix(const LocationFix&) {}

void GameViewModel::handleLocationEnteredHexSample(const LocationSample&) {}

}  // namespace tilora::app
