#pragma once
// The engine's tile map together with an index from owner id to the
// coordinates that owner holds, so "the tiles of one player" costs about that
// player's own tile count instead of a scan of the world, and the set of
// besieged coordinates, so "is any tile under siege" needs no scan either.
//
// Every write goes through this class, which keeps the index in step; the
// index is derived data and is rebuilt whenever a whole map is installed.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/engine/tile_map.hpp"

namespace tilora {

class OwnerIndexedTileMap {
 public:
  const TileMap& map() const { return map_; }
  const HexTile* find(HexCoordinate coordinate) const { return map_.find(coordinate); }

  // Stores the tile under its coordinate, replacing any tile there.
  void set(HexTile tile);

  // Runs `change` on the stored tile of `coordinate` and re-indexes it, also
  // when `change` throws. The tile must be stored.
  template <class F>
  decltype(auto) modify(HexCoordinate coordinate, F&& change) {
    HexTile* tile = map_.findMutable(coordinate);
    ++version_;
    const std::optional<std::string> before = tile->ownership.ownerID();
    struct Reindex {
      OwnerIndexedTileMap& self;
      const std::optional<std::string>& before;
      HexTile* tile;
      ~Reindex() {
        self.moveOwner(tile->coordinate(), before, tile->ownership.ownerID());
        self.noteSiege(tile->coordinate(), tile->isUnderSiege);
      }
    } reindex{*this, before, tile};
    return std::forward<F>(change)(*tile);
  }

  // Installs a whole map and rebuilds the index (nothing to rebuild when the
  // map shares its storage with the current one).
  void replace(TileMap map);
  void clear();

  // The coordinates owned by the id, in q-then-r order; null when none.
  const std::vector<HexCoordinate>* coordinatesOwnedBy(const std::string& ownerID) const;
  // Calls `visit(ownerID, coordinates)` once for every id that owns at least
  // one tile, in no particular order.
  template <class F>
  void forEachOwner(F&& visit) const {
    for (const auto& [ownerID, coordinates] : owners_) {
      if (!coordinates.empty()) visit(ownerID, coordinates);
    }
  }

  // The coordinates of the stored tiles that are under siege.
  const std::set<HexCoordinate>& besiegedCoordinates() const { return besieged_; }

  // Whether the indexes equal those rebuilt from a full scan of the map.
  bool indexMatchesFullScan() const;

  // Moves on with every write (set, modify, replace, clear), so an unchanged
  // value means no tile was written since it was read.
  std::uint64_t version() const { return version_; }

 private:
  // Sorted vectors rather than trees: rebuilding after a restore allocates
  // once per owner instead of once per tile.
  using Index = std::unordered_map<std::string, std::vector<HexCoordinate>>;
  static Index buildIndex(const TileMap& map, std::set<HexCoordinate>* besieged = nullptr);
  void moveOwner(HexCoordinate coordinate, const std::optional<std::string>& from,
                 const std::optional<std::string>& to);
  void noteSiege(HexCoordinate coordinate, bool isUnderSiege);

  TileMap map_;
  Index owners_;
  std::set<HexCoordinate> besieged_;
  std::uint64_t version_ = 0;
};

}  // namespace tilora
