#pragma once
// Tile reads of the computer-faction code that copy nothing.
#include <optional>
#include <string>
#include <variant>

#include "core/engine/game_world_engine.hpp"

namespace tilora::ai_rival_detail {

// The stored tile; the engine's look-up generates and stores a coordinate
// never seen, as the rules expect of a neighbour scan. The reference is valid
// until the next tile write.
inline const HexTile& lookUp(GameWorldEngine& engine, HexCoordinate at) {
  if (const HexTile* stored = engine.tiles().find(at)) return *stored;
  engine.tile(at);
  return *engine.tiles().find(at);
}

// The owner's id, or null for a wild tile.
inline const std::string* ownerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

}  // namespace tilora::ai_rival_detail
