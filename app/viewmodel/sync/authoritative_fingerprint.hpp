#pragma once
// A hash of the part of the world the server can change for this player
// (tiles, players, the local resources, the numbers of relation and trade
// records, the raiders), taken before and after a shard pull's merge so
// that a pull that brought nothing new saves nothing and redraws nothing.
//
// Tiles are combined order-independently (a sum of per-tile hashes that
// each include the coordinate), so the tile map's iteration order cannot
// change the result and no sort is needed. Sums are remembered per storage
// block of the tile map: a copy of the map taken with them keeps those
// blocks shared, so a block the engine writes afterwards is copied first and
// shows up under a new address, while untouched blocks cost no rehash.
// Equal within one run is all it promises.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_map.hpp"

namespace tilora::app {

class AuthoritativeFingerprint {
 public:
  std::uint64_t compute(const GameWorldEngine& engine);

  static std::uint64_t tileHash(const HexTile& tile);

 private:
  std::uint64_t tilePart(const TileMap& tiles);

  struct BlockSum {
    std::size_t count = 0;
    std::uint64_t sum = 0;
  };
  // Shares storage with the map the cached sums were taken from, which keeps
  // every block named below alive (so no new block can take its address).
  std::optional<TileMap> cachedTiles_;
  std::uint64_t cachedTilePart_ = 0;
  // By the address of a block's first tile.
  std::unordered_map<const HexTile*, BlockSum> blockSums_;
};

}  // namespace tilora::app
