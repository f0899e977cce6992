// The computer rivals' turn driver, the archetype an id gives, the frontier
// measure, rival placement, and reproducible turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/factions/ai_rival_test_world.hpp"

namespace tilora::rules_test {
namespace {

// Adds nothing to RivalWorld; the name only groups these tests. There is no reset helper here, so
// a table that needs a clean world restores a fresh engine's snapshot at the start of each row.
class AIRivalDriverTest : public RivalWorld {};

// The order of the checks matters when an id matches twice: raider comes before solaris, and
// solaris before vanguard. The words are found inside a longer id too, as in my-vanguard-keep, but
// only in lower case. An id that matches nothing, the empty one included, gives the merchant.
TEST(AIRivalArchetypeTest, DefaultArchetypeFollowsTheIdCaseSensitively) {
  struct Row {
    const char* id;
    AIArchetype expected;
  };
  const Row rows[] = {
      {"raider-horde-solaris", AIArchetype::raiderHorde},  // the prefix wins over "solaris"
      {"ai_raider_tutorial", AIArchetype::raiderHorde},
      {"faction-solaris", AIArchetype::ambitiousConqueror},
      {"Solaris Guild", AIArchetype::pragmaticMerchant},
      {"my-vanguard-keep", AIArchetype::defensiveHermit},
      {"solaris-vanguard", AIArchetype::ambitiousConqueror},
      {"Raider-horde-1", AIArchetype::pragmaticMerchant},
      {"", AIArchetype::pragmaticMerchant},
  };
  for (const Row& row : rows) EXPECT_EQ(AIRivalEngine::defaultArchetype(row.id), row.expected) << row.id;
}

// The local player has both a reserve and a tile, so there would be something to play with; the
// equal snapshots show that the driver leaves a human faction alone.
TEST_F(AIRivalDriverTest, WithoutComputerPlayersNothingChanges) {
  addPlayer(player(local, 4));
  put(ownedTile({0, 0}, local, 1));
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  AIRivalEngine::processAITurn(engine, {});
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(AIRivalDriverTest, FactionsPlayInIdOrder) {
  // Inserted b first: the order is the ids', not the insertion's.
  addRival("b-rival", AIArchetype::pragmaticMerchant, 1, {10, 0});
  put(ownedTile({10, 0}, "b-rival", 1));
  addRival("a-rival", AIArchetype::pragmaticMerchant, 1, {-10, 0});
  put(ownedTile({-10, 0}, "a-rival", 1));
  AIRivalEngine::processAITurn(engine, {});

  // -1 stands for a line that was not found, so the two assertions after the loop fail on a
  // missing line before the order is compared.
  std::ptrdiff_t aLine = -1, bLine = -1;
  const auto& log = engine.shardEventLog();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].message.starts_with("Name of a-rival reinforced")) aLine = static_cast<std::ptrdiff_t>(i);
    if (log[i].message.starts_with("Name of b-rival reinforced")) bLine = static_cast<std::ptrdiff_t>(i);
  }
  ASSERT_GE(aLine, 0);
  ASSERT_GE(bLine, 0);
  EXPECT_GT(aLine, bLine) << "newest first: a's line must be the older one";
}

// Both rivals have something to do if played: x-rival holds a reserve and a tile to reinforce. One
// snapshot comparison therefore covers the exclusion and the landless case together.
TEST_F(AIRivalDriverTest, ExcludedAndLandlessFactionsDoNotPlay) {
  addPlayer(player(local, 0));
  addRival("x-rival", AIArchetype::pragmaticMerchant, 1);
  put(ownedTile({0, 0}, "x-rival", 1));
  // Landless: would otherwise offer the local player a pact.
  addRival("t-rival", AIArchetype::pragmaticMerchant, 2);
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  AIRivalEngine::processAITurn(engine, {"x-rival"});
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(AIRivalDriverTest, ProfileArchetypeWinsOverTheIdAndTheIdServesWithoutOne) {
  addPlayer(player(local, 0));
  // The local player needs land here: a merchant opens no route to a landless candidate, so the
  // relation would not reach trade partner.
  put(ownedTile({20, 0}, local, 1));
  // A "raider" id with a merchant profile offers a pact and trade; a
  // profile-less raider id declares war.
  addRival("raider-horde-1", AIArchetype::pragmaticMerchant, 0, {0, 0});
  put(ownedTile({0, 0}, "raider-horde-1", 1));
  addRival("raider-horde-2", std::nullopt, 0, {5, 5});
  put(ownedTile({5, 5}, "raider-horde-2", 1));
  AIRivalEngine::processAITurn(engine, {});
  EXPECT_EQ(relation("raider-horde-1", local), DiplomaticRelation::tradePartner);
  EXPECT_EQ(relation("raider-horde-2", local), DiplomaticRelation::hostile);
}

TEST_F(AIRivalDriverTest, UnderdogCoalitionFromTurnThreeExceptForRaiders) {
  // The raider row matches the winning merchant row except for the archetype, so it shows that the
  // driver itself skips the coalition step for raiders. The log tag is checked rather than the
  // relation, because the ordinary diplomacy of the same turn can change the relation as well.
  struct Row {
    std::int64_t turn;
    AIArchetype archetype;
    bool coalition;
  };
  const Row rows[] = {
      {2, AIArchetype::pragmaticMerchant, false},
      {3, AIArchetype::pragmaticMerchant, true},
      {3, AIArchetype::defensiveHermit, true},
      {3, AIArchetype::raiderHorde, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(rawValue(row.archetype)) + " on turn " + std::to_string(row.turn));
    GameWorldEngine fresh(false, 2, clock);
    engine.restore(fresh.exportSnapshot(0, 0));
    placeWorld();
    addPlayer(player(local, 0));
    // A human empire of four tiles leads; the rival holds one.
    addPlayer(player("empire", 0));
    for (std::int64_t q = 10; q < 14; ++q) put(ownedTile({q, 0}, "empire", 2));
    addRival("underdog", row.archetype, 0, {0, 0});
    put(ownedTile({0, 0}, "underdog", 1));
    setTurn(row.turn);
    AIRivalEngine::processAITurn(engine, {});
    EXPECT_EQ(logContains("[Anti-Snowball Coalition]"), row.coalition);
  }
}

TEST_F(AIRivalDriverTest, AuthoritativeClientRunsNoRivalTurn) {
  // The authoritative pass must come first. It leaves the world untouched, so the second pass
  // starts from the same single tile and reserve of 1. In the other order the neighbour claimed by
  // the played turn would still be owned, and the count of one tile would fail.
  for (const bool authoritative : {true, false}) {
    SCOPED_TRACE(authoritative ? "authoritative" : "local rules");
    addRival("m-rival", AIArchetype::pragmaticMerchant, 1);
    put(ownedTile({0, 0}, "m-rival", 1));
    engine.isAuthoritativeMultiplayerClient() = authoritative;
    engine.runAIRivalTurns({});
    // Played: the reserve went onto the tile, which then claimed a neighbour.
    EXPECT_EQ(playerOf("m-rival").lrBalance, authoritative ? 1 : 0);
    EXPECT_EQ(engine.ownedTiles("m-rival").size(), authoritative ? 1u : 2u);
  }
}

TEST_F(AIRivalDriverTest, RunAIRivalTurnsPassesItsExclusions) {
  addRival("m-rival", AIArchetype::pragmaticMerchant, 1);
  put(ownedTile({0, 0}, "m-rival", 1));
  // Unplayed means the reserve is still 1 and there is still one tile; the same rival ends with 0
  // and two tiles when its turn runs.
  engine.runAIRivalTurns({"m-rival"});
  EXPECT_EQ(playerOf("m-rival").lrBalance, 1);
  EXPECT_EQ(engine.ownedTiles("m-rival").size(), 1u);
}

TEST_F(AIRivalDriverTest, FrontierPowerCountsTheBorderNearThePoint) {
  // Power is the sum of LR, attack and defence levels over the counted tiles: 2 + 1 + 3 = 6. A
  // player without tiles counts as 2, while tiles that sum to 0 are raised to 1. Tiles far from
  // the point count only when none is near, which gives 2 + 7 = 9.
  struct Row {
    const char* name;
    std::vector<HexTile> tiles;
    HexCoordinate near;
    std::int64_t expected;
  };
  auto levelled = [](HexCoordinate c, std::int64_t lr, std::int64_t atk, std::int64_t def) {
    HexTile t = ownedTile(c, "p", lr);
    t.attackLevel = atk;
    t.defenseLevel = def;
    return t;
  };
  // The centre holds 5 LR and its six neighbours 1 each. Counting the centre by mistake would give
  // 11 instead of 6.
  std::vector<HexTile> block{ownedTile({0, 0}, "p", 5)};
  for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) block.push_back(ownedTile(n, "p", 1));
  const Row rows[] = {
      {"no tiles", {}, {0, 0}, 2},
      {"empty tiles", {ownedTile({0, 0}, "p", 0)}, {0, 0}, 1},
      {"levels count", {levelled({0, 0}, 2, 1, 3)}, {0, 0}, 6},
      {"only the nearby tiles", {ownedTile({0, 0}, "p", 2), ownedTile({20, 0}, "p", 7)}, {0, 0}, 2},
      {"all tiles when none is near", {ownedTile({20, 0}, "p", 2), ownedTile({30, 0}, "p", 7)}, {0, 0}, 9},
      // The inner tile of the block has no outside neighbour: 6 border tiles count.
      {"border of a block", block, {0, 0}, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GameWorldEngine fresh(false, 2, clock);
    engine.restore(fresh.exportSnapshot(0, 0));
    addPlayer(player("p"));
    for (const HexTile& t : row.tiles) put(t);
    EXPECT_EQ(AIRivalEngine::calculatePlayerFrontierPower(engine, row.near, "p"), row.expected);
  }
}

TEST_F(AIRivalDriverTest, FrontierPowerOfAFullyEnclosedBlockCountsAllNearbyTiles) {
  // Nothing borders on the outside: the p tiles are walled in by more p.
  addPlayer(player("p"));
  // The outer ring at distance 8 does touch unowned hexes, but it lies beyond the 6 that count as
  // near. Every tile within 6 has all its neighbours inside the block, so no near border is left
  // and the sum falls back to all near tiles: 1 + 6 + 12 + 18 + 24 + 30 + 36 = 127.
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(8)) put(ownedTile(c, "p", 1));
  // The tiles within 6 of (0, 0) hold 1 LR each and none of them borders.
  EXPECT_EQ(AIRivalEngine::calculatePlayerFrontierPower(engine, {0, 0}, "p"),
            static_cast<std::int64_t>(HexCoordinate(0, 0).hexesWithin(6).size()));
}

TEST_F(AIRivalDriverTest, SpawnWithoutAnchorOrLocalPlayerUsesTheOriginAndRoundsHalvesUp) {
  // Frontier power 2 (no local tiles) times 1.25 is exactly 2.5: total 3.
  const AIFaction made = AIRivalEngine::spawnAsymmetricRival(engine, "hermit", "Keep", "#00FF00",
                                                             AIArchetype::defensiveHermit, std::nullopt, 1.25);
  // With neither an anchor nor a local player, the outpost is placed around (0, 0), and this hex
  // lies 3 steps from it.
  EXPECT_EQ(made.homeCoordinate, HexCoordinate(3, -1));
  EXPECT_EQ(engine.aiFactions().at("hermit"), made);
  // Rounding 2.5 to the nearest even number would give 2 here. The 1 LR reserve checked next comes
  // on top of the 3 LR on the tile.
  EXPECT_EQ(stored({3, -1}).lr, 3);
  EXPECT_EQ(playerOf("hermit").lrBalance, 1);
  std::string expected = "🚩 Rival faction 'Keep' (Defensive Hermit ";
  expected.append(badgeEmoji(AIArchetype::defensiveHermit));
  expected.append(") established outpost at Hex(3, -1) (3 LR, reserve: 1 LR, scaled power: 3)!");
  EXPECT_EQ(lastEvent(), expected);
}

// ---- Reproducible turns ------------------------------------------------------

struct World {
  // Builds the same world from fixed inputs, with the reversed flag changing nothing but the order
  // of insertion. Each World owns its clock, id source and engine, so playing one cannot use up
  // random numbers of the other.
  explicit World(bool reversed) {
    engine.setIDRandomSource(ids);
    // A constant roll takes chance out of combat, so a difference between two worlds cannot come
    // from the dice.
    engine.combatRollProvider() = [] { return 0.5; };
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.hasPlacedHomeBase = true;
    snapshot.subscribedShards = {HexCoordinate(0, 0).shardID()};
    engine.restore(snapshot);

    std::vector<PlayerState> players{player(local, 3), player("c-conqueror", 6, 10, true),
                                     player("h-hermit", 4, 10, true), player("m-merchant", 2, 10, true),
                                     player("raider-horde-9", 0, 10, true)};
    // m-merchant is left out on purpose of this list: it has tiles and a record but no profile, so
    // its archetype comes from its id.
    std::vector<AIFaction> profiles{
        AIFaction("c-conqueror", "Conq", AIArchetype::ambitiousConqueror, "#111111", {3, 0}),
        AIFaction("h-hermit", "Herm", AIArchetype::defensiveHermit, "#222222", {0, 3}),
        AIFaction("raider-horde-9", "Raid", AIArchetype::raiderHorde, "#333333", {-3, 0})};
    std::vector<HexTile> tiles{ownedTile({0, 0}, local, 3),          ownedTile({1, 0}, local, 1),
                               ownedTile({3, 0}, "c-conqueror", 6),  ownedTile({3, -1}, "c-conqueror", 2),
                               ownedTile({0, 3}, "h-hermit", 7),     ownedTile({1, 3}, "h-hermit", 1),
                               ownedTile({-3, 0}, "raider-horde-9", 4), ownedTile({-2, 0}, "raider-horde-9", 2),
                               ownedTile({0, -3}, "m-merchant", 3),  ownedTile({-1, -2}, "m-merchant", 1)};
    // If a decision depended on the order in which players, profiles or tiles were stored, the
    // reversed world would drift away from the other one.
    if (reversed) {
      std::reverse(players.begin(), players.end());
      std::reverse(profiles.begin(), profiles.end());
      std::reverse(tiles.begin(), tiles.end());
    }
    for (PlayerState& p : players) engine.registerPlayer(std::move(p));
    for (AIFaction& f : profiles) engine.aiFactions().insert_or_assign(f.id(), std::move(f));
    for (HexTile& t : tiles) engine.setTile(std::move(t));
  }

  void playRounds(int rounds) {
    for (int round = 0; round < rounds; ++round) {
      AIRivalEngine::processAITurn(engine, {});
      // The turn number is advanced by exporting, adding 1 and restoring, so rules that wait for a
      // certain turn, such as the coalition from turn 3, can come into play during the rounds.
      GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
      snapshot.currentTurn += 1;
      engine.restore(snapshot);
    }
  }

  // Members are initialised in the order they are declared, so the clock must stay above the
  // engine, whose constructor takes it.
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{7};
  GameWorldEngine engine{false, 2, clock};
};

TEST(AIRivalReproducibilityTest, IdenticalWorldsGiveIdenticalSnapshots) {
  World first(false);
  World second(true);
  const GameWorldSnapshot start = first.engine.exportSnapshot(0, 0);
  // If the two worlds already differed at the start, the comparison after the rounds would say
  // nothing about the turns, so the test stops here.
  ASSERT_EQ(start, second.engine.exportSnapshot(0, 0));
  first.playRounds(6);
  second.playRounds(6);
  const GameWorldSnapshot a = first.engine.exportSnapshot(0, 0);
  EXPECT_NE(a, start) << "the rivals must have done something";
  EXPECT_EQ(a, second.engine.exportSnapshot(0, 0));
  // Raider events and idle turns are compared on their own besides the snapshot, the events by
  // number only and the idle turns in full.
  EXPECT_EQ(first.engine.recentRaiderEvents().size(), second.engine.recentRaiderEvents().size());
  EXPECT_EQ(first.engine.idleTurnsByPlayer(), second.engine.idleTurnsByPlayer());
}

}  // namespace
}  // namespace tilora::rules_test
