#pragma once
// What the flat hash tables (id_table.hpp, hex_coordinate_table.hpp) share:
// their size rule and the deletion of linear probing, which moves the rest
// of a probe run back into the gap instead of leaving a tombstone, so that
// misses stay short however much is erased.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace tilora::linear_probing {

// Slots for `count` entries: a power of two, at most half full, so that a
// miss ends within a probe or two.
inline std::size_t capacityFor(std::size_t count) { return std::bit_ceil(std::max<std::size_t>(16, 2 * count)); }

// Closes the gap at `gap` in `slots` (a power of two in size, `mask` one
// less): each later slot of the run whose home (`home(slot)`) lets it sit
// at the gap moves there. Returns the slot left free at the end, for the
// caller to mark empty (`isEmpty(slot)` tells the empty ones).
template <class Slot, class Home, class IsEmpty>
std::size_t closeGap(std::vector<Slot>& slots, std::size_t mask, std::size_t gap, Home&& home, IsEmpty&& isEmpty) {
  for (std::size_t j = (gap + 1) & mask; !isEmpty(slots[j]); j = (j + 1) & mask) {
    if (((j - home(slots[j])) & mask) >= ((j - gap) & mask)) {
      slots[gap] = slots[j];
      gap = j;
    }
  }
  return gap;
}

}  // namespace tilora::linear_probing
