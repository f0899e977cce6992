/*
 * Checks the sandbox mode from its stored vocabulary up to a played game. The first tests pin the
 * enum spellings and the session record, then the biome of single hexes and whole built islands
 * are compared with fixed expectations. The play test restores a built snapshot into a real
 * engine, drives it with dispatched actions and counts turns in the session beside the engine's
 * own count. Builder and play tests share one manual clock through their fixtures, so equal inputs
 * can give equal worlds.
 */
#include "core/modes/solo_sandbox.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/scenario_anchor.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"

namespace tilora {
namespace {

namespace SoloSandboxBuilder = SoloSandboxScenarioBuilder;

const std::string soloSandboxLocal(GameWorldEngine::localPlayerID);
const std::string sparring(SoloSandboxBuilder::sparringRaiderID);

// ---- Vocabulary and record --------------------------------------------------

TEST(SoloSandboxVocabulary, RawValuesAreTheCaseNames) {
  // Compares the whole list, so adding, removing or reordering a preset fails here even if the
  // spellings stay the same.
  EXPECT_EQ(allCases<SoloSandboxPreset>(),
            (std::vector{SoloSandboxPreset::meadowIsle, SoloSandboxPreset::archipelago,
                         SoloSandboxPreset::tacticalRing}));
  for (const auto preset : allCases<SoloSandboxPreset>()) {
    EXPECT_EQ(json::decode<SoloSandboxPreset>(json::encode(preset)), preset);
    EXPECT_EQ(id(preset), rawValue(preset));
  }
  // The stored spelling and the shown one differ: archipelago is written to JSON as its case name
  // but reads "Coastal Isle" on screen. Changing a display name leaves old records readable;
  // renaming a case does not.
  EXPECT_EQ(json::encode(SoloSandboxPreset::archipelago), Json("archipelago"));
  EXPECT_EQ(displayName(SoloSandboxPreset::archipelago), "Coastal Isle");
  EXPECT_EQ(displayName(SoloSandboxPreset::tacticalRing), "Skirmish Arena");

  EXPECT_EQ(allCases<SoloSandboxTool>().size(), 5u);
  EXPECT_EQ(json::encode(SoloSandboxTool::clearTile), Json("clearTile"));
  EXPECT_EQ(displayName(SoloSandboxTool::clearTile), "Wild");
  EXPECT_EQ(systemImage(SoloSandboxTool::spawnRaider), "flame.fill");

  // Three near misses: the words with a space, the case name with a capital M, and a number where
  // a string belongs. Decoding is exact and throws on each.
  for (const char* bad : {"\"Meadow Isle\"", "\"MeadowIsle\"", "1"}) {
    EXPECT_THROW(json::decode<SoloSandboxPreset>(Json::parse(bad)), JsonDecodingError) << bad;
  }
  // The plain lookup reports an unknown spelling as nullopt, where the JSON decoder above throws.
  EXPECT_EQ(enumFromRawValue<SoloSandboxTool>("Claim"), std::nullopt);
}

TEST(SoloSandboxSessionRecord, ConstructorClampsButDecodingDoesNot) {
  // Radius 0, tile count -5 and turn 0 all lie below the floor of 1, so each of the three comes
  // out as 1.
  const SoloSandboxSession clamped(SoloSandboxPreset::meadowIsle, 0, -5, 0, SoloSandboxTool::play,
                                   TerrainBiome::grassland, false);
  EXPECT_EQ(clamped.arenaRadius, 1);
  EXPECT_EQ(clamped.totalArenaTiles, 1);
  EXPECT_EQ(clamped.turnsSimulated, 1);

  // The fields are plain data once the object exists: assigning 0 afterwards stays 0, because the
  // floor is applied by the constructor and not by the field.
  SoloSandboxSession later = clamped;
  later.turnsSimulated = 0;
  EXPECT_EQ(later.turnsSimulated, 0);

  // The three zeros must survive decoding, so fromJson cannot hand its values through the clamping
  // constructor unchanged. The biome is spelled "Deserts" here although the case is desert: its
  // raw value is not the case name.
  const auto decoded = SoloSandboxSession::fromJson(Json::parse(
      R"({"preset":"tacticalRing","arenaRadius":0,"totalArenaTiles":0,"turnsSimulated":0,
          "activeTool":"paintBiome","selectedBiome":"Deserts","autoRefillLR":true})"));
  EXPECT_EQ(decoded.preset, SoloSandboxPreset::tacticalRing);
  EXPECT_EQ(decoded.arenaRadius, 0);
  EXPECT_EQ(decoded.totalArenaTiles, 0);
  EXPECT_EQ(decoded.turnsSimulated, 0);
  EXPECT_EQ(decoded.activeTool, SoloSandboxTool::paintBiome);
  EXPECT_EQ(decoded.selectedBiome, TerrainBiome::desert);
  EXPECT_TRUE(decoded.autoRefillLR);
  // Writing the zeros out and reading them back must not lift them to 1 either.
  EXPECT_EQ(SoloSandboxSession::fromJson(decoded.toJson()), decoded);
}

TEST(SoloSandboxSessionRecord, DecodingRequiresEveryKey) {
  const SoloSandboxSession session(SoloSandboxPreset::archipelago, 4, 61, 3, SoloSandboxTool::claimTile,
                                   TerrainBiome::beach, true);
  const Json full = session.toJson();
  // Guards the loop below: a key added to the record without a matching change here stops the test
  // at once.
  ASSERT_EQ(full.size(), 7u);
  for (auto it = full.begin(); it != full.end(); ++it) {
    // Starts from a fresh copy on each pass, so exactly one of the seven keys is absent and the
    // failure can be laid to that key.
    Json missing = full;
    missing.erase(it.key());
    EXPECT_THROW(SoloSandboxSession::fromJson(missing), JsonDecodingError) << it.key();
  }
  // The key is present but its value names no tool, which has to throw rather than fall back to
  // play.
  Json badTool = full;
  badTool["activeTool"] = "eraser";
  EXPECT_THROW(SoloSandboxSession::fromJson(badTool), JsonDecodingError);
}

// ---- Island biomes ------------------------------------------------------------

TEST(SoloSandboxBiomes, FollowTheHashOfEachHex) {
  using P = SoloSandboxPreset;
  using B = TerrainBiome;
  // Far hexes whose hash products wrap around 64 bits.
  const HexCoordinate wrapsToZero(std::int64_t{1} << 62, -(std::int64_t{1} << 62));
  // 2^62 doubled is already 2^63, one more than a signed 64-bit integer holds, and signed overflow
  // is undefined in C++. These hexes pin the results of arithmetic that wraps. The shift needs the
  // 64-bit 1, since a plain int is too narrow for it.
  const HexCoordinate wrapsToFour((std::int64_t{1} << 62) + 12345, 7);
  struct Case {
    P preset;
    HexCoordinate at;
    B expected;
  };
  // The k in the row notes is the hash value that selects the biome, and the same k means
  // something else per preset. For (-1, -1), k is 4: cobblestone on meadowIsle, forest on
  // archipelago, beach on tacticalRing. On archipelago the ring matters as well: k 4 at (-4, 4)
  // gives beach, but forest further in.
  const Case cases[] = {
      // meadowIsle: sand only on the outer ring
      {P::meadowIsle, {-4, 2}, B::beach},            // ring, k 0
      {P::meadowIsle, {1, -4}, B::beach},            // ring, k 1
      {P::meadowIsle, {-2, 2}, B::forestAndJungle},  // k 2
      {P::meadowIsle, {1, 0}, B::lakeAndRiver},      // k 3
      {P::meadowIsle, {-1, -1}, B::cobblestone},     // k 4
      {P::meadowIsle, {-4, 4}, B::cobblestone},      // ring, k 4
      {P::meadowIsle, {-3, 0}, B::grassland},        // k 9
      {P::meadowIsle, wrapsToFour, B::cobblestone},
      // archipelago
      {P::archipelago, {-4, 2}, B::beach},         // ring, k 0
      {P::archipelago, {-4, 4}, B::beach},         // ring, k 4
      {P::archipelago, {-1, 4}, B::lakeAndRiver},  // ring, k 5
      {P::archipelago, {-4, 3}, B::lakeAndRiver},  // ring, k 7
      {P::archipelago, wrapsToZero, B::lakeAndRiver},
      {P::archipelago, {-2, 2}, B::beach},            // k 2
      {P::archipelago, {2, -1}, B::beach},            // k 3
      {P::archipelago, {-1, -1}, B::forestAndJungle},  // k 4
      {P::archipelago, {-3, 2}, B::swamp},            // k 5
      {P::archipelago, {-3, 1}, B::grassland},        // k 6
      // tacticalRing: the ring is no different
      {P::tacticalRing, {-4, 2}, B::forestAndJungle},  // k 0
      {P::tacticalRing, {-4, 1}, B::forestAndJungle},  // k 1
      {P::tacticalRing, {-2, 2}, B::cobblestone},      // k 2
      {P::tacticalRing, {1, 0}, B::desert},            // k 3
      {P::tacticalRing, {-1, -1}, B::beach},           // k 4
      {P::tacticalRing, {-3, 2}, B::lakeAndRiver},     // k 5
      {P::tacticalRing, {-4, 3}, B::grassland},        // k 7
      {P::tacticalRing, wrapsToFour, B::beach},
  };
  for (const Case& c : cases) {
    // The row's preset and hex go into the message, as a bare biome mismatch would not tell which
    // row failed.
    EXPECT_EQ(SoloSandboxBuilder::sandboxBiome(c.at, c.preset), c.expected) << rawValue(c.preset) << " " << c.at.description();
  }
  // The centre hashes to 0, which no preset would paint as grassland.
  for (const auto preset : allCases<SoloSandboxPreset>()) {
    // So the centre is a special case that has to be decided before the hash is looked at, for
    // each preset.
    EXPECT_EQ(SoloSandboxBuilder::sandboxBiome({0, 0}, preset), B::grassland) << rawValue(preset);
  }
}

// ---- Island layout ------------------------------------------------------------

class SandboxBuilder : public ::testing::Test {
 protected:
  // Stands still unless a test moves it, and none here does. The snapshot's turn timestamp is
  // taken from it, so with a running clock two builds of one preset would not compare equal.
  ManualClock clock{Date(790'000'000)};
};

TEST_F(SandboxBuilder, MeadowIsleIsTheBareIslandWithAReadyHomeBase) {
  const SoloSandboxScenario built = SoloSandboxBuilder::buildSandboxSnapshot(SoloSandboxPreset::meadowIsle, "Ada", "#ABCDEF", clock);
  const GameWorldSnapshot& s = built.snapshot;
  // A hexagon of radius 4 has 1 + 6 * (1 + 2 + 3 + 4) = 61 tiles. The distance check in the loop
  // and this count together mean that no hex is missing, given one tile per coordinate.
  ASSERT_EQ(s.tiles.size(), 61u);

  std::int64_t ownedLR = 0;
  std::int64_t owned = 0;
  for (const HexTile& t : s.tiles) {
    EXPECT_LE(t.coordinate().distance({0, 0}), 4);
    EXPECT_EQ(t.structureTier, 1);
    EXPECT_EQ(t.discoveredByPlayerIDs, std::set<std::string>{soloSandboxLocal});
    EXPECT_EQ(t.isHomeBase, t.coordinate() == HexCoordinate(0, 0));
    // Untouched land must match the biome and resource rules exactly. Owned tiles are left out of
    // these checks because the builder overrides some of their values; they are counted and summed
    // instead.
    if (t.ownership.isWild()) {
      EXPECT_EQ(t.biome, SoloSandboxBuilder::sandboxBiome(t.coordinate(), SoloSandboxPreset::meadowIsle));
      EXPECT_EQ(t.resourceNode, RegionalResourcePlacement::resourceNode(t.coordinate()));
      EXPECT_EQ(t.lr, 0);
      continue;
    }
    EXPECT_EQ(t.ownership.ownerID(), soloSandboxLocal);
    ++owned;
    ownedLR += t.lr;
  }
  EXPECT_EQ(owned, 4);
  // The base holds 6 and its three claimed neighbours 5 each, 21 in all.
  EXPECT_EQ(ownedLR, 6 + 5 + 5 + 5);

  const HexTile& home = *s.tiles.find({0, 0});
  EXPECT_EQ(home.lr, 6);
  EXPECT_EQ(home.biome, TerrainBiome::grassland);
  // The base keeps the resource its coordinate would have anyway, while the neighbour at (1, 0) is
  // given timber. Its biome still follows the hash.
  EXPECT_EQ(home.resourceNode, RegionalResourcePlacement::resourceNode({0, 0}));
  EXPECT_EQ(s.tiles.find({1, 0})->improvement, RegionalImprovement::market);
  EXPECT_EQ(s.tiles.find({1, 0})->resourceNode, RegionalResourceNode::tactical(TacticalResourceType::timber));
  EXPECT_EQ(s.tiles.find({1, 0})->biome, SoloSandboxBuilder::sandboxBiome({1, 0}, SoloSandboxPreset::meadowIsle));

  EXPECT_TRUE(s.aiFactions.empty());
  EXPECT_TRUE(built.aiFactions.empty());
  EXPECT_TRUE(s.diplomaticRelations.empty());
  EXPECT_TRUE(s.pairwiseDiplomaticRelations.empty());
  EXPECT_EQ(s.players.size(), 1u);

  const PlayerState& me = s.players.at(soloSandboxLocal);
  EXPECT_EQ(me.lrBalance, 90);
  EXPECT_EQ(me.homeBaseCoordinate, HexCoordinate(0, 0));
  // The player's own list has to agree with the tiles, each of which names the local player as its
  // discoverer in the loop above.
  EXPECT_EQ(me.discoveredCoordinates.size(), 61u);
  EXPECT_EQ(me.maxTileLRLimit, 10);
  EXPECT_TRUE(me.hasPlacedBase);
  EXPECT_FALSE(me.isAI);

  EXPECT_TRUE(s.hasPlacedHomeBase);
  // The island is subscribed through the shard of its centre alone.
  EXPECT_EQ(s.subscribedShards, std::set<HexShardID>{HexCoordinate(0, 0).shardID()});
  EXPECT_EQ(s.anchorLatitude, scenarioAnchorCoordinate().latitude);
  EXPECT_EQ(s.anchorLongitude, scenarioAnchorCoordinate().longitude);
  EXPECT_EQ(s.lastTurnTimestamp, clock.now());
  EXPECT_TRUE(s.shardEventLog.empty());
}

TEST_F(SandboxBuilder, SkirmishArenaAddsTheSparringCamp) {
  const SoloSandboxScenario built =
      SoloSandboxBuilder::buildSandboxSnapshot(SoloSandboxPreset::tacticalRing, "Ada", "#ABCDEF", clock);
  const GameWorldSnapshot& s = built.snapshot;
  ASSERT_EQ(s.tiles.size(), 61u);

  const HexTile& home = *s.tiles.find({-2, 1});
  EXPECT_EQ(home.ownership.ownerID(), soloSandboxLocal);
  EXPECT_TRUE(home.isHomeBase);
  // The base is painted grassland even though it is off centre here, so the override belongs to
  // the start hex and not just to (0, 0).
  EXPECT_EQ(home.biome, TerrainBiome::grassland);  // lakeAndRiver by its hash
  EXPECT_EQ(s.players.at(soloSandboxLocal).homeBaseCoordinate, HexCoordinate(-2, 1));

  struct Neighbour {
    HexCoordinate at;
    std::optional<RegionalImprovement> improvement;
    TacticalResourceType node;
  };
  // The three are the start hex (-2, 1) shifted by (1, 0), (0, -1) and (-1, 1). The market with
  // timber sits at the same offset as on meadowIsle, where the base is (0, 0) and the market (1,
  // 0).
  for (const Neighbour& n : {Neighbour{{-1, 1}, RegionalImprovement::market, TacticalResourceType::timber},
                             Neighbour{{-2, 0}, RegionalImprovement::spring, TacticalResourceType::hides},
                             Neighbour{{-3, 2}, std::nullopt, TacticalResourceType::ore}}) {
    const HexTile& t = *s.tiles.find(n.at);
    EXPECT_EQ(t.ownership.ownerID(), soloSandboxLocal) << n.at.description();
    EXPECT_EQ(t.lr, 5);
    EXPECT_EQ(t.improvement, n.improvement) << n.at.description();
    EXPECT_EQ(t.resourceNode, RegionalResourceNode::tactical(n.node));
    EXPECT_EQ(t.biome, SoloSandboxBuilder::sandboxBiome(n.at, SoloSandboxPreset::tacticalRing));
    EXPECT_FALSE(t.isHomeBase);
  }

  std::vector<HexCoordinate> raiderTiles;
  for (const HexTile& t : s.tiles) {
    if (t.ownership.ownerID() == sparring) raiderTiles.push_back(t.coordinate());
  }
  // Comparing the full list proves both that the camp stands at (2, -1) and that the raiders own
  // nothing else.
  EXPECT_EQ(raiderTiles, std::vector<HexCoordinate>{HexCoordinate(2, -1)});
  const HexTile& camp = *s.tiles.find({2, -1});
  EXPECT_EQ(camp.lr, 4);
  // An override again: (2, -1) has k 3, which tacticalRing would paint as desert.
  EXPECT_EQ(camp.biome, TerrainBiome::cobblestone);
  EXPECT_TRUE(camp.isHomeBase);
  // The tile names just the local player, although the raider's own player record below lists all
  // 61 coordinates as discovered. The two views are filled separately.
  EXPECT_EQ(camp.discoveredByPlayerIDs, std::set<std::string>{soloSandboxLocal});

  ASSERT_EQ(built.aiFactions.size(), 1u);
  // The factions are handed out twice, inside the snapshot and beside it, and both copies must
  // agree.
  EXPECT_EQ(built.aiFactions, s.aiFactions);
  const AIFaction& faction = built.aiFactions.at(sparring);
  EXPECT_EQ(faction.name, "Sparring Raiders");
  EXPECT_EQ(faction.archetype, AIArchetype::ambitiousConqueror);
  EXPECT_EQ(faction.colorHex, "#E63946");
  EXPECT_EQ(faction.homeCoordinate, HexCoordinate(2, -1));

  const PlayerState& them = s.players.at(sparring);
  EXPECT_TRUE(them.isAI);
  EXPECT_EQ(them.lrBalance, 6);
  EXPECT_EQ(them.discoveredCoordinates.size(), 61u);
  EXPECT_EQ(s.playerResources.at(sparring), ResourceBundle::zero());
  EXPECT_EQ(s.diplomaticRelations.at(sparring), DiplomaticRelation::hostile);
  // The pairwise table is keyed by both ids joined with "<>", the local player first, whereas the
  // table above uses the raider's id alone. The literal text is pinned because stored worlds
  // depend on it.
  EXPECT_EQ(s.pairwiseDiplomaticRelations.at("player-local<>raider-horde-sandbox_spar"), DiplomaticRelation::hostile);
}

TEST_F(SandboxBuilder, NamesAndColoursFallBackOnlyWhenEmpty) {
  struct Case {
    std::string name;
    std::string color;
    std::string expectedName;
    std::string expectedColor;
  };
  // Names are trimmed before the emptiness test, so a name of blanks becomes "Commander". Colours
  // are neither trimmed nor checked: three spaces are not empty and pass through as they are.
  const Case cases[] = {
      {" \n\t", "", "Commander", "#00E5FF"},
      {"  Ada Lovelace \n", "   ", "Ada Lovelace", "   "},
      {"Ada", "#abc", "Ada", "#abc"},
  };
  for (const Case& c : cases) {
    const auto built = SoloSandboxBuilder::buildSandboxSnapshot(SoloSandboxPreset::archipelago, c.name, c.color, clock);
    EXPECT_EQ(built.snapshot.players.at(soloSandboxLocal).displayName, c.expectedName);
    EXPECT_EQ(built.snapshot.players.at(soloSandboxLocal).factionColorHex, c.expectedColor);
  }
}

TEST_F(SandboxBuilder, ReturnsAFreshSessionAndTheSameWorldEveryTime) {
  for (const auto preset : allCases<SoloSandboxPreset>()) {
    const auto built = SoloSandboxBuilder::buildSandboxSnapshot(preset, "Ada", "#ABCDEF", clock);
    // A new session starts at turn 1, not 0, with radius 4 and the 61 tiles counted above.
    EXPECT_EQ(built.session, SoloSandboxSession(preset, 4, 61, 1, SoloSandboxTool::play, TerrainBiome::grassland, true));
    const auto again = SoloSandboxBuilder::buildSandboxSnapshot(preset, "Ada", "#ABCDEF", clock);
    // Would fail if the builder drew on a random source or on the real time.
    EXPECT_EQ(again.snapshot, built.snapshot) << rawValue(preset);
    EXPECT_EQ(again.aiFactions, built.aiFactions);
  }
  EXPECT_EQ(SoloSandboxBuilder::playerStartCoordinate(SoloSandboxPreset::meadowIsle), HexCoordinate(0, 0));
  EXPECT_EQ(SoloSandboxBuilder::playerStartCoordinate(SoloSandboxPreset::tacticalRing), HexCoordinate(-2, 1));
}

// ---- Playing the island -------------------------------------------------------

class SandboxPlay : public SandboxBuilder {
 protected:
  void SetUp() override {
    // Seeded ids, a fixed combat roll of 0.5 and no random raider spawns make each run of the play
    // test identical.
    engine.setIDRandomSource(ids);
    engine.combatRollProvider() = [] { return 0.5; };
    engine.suppressRandomRaiderSpawns() = true;
  }

  // What the sandbox mode does after each processed turn.
  void processTurn(SoloSandboxSession& session) {
    // The engine knows nothing of the session, so both counts have to move together here. A test
    // that called the engine directly would leave turnsSimulated behind.
    engine.processTurn();
    session.turnsSimulated += 1;
  }

  // Declared before the engine, and members are destroyed in reverse order, so the source is still
  // alive whenever the engine is.
  SeededRandomSource ids{41};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(SandboxPlay, SkirmishArenaPlaysThroughTheActionTable) {
  SoloSandboxScenario built = SoloSandboxBuilder::buildSandboxSnapshot(SoloSandboxPreset::tacticalRing, "Ada", "#ABCDEF", clock);
  engine.restore(built.snapshot);
  SoloSandboxSession session = built.session;

  // March from the market tile towards the camp.
  engine.dispatch(GameAction::ClaimWildTile{soloSandboxLocal, HexCoordinate(-1, 1), {0, 0}});
  // Starts from (0, 0), the hex the claim before it is for, so the two must be sent in this order.
  engine.dispatch(GameAction::ClaimWildTile{soloSandboxLocal, HexCoordinate(0, 0), {1, -1}});
  processTurn(session);
  EXPECT_EQ(engine.tile({1, -1}).ownership.ownerID(), soloSandboxLocal);

  const HexTile front = engine.tile({1, -1});
  // Fills the tile up to 10, the player's maxTileLRLimit: a tile holding 1 would receive 9.
  engine.dispatch(GameAction::ReinforceTile{soloSandboxLocal, {1, -1}, 10 - front.lr});
  processTurn(session);

  // Read again, because the processed turn may have changed the amount. The attack sends stack - 1
  // and leaves 1 behind, so at least 2 are needed to send anything.
  const std::int64_t stack = engine.tile({1, -1}).lr;
  ASSERT_GE(stack, 2);
  // Counted just before the attack instead of assumed to be 1, since the raiders have had two
  // turns in which to act.
  const std::size_t raiderTilesBefore = engine.ownedTiles(sparring).size();
  const auto result = engine.dispatch(GameAction::LaunchTacticalAttack{soloSandboxLocal, {1, -1}, {2, -1}, stack - 1});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->attackerWon);
  EXPECT_EQ(engine.tile({2, -1}).ownership.ownerID(), soloSandboxLocal);
  EXPECT_EQ(engine.ownedTiles(sparring).size(), raiderTilesBefore - 1);
  processTurn(session);

  // A refused command changes nothing of the island.
  const auto before = engine.exportSnapshot(0, 0);
  // The target is a far corner of the island and no origin is given. The player records are
  // compared afterwards, so a claim that charged its cost before being refused would show up.
  EXPECT_THROW(engine.dispatch(GameAction::ClaimWildTile{soloSandboxLocal, std::nullopt, {4, -4}}), GameEngineError);
  EXPECT_EQ(engine.exportSnapshot(0, 0).players, before.players);

  // Both counts begin at 1 and three turns were processed.
  EXPECT_EQ(session.turnsSimulated, 4);
  EXPECT_EQ(engine.currentTurn(), 4);
  session.activeTool = SoloSandboxTool::paintBiome;
  session.selectedBiome = TerrainBiome::swamp;
  EXPECT_EQ(SoloSandboxSession::fromJson(session.toJson()), session);
}

}  // namespace
}  // namespace tilora
