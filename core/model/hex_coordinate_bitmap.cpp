/*
 * Keeps marked cells as bits in hashed blocks and lists them back in order. Single cells and whole
 * discs are marked by one routine that sets bits and adds to the count, so the count stays equal
 * to the number of set bits. Marking adds a missing block and moves the cached block pointer;
 * lookups and the sorted listing change neither.
 */
#include "core/model/hex_coordinate_bitmap.hpp"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tilora {

namespace {

constexpr std::int64_t blockShift = 4;
constexpr std::int64_t blockMask = 15;

// Arithmetic shifts and masks keep negative coordinates in their own blocks.
HexCoordinate blockKeyOf(HexCoordinate c) { return {c.q >> blockShift, c.r >> blockShift}; }

}  // namespace

// The null pointer keeps the default key (0, 0) from passing for a cached block on the first call.
// Adding a block may move the others, so the cache takes the address `emplace` returns, which is
// the existing block, bits intact, if the key was present.
HexCoordinateBitmap::Block& HexCoordinateBitmap::blockOf(HexCoordinate blockKey) {
  if (last_ && lastKey_ == blockKey) return *last_;
  last_ = &blocks_.emplace(blockKey, Block{}).first->second;
  lastKey_ = blockKey;
  return *last_;
}

std::size_t HexCoordinateBitmap::markRun(Block& block, std::int64_t q, std::int64_t rFirst, std::int64_t rLast) {
  const auto row = static_cast<unsigned>(q & blockMask);
  const auto low = static_cast<unsigned>(rFirst & blockMask);
  const auto length = static_cast<unsigned>(rLast - rFirst + 1);
  // For q = 5 and r from 3 to 6, four ones shifted by 3 give 0x78; row 5 is the second row of word
  // 1, so the run becomes 0x780000.
  const std::uint64_t run = ((length == 16 ? std::uint64_t{0xFFFF} : (std::uint64_t{1} << length) - 1) << low)
                            << (16 * (row & 3));
  std::uint64_t& word = block[row >> 2];
  const auto added = static_cast<std::size_t>(std::popcount(run & ~word));
  word |= run;
  count_ += added;
  return added;
}

bool HexCoordinateBitmap::insert(HexCoordinate at) {
  return markRun(blockOf(blockKeyOf(at)), at.q, at.r, at.r) != 0;
}

void HexCoordinateBitmap::insertWithin(HexCoordinate center, std::int64_t radius) {
  if (radius < 0) return;
  if (radius > (std::int64_t{1} << 30)) throw std::length_error("hex range radius too large");
  for (std::int64_t dq = -radius; dq <= radius; ++dq) {
    const std::int64_t q = center.q + dq;
    const std::int64_t last = center.r + std::min(radius, -dq + radius);
    // The column's cells split at block edges.
    for (std::int64_t r = center.r + std::max(-radius, -dq - radius); r <= last;) {
      // Setting the low four bits gives the block's last r, below zero too: -20 becomes -17, the
      // end of block -2.
      const std::int64_t blockEnd = std::min(last, r | blockMask);
      markRun(blockOf(blockKeyOf({q, r})), q, r, blockEnd);
      r = blockEnd + 1;
    }
  }
}

bool HexCoordinateBitmap::contains(HexCoordinate at) const {
  const auto* found = blocks_.find(blockKeyOf(at));
  if (!found) return false;
  const auto row = static_cast<unsigned>(at.q & blockMask);
  const auto bit = 16 * (row & 3) + static_cast<unsigned>(at.r & blockMask);
  return (found->second[row >> 2] >> bit) & 1;
}

std::vector<HexCoordinate> HexCoordinateBitmap::sortedCoordinates() const {
  using Entry = std::pair<HexCoordinate, Block>;
  std::vector<const Entry*> ordered;
  ordered.reserve(blocks_.size());
  for (const Entry& entry : blocks_.entries()) ordered.push_back(&entry);
  std::sort(ordered.begin(), ordered.end(), [](const Entry* a, const Entry* b) { return a->first < b->first; });

  std::vector<HexCoordinate> out;
  out.reserve(count_);
  // The blocks of one block column together: each q's row runs through all
  // of them, by r, before the next q.
  for (auto column = ordered.begin(); column != ordered.end();) {
    const std::int64_t blockQ = (*column)->first.q;
    const auto columnEnd =
        std::find_if(column, ordered.end(), [&](const Entry* e) { return e->first.q != blockQ; });
    for (unsigned row = 0; row < 16; ++row) {
      const std::int64_t q = blockQ * 16 + row;
      for (auto it = column; it != columnEnd; ++it) {
        std::uint64_t bits = ((*it)->second[row >> 2] >> (16 * (row & 3))) & 0xFFFF;
        const std::int64_t rBase = (*it)->first.r * 16;
        while (bits != 0) {
          // The lowest set bit comes out first and is then cleared, so r ascends within the row.
          out.emplace_back(q, rBase + std::countr_zero(bits));
          bits &= bits - 1;
        }
      }
    }
    column = columnEnd;
  }
  return out;
}

}  // namespace tilora
