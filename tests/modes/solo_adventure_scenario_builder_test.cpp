/*
 * Checks the hand-laid worlds of the five solo chapters. buildChapterSnapshot turns a chapter, a
 * name, a colour and a clock into a snapshot, the AI factions and a session that holds the goals.
 * Tests compare single tiles, players and relations with the expected layout, and a table covers
 * sizes and goals for all chapters. There is no random input, so equal arguments must give equal
 * worlds down to the serialised text.
 */
#include "core/modes/solo_adventure_scenario_builder.hpp"

#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"
#include "core/modes/scenario_anchor.hpp"

namespace tilora {
namespace {

using C = SoloAdventureChapter;
namespace B = SoloAdventureScenarioBuilder;

const std::string soloAdventureScenarioBuilderLocal(GameWorldEngine::localPlayerID);
// Shared by all tests here and const, so no test can move the time that another one relies on.
const ManualClock clock(Date(790'000'000));

SoloAdventureScenario build(C chapter, const std::string& name = "Ada", const std::string& color = "#EC4899") {
  return B::buildChapterSnapshot(chapter, name, color, clock);
}

// Returns a reference into the scenario, so the scenario must be a named local that outlives it.
// With at(build(...), c) the reference would dangle after the statement.
const HexTile& at(const SoloAdventureScenario& s, HexCoordinate c) { return s.snapshot.tiles.at(c); }

TEST(SoloAdventureScenarioBuilderTest, SameArgumentsGiveTheSameWorld) {
  for (const C chapter : soloAdventureChapter::allCases()) {
    const auto a = build(chapter);
    const auto b = build(chapter);
    EXPECT_EQ(a.snapshot, b.snapshot);
    EXPECT_EQ(a.session, b.session);
    EXPECT_EQ(a.aiFactions, b.aiFactions);
    // Comparing the text as well catches output whose order varies although the values are equal.
    EXPECT_EQ(a.snapshot.toJson().dump(), b.snapshot.toJson().dump());
  }
}

TEST(SoloAdventureScenarioBuilderTest, ChapterOneLayout) {
  const auto s = build(C::sunlitOutskirts);
  // Radius 3 gives 1 + 3 × 3 × 4 = 37 tiles.
  EXPECT_EQ(s.snapshot.tiles.size(), 37u);
  const HexTile& home = at(s, {-1, 1});
  EXPECT_EQ(home.ownership, TileOwnership::owned(soloAdventureScenarioBuilderLocal));
  EXPECT_EQ(home.biome, TerrainBiome::grassland);
  EXPECT_EQ(home.lr, 4);
  EXPECT_TRUE(home.isHomeBase);
  EXPECT_EQ(home.starterShieldTurns, 3);
  EXPECT_EQ(home.combatUnit, std::nullopt);

  const HexTile& commons = at(s, {0, 0});
  ASSERT_TRUE(commons.landmark);
  EXPECT_EQ(*commons.landmark, LandmarkInfo("Sunlit Commons", LandmarkCategory::publicPark, "+2 LR per turn", 2));
  EXPECT_EQ(commons.biome, TerrainBiome::grassland);
  EXPECT_EQ(at(s, {-1, 0}).resourceNode, RegionalResourceNode::tactical(TacticalResourceType::timber));

  const std::string ironjaw = "raider-horde-adv_c1_ironjaw";
  std::int64_t ironjawTiles = 0;
  for (const HexTile& t : s.snapshot.tiles) {
    // Counting over the whole arena shows that the raider owns nothing besides the camp checked
    // next.
    if (t.ownership == TileOwnership::owned(ironjaw)) ++ironjawTiles;
  }
  EXPECT_EQ(ironjawTiles, 1);
  const HexTile& camp = at(s, {2, -1});
  EXPECT_EQ(camp.ownership, TileOwnership::owned(ironjaw));
  EXPECT_EQ(camp.biome, TerrainBiome::cobblestone);
  EXPECT_EQ(camp.lr, 3);
  EXPECT_EQ(camp.starterShieldTurns, 0);
  // The camp is known to the player and to its owner, whereas an era arena marks its camps for the
  // player alone.
  EXPECT_EQ(camp.discoveredByPlayerIDs, (std::set<std::string>{soloAdventureScenarioBuilderLocal, ironjaw}));

  EXPECT_EQ(s.snapshot.players.at(soloAdventureScenarioBuilderLocal).lrBalance, 14);
  EXPECT_EQ(s.snapshot.players.at(ironjaw).lrBalance, 4);
  EXPECT_TRUE(s.snapshot.players.at(ironjaw).isAI);
  EXPECT_EQ(s.snapshot.players.at(ironjaw).discoveredCoordinates.size(), 37u);
  EXPECT_EQ(s.aiFactions.at(ironjaw),
            AIFaction(ironjaw, "Ironjaw Raiders", AIArchetype::ambitiousConqueror, "#E63946", {2, -1}));
  EXPECT_EQ(s.snapshot.aiFactions, s.aiFactions);

  // "player-local" sorts before the raider's id.
  EXPECT_EQ(s.snapshot.pairwiseDiplomaticRelations,
            (std::map<std::string, DiplomaticRelation>{{"player-local<>raider-horde-adv_c1_ironjaw",
                                                        DiplomaticRelation::hostile}}));
  EXPECT_EQ(s.snapshot.diplomaticRelations.at(ironjaw), DiplomaticRelation::hostile);

  const GeoCoordinate anchor = scenarioAnchorCoordinate();
  EXPECT_EQ(s.snapshot.anchorLatitude, anchor.latitude);
  EXPECT_EQ(s.snapshot.anchorLongitude, anchor.longitude);
  // The subscription follows the arena's centre (0, 0), not the home base at (-1, 1).
  EXPECT_EQ(s.snapshot.subscribedShards, (std::set<HexShardID>{HexCoordinate(0, 0).shardID()}));
  EXPECT_EQ(s.snapshot.currentTurn, 1);
  EXPECT_EQ(s.snapshot.lastTurnTimestamp, clock.now());
  EXPECT_TRUE(s.snapshot.hasPlacedHomeBase);
  // No entry line is written here, in contrast to the era builder, which also explains why no ID
  // source is passed.
  EXPECT_TRUE(s.snapshot.shardEventLog.empty());
}

TEST(SoloAdventureScenarioBuilderTest, ObjectivesPerChapter) {
  struct Row {
    C chapter;
    std::int64_t tiles;
    std::size_t enemies;
    std::vector<HexCoordinate> landmarks;
    std::optional<std::int64_t> tileGoal;
    std::optional<std::int64_t> domination;
  };
  // The tile counts follow from the radii 3, 4, 4, 5 and 5 by 1 + 3r(r + 1), which gives 37, 61,
  // 61, 91 and 91. The domination goal of 51 is 55% of 91, or 50.05, rounded up to whole tiles.
  const Row rows[] = {
      {C::sunlitOutskirts, 37, 1, {}, std::nullopt, std::nullopt},
      {C::twinCrossings, 61, 2, {{0, 0}}, std::nullopt, std::nullopt},
      {C::timberRidge, 61, 2, {}, 12, std::nullopt},
      {C::threeFrontiers, 91, 3, {}, std::nullopt, std::nullopt},
      {C::crownOfTheIsles, 91, 3, {}, std::nullopt, 51},
  };
  for (const Row& row : rows) {
    const auto s = build(row.chapter);
    EXPECT_EQ(static_cast<std::int64_t>(s.snapshot.tiles.size()), row.tiles);
    // The session keeps its own copy of the arena size, and the domination target is worked out
    // from a share of it, so it has to agree with the tiles really built.
    EXPECT_EQ(s.session.totalArenaTiles, row.tiles);
    EXPECT_EQ(s.session.enemyFactionIDs.size(), row.enemies);
    EXPECT_EQ(s.session.requiredLandmarkCoords, row.landmarks);
    EXPECT_EQ(s.session.requiredTileCount, row.tileGoal);
    EXPECT_EQ(s.session.dominationTargetTiles(), row.domination);
    EXPECT_EQ(s.session.turnsPlayed, 1);
    EXPECT_EQ(s.session.outcome, std::nullopt);
    EXPECT_EQ(s.session.chapter, row.chapter);
    EXPECT_EQ(s.snapshot.players.at(soloAdventureScenarioBuilderLocal).homeBaseCoordinate, B::playerStartCoordinate(row.chapter));
    EXPECT_EQ(s.snapshot.players.at(soloAdventureScenarioBuilderLocal).lrBalance, startingReserveLR(row.chapter));
  }
  // The guild comes first and the raiders follow, which is not alphabetical: "raider" would sort
  // before "solo". Code that reads the list by position depends on this.
  EXPECT_EQ(build(C::crownOfTheIsles).session.enemyFactionIDs,
            (std::vector<std::string>{"solo-adv-solaris", "raider-horde-adv_c5_emberfang",
                                      "raider-horde-adv_c5_dreadcrest"}));
}

TEST(SoloAdventureScenarioBuilderTest, LaterChaptersGiveSecondTileUnitsAndOutposts) {
  const auto four = build(C::threeFrontiers);
  // The player's second tile next to the town hall at (-3, 2). It arrives already improved, here
  // with a market and in chapter five with a spring.
  const HexTile& market = at(four, {-2, 2});
  EXPECT_EQ(market.ownership, TileOwnership::owned(soloAdventureScenarioBuilderLocal));
  EXPECT_EQ(market.lr, 3);
  EXPECT_EQ(market.improvement, RegionalImprovement::market);
  EXPECT_EQ(at(four, {-3, 2}).baseImprovement, HomeBaseImprovement::townHall);
  // The second value is 1 here and 2 for the same unit in chapter five, so the two chapters cannot
  // share one setup for this tile.
  EXPECT_EQ(at(four, {-3, 2}).combatUnit, CombatUnitState(CombatUnitType::vanguard, 1));
  EXPECT_EQ(at(four, {-3, 1}).resourceNode, RegionalResourceNode::tactical(TacticalResourceType::hides));
  EXPECT_EQ(at(four, {1, -1}).resourceNode, RegionalResourceNode::premium(PremiumResourceType::gold));

  const auto five = build(C::crownOfTheIsles);
  const HexTile& spring = at(five, {-2, 2});
  EXPECT_EQ(spring.improvement, RegionalImprovement::spring);
  EXPECT_EQ(spring.combatUnit, CombatUnitState(CombatUnitType::archer, 1));
  EXPECT_EQ(at(five, {-3, 2}).baseImprovement, HomeBaseImprovement::townHall);
  EXPECT_EQ(at(five, {-3, 2}).combatUnit, CombatUnitState(CombatUnitType::vanguard, 2));
  EXPECT_EQ(at(five, {3, -2}).combatUnit, CombatUnitState(CombatUnitType::beam, 2));
  EXPECT_EQ(at(five, {2, -1}).ownership, TileOwnership::owned("solo-adv-solaris"));
  EXPECT_EQ(at(five, {2, -1}).lr, 5);
  // The guild owns this tile without it being a home base, so ownership by an AI faction does not
  // imply a base.
  EXPECT_FALSE(at(five, {2, -1}).isHomeBase);

  const auto three = build(C::timberRidge);
  EXPECT_EQ(at(three, {1, -2}).ownership, TileOwnership::owned("raider-horde-adv_c3_emberfang"));
  EXPECT_EQ(at(three, {1, -2}).lr, 3);
  EXPECT_EQ(at(three, {-2, 1}).combatUnit, CombatUnitState(CombatUnitType::vanguard, 1));
  EXPECT_EQ(at(three, {1, 1}).resourceNode, RegionalResourceNode::premium(PremiumResourceType::gems));
  EXPECT_EQ(at(three, {0, -1}).landmark->name, "Ridge Lookout");
}

TEST(SoloAdventureScenarioBuilderTest, TerrainWorkedExamples) {
  const auto one = build(C::sunlitOutskirts);
  // Fixed samples guard the terrain rule itself. The determinism test compares two builds with
  // each other and would still pass if the rule changed for both, quietly giving players different
  // maps.
  EXPECT_EQ(at(one, {1, 0}).biome, TerrainBiome::swamp);
  EXPECT_EQ(at(one, {-3, 2}).biome, TerrainBiome::beach);
  const auto five = build(C::crownOfTheIsles);
  EXPECT_EQ(at(five, {0, 1}).biome, TerrainBiome::forestAndJungle);
  EXPECT_EQ(at(five, {1, -3}).biome, TerrainBiome::lakeAndRiver);
}

TEST(SoloAdventureScenarioBuilderTest, EveryTileIsDiscoveredLocally) {
  for (const C chapter : soloAdventureChapter::allCases()) {
    const auto s = build(chapter);
    for (const HexTile& t : s.snapshot.tiles) {
      EXPECT_TRUE(t.discoveredByPlayerIDs.contains(soloAdventureScenarioBuilderLocal)) << t.coordinate().description();
      // Wild tiles have no owner and skip the inner check; for the player's own tiles it repeats
      // the first one.
      if (const auto owner = t.ownership.ownerID()) {
        EXPECT_TRUE(t.discoveredByPlayerIDs.contains(*owner)) << t.coordinate().description();
      }
    }
  }
}

TEST(SoloAdventureScenarioBuilderTest, NameAndColourNormalisation) {
  struct Row {
    const char* name;
    const char* color;
    const char* storedName;
    const char* storedColor;
  };
  // Blanks, tabs and newlines are cut from both ends of the name, and the space inside "Ada
  // Lovelace" stays. A name with nothing left becomes "Commander". The colour is not trimmed: just
  // the empty string gets the default, so a single blank is stored as it came.
  const Row rows[] = {
      {"", "", "Commander", "#00E5FF"},
      {"  \t ", "#123456", "Commander", "#123456"},
      {"  Ada Lovelace \n", " ", "Ada Lovelace", " "},
  };
  for (const Row& row : rows) {
    const auto s = build(C::twinCrossings, row.name, row.color);
    const PlayerState& me = s.snapshot.players.at(soloAdventureScenarioBuilderLocal);
    EXPECT_EQ(me.displayName, row.storedName);
    EXPECT_EQ(me.factionColorHex, row.storedColor);
  }
}

}  // namespace
}  // namespace tilora
