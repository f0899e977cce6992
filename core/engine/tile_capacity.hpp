#pragma once
// How much power (LR) one tile can hold. One rule serves every caller that
// caps a tile: the engine's capacity read-out and its restore clean-up, and
// the repair applied when a saved world is read, so a stored tile is never
// cut below what the live rules allow it to hold.
#include <cstdint>

#include "core/engine/playstyle_mastery.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"

namespace tilora {

namespace tile_capacity {
// Capacity of a plain tile and the floor of a player's tile limit: no tile can
// hold less.
inline constexpr std::int64_t baseLR = 10;
// No tile ever holds more, and no player's limit counts above it.
inline constexpr std::int64_t ceilingLR = 15;
}  // namespace tile_capacity

// `limitPlayer`: the record of the player whose tile limit counts (null when
// nobody's does or that player has no record); a limit outside 10...15 counts
// as 10. `limitPlayerIsLocal`: that player is the local player, whose
// structure tiles (an improvement, or a home base with its building) gain the
// builder mastery bonus when `localMastery` is builder at tier 3 or more.
std::int64_t tileLRCapacity(const HexTile& tile, const PlayerState* limitPlayer, bool limitPlayerIsLocal,
                            const PlaystyleMasteryState* localMastery);

}  // namespace tilora
