/*
 * Carries the camera family's reads and writes to the view model, which is held by reference and
 * must outlive the adapter.
 */
#include "app/viewmodel/surface/camera_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

MapCovers CameraStateAdapter::mapCovers() const { return vm_.mapCovers(); }
void CameraStateAdapter::setShowingInboxSheet(bool showing) { vm_.isShowingInboxSheet_.set(showing); }
CommandHost& CameraStateAdapter::shared() { return *vm_.commandHost_; }

}  // namespace tilora::app
