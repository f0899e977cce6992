// The id table against std::unordered_map under random insertions,
// overwrites, erasures and clears over ids that share long prefixes, differ
// in length only, or are empty: after every step every id of the pool must
// give the same answer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/id_table.hpp"

namespace tilora {
namespace {

TEST(IDTableTest, AgreesWithAPlainMapThroughRandomChanges) {
  std::vector<std::string> ids = {"", "a", "local", "raider-horde-", "raider-horde-0", "raider-horde-00"};
  for (int i = 0; i < 60; ++i) ids.push_back("rival-" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 13), 'x'));
  for (int i = 0; i < 20; ++i) ids.push_back("rival-" + std::to_string(i) + "<>raider-horde-" + std::to_string(i * 7));
  for (std::uint32_t seed = 1; seed <= 5; ++seed) {
    std::mt19937 random(seed);
    IDTable<int> table;
    std::unordered_map<std::string, int> plain;
    for (int step = 0; step < 2500; ++step) {
      const std::string& id = ids[random() % ids.size()];
      const unsigned pick = random() % 100;
      const int value = static_cast<int>(random() % 1000);
      if (pick < 45) {
        const auto [kept, added] = table.try_emplace(id, value);
        const auto [it, plainAdded] = plain.try_emplace(id, value);
        ASSERT_EQ(added, plainAdded);
        ASSERT_EQ(*kept, it->second);
      } else if (pick < 55) {
        table.insert_or_assign(id, value);
        plain.insert_or_assign(id, value);
      } else if (pick < 98) {
        ASSERT_EQ(table.erase(id), plain.erase(id) == 1) << id;
      } else if (pick == 98) {
        table.clear();
        plain.clear();
      } else {
        table.reserve(random() % 200);
      }
      ASSERT_EQ(table.size(), plain.size());
      for (const std::string& asked : ids) {
        const int* found = table.find(asked);
        const auto it = plain.find(asked);
        ASSERT_EQ(found != nullptr, it != plain.end()) << asked;
        if (found) {
          ASSERT_EQ(*found, it->second) << asked;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tilora
