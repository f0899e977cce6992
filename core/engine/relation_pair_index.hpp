#pragma once
// A hashed copy of the engine's pair relation table ("a<>b" keys), so a
// look-up by two ids costs one hash instead of a walk down the ordered
// table, and a count of the changes to the relation tables, so a reader
// that kept a copy of them can tell they are the same without comparing.
//
// The engine keeps the copy in step where it writes a single pair; where
// it replaces or edits the table wholesale, or hands out the table to be
// written, it marks the copy stale and builds it again at the next write
// or turn (a stale copy is not read: the look-ups fall back to the table).
#include <cstdint>
#include <map>
#include <string>

#include "core/base/id_table.hpp"
#include "core/model/diplomatic_relation.hpp"

namespace tilora {

class RelationPairIndex {
 public:
  using Table = std::map<std::string, DiplomaticRelation>;

  // Whether the copy matches the table; only then is `find` to be asked.
  bool current() const { return current_; }
  // The relation kept for the pair key; null without one.
  const DiplomaticRelation* find(const std::string& key) const {
    return relations_.find(key);
  }

  // The table changed in a way the copy does not follow.
  void markStale() {
    ++changes_;
    current_ = false;
    relations_.clear();
  }
  // A table the copy does not hold changed (the local player's view).
  void noteChange() { ++changes_; }
  // The pair key's relation was set in the table.
  void set(const std::string& key, DiplomaticRelation relation) {
    ++changes_;
    if (current_) relations_.insert_or_assign(key, relation);
  }
  // The pair key was erased from the table.
  void erase(const std::string& key) {
    ++changes_;
    if (current_) relations_.erase(key);
  }
  // Copies the table when the copy is stale.
  void catchUp(const Table& table) {
    if (current_) return;
    relations_.reserve(table.size());
    for (const auto& [key, relation] : table) relations_.try_emplace(key, relation);
    current_ = true;
  }

  // Rises with every change noted to either relation table.
  std::uint64_t changes() const { return changes_; }

 private:
  IDTable<DiplomaticRelation> relations_;
  bool current_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace tilora
