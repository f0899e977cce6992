#pragma once
// The view model's state as the tile family is handed it.
#include "app/viewmodel/surface/tile_surface.hpp"

namespace tilora::app {

class GameViewModel;

class TileStateAdapter final : public TileState {
 public:
  explicit TileStateAdapter(GameViewModel& vm) : vm_(vm) {}

  void clearPreselectedTileForTrade() override;
  bool isShowingOnboardingFlow() const override;
  void setShowingOnboardingFlow(bool showing) override;
  CommandHost& shared() override;
  GameCommands& commands() override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
