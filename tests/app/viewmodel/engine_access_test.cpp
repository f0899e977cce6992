// Outside the view model the engine is read only: a screen holding the view
// model reaches the engine const and the commands by their families, never
// the roads that write the engine directly (the command context, the sync
// host). Checked as the screens' code would be compiled.
#include <gtest/gtest.h>

#include <type_traits>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {
namespace {

template <class VM>
concept ReachesCommandContext = requires(VM& vm) { vm.commandContext(); };
template <class Commands>
concept ReachesCommandsContext = requires(Commands& commands) { commands.context(); };
template <class Sync>
concept ReachesSyncHost = requires(Sync& sync) { sync.host(); };
template <class VM>
concept ReachesCommandFamilies = requires(VM& vm) { vm.commands().tiles(); };

TEST(EngineAccess, ScreensReadTheEngineAndCommandThroughTheFamiliesOnly) {
  static_assert(std::is_same_v<decltype(std::declval<GameViewModel&>().engine()), const GameWorldEngine&>);
  static_assert(ReachesCommandFamilies<GameViewModel>);
  // A presenter reads through the view state and runs operations through the
  // families it names; the command layer is not within its reach.
  static_assert(!ReachesCommandFamilies<const GameViewState>);
  static_assert(!ReachesCommandContext<GameViewModel>);
  static_assert(!ReachesCommandsContext<GameCommands>);
  static_assert(!ReachesSyncHost<OnlineSync>);
  SUCCEED();
}

}  // namespace
}  // namespace tilora::app
