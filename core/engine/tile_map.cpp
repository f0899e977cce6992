#include "core/engine/tile_map.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <stdexcept>

namespace tilora {

using namespace tile_map_detail;

namespace {

static_assert(blockSpan == 16 && blocksPerRegion == 4, "the shifts below assume 16-cell blocks and 4-block regions");

struct Path {
  RegionKey region;
  std::size_t block;
  unsigned cell;  // q offset * 16 + r offset inside the block
};

unsigned cellOf(HexCoordinate c) { return static_cast<unsigned>((c.q & 15) * blockSpan + (c.r & 15)); }

// Off the edge, all six neighbours lie in the coordinate's own block: they
// step at most one cell in q and r.
bool onBlockEdge(HexCoordinate c) {
  const std::int64_t q = c.q & 15;
  const std::int64_t r = c.r & 15;
  return q == 0 || q == 15 || r == 0 || r == 15;
}

// Arithmetic shifts divide rounding toward negative infinity: a region
// spans 64 cells, a block 16, so bits 4 and 5 of q and r pick the block.
Path pathOf(HexCoordinate c) {
  const RegionKey region{c.q >> 6, c.r >> 6};
  const auto block = static_cast<std::size_t>(((c.q >> 2) & 12) | ((c.r >> 4) & 3));
  return {region, block, cellOf(c)};
}

// Fibonacci hashing of the key's halves packed into one word (a region key
// needs far fewer than 32 bits each); the top bits pick the slot.
std::size_t hashOf(RegionKey key, unsigned shift) {
  const std::uint64_t packed = static_cast<std::uint64_t>(key.q) << 32 ^ static_cast<std::uint32_t>(key.r);
  return static_cast<std::size_t>(packed * 0x9E3779B97F4A7C15ull >> shift);
}

// The slot of the key's region, or null.
const Place* placeOf(const Root& root, RegionKey key) {
  if (root.places.empty()) return nullptr;
  const Place* places = root.places.data();
  const std::size_t mask = root.places.size() - 1;
  for (std::size_t at = hashOf(key, root.placeShift);; at = (at + 1) & mask) {
    const Place& place = places[at];
    if (!place.region) return nullptr;
    if (place.key == key) return &place;
  }
}

// Rebuilds the hash after regions came or went.
void reindex(Root& root) {
  std::size_t capacity = 8;
  unsigned bits = 3;
  while (capacity < 2 * root.regions.size()) {
    capacity *= 2;
    ++bits;
  }
  root.places.assign(capacity, Place{});
  root.placeShift = 64 - bits;
  for (std::size_t index = 0; index < root.regions.size(); ++index) {
    const RegionEntry& entry = root.regions[index];
    std::size_t at = hashOf(entry.first, root.placeShift);
    while (root.places[at].region) at = (at + 1) & (capacity - 1);
    root.places[at] = Place{entry.first, &entry.second.get(), index};
  }
}

// The block that holds the path's cell, or none.
const Block* blockOf(const Root& root, const Path& path) {
  const Place* place = placeOf(root, path.region);
  if (!place) return nullptr;
  const auto& box = (*place->region)[path.block];
  return box ? &box.get() : nullptr;
}

// The hash slot of the region holding the path's tile; none when no tile is
// stored there. Read before writing, so that a miss copies nothing; a copied
// root keeps its slots, so the slot still holds after.
std::optional<std::size_t> slotHolding(const Root& root, const Path& path) {
  const Place* place = placeOf(root, path.region);
  if (!place) return std::nullopt;
  const auto& box = (*place->region)[path.block];
  if (!box || !box->holds(path.cell)) return std::nullopt;
  return static_cast<std::size_t>(place - root.places.data());
}

// Writable access to the slot's region, copying its node first when shared;
// the slot follows the copy.
Region& writableRegion(Root& root, std::size_t slot) {
  Place& place = root.places[slot];
  Region& region = root.regions[place.index].second.mutate();
  place.region = &region;
  return region;
}

std::uint64_t bitOf(unsigned cell) { return std::uint64_t{1} << (cell & 63); }

}  // namespace

namespace tile_map_detail {

Block::Block(const Block& other) : occupied(other.occupied) {
  tiles.reserve(other.tiles.size());
  for (unsigned cell = other.nextOccupied(0); cell < slot.size(); cell = other.nextOccupied(cell + 1)) {
    slot[cell] = static_cast<std::uint8_t>(tiles.size());
    tiles.push_back(other.tileAt(cell));
  }
}

Block& Block::operator=(const Block& other) {
  if (this != &other) *this = Block(other);
  return *this;
}

bool Block::operator==(const Block& other) const {
  if (occupied != other.occupied) return false;
  // Stored in the same order (a copy not reordered since): compare in place.
  if (slot == other.slot) return tiles == other.tiles;
  for (unsigned cell = nextOccupied(0); cell < slot.size(); cell = nextOccupied(cell + 1)) {
    if (!(tileAt(cell) == other.tileAt(cell))) return false;
  }
  return true;
}

}  // namespace tile_map_detail

TileMap::TileMap() : root_(Root{}) {}

const HexTile* TileMap::find(HexCoordinate coordinate) const {
  const Path path = pathOf(coordinate);
  const Block* block = blockOf(root_.get(), path);
  return block && block->holds(path.cell) ? &block->tileAt(path.cell) : nullptr;
}

std::array<const HexTile*, 6> TileMap::findNeighbors(HexCoordinate coordinate) const {
  const std::array<HexCoordinate, 6> neighbors = coordinate.neighbors();
  std::array<const HexTile*, 6> out{};
  if (onBlockEdge(coordinate)) {
    for (std::size_t i = 0; i < neighbors.size(); ++i) out[i] = find(neighbors[i]);
    return out;
  }
  const Block* block = blockOf(root_.get(), pathOf(coordinate));
  if (!block) return out;
  for (std::size_t i = 0; i < neighbors.size(); ++i) {
    const unsigned cell = cellOf(neighbors[i]);
    if (block->holds(cell)) out[i] = &block->tileAt(cell);
  }
  return out;
}

bool TileMap::storesAllNeighbors(HexCoordinate coordinate) const {
  const std::array<HexCoordinate, 6> neighbors = coordinate.neighbors();
  if (onBlockEdge(coordinate)) {
    return std::all_of(neighbors.begin(), neighbors.end(), [this](HexCoordinate n) { return find(n) != nullptr; });
  }
  const Block* block = blockOf(root_.get(), pathOf(coordinate));
  if (!block) return false;
  return std::all_of(neighbors.begin(), neighbors.end(), [block](HexCoordinate n) { return block->holds(cellOf(n)); });
}

const HexTile& TileMap::at(HexCoordinate coordinate) const {
  if (const HexTile* tile = find(coordinate)) return *tile;
  throw std::out_of_range("no tile stored at " + coordinate.description());
}

void TileMap::set(HexTile tile) {
  const Path path = pathOf(tile.coordinate());
  Root& root = root_.mutate();
  const Place* place = placeOf(root, path.region);
  if (!place) {
    const auto byKey = [](const RegionEntry& stored, const RegionKey& key) { return stored.first < key; };
    const auto at = std::lower_bound(root.regions.begin(), root.regions.end(), path.region, byKey);
    root.regions.emplace(at, path.region, CowBox<Region>(Region{}));
    reindex(root);
    place = placeOf(root, path.region);
  }
  auto& blockBox = writableRegion(root, static_cast<std::size_t>(place - root.places.data()))[path.block];
  if (!blockBox) blockBox = CowBox<Block>(Block{});
  Block& block = blockBox.mutate();
  if (block.holds(path.cell)) {
    block.tileAt(path.cell) = std::move(tile);
    return;
  }
  // A block never holds more than its cells: grow toward that, not past it.
  if (block.tiles.size() == block.tiles.capacity()) {
    block.tiles.reserve(std::min(block.slot.size(), std::max<std::size_t>(4, 2 * block.tiles.size())));
  }
  block.slot[path.cell] = static_cast<std::uint8_t>(block.tiles.size());
  block.tiles.push_back(std::move(tile));
  block.occupied[path.cell >> 6] |= bitOf(path.cell);
  ++root.count;
}

HexTile* TileMap::findMutable(HexCoordinate coordinate) {
  const Path path = pathOf(coordinate);
  const std::optional<std::size_t> slot = slotHolding(root_.get(), path);
  if (!slot) return nullptr;
  Root& root = root_.mutate();
  return &writableRegion(root, *slot)[path.block].mutate().tileAt(path.cell);
}

bool TileMap::erase(HexCoordinate coordinate) {
  const Path path = pathOf(coordinate);
  const std::optional<std::size_t> slot = slotHolding(root_.get(), path);
  if (!slot) return false;
  Root& root = root_.mutate();
  Region& region = writableRegion(root, *slot);
  Block& block = region[path.block].mutate();
  const std::uint8_t hole = block.slot[path.cell];
  if (hole + 1u != block.tiles.size()) {
    HexTile& moved = block.tiles[hole];
    moved = std::move(block.tiles.back());
    block.slot[cellOf(moved.coordinate())] = hole;
  }
  block.tiles.pop_back();
  block.occupied[path.cell >> 6] &= ~bitOf(path.cell);
  --root.count;
  if (block.tiles.empty()) {
    region[path.block] = CowBox<Block>();
    if (std::none_of(region.begin(), region.end(), [](const auto& b) { return bool(b); })) {
      root.regions.erase(root.regions.begin() + static_cast<std::ptrdiff_t>(root.places[*slot].index));
      reindex(root);
    }
  }
  return true;
}

void TileMap::clear() { root_ = CowBox<Root>(Root{}); }

TileMap::const_iterator::const_iterator(RegionIterator region, RegionIterator end) : region_(region), end_(end) {
  settle();
}

// Moves forward to the first tile at or after the current position.
void TileMap::const_iterator::settle() {
  while (region_ != end_) {
    const Region& region = region_->second.get();
    while (blockIndex_ < region.size()) {
      const auto& box = region[blockIndex_];
      if (box) {
        cell_ = box->nextOccupied(cell_);
        if (cell_ < blockSpan * blockSpan) {
          block_ = &box.get();
          return;
        }
      }
      ++blockIndex_;
      cell_ = 0;
    }
    ++region_;
    blockIndex_ = 0;
    cell_ = 0;
  }
  block_ = nullptr;
  blockIndex_ = 0;
  cell_ = 0;
}

TileMap::const_iterator& TileMap::const_iterator::operator++() {
  // Most steps find the next tile in the same word of the same block.
  if (++cell_ < blockSpan * blockSpan) {
    if (const std::uint64_t bits = block_->occupied[cell_ >> 6] & (~std::uint64_t{0} << (cell_ & 63))) {
      cell_ = (cell_ & ~63u) + static_cast<unsigned>(std::countr_zero(bits));
      return *this;
    }
  }
  settle();
  return *this;
}

TileMap::const_iterator TileMap::begin() const {
  return const_iterator(root_->regions.begin(), root_->regions.end());
}

TileMap::const_iterator TileMap::end() const { return const_iterator(root_->regions.end(), root_->regions.end()); }

std::vector<HexCoordinate> TileMap::sortedCoordinates() const {
  std::vector<HexCoordinate> out;
  out.reserve(size());
  for (const HexTile& tile : *this) out.push_back(tile.coordinate());
  std::sort(out.begin(), out.end());
  return out;
}

bool TileMap::operator==(const TileMap& other) const {
  if (root_.sameNode(other.root_)) return true;
  if (size() != other.size()) return false;
  const auto& mine = root_->regions;
  const auto& theirs = other.root_->regions;
  if (mine.size() != theirs.size()) return false;
  for (auto a = mine.begin(), b = theirs.begin(); a != mine.end(); ++a, ++b) {
    if (a->first != b->first) return false;
    if (a->second.sameNode(b->second)) continue;
    const Region& ra = a->second.get();
    const Region& rb = b->second.get();
    for (std::size_t i = 0; i < ra.size(); ++i) {
      if (ra[i].sameNode(rb[i])) continue;
      if (bool(ra[i]) != bool(rb[i])) return false;
      if (ra[i] && ra[i].get() != rb[i].get()) return false;
    }
  }
  return true;
}

Json TileMap::toJson() const {
  Json out = Json::array();
  for (const HexTile& tile : *this) {
    out.push_back(tile.coordinate().toJson());
    out.push_back(tile.toJson());
  }
  return out;
}

TileMap TileMap::fromJson(const Json& j) {
  if (!j.is_array()) throw JsonDecodingError("expected an array alternating coordinates and tiles");
  if (j.size() % 2 != 0) throw JsonDecodingError("a dictionary array must hold an even number of elements");
  TileMap map;
  for (std::size_t i = 0; i < j.size(); i += 2) {
    try {
      (void)HexCoordinate::fromJson(j[i]);
    } catch (const JsonDecodingError& e) {
      throw e.prefixed("[" + std::to_string(i) + "]");
    }
    try {
      // Tiles are keyed by their own coordinate; the key written beside each
      // one is its copy and adds nothing on reading.
      map.set(HexTile::fromJson(j[i + 1]));
    } catch (const JsonDecodingError& e) {
      throw e.prefixed("[" + std::to_string(i + 1) + "]");
    }
  }
  return map;
}

void TileMap::writeJson(JsonWriter& out) const {
  out.beginArray();
  for (const HexTile& tile : *this) {
    tile.coordinate().writeJson(out);
    tile.writeJson(out);
  }
  out.endArray();
}

TileMap TileMap::readJson(JsonReader& in) {
  TileMap map;
  in.beginArray();
  while (in.nextElement()) {
    (void)HexCoordinate::readJson(in);
    if (!in.nextElement()) JsonReader::fail();
    map.set(HexTile::readJson(in));
  }
  return map;
}

}  // namespace tilora
