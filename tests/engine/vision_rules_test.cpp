// Vision and discovery.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Collapsing into a set drops order and repeats, so a comparison made through it proves only which
// cells are in sight. Tests that care about sorting or duplicates look at the returned vector
// itself.
std::set<HexCoordinate> visionCoordinatesOf(const std::vector<HexTile>& tiles) {
  std::set<HexCoordinate> out;
  for (const HexTile& t : tiles) out.insert(t.coordinate());
  return out;
}

// A disc of radius R holds 1 + 3R(R + 1) cells, the centre included: 19 for radius 2, 37 for
// radius 3 and 61 for radius 4. The expected sets below are unions of such discs.
std::set<HexCoordinate> within(HexCoordinate c, std::int64_t radius) {
  const std::vector<HexCoordinate> cells = c.hexesWithin(radius);
  return {cells.begin(), cells.end()};
}

bool contains(const std::set<HexCoordinate>& set, HexCoordinate c) { return set.contains(c); }

class VisionRulesTest : public RulesWorld {};

// The extra hex of sight needs four things at once: the local player's id, a walk in progress, the
// explorer playstyle and tier 3. The test supplies them step by step, then takes away the tier and
// the playstyle in turn.
TEST_F(VisionRulesTest, TheRadiusGrowsOnlyForTheLocalWalkerAtExplorerTierThree) {
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 300, 3, 0);
  addPlayer(player("rival", 5, 10, true));
  // The mastery is one value on the engine, not one per player. This rival is walking while it
  // stands at explorer tier 3, so only the check on the id keeps his radius at 2.
  updatePlayer("rival", [](PlayerState& p) { p.activeStride = walkOn({0, 0}); });
  EXPECT_EQ(engine.effectiveVisionRadius("rival"), 2);

  addPlayer(player(local));
  EXPECT_EQ(engine.effectiveVisionRadius(local), 2);
  updatePlayer(local, [](PlayerState& p) { p.activeStride = walkOn({0, 0}); });
  EXPECT_EQ(engine.effectiveVisionRadius(local), 3);
  // A base passed by the caller takes the place of the engine's radius, and the perk is then added
  // on top: 4 + 1 = 5.
  EXPECT_EQ(engine.effectiveVisionRadius(local, 4), 5);

  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 150, 2, 0);
  EXPECT_EQ(engine.effectiveVisionRadius(local), 2);
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::builder, 300, 3, 0);
  EXPECT_EQ(engine.effectiveVisionRadius(local), 2);
  // The mastery is still builder here, so the new engine radius comes back bare, as 4 and not 5.
  engine.visionRadius() = 4;
  EXPECT_EQ(engine.effectiveVisionRadius(local), 4);
}

TEST_F(VisionRulesTest, RevealingOnAnEmptyMapStoresNineteenDiscoveredWildTiles) {
  // The radius is the default 2, so the disc is 1 + 6 + 12 = 19 cells. No record exists for "p":
  // revealing marks the tiles with the id alone and must not create a player on the way.
  engine.revealVisionRadius({10, 10}, "p");
  EXPECT_EQ(engine.tiles().size(), 19u);
  for (const HexTile& t : engine.tiles()) {
    EXPECT_TRUE(t.discoveredByPlayerIDs.contains("p"));
    EXPECT_TRUE(t.ownership.isWild());
    EXPECT_LE(t.coordinate().distance({10, 10}), 2);
  }
  // The player's own discovered set is not touched.
  EXPECT_TRUE(engine.players().empty());
  // A negative radius reveals nothing.
  engine.visionRadius() = -1;
  // This centre lies far from the first disc, so even one revealed cell would be a new tile and
  // push the count past 19.
  engine.revealVisionRadius({40, 40}, "p");
  EXPECT_EQ(engine.tiles().size(), 19u);
}

TEST_F(VisionRulesTest, NothingIsVisibleBeforeTheHomeBaseIsPlaced) {
  addPlayer(player("p"));
  // The fixture leaves the home base unplaced unless placeWorld() is called. Owning land is not
  // enough without it, and the query must also return before it stores neighbouring tiles, hence
  // the count of 1 below.
  put(ownedTile({0, 0}, "p"));
  EXPECT_TRUE(engine.discoveredTiles("p").empty());
  EXPECT_EQ(engine.tiles().size(), 1u);
}

TEST_F(VisionRulesTest, AScoutGuildWidensSightAroundTheHomeBaseOnly) {
  placeWorld();
  addPlayer(player("p"));
  HexTile base = ownedTile({0, 0}, "p");
  base.isHomeBase = true;
  base.baseImprovement = HomeBaseImprovement::scoutGuild;
  // From structure tier 3 the guild adds 2 to the base radius of 2, giving 4. Below that it adds
  // 1, giving 3, which the second half checks.
  base.structureTier = 3;
  put(base);
  put(ownedTile({20, 0}, "p"));
  std::set<HexCoordinate> seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  std::set<HexCoordinate> expected = within({0, 0}, 4);
  // The outpost is 20 hexes away, so its disc and the one at home cannot overlap. If the guild
  // widened the outpost too, the extra ring would show up as cells outside the expected set.
  const std::set<HexCoordinate> outpost = within({20, 0}, 2);
  expected.insert(outpost.begin(), outpost.end());
  EXPECT_EQ(seen, expected);

  base.structureTier = 2;
  // The first query has already stored the tiles out to distance 4. Getting only radius 3 now
  // shows that sight is worked out anew from the territory, not read from the tiles an earlier
  // query left behind.
  put(base);
  seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  expected = within({0, 0}, 3);
  expected.insert(outpost.begin(), outpost.end());
  EXPECT_EQ(seen, expected);
}

TEST_F(VisionRulesTest, TheListIsSortedUniqueAndStoresTheTilesAtTheEdgeOfSight) {
  placeWorld();
  addPlayer(player("p"));
  put(ownedTile({0, 0}, "p"));
  // The two centres are neighbours, so their discs share 14 cells: 19 + 19 - 14 = 24 distinct
  // cells. A list that simply joined both discs would have 38 entries.
  put(ownedTile({1, 0}, "p"));
  const std::vector<HexTile> seen = engine.discoveredTiles("p");
  std::set<HexCoordinate> expected = within({0, 0}, 2);
  const std::set<HexCoordinate> second = within({1, 0}, 2);
  expected.insert(second.begin(), second.end());
  // This count is what catches duplicates, because the comparison of sets further down would
  // swallow them.
  ASSERT_EQ(seen.size(), expected.size());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end(),
                             [](const HexTile& a, const HexTile& b) { return a.coordinate() < b.coordinate(); }));
  EXPECT_EQ(visionCoordinatesOf(seen), expected);
  for (HexCoordinate c : expected) EXPECT_NE(engine.tiles().find(c), nullptr);
  // An explicit base radius replaces the engine's.
  EXPECT_EQ(engine.discoveredTiles("p", 0).size(), 2u);
}

// A territory whose overlapping sight runs to far more cells than it holds
// (scattered rows, a scout guild at home, a coalition ally's land beside it)
// lists each cell in sight once, sorted, as a small one does.
TEST_F(VisionRulesTest, ALargeTerritorysSightIsEveryCellInReachOnceInOrder) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(player("ally", 5, 10, true));
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, std::string(local), "ally");
  std::set<HexCoordinate> expected;
  for (std::int64_t q = 0; q < 120; ++q) {
    // Every seventh column, from q = 0, holds a tile in each third row only, and the rest are
    // full. That makes 18 * 20 + 102 * 60 = 6480 tiles whose discs overlap by differing amounts
    // and reach past the ragged edges.
    for (std::int64_t r = 0; r < 60; r += (q % 7 == 0 ? 3 : 1)) {
      put(ownedTile({q, r}, std::string(local)));
      const std::set<HexCoordinate> cells = within({q, r}, 2);
      expected.insert(cells.begin(), cells.end());
    }
  }
  // {60, 30} already belongs to the grid, since 60 is not a multiple of 7. The home base therefore
  // takes the place of a plain tile and adds only its wider disc of radius 3.
  HexTile home = ownedTile({60, 30}, std::string(local));
  home.isHomeBase = true;
  home.baseImprovement = HomeBaseImprovement::scoutGuild;
  put(home);
  const std::set<HexCoordinate> guild = within({60, 30}, 3);
  expected.insert(guild.begin(), guild.end());
  for (std::int64_t q = 130; q < 190; ++q) {
    for (std::int64_t r = 0; r < 40; ++r) {
      put(ownedTile({q, r}, "ally"));
      const std::set<HexCoordinate> cells = within({q, r}, 2);
      expected.insert(cells.begin(), cells.end());
    }
  }
  const std::vector<HexCoordinate> seen = engine.discoveredCoordinates(std::string(local), std::nullopt);
  // The three checks work together: equal sets mean no cell is missing or extra, equal sizes mean
  // none is repeated, and the last one covers the order.
  EXPECT_EQ(std::set<HexCoordinate>(seen.begin(), seen.end()), expected);
  EXPECT_EQ(seen.size(), expected.size());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// Every coordinate the rules put in sight, gathered plainly from the
// engine's public state.
std::vector<HexCoordinate> plainSight(const GameWorldEngine& engine, const std::string& forPlayer,
                                      std::optional<std::int64_t> baseRadius) {
  if (!engine.hasPlacedHomeBase()) return {};
  // The result already holds the explorer's extra hex when it applies, so nothing below may add it
  // a second time.
  const std::int64_t radius = engine.effectiveVisionRadius(forPlayer, baseRadius);
  std::set<HexCoordinate> seen;
  const auto addWithin = [&](HexCoordinate c, std::int64_t reach) {
    for (HexCoordinate cell : c.hexesWithin(reach)) seen.insert(cell);
  };
  const auto tilesOf = [&](const std::string& owner) {
    std::vector<const HexTile*> out;
    for (const HexTile& t : engine.tiles()) {
      if (t.ownership.ownerID() == owner) out.push_back(&t);
    }
    return out;
  };
  for (const HexTile* t : tilesOf(forPlayer)) {
    const bool guild = t->isHomeBase && t->baseImprovement == HomeBaseImprovement::scoutGuild;
    // Only a guild on the home base widens sight, by 2 from tier 3 and by 1 below it. With a
    // radius of 2, a tier 2 guild reaches 3.
    addWithin(t->coordinate(), radius + (guild ? (t->structureTier >= 3 ? 2 : 1) : 0));
  }
  for (const std::string& id : engine.knownRelationFactionIDs()) {
    // Relations are looked up from the local player's side whichever player is asked for, so the
    // sight of another player also takes in the local player's coalition allies.
    if (engine.diplomaticRelation(local, id) != DiplomaticRelation::coalitionAlly) continue;
    // Allied land is seen with the viewer's own radius, and a scout guild on an ally's home base
    // adds nothing here.
    for (const HexTile* t : tilesOf(id)) addWithin(t->coordinate(), radius);
    // An ally can own tiles and have relations without a player record. Without this check at()
    // would throw for such an id.
    if (engine.players().contains(id)) {
      const auto& memory = engine.players().at(id).discoveredCoordinates;
      seen.insert(memory.begin(), memory.end());
    }
  }
  if (engine.players().contains(forPlayer)) {
    const PlayerState& p = engine.players().at(forPlayer);
    seen.insert(p.discoveredCoordinates.begin(), p.discoveredCoordinates.end());
    seen.insert(p.footstepVisitedCoordinates.begin(), p.footstepVisitedCoordinates.end());
    if (p.activeStride) {
      // Hexes on the path are seen singly, with no disc around them. Only the explorer master
      // below also sees around the current tile.
      seen.insert(p.activeStride->pathCoordinates.begin(), p.activeStride->pathCoordinates.end());
      const auto& mastery = engine.playstyleMastery();
      if (forPlayer == local && mastery && mastery->playstyle == Playstyle::explorer && mastery->tier >= 3) {
        addWithin(p.activeStride->currentTile, radius);
      }
    }
  }
  for (const HexTile& t : engine.tiles()) {
    const std::optional<std::string> owner = t.ownership.ownerID();
    // An owner counts as a computer if it has a faction record or if its player record says so. An
    // id with neither falls through both checks and is treated as human, so its tiles are seen at
    // any distance.
    if (!owner || engine.aiFactions().contains(*owner)) continue;
    if (engine.players().contains(*owner) && engine.players().at(*owner).isAI) continue;
    seen.insert(t.coordinate());
  }
  // The raiders are collected before their tiles are added, so the loop does not grow the set it
  // walks. One pass is enough, as the tiles added belong to raiders already on the list and cannot
  // bring in another.
  std::set<std::string> raiders;
  for (HexCoordinate c : seen) {
    const HexTile* t = engine.tiles().find(c);
    if (t && t->ownership.ownerID() && engine.isRaiderFaction(*t->ownership.ownerID())) {
      raiders.insert(*t->ownership.ownerID());
    }
  }
  for (const std::string& raider : raiders) {
    for (const HexTile* t : tilesOf(raider)) seen.insert(t->coordinate());
  }
  return {seen.begin(), seen.end()};
}

// Seeded worlds that mix every source of sight (own territory with and
// without a scout guild, coalition allies' land and memory, a pact
// partner's that stays hidden, the player's memory, footsteps and walk,
// explorer sight, human and computer rivals, raiders in and out of sight)
// around places on both sides of zero and a million hexes apart: the list
// is the plain gather's, in the same order, with no slack.
TEST_F(VisionRulesTest, TheSightOfRandomWorldsIsThePlainGathersInOrder) {
  const std::vector<HexCoordinate> origins = {{0, 0}, {-40, -40}, {17, -17}, {1000000, -1000000}, {-1000000, 3}};
  engine.aiFactions().insert_or_assign(
      "horde", AIFaction("horde", "Ashfall Raiders", AIArchetype::raiderHorde, "#000000", {0, 0}));
  engine.aiFactions().insert_or_assign(
      "rival-ai", AIFaction("rival-ai", "Solaris", AIArchetype::ambitiousConqueror, "#EF4444", {0, 0}));
  // An empty world first: placed, with nothing in it.
  placeWorld();
  EXPECT_TRUE(engine.discoveredCoordinates(local, std::nullopt).empty());

  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Each seed starts its own generator, so the draws of one world do not depend on how many the
    // worlds before it used.
    std::mt19937_64 random(seed);
    // Restoring an empty snapshot drops the world of the previous seed. Placing the home base and
    // adding the two factions must come after it.
    engine.restore(GameWorldSnapshot{});
    placeWorld();
    engine.aiFactions().insert_or_assign(
        "horde", AIFaction("horde", "Ashfall Raiders", AIArchetype::raiderHorde, "#000000", {0, 0}));
    engine.aiFactions().insert_or_assign(
        "rival-ai", AIFaction("rival-ai", "Solaris", AIArchetype::ambitiousConqueror, "#EF4444", {0, 0}));
    engine.visionRadius() = static_cast<std::int64_t>(random() % 4);
    const auto pick = [&] {
      const HexCoordinate o = origins[random() % origins.size()];
      // Each offset runs from -12 to 12, so places around one origin lie close enough for discs
      // and owners to meet, while the origins at a million stay far from the rest.
      return HexCoordinate(o.q + static_cast<std::int64_t>(random() % 25) - 12,
                           o.r + static_cast<std::int64_t>(random() % 25) - 12);
    };
    const auto some = [&](std::size_t most) {
      std::set<HexCoordinate> out;
      // Up to `most` cells are drawn, possibly none. Repeated picks collapse in the set, so the
      // result can be smaller than the number drawn.
      for (std::size_t n = random() % (most + 1); n > 0; --n) out.insert(pick());
      return out;
    };
    // "ghost" and "rival-ai" own tiles below but get no player record here, while "ai_raider_7"
    // has a record but no faction entry. Together they cover each way an owner can be known.
    for (const auto& [id, isAI] : std::vector<std::pair<std::string, bool>>{
             {local, false}, {"ally", true}, {"pact", true}, {"human", false}, {"bot", true}, {"horde", true},
             {"ai_raider_7", true}}) {
      addPlayer(player(id, 5, 10, isAI));
      updatePlayer(id, [&](PlayerState& p) { p.discoveredCoordinates = some(6); });
    }
    engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, local, "ally");
    engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "pact");
    for (const std::string& owner :
         {local, std::string("ally"), std::string("pact"), std::string("human"), std::string("ghost"),
          std::string("bot"), std::string("rival-ai"), std::string("horde"), std::string("ai_raider_7")}) {
      for (HexCoordinate c : some(owner == local ? 40 : 8)) put(ownedTile(c, owner));
    }
    for (HexCoordinate c : some(10)) {
      if (!engine.tiles().contains(c)) put(wildTile(c));
    }
    // A home base, with or without a scout guild, and a guild off the home base.
    std::vector<HexCoordinate> owned;
    // Owners are put one after another and may land on the same hex, where the later one wins. The
    // local player's land is therefore read back from the engine, not taken from what was drawn.
    for (const HexTile& t : engine.ownedTileView(local)) owned.push_back(t.coordinate());
    // Two tiles are needed so that the first and the last are different. With only one, the
    // outpost would be the home base itself.
    if (owned.size() >= 2) {
      HexTile home = stored(owned.front());
      home.isHomeBase = true;
      home.baseImprovement = random() % 3 == 0 ? std::nullopt : std::optional(HomeBaseImprovement::scoutGuild);
      home.structureTier = static_cast<std::int64_t>(random() % 4);
      put(home);
      HexTile outpost = stored(owned.back());
      outpost.baseImprovement = HomeBaseImprovement::scoutGuild;
      put(outpost);
    }
    updatePlayer(local, [&](PlayerState& p) {
      p.footstepVisitedCoordinates = some(6);
      // This leaves only the lambda. The footsteps are already set, so about half the worlds have
      // footsteps without a walk.
      if (random() % 2 == 0) return;
      StrideSession walk = walkOn(pick());
      for (HexCoordinate c : some(5)) walk.pathCoordinates.push_back(c);
      walk.currentTile = pick();
      p.activeStride = walk;
    });
    engine.playstyleMastery() = random() % 2 == 0 ? std::optional(PlaystyleMasteryState(Playstyle::explorer, 300, 3, 0))
                                                  : std::nullopt;
    const std::optional<std::int64_t> base =
        random() % 3 == 0 ? std::optional<std::int64_t>(static_cast<std::int64_t>(random() % 3)) : std::nullopt;
    // The second view is not the local player's, so it shows that explorer sight stays with the
    // local player while the coalition's sight is still shared.
    for (const std::string& forPlayer : {local, std::string("human")}) {
      const std::vector<HexCoordinate> seen = engine.discoveredCoordinates(forPlayer, base);
      EXPECT_EQ(seen, plainSight(engine, forPlayer, base)) << forPlayer;
      EXPECT_EQ(seen.capacity(), seen.size());
    }
  }
}

TEST_F(VisionRulesTest, HumanRivalsAreSeenAnywhereAndComputerRivalsOnlyInSight) {
  placeWorld();
  addPlayer(player("p"));
  addPlayer(player("human"));
  addPlayer(player("bot", 5, 10, true));
  put(ownedTile({0, 0}, "p"));
  put(ownedTile({30, 30}, "human"));
  put(ownedTile({31, 30}, "ghost"));  // no record: counts as human
  put(ownedTile({-30, 30}, "bot"));
  // {1, 1} is two hexes from {0, 0}, because q and r of the same sign add up, so it sits on the
  // edge of sight. Seeing it must not reveal the bot's other tile, as it would for a raider.
  put(ownedTile({1, 1}, "bot"));
  // This rival has only a faction record and no player record, which is enough to make it a
  // computer and keep its distant tile hidden.
  engine.aiFactions().insert_or_assign(
      "rival-ai", AIFaction("rival-ai", "Solaris", AIArchetype::ambitiousConqueror, "#EF4444", {0, 0}));
  put(ownedTile({-20, -20}, "rival-ai"));
  const std::set<HexCoordinate> seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  EXPECT_TRUE(contains(seen, {30, 30}));
  EXPECT_TRUE(contains(seen, {31, 30}));
  EXPECT_TRUE(contains(seen, {1, 1}));
  EXPECT_FALSE(contains(seen, {-30, 30}));
  EXPECT_FALSE(contains(seen, {-20, -20}));
  // Another human's tile is not widened by sight.
  EXPECT_FALSE(contains(seen, {30, 31}));
}

TEST_F(VisionRulesTest, OneRaiderTileInSightRevealsEveryTileOfThatRaider) {
  placeWorld();
  addPlayer(player("p"));
  put(ownedTile({0, 0}, "p"));
  // A raider known by its record, and one known only by its id prefix.
  engine.aiFactions().insert_or_assign(
      "horde", AIFaction("horde", "Ashfall Raiders", AIArchetype::raiderHorde, "#000000", {0, 0}));
  addPlayer(player("horde", 1, 10, true));
  // Distance 2 is the last ring of sight, so this tile alone has to bring in the one at {40, 40}.
  put(ownedTile({2, 0}, "horde"));
  put(ownedTile({40, 40}, "horde"));
  addPlayer(player("ai_raider_7", 1, 10, true));
  put(ownedTile({50, 50}, "ai_raider_7"));
  std::set<HexCoordinate> seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  EXPECT_TRUE(contains(seen, {40, 40}));
  EXPECT_FALSE(contains(seen, {50, 50}));  // none of its tiles in sight yet

  put(ownedTile({0, 2}, "ai_raider_7"));
  seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  EXPECT_TRUE(contains(seen, {50, 50}));
  // Only the raider's own tiles are added, not their surroundings.
  EXPECT_FALSE(contains(seen, {50, 51}));
}

TEST_F(VisionRulesTest, CoalitionAlliesShareSightAndMemoryButPactPartnersDoNot) {
  placeWorld();
  addPlayer(player("p"));
  addPlayer(player("ally", 5, 10, true));
  addPlayer(player("pact", 5, 10, true));
  put(ownedTile({0, 0}, "p"));
  put(ownedTile({30, 0}, "ally"));
  put(ownedTile({-30, 0}, "pact"));
  updatePlayer("ally", [](PlayerState& s) { s.discoveredCoordinates = {{60, 60}}; });
  updatePlayer("pact", [](PlayerState& s) { s.discoveredCoordinates = {{-60, -60}}; });
  // The relations belong to the engine's local player, while the sight is asked for "p". Sharing
  // depends on the former.
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, std::string(GameWorldEngine::localPlayerID), "ally");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, std::string(GameWorldEngine::localPlayerID), "pact");
  const std::set<HexCoordinate> seen = visionCoordinatesOf(engine.discoveredTiles("p"));
  for (HexCoordinate c : within({30, 0}, 2)) EXPECT_TRUE(contains(seen, c)) << c.description();
  EXPECT_TRUE(contains(seen, {60, 60}));
  EXPECT_FALSE(contains(seen, {-30, 0}));
  EXPECT_FALSE(contains(seen, {-60, -60}));
}

TEST_F(VisionRulesTest, ThePlayersMemoryAndWalkAreInSight) {
  placeWorld();
  addPlayer(player(local));
  // The player owns no land, so all sight comes from his record: one remembered cell, one footstep
  // and two path cells, four in total with nothing around them.
  updatePlayer(local, [](PlayerState& s) {
    s.discoveredCoordinates = {{10, 0}};
    s.footstepVisitedCoordinates = {{0, 10}};
    StrideSession walk = walkOn({-10, 0});
    walk.pathCoordinates = {{-10, 0}, {-11, 0}};
    walk.currentTile = {-11, 0};
    s.activeStride = walk;
  });
  std::set<HexCoordinate> seen = visionCoordinatesOf(engine.discoveredTiles(local));
  EXPECT_EQ(seen, (std::set<HexCoordinate>{{10, 0}, {0, 10}, {-10, 0}, {-11, 0}}));

  // An explorer master also sees around where he stands.
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 300, 3, 0);
  seen = visionCoordinatesOf(engine.discoveredTiles(local));
  for (HexCoordinate c : within({-11, 0}, 3)) EXPECT_TRUE(contains(seen, c)) << c.description();
  // The disc of radius 2 + 1 = 3 has 37 cells and already covers both path cells. The remembered
  // cell and the footstep lie outside it, which gives 39.
  EXPECT_EQ(seen.size(), within({-11, 0}, 3).size() + 2);
}

TEST_F(VisionRulesTest, GeographyLeavesOwnedTilesAloneUnlessAllowed) {
  addPlayer(player("p"));
  HexTile t = ownedTile({3, 3}, "p", 3, ResourceBundle(1, 0, 0));
  t.biome = TerrainBiome::grassland;
  put(t);
  engine.setPlayerResources("p", ResourceBundle(1, 0, 0));
  // With the last argument false the owned tile must stay as it was in every field, so the whole
  // tile is compared along with the owner's totals.
  engine.updateTileGeographyBiome({3, 3}, TerrainBiome::desert, std::nullopt, false);
  EXPECT_EQ(stored({3, 3}), t);
  EXPECT_EQ(engine.resources("p"), ResourceBundle(1, 0, 0));

  engine.updateTileGeographyBiome({3, 3}, TerrainBiome::lakeAndRiver, std::nullopt, true);
  const HexTile& now = stored({3, 3});
  EXPECT_EQ(now.biome, TerrainBiome::lakeAndRiver);
  // The expected resources come from the same classification the engine applies, so the test does
  // not depend on what a biome yields.
  HexTile expected = t;
  expected.applyClassifiedBiome(TerrainBiome::lakeAndRiver);
  EXPECT_EQ(now.naturalResources, expected.naturalResources);
  ResourceBundle totals(1, 0, 0);
  // The owner's totals trade the tile's old resources for the new ones. Here the old 1 was all he
  // had, so exactly the new tile's resources remain.
  totals.subtract(ResourceBundle(1, 0, 0));
  totals.add(expected.naturalResources);
  EXPECT_EQ(engine.resources("p"), totals);
}

TEST_F(VisionRulesTest, GeographyThatChangesNothingStoresNothing) {
  const HexCoordinate c{4, 4};
  const HexTile generated = engine.tile(c);
  engine.updateTileGeographyBiome(c, generated.biome, std::nullopt, false);
  // Classifying a tile with the biome it already has may still give other resources than the
  // generator did. Both outcomes are accepted, and the branch picks the one that holds for this
  // coordinate.
  HexTile classified = generated;
  classified.applyClassifiedBiome(generated.biome);
  if (classified.naturalResources == generated.naturalResources) {
    EXPECT_EQ(stored(c), generated);
  } else {
    EXPECT_EQ(stored(c), classified);
  }
  EXPECT_TRUE(engine.playerResources().empty());
}

TEST_F(VisionRulesTest, LockingPreviewTerrainMovesTheOwnersTotalsByTheDifference) {
  addPlayer(player("p"));
  put(ownedTile({3, 3}, "p", 3, ResourceBundle(2, 1, 0)));
  engine.setPlayerResources("p", ResourceBundle(5, 5, 5));
  engine.lockPreviewTileTerrain({3, 3}, TerrainBiome::beach, ResourceBundle(0, 0, 4));
  EXPECT_EQ(stored({3, 3}).biome, TerrainBiome::beach);
  EXPECT_EQ(stored({3, 3}).naturalResources, ResourceBundle(0, 0, 4));
  // Each total loses the old amount and gains the new one: 5 - 2 + 0 = 3, 5 - 1 + 0 = 4 and 5 - 0
  // + 4 = 9.
  EXPECT_EQ(engine.resources("p"), ResourceBundle(3, 4, 9));

  // A wild tile takes the terrain and nobody's totals move.
  engine.lockPreviewTileTerrain({8, 8}, TerrainBiome::swamp, ResourceBundle(1, 1, 1));
  EXPECT_EQ(stored({8, 8}).biome, TerrainBiome::swamp);
  // The single entry is still that of "p", so locking a tile without an owner opened no new
  // account.
  EXPECT_EQ(engine.playerResources().size(), 1u);
}

}  // namespace
}  // namespace tilora
