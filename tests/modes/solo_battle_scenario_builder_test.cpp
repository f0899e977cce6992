/*
 * Pins the world a solo battle starts from: tiles, players, relations, rival factions and session
 * for each difficulty. The scenarios are built with a fixed clock and read straight from the
 * returned snapshot, without restoring them into an engine. Exact values can be expected because
 * equal arguments give equal worlds, which the first test establishes for each difficulty. A
 * change to the layout, the starting numbers or the terrain rule will show up here.
 */
#include "core/modes/solo_battle_scenario_builder.hpp"

#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"
#include "core/modes/scenario_anchor.hpp"

namespace tilora {
namespace {

using D = SoloBattleDifficulty;
namespace BattleBuilder = SoloBattleScenarioBuilder;

const std::string soloBattleScenarioBuilderLocal(GameWorldEngine::localPlayerID);
// The clock is fixed because its time ends up in the snapshot as the last turn's timestamp; a
// moving clock would make two builds differ.
const ManualClock soloBattleScenarioBuilderClock(Date(790'000'000));

SoloBattleScenario soloBattleScenarioBuilderBuild(D difficulty, const std::string& name = "Ada", const std::string& color = "#EC4899") {
  return BattleBuilder::buildBattleSnapshot(difficulty, name, color, soloBattleScenarioBuilderClock);
}

// The reference points into the scenario passed in, so callers that keep it must hold that
// scenario in a variable.
const HexTile& soloBattleScenarioBuilderAt(const SoloBattleScenario& s, HexCoordinate c) { return s.snapshot.tiles.at(c); }

TEST(SoloBattleScenarioBuilderTest, SameArgumentsGiveTheSameWorld) {
  for (const D difficulty : allCases<D>()) {
    const auto a = soloBattleScenarioBuilderBuild(difficulty);
    const auto b = soloBattleScenarioBuilderBuild(difficulty);
    EXPECT_EQ(a.snapshot, b.snapshot);
    EXPECT_EQ(a.session, b.session);
    EXPECT_EQ(a.aiFactions, b.aiFactions);
    // Comparing the dumped text as well demands that both builds serialise identically, character
    // for character.
    EXPECT_EQ(a.snapshot.toJson().dump(), b.snapshot.toJson().dump());
  }
}

TEST(SoloBattleScenarioBuilderTest, CasualLayout) {
  const auto s = soloBattleScenarioBuilderBuild(D::casual);
  // A hexagon of radius 4 has 1 + 3 x 4 x 5 = 61 tiles, the same total the session is given below.
  EXPECT_EQ(s.snapshot.tiles.size(), 61u);
  EXPECT_EQ(s.snapshot.players.size(), 2u);
  const HexTile& home = soloBattleScenarioBuilderAt(s, BattleBuilder::playerStartCoordinate);
  EXPECT_EQ(home.ownership, TileOwnership::owned(soloBattleScenarioBuilderLocal));
  EXPECT_EQ(home.biome, TerrainBiome::grassland);
  EXPECT_EQ(home.lr, 4);
  EXPECT_EQ(home.starterShieldTurns, 3);
  EXPECT_TRUE(home.isHomeBase);
  EXPECT_EQ(s.snapshot.players.at(soloBattleScenarioBuilderLocal).lrBalance, 12);

  const std::string solaris = "solo-rival-solaris";
  std::int64_t solarisTiles = 0;
  for (const HexTile& t : s.snapshot.tiles) {
    if (t.ownership == TileOwnership::owned(solaris)) ++solarisTiles;
    // The player knows the whole arena from the start, including the rival's home.
    EXPECT_TRUE(t.discoveredByPlayerIDs.contains(soloBattleScenarioBuilderLocal));
    EXPECT_FALSE(t.landmark);
    EXPECT_FALSE(t.combatUnit);
  }
  EXPECT_EQ(solarisTiles, 1);
  const HexTile& rival = soloBattleScenarioBuilderAt(s, {2, -1});
  EXPECT_EQ(rival.ownership, TileOwnership::owned(solaris));
  EXPECT_EQ(rival.biome, TerrainBiome::cobblestone);
  EXPECT_EQ(rival.lr, 2);
  EXPECT_EQ(rival.starterShieldTurns, 2);
  // The rival has discovered its own home tile, so this tile lists both factions.
  EXPECT_EQ(rival.discoveredByPlayerIDs, (std::set<std::string>{soloBattleScenarioBuilderLocal, solaris}));
  EXPECT_EQ(s.snapshot.players.at(solaris).lrBalance, 6);
  EXPECT_EQ(s.snapshot.players.at(solaris).displayName, "Solaris Guild");
  EXPECT_EQ(s.aiFactions.at(solaris),
            AIFaction(solaris, "Solaris Guild", AIArchetype::ambitiousConqueror, "#F59E0B", {2, -1}));
  // The relation is stored twice, once from the local player's side and once under a key joining
  // both ids. The two entries have to agree.
  EXPECT_EQ(s.snapshot.diplomaticRelations.at(solaris), DiplomaticRelation::neutral);
  EXPECT_EQ(s.snapshot.pairwiseDiplomaticRelations.at("player-local<>solo-rival-solaris"),
            DiplomaticRelation::neutral);

  const GeoCoordinate anchor = scenarioAnchorCoordinate();
  EXPECT_EQ(s.snapshot.anchorLatitude, anchor.latitude);
  EXPECT_EQ(s.snapshot.anchorLongitude, anchor.longitude);
  EXPECT_EQ(s.snapshot.subscribedShards, (std::set<HexShardID>{HexCoordinate(0, 0).shardID()}));
  EXPECT_EQ(s.snapshot.lastTurnTimestamp, soloBattleScenarioBuilderClock.now());
  // The session repeats the arena's radius and tile count and begins at turn 1, with no outcome.
  EXPECT_EQ(s.session, SoloBattleSession(D::casual, 4, 61, {solaris}, 1));
}

TEST(SoloBattleScenarioBuilderTest, IntenseStartsSolarisAtWar) {
  const auto s = soloBattleScenarioBuilderBuild(D::intense);
  EXPECT_EQ(s.snapshot.players.size(), 4u);
  EXPECT_EQ(s.snapshot.players.at(soloBattleScenarioBuilderLocal).lrBalance, 8);
  const std::pair<const char*, DiplomaticRelation> rivals[] = {
      {"solo-rival-solaris", DiplomaticRelation::hostile},
      {"solo-rival-verdant", DiplomaticRelation::neutral},
      {"solo-rival-crimson", DiplomaticRelation::neutral},
  };
  // Home strength and reserve are the same for all three rivals; only the relation differs, with
  // Solaris hostile from the first turn. Both relation tables are checked for each rival.
  for (const auto& [id, relation] : rivals) {
    const PlayerState& rival = s.snapshot.players.at(id);
    EXPECT_EQ(rival.lrBalance, 10) << id;
    EXPECT_EQ(soloBattleScenarioBuilderAt(s, rival.homeBaseCoordinate).lr, 4) << id;
    EXPECT_EQ(s.snapshot.diplomaticRelations.at(id), relation) << id;
    EXPECT_EQ(s.snapshot.pairwiseDiplomaticRelations.at(GameWorldEngine::relationPairKey(soloBattleScenarioBuilderLocal, id)), relation);
  }
  EXPECT_EQ(s.snapshot.players.at("solo-rival-crimson").homeBaseCoordinate, HexCoordinate(-1, -2));
}

TEST(SoloBattleScenarioBuilderTest, StandardRivalsAndTarget) {
  const auto s = soloBattleScenarioBuilderBuild(D::standard);
  EXPECT_EQ(s.session.rivalIDs, (std::vector<std::string>{"solo-rival-solaris", "solo-rival-verdant"}));
  // 60% of 61 tiles is 36.6, so 37 are needed.
  EXPECT_EQ(s.session.dominationTargetTiles(), 37);
  EXPECT_EQ(s.snapshot.diplomaticRelations.at("solo-rival-solaris"), DiplomaticRelation::neutral);
}

// Four of these hexes lie on the outermost ring, at distance 4 from the centre, and they carry
// three different biomes. Terrain therefore cannot be derived from the distance alone.
TEST(SoloBattleScenarioBuilderTest, TerrainWorkedExamples) {
  const auto s = soloBattleScenarioBuilderBuild(D::casual);
  const std::pair<HexCoordinate, TerrainBiome> rows[] = {
      {{0, 0}, TerrainBiome::cobblestone}, {{1, 0}, TerrainBiome::desert},
      {{-4, 1}, TerrainBiome::beach},      {{-4, 2}, TerrainBiome::beach},
      {{-4, 0}, TerrainBiome::lakeAndRiver}, {{-4, 4}, TerrainBiome::forestAndJungle},
  };
  for (const auto& [c, biome] : rows) EXPECT_EQ(soloBattleScenarioBuilderAt(s, c).biome, biome) << c.description();
}

TEST(SoloBattleScenarioBuilderTest, NameAndColourNormalisation) {
  // The name is trimmed before it is tested for emptiness, so blanks and a newline alone fall back
  // to the default name.
  EXPECT_EQ(soloBattleScenarioBuilderBuild(D::casual, " \n ", "").snapshot.players.at(soloBattleScenarioBuilderLocal).displayName, "Commander");
  EXPECT_EQ(soloBattleScenarioBuilderBuild(D::casual, " \n ", "").snapshot.players.at(soloBattleScenarioBuilderLocal).factionColorHex, "#00E5FF");
  EXPECT_EQ(soloBattleScenarioBuilderBuild(D::casual, " Bo\n", "  ").snapshot.players.at(soloBattleScenarioBuilderLocal).displayName, "Bo");
  // The colour is not trimmed: an empty string gets the default, but two spaces are kept as they
  // are.
  EXPECT_EQ(soloBattleScenarioBuilderBuild(D::casual, " Bo\n", "  ").snapshot.players.at(soloBattleScenarioBuilderLocal).factionColorHex, "  ");
}

}  // namespace
}  // namespace tilora
