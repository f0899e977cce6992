#pragma once
// The tests' road to write a view model's engine directly (to furnish a
// tile, a relation or a player before the case runs); the program's own
// code outside the view model reads the engine through the const engine().
#include "app/viewmodel/game_view_model.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

struct EngineTestAccess {
  static GameWorldEngine& engine(GameViewModel& vm) { return *vm.engine_; }
};

// Found by argument lookup from any namespace.
inline GameWorldEngine& writableEngine(GameViewModel& vm) { return EngineTestAccess::engine(vm); }

}  // namespace tilora::app
