#pragma once
// Fixed-capacity map that, when full, drops the entry used least recently.
//
// A cache is a shared object: hold it by reference or shared_ptr. Every
// operation takes the cache's single lock for its whole duration, so calls from
// several threads are serialised. The lock is not recursive; key hashing and
// equality must not call back into the cache.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tilora {

template <class Key, class Value, class Hash = std::hash<Key>, class KeyEqual = std::equal_to<Key>>
class LRUCache {
 public:
  using Dictionary = std::unordered_map<Key, Value, Hash, KeyEqual>;

  // Capacities below 1 become 1.
  explicit LRUCache(std::int64_t capacity) : capacity_(std::max<std::int64_t>(capacity, 1)) {
    table_.reserve(static_cast<std::size_t>(std::min<std::int64_t>(capacity_, 512)));
  }

  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;

  std::int64_t capacity() const { return capacity_; }

  std::int64_t count() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::int64_t>(table_.size());
  }

  bool isEmpty() const {
    std::lock_guard lock(mutex_);
    return table_.empty();
  }

  // A hit becomes the most recent entry.
  std::optional<Value> value(const Key& key) {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it == table_.end()) return std::nullopt;
    moveToHead(it->second);
    return it->second->value;
  }

  // Looks without refreshing the entry's recency.
  std::optional<Value> peek(const Key& key) const {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it == table_.end()) return std::nullopt;
    return it->second->value;
  }

  // The entry becomes the most recent; a new key in a full cache pushes out
  // the least recently used entry.
  void setValue(Value value, const Key& key) {
    std::lock_guard lock(mutex_);
    upsert(key, std::move(value));
    evict();
  }

  std::optional<Value> removeValue(const Key& key) {
    std::lock_guard lock(mutex_);
    auto it = table_.find(key);
    if (it == table_.end()) return std::nullopt;
    auto node = it->second;
    table_.erase(it);
    std::optional<Value> removed(std::move(node->value));
    order_.erase(node);
    return removed;
  }

  void removeAll() {
    std::lock_guard lock(mutex_);
    table_.clear();  // keeps the reserved buckets
    order_.clear();
  }

  // Most recent first.
  std::vector<Key> orderedKeys() const {
    std::lock_guard lock(mutex_);
    std::vector<Key> keys;
    keys.reserve(order_.size());
    for (const auto& node : order_) keys.push_back(node.key);
    return keys;
  }

  // Every entry; the recency order is neither recorded nor changed.
  Dictionary snapshotDictionary() const {
    std::lock_guard lock(mutex_);
    Dictionary out;
    out.reserve(table_.size());
    for (const auto& [key, node] : table_) out.emplace(key, node->value);
    return out;
  }

  // Each entry becomes the most recent in turn, in the iteration order of
  // `entries`; eviction runs once at the end, so entries that were not
  // imported go first.
  template <class Entries>
    requires requires(const Entries& e) {
      { std::begin(e)->first } -> std::convertible_to<const Key&>;
      { std::begin(e)->second } -> std::convertible_to<const Value&>;
    }
  void importEntries(const Entries& entries) {
    std::lock_guard lock(mutex_);
    for (const auto& [key, value] : entries) upsert(key, value);
    evict();
  }

 private:
  struct Node {
    Key key;
    Value value;
  };
  // Recency list: front is the most recent entry, back the next to be evicted.
  using Order = std::list<Node>;

  void moveToHead(typename Order::iterator node) {
    if (node != order_.begin()) order_.splice(order_.begin(), order_, node);
  }

  void upsert(const Key& key, Value value) {
    if (auto it = table_.find(key); it != table_.end()) {
      it->second->value = std::move(value);
      moveToHead(it->second);
      return;
    }
    order_.push_front(Node{key, std::move(value)});
    table_.emplace(key, order_.begin());
  }

  void evict() {
    while (table_.size() > static_cast<std::size_t>(capacity_) && !order_.empty()) {
      table_.erase(order_.back().key);
      order_.pop_back();
    }
  }

  const std::int64_t capacity_;
  mutable std::mutex mutex_;
  std::unordered_map<Key, typename Order::iterator, Hash, KeyEqual> table_;
  Order order_;
};

}  // namespace tilora
