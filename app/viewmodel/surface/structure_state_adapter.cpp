/*
 * Reaches through the view model's own pointers on each call, keeping no copy of either.
 */
#include "app/viewmodel/surface/structure_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

CommandHost& StructureStateAdapter::shared() { return *vm_.commandHost_; }
GameCommands& StructureStateAdapter::commands() { return *vm_.commands_; }

}  // namespace tilora::app
