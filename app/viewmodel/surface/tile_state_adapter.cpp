/*
 * Passes the tile family's reads and writes straight to the view model. Nothing is cached, so each
 * call sees the current onboarding flag, host and commands.
 */
#include "app/viewmodel/surface/tile_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// Publishes "no tile" through the field's own setter.
void TileStateAdapter::clearPreselectedTileForTrade() { vm_.preselectedTileForTrade_.set(std::nullopt); }
bool TileStateAdapter::isShowingOnboardingFlow() const { return vm_.isShowingOnboardingFlow(); }
void TileStateAdapter::setShowingOnboardingFlow(bool showing) { vm_.setShowingOnboardingFlow(showing); }
CommandHost& TileStateAdapter::shared() { return *vm_.commandHost_; }
GameCommands& TileStateAdapter::commands() { return *vm_.commands_; }

}  // namespace tilora::app
