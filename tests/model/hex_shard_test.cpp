/*
 * Checks how hex cells are grouped into square blocks of 64 by 64, how such a block is named,
 * stored and hashed, and which blocks surround it. Blocks are centred on multiples of 64, so a
 * cell's block is floor((x + 32) / 64) on each axis, independently of the other axis.
 */
#include "core/model/hex_shard.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "core/model/hex_coordinate.hpp"

namespace tilora {
namespace {

TEST(HexShardTest, CoordinateToShardUsesFloorDivision) {
  struct Case {
    HexCoordinate coordinate;
    HexShardID shard;
  };
  // Negative values show why truncation would not do: -33 + 32 is -1, and -1 / 64 truncates to 0
  // but floors to -1. Likewise -96 gives -64 / 64 = -1, while -97 gives -65 / 64, floored to -2.
  const Case cases[] = {
      {{0, 0}, {0, 0}},     {{31, -32}, {0, 0}},   {{-32, 31}, {0, 0}},   {{32, 0}, {1, 0}},
      {{-33, 0}, {-1, 0}},  {{0, -33}, {0, -1}},   {{-96, 95}, {-1, 1}},  {{-97, 96}, {-2, 2}},
      {{-1, -1}, {0, 0}},   {{-160, 160}, {-2, 3}}, {{4000, -4000}, {63, -62}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.coordinate.shardID(), c.shard) << c.coordinate.description();
}

TEST(HexShardTest, ShardBlockBoundaries) {
  // Shard (sQ, sR) runs from 64·s - 32 to 64·s + 31 on each axis.
  for (std::int64_t s = -3; s <= 3; ++s) {
    const std::int64_t low = 64 * s - 32;
    const std::int64_t high = 64 * s + 31;
    EXPECT_EQ(HexCoordinate(low, high).shardID(), HexShardID(s, s));
    // One cell past either end belongs to the adjacent block, so blocks neither overlap nor leave
    // gaps.
    EXPECT_EQ(HexCoordinate(low - 1, high + 1).shardID(), HexShardID(s - 1, s + 1));
  }
  EXPECT_EQ(HexShardID::shardSpan, 64);
}

TEST(HexShardTest, ShardsOfTheExtremeCoordinatesAreExact) {
  // Adding 32 to this maximum would overflow a signed 64-bit value, so the shard has to be found
  // without forming that sum.
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // The last shard block on the positive side starts at 2^63 - 32.
  EXPECT_EQ(HexCoordinate(max, min).shardID(), HexShardID(max / 64 + 1, min / 64));
  // max - 32 is the last cell of the block before, and min + 32 is the first cell of the second
  // block from the bottom.
  EXPECT_EQ(HexCoordinate(max - 32, min + 32).shardID(), HexShardID(max / 64, min / 64 + 1));
  EXPECT_EQ(HexCoordinate(max - 31, min + 31).shardID(), HexShardID(max / 64 + 1, min / 64));
}

TEST(HexShardTest, Text) {
  EXPECT_EQ(HexCoordinate(0, -33).shardID().id(), "shard:0:-1");
  EXPECT_EQ(HexShardID(12, 3).id(), "shard:12:3");
  EXPECT_EQ(HexShardID(-4, -9).description(), "shard:-4:-9");
}

TEST(HexShardTest, Neighborhood) {
  const auto around = HexShardID(0, 0).neighborhoodShards();
  // Q varies slowest and R fastest, which puts the shard itself in the middle, at index 4.
  const std::array<HexShardID, 9> expected{
      {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 0}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};
  EXPECT_EQ(around, expected);
  const auto shifted = HexShardID(5, -7).neighborhoodShards();
  EXPECT_EQ(shifted[4], HexShardID(5, -7));
  EXPECT_EQ(std::set<HexShardID>(shifted.begin(), shifted.end()).size(), 9u);
}

TEST(HexShardTest, JsonAndHashing) {
  // Unknown keys are skipped, while both shard keys are required and must be integers.
  const HexShardID decoded = HexShardID::fromJson(Json::parse(R"({"shardQ": 2, "shardR": -5, "other": 1})"));
  EXPECT_EQ(decoded, HexShardID(2, -5));
  EXPECT_EQ(decoded.id(), "shard:2:-5");
  EXPECT_EQ(decoded.toJson(), Json::parse(R"({"shardQ": 2, "shardR": -5})"));
  EXPECT_THROW(HexShardID::fromJson(Json::parse(R"({"shardQ": 2})")), JsonDecodingError);
  EXPECT_THROW(HexShardID::fromJson(Json::parse(R"({"shardQ": 2, "shardR": "x"})")), JsonDecodingError);

  // Computed as floor(160 / 64) = 2 and floor(-288 / 64) = -5, so a derived shard must match a
  // decoded one in value and hash.
  const HexShardID built = HexCoordinate(128, -320).shardID();
  EXPECT_EQ(built, decoded);
  EXPECT_EQ(std::hash<HexShardID>{}(built), std::hash<HexShardID>{}(decoded));

  const std::set<HexShardID> followed{{0, 0}, {1, -1}};
  const Json array = json::encode(followed);
  // The set becomes an array in its own sort order, which keeps the output stable.
  EXPECT_EQ(array, Json::parse(R"([{"shardQ": 0, "shardR": 0}, {"shardQ": 1, "shardR": -1}])"));
  EXPECT_EQ(json::decode<std::set<HexShardID>>(array), followed);
}

}  // namespace
}  // namespace tilora
