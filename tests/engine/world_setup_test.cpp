/*
 * Checks how a game world is set up, added to and emptied again: the built-in world, a solo world
 * around a chosen home, rival placement, home tiles, landmarks, onboarding reset and faction
 * removal. The tests drive the engine directly and then read back its tiles, players, relations
 * and event log. GoogleTest builds a new fixture for every test, so the engine state one test
 * leaves behind does not reach the next. Expected positions are fixed offsets from a home or the
 * origin, so moving an offset in the engine breaks several tests at once.
 */
#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string worldSetupLocal(GameWorldEngine::localPlayerID);

// Builds a bare player record for tests that register a player directly instead of running a world
// setup. The home defaults to the origin, which matters wherever a test later reads
// homeBaseCoordinate.
PlayerState player(const std::string& id, HexCoordinate home = {0, 0}) {
  return PlayerState(
      {.id = id, .displayName = "Name", .factionColorHex = "#EC4899", .lrBalance = 5, .homeBaseCoordinate = home});
}

// The engine is constructed from the clock, so the clock must be declared before it. Members are
// destroyed in reverse order, so the clock and the ID source also outlive the engine. The fixed
// seed makes the ID source repeat the same sequence on every run.
class WorldSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.setIDRandomSource(ids); }

  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{3};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(WorldSetupTest, BuiltInWorldLaysOutThreeFactionsAroundTheOrigin) {
  // Starts from an empty quest list, so the later comparison with defaultRegionalQuests shows that
  // setup filled it.
  engine.activeQuests().clear();
  engine.setupDefaultSinglePlayerWorld();
  EXPECT_TRUE(engine.hasPlacedHomeBase());
  EXPECT_EQ(engine.currentTurn(), 1);
  EXPECT_EQ(engine.subscribedShards(), (std::set<HexShardID>{HexCoordinate(0, 0).shardID()}));
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(6)) EXPECT_TRUE(engine.tiles().contains(c));

  struct Owned {
    HexCoordinate at;
    std::string owner;
    std::int64_t lr;
    bool home;
  };
  // Both rivals have a 2 LR home three hexes from the origin and a 1 LR tile next to it on the
  // side facing the player: (2, 0) touches (3, -1), and (-1, 2) touches (-2, 3).
  const Owned owned[] = {{{0, 0}, worldSetupLocal, 2, true},
                         {{3, -1}, "faction-solaris", 2, true},
                         {{2, 0}, "faction-solaris", 1, false},
                         {{-2, 3}, "faction-vanguard", 2, true},
                         {{-1, 2}, "faction-vanguard", 1, false}};
  for (const Owned& o : owned) {
    const HexTile t = engine.tile(o.at);
    EXPECT_EQ(t.ownership.ownerID(), o.owner) << o.at.description();
    EXPECT_EQ(t.lr, o.lr) << o.at.description();
    EXPECT_EQ(t.isHomeBase, o.home) << o.at.description();
  }
  const PlayerState& me = engine.players().at(worldSetupLocal);
  EXPECT_EQ(me.displayName, "You (Explorer)");
  EXPECT_EQ(me.lrBalance, 3);
  // 19 is the number of hexes within distance 2 of the home: 1 + 6 + 12.
  EXPECT_EQ(me.discoveredCoordinates.size(), 19u);
  EXPECT_FALSE(me.isAI);
  EXPECT_EQ(engine.players().at("faction-solaris").lrBalance, 2);
  EXPECT_TRUE(engine.players().at("faction-vanguard").isAI);
  EXPECT_EQ(engine.aiFactions().at("faction-vanguard").archetype, AIArchetype::defensiveHermit);
  EXPECT_EQ(engine.aiFactions().at("faction-solaris").homeCoordinate, HexCoordinate(3, -1));
  EXPECT_EQ(engine.activeQuests(), GameWorldEngine::defaultRegionalQuests());
  // The assertion stops the test before the next line dereferences an empty optional.
  ASSERT_TRUE(engine.tile({1, -2}).landmark.has_value());
  EXPECT_EQ(engine.tile({1, -2}).landmark->name, "Grand Civic Plaza");
  EXPECT_EQ(engine.tile({-2, 2}).landmark->name, "Centennial Botanical Reserve");
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog()[0].message,
            "Initialized Tilora Region at Home Base Hex(0, 0). Earned initial tile resources!");
  // Relies on generateWildTile giving the same resources whenever it is called for the same
  // coordinate.
  EXPECT_EQ(engine.resources(worldSetupLocal), HexTile::generateWildTile({0, 0}).naturalResources);
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(WorldSetupTest, SoloWorldGeneratesAndDiscoversTheVisionRange) {
  // The padded name and turn 0 are deliberate: the name must come back trimmed, and the turn must
  // be raised to 1.
  engine.setupSoloPlayerWorld({5, -3}, false, false, "  Ada  ", 0, Date(1000));
  EXPECT_EQ(engine.tiles().size(), 19u);
  const PlayerState& me = engine.players().at(worldSetupLocal);
  EXPECT_EQ(me.discoveredCoordinates.size(), 19u);
  EXPECT_EQ(me.displayName, "Ada");
  EXPECT_EQ(me.factionColorHex, "#06B6D4");
  EXPECT_FALSE(me.isPrivacySafeHomeBase);
  EXPECT_EQ(me.homeBaseCoordinate, HexCoordinate(5, -3));
  EXPECT_EQ(engine.tile({5, -3}).lr, 1);
  EXPECT_TRUE(engine.tile({5, -3}).isHomeBase);
  EXPECT_EQ(engine.currentTurn(), 1);
  EXPECT_EQ(engine.lastTurnTimestamp(), Date(1000));
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::marchAdjacent);
  // (6, -5) is the home plus (1, -2), the offset at which the built-in world has its plaza. With
  // these arguments no landmark appears there.
  EXPECT_FALSE(engine.tile({6, -5}).landmark.has_value());
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog()[0].message,
            "Established Home Base at Hex(5, -3) (1 LR). Stack your tile to 2+ LR to capture adjacent wild hexes!");
}

TEST_F(WorldSetupTest, SoloWorldTurnBlankNameAndKeptQuests) {
  // A name of nothing but whitespace, newline included, falls back to "You", while a positive turn
  // is kept as given.
  engine.setupSoloPlayerWorld({0, 0}, true, false, " \n ", 7, Date(1000));
  EXPECT_EQ(engine.currentTurn(), 7);
  EXPECT_EQ(engine.players().at(worldSetupLocal).displayName, "You");
  // The changed progress acts as a marker: a second setup resets the turn from 7 to 1 but must
  // leave an existing quest list alone.
  engine.activeQuests()[0].currentProgress = 3;
  engine.setupSoloPlayerWorld({1, 1}, true, false, "Ada", 1, Date(1000));
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 3);
  EXPECT_EQ(engine.currentTurn(), 1);
}

TEST_F(WorldSetupTest, SoloWorldWithARivalPlacesItBesideTheHome) {
  engine.setupSoloPlayerWorld({0, 0}, true, true, "Ada", 1, Date(1000));
  const AIFaction& rival = engine.aiFactions().at("faction-solaris");
  EXPECT_EQ(rival.homeCoordinate, HexCoordinate(3, -1));
  EXPECT_EQ(rival.archetype, AIArchetype::ambitiousConqueror);
  EXPECT_EQ(rival.colorHex, "#EF4444");
  // Local frontier power 1 LR, times 1.4 rounds to 1, raised to 2.
  EXPECT_EQ(engine.tile({3, -1}).lr, 2);
  EXPECT_EQ(engine.players().at("faction-solaris").lrBalance, 1);
  // The log is newest first, so the rival's entry is at index 0, ahead of the one for the player's
  // home.
  ASSERT_EQ(engine.shardEventLog().size(), 2u);
  std::string expected = "🚩 Rival faction 'Solaris Guild' (";
  expected.append(displayName(AIArchetype::ambitiousConqueror));
  expected.append(" ");
  expected.append(badgeEmoji(AIArchetype::ambitiousConqueror));
  expected.append(") established outpost at Hex(3, -1) (2 LR, reserve: 1 LR, scaled power: 2)!");
  EXPECT_EQ(engine.shardEventLog()[0].message, expected);
}

TEST_F(WorldSetupTest, RivalTakesTheFirstWildCandidateAndScalesWithPower) {
  engine.setupSoloPlayerWorld({0, 0}, true, false, "Ada", 1, Date(1000));
  // Make the first candidate taken and the local frontier strong: 10 LR.
  HexTile taken = engine.tile({3, -1});
  // Any owner makes the tile unavailable, even one with no player record. The edit is made on a
  // copy and takes effect through setTile.
  taken.ownership = TileOwnership::owned("other");
  engine.setTile(taken);
  // 10 LR times 1.4 gives the rival a total of 14.
  engine.withMutableTile({0, 0}, [](HexTile& t) { t.lr = 10; });
  engine.spawnAsymmetricRival("r", "R", "#123456", AIArchetype::pragmaticMerchant, std::nullopt, 1.4);
  EXPECT_EQ(engine.aiFactions().at("r").homeCoordinate, HexCoordinate(-2, 3));
  // 14 in total: 4 on the home tile, 10 in reserve.
  EXPECT_EQ(engine.tile({-2, 3}).lr, 4);
  EXPECT_EQ(engine.players().at("r").lrBalance, 10);
  EXPECT_TRUE(engine.subscribedShards().contains(HexCoordinate(-2, 3).shardID()));
  // A rival starts with a fixed bundle plus the natural resources of its home tile.
  ResourceBundle expected(2, 2, 1);
  expected.add(HexTile::generateWildTile({-2, 3}).naturalResources);
  EXPECT_EQ(engine.resources("r"), expected);
}

TEST_F(WorldSetupTest, NearbyRivalArchetypeDefaultsByName) {
  engine.setupSoloPlayerWorld({0, 0}, true, false, "Ada", 1, Date(1000));
  // With no archetype given, an id that merely contains "solaris" yields a conqueror and
  // "faction-x" a merchant; an explicit archetype wins over both.
  engine.spawnRivalFactionNearby("my-solaris-2", "S", "#123456", std::nullopt, HexCoordinate(20, 20));
  engine.spawnRivalFactionNearby("faction-x", "X", "#123456", std::nullopt, HexCoordinate(-20, 20));
  engine.spawnRivalFactionNearby("faction-y", "Y", "#123456", AIArchetype::defensiveHermit, HexCoordinate(20, -20));
  EXPECT_EQ(engine.aiFactions().at("my-solaris-2").archetype, AIArchetype::ambitiousConqueror);
  EXPECT_EQ(engine.aiFactions().at("faction-x").archetype, AIArchetype::pragmaticMerchant);
  EXPECT_EQ(engine.aiFactions().at("faction-y").archetype, AIArchetype::defensiveHermit);
  // The coordinate passed in is a centre, not the home: (-20, 20) plus the first candidate offset
  // (3, -1) gives (-17, 19).
  EXPECT_EQ(engine.aiFactions().at("faction-x").homeCoordinate, HexCoordinate(-17, 19));
}

TEST_F(WorldSetupTest, HomeTilePowerIsClampedAndStructuresStay) {
  engine.registerPlayer(player("p"));
  // Power is held between 1 and 10, so 0 becomes 1 and 50 becomes 10.
  engine.assignInitialHomeTile({0, 0}, "p", 0);
  EXPECT_EQ(engine.tile({0, 0}).lr, 1);
  engine.assignInitialHomeTile({1, 0}, "p", 50);
  EXPECT_EQ(engine.tile({1, 0}).lr, 10);

  // Assigning a home keeps the improvement and its tier but resets the attack level, here from 3
  // to 0.
  HexTile built = HexTile::generateWildTile({2, 0});
  built.improvement = RegionalImprovement::market;
  built.structureTier = 2;
  built.attackLevel = 3;
  engine.setTile(built);
  engine.assignInitialHomeTile({2, 0}, "p", 4);
  const HexTile home = engine.tile({2, 0});
  EXPECT_EQ(home.improvement, RegionalImprovement::market);
  EXPECT_EQ(home.structureTier, 2);
  EXPECT_EQ(home.attackLevel, 0);
  EXPECT_TRUE(home.discoveredByPlayerIDs.contains("p"));
  EXPECT_EQ(home.ownership.ownerID(), "p");
  // The latest assignment was at (2, 0), yet the player record still names the origin: assigning a
  // tile does not move the recorded home.
  EXPECT_EQ(engine.players().at("p").homeBaseCoordinate, HexCoordinate(0, 0));
  EXPECT_TRUE(engine.shardEventLog().empty());
}

TEST_F(WorldSetupTest, ClearingForOnboardingLeavesNoPlayers) {
  // Fills the world, playstyle and bookmarks first, so that the empty results below come from the
  // clearing.
  engine.setupDefaultSinglePlayerWorld();
  engine.selectPlaystyle(Playstyle::builder);
  engine.setTileBookmark({1, 0}, "x", TileBookmarkTag::rally, worldSetupLocal);
  engine.clearWorldForOnboarding();
  EXPECT_FALSE(engine.hasPlacedHomeBase());
  EXPECT_TRUE(engine.players().empty());
  EXPECT_TRUE(engine.tiles().empty());
  EXPECT_TRUE(engine.subscribedShards().empty());
  EXPECT_TRUE(engine.tileBookmarks().empty());
  EXPECT_TRUE(engine.activeQuests().empty());
  EXPECT_TRUE(engine.aiFactions().empty());
  EXPECT_FALSE(engine.playstyleMastery().has_value());
  EXPECT_EQ(engine.onboardingState(), OnboardingState());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 0);
  EXPECT_TRUE(engine.exportSnapshot(0, 0).players.empty());
}

TEST_F(WorldSetupTest, RemovingAFactionDropsOnlyWhatNamesIt) {
  engine.setupDefaultSinglePlayerWorld();
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, worldSetupLocal, "faction-solaris");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "faction-solaris", "faction-vanguard");
  // This id begins with the removed one. Its relation must survive, so the removal has to compare
  // whole ids and not prefixes.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, worldSetupLocal, "faction-solaris2");
  engine.removeFactionState("faction-solaris");
  EXPECT_FALSE(engine.players().contains("faction-solaris"));
  EXPECT_FALSE(engine.aiFactions().contains("faction-solaris"));
  EXPECT_FALSE(engine.playerResources().contains("faction-solaris"));
  // The pact between the two rivals goes too, although the local player has no part in it. The
  // surviving key holds its ids in sorted order, although the local id was passed first.
  EXPECT_EQ(engine.pairwiseDiplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"faction-solaris2<>player-local", DiplomaticRelation::pact}}));
  EXPECT_FALSE(engine.diplomaticRelations().contains("faction-solaris"));
  // Its tiles stay.
  EXPECT_EQ(engine.tile({3, -1}).ownership.ownerID(), "faction-solaris");
}

TEST_F(WorldSetupTest, LandmarksFollowTheLocalHomeOrTheOrigin) {
  // No player is registered yet, so the landmarks are placed around the origin.
  engine.seedPublicLandmarks();
  EXPECT_EQ(engine.tile({1, -2}).landmark->name, "Grand Civic Plaza");
  EXPECT_EQ(engine.tile({-2, 2}).landmark->name, "Centennial Botanical Reserve");

  // (11, 3) is the home (10, 5) plus the plaza offset (1, -2). The tile already has an owner, LR
  // and a landmark, to show that seeding replaces the landmark and leaves the rest.
  HexTile rival = HexTile::generateWildTile({11, 3});
  rival.ownership = TileOwnership::owned("rival");
  rival.lr = 4;
  rival.landmark = LandmarkInfo("Old", LandmarkCategory::historicPlaza, "", 1);
  engine.setTile(rival);
  engine.registerPlayer(player(worldSetupLocal, {10, 5}));
  engine.seedPublicLandmarks();
  const HexTile plaza = engine.tile({11, 3});
  EXPECT_EQ(plaza.landmark, LandmarkInfo("Grand Civic Plaza", LandmarkCategory::civicMonument,
                                         "+2 Turn LR to controlling faction", 2));
  EXPECT_EQ(plaza.ownership.ownerID(), "rival");
  EXPECT_EQ(plaza.lr, 4);
  // The second offset, (-2, 2), also follows the home: (10, 5) becomes (8, 7).
  EXPECT_EQ(engine.tile({8, 7}).landmark->category, LandmarkCategory::publicPark);
}

}  // namespace
}  // namespace tilora
