#pragma once
// Every coordinate a command carries, and the grid-bound check on them that
// runs before any rule, or the events derived around a rule, compute with
// the command's cells.
#include <vector>

#include "core/commands/game_action.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

// The case's coordinate fields in declaration order; optional ones only when
// present.
std::vector<HexCoordinate> actionCoordinates(const GameAction& action);

// Refuses the command with the engine's error (a tile the player cannot own)
// when one of its coordinates lies off the usable grid: no tile is there, and
// its neighbours, distances and shards would leave the 64-bit range.
void requireUsableCoordinates(const GameAction& action);

}  // namespace tilora
