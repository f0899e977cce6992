#pragma once
// A hash for the short ids (faction and owner ids, relation pair keys) that
// the turn's inner loops look up in hash tables many times a turn: eight
// bytes at a time with a multiply-xor mix, several times cheaper than the
// standard library's byte hash on ids of a few dozen characters. Not for
// untrusted keys an attacker could choose: only the engine's own ids go in.
// Transparent, so a table keyed by std::string is asked with a string_view.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tilora {

struct IDHash {
  using is_transparent = void;

  std::size_t operator()(std::string_view id) const noexcept {
    // The length spread over every bit: a change of one byte cannot undo it.
    std::uint64_t h = (id.size() + 1) * 0x9E3779B97F4A7C15ull;
    const char* p = id.data();
    std::size_t left = id.size();
    for (; left >= 8; p += 8, left -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
      h ^= h >> 31;
    }
    // The last word of a longer id is read whole, overlapping the one
    // before: the length is already mixed in.
    std::uint64_t tail = 0;
    if (left > 0 && id.size() >= 8) {
      std::memcpy(&tail, id.data() + id.size() - 8, 8);
    } else {
      for (std::size_t i = 0; i < left; ++i) {
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
      }
    }
    // A multiply carries a byte only upwards: the high half is folded down
    // and mixed again, so that the low bits the tables index by see every
    // byte (ids often differ in their last characters alone).
    h = (h ^ tail) * 0x94D049BB133111EBull;
    h ^= h >> 32;
    h *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  std::size_t operator()(const std::string& id) const noexcept { return (*this)(std::string_view(id)); }
};

}  // namespace tilora
