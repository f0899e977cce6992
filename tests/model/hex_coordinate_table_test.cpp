// The coordinate hash table against std::unordered_map under random
// insertions, overwrites, erasures (mostly of absent keys, as a repair
// makes them), filtered erasures and clears: after every step each key of
// the region and the far corners of the grid must give the same answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

#include "core/model/hex_coordinate_table.hpp"

namespace tilora {
namespace {

struct Value {
  std::int64_t number = 0;
  std::vector<int> payload;  // moved with the entry when the table packs
};

void expectSame(const HexCoordinateTable<Value>& table, const std::unordered_map<HexCoordinate, Value>& plain,
                const std::vector<HexCoordinate>& keys) {
  ASSERT_EQ(table.size(), plain.size());
  ASSERT_EQ(table.empty(), plain.empty());
  for (const HexCoordinate c : keys) {
    const auto* found = table.find(c);
    const auto it = plain.find(c);
    ASSERT_EQ(found != table.end(), it != plain.end()) << c.description();
    ASSERT_EQ(table.contains(c), it != plain.end());
    if (!found) continue;
    ASSERT_EQ(found->first, c);
    ASSERT_EQ(found->second.number, it->second.number) << c.description();
    ASSERT_EQ(found->second.payload, it->second.payload) << c.description();
  }
  for (const auto& [at, value] : table.entries()) ASSERT_TRUE(plain.contains(at)) << at.description();
}

TEST(HexCoordinateTableTest, AgreesWithAPlainMapThroughRandomChanges) {
  constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max();
  std::vector<HexCoordinate> keys;
  for (std::int64_t q = -9; q <= 9; ++q) {
    for (std::int64_t r = -9; r <= 9; ++r) keys.emplace_back(q, r);
  }
  // One step inside the extremes: the walk below also reads their neighbours.
  for (const HexCoordinate c : {HexCoordinate(far - 1, far - 1), HexCoordinate(-far + 1, far - 1), HexCoordinate(far - 1, -far + 1),
                                HexCoordinate(1 << 20, -(1 << 20))}) {
    keys.push_back(c);
  }
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    std::mt19937 random(seed);
    HexCoordinateTable<Value> table;
    std::unordered_map<HexCoordinate, Value> plain;
    // Some runs fill most of the region, others keep a few entries.
    const unsigned insertShare = seed % 2 == 0 ? 60 : 30;
    for (int step = 0; step < 3000; ++step) {
      const HexCoordinate c = keys[random() % keys.size()];
      const unsigned pick = random() % 100;
      const Value value{static_cast<std::int64_t>(random() % 1000), std::vector<int>(random() % 3, step)};
      if (pick < insertShare) {
        const auto [entry, added] = table.emplace(c, value);
        const auto [it, plainAdded] = plain.emplace(c, value);
        ASSERT_EQ(added, plainAdded);
        ASSERT_EQ(entry->second.number, it->second.number);
      } else if (pick < insertShare + 10) {
        table.insert_or_assign(c, value);
        plain.insert_or_assign(c, value);
      } else if (pick < 97) {
        ASSERT_EQ(table.erase(c), plain.erase(c) == 1);
        for (const HexCoordinate n : c.neighbors()) ASSERT_EQ(table.erase(n), plain.erase(n) == 1);
      } else if (pick < 99) {
        const std::int64_t below = static_cast<std::int64_t>(random() % 1000);
        table.eraseIf([below](const auto& entry) { return entry.second.number < below; });
        std::erase_if(plain, [below](const auto& entry) { return entry.second.number < below; });
      } else if (random() % 4 == 0) {
        table.clear();
        plain.clear();
      } else {
        table.reserve(random() % 600);
      }
      expectSame(table, plain, keys);
    }
  }
}

// A slot keeps only the high half of its key's hash; these two coordinates
// agree in it (found by a search over the table's hash), so they share a
// home slot and each must still find its own entry, also after the other's
// erasure moves the probe run.
TEST(HexCoordinateTableTest, KeysSharingTheKeptHashStayApart) {
  const HexCoordinate a(-1444, 987);
  const HexCoordinate b(-1400, 1116);
  for (const bool eraseFirst : {true, false}) {
    HexCoordinateTable<std::int64_t> table;
    ASSERT_TRUE(table.emplace(a, 1).second);
    ASSERT_TRUE(table.emplace(b, 2).second);
    EXPECT_FALSE(table.emplace(b, 3).second);
    EXPECT_EQ(table.find(a)->second, 1);
    EXPECT_EQ(table.find(b)->second, 2);
    ASSERT_TRUE(table.erase(eraseFirst ? a : b));
    EXPECT_FALSE(table.contains(eraseFirst ? a : b));
    EXPECT_EQ(table.find(eraseFirst ? b : a)->second, eraseFirst ? 2 : 1);
    EXPECT_FALSE(table.erase(eraseFirst ? a : b));
  }
}

TEST(HexCoordinateTableTest, AnEmptyTableAnswersWithoutStorage) {
  HexCoordinateTable<Value> table;
  EXPECT_EQ(table.find(HexCoordinate(3, 4)), table.end());
  EXPECT_FALSE(table.erase(HexCoordinate(3, 4)));
  table.eraseIf([](const auto&) { return true; });
  table.clear();
  EXPECT_TRUE(table.empty());
  table.emplace(HexCoordinate(3, 4), Value{7, {}});
  table.clear();
  EXPECT_EQ(table.find(HexCoordinate(3, 4)), table.end());
  EXPECT_TRUE(table.emplace(HexCoordinate(3, 4), Value{8, {}}).second);
  EXPECT_EQ(table.find(HexCoordinate(3, 4))->second.number, 8);
}

}  // namespace
}  // namespace tilora
