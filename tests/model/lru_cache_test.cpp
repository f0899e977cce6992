/*
 * Drives the least-recently-used cache through insertion, reads, removal, bulk import and
 * snapshots, first on one thread and then on several. The order of use is the state under test:
 * orderedKeys lists the most recent key first, and eviction takes the last one. Note that setValue
 * takes the value first and the key second.
 */
#include "core/model/lru_cache.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>

namespace tilora {
namespace {

using Cache = LRUCache<std::string, int>;
using Keys = std::vector<std::string>;

TEST(LRUCacheTest, CapacityBelowOneHoldsOneEntry) {
  // Capacities of 0 and -5 are raised to 1, so the cache can hold the entry just written; the
  // second insertion then evicts the first.
  for (const std::int64_t capacity : {0, -5, 1}) {
    Cache cache(capacity);
    EXPECT_EQ(cache.capacity(), 1);
    cache.setValue(1, "a");
    cache.setValue(2, "b");
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.peek("a"), std::nullopt);
    EXPECT_EQ(cache.peek("b"), 2);
  }
}

TEST(LRUCacheTest, ValueRefreshesButPeekDoesNot) {
  Cache read(2);
  read.setValue(1, "A");
  read.setValue(2, "B");
  // Reading A moves it ahead of B, so inserting C into the full cache evicts B.
  EXPECT_EQ(read.value("A"), 1);
  read.setValue(3, "C");
  EXPECT_EQ(read.peek("B"), std::nullopt);
  EXPECT_EQ(read.orderedKeys(), (Keys{"C", "A"}));

  Cache peeked(2);
  peeked.setValue(1, "A");
  peeked.setValue(2, "B");
  // The same steps with peek leave A the least recent, so this time C evicts A.
  EXPECT_EQ(peeked.peek("A"), 1);
  peeked.setValue(3, "C");
  EXPECT_EQ(peeked.peek("A"), std::nullopt);
  EXPECT_EQ(peeked.orderedKeys(), (Keys{"C", "B"}));
  EXPECT_EQ(peeked.value("missing"), std::nullopt);
}

TEST(LRUCacheTest, SettingAnExistingKeyReplacesWithoutEviction) {
  Cache cache(3);
  cache.setValue(1, "a");
  cache.setValue(2, "b");
  cache.setValue(3, "c");
  // The cache is full here, but the key exists, so the value is replaced and the key moves to the
  // front. Treating it as a new entry would evict something needlessly.
  cache.setValue(10, "a");
  EXPECT_EQ(cache.count(), 3);
  EXPECT_EQ(cache.orderedKeys(), (Keys{"a", "c", "b"}));
  EXPECT_EQ(cache.peek("a"), 10);
  cache.setValue(4, "d");  // the least recent is now b
  EXPECT_EQ(cache.orderedKeys(), (Keys{"d", "a", "c"}));
}

TEST(LRUCacheTest, RemoveValueAndRemoveAll) {
  Cache cache(3);
  cache.setValue(1, "a");
  // Removing an absent key returns nullopt and leaves the count alone.
  EXPECT_EQ(cache.removeValue("zzz"), std::nullopt);
  EXPECT_EQ(cache.count(), 1);
  EXPECT_EQ(cache.removeValue("a"), 1);
  EXPECT_TRUE(cache.isEmpty());
  EXPECT_TRUE(cache.orderedKeys().empty());

  // Removing from the middle keeps the list intact.
  cache.setValue(1, "a");
  cache.setValue(2, "b");
  cache.setValue(3, "c");
  EXPECT_EQ(cache.removeValue("b"), 2);
  EXPECT_EQ(cache.orderedKeys(), (Keys{"c", "a"}));

  cache.removeAll();
  EXPECT_TRUE(cache.isEmpty());
  // Four insertions into a capacity of three show that eviction still works after clearing: x
  // goes, and w, z and y stay.
  cache.setValue(7, "x");
  cache.setValue(8, "y");
  cache.setValue(9, "z");
  cache.setValue(10, "w");
  EXPECT_EQ(cache.orderedKeys(), (Keys{"w", "z", "y"}));
}

TEST(LRUCacheTest, ImportEntries) {
  Cache overfull(3);
  overfull.importEntries(std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
  EXPECT_EQ(overfull.count(), 3);
  // A std::map iterates in key order, so the first imported entry goes.
  EXPECT_EQ(overfull.orderedKeys(), (Keys{"d", "c", "b"}));

  // Entries that were not imported are evicted before imported ones.
  Cache mixed(3);
  // The imports arrive as n1, then n2. The first fills the third place and the second evicts old1,
  // the least recent entry.
  mixed.setValue(1, "old1");
  mixed.setValue(2, "old2");
  mixed.importEntries(std::map<std::string, int>{{"n1", 10}, {"n2", 20}});
  EXPECT_EQ(mixed.orderedKeys(), (Keys{"n2", "n1", "old2"}));

  // Importing present keys only refreshes them.
  Cache present(3);
  present.setValue(1, "a");
  present.setValue(2, "b");
  present.setValue(3, "c");
  present.importEntries(std::map<std::string, int>{{"a", 100}});
  EXPECT_EQ(present.count(), 3);
  EXPECT_EQ(present.orderedKeys(), (Keys{"a", "c", "b"}));
  EXPECT_EQ(present.peek("a"), 100);
}

TEST(LRUCacheTest, SnapshotRestoresIntoANewCache) {
  Cache cache(4);
  // Six insertions into a capacity of four leave k2 through k5. The read of k2 below then moves it
  // from the back to the front.
  for (int i = 0; i < 6; ++i) cache.setValue(i, "k" + std::to_string(i));
  cache.value("k2");
  const auto saved = cache.snapshotDictionary();
  EXPECT_EQ(saved, (Cache::Dictionary{{"k2", 2}, {"k3", 3}, {"k4", 4}, {"k5", 5}}));
  EXPECT_EQ(cache.orderedKeys(), (Keys{"k2", "k5", "k4", "k3"}));  // unchanged by the snapshot

  Cache restored(4);
  restored.importEntries(saved);
  // The comparison is on contents only, since a snapshot compares as key and value pairs and not
  // by order of use.
  EXPECT_EQ(restored.snapshotDictionary(), saved);
}

TEST(LRUCacheTest, ConcurrentUseKeepsTheCacheConsistent) {
  // The capacity of 64 is well below the 150 possible keys, so eviction happens while threads read
  // and remove.
  LRUCache<int, int> cache(64);
  constexpr int kThreads = 6;
  constexpr int kOperations = 4000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&cache, t] {
      for (int i = 0; i < kOperations; ++i) {
        // Each stored value is twice its key, whichever thread wrote it, so a reader can check
        // what it finds without coordination. For t = 1 and i = 2 the key is 14 + 13 = 27, and a
        // hit must hold 54.
        const int key = (i * 7 + t * 13) % 150;
        switch (i % 6) {
          case 0:
          case 1: cache.setValue(key * 2, key); break;
          case 2:
            // A miss is normal, because another thread may have removed the key or pushed it out.
            if (auto v = cache.value(key)) {
              EXPECT_EQ(*v, key * 2);
            }
            break;
          case 3:
            if (auto v = cache.peek(key)) {
              EXPECT_EQ(*v, key * 2);
            }
            break;
          case 4: cache.removeValue(key); break;
          case 5:
            // One in ten of these rounds imports a snapshot. Other threads may act between the two
            // calls, so removed keys can return, but their values still obey the doubling rule.
            if (i % 60 == 5) {
              cache.importEntries(cache.snapshotDictionary());
            } else {
              EXPECT_LE(cache.orderedKeys().size(), 64u);
            }
            break;
        }
      }
    });
  }
  // All writers must finish first. The keys and the entries come from two separate calls and match
  // only if nothing changes in between.
  for (auto& thread : threads) thread.join();

  const auto keys = cache.orderedKeys();
  const auto entries = cache.snapshotDictionary();
  EXPECT_LE(cache.count(), 64);
  EXPECT_EQ(keys.size(), entries.size());
  for (const int key : keys) {
    // This has to be an ASSERT, because at() in the next check would throw for a missing key.
    ASSERT_EQ(entries.count(key), 1u);
    EXPECT_EQ(entries.at(key), key * 2);
  }
}

}  // namespace
}  // namespace tilora
