/*
 * Forwards the ranged family's two accessors to objects the view model holds, dereferenced
 * unchecked.
 */
#include "app/viewmodel/surface/ranged_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

CommandHost& RangedStateAdapter::shared() { return *vm_.commandHost_; }
GameCommands& RangedStateAdapter::commands() { return *vm_.commands_; }

}  // namespace tilora::app
