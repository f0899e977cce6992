/*
 * Exercises the running score of an era session against a bare engine whose tiles are set by hand.
 * evaluateMetrics reads the engine, counts tiles, LR, landmarks and cleared raiders, and writes
 * the cleared count and the score back into the session. Because of that, lastSyncedScore is
 * meaningful only after the call, and successive calls on one session build on each other.
 */
#include "core/modes/seasonal_era_session.hpp"

#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string seasonalEraSessionLocal(GameWorldEngine::localPlayerID);

class SeasonalEraSessionTest : public ::testing::Test {
 protected:
  SeasonalEraSession session(std::int64_t raidersCleared, std::vector<std::string> raiders = {"r1", "r2", "r3"}) {
    return SeasonalEraSession(SeasonalEraDefinition::defaultSeasonOne(Date(0)), 1, raidersCleared, std::move(raiders),
                              0, std::nullopt, false);
  }
  // The landmark is removed so that it cannot add 60 points to the sums expected below.
  void own(HexCoordinate c, const std::string& owner, std::int64_t lr) {
    engine.withMutableTile(c, [&](HexTile& t) {
      t.ownership = TileOwnership::owned(owner);
      t.lr = lr;
      t.landmark.reset();
    });
  }
  void addLocal(std::int64_t reserve) {
    engine.registerPlayer(
        PlayerState({.id = seasonalEraSessionLocal, .displayName = "Me", .factionColorHex = "#FFFFFF", .lrBalance = reserve}));
  }

  ManualClock clock{Date(1000)};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(SeasonalEraSessionTest, AnEmptyWorldScoresOnlyTheStoredRaiders) {
  auto s = session(2, {});
  // With no tiles and no player record, the stored count of 2 still pays 2 × 50.
  EXPECT_EQ(s.evaluateMetrics(engine), (SeasonalEraMetrics{0, 0, 0, 2, 100}));
  EXPECT_EQ(s.lastSyncedScore, 100);
}

TEST_F(SeasonalEraSessionTest, TilesCountAtLeastOneLRPlusTheReserve) {
  own({0, 0}, seasonalEraSessionLocal, 0);
  addLocal(12);
  auto s = session(0, {});
  // The tile's 0 LR counts as 1, plus 12 in reserve makes 13, worth 26; the tile itself adds 15.
  EXPECT_EQ(s.evaluateMetrics(engine), (SeasonalEraMetrics{1, 13, 0, 0, 15 + 26}));
  engine.withMutableTile({0, 0}, [](HexTile& t) {
    t.landmark = LandmarkInfo("Sunlit Plaza", LandmarkCategory::historicPlaza, "x", 2);
  });
  EXPECT_EQ(s.evaluateMetrics(engine).landmarks, 1);
  EXPECT_EQ(s.lastSyncedScore, 15 + 26 + 60);
}

TEST_F(SeasonalEraSessionTest, ClearedRaidersNeverDecrease) {
  own({0, 0}, seasonalEraSessionLocal, 1);
  for (const auto& [c, id] : {std::pair{HexCoordinate(3, 0), "r1"}, std::pair{HexCoordinate(-3, 0), "r2"},
                              std::pair{HexCoordinate(0, 3), "r3"}}) {
    own(c, id, 2);
  }
  // All three raiders hold a tile, so a fresh count gives 0; the larger stored 2 wins.
  auto s = session(2);
  EXPECT_EQ(s.evaluateMetrics(engine).raidersCleared, 2) << "a stored count is kept";

  auto fresh = session(0);
  EXPECT_EQ(fresh.evaluateMetrics(engine).raidersCleared, 0);
  const std::int64_t before = fresh.lastSyncedScore;
  // This was r3's one tile, and a listed raider that owns nothing counts as cleared.
  engine.withMutableTile({0, 3}, [](HexTile& t) { t.ownership = TileOwnership::wild(); });
  EXPECT_EQ(fresh.evaluateMetrics(engine).raidersCleared, 1);
  EXPECT_EQ(fresh.lastSyncedScore, before + 50);
  own({0, 3}, "r3", 1);
  EXPECT_EQ(fresh.evaluateMetrics(engine).raidersCleared, 1) << "a raider that comes back stays cleared";

  // An id listed twice counts twice.
  auto twice = session(0, {"gone", "gone"});
  EXPECT_EQ(twice.evaluateMetrics(engine).raidersCleared, 2);
}

TEST_F(SeasonalEraSessionTest, ConstructorClampsButDecodingDoesNot) {
  // Turns 0, raiders −2 and score −5 are raised to 1, 0 and 0.
  const SeasonalEraSession s(SeasonalEraDefinition::defaultSeasonOne(Date(0)), 0, -2, {"a"}, -5, std::nullopt, true);
  EXPECT_EQ(s.turnsPlayed, 1);
  EXPECT_EQ(s.raidersCleared, 0);
  EXPECT_EQ(s.lastSyncedScore, 0);
  Json written = s.toJson();
  EXPECT_FALSE(written.contains("currentRank"));
  EXPECT_EQ(SeasonalEraSession::fromJson(written), s);
  // fromJson takes the stored number as it is, so a turn count of 0 survives decoding although the
  // constructor would not let it through.
  written["turnsPlayed"] = 0;
  written["currentRank"] = 4;
  const auto read = SeasonalEraSession::fromJson(written);
  EXPECT_EQ(read.turnsPlayed, 0);
  EXPECT_EQ(read.currentRank, 4);
  written.erase("initialRaiderIDs");
  EXPECT_THROW(SeasonalEraSession::fromJson(written), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
