#include "core/engine/owner_indexed_tile_map.hpp"

#include <algorithm>
#include <tuple>

namespace tilora {

namespace {

const std::string* ownerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

bool isUnshielded(const HexTile& tile) { return tile.starterShieldTurns <= 0; }

}  // namespace

OwnerIndexedTileMap::Indexed OwnerIndexedTileMap::indexed(const HexTile& tile) {
  Indexed out;
  if (const std::string* owner = ownerOf(tile)) out.owner = *owner;
  out.lr = tile.lr;
  out.unshielded = isUnshielded(tile);
  return out;
}

void OwnerIndexedTileMap::set(HexTile tile) {
  const HexCoordinate coordinate = tile.coordinate();
  ++version_;
  std::optional<Indexed> before;
  if (const HexTile* stored = map_.find(coordinate)) before = indexed(*stored);
  map_.set(std::move(tile));
  reindex(coordinate, before ? &*before : nullptr, *map_.find(coordinate));
}

void OwnerIndexedTileMap::replace(TileMap map) {
  ++version_;
  if (map.sharesStorageWith(map_)) return;
  indexes_ = buildIndexes(map);
  map_ = std::move(map);
}

void OwnerIndexedTileMap::clear() {
  ++version_;
  map_.clear();
  indexes_ = Indexes{};
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::coordinatesOwnedBy(const std::string& ownerID) const {
  auto it = indexes_.owners.find(ownerID);
  return it == indexes_.owners.end() ? nullptr : &it->second.coordinates;
}

std::int64_t OwnerIndexedTileMap::ownedLRSum(const std::string& ownerID) const {
  auto it = indexes_.owners.find(ownerID);
  return it == indexes_.owners.end() ? 0 : it->second.lrSum;
}

bool OwnerIndexedTileMap::indexMatchesFullScan() const {
  const Indexes scanned = buildIndexes(map_);
  if (indexes_.owners != scanned.owners || indexes_.besieged != scanned.besieged) return false;
  // Slot numbers depend on the order owners appeared in; compare by owner.
  const auto byOwner = [](const Indexes& indexes) {
    std::vector<std::pair<HexCoordinate, std::string>> out;
    for (const auto& [c, slot] : indexes.unshielded.entries()) out.emplace_back(c, indexes.slotOwners[slot]);
    return out;
  };
  return byOwner(indexes_) == byOwner(scanned);
}

std::uint32_t OwnerIndexedTileMap::slotOf(const std::string& owner, Indexes& into) {
  const auto [it, inserted] = into.slots.try_emplace(owner, static_cast<std::uint32_t>(into.slotOwners.size()));
  if (inserted) into.slotOwners.push_back(owner);
  return it->second;
}

OwnerIndexedTileMap::Indexes OwnerIndexedTileMap::buildIndexes(const TileMap& map) {
  Indexes out;
  Owned* last = nullptr;
  const std::string* lastOwner = nullptr;
  std::uint32_t lastSlot = 0;
  for (const HexTile& tile : map) {
    if (tile.isUnderSiege) out.besieged.insert(out.besieged.end(), tile.coordinate());
    const std::string* owner = ownerOf(tile);
    if (!owner) continue;
    // Neighbouring tiles mostly share an owner; skip the hash when they do.
    if (!lastOwner || *lastOwner != *owner) {
      last = &out.owners[*owner];
      lastOwner = owner;
      lastSlot = slotOf(*owner, out);
    }
    last->coordinates.push_back(tile.coordinate());
    last->lrSum += tile.lr;
    if (isUnshielded(tile)) out.unshielded.insert(tile.coordinate(), lastSlot);
  }
  for (auto& [owner, owned] : out.owners) std::sort(owned.coordinates.begin(), owned.coordinates.end());
  return out;
}

void OwnerIndexedTileMap::reindex(HexCoordinate coordinate, const Indexed* before, const HexTile& after) {
  const std::string* from = before && before->owner ? &*before->owner : nullptr;
  const std::string* to = ownerOf(after);
  const bool sameOwner = from && to ? *from == *to : from == to;
  Index& owners = indexes_.owners;

  if (sameOwner) {
    if (to) {
      if (auto it = owners.find(*to); it != owners.end()) it->second.lrSum += after.lr - before->lr;
    }
  } else {
    if (from) {
      auto it = owners.find(*from);
      if (it != owners.end()) {
        auto& coordinates = it->second.coordinates;
        auto at = std::lower_bound(coordinates.begin(), coordinates.end(), coordinate);
        if (at != coordinates.end() && *at == coordinate) {
          coordinates.erase(at);
          it->second.lrSum -= before->lr;
        }
        if (coordinates.empty()) owners.erase(it);
      }
    }
    if (to) {
      Owned& owned = owners[*to];
      auto at = std::lower_bound(owned.coordinates.begin(), owned.coordinates.end(), coordinate);
      if (at == owned.coordinates.end() || *at != coordinate) {
        owned.coordinates.insert(at, coordinate);
        owned.lrSum += after.lr;
      }
    }
  }

  const bool wasTarget = from && before->unshielded;
  const bool isTarget = to && isUnshielded(after);
  if (wasTarget && (!isTarget || !sameOwner)) indexes_.unshielded.erase(coordinate);
  if (isTarget && (!wasTarget || !sameOwner)) indexes_.unshielded.insert(coordinate, slotOf(*to, indexes_));

  if (after.isUnderSiege) {
    indexes_.besieged.insert(coordinate);
  } else if (!indexes_.besieged.empty()) {
    indexes_.besieged.erase(coordinate);
  }
}

}  // namespace tilora
