// GameViewModel: camera requests. The view model never moves the camera; it
// publishes a target and counters that the map views apply.
#include <algorithm>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::recenterCamera(GeoCoordinate at, bool preserveZoom) {
  cameraTargetCoordinate_.set(at);
  cameraPreserveZoomOnRecenter_ = preserveZoom;
  cameraRecenterTrigger_.set(*cameraRecenterTrigger_ + 1);
}

void GameViewModel::setCameraPitch(double degrees) {
  const double pitch = std::clamp(degrees, 0.0, maxCameraPitch);
  preferredCameraPitch_.set(pitch);
  cameraHUDState_->setIs3DPitched(pitch > 5);
  cameraPitchToggleTrigger_.set(*cameraPitchToggleTrigger_ + 1);
}

}  // namespace tilora::app
