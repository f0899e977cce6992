/*
 * Checks the path from an era definition to a playable world: the builder lays out the arena and
 * returns a snapshot, the AI factions and a session, and an engine then restores the snapshot. The
 * rule modifiers travel in the session's era and not in the snapshot, so whoever restores must
 * install them afterwards. Later tests run commands, a rollback and a turn on that engine and read
 * the score back through the session. The arena depends on the era alone, while the clock and the
 * ID source feed the entry log.
 */
#include "core/modes/seasonal_era_scenario_builder.hpp"

#include <gtest/gtest.h>

#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

namespace SeasonalEraScenarioBuilderBuilder = SeasonalEraScenarioBuilder;
const std::string local(GameWorldEngine::localPlayerID);

// The clock is declared before the engine because members are initialised in declaration order and
// the engine is constructed with the clock. The eras use the same instant as the clock, so season
// one has already begun.
class EraBuilderTest : public ::testing::Test {
 protected:
  // The seed feeds the ID source only; the arena takes its own seed from the era. The "true" ends
  // up in the session as isSyncedToServer.
  SeasonalEraScenario build(const SeasonalEraDefinition& era, std::uint64_t seed = 3) {
    SeededRandomSource ids{seed};
    return SeasonalEraScenarioBuilderBuilder::buildEraSnapshot(era, "Ada", "#EC4899", true, clock, ids);
  }
  // Restores an era world as its holder must: the modifiers go in after.
  void load(const SeasonalEraScenario& built) {
    // The order matters: restore puts the modifiers back to standard, so setting them first would
    // lose them.
    engine.restore(built.snapshot);
    engine.seasonalRuleModifiers() = built.session.era.modifiers;
  }

  ManualClock clock{Date(750'000'000)};
  SeasonalEraDefinition seasonOne = SeasonalEraDefinition::defaultSeasonOne(Date(750'000'000));
  SeasonalEraDefinition archive = SeasonalEraDefinition::defaultFoundersArchive(Date(750'000'000));
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(EraBuilderTest, TheArenaHoldsThePlayerThreeCampsAndWildTiles) {
  const auto built = build(seasonOne);
  const auto& tiles = built.snapshot.tiles;
  // A hexagon of radius 5 has 1 + 3 × 5 × 6 = 91 tiles; taking off the home and three camps leaves
  // the 87 wild ones counted below.
  EXPECT_EQ(tiles.size(), 91u);
  std::map<std::string, int> owners;
  for (const HexTile& t : tiles) {
    owners[t.ownership.ownerID().value_or("wild")] += 1;
    // The set holds the local player alone, even on the raiders' own camps.
    EXPECT_EQ(t.discoveredByPlayerIDs, std::set<std::string>{local});
  }
  EXPECT_EQ(owners, (std::map<std::string, int>{{"era-raider-east", 1},
                                                {"era-raider-south", 1},
                                                {"era-raider-west", 1},
                                                {local, 1},
                                                {"wild", 87}}));
  const HexTile& home = tiles.at({0, 0});
  EXPECT_TRUE(home.isHomeBase);
  EXPECT_EQ(home.lr, 4);
  EXPECT_EQ(home.starterShieldTurns, 3);
  EXPECT_EQ(home.biome, TerrainBiome::grassland);
  const HexTile& south = tiles.at({1, 3});
  EXPECT_EQ(south.ownership, TileOwnership::owned("era-raider-south"));
  EXPECT_EQ(south.biome, TerrainBiome::cobblestone);
  EXPECT_EQ(south.lr, 3);
  EXPECT_TRUE(south.isHomeBase);
  EXPECT_EQ(south.starterShieldTurns, 0);
  EXPECT_EQ(tiles.at({2, 0}).landmark->name, "Botanical Park");
  EXPECT_EQ(tiles.at({-2, 2}).landmark->category, LandmarkCategory::civicMonument);

  const PlayerState& me = built.snapshot.players.at(local);
  EXPECT_EQ(me.lrBalance, 14);
  EXPECT_EQ(me.displayName, "Ada");
  const PlayerState& raider = built.snapshot.players.at("era-raider-west");
  EXPECT_TRUE(raider.isAI);
  EXPECT_EQ(raider.lrBalance, 6);
  EXPECT_EQ(raider.factionColorHex, "#EF4444");
  EXPECT_EQ(built.aiFactions, built.snapshot.aiFactions);
  EXPECT_EQ(built.aiFactions.at("era-raider-east").archetype, AIArchetype::raiderHorde);
  // The key joins both ids in sorted order, and "era-…" sorts before "player-local". A lookup
  // built the other way round would miss.
  EXPECT_EQ(built.snapshot.pairwiseDiplomaticRelations.at("era-raider-east<>player-local"),
            DiplomaticRelation::hostile);
  EXPECT_EQ(built.snapshot.diplomaticRelations.size(), 3u);
  // The list keeps east, west, south, which differs from the sorted order of the maps above, so it
  // cannot be rebuilt from their keys.
  EXPECT_EQ(built.session.initialRaiderIDs,
            (std::vector<std::string>{"era-raider-east", "era-raider-west", "era-raider-south"}));
}

TEST_F(EraBuilderTest, EmptyNamesStayEmpty) {
  SeededRandomSource ids{1};
  // No fallback name or colour is put in here, unlike the solo adventure builder, which replaces
  // an empty name with "Commander".
  const auto built = SeasonalEraScenarioBuilderBuilder::buildEraSnapshot(seasonOne, "", "", false, clock, ids);
  EXPECT_EQ(built.snapshot.players.at(local).displayName, "");
  EXPECT_EQ(built.snapshot.players.at(local).factionColorHex, "");
  EXPECT_FALSE(built.session.isSyncedToServer);
}

TEST_F(EraBuilderTest, BiomesFollowTheSeedAndTheCoastalTwist) {
  SeasonalEraDefinition inland = seasonOne;
  // Dropping the coastal twist is the point of this copy; the seed is matched in the loop so that
  // the twist is the one difference that affects terrain.
  inland.twists = {SeasonalRuleTwistKind::lrSurge};
  // Zero and a negative seed are included because the biome is chosen by a remainder, and in C++
  // the remainder of a negative signed number is negative and would match no case.
  for (const std::int64_t seed : {77, 0, -5, 101}) {
    SeasonalEraDefinition coastal = seasonOne;
    coastal.arenaSeed = seed;
    inland.arenaSeed = seed;
    const auto withCoast = build(coastal).snapshot.tiles;
    const auto without = build(inland).snapshot.tiles;
    int rim = 0;
    for (const HexTile& t : withCoast) {
      // Tiles at distance 5 form the rim, 6 × 5 = 30 of them, and under the coastal twist they may
      // only be beach or water.
      if (t.coordinate().distance({0, 0}) == 5) {
        ++rim;
        EXPECT_TRUE(t.biome == TerrainBiome::beach || t.biome == TerrainBiome::lakeAndRiver);
      }
      EXPECT_NE(t.biome, TerrainBiome::desert);
    }
    EXPECT_EQ(rim, 30);
    for (const HexTile& t : without) {
      EXPECT_TRUE(t.biome != TerrainBiome::beach && t.biome != TerrainBiome::swamp &&
                  t.biome != TerrainBiome::lakeAndRiver);
    }
    // These spots stay grassland whatever the seed or twist. They include the home at (0, 0) and
    // the landmark sites (2, 0) and (-2, 2).
    for (const HexCoordinate c : {HexCoordinate(0, -2), HexCoordinate(-2, 2), HexCoordinate(2, 0), HexCoordinate(0, 0)}) {
      EXPECT_EQ(without.at(c).biome, TerrainBiome::grassland);
      EXPECT_EQ(withCoast.at(c).biome, TerrainBiome::grassland);
    }
  }
  // Worked values of the hash for seed 101 (h mod 7, and h mod 3 on the rim).
  struct Case {
    HexCoordinate c;
    TerrainBiome inland;
    TerrainBiome coastal;
  };
  // inland still carries seed 101 from the last pass of the loop above, and season one has 101 by
  // default. Reordering that seed list would change the inland column of this table.
  SeasonalEraDefinition coastal = seasonOne;
  // Inside the rim the twist swaps remainder 6 from grassland to swamp and 5 from desert to beach,
  // while 3 stays forest. On the rim the mod 3 value takes over: (-5, 0) has remainder 3, forest
  // inland, but 0 in the second test makes it water.
  for (const Case& k : {Case{{-4, 1}, TerrainBiome::grassland, TerrainBiome::swamp},       // 6
                        Case{{-1, -3}, TerrainBiome::desert, TerrainBiome::beach},         // 5
                        Case{{-2, 1}, TerrainBiome::forestAndJungle, TerrainBiome::forestAndJungle},  // 3
                        Case{{-5, 0}, TerrainBiome::forestAndJungle, TerrainBiome::lakeAndRiver},     // 3; 0
                        Case{{-5, 2}, TerrainBiome::desert, TerrainBiome::beach}}) {                  // 5; 1
    EXPECT_EQ(SeasonalEraScenarioBuilderBuilder::arenaBiome(inland, k.c), k.inland) << k.c.description();
    EXPECT_EQ(SeasonalEraScenarioBuilderBuilder::arenaBiome(coastal, k.c), k.coastal) << k.c.description();
  }
}

TEST_F(EraBuilderTest, TheAnchorIsTheCentreOfTheFixedSpotsHex) {
  const auto built = build(seasonOne);
  const GeoCoordinate grid{25.75, 0.0};
  const GeoCoordinate anchor{built.snapshot.anchorLatitude, built.snapshot.anchorLongitude};
  const HexCoordinate cell = HexCoordinate::from(GeoCoordinate{25.7747, -80.1319}, grid);
  // The raw spot would pass this check too, since it lies in the same cell. The latitude
  // comparisons that follow tell the cell's centre from the spot.
  EXPECT_EQ(HexCoordinate::from(anchor, grid), cell);
  EXPECT_NEAR(anchor.latitude, cell.centerCoordinate(grid).latitude, 1e-12);
  EXPECT_NE(anchor.latitude, 25.7747) << "snapped, not the raw spot";
}

TEST_F(EraBuilderTest, TheSameEraGivesTheSameWorld) {
  const auto a = build(seasonOne, 1);
  auto b = build(seasonOne, 2);
  EXPECT_NE(a.snapshot.shardEventLog[0].id, b.snapshot.shardEventLog[0].id);
  // With different ID seeds the log entry's id is the one difference, so copying it across must
  // make the whole snapshots equal.
  b.snapshot.shardEventLog[0].id = a.snapshot.shardEventLog[0].id;
  EXPECT_EQ(a.snapshot, b.snapshot);
  EXPECT_EQ(a.session, b.session);
}

TEST_F(EraBuilderTest, TheEntryLineJoinsTheBadges) {
  const auto built = build(seasonOne);
  ASSERT_EQ(built.snapshot.shardEventLog.size(), 1u);
  const auto& entry = built.snapshot.shardEventLog[0];
  EXPECT_EQ(entry.message,
            "Entered Era 1 \u00B7 Sunlit Surge: 1.5\u00D7 LR \u00B7 2\u00D7 Raiders \u00B7 +2 Units \u00B7 "
            "2\u00D7 Landmarks \u00B7 Archipelago");
  EXPECT_EQ(entry.affectedCoordinate, HexCoordinate(0, 0));
  EXPECT_EQ(entry.timestamp, clock.now());
  EXPECT_EQ(built.snapshot.subscribedShards, std::set<HexShardID>{HexCoordinate(0, 0).shardID()});
  SeasonalEraDefinition bare = seasonOne;
  // Five twists give five badges above; with none, the prefix stays and the message ends in a
  // colon and a space.
  bare.twists.clear();
  EXPECT_EQ(build(bare).snapshot.shardEventLog[0].message, "Entered Era 1 \u00B7 Sunlit Surge: ");
}

TEST_F(EraBuilderTest, TheSessionIsScoredOnce) {
  const auto one = build(seasonOne);
  // One tile gives 15, and LR counts double: 4 on the home tile plus 14 in reserve, so 15 + 36 =
  // 51. The builder has already scored the world, before any turn.
  EXPECT_EQ(one.session.lastSyncedScore, 15 + 2 * (4 + 14));
  EXPECT_EQ(one.session.raidersCleared, 0);
  EXPECT_EQ(one.session.turnsPlayed, 1);
  EXPECT_FALSE(one.session.currentRank);
  // 47 is 15 + 2 × 16, so tile and reserve add up to 16 LR in the archive instead of 18.
  EXPECT_EQ(build(archive).session.lastSyncedScore, 47);
}

TEST_F(EraBuilderTest, EveryRestoreReinstallsTheModifiersAndRollbacksKeepThem) {
  const auto built = build(seasonOne);
  load(built);
  EXPECT_EQ(engine.seasonalRuleModifiers(), seasonOne.modifiers);
  EXPECT_EQ(engine.unitCap(local), 4);
  engine.restore(built.snapshot);
  EXPECT_EQ(engine.seasonalRuleModifiers(), SeasonalRuleModifiers::standard()) << "the snapshot carries none";
  load(built);

  SeededRandomSource ids{5};
  GameActionDispatcher dispatcher(GameActionDispatcher::defaultMaxBufferCapacity,
                                  GameActionDispatcher::defaultMaxPresentationHistory, clock, ids);
  const HexShardID shard = HexCoordinate(0, 0).shardID();
  const auto reinforce = [&](HexCoordinate c) {
    return dispatcher.dispatch(GameAction(GameAction::ReinforceTile{local, c, 1}), engine, local, shard);
  };
  // (3, 3) is 6 steps from the centre and so outside the radius-5 arena. The refused command must
  // leave the modifiers as they were.
  EXPECT_THROW(reinforce({3, 3}), GameEngineError);
  EXPECT_EQ(engine.seasonalRuleModifiers(), seasonOne.modifiers);
  reinforce({0, 0});
  reinforce({0, 0});
  // The argument 1 picks out the first of the two successful commands. Home began at 4 LR and
  // reached 6; dropping one and replaying the other gives 5. A rollback that restored a snapshot
  // without putting the modifiers back would fail the next check.
  EXPECT_TRUE(dispatcher.rollbackAndReconcile(1, engine, false).rolledBackFound);
  EXPECT_EQ(engine.seasonalRuleModifiers(), seasonOne.modifiers);
  EXPECT_EQ(engine.tiles().at({0, 0}).lr, 5) << "only the later command was replayed";
}

TEST_F(EraBuilderTest, AnEraTurnPaysLandmarksUnderTheEraRules) {
  // The same world turned once under the era's rules and once under the
  // standard ones: the doubled landmark yield shows in the reserve.
  auto built = build(seasonOne);
  GameWorldEngine standard(false, 2, clock);
  standard.restore(built.snapshot);
  load(built);
  for (GameWorldEngine* e : {&engine, &standard}) {
    // Random spawns would let the two worlds drift apart for reasons other than the rules under
    // comparison.
    e->suppressRandomRaiderSpawns() = true;
    // (2, 0) is the Botanical Park, so taking it gives the player a landmark to be paid for.
    e->withMutableTile({2, 0}, [](HexTile& t) { t.ownership = TileOwnership::owned(local); });
  }
  const std::int64_t reserve = built.snapshot.players.at(local).lrBalance;
  engine.processTurn();
  standard.processTurn();
  // processTurn works on the engine and knows nothing of the session, so the caller counts the
  // turn.
  built.session.turnsPlayed += 1;
  EXPECT_EQ(engine.seasonalRuleModifiers(), seasonOne.modifiers);
  const std::int64_t eraGain = engine.players().at(local).lrBalance - reserve;
  const std::int64_t standardGain = standard.players().at(local).lrBalance - reserve;
  // Only the direction is checked, so the exact income may change without touching this test.
  EXPECT_GT(eraGain, standardGain);
  // The call also writes the new score into the session, which is why lastSyncedScore matches
  // afterwards. The two tiles are the home and the park.
  const auto metrics = built.session.evaluateMetrics(engine);
  EXPECT_EQ(metrics.tiles, 2);
  EXPECT_EQ(metrics.landmarks, 1);
  EXPECT_EQ(built.session.lastSyncedScore, metrics.score);
}

}  // namespace
}  // namespace tilora
