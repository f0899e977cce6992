// The id hash reads every byte and the length: ids one byte apart at any
// place, or a prefix of one another, hash apart, also in the low bits the
// tables index by, and a string and a view of the same text hash alike
// (the tables are asked with either).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "core/base/id_hash.hpp"

namespace tilora {
namespace {

TEST(IDHashTest, EveryByteAndTheLengthCount) {
  const IDHash hash;
  std::set<std::size_t> seen;
  std::size_t made = 0;
  for (std::size_t length = 0; length <= 40; ++length) {
    const std::string id(length, 'a');
    seen.insert(hash(id));
    ++made;
    for (std::size_t at = 0; at < length; ++at) {
      std::string changed = id;
      changed[at] = 'b';
      seen.insert(hash(changed));
      ++made;
    }
  }
  EXPECT_EQ(seen.size(), made);
  const std::string id = "raider-horde-0c5e1d";
  EXPECT_EQ(hash(id), hash(std::string_view(id)));
  EXPECT_NE(hash(std::string("a\0", 2)), hash(std::string("a")));
}

// The tables index by the low bits: ids that differ only in their last
// character, at any length, must spread over them, not pile into a few.
TEST(IDHashTest, IdsDifferingInTheirLastCharacterSpreadOverTheLowBits) {
  const IDHash hash;
  for (std::size_t length = 1; length <= 40; ++length) {
    std::set<std::size_t> lowBits;
    for (char last = 'a'; last < 'a' + 26; ++last) {
      std::string id(length - 1, 'r');
      id.push_back(last);
      lowBits.insert(hash(id) & 63);
    }
    EXPECT_GE(lowBits.size(), 14U) << "length " << length;
  }
}

}  // namespace
}  // namespace tilora
