#pragma once
// The view model's state as the structure family is handed it.
#include "app/viewmodel/surface/structure_surface.hpp"

namespace tilora::app {

class GameViewModel;

class StructureStateAdapter final : public StructureState {
 public:
  explicit StructureStateAdapter(GameViewModel& vm) : vm_(vm) {}

  CommandHost& shared() override;
  GameCommands& commands() override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
