// The board port's calls that need more than one view-model member.
#include "app/map/host/view_model_map_board.hpp"

namespace tilora::app {

MapStage ViewModelMapBoard::stage() const {
  const AppNavigationStage& stage = vm_->navigationStage();
  if (std::holds_alternative<appNavigationStage::Splash>(stage)) return MapStage::splash;
  if (std::holds_alternative<appNavigationStage::HomeHub>(stage)) return MapStage::homeHub;
  return MapStage::inGame;
}

bool ViewModelMapBoard::isMapOccludedByMenuOrModal() const { return vm_->isMapOccludedByMenuOrModal(); }

void ViewModelMapBoard::storePreferredCameraPitch(double degrees) {
  // The view model stores a pitch only as a request; asking for the pitch
  // the camera already has moves nothing.
  if (degrees != vm_->preferredCameraPitch()) vm_->setCameraPitch(degrees);
}

void ViewModelMapBoard::unlockStrideCamera() {
  if (vm_->isStrideActive() && vm_->isCameraFollowingStride()) vm_->setCameraFollowingStride(false);
}

std::optional<HexCoordinate> ViewModelMapBoard::activeAttackSourceForSelectedTarget() {
  if (const auto tile = vm_->activeAttackSourceForSelectedTarget()) return tile->coordinate();
  return std::nullopt;
}

void ViewModelMapBoard::cancelRangedTargeting() {
  vm_->setActiveRangedTargeting(std::nullopt);
  machine_->exitRangedTargeting(false);
}

void ViewModelMapBoard::setAnimationSuspended(bool suspended) {
  animation_->setLifecycleSuspended(suspended);
  if (suspended) {
    animation_->pauseActiveLoop();
    animation_->pauseAmbientLoop();
  } else {
    animation_->startAmbientLoop();
    if (animation_->hasActiveTweens()) animation_->startActiveLoopIfNeeded();
  }
}

void ViewModelMapBoard::setAnimationLocalPlayer(const std::string& id, bool isStrideWalking) {
  animation_->localPlayerID = id;
  animation_->isStrideWalking = isStrideWalking;
}

}  // namespace tilora::app
