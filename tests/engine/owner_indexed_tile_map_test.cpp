// The owner-indexed tile map's indexes (tiles per owner, their LR sums, the
// besieged set and the nearest unshielded tile) against a plain
// recomputation over the whole map, under random writes, throwing changes,
// replacements and clears.
#include "core/engine/owner_indexed_tile_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/random.hpp"

namespace tilora {
namespace {

const std::vector<std::string> owners = {"alpha", "beta", "raider-1", "gamma"};

struct Plain {
  std::map<std::string, std::vector<HexCoordinate>> coordinates;
  std::map<std::string, std::int64_t> lrSums;
};

Plain recompute(const TileMap& map) {
  Plain out;
  for (const HexTile& tile : map) {
    if (auto owner = tile.ownership.ownerID()) {
      out.coordinates[*owner].push_back(tile.coordinate());
      out.lrSums[*owner] += tile.lr;
    }
  }
  for (auto& [owner, coordinates] : out.coordinates) std::sort(coordinates.begin(), coordinates.end());
  return out;
}

std::int64_t plainNearest(const TileMap& map, HexCoordinate from, const std::vector<std::string>& accepted) {
  std::int64_t best = NearestTileIndex::none;
  for (const HexTile& tile : map) {
    const auto owner = tile.ownership.ownerID();
    if (!owner || tile.starterShieldTurns > 0) continue;
    if (std::find(accepted.begin(), accepted.end(), *owner) == accepted.end()) continue;
    best = std::min(best, from.distance(tile.coordinate()));
  }
  return best;
}

void randomize(HexTile& tile, RandomSource& random) {
  const auto pick = random.nextInt(0, static_cast<std::int64_t>(owners.size()));
  tile.ownership = pick == static_cast<std::int64_t>(owners.size())
                       ? TileOwnership::wild()
                       : TileOwnership::owned(owners[static_cast<std::size_t>(pick)]);
  tile.lr = random.nextInt(0, 12);
  tile.starterShieldTurns = random.nextInt(0, 3) == 0 ? random.nextInt(1, 5) : 0;
  tile.isUnderSiege = random.nextInt(0, 5) == 0;
}

void expectMatchesRecomputation(const OwnerIndexedTileMap& tiles, RandomSource& random, int step) {
  ASSERT_TRUE(tiles.indexMatchesFullScan()) << "at step " << step;
  const Plain plain = recompute(tiles.map());
  for (const std::string& owner : owners) {
    const std::vector<HexCoordinate>* indexed = tiles.coordinatesOwnedBy(owner);
    const auto expected = plain.coordinates.find(owner);
    if (expected == plain.coordinates.end()) {
      EXPECT_EQ(indexed, nullptr) << owner << " at step " << step;
      EXPECT_EQ(tiles.ownedLRSum(owner), 0) << owner << " at step " << step;
    } else {
      ASSERT_NE(indexed, nullptr) << owner << " at step " << step;
      EXPECT_EQ(*indexed, expected->second) << owner << " at step " << step;
      EXPECT_EQ(tiles.ownedLRSum(owner), plain.lrSums.at(owner)) << owner << " at step " << step;
    }
  }
  // A random set of accepted owners, asked from a few places.
  std::vector<std::string> accepted;
  std::vector<char> slots(tiles.ownerSlotCount(), 0);
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    if (random.nextBool()) {
      slots[slot] = 1;
      accepted.push_back(tiles.ownerOfSlot(slot));
    }
  }
  for (int ask = 0; ask < 3; ++ask) {
    const HexCoordinate from{random.nextInt(-60, 60), random.nextInt(-60, 60)};
    EXPECT_EQ(tiles.nearestUnshieldedDistance(from, slots), plainNearest(tiles.map(), from, accepted))
        << "from " << from.description() << " at step " << step;
  }
}

TEST(OwnerIndexedTileMapTest, IndexesMatchAPlainRecomputationUnderRandomWrites) {
  SeededRandomSource random(31);
  OwnerIndexedTileMap tiles;
  TileMap saved;
  for (int step = 0; step < 3000; ++step) {
    const HexCoordinate c{random.nextInt(-40, 40), random.nextInt(-40, 40)};
    const auto op = random.nextInt(0, 99);
    if (op < 45) {
      HexTile tile = HexTile::generateWildTile(c);
      randomize(tile, random);
      tiles.set(std::move(tile));
    } else if (op < 85) {
      if (!tiles.find(c)) continue;
      if (op < 80) {
        tiles.modify(c, [&random](HexTile& t) { randomize(t, random); });
      } else {
        // A change that throws half-way is still indexed as it left the tile.
        EXPECT_THROW(tiles.modify(c,
                                  [&random](HexTile& t) {
                                    randomize(t, random);
                                    throw std::runtime_error("refused");
                                  }),
                     std::runtime_error);
      }
    } else if (op < 92) {
      saved = tiles.map();
    } else if (op < 98) {
      tiles.replace(saved);
    } else {
      tiles.clear();
    }
    if (step % 15 == 0) expectMatchesRecomputation(tiles, random, step);
  }
  expectMatchesRecomputation(tiles, random, 3000);
}

}  // namespace
}  // namespace tilora
