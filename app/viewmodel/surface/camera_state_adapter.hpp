#pragma once
// The view model's state as the camera family is handed it.
#include "app/viewmodel/surface/camera_surface.hpp"

namespace tilora::app {

class GameViewModel;

class CameraStateAdapter final : public CameraState {
 public:
  explicit CameraStateAdapter(GameViewModel& vm) : vm_(vm) {}

  MapCovers mapCovers() const override;
  void setShowingInboxSheet(bool showing) override;
  CommandHost& shared() override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
