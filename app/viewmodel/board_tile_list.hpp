#pragma once
// The tiles the board draws, in board order, held as references: a snapshot
// of the engine's tile map (which shares the engine's storage, so holding it
// copies no tile) plus the few tiles the map does not store (the generated
// edge of sight, a placement preview). A large world's board list costs a
// pointer per tile instead of a copy of each.
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "core/engine/tile_map.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

class BoardTileList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = HexTile;
    using difference_type = std::ptrdiff_t;
    using pointer = const HexTile*;
    using reference = const HexTile&;

    const_iterator() = default;
    explicit const_iterator(std::vector<const HexTile*>::const_iterator at) : at_(at) {}
    reference operator*() const { return **at_; }
    pointer operator->() const { return *at_; }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() { ++at_; return *this; }
    const_iterator operator++(int) { auto copy = *this; ++at_; return copy; }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { auto copy = *this; --at_; return copy; }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) { return a.at_ - b.at_; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    std::vector<const HexTile*>::const_iterator at_{};
  };
  using value_type = HexTile;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  BoardTileList() = default;
  // Owns copies of the tiles, in the order given.
  explicit BoardTileList(std::vector<HexTile> tiles);
  // A tile for each of `coordinates` (any order): the one of `overrides`
  // under it, else the one `map` stores; a coordinate with neither is left
  // out. Sorted for the board.
  BoardTileList(TileMap map, const std::vector<HexCoordinate>& coordinates, std::vector<HexTile> overrides);
  // Every tile of the map, sorted for the board.
  static BoardTileList wholeMap(TileMap map);

  // The pointers address storage that moves with the list, never with a copy.
  BoardTileList(BoardTileList&&) noexcept = default;
  BoardTileList& operator=(BoardTileList&&) noexcept = default;
  BoardTileList(const BoardTileList&) = delete;
  BoardTileList& operator=(const BoardTileList&) = delete;

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const HexTile& operator[](std::size_t i) const { return *order_[i]; }
  const HexTile& front() const { return *order_.front(); }
  const HexTile& back() const { return *order_.back(); }
  const_iterator begin() const { return const_iterator(order_.cbegin()); }
  const_iterator end() const { return const_iterator(order_.cend()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
  // Copies of the tiles, for callers that keep them.
  std::vector<HexTile> copies() const { return {begin(), end()}; }

 private:
  void sortForBoard();

  TileMap map_;
  // Behind a pointer so that moving the list never moves these tiles.
  std::unique_ptr<std::vector<HexTile>> owned_;
  std::vector<const HexTile*> order_;
};

}  // namespace tilora::app
