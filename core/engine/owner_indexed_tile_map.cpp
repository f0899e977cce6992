#include "core/engine/owner_indexed_tile_map.hpp"

#include <algorithm>

namespace tilora {

namespace {

const std::string* ownerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

}  // namespace

void OwnerIndexedTileMap::set(HexTile tile) {
  const HexCoordinate coordinate = tile.coordinate();
  ++version_;
  std::optional<std::string> before;
  if (const HexTile* stored = map_.find(coordinate)) before = stored->ownership.ownerID();
  std::optional<std::string> after = tile.ownership.ownerID();
  const bool besieged = tile.isUnderSiege;
  map_.set(std::move(tile));
  moveOwner(coordinate, before, after);
  noteSiege(coordinate, besieged);
}

void OwnerIndexedTileMap::replace(TileMap map) {
  ++version_;
  if (map.sharesStorageWith(map_)) return;
  std::set<HexCoordinate> besieged;
  owners_ = buildIndex(map, &besieged);
  besieged_ = std::move(besieged);
  map_ = std::move(map);
}

void OwnerIndexedTileMap::clear() {
  ++version_;
  map_.clear();
  owners_.clear();
  besieged_.clear();
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::coordinatesOwnedBy(const std::string& ownerID) const {
  auto it = owners_.find(ownerID);
  return it == owners_.end() ? nullptr : &it->second;
}

bool OwnerIndexedTileMap::indexMatchesFullScan() const {
  std::set<HexCoordinate> besieged;
  return owners_ == buildIndex(map_, &besieged) && besieged_ == besieged;
}

OwnerIndexedTileMap::Index OwnerIndexedTileMap::buildIndex(const TileMap& map, std::set<HexCoordinate>* besieged) {
  Index index;
  std::vector<HexCoordinate>* last = nullptr;
  const std::string* lastOwner = nullptr;
  for (const HexTile& tile : map) {
    if (besieged && tile.isUnderSiege) besieged->insert(besieged->end(), tile.coordinate());
    const std::string* owner = ownerOf(tile);
    if (!owner) continue;
    // Neighbouring tiles mostly share an owner; skip the hash when they do.
    if (!lastOwner || *lastOwner != *owner) {
      last = &index[*owner];
      lastOwner = owner;
    }
    last->push_back(tile.coordinate());
  }
  for (auto& [owner, coordinates] : index) std::sort(coordinates.begin(), coordinates.end());
  return index;
}

void OwnerIndexedTileMap::noteSiege(HexCoordinate coordinate, bool isUnderSiege) {
  if (isUnderSiege) {
    besieged_.insert(coordinate);
  } else if (!besieged_.empty()) {
    besieged_.erase(coordinate);
  }
}

void OwnerIndexedTileMap::moveOwner(HexCoordinate coordinate, const std::optional<std::string>& from,
                                    const std::optional<std::string>& to) {
  if (from == to) return;
  if (from) {
    auto it = owners_.find(*from);
    if (it != owners_.end()) {
      auto& coordinates = it->second;
      auto at = std::lower_bound(coordinates.begin(), coordinates.end(), coordinate);
      if (at != coordinates.end() && *at == coordinate) coordinates.erase(at);
      if (coordinates.empty()) owners_.erase(it);
    }
  }
  if (to) {
    auto& coordinates = owners_[*to];
    auto at = std::lower_bound(coordinates.begin(), coordinates.end(), coordinate);
    if (at == coordinates.end() || *at != coordinate) coordinates.insert(at, coordinate);
  }
}

}  // namespace tilora
