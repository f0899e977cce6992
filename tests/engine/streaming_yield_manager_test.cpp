/*
 * Checks the value types behind streamed tile yields: how a tile's state brings its numbers into
 * range, how the manager is read from and written to JSON, and that copies and resets behave. The
 * manager accepts absent parts as empty but refuses malformed ones, while a harvest record
 * requires its keys to be present.
 */
#include "core/engine/streaming_yield_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tilora {
namespace {

TEST(TileStreamingYieldStateTest, ConstructorBringsValuesIntoRange) {
  // Progress and rate are derived when they are not given: 150 / 600 = 0.25, 3600 / 600 = 6 per
  // hour, and 600 - 150 = 450 seconds remain.
  const TileStreamingYieldState derived({1, 2}, 600, 150);
  EXPECT_DOUBLE_EQ(derived.progress, 0.25);
  EXPECT_DOUBLE_EQ(derived.yieldRatePerHour, 6.0);
  EXPECT_DOUBLE_EQ(derived.remainingSecondsInCycle(), 450);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Given values are clamped: negative or NaN numbers become 0 and a progress of 2.0 becomes 1.0.
  const TileStreamingYieldState odd({1, 2}, -5, nan, 2.0, -1.0);
  EXPECT_EQ(odd.cycleDurationSeconds, 0);
  EXPECT_EQ(odd.accumulatedSeconds, 0);
  EXPECT_EQ(odd.progress, 1.0);
  EXPECT_EQ(odd.yieldRatePerHour, 0);
  EXPECT_EQ(odd.remainingSecondsInCycle(), 0);
  EXPECT_EQ(TileStreamingYieldState({0, 0}, 600, 0, nan).progress, 0);
  // A cycle of zero length yields a rate of 0 instead of a division by zero.
  EXPECT_EQ(TileStreamingYieldState({0, 0}, 0, 30).yieldRatePerHour, 0);
}

TEST(StreamingYieldManagerTest, JsonFormMatchesTheStoredExample) {
  // Maps keyed by coordinate are flat arrays of alternating key and value; the map keyed by player
  // is an ordinary object.
  const Json example = Json::parse(
      R"({"tileStates":[{"q":4,"r":-1},{"coordinate":{"q":4,"r":-1},"cycleDurationSeconds":600,
          "accumulatedSeconds":30,"progress":0.05,"yieldRatePerHour":6}],
          "streamedLRCreditByPlayer":{"player-local":3},"ownerByCoordinate":[{"q":4,"r":-1},"player-local"],
          "totalHarvestCountByCoordinate":[{"q":4,"r":-1},3]})");
  const StreamingYieldManager manager = StreamingYieldManager::fromJson(example);
  EXPECT_EQ(manager.state({4, -1}), TileStreamingYieldState({4, -1}, 600, 30, 0.05, 6));
  EXPECT_EQ(manager.streamedLRCreditByPlayer.at("player-local"), 3);
  EXPECT_EQ(manager.ownerByCoordinate.at({4, -1}), "player-local");
  EXPECT_EQ(manager.totalHarvestCountByCoordinate.at({4, -1}), 3);
  // Writing must reproduce the stored form, so both directions are held to one example.
  EXPECT_EQ(manager.toJson(), example);
  EXPECT_EQ(StreamingYieldManager().toJson(),
            Json::parse(R"({"tileStates":[],"streamedLRCreditByPlayer":{},"ownerByCoordinate":[],
                            "totalHarvestCountByCoordinate":[]})"));
}

TEST(StreamingYieldManagerTest, MissingKeysAreEmptyAndMalformedOnesFail) {
  const StreamingYieldManager empty = StreamingYieldManager::fromJson(Json::parse(R"({"ownerByCoordinate":null})"));
  EXPECT_EQ(empty, StreamingYieldManager());
  // A coordinate without its value is an error, not an entry to skip.
  EXPECT_THROW(StreamingYieldManager::fromJson(Json::parse(R"({"ownerByCoordinate":[{"q":1,"r":1}]})")),
               JsonDecodingError);
  EXPECT_THROW(StreamingYieldManager::fromJson(Json::parse(R"({"streamedLRCreditByPlayer":[]})")),
               JsonDecodingError);
  EXPECT_THROW(StreamingYieldManager::fromJson(Json::parse(
                   R"({"tileStates":[{"q":1,"r":1},{"coordinate":{"q":1,"r":1},"cycleDurationSeconds":600}]})")),
               JsonDecodingError);
}

TEST(StreamingYieldManagerTest, CopyIsIndependentAndResetEmptiesEverything) {
  StreamingYieldManager live;
  live.streamedLRCreditByPlayer["p"] = 2;
  live.ownerByCoordinate[{1, 1}] = "p";
  // The copy must own its maps: later changes to the live manager, even a reset, do not reach it.
  const auto copy = live.copy();
  live.streamedLRCreditByPlayer["p"] = 5;
  EXPECT_EQ(copy->streamedLRCreditByPlayer.at("p"), 2);
  EXPECT_EQ(copy->ownerByCoordinate.at({1, 1}), "p");
  live.reset();
  EXPECT_EQ(live, StreamingYieldManager());
  EXPECT_FALSE(copy->ownerByCoordinate.empty());
}

TEST(StreamingYieldHarvestTest, RoundTripsAndRequiresEveryKey) {
  const StreamingYieldHarvest harvest{*UUID::parse("123E4567-E89B-42D3-A456-426614174000"), {2, 3}, 1, {}};
  EXPECT_EQ(StreamingYieldHarvest::fromJson(harvest.toJson()), harvest);
  Json missing = harvest.toJson();
  // The resources are empty here, yet their key may not be left out.
  missing.erase("resources");
  EXPECT_THROW(StreamingYieldHarvest::fromJson(missing), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
