#pragma once
// The view model's state as the ranged family is handed it.
#include "app/viewmodel/surface/ranged_surface.hpp"

namespace tilora::app {

class GameViewModel;

class RangedStateAdapter final : public RangedState {
 public:
  explicit RangedStateAdapter(GameViewModel& vm) : vm_(vm) {}

  CommandHost& shared() override;
  GameCommands& commands() override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
