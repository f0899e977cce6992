#pragma once
// For a set of coordinates (a raider's weak and border tiles), the exact hex
// distance of each to the nearest unshielded tile of the accepted owners,
// kept from one call to the next and repaired from the owner index's
// journal of unshielded changes instead of asked again: a tile that became
// unshielded can only bring a distance down, and only the coordinates whose
// nearest tile went away are asked again. A whole map installed or cleared,
// a journal that dropped past the mark read, or another answer for an owner
// holding unshielded tiles starts it over.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/engine/owner_indexed_tile_map.hpp"

namespace tilora {

class UnshieldedDistanceField {
 public:
  // Brings the field to `targets` (sorted, no repeats) and the accepted
  // slots, against the map as it is now.
  void update(const OwnerIndexedTileMap& tiles, const std::vector<char>& acceptedSlots,
              const std::vector<HexCoordinate>& targets);
  // The targets of the last update in their order, each with its distance
  // (`NearestTileIndex::none` without any accepted unshielded tile).
  std::size_t size() const { return entries_.size(); }
  HexCoordinate targetAt(std::size_t index) const { return entries_[index].coordinate; }
  std::int64_t distanceAt(std::size_t index) const { return entries_[index].distance; }
  // Forgets everything: the next update asks every distance.
  void clear() { *this = UnshieldedDistanceField(); }

 private:
  struct Entry {
    HexCoordinate coordinate;
    std::int64_t distance = NearestTileIndex::none;
    bool stale = false;
  };
  bool repair(const OwnerIndexedTileMap& tiles, const std::vector<char>& acceptedSlots);
  static constexpr std::size_t manyQuestions = 64;

  std::vector<Entry> entries_;  // sorted by coordinate
  std::vector<char> accepted_;
  OwnerIndexedTileMap::UnshieldedMark mark_;
  bool valid_ = false;
};

}  // namespace tilora
