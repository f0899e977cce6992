#include "core/engine/tile_map.hpp"

#include <algorithm>
#include <stdexcept>

namespace tilora {

using namespace tile_map_detail;

namespace {

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

struct Path {
  RegionKey region;
  std::size_t block;
};

Path pathOf(HexCoordinate c) {
  const std::int64_t bq = floorDiv(c.q, blockSpan);
  const std::int64_t br = floorDiv(c.r, blockSpan);
  const RegionKey region{floorDiv(bq, blocksPerRegion), floorDiv(br, blocksPerRegion)};
  const auto localQ = static_cast<std::size_t>(bq - region.q * blocksPerRegion);
  const auto localR = static_cast<std::size_t>(br - region.r * blocksPerRegion);
  return {region, localQ * blocksPerRegion + localR};
}

bool lessByCoordinate(const HexTile& tile, HexCoordinate c) { return tile.coordinate() < c; }

}  // namespace

TileMap::TileMap() : root_(Root{}) {}

const HexTile* TileMap::find(HexCoordinate coordinate) const {
  const Path path = pathOf(coordinate);
  const auto region = root_->regions.find(path.region);
  if (region == root_->regions.end()) return nullptr;
  const auto& block = region->second.get()[path.block];
  if (!block) return nullptr;
  const auto& tiles = block.get();
  auto it = std::lower_bound(tiles.begin(), tiles.end(), coordinate, lessByCoordinate);
  return it != tiles.end() && it->coordinate() == coordinate ? &*it : nullptr;
}

const HexTile& TileMap::at(HexCoordinate coordinate) const {
  if (const HexTile* tile = find(coordinate)) return *tile;
  throw std::out_of_range("no tile stored at " + coordinate.description());
}

void TileMap::set(HexTile tile) {
  const HexCoordinate coordinate = tile.coordinate();
  const Path path = pathOf(coordinate);
  Root& root = root_.mutate();
  auto [region, insertedRegion] = root.regions.try_emplace(path.region);
  if (insertedRegion) region->second = CowBox<Region>(Region{});
  auto& blockBox = region->second.mutate()[path.block];
  if (!blockBox) blockBox = CowBox<Block>(Block{});
  Block& block = blockBox.mutate();
  auto it = std::lower_bound(block.begin(), block.end(), coordinate, lessByCoordinate);
  if (it != block.end() && it->coordinate() == coordinate) {
    *it = std::move(tile);
  } else {
    block.insert(it, std::move(tile));
    ++root.count;
  }
}

HexTile* TileMap::findMutable(HexCoordinate coordinate) {
  // Look first so that a miss copies nothing.
  if (!find(coordinate)) return nullptr;
  const Path path = pathOf(coordinate);
  Root& root = root_.mutate();
  Block& block = root.regions.find(path.region)->second.mutate()[path.block].mutate();
  return &*std::lower_bound(block.begin(), block.end(), coordinate, lessByCoordinate);
}

bool TileMap::erase(HexCoordinate coordinate) {
  if (!find(coordinate)) return false;
  const Path path = pathOf(coordinate);
  Root& root = root_.mutate();
  auto region = root.regions.find(path.region);
  Region& regionNode = region->second.mutate();
  Block& block = regionNode[path.block].mutate();
  block.erase(std::lower_bound(block.begin(), block.end(), coordinate, lessByCoordinate));
  --root.count;
  if (block.empty()) {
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
