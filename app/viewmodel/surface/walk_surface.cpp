// Forwards the walk family's QML calls to the view model.
#include "app/viewmodel/surface/walk_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

WalkSurface::WalkSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void WalkSurface::startStrideHere() { vm_.startStrideHere(); }
void WalkSurface::endStride() { vm_.endStride(); }
void WalkSurface::claimTileUnderfoot() { vm_.claimTileUnderfoot(); }
void WalkSurface::toggleCameraFollowingStride() { vm_.toggleCameraFollowingStride(); }
void WalkSurface::unlockStrideCamera() { vm_.unlockStrideCamera(); }
void WalkSurface::simulateStrideStep() { vm_.simulateStrideStep(); }

}  // namespace tilora::app
