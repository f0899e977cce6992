#pragma once
// A set of coordinates held as one bit per cell in 16x16 blocks, with only
// the blocks that hold a cell stored (about 48 bytes each, hashed by block).
// Gathering the cells in sight of a large territory marks each cell many
// times over; the bitmap holds it once whatever the overlap, and a wide,
// sparse world costs only the blocks it touches.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_coordinate_table.hpp"

namespace tilora {

class HexCoordinateBitmap {
 public:
  HexCoordinateBitmap() = default;
  // The cache below points into the table.
  HexCoordinateBitmap(const HexCoordinateBitmap&) = delete;
  HexCoordinateBitmap& operator=(const HexCoordinateBitmap&) = delete;

  // Marks `at`; whether it was unmarked.
  bool insert(HexCoordinate at);
  template <class Range>
  void insertAll(const Range& coordinates) {
    for (HexCoordinate c : coordinates) insert(c);
  }
  // Marks every cell at distance 0...radius of `center`; none for a negative
  // radius. Throws std::length_error for a radius above 2^30, as
  // `HexCoordinate::hexesWithin` does.
  void insertWithin(HexCoordinate center, std::int64_t radius);

  bool contains(HexCoordinate at) const;
  // The number of marked cells.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Every marked cell ordered by q, then r.
  std::vector<HexCoordinate> sortedCoordinates() const;

 private:
  // Bit 16 * (q & 15) + (r & 15) of the block at (q >> 4, r >> 4); a row of
  // one q is a 16-bit run, four rows to a word.
  using Block = std::array<std::uint64_t, 4>;

  // Marks the cells (q, rFirst...rLast) of one block; the count added.
  std::size_t markRun(Block& block, std::int64_t q, std::int64_t rFirst, std::int64_t rLast);
  Block& blockOf(HexCoordinate blockKey);

  HexCoordinateTable<Block> blocks_;
  std::size_t count_ = 0;
  // The block last looked up, so a run of marks in one block hashes once.
  // Valid until the next block is added.
  HexCoordinate lastKey_;
  Block* last_ = nullptr;
};

}  // namespace tilora
