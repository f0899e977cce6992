// The bucketed stable sort against std::stable_sort by the same key, on
// random lists whose keys span a few values, negative ones, a span wider
// than the buckets allow (the fallback) and the largest key there is.
#include "core/factions/stable_bucket_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/base/random.hpp"

namespace tilora {
namespace {

TEST(StableBucketSortTest, OrdersAsTheStableSortByTheKeyDoes) {
  struct Case {
    const char* name;
    std::int64_t low;
    std::int64_t high;
    bool withLargest;
  };
  const Case cases[] = {
      {"a few values", 0, 5, false},
      {"negative keys", -15, -2, false},
      {"wider than the buckets", 0, 1'000'000, false},
      {"the largest key among small ones", 0, 3, true},
  };
  const auto key = [](const std::pair<std::int64_t, int>& item) { return item.first; };
  SeededRandomSource random(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int size : {0, 1, 2, 17, 300}) {
      std::vector<std::pair<std::int64_t, int>> items;
      for (int i = 0; i < size; ++i) {
        const bool largest = c.withLargest && random.nextInt(0, 4) == 0;
        items.emplace_back(largest ? std::numeric_limits<std::int64_t>::max() : random.nextInt(c.low, c.high), i);
      }
      std::vector<std::pair<std::int64_t, int>> expected = items;
      std::stable_sort(expected.begin(), expected.end(),
                       [&](const auto& a, const auto& b) { return key(a) < key(b); });
      stableSortBySmallKey(items, key);
      EXPECT_EQ(items, expected) << size;
    }
  }
}

}  // namespace
}  // namespace tilora
