#pragma once
// Every coordinate a command carries, for checks that must see them all
// before any rule runs (the grid bound at the action table).
#include <vector>

#include "core/commands/game_action.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

// The case's coordinate fields in declaration order; optional ones only when
// present.
std::vector<HexCoordinate> actionCoordinates(const GameAction& action);

}  // namespace tilora
