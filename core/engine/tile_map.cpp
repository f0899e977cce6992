#include "core/engine/tile_map.hpp"

#include <algorithm>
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

// Arithmetic shifts divide rounding toward negative infinity.
Path pathOf(HexCoordinate c) {
  const std::int64_t bq = c.q >> 4;
  const std::int64_t br = c.r >> 4;
  const RegionKey region{bq >> 2, br >> 2};
  const auto block = static_cast<std::size_t>((bq & 3) * blocksPerRegion + (br & 3));
  return {region, block, cellOf(c)};
}

bool holds(const Block& block, unsigned cell) { return (block.occupied[cell >> 6] >> (cell & 63)) & 1u; }

// Counted in registers: without a target popcount instruction the library
// call costs more than the rest of the look-up.
constexpr std::size_t bitCount(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<std::size_t>((x * 0x0101010101010101ull) >> 56);
}

// The position of the cell's tile among the block's tiles: the occupied
// cells before it.
std::size_t rankOf(const Block& block, unsigned cell) {
  const unsigned word = cell >> 6;
  const std::uint64_t below = (std::uint64_t{1} << (cell & 63)) - 1;
  return block.before[word] + bitCount(block.occupied[word] & below);
}

// Keeps `before` in step when the cell's bit is set (+1) or cleared (-1).
void countInWordsAfter(Block& block, unsigned cell, int change) {
  for (unsigned w = (cell >> 6) + 1; w < block.before.size(); ++w) {
    block.before[w] = static_cast<std::uint16_t>(block.before[w] + change);
  }
}

bool lessByKey(const RegionEntry& entry, const RegionKey& key) { return entry.first < key; }

template <class Regions>
auto regionEntry(Regions& regions, const RegionKey& key) {
  auto it = std::lower_bound(regions.begin(), regions.end(), key, lessByKey);
  return it != regions.end() && it->first == key ? it : regions.end();
}

// The block that holds the path's cell, or none.
template <class Regions>
const Block* blockOf(const Regions& regions, const Path& path) {
  const auto region = regionEntry(regions, path.region);
  if (region == regions.end()) return nullptr;
  const auto& box = region->second.get()[path.block];
  return box ? &box.get() : nullptr;
}

}  // namespace

TileMap::TileMap() : root_(Root{}) {}

const HexTile* TileMap::find(HexCoordinate coordinate) const {
  const Path path = pathOf(coordinate);
  const Block* block = blockOf(root_->regions, path);
  return block && holds(*block, path.cell) ? &block->tiles[rankOf(*block, path.cell)] : nullptr;
}

std::array<const HexTile*, 6> TileMap::findNeighbors(HexCoordinate coordinate) const {
  const std::array<HexCoordinate, 6> neighbors = coordinate.neighbors();
  std::array<const HexTile*, 6> out{};
  if (onBlockEdge(coordinate)) {
    for (std::size_t i = 0; i < neighbors.size(); ++i) out[i] = find(neighbors[i]);
    return out;
  }
  const Block* block = blockOf(root_->regions, pathOf(coordinate));
  if (!block) return out;
  for (std::size_t i = 0; i < neighbors.size(); ++i) {
    const unsigned cell = cellOf(neighbors[i]);
    if (holds(*block, cell)) out[i] = &block->tiles[rankOf(*block, cell)];
  }
  return out;
}

bool TileMap::storesAllNeighbors(HexCoordinate coordinate) const {
  const std::array<HexCoordinate, 6> neighbors = coordinate.neighbors();
  if (onBlockEdge(coordinate)) {
    return std::all_of(neighbors.begin(), neighbors.end(), [this](HexCoordinate n) { return find(n) != nullptr; });
  }
  const Block* block = blockOf(root_->regions, pathOf(coordinate));
  if (!block) return false;
  return std::all_of(neighbors.begin(), neighbors.end(), [block](HexCoordinate n) { return holds(*block, cellOf(n)); });
}

const HexTile& TileMap::at(HexCoordinate coordinate) const {
  if (const HexTile* tile = find(coordinate)) return *tile;
  throw std::out_of_range("no tile stored at " + coordinate.description());
}

void TileMap::set(HexTile tile) {
  const Path path = pathOf(tile.coordinate());
  Root& root = root_.mutate();
  auto region = std::lower_bound(root.regions.begin(), root.regions.end(), path.region, lessByKey);
  if (region == root.regions.end() || region->first != path.region) {
    region = root.regions.emplace(region, path.region, CowBox<Region>(Region{}));
  }
  auto& blockBox = region->second.mutate()[path.block];
  if (!blockBox) blockBox = CowBox<Block>(Block{});
  Block& block = blockBox.mutate();
  const auto at = block.tiles.begin() + static_cast<std::ptrdiff_t>(rankOf(block, path.cell));
  if (holds(block, path.cell)) {
    *at = std::move(tile);
  } else {
    block.tiles.insert(at, std::move(tile));
    block.occupied[path.cell >> 6] |= std::uint64_t{1} << (path.cell & 63);
    countInWordsAfter(block, path.cell, 1);
    ++root.count;
  }
}

HexTile* TileMap::findMutable(HexCoordinate coordinate) {
  // Look first so that a miss copies nothing.
  if (!find(coordinate)) return nullptr;
  const Path path = pathOf(coordinate);
  Root& root = root_.mutate();
  Block& block = regionEntry(root.regions, path.region)->second.mutate()[path.block].mutate();
  return &block.tiles[rankOf(block, path.cell)];
}

bool TileMap::erase(HexCoordinate coordinate) {
  if (!find(coordinate)) return false;
  const Path path = pathOf(coordinate);
  Root& root = root_.mutate();
  const auto region = regionEntry(root.regions, path.region);
  Region& regionNode = region->second.mutate();
  Block& block = regionNode[path.block].mutate();
  block.tiles.erase(block.tiles.begin() + static_cast<std::ptrdiff_t>(rankOf(block, path.cell)));
  block.occupied[path.cell >> 6] &= ~(std::uint64_t{1} << (path.cell & 63));
  countInWordsAfter(block, path.cell, -1);
  --root.count;
  if (block.tiles.empty()) {
    regionNode[path.block] = CowBox<Block>();
    if (std::none_of(regionNode.begin(), regionNode.end(), [](const auto& b) { return bool(b); })) {
      root.regions.erase(region);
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
      if (box && tile_ < box->size()) {
        block_ = &box.get();
        return;
      }
      ++blockIndex_;
      tile_ = 0;
    }
    ++region_;
    blockIndex_ = 0;
    tile_ = 0;
  }
  block_ = nullptr;
  blockIndex_ = 0;
  tile_ = 0;
}

TileMap::const_iterator& TileMap::const_iterator::operator++() {
  ++tile_;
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
