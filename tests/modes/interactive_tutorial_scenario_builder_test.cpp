/*
 * Pins down the two worlds the tutorial starts from: one with players but no tiles, and one with a
 * fixed 15-tile layout around a placed Home Base. Both builders take a name, a colour, an optional
 * anchor and a clock; the full one also takes a Home Base biome and a map of nearby biomes. The
 * anchor is snapped to the hex grid of the active scale, which is process-wide state, so the
 * fixture saves and restores it around each test. The clock is held still, so equal arguments can
 * be expected to give equal snapshots.
 */
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_projection.hpp"
#include "core/modes/scenario_anchor.hpp"

namespace tilora {
namespace {

namespace Builder = InteractiveTutorialScenarioBuilder;

const std::string local(GameWorldEngine::localPlayerID);
const std::string raider(Builder::raiderFactionID);

// Puts the process-wide hex scale back whatever a test did with it.
class ScaleGuard {
 public:
  // The scale is read at construction, so the guard must exist before a test changes it. Restoring
  // in the destructor also covers a test that leaves early on a failed ASSERT.
  ScaleGuard() : saved_(HexCoordinate::activeScalePreset()) {}
  ~ScaleGuard() { HexCoordinate::setActiveScalePreset(saved_); }

 private:
  HexGridScalePreset saved_;
};

class TutorialBuilder : public ::testing::Test {
 protected:
  // No test advances this clock, which is what lets lastTurnTimestamp be compared with clock.now()
  // and whole snapshots with each other.
  ManualClock clock{Date(790'000'000)};
  ScaleGuard guard;
};

TEST_F(TutorialBuilder, FullWorldHasTheFixedLayout) {
  const GameWorldSnapshot s = Builder::buildSandboxSnapshot("Ada", "#123456", std::nullopt, std::nullopt, {}, clock);
  ASSERT_EQ(s.tiles.size(), 15u);
  EXPECT_TRUE(s.hasPlacedHomeBase);

  std::int64_t localTiles = 0;
  for (const HexTile& t : s.tiles) {
    EXPECT_EQ(t.structureTier, 1) << t.coordinate().description();
    EXPECT_EQ(t.discoveredByPlayerIDs, std::set<std::string>{local});
    EXPECT_EQ(t.walkProgress, 0.0);
    // The starter shield of 3 turns belongs to the Home Base tile alone; the other 14 tiles start
    // with 0.
    EXPECT_EQ(t.starterShieldTurns, t.coordinate() == HexCoordinate(0, 0) ? 3 : 0);
    EXPECT_EQ(t.isHomeBase, t.coordinate() == HexCoordinate(0, 0));
    const auto owner = t.ownership.ownerID();
    if (owner == local) ++localTiles;
    const bool raiderTile = t.coordinate() == HexCoordinate(2, 0) || t.coordinate() == HexCoordinate(4, 0);
    // The comparison works in both directions: the raider must own (2, 0) and (4, 0) and nothing
    // else. With one local tile, that leaves 12 of the 15 owned by neither side.
    EXPECT_EQ(owner == raider, raiderTile) << t.coordinate().description();
    if (raiderTile) {
      EXPECT_EQ(t.lr, 2);
    }
  }
  EXPECT_EQ(localTiles, 1);
  EXPECT_EQ(s.tiles.find({0, 0})->lr, 1);
  EXPECT_EQ(s.tiles.find({0, 0})->biome, TerrainBiome::grassland);
  EXPECT_EQ(s.tiles.find({3, 1})->biome, TerrainBiome::swamp);

  EXPECT_EQ(s.tiles.find({0, 0})->resourceNode, RegionalResourceNode::tactical(TacticalResourceType::hides));
  EXPECT_EQ(s.tiles.find({1, 0})->resourceNode, RegionalResourceNode::tactical(TacticalResourceType::timber));
  EXPECT_EQ(s.tiles.find({2, 0})->resourceNode, RegionalResourceNode::tactical(TacticalResourceType::ore));
  // Unlike the three nodes above, which the layout fixes, this one is expected to be whatever the
  // regular placement gives for the coordinate.
  EXPECT_EQ(s.tiles.find({3, -1})->resourceNode, RegionalResourcePlacement::resourceNode({3, -1}));

  const PlayerState& me = s.players.at(local);
  EXPECT_EQ(me.lrBalance, 24);
  EXPECT_TRUE(me.hasPlacedBase);
  // The player has discovered as many coordinates as there are tiles, so the map starts without
  // hidden tiles.
  EXPECT_EQ(me.discoveredCoordinates.size(), 15u);
  EXPECT_TRUE(me.discoveredCoordinates.contains({4, 0}));
  // The raider is stored as a player flagged isAI, not as an entry in aiFactions, so code looking
  // for it has to search the players.
  EXPECT_TRUE(s.aiFactions.empty());
  EXPECT_EQ(s.subscribedShards, std::set<HexShardID>{HexCoordinate(0, 0).shardID()});
  EXPECT_EQ(s.lastTurnTimestamp, clock.now());
}

// Covers the world shown before the player picks a spot. The opponent and the hostile relation are
// already present, so placing the base adds tiles without having to introduce them.
TEST_F(TutorialBuilder, UnplacedWorldHasPlayersButNoTiles) {
  const GameWorldSnapshot s = Builder::buildUnplacedSandboxSnapshot("Ada", "#123456", std::nullopt, clock);
  EXPECT_FALSE(s.hasPlacedHomeBase);
  EXPECT_EQ(s.tiles.size(), 0u);
  EXPECT_TRUE(s.aiFactions.empty());

  const PlayerState& me = s.players.at(local);
  EXPECT_EQ(me.lrBalance, 24);
  EXPECT_FALSE(me.hasPlacedBase);
  EXPECT_TRUE(me.discoveredCoordinates.empty());

  const PlayerState& them = s.players.at(raider);
  EXPECT_EQ(them.displayName, "Ironfang Raiders");
  EXPECT_EQ(them.factionColorHex, "#DC2626");
  EXPECT_TRUE(them.isAI);
  EXPECT_EQ(them.lrBalance, 0);
  // The raider has a base coordinate and hasPlacedBase set although no tile exists yet; the
  // world's hasPlacedHomeBase flag speaks for the local player.
  EXPECT_EQ(them.homeBaseCoordinate, HexCoordinate(4, 0));
  EXPECT_TRUE(them.hasPlacedBase);

  // Two players are registered, but there is one resource record, so a lookup by player ID must
  // allow for a missing entry.
  EXPECT_EQ(s.playerResources.size(), 1u);
  EXPECT_EQ(s.diplomaticRelations.at(raider), DiplomaticRelation::hostile);
  // The pair is stored under one joined key with the ai_ ID first, which is also the alphabetical
  // order of the two IDs.
  EXPECT_EQ(s.pairwiseDiplomaticRelations.at("ai_raider_tutorial<>player-local"), DiplomaticRelation::hostile);
}

TEST_F(TutorialBuilder, NormalisesTheNameButKeepsTheColour) {
  struct Case {
    std::string given;
    std::string expected;
  };
  // Whitespace is trimmed at both ends, including tabs and newlines, while the double space inside
  // the name stays. A name with nothing left becomes Player.
  for (const Case& c : {Case{" \n\t ", "Player"}, Case{"", "Player"}, Case{"  Ada  Lovelace\n", "Ada  Lovelace"}}) {
    // Both builders are run on each name, since the player must not change name when the full
    // world replaces the first one.
    for (const bool placed : {false, true}) {
      const GameWorldSnapshot s = placed ? Builder::buildSandboxSnapshot(c.given, "", std::nullopt, std::nullopt, {}, clock)
                                         : Builder::buildUnplacedSandboxSnapshot(c.given, "", std::nullopt, clock);
      EXPECT_EQ(s.players.at(local).displayName, c.expected) << "\"" << c.given << "\"";
      // An empty colour is passed through as it is; no default replaces it.
      EXPECT_EQ(s.players.at(local).factionColorHex, "");
    }
  }
  const auto spaced = Builder::buildSandboxSnapshot("A", " #abc ", std::nullopt, std::nullopt, {}, clock);
  EXPECT_EQ(spaced.players.at(local).factionColorHex, " #abc ");
}

TEST_F(TutorialBuilder, BiomeOverridesApplyOnlyWhereTheyShould) {
  // Each entry tests another rule: (0, 0) is the Home Base and is ignored, (1, 0) lies in the
  // layout and is applied, and (9, 9) lies outside it and must not create a tile.
  const std::map<HexCoordinate, TerrainBiome> nearby = {
      {{0, 0}, TerrainBiome::desert}, {{1, 0}, TerrainBiome::swamp}, {{9, 9}, TerrainBiome::desert}};
  const auto withoutHome = Builder::buildSandboxSnapshot("A", "#fff", std::nullopt, std::nullopt, nearby, clock);
  EXPECT_EQ(withoutHome.tiles.find({0, 0})->biome, TerrainBiome::grassland);
  EXPECT_EQ(withoutHome.tiles.find({1, 0})->biome, TerrainBiome::swamp);
  EXPECT_EQ(withoutHome.tiles.find({9, 9}), nullptr);
  EXPECT_EQ(withoutHome.tiles.size(), 15u);

  const auto withHome = Builder::buildSandboxSnapshot("A", "#fff", std::nullopt, TerrainBiome::beach, nearby, clock);
  // The separate Home Base argument decides this tile, even though the map asks for desert at (0,
  // 0).
  EXPECT_EQ(withHome.tiles.find({0, 0})->biome, TerrainBiome::beach);
}

TEST_F(TutorialBuilder, DefaultAnchorIsTheSnappedPointOfEveryScale) {
  struct Case {
    HexGridScalePreset preset;
    double latitude;
    double longitude;
  };
  // Worked out by hand from the projection: band 25.75, pointy-top cells.
  const Case cases[] = {
      {HexGridScalePreset::canonical, 25.774700151854194, -80.13181821336669},
      {HexGridScalePreset::micro, 25.774632665100494, -80.13203396598838},
      {HexGridScalePreset::standard, 25.774902612115294, -80.13194766493972},
      {HexGridScalePreset::macro, 25.774092771070894, -80.13177506284235},
  };
  for (const Case& c : cases) {
    // The scale has to be set before anything is snapped, because snapping reads the active
    // preset. The same real place therefore gets a different anchor for each scale.
    HexCoordinate::setActiveScalePreset(c.preset);
    const GeoCoordinate snapped = Builder::snappedAnchorCoordinate();
    // The tolerance of 1e-9 degrees is about a tenth of a millimetre of latitude and absorbs
    // rounding in the hand calculation. The comparisons between code paths below are exact.
    EXPECT_NEAR(snapped.latitude, c.latitude, 1e-9) << id(c.preset);
    EXPECT_NEAR(snapped.longitude, c.longitude, 1e-9) << id(c.preset);
    EXPECT_EQ(snapped, scenarioAnchorCoordinate());
    for (const GameWorldSnapshot& s :
         {Builder::buildUnplacedSandboxSnapshot("A", "#fff", std::nullopt, clock),
          Builder::buildSandboxSnapshot("A", "#fff", std::nullopt, std::nullopt, {}, clock)}) {
      EXPECT_EQ(s.anchorLatitude, snapped.latitude);
      EXPECT_EQ(s.anchorLongitude, snapped.longitude);
    }
  }
}

TEST_F(TutorialBuilder, GivenAnchorSnapsOnItsQuarterDegreeBand) {
  HexCoordinate::setActiveScalePreset(HexGridScalePreset::canonical);
  // A latitude halfway between two quarters belongs to the band away from zero.
  const GeoCoordinate north = Builder::snappedAnchor({40.125, 10.0});
  EXPECT_NEAR(north.latitude, 40.12487955864023, 1e-9);
  EXPECT_NEAR(north.longitude, 9.999828219409682, 1e-9);
  const GeoCoordinate south = Builder::snappedAnchor({-40.125, 10.0});
  EXPECT_NEAR(south.latitude, -40.12487955864023, 1e-9);
  EXPECT_NEAR(south.longitude, 9.999828219409682, 1e-9);

  const auto s = Builder::buildSandboxSnapshot("A", "#fff", GeoCoordinate{40.125, 10.0}, std::nullopt, {}, clock);
  EXPECT_EQ(s.anchorLatitude, north.latitude);
  EXPECT_EQ(s.anchorLongitude, north.longitude);
}

TEST_F(TutorialBuilder, SameArgumentsGiveTheSameWorld) {
  const std::map<HexCoordinate, TerrainBiome> nearby = {{{3, 0}, TerrainBiome::beach}};
  // Any random ID or wall-clock reading inside the builders would make these snapshots differ.
  EXPECT_EQ(Builder::buildSandboxSnapshot("A", "#fff", GeoCoordinate{48.85, 2.35}, TerrainBiome::desert, nearby, clock),
            Builder::buildSandboxSnapshot("A", "#fff", GeoCoordinate{48.85, 2.35}, TerrainBiome::desert, nearby, clock));
  EXPECT_EQ(Builder::buildUnplacedSandboxSnapshot("A", "#fff", std::nullopt, clock),
            Builder::buildUnplacedSandboxSnapshot("A", "#fff", std::nullopt, clock));
}

}  // namespace
}  // namespace tilora
