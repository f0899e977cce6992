#pragma once
// The world's tile map: a persistent (copy-on-write) tree of tiles keyed by
// coordinate.
//
// Copying a TileMap costs one reference count, whatever its size, and a copy
// that then changes a few tiles copies only the path to those tiles (a root
// table, one 64x64 region node and one 16x16 block), so keeping a snapshot of
// the world per command in flight stays cheap on large maps. Reference counts
// are atomic, so copies may be read and dropped on other threads; a single
// TileMap value must not be written from two threads at once.
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora {

namespace tile_map_detail {

// Intrusively counted, copy-on-write box; may be empty.
template <class T>
class CowBox {
 public:
  CowBox() = default;
  explicit CowBox(T value) : node_(new Node{std::move(value)}) {}
  CowBox(const CowBox& other) noexcept : node_(other.node_) { retain(); }
  CowBox(CowBox&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  CowBox& operator=(CowBox other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~CowBox() { release(); }

  explicit operator bool() const { return node_ != nullptr; }
  const T& get() const { return node_->value; }
  const T* operator->() const { return &node_->value; }
  bool sameNode(const CowBox& other) const { return node_ == other.node_; }

  // Exclusive access for writing, copying the value first when it is shared.
  T& mutate() {
    if (node_->refs.load(std::memory_order_acquire) != 1) {
      Node* copy = new Node{node_->value};
      release();
      node_ = copy;
    }
    return node_->value;
  }

 private:
  struct Node {
    explicit Node(T v) : value(std::move(v)) {}
    std::atomic<long> refs{1};
    T value;
  };
  void retain() {
    if (node_) node_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() {
    if (node_ && node_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
    node_ = nullptr;
  }
  Node* node_ = nullptr;
};

inline constexpr std::int64_t blockSpan = 16;     // cells per block side
inline constexpr std::int64_t blocksPerRegion = 4;  // blocks per region side (64 cells)

struct RegionKey {
  std::int64_t q = 0;
  std::int64_t r = 0;
  auto operator<=>(const RegionKey&) const = default;
};

// Tiles of one 16x16 block in the order they were stored, with a bit per
// cell (q offset * 16 + r offset) saying which cells hold a tile and a byte
// per cell giving its tile's position: a look-up reads one byte, storing a
// new tile appends it, and an erasure moves the last tile into the hole.
// Coordinate order is the order of the occupancy bits, which iteration walks.
struct Block {
  Block() = default;
  // A copy lays the tiles out in coordinate order again, so blocks that are
  // copied (every block a write touches after a snapshot) read in memory
  // order when iterated.
  Block(const Block& other);
  Block(Block&&) noexcept = default;
  Block& operator=(const Block& other);
  Block& operator=(Block&&) noexcept = default;

  std::vector<HexTile> tiles;
  std::array<std::uint64_t, blockSpan * blockSpan / 64> occupied{};
  std::array<std::uint8_t, blockSpan * blockSpan> slot{};

  std::size_t size() const { return tiles.size(); }
  bool holds(unsigned cell) const { return (occupied[cell >> 6] >> (cell & 63)) & 1u; }
  const HexTile& tileAt(unsigned cell) const { return tiles[slot[cell]]; }
  HexTile& tileAt(unsigned cell) { return tiles[slot[cell]]; }
  // The first occupied cell at or after `cell`, or the cell count when none.
  unsigned nextOccupied(unsigned cell) const {
    const auto end = static_cast<unsigned>(slot.size());
    unsigned word = cell >> 6;
    if (cell >= end) return end;
    std::uint64_t bits = occupied[word] & (~std::uint64_t{0} << (cell & 63));
    while (bits == 0) {
      if (++word == occupied.size()) return end;
      bits = occupied[word];
    }
    return word * 64 + static_cast<unsigned>(std::countr_zero(bits));
  }
  // The same cells holding equal tiles, whatever order they were stored in.
  bool operator==(const Block& other) const;
};
using Region = std::array<CowBox<Block>, blocksPerRegion * blocksPerRegion>;

// Regions sorted by key in one flat array, so iteration keeps the key order;
// an open-addressed hash beside it finds a key's region in about one probe
// instead of a search through the array. The hash is rebuilt whenever a
// region comes or goes, which is rare (a region holds 4,096 cells), and lives
// in the root, so a shared root is never written.
using RegionEntry = std::pair<RegionKey, CowBox<Region>>;

// One slot of the hash, empty while `region` is null: a region's key, its
// node (read straight from the slot, saving a step through `regions`; a
// write that copies the node moves it along) and its index in `regions`.
struct Place {
  RegionKey key;
  const Region* region = nullptr;
  std::size_t index = 0;
};

struct Root {
  std::vector<RegionEntry> regions;
  std::vector<Place> places;  // a power of two of slots, at most half used
  unsigned placeShift = 64;   // 64 - log2(places.size())
  std::size_t count = 0;
};

}  // namespace tile_map_detail

class TileMap {
 public:
  TileMap();

  std::size_t size() const { return root_->count; }
  bool empty() const { return root_->count == 0; }

  const HexTile* find(HexCoordinate coordinate) const;
  // The stored tiles of the coordinate's six neighbours in `neighbors()`
  // order, null where none is stored; one block look-up serves all six
  // unless the coordinate sits on its block's edge.
  std::array<const HexTile*, 6> findNeighbors(HexCoordinate coordinate) const;
  // Whether all six neighbours are stored; reads only the occupancy bits.
  bool storesAllNeighbors(HexCoordinate coordinate) const;
  bool contains(HexCoordinate coordinate) const { return find(coordinate) != nullptr; }
  // The stored tile; throws std::out_of_range when none is stored.
  const HexTile& at(HexCoordinate coordinate) const;

  // Stores the tile under its coordinate, replacing any tile there.
  void set(HexTile tile);
  // Writable access to a stored tile (copying the shared path first), or null.
  HexTile* findMutable(HexCoordinate coordinate);
  // Removes the tile of the coordinate; returns whether one was stored.
  bool erase(HexCoordinate coordinate);
  void clear();

  // Iteration visits every tile once, region by region and block by block;
  // within a block in coordinate order. The order is the same for equal maps,
  // however they were built.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = HexTile;
    using difference_type = std::ptrdiff_t;
    using pointer = const HexTile*;
    using reference = const HexTile&;

    const_iterator() = default;
    reference operator*() const { return block_->tileAt(cell_); }
    pointer operator->() const { return &block_->tileAt(cell_); }
    const_iterator& operator++();
    const_iterator operator++(int) {
      auto copy = *this;
      ++*this;
      return copy;
    }
    bool operator==(const const_iterator& other) const {
      return region_ == other.region_ && blockIndex_ == other.blockIndex_ && cell_ == other.cell_;
    }

   private:
    friend class TileMap;
    using RegionIterator = std::vector<tile_map_detail::RegionEntry>::const_iterator;
    const_iterator(RegionIterator region, RegionIterator end);
    void settle();

    RegionIterator region_{};
    RegionIterator end_{};
    std::size_t blockIndex_ = 0;
    const tile_map_detail::Block* block_ = nullptr;
    unsigned cell_ = 0;
  };

  const_iterator begin() const;
  const_iterator end() const;

  // Every stored coordinate, sorted by q then r.
  std::vector<HexCoordinate> sortedCoordinates() const;

  // Same tiles under the same coordinates.
  bool operator==(const TileMap& other) const;
  // Whether the two maps share all their storage (a copy not written since).
  bool sharesStorageWith(const TileMap& other) const { return root_.sameNode(other.root_); }

  // One array alternating coordinate objects and tile objects; on reading an
  // odd length fails and a coordinate given twice keeps the later tile.
  Json toJson() const;
  static TileMap fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static TileMap readJson(JsonReader& in);

 private:
  tile_map_detail::CowBox<tile_map_detail::Root> root_;
};

}  // namespace tilora
