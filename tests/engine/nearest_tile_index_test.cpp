// The nearest-tile index, asked directly and through a query for one
// accepted set, against a plain scan of every coordinate, under random
// inserts and erases across negative and far-apart coordinates.
#include "core/engine/nearest_tile_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/base/random.hpp"

namespace tilora {
namespace {

std::int64_t plainNearest(const std::map<HexCoordinate, std::uint32_t>& model, HexCoordinate from,
                          const std::vector<char>& accepted) {
  std::int64_t best = NearestTileIndex::none;
  for (const auto& [c, tag] : model) {
    if (tag < accepted.size() && accepted[tag]) best = std::min(best, from.distance(c));
  }
  return best;
}

TEST(NearestTileIndexTest, AnswersAsAPlainScanUnderRandomEdits) {
  SeededRandomSource random(23);
  NearestTileIndex index;
  std::map<HexCoordinate, std::uint32_t> model;
  const auto randomCoordinate = [&random] {
    // Mostly a dense patch, sometimes far out, so both the ring walk and the
    // direct visit of the buckets are taken.
    const std::int64_t reach = random.nextInt(0, 9) == 0 ? 400 : 30;
    return HexCoordinate{random.nextInt(-reach, reach), random.nextInt(-reach, reach)};
  };
  for (int step = 0; step < 4000; ++step) {
    const HexCoordinate c = randomCoordinate();
    if (random.nextInt(0, 2) > 0) {
      if (!model.contains(c)) {
        // Tags 64 apart share a bucket's summary bit.
        const auto tag = static_cast<std::uint32_t>(random.nextInt(0, 4) + (random.nextBool() ? 64 : 0));
        index.insert(c, tag);
        model[c] = tag;
      }
    } else {
      EXPECT_EQ(index.erase(c), model.erase(c) == 1);
    }
    if (step % 10 == 0) {
      ASSERT_EQ(index.size(), model.size());
      // Accepted lists shorter than the tags, all-false and mixed.
      std::vector<char> accepted(static_cast<std::size_t>(random.nextInt(0, 70)));
      for (char& a : accepted) a = random.nextInt(0, 9) == 0 ? 1 : 0;
      const HexCoordinate from = randomCoordinate();
      const std::int64_t plain = plainNearest(model, from, accepted);
      ASSERT_EQ(index.nearestDistance(from, accepted), plain) << "from " << from.description() << " at step " << step;
      // A bounded walk is exact up to its bound and above it beyond.
      const std::int64_t within = random.nextInt(0, 40);
      const std::int64_t bounded = index.nearestDistance(from, accepted, within);
      if (plain <= within) {
        ASSERT_EQ(bounded, plain) << "within " << within << " at step " << step;
      } else {
        ASSERT_GT(bounded, within) << "within " << within << " at step " << step;
      }
      // The same questions through a query for the accepted set, from a
      // few places.
      const NearestTileIndex::Query query = index.query(accepted);
      ASSERT_EQ(query.nearestDistance(from), plain) << "query from " << from.description() << " at step " << step;
      for (int ask = 0; ask < 3; ++ask) {
        const HexCoordinate elsewhere = randomCoordinate();
        const std::int64_t expected = plainNearest(model, elsewhere, accepted);
        ASSERT_EQ(query.nearestDistance(elsewhere), expected) << "query at step " << step;
        const std::int64_t bound = random.nextInt(0, 40);
        const std::int64_t answer = query.nearestDistance(elsewhere, bound);
        if (expected <= bound) {
          ASSERT_EQ(answer, expected) << "query within " << bound << " at step " << step;
        } else {
          ASSERT_GT(answer, bound) << "query within " << bound << " at step " << step;
        }
      }
      std::size_t count = 0;
      for (const auto& [coordinate, tag] : model) count += tag < accepted.size() && accepted[tag] ? 1 : 0;
      EXPECT_EQ(index.acceptedCount(accepted), count);
    }
  }
  std::vector<std::pair<HexCoordinate, std::uint32_t>> expected(model.begin(), model.end());
  EXPECT_EQ(index.entries(), expected);

  // A copy answers on its own once the original has moved on.
  const std::vector<char> all(70, 1);
  std::optional<NearestTileIndex> original(index);
  NearestTileIndex copy = *original;
  original->clear();
  original.reset();
  for (int ask = 0; ask < 20; ++ask) {
    const HexCoordinate from = randomCoordinate();
    ASSERT_EQ(copy.query(all).nearestDistance(from), plainNearest(model, from, all));
  }

  index.clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.nearestDistance({0, 0}, {1, 1, 1, 1, 1}), NearestTileIndex::none);
  index.insert({-500, 7}, 2);
  EXPECT_EQ(index.nearestDistance({0, 0}, {0, 0, 1}), HexCoordinate(0, 0).distance({-500, 7}));
}

}  // namespace
}  // namespace tilora
