#pragma once
// A stable sort by a small integer key for the computer factions' per-turn
// rankings (distances to prey, tile power): the keys mostly span little more
// than the list, so the items are counted into one bucket per key value
// instead of compared; a wider span falls back to std::stable_sort. Either
// way the order is the one std::stable_sort by the key gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tilora {

template <class T, class Key>
void stableSortBySmallKey(std::vector<T>& items, Key keyOf) {
  if (items.size() < 2) return;
  std::int64_t low = keyOf(items.front());
  std::int64_t high = low;
  for (const T& item : items) {
    const std::int64_t key = keyOf(item);
    low = std::min(low, key);
    high = std::max(high, key);
  }
  const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
  if (span >= 4 * items.size() + 64) {
    std::stable_sort(items.begin(), items.end(), [&keyOf](const T& a, const T& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  const auto bucketOf = [&](const T& item) { return static_cast<std::size_t>(keyOf(item) - low); };
  std::vector<std::size_t> start(static_cast<std::size_t>(span) + 2, 0);
  for (const T& item : items) ++start[bucketOf(item) + 1];
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<T> sorted(items.size());
  for (T& item : items) sorted[start[bucketOf(item)]++] = std::move(item);
  items = std::move(sorted);
}

}  // namespace tilora
