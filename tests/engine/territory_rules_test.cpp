// Territory queries and first contact.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Keeps the order of the tiles, so comparing the result checks sorting as well as membership.
std::vector<HexCoordinate> territoryCoordinatesOf(const std::vector<HexTile>& tiles) {
  std::vector<HexCoordinate> out;
  for (const HexTile& t : tiles) out.push_back(t.coordinate());
  return out;
}

// Places no world by itself; a test that needs a home base calls placeWorld, and the others build
// their territory tile by tile.
class TerritoryRulesTest : public RulesWorld {};

// LR decides first, then attack level, both highest first. The two tiles of 5 LR are split by the
// attack level of (4, 6), and both come before the 3 LR at (6, 5) although that was stored first.
TEST_F(TerritoryRulesTest, AdjacentOwnedTilesComeStrongestFirstThenByAttack) {
  addPlayer(player("p"));
  const HexCoordinate c{5, 5};
  put(ownedTile({6, 5}, "p", 3));
  put(ownedTile({5, 6}, "p", 5));
  HexTile sharp = ownedTile({4, 6}, "p", 5);
  sharp.attackLevel = 1;
  put(sharp);
  put(ownedTile({7, 5}, "p", 9));  // two hexes away
  put(ownedTile({4, 5}, "rival", 9));
  EXPECT_EQ(territoryCoordinatesOf(engine.adjacentOwnedTiles("p", c)),
            (std::vector<HexCoordinate>{{4, 6}, {5, 6}, {6, 5}}));
  // Full ties keep the q, then r order.
  put(ownedTile({5, 4}, "p", 3));
  EXPECT_EQ(territoryCoordinatesOf(engine.adjacentOwnedTiles("p", c)),
            (std::vector<HexCoordinate>{{4, 6}, {5, 6}, {5, 4}, {6, 5}}));
  // Nothing is generated.
  EXPECT_EQ(engine.tiles().find({5, 5}), nullptr);
}

// Distance is measured to the nearest owned tile: (8, 0) is 8 hexes from one and 2 from the other,
// giving 2. Without any tile there is no distance at all, rather than 0.
TEST_F(TerritoryRulesTest, DistancesAndAdjacencyToTheTerritory) {
  addPlayer(player("p"));
  EXPECT_FALSE(engine.minDistanceToOwned({0, 0}, "p").has_value());
  EXPECT_FALSE(engine.isAdjacentToOwnedTile({0, 0}, "p"));
  put(ownedTile({0, 0}, "p"));
  put(ownedTile({10, 0}, "p"));
  EXPECT_EQ(engine.minDistanceToOwned({0, 0}, "p"), 0);
  EXPECT_EQ(engine.minDistanceToOwned({3, 0}, "p"), 3);
  EXPECT_EQ(engine.minDistanceToOwned({8, 0}, "p"), 2);
  // Standing on an owned tile is distance 0, which doesn't count as being adjacent to it.
  EXPECT_FALSE(engine.isAdjacentToOwnedTile({0, 0}, "p"));
  EXPECT_TRUE(engine.isAdjacentToOwnedTile({1, 0}, "p"));
  EXPECT_TRUE(engine.isAdjacentToOwnedTile({10, -1}, "p"));
  EXPECT_FALSE(engine.isAdjacentToOwnedTile({2, 0}, "p"));
}

// The two owned tiles share the neighbours (0, 1) and (1, -1), which must come out once. Unlike
// adjacentOwnedTiles, this query also stores the wild tiles it lists.
TEST_F(TerritoryRulesTest, TheFrontierListsEachWildNeighbourOnceAndStoresThem) {
  addPlayer(player("p"));
  put(ownedTile({0, 0}, "p"));
  put(ownedTile({1, 0}, "p"));
  put(ownedTile({0, -1}, "rival"));
  const std::vector<HexTile> frontier = engine.adjacentWildTiles("p");
  // The union of both rings less the two owned tiles and the rival's.
  std::set<HexCoordinate> expected;
  // The set merges the shared neighbours and gives the sorted order expected of the query: 10
  // distinct hexes, 7 once the owned and rival tiles are erased.
  for (HexCoordinate c : HexCoordinate(0, 0).neighbors()) expected.insert(c);
  for (HexCoordinate c : HexCoordinate(1, 0).neighbors()) expected.insert(c);
  expected.erase({0, 0});
  expected.erase({1, 0});
  expected.erase({0, -1});
  EXPECT_EQ(territoryCoordinatesOf(frontier), std::vector<HexCoordinate>(expected.begin(), expected.end()));
  for (HexCoordinate c : expected) EXPECT_NE(engine.tiles().find(c), nullptr);
  EXPECT_EQ(territoryCoordinatesOf(engine.frontierTiles("p")), territoryCoordinatesOf(frontier));
}

// Owning a tile isn't enough: until placeWorld has run, the list is empty. Afterwards it holds (0,
// 0) and its six neighbours.
TEST_F(TerritoryRulesTest, OwnedAndFrontierTilesWaitForTheHomeBase) {
  addPlayer(player("p"));
  put(ownedTile({0, 0}, "p"));
  EXPECT_TRUE(engine.ownedAndAdjacentWildTiles("p").empty());
  placeWorld();
  const std::vector<HexTile> all = engine.ownedAndFrontierTiles("p");
  std::vector<HexCoordinate> expected = HexCoordinate(0, 0).hexesWithin(1);
  // The query returns sorted coordinates, so the expected ones are brought into the same order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(territoryCoordinatesOf(all), expected);
}

// Off a walk, a capture needs an owned neighbour able to send 1 LR and keep 1. The player's
// reserve starts at 0, so the first half passes on tile strength alone.
TEST_F(TerritoryRulesTest, ReachAndCaptureFollowTheWalkOrTheNeighbours) {
  addPlayer(player("p", 0));
  put(ownedTile({0, 0}, "p", 1));
  put(ownedTile({1, -1}, "p", 5));
  const HexCoordinate target{1, 0};  // next to both
  EXPECT_TRUE(engine.canPlayerReach("p", target));
  EXPECT_FALSE(engine.canPlayerReach("p", {5, 5}));
  EXPECT_TRUE(engine.canPlayerCaptureFromAdjacentTile("p", target));
  // A preferred source of 1 LR is the only one tried.
  EXPECT_FALSE(engine.canPlayerCaptureFromAdjacentTile("p", target, HexCoordinate{0, 0}));
  // Naming the 5 LR tile works where the 1 LR tile failed; the engine doesn't fall back on a
  // stronger neighbour when a source is named.
  EXPECT_TRUE(engine.canPlayerCaptureFromAdjacentTile("p", target, HexCoordinate{1, -1}));
  // A preferred source not next to the target, or not owned.
  EXPECT_FALSE(engine.canPlayerCaptureFromAdjacentTile("p", {2, 0}, HexCoordinate{1, -1}));
  // This source does touch the target, so the missing ownership is what refuses it.
  EXPECT_FALSE(engine.canPlayerCaptureFromAdjacentTile("p", target, HexCoordinate{2, -1}));

  // A walker standing on a far tile: his reserve decides, not his tiles.
  const HexCoordinate far{9, 9};
  updatePlayer("p", [&](PlayerState& s) { s.activeStride = walkOn(far); });
  EXPECT_TRUE(engine.canPlayerReach("p", far));
  // Reaching the tile underfoot costs nothing, but capturing it needs at least 1 LR in reserve.
  EXPECT_FALSE(engine.canPlayerCaptureFromAdjacentTile("p", far));
  updatePlayer("p", [](PlayerState& s) { s.lrBalance = 1; });
  // The named source is nowhere near the far tile, which shows that a walker's capture ignores it.
  EXPECT_TRUE(engine.canPlayerCaptureFromAdjacentTile("p", far, HexCoordinate{0, 0}));
  // Unknown players reach and capture nothing.
  EXPECT_FALSE(engine.canPlayerReach("stranger", target));
  EXPECT_FALSE(engine.canPlayerCaptureFromAdjacentTile("stranger", target));
}

// Reach is the rival's region radius plus 1, measured from the region's centre. At (6, 0) the
// claim is 4 hexes away and misses; at (7, 0) it is 3 away and counts.
TEST_F(TerritoryRulesTest, ALocalClaimWithinReachMeetsARivalOnce) {
  addPlayer(player(local));
  addPlayer(player("rival", 5, 10, true));
  put(ownedTile({10, 0}, "rival"));  // region radius 2.0: reach 3
  engine.evaluateFirstContactProximity({6, 0}, local);
  EXPECT_TRUE(engine.encounteredFactionIDs().empty());
  EXPECT_FALSE(engine.latestFirstContactRival().has_value());

  engine.evaluateFirstContactProximity({7, 0}, local);
  EXPECT_EQ(engine.encounteredFactionIDs(), (std::set<std::string>{"rival"}));
  ASSERT_TRUE(engine.latestFirstContactRival().has_value());
  EXPECT_EQ(*engine.latestFirstContactRival(),
            (GameWorldEngine::FirstContactRival{"rival", "Name of rival", {10, 0}}));
  // A rival with no earlier relation starts out neutral.
  EXPECT_EQ(engine.diplomaticRelations().at("rival"), DiplomaticRelation::neutral);

  // Clears only the pending notice. The rival stays in the encountered set, so the closer claim
  // below raises no second contact and leaves the hostile relation as it is.
  engine.clearLatestFirstContact();
  EXPECT_FALSE(engine.latestFirstContactRival().has_value());
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), "rival");
  engine.evaluateFirstContactProximity({9, 0}, local);
  EXPECT_FALSE(engine.latestFirstContactRival().has_value());
  EXPECT_EQ(engine.diplomaticRelations().at("rival"), DiplomaticRelation::hostile);
}

TEST_F(TerritoryRulesTest, AnExistingRelationIsKeptAtFirstContact) {
  addPlayer(player(local));
  addPlayer(player("rival"));
  put(ownedTile({10, 0}, "rival"));
  // Set before the two have met: contact must add the rival to the encountered set without
  // resetting the pact to neutral.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, std::string(GameWorldEngine::localPlayerID), "rival");
  engine.evaluateFirstContactProximity({8, 0}, local);
  EXPECT_TRUE(engine.encounteredFactionIDs().contains("rival"));
  EXPECT_EQ(engine.diplomaticRelations().at("rival"), DiplomaticRelation::pact);
}

// Without rounding up, the reach would be 3.5 and the claim at (5, 0), 4 hexes from the centre,
// would miss.
TEST_F(TerritoryRulesTest, AFractionalRegionRadiusRoundsUp) {
  addPlayer(player(local));
  addPlayer(player("rival"));
  // Centre (1, 0), mean distance 1, radius 2.5: reach 3 + 1 = 4.
  put(ownedTile({0, 0}, "rival"));
  put(ownedTile({2, 0}, "rival"));
  engine.evaluateFirstContactProximity({6, 0}, local);
  EXPECT_TRUE(engine.encounteredFactionIDs().empty());
  engine.evaluateFirstContactProximity({5, 0}, local);
  EXPECT_TRUE(engine.encounteredFactionIDs().contains("rival"));
  // The contact is placed at the centre of the region, here a hex the rival doesn't own.
  EXPECT_EQ(engine.latestFirstContactRival()->coordinate, (HexCoordinate{1, 0}));
}

// Both rivals stand 3 hexes from the claim, within reach, but a call reports one contact at most.
// Repeating the same claim passes over the rival already met and finds the next.
TEST_F(TerritoryRulesTest, PlayersWithoutTilesAreSkippedAndTheFirstMetStops) {
  addPlayer(player(local));
  addPlayer(player("a-empty"));
  addPlayer(player("b-rival"));
  addPlayer(player("c-rival"));
  put(ownedTile({3, 0}, "b-rival"));
  put(ownedTile({0, 3}, "c-rival"));
  engine.evaluateFirstContactProximity({0, 0}, local);
  EXPECT_EQ(engine.encounteredFactionIDs(), (std::set<std::string>{"b-rival"}));
  engine.evaluateFirstContactProximity({0, 0}, local);
  EXPECT_EQ(engine.encounteredFactionIDs(), (std::set<std::string>{"b-rival", "c-rival"}));
}

// When another player claims, the check turns round: the claimed tile is measured against the
// local player's region. One local tile gives a reach of 3, which (3, 0) just meets.
TEST_F(TerritoryRulesTest, ARivalClaimingNearTheLocalRegionBecomesMet) {
  addPlayer(player(local));
  addPlayer(player("rival"));
  put(ownedTile({0, 0}, local));
  put(ownedTile({4, 0}, "rival"));
  put(ownedTile({3, 0}, "rival"));  // the claimed tile, 3 hexes from the local centre
  engine.evaluateFirstContactProximity({3, 0}, "rival");
  EXPECT_TRUE(engine.encounteredFactionIDs().contains("rival"));
  // The rival's own region centre (rounded 3.5 -> 4).
  EXPECT_EQ(*engine.latestFirstContactRival(),
            (GameWorldEngine::FirstContactRival{"rival", "Name of rival", {4, 0}}));
  EXPECT_EQ(engine.diplomaticRelations().at("rival"), DiplomaticRelation::neutral);

  // Out of reach, unknown, or without a local region: nothing.
  addPlayer(player("far"));
  put(ownedTile({9, 0}, "far"));
  engine.evaluateFirstContactProximity({9, 0}, "far");
  // The claim at (1, 0) is well within reach, so the missing player record is what stops it.
  engine.evaluateFirstContactProximity({1, 0}, "stranger");
  EXPECT_FALSE(engine.encounteredFactionIDs().contains("far"));
  EXPECT_FALSE(engine.encounteredFactionIDs().contains("stranger"));
}

// With no tiles there is no centre to report, so the contact takes the claimed coordinate instead.
TEST_F(TerritoryRulesTest, ARivalWithoutARegionIsMetAtTheClaimedTile) {
  addPlayer(player(local));
  addPlayer(player("rival"));
  put(ownedTile({0, 0}, local));
  engine.evaluateFirstContactProximity({2, 0}, "rival");
  ASSERT_TRUE(engine.latestFirstContactRival().has_value());
  EXPECT_EQ(engine.latestFirstContactRival()->coordinate, (HexCoordinate{2, 0}));
}

// A claim by someone else is measured from the local region; with no local tile there is nothing
// to measure from and nobody is met.
TEST_F(TerritoryRulesTest, WithoutALocalRegionARivalClaimMeetsNobody) {
  addPlayer(player(local));
  addPlayer(player("rival"));
  put(ownedTile({1, 0}, "rival"));
  engine.evaluateFirstContactProximity({1, 0}, "rival");
  EXPECT_TRUE(engine.encounteredFactionIDs().empty());
}

}  // namespace
}  // namespace tilora
