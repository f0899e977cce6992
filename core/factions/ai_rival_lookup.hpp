#pragma once
// Tile reads of the computer-faction code that copy nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

// What the rival loops read of an owned tile. The loops walk the tiles as they
// were when the loop began, while their own moves change the live ones.
struct OwnedTileAtStart {
  HexCoordinate coordinate;
  std::int64_t lr = 0;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  bool isHomeBase = false;
  bool hasImprovement = false;
};

// The owner's tiles in q-then-r order, as `ownedTiles` lists them.
inline std::vector<OwnedTileAtStart> ownedTilesAtStart(const GameWorldEngine& engine, const std::string& owner) {
  std::vector<OwnedTileAtStart> out;
  out.reserve(engine.ownedTileCount(owner));
  engine.findOwnedTile(owner, [&out](const HexTile& t) {
    out.push_back({t.coordinate(), t.lr, t.attackLevel, t.defenseLevel, t.isHomeBase, t.improvement.has_value()});
    return false;
  });
  return out;
}

}  // namespace tilora::ai_rival_detail
