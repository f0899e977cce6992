// Forwards the camera family's QML calls to the view model.
#include "app/viewmodel/surface/camera_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

CameraSurface::CameraSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void CameraSurface::resetCameraNorth() { vm_.resetCameraNorth(); }
void CameraSurface::toggleCameraPitch() { vm_.toggleCameraPitch(); }
void CameraSurface::recenterOnHomeBase() { vm_.recenterOnHomeBase(); }
void CameraSurface::centerOnUserGPSLocation() { vm_.centerOnUserGPSLocation(); }
bool CameraSurface::isMapOccludedByMenuOrModal() const { return vm_.isMapOccludedByMenuOrModal(); }

}  // namespace tilora::app
