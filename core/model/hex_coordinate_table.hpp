#pragma once
// A hash table from coordinate to value for the kept answers that the turn
// asks of many coordinates and mostly of coordinates it does not hold (a
// repair drops the entries around every tile written). Open addressing with
// linear probing over a flat array of slots, each an entry's index and the
// high half of its key's hash, so a miss reads one or two cache lines, the
// key itself only on a matching hash, and allocates nothing; the entries lie
// packed in a second array, so a probe does not walk over them. A slot is 8
// bytes: the table keeps one border record per tile of a faction's border.
// Deletion shifts the probe run back (linear_probing.hpp).
//
// An entry's address holds until the next insertion or erasure.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/linear_probing.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

template <class Value>
class HexCoordinateTable {
 public:
  using value_type = std::pair<HexCoordinate, Value>;

  // The entry of `at`; null (`end()`) when there is none.
  const value_type* find(HexCoordinate at) const {
    const std::uint32_t index = indexOf(at);
    return index == none ? nullptr : &entries_[index];
  }
  value_type* find(HexCoordinate at) {
    const std::uint32_t index = indexOf(at);
    return index == none ? nullptr : &entries_[index];
  }
  const value_type* end() const { return nullptr; }
  bool contains(HexCoordinate at) const { return indexOf(at) != none; }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entries packed, in no particular order.
  const std::vector<value_type>& entries() const { return entries_; }

  void reserve(std::size_t count) {
    entries_.reserve(count);
    if (capacityFor(count) > slots_.size()) rehash(capacityFor(count));
  }

  // Adds `value` under `at` unless an entry is there; the entry and whether
  // it was added.
  std::pair<value_type*, bool> emplace(HexCoordinate at, Value value) {
    if (capacityFor(entries_.size() + 1) > slots_.size()) rehash(capacityFor(entries_.size() + 1));
    const std::uint32_t hash = hashOf(at);
    std::size_t i = home(hash);
    for (; slots_[i].index != none; i = (i + 1) & mask_) {
      if (holds(slots_[i], hash, at)) return {&entries_[slots_[i].index], false};
    }
    slots_[i] = {static_cast<std::uint32_t>(entries_.size()), hash};
    entries_.emplace_back(at, std::move(value));
    return {&entries_.back(), true};
  }
  void insert_or_assign(HexCoordinate at, Value value) {
    if (value_type* found = find(at)) {
      found->second = std::move(value);
    } else {
      emplace(at, std::move(value));
    }
  }

  // Removes the entry of `at`; whether there was one.
  bool erase(HexCoordinate at) {
    if (entries_.empty()) return false;
    const std::uint32_t hash = hashOf(at);
    std::size_t i = home(hash);
    for (; !holds(slots_[i], hash, at); i = (i + 1) & mask_) {
      if (slots_[i].index == none) return false;
    }
    const std::uint32_t index = slots_[i].index;
    const std::size_t freed = linear_probing::closeGap(
        slots_, mask_, i, [this](const Slot& slot) { return home(slot.hash); },
        [](const Slot& slot) { return slot.index == none; });
    slots_[freed].index = none;
    // The last entry fills the erased one's place.
    const std::uint32_t last = static_cast<std::uint32_t>(entries_.size() - 1);
    if (index != last) {
      // Its slot found first: a match reads the key at the slot's index.
      Slot& moved = slotOf(entries_[last].first);
      entries_[index] = std::move(entries_[last]);
      moved.index = index;
    }
    entries_.pop_back();
    return true;
  }

  // Removes every entry for which `drop(entry)` holds.
  template <class Drop>
  void eraseIf(Drop&& drop) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (drop(std::as_const(entries_[i]))) continue;
      if (kept != i) entries_[kept] = std::move(entries_[i]);
      ++kept;
    }
    if (kept == entries_.size()) return;
    entries_.resize(kept);
    rehash(slots_.size());
  }

  void clear() {
    entries_.clear();
    for (Slot& slot : slots_) slot.index = none;
  }

 private:
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  struct Slot {
    std::uint32_t index = none;  // into `entries_`
    std::uint32_t hash = 0;      // `hashOf` its key
  };
  static_assert(sizeof(Slot) == 8);

  static std::size_t capacityFor(std::size_t count) { return linear_probing::capacityFor(count); }

  // The high half of the key's hash; its top bits are the home slot, so a
  // slot moved or rehashed finds its home without reading its entry.
  static std::uint32_t hashOf(HexCoordinate at) {
    std::uint64_t x = static_cast<std::uint64_t>(at.q) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(at.r);
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(x >> 32);
  }
  std::size_t home(std::uint32_t hash) const { return static_cast<std::size_t>(std::uint64_t{hash} >> shift_); }
  // Whether `slot` holds the key `at` of hash `hash`.
  bool holds(const Slot& slot, std::uint32_t hash, HexCoordinate at) const {
    return slot.index != none && slot.hash == hash && entries_[slot.index].first == at;
  }

  std::uint32_t indexOf(HexCoordinate at) const {
    if (entries_.empty()) return none;
    const std::uint32_t hash = hashOf(at);
    for (std::size_t i = home(hash);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.index == none || holds(slot, hash, at)) return slot.index;
    }
  }

  // The slot of a key the table holds.
  Slot& slotOf(HexCoordinate at) {
    const std::uint32_t hash = hashOf(at);
    std::size_t i = home(hash);
    while (!holds(slots_[i], hash, at)) i = (i + 1) & mask_;
    return slots_[i];
  }

  void rehash(std::size_t capacity) {
    // The home slot is taken from the 32 bits of a slot's hash.
    if (capacity > (std::uint64_t{1} << 32)) throw std::length_error("coordinate table too large");
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 32 - static_cast<unsigned>(std::countr_zero(capacity));
    for (std::size_t index = 0; index < entries_.size(); ++index) {
      const std::uint32_t hash = hashOf(entries_[index].first);
      std::size_t i = home(hash);
      while (slots_[i].index != none) i = (i + 1) & mask_;
      slots_[i] = {static_cast<std::uint32_t>(index), hash};
    }
  }

  std::vector<Slot> slots_;
  std::vector<value_type> entries_;
  std::size_t mask_ = 0;
  unsigned shift_ = 32;
};

}  // namespace tilora
