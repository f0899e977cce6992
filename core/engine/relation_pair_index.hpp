#pragma once
// A copy of the engine's pair relation table ("a<>b" keys) keyed by the two
// ids interned as small numbers, so a look-up by two ids costs two id
// look-ups and one of a number pair instead of building the key and walking
// the ordered table; and a count of the changes to the relation tables, so
// a reader that kept a copy of them can tell they are the same without
// comparing.
//
// The engine keeps the copy in step where it writes a single pair; where
// it replaces or edits the table wholesale, or hands out the table to be
// written, it marks the copy stale and builds it again at the next write
// or turn (a stale copy is not read: the look-ups fall back to the table).
// A key that does not split into two ids at a single "<>" (an id holding
// "<>" itself) cannot be keyed by its ids: until the next rebuild the copy
// then answers nothing either.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/base/id_table.hpp"
#include "core/model/diplomatic_relation.hpp"

namespace tilora {

class RelationPairIndex {
 public:
  using Table = std::map<std::string, DiplomaticRelation>;

  // Whether the copy matches the table; only then is `find` to be asked.
  bool current() const { return current_ && !ambiguous_; }
  // The relation kept for the pair of ids (either order); null without one.
  const DiplomaticRelation* find(std::string_view a, std::string_view b) const {
    const std::uint32_t* x = ids_.find(a);
    if (!x) return nullptr;
    const std::uint32_t* y = ids_.find(b);
    if (!y) return nullptr;
    const auto it = relations_.find(pairOf(*x, *y));
    return it == relations_.end() ? nullptr : &it->second;
  }

  // The table changed in a way the copy does not follow.
  void markStale() {
    ++changes_;
    current_ = false;
    ambiguous_ = false;
    relations_.clear();
    ids_.clear();
  }
  // A table the copy does not hold changed (the local player's view).
  void noteChange() { ++changes_; }
  // The pair key's relation was set in the table.
  void set(const std::string& key, DiplomaticRelation relation) {
    ++changes_;
    if (!current_ || ambiguous_) return;
    if (const auto pair = intern(key)) relations_.insert_or_assign(*pair, relation);
  }
  // The pair key was erased from the table.
  void erase(const std::string& key) {
    ++changes_;
    if (!current_ || ambiguous_) return;
    if (const auto pair = intern(key)) relations_.erase(*pair);
  }
  // Copies the table when the copy is stale.
  void catchUp(const Table& table) {
    if (current_) return;
    relations_.reserve(table.size());
    for (const auto& [key, relation] : table) {
      const auto pair = intern(key);
      if (!pair) break;
      relations_.emplace(*pair, relation);
    }
    current_ = true;
  }

  // Rises with every change noted to either relation table.
  std::uint64_t changes() const { return changes_; }

 private:
  static std::uint64_t pairOf(std::uint32_t x, std::uint32_t y) {
    if (y < x) std::swap(x, y);
    return (static_cast<std::uint64_t>(x) << 32) | y;
  }
  // The number pair of the key's two ids, numbering new ones; none (and
  // the copy ambiguous) when the key does not split at a single "<>".
  std::optional<std::uint64_t> intern(std::string_view key) {
    const std::size_t at = key.find("<>");
    if (at == std::string_view::npos || key.find("<>", at + 1) != std::string_view::npos) {
      ambiguous_ = true;
      relations_.clear();
      return std::nullopt;
    }
    const auto number = [this](std::string_view id) {
      return *ids_.try_emplace(id, static_cast<std::uint32_t>(ids_.size())).first;
    };
    return pairOf(number(key.substr(0, at)), number(key.substr(at + 2)));
  }

  IDTable<std::uint32_t> ids_;
  std::unordered_map<std::uint64_t, DiplomaticRelation> relations_;
  bool current_ = false;
  bool ambiguous_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace tilora
