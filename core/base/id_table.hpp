#pragma once
// A hash table from a short id (a faction or owner id, a relation's pair
// key) to a small value, for the look-ups the turn makes many times over:
// open addressing with linear probing over a flat array of hashes, so a
// look-up hashes the id once (IDHash), compares stored hashes and reads the
// id itself only on a match, and allocates nothing. The entries lie packed
// in a second array. Deletion shifts the probe run back (linear_probing.hpp).
//
// An entry's address holds until the next insertion or erasure.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/id_hash.hpp"
#include "core/base/linear_probing.hpp"

namespace tilora {

template <class Value>
class IDTable {
 public:
  using value_type = std::pair<std::string, Value>;

  // The value kept for `id`; null when there is none.
  const Value* find(std::string_view id) const {
    const std::uint32_t index = indexOf(id, IDHash{}(id));
    return index == none ? nullptr : &entries_[index].second;
  }
  Value* find(std::string_view id) {
    const std::uint32_t index = indexOf(id, IDHash{}(id));
    return index == none ? nullptr : &entries_[index].second;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // The entries packed, in no particular order.
  const std::vector<value_type>& entries() const { return entries_; }

  void reserve(std::size_t count) {
    entries_.reserve(count);
    if (capacityFor(count) > slots_.size()) rehash(capacityFor(count));
  }

  // Adds `value` under `id` unless an entry is there; the entry's value and
  // whether it was added.
  std::pair<Value*, bool> try_emplace(std::string_view id, Value value) {
    if (capacityFor(entries_.size() + 1) > slots_.size()) rehash(capacityFor(entries_.size() + 1));
    const std::uint64_t hash = IDHash{}(id);
    std::size_t i = home(hash);
    for (; slots_[i].index != none; i = (i + 1) & mask_) {
      if (slots_[i].hash == hash && entries_[slots_[i].index].first == id) {
        return {&entries_[slots_[i].index].second, false};
      }
    }
    slots_[i] = {hash, static_cast<std::uint32_t>(entries_.size())};
    entries_.emplace_back(std::string(id), std::move(value));
    return {&entries_.back().second, true};
  }
  void insert_or_assign(std::string_view id, Value value) {
    const auto [kept, added] = try_emplace(id, value);
    if (!added) *kept = std::move(value);
  }

  // Removes the entry of `id`; whether there was one.
  bool erase(std::string_view id) {
    if (entries_.empty()) return false;
    const std::uint64_t hash = IDHash{}(id);
    std::size_t i = home(hash);
    for (;; i = (i + 1) & mask_) {
      if (slots_[i].index == none) return false;
      if (slots_[i].hash == hash && entries_[slots_[i].index].first == id) break;
    }
    const std::uint32_t index = slots_[i].index;
    const std::size_t freed = linear_probing::closeGap(
        slots_, mask_, i, [this](const Slot& slot) { return home(slot.hash); },
        [](const Slot& slot) { return slot.index == none; });
    slots_[freed].index = none;
    // The last entry fills the erased one's place.
    const std::uint32_t last = static_cast<std::uint32_t>(entries_.size() - 1);
    if (index != last) {
      entries_[index] = std::move(entries_[last]);
      std::size_t k = home(IDHash{}(entries_[index].first));
      while (slots_[k].index != last) k = (k + 1) & mask_;
      slots_[k].index = index;
    }
    entries_.pop_back();
    return true;
  }

  void clear() {
    entries_.clear();
    for (Slot& slot : slots_) slot.index = none;
  }

 private:
  static constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t index = none;  // into `entries_`
  };

  static std::size_t capacityFor(std::size_t count) { return linear_probing::capacityFor(count); }
  std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & mask_; }

  std::uint32_t indexOf(std::string_view id, std::uint64_t hash) const {
    if (entries_.empty()) return none;
    for (std::size_t i = home(hash);; i = (i + 1) & mask_) {
      const Slot& slot = slots_[i];
      if (slot.index == none) return none;
      if (slot.hash == hash && entries_[slot.index].first == id) return slot.index;
    }
  }

  void rehash(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (const Slot& slot : old) {
      if (slot.index == none) continue;
      std::size_t i = home(slot.hash);
      while (slots_[i].index != none) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<value_type> entries_;
  std::size_t mask_ = 0;
};

}  // namespace tilora
