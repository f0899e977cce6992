// The board's tiles as references into a tile map snapshot.
#include "app/viewmodel/board_tile_list.hpp"

#include <algorithm>
#include <utility>

namespace tilora::app {

// Builds the board's list as pointers into tiles the list itself keeps, either in owned_ or in its
// map snapshot. Storage is filled first and pointers are taken after, because growing or sorting
// owned_ later would leave them wrong.
BoardTileList::BoardTileList(std::vector<HexTile> tiles)
    : owned_(std::make_unique<std::vector<HexTile>>(std::move(tiles))) {
  order_.reserve(owned_->size());
  for (const HexTile& tile : *owned_) order_.push_back(&tile);
}

BoardTileList::BoardTileList(TileMap map, const std::vector<HexCoordinate>& coordinates,
                             std::vector<HexTile> overrides)
    : map_(std::move(map)), owned_(std::make_unique<std::vector<HexTile>>(std::move(overrides))) {
  // Sorted for the binary search below, and before any pointer into it is taken.
  std::sort(owned_->begin(), owned_->end(),
            [](const HexTile& a, const HexTile& b) { return a.coordinate() < b.coordinate(); });
  order_.reserve(coordinates.size());
  for (HexCoordinate c : coordinates) {
    auto it = std::lower_bound(owned_->begin(), owned_->end(), c,
                               [](const HexTile& t, HexCoordinate key) { return t.coordinate() < key; });
    // lower_bound may stop at a later coordinate, so equality is checked. An override whose
    // coordinate was not requested is never listed.
    if (it != owned_->end() && it->coordinate() == c) {
      order_.push_back(&*it);
    } else if (const HexTile* stored = map_.find(c)) {
      order_.push_back(stored);
    }
  }
  sortForBoard();
}

BoardTileList BoardTileList::wholeMap(TileMap map) {
  BoardTileList list;
  // The map moves into the list first, so the pointers refer to the list's own snapshot.
  list.map_ = std::move(map);
  list.order_.reserve(list.map_.size());
  for (const HexTile& tile : list.map_) list.order_.push_back(&tile);
  list.sortForBoard();
  return list;
}

void BoardTileList::sortForBoard() {
  // Rows from the largest r down, each row from west to east.
  std::sort(order_.begin(), order_.end(), [](const HexTile* a, const HexTile* b) {
    const HexCoordinate ca = a->coordinate();
    const HexCoordinate cb = b->coordinate();
    // For example (q 5, r 1) comes before (q -1, r 0), which comes before (q 2, r 0).
    if (ca.r != cb.r) return ca.r > cb.r;
    return ca.q < cb.q;
  });
}

}  // namespace tilora::app
