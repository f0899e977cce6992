#pragma once
// Tile reads of the computer-faction code that copy nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// The six neighbours of a tile in `neighbors()` order, read as `lookUp`
// reads them but through one look-up of the tile's block; once any tile
// was written since, a neighbour is looked up on its own again.
class NeighbourTiles {
 public:
  NeighbourTiles(GameWorldEngine& engine, const OwnerIndexedTileMap& tiles, HexCoordinate at)
      : engine_(engine),
        tiles_(tiles),
        coordinates_(at.neighbors()),
        stored_(tiles.map().findNeighbors(at)),
        version_(tiles.version()) {}

  static constexpr std::size_t size() { return 6; }
  HexCoordinate coordinate(std::size_t i) const { return coordinates_[i]; }
  // Valid until the next tile write.
  const HexTile& operator[](std::size_t i) const {
    if (stored_[i] && tiles_.version() == version_) return *stored_[i];
    return lookUp(engine_, coordinates_[i]);
  }

 private:
  GameWorldEngine& engine_;
  const OwnerIndexedTileMap& tiles_;
  std::array<HexCoordinate, 6> coordinates_;
  std::array<const HexTile*, 6> stored_;
  std::uint64_t version_;
};

// Stores the neighbours never seen, in neighbour order, as a scan of them
// through `lookUp` would.
inline void storeNeighbours(GameWorldEngine& engine, HexCoordinate at) {
  if (engine.tiles().storesAllNeighbors(at)) return;
  const std::array<HexCoordinate, 6> neighbors = at.neighbors();
  const std::array<const HexTile*, 6> stored = engine.tiles().findNeighbors(at);
  for (std::size_t i = 0; i < neighbors.size(); ++i) {
    if (!stored[i]) lookUp(engine, neighbors[i]);
  }
}

// The effective defence of the stored, owned tile at `at`. Its score reads
// every neighbour, generating those never seen; they are stored first, in
// the same order, so the score then reads the stored tile in place instead
// of a copy.
inline std::int64_t defenseAfterStoringNeighbours(GameWorldEngine& engine, HexCoordinate at) {
  storeNeighbours(engine, at);
  return engine.effectiveDefense(*engine.tiles().find(at));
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

// What the loops read of the owner's tiles at the given coordinates.
inline std::vector<OwnedTileAtStart> tilesAtStart(const GameWorldEngine& engine,
                                                  const std::vector<HexCoordinate>& coordinates) {
  std::vector<OwnedTileAtStart> out;
  out.reserve(coordinates.size());
  for (const HexCoordinate c : coordinates) {
    const HexTile& t = *engine.tiles().find(c);
    out.push_back({c, t.lr, t.attackLevel, t.defenseLevel, t.isHomeBase, t.improvement.has_value()});
  }
  return out;
}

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

// The loops below skip a tile holding less than 2 LR: one with nothing to
// commit. Those are exactly the owner's weak tiles.
static_assert(OwnerIndexedTileMap::weakTileLR == 1);

// The coordinates not among the owner's weak tiles, told by the index
// without reading a tile.
inline std::vector<HexCoordinate> withoutWeakTiles(const GameWorldEngine& engine, const std::string& owner,
                                                   const std::vector<HexCoordinate>& coordinates) {
  const std::vector<HexCoordinate>* weak = engine.weakCoordinatesOf(owner);
  if (!weak) return coordinates;
  std::vector<HexCoordinate> out;
  out.reserve(coordinates.size());
  std::set_difference(coordinates.begin(), coordinates.end(), weak->begin(), weak->end(), std::back_inserter(out));
  return out;
}

// The owner's border tiles holding at least 2 LR, in q-then-r order, told
// by the index without reading a tile.
inline std::vector<HexCoordinate> strongBorderCoordinatesAtStart(const GameWorldEngine& engine,
                                                                 const std::string& owner) {
  const std::vector<HexCoordinate>* border = engine.borderCoordinatesOf(owner);
  return border ? withoutWeakTiles(engine, owner, *border) : std::vector<HexCoordinate>{};
}

// The owner's border tiles (those with a neighbour the owner does not hold)
// whose neighbours a scan for someone else's tiles has to read: those next
// to another owner's tile, and those next to a coordinate never stored
// (whose look-up generates it). The other border tiles have only the
// owner's own and wild tiles around them.
inline std::vector<HexCoordinate> contestedCoordinates(const OwnerIndexedTileMap& tiles, const std::string& owner) {
  static const std::vector<HexCoordinate> noTiles;
  const std::vector<HexCoordinate>* contested = tiles.contestedBorderCoordinatesOf(owner);
  const std::vector<HexCoordinate>* open = tiles.openBorderCoordinatesOf(owner);
  std::vector<HexCoordinate> both;
  std::set_union(contested ? contested->begin() : noTiles.begin(), contested ? contested->end() : noTiles.end(),
                 open ? open->begin() : noTiles.begin(), open ? open->end() : noTiles.end(),
                 std::back_inserter(both));
  return both;
}

// Those of them holding at least 2 LR, as `withoutWeakTiles` of the above
// gives them, in one pass over the three lists.
inline std::vector<HexCoordinate> strongContestedCoordinates(const OwnerIndexedTileMap& tiles,
                                                             const std::string& owner) {
  static const std::vector<HexCoordinate> noTiles;
  const auto listOr = [](const std::vector<HexCoordinate>* list) -> const std::vector<HexCoordinate>& {
    return list ? *list : noTiles;
  };
  const std::vector<HexCoordinate>& contested = listOr(tiles.contestedBorderCoordinatesOf(owner));
  const std::vector<HexCoordinate>& open = listOr(tiles.openBorderCoordinatesOf(owner));
  const std::vector<HexCoordinate>& weak = listOr(tiles.weakCoordinatesOf(owner));
  std::vector<HexCoordinate> out;
  out.reserve(std::max(contested.size(), open.size()));
  auto a = contested.begin(), b = open.begin(), w = weak.begin();
  while (a != contested.end() || b != open.end()) {
    HexCoordinate next;
    if (b == open.end() || (a != contested.end() && *a < *b)) {
      next = *a++;
    } else {
      if (a != contested.end() && *a == *b) ++a;
      next = *b++;
    }
    while (w != weak.end() && *w < next) ++w;
    if (w == weak.end() || *w != next) out.push_back(next);
  }
  return out;
}

// Those of them holding at least 2 LR.
inline std::vector<OwnedTileAtStart> strongContestedTilesAtStart(const GameWorldEngine& engine,
                                                                 const OwnerIndexedTileMap& tiles,
                                                                 const std::string& owner) {
  return tilesAtStart(engine, withoutWeakTiles(engine, owner, contestedCoordinates(tiles, owner)));
}

// The owner's weak tiles (those a top-up reaches), in q-then-r order.
inline std::vector<OwnedTileAtStart> weakTilesAtStart(const GameWorldEngine& engine, const std::string& owner) {
  const std::vector<HexCoordinate>* weak = engine.weakCoordinatesOf(owner);
  return weak ? tilesAtStart(engine, *weak) : std::vector<OwnedTileAtStart>{};
}

// Whether the owner holds the tile now and all six of its neighbours.
inline bool isInnerTile(const GameWorldEngine& engine, const std::string& owner, HexCoordinate c) {
  const HexTile* t = engine.tiles().find(c);
  const std::string* holder = t ? ownerOf(*t) : nullptr;
  if (!holder || *holder != owner) return false;
  const std::vector<HexCoordinate>* border = engine.borderCoordinatesOf(owner);
  return !border || !std::binary_search(border->begin(), border->end(), c);
}

}  // namespace tilora::ai_rival_detail
