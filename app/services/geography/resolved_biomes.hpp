#pragma once
// The classifier's answer: a decision per tile, sorted by coordinate, one
// coordinate once. A flat array rather than a tree: an answer for every tile
// of a large world costs 24 bytes a tile in one block, which goes back to the
// system when the answer is dropped, instead of a heap node of 64 bytes each.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

class ResolvedBiomes {
 public:
  using value_type = std::pair<HexCoordinate, TerrainBiome>;
  using const_iterator = std::vector<value_type>::const_iterator;
  using iterator = const_iterator;

  ResolvedBiomes() = default;
  // Of a coordinate given twice one decision stands, the same whatever the
  // order given.
  explicit ResolvedBiomes(std::vector<value_type> decisions) : entries_(std::move(decisions)) { settle(); }
  ResolvedBiomes(std::initializer_list<value_type> decisions) : entries_(decisions) { settle(); }
  // Small answers written out as a map (placement, tests).
  ResolvedBiomes(const std::map<HexCoordinate, TerrainBiome>& decisions)
      : entries_(decisions.begin(), decisions.end()) {}

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator find(HexCoordinate coordinate) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), coordinate,
                                     [](const value_type& entry, HexCoordinate c) { return entry.first < c; });
    return it != entries_.end() && it->first == coordinate ? it : entries_.end();
  }
  bool contains(HexCoordinate coordinate) const { return find(coordinate) != end(); }
  // Throws std::out_of_range when the coordinate has no decision.
  TerrainBiome at(HexCoordinate coordinate) const {
    const auto it = find(coordinate);
    if (it == end()) throw std::out_of_range("no decision for " + coordinate.id());
    return it->second;
  }

  friend bool operator==(const ResolvedBiomes&, const ResolvedBiomes&) = default;

 private:
  void settle() {
    // In place: a stable sort would take a second array of the answer's size.
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                   entries_.end());
  }

  std::vector<value_type> entries_;
};

}  // namespace tilora::app
