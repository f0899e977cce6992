/*
 * Gives the diplomacy family its commands, shared host and trade tile from the view model, held by
 * reference; the pointers behind them must be set.
 */
#include "app/viewmodel/surface/diplomacy_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void DiplomacyStateAdapter::setPreselectedTileForTrade(std::optional<HexCoordinate> tile) {
  vm_.preselectedTileForTrade_.set(tile);
}
CommandHost& DiplomacyStateAdapter::shared() { return *vm_.commandHost_; }
GameCommands& DiplomacyStateAdapter::commands() { return *vm_.commands_; }

}  // namespace tilora::app
