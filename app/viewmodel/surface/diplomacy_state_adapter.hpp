#pragma once
// The view model's state as the diplomacy family is handed it.
#include "app/viewmodel/surface/diplomacy_surface.hpp"

namespace tilora::app {

class GameViewModel;

class DiplomacyStateAdapter final : public DiplomacyState {
 public:
  explicit DiplomacyStateAdapter(GameViewModel& vm) : vm_(vm) {}

  void setPreselectedTileForTrade(std::optional<HexCoordinate> tile) override;
  CommandHost& shared() override;
  GameCommands& commands() override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
