// GameViewModel: camera requests. The view model never moves the camera; it
// publishes a target and counters that the map views apply.
#include "app/viewmodel/camera_requests.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::recenterCamera(GeoCoordinate at, bool preserveZoom) {
  camera::recenterCamera(coreHost_, at, preserveZoom);
}
void GameViewModel::setCameraPitch(double degrees) { camera::setCameraPitch(coreHost_, degrees); }

}  // namespace tilora::app
