#pragma once
// A hash of the part of the world the server can change for this player
// (tiles, players, the local resources, the numbers of relation and trade
// records, the raiders), taken before and after a shard pull's merge so
// that a pull that brought nothing new saves nothing and redraws nothing.
//
// Tiles are combined order-independently (a sum of per-tile hashes that
// each include the coordinate), so the tile map's iteration order cannot
// change the result and no sort is needed; the tile part is remembered for
// the tile storage it was taken from, so a world whose tiles were not
// written since costs no rehash. Equal within one run is all it promises.
#include <cstdint>
#include <optional>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_map.hpp"

namespace tilora::app {

class AuthoritativeFingerprint {
 public:
  std::uint64_t compute(const GameWorldEngine& engine);

  static std::uint64_t tileHash(const HexTile& tile);

 private:
  std::uint64_t tilePart(const TileMap& tiles);

  // Shares storage with the map the cached value was taken from.
  std::optional<TileMap> cachedTiles_;
  std::uint64_t cachedTilePart_ = 0;
};

}  // namespace tilora::app
