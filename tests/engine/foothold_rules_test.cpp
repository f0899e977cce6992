// Footholds, the auto-claim switch and claiming the hex underfoot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using A = GameAction;

// Drives the foothold and auto-claim rules through dispatch, as a client's command would go, so a
// refused rule surfaces as the exception that expectRefusedUnchanged looks for. Only the visited
// helper reaches into the player directly.
class FootholdRulesTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
  }

  void start(const std::string& id, HexCoordinate c) { engine.dispatch(GameAction(A::StartStride{id, c})); }
  void step(const std::string& id, HexCoordinate c) { engine.dispatch(GameAction(A::StepStride{id, c})); }
  void end(const std::string& id) { engine.dispatch(GameAction(A::EndStride{id})); }
  void foothold(const std::string& id, HexCoordinate c) {
    engine.dispatch(GameAction(A::EstablishFootstepFoothold{id, c}));
  }
  void autoClaim(const std::string& id, bool on) { engine.dispatch(GameAction(A::ToggleStrideAutoClaim{id, on})); }
  void claimUnderfoot(const std::string& id) { engine.dispatch(GameAction(A::ClaimUnderfootTile{id})); }

  // Replaces the whole visited set without a walk. Tests use it to make hexes eligible without the
  // LR, discoveries and events that real steps would bring.
  void visited(const std::string& id, std::set<HexCoordinate> coordinates) {
    updatePlayer(id, [&](PlayerState& p) { p.footstepVisitedCoordinates = std::move(coordinates); });
  }
  std::int64_t balance(const std::string& id) const { return playerOf(id).lrBalance; }
};

const std::string walker = "walker";
const HexCoordinate origin{0, 0};
const HexCoordinate footholdEast{1, 0};

// Builds the expected event text. The price is passed in as text because a free foothold reads "0
// LR Mastery Perk" where a paid one reads "-1 LR".
std::string footholdLine(HexCoordinate at, const std::string& price, const ResourceBundle& collected) {
  std::string line = "\U0001F463 Established Couch Footstep Foothold at ";
  line.append(at.description()).append(" (").append(price).append(")! Collected ");
  line.append(collected.summaryText()).append(".");
  return line;
}

TEST_F(FootholdRulesTest, AHexWalkedThroughInScoutingModeCanBeClaimedLaterFromAnywhere) {
  addPlayer(player(walker, 3));
  put(ownedTile(origin, walker));
  const ResourceBundle eastResources(1, 2, 0);
  put(wildTile(footholdEast, eastResources));
  put(wildTile({2, 0}));

  start(walker, origin);
  // Must come before the first step. With auto-claim on, the wild hexes would be claimed underfoot
  // and nothing would be left to establish later.
  autoClaim(walker, false);
  step(walker, footholdEast);
  step(walker, {2, 0});

  // During the walk the foothold counts as a claim of the walk.
  foothold(walker, {2, 0});
  const StrideSession& walk = *playerOf(walker).activeStride;
  // Claiming moves the hex out of the walk's progress map and into its claimed set. The two steps
  // count as two discoveries and 2 LR earned; the starting hex adds nothing, and paying for the
  // foothold does not lower the earned figure.
  EXPECT_EQ(walk.tilesClaimedDuringStride, 1);
  EXPECT_TRUE(walk.claimedCoordinates.contains(HexCoordinate(2, 0)));
  EXPECT_FALSE(walk.walkProgressByCoordinate.contains(HexCoordinate(2, 0)));
  EXPECT_EQ(walk.newlyDiscoveredTilesCount, 2);
  EXPECT_EQ(walk.lrEarnedDuringStride, 2);
  end(walker);
  // Two new hexes, the foothold, the Trailhead bonus.
  EXPECT_EQ(balance(walker), 3 + 2 - 1 + 1);

  // After the walk, from home.
  EXPECT_TRUE(engine.canEstablishFootstepFoothold(walker, footholdEast));
  // Hex (2, 0) was visited too, but it became owned during the walk, so just one candidate
  // remains.
  ASSERT_EQ(engine.unestablishedFootholds(walker).size(), 1u);
  EXPECT_EQ(engine.unestablishedFootholds(walker).front().coordinate(), footholdEast);
  // Taken after the walk, when the first foothold has already paid out, so the difference checked
  // below is the bundle of this one hex.
  const ResourceBundle before = engine.resources(walker);
  foothold(walker, footholdEast);

  // The walk left 5 LR, and the foothold costs 1.
  EXPECT_EQ(balance(walker), 4);
  const HexTile& claimed = stored(footholdEast);
  EXPECT_EQ(claimed.ownership, TileOwnership::owned(walker));
  EXPECT_EQ(claimed.lr, 1);
  EXPECT_EQ(claimed.walkProgress, 1.0);
  ResourceBundle expected = before;
  expected.add(eastResources);
  EXPECT_EQ(engine.resources(walker), expected);
  // The claim uses up the visited mark but keeps the discovery, so the hex does not become
  // undiscovered again.
  EXPECT_FALSE(playerOf(walker).footstepVisitedCoordinates.contains(footholdEast));
  EXPECT_TRUE(playerOf(walker).discoveredCoordinates.contains(footholdEast));
  EXPECT_FALSE(engine.canEstablishFootstepFoothold(walker, footholdEast));
  EXPECT_TRUE(engine.unestablishedFootholds(walker).empty());
  EXPECT_EQ(lastEvent(), footholdLine(footholdEast, "-1 LR", eastResources));
}

TEST_F(FootholdRulesTest, TheLocalExplorerAtTierTwoGetsOneFreeFootholdPerWalkStart) {
  struct Case {
    std::string id;
    std::int64_t tier;
    std::vector<std::int64_t> costs;  // of three footholds, a walk starting before the third
  };
  // For the local explorer at tier 2 the first foothold is free, the second costs 1, and the walk
  // started before the third makes it free again. Tier 1 pays each time. So does walker at tier 3,
  // because the engine's single mastery state counts for the local player only.
  const std::vector<Case> cases = {
      {local, 2, {0, 1, 0}},
      {local, 1, {1, 1, 1}},
      {walker, 3, {1, 1, 1}},
  };
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " tier " + std::to_string(c.tier));
    // Going back to the fresh world makes the three target hexes wild again and drops the previous
    // case's player. The mastery is set after it, so that the tier of this case is the one in
    // force.
    engine.restore(fresh);
    engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 0, c.tier);
    addPlayer(player(c.id, 5));
    const std::vector<HexCoordinate> targets = {{3, 0}, {3, 1}, {3, 2}};
    for (HexCoordinate t : targets) put(wildTile(t));
    visited(c.id, {targets.begin(), targets.end()});

    std::vector<std::int64_t> costs;
    for (std::size_t i = 0; i < targets.size(); ++i) {
      // The walk starts far from the targets: what renews the perk is the start itself, not being
      // near the hex.
      if (i == 2) start(c.id, {-5, -5});
      // The quoted cost is read before the foothold, since claiming can use up the free one. The
      // balance then has to fall by just that amount.
      EXPECT_EQ(engine.footstepFootholdCost(c.id), c.costs[i]);
      const std::int64_t was = balance(c.id);
      foothold(c.id, targets[i]);
      costs.push_back(was - balance(c.id));
      EXPECT_EQ(lastEvent(),
                footholdLine(targets[i], costs.back() == 0 ? "0 LR Mastery Perk" : "-1 LR", ResourceBundle()));
      if (i == 0) {
        // Checked after the first foothold, when a free one has just been used or a paid one has
        // left the flag unset.
        EXPECT_EQ(engine.usedFreeFootholdInLatestStride(), c.costs[0] == 0);
      }
    }
    EXPECT_EQ(costs, c.costs);
  }
}

// The order shown is profile, ownership, visited hex, then price. Walker has 0 LR throughout the
// refusals, so each earlier message proves that its test runs before the price test.
TEST_F(FootholdRulesTest, RefusalsComeInOrderAndChangeNothing) {
  addPlayer(player(walker, 0));
  addPlayer(player("rival"));
  put(ownedTile({2, 2}, "rival"));
  put(wildTile({3, 3}));
  put(wildTile({4, 4}));
  visited(walker, {{2, 2}, {3, 3}});

  expectRefusedUnchanged([&] { foothold("nobody", {3, 3}); }, "Player profile not found in game instance.");
  // Owned since the walk: refused before the visited test.
  expectRefusedUnchanged([&] { foothold(walker, {2, 2}); },
                         "That tile is already owned. Launch a tactical attack to contest it!");
  // The rival owns this hex and never walked it. The ownership message wins even for the owner's
  // own tile.
  expectRefusedUnchanged([&] { foothold("rival", {2, 2}); },
                         "That tile is already owned. Launch a tactical attack to contest it!");
  expectRefusedUnchanged(
      [&] { foothold(walker, {4, 4}); },
      "Cannot establish a Footstep Foothold at Hex(4, 4): you have not physically walked through this hex during a "
      "Walk.");
  // This hex is wild and visited, so the missing LR is the only thing left to refuse.
  expectRefusedUnchanged([&] { foothold(walker, {3, 3}); }, "Need 1 Reserve LR, but you only have 0 LR.");

  // The query answers false for the same obstacles without throwing, an unknown player included.
  EXPECT_FALSE(engine.canEstablishFootstepFoothold(walker, {3, 3}));
  EXPECT_FALSE(engine.canEstablishFootstepFoothold(walker, {2, 2}));
  EXPECT_FALSE(engine.canEstablishFootstepFoothold("nobody", {3, 3}));
  // Exactly 1 LR is enough. It opens the visited hex but not (4, 4), which was never walked.
  updatePlayer(walker, [](PlayerState& p) { p.lrBalance = 1; });
  EXPECT_TRUE(engine.canEstablishFootstepFoothold(walker, {3, 3}));
  EXPECT_FALSE(engine.canEstablishFootstepFoothold(walker, {4, 4}));
}

TEST_F(FootholdRulesTest, CandidatesAreTheWildVisitedHexesInCoordinateOrder) {
  addPlayer(player(walker));
  addPlayer(player("rival"));
  put(ownedTile({2, 2}, "rival"));
  put(ownedTile({1, 1}, walker));
  // Given out of order, with one hex held by a rival and one by the walker; both owned ones must
  // drop out. The rest sort by the first coordinate, then the second, so (0, -2) comes before (0,
  // 3).
  visited(walker, {{0, 3}, {-1, 5}, {2, 2}, {0, -2}, {1, 1}});

  std::vector<HexCoordinate> listed;
  for (const HexTile& t : engine.unestablishedFootholds(walker)) listed.push_back(t.coordinate());
  EXPECT_EQ(listed, (std::vector<HexCoordinate>{{-1, 5}, {0, -2}, {0, 3}}));
  // The candidates never seen before are now stored.
  EXPECT_NE(engine.tiles().find({-1, 5}), nullptr);
  EXPECT_TRUE(engine.unestablishedFootholds("nobody").empty());
}

TEST_F(FootholdRulesTest, ClaimingUnderfootCostsOneReserveLRAndOnlyOnAWildHex) {
  addPlayer(player(walker, 0));
  put(ownedTile(origin, walker));
  const ResourceBundle eastResources(0, 1, 1);
  put(wildTile(footholdEast, eastResources));

  start(walker, origin);
  const std::string ownedText =
      "The tile underfoot is already owned. Launch a tactical attack if it belongs to a rival.";
  // The walker stands on their own tile with 0 LR, yet the text speaks of ownership: that test
  // comes before the price.
  expectRefusedUnchanged([&] { claimUnderfoot(walker); }, ownedText);

  autoClaim(walker, false);
  put(wildTile({2, 0}));
  step(walker, footholdEast);
  // Discovering the hex pays 1 LR, which is just what the claim then costs: 0 + 1 - 1 = 0.
  EXPECT_EQ(balance(walker), 1);
  // Read after the step, so that only the claim could change the number; claiming must not
  // subscribe to more shards.
  const std::size_t shardsBefore = engine.subscribedShards().size();
  claimUnderfoot(walker);

  EXPECT_EQ(balance(walker), 0);
  EXPECT_EQ(stored(footholdEast).ownership, TileOwnership::owned(walker));
  EXPECT_EQ(stored(footholdEast).lr, 1);
  EXPECT_FALSE(playerOf(walker).footstepVisitedCoordinates.contains(footholdEast));
  const StrideSession& walk = *playerOf(walker).activeStride;
  // The walk keeps the same books as for a foothold: one more claim, the hex in the claimed set
  // and gone from the progress map, and no visited mark left.
  EXPECT_EQ(walk.tilesClaimedDuringStride, 1);
  EXPECT_TRUE(walk.claimedCoordinates.contains(footholdEast));
  EXPECT_FALSE(walk.walkProgressByCoordinate.contains(footholdEast));
  EXPECT_EQ(engine.subscribedShards().size(), shardsBefore);
  std::string expected = "\U0001F6A9 Claimed Wild tile underfoot at Hex(1, 0) (-1 LR)! Collected ";
  expected.append(eastResources.summaryText()).append(".");
  EXPECT_EQ(lastEvent(), expected);

  expectRefusedUnchanged([&] { claimUnderfoot(walker); }, ownedText);
  step(walker, {2, 0});
  // Stepping onto a new hex pays LR again, so the balance is emptied to reach the price refusal.
  updatePlayer(walker, [](PlayerState& p) { p.lrBalance = 0; });
  expectRefusedUnchanged([&] { claimUnderfoot(walker); }, "Need 1 Reserve LR, but you only have 0 LR.");

  // "idle" has a profile but no walk, while "nobody" has neither. The two messages show that the
  // profile is tested before the walk.
  addPlayer(player("idle"));
  const std::string noWalk = "Start a Walk first to track real-world exploration.";
  expectRefusedUnchanged([&] { claimUnderfoot("idle"); }, noWalk);
  expectRefusedUnchanged([&] { autoClaim("idle", true); }, noWalk);
  expectRefusedUnchanged([&] { claimUnderfoot("nobody"); }, "Player profile not found in game instance.");
  expectRefusedUnchanged([&] { autoClaim("nobody", true); }, "Player profile not found in game instance.");
}

TEST_F(FootholdRulesTest, SwitchingAutoClaimEmitsItsLineEveryTimeAndOnlyChangesTheWalk) {
  addPlayer(player(walker, 2));
  start(walker, origin);
  // A full copy, so the later comparisons cover the whole player and not just the switch. A walk
  // starts with auto-claim on, which is why switching it back on ends at this same state.
  const PlayerState before = playerOf(walker);

  autoClaim(walker, false);
  EXPECT_EQ(lastEvent(), "\U0001F463 Walk Auto-Claim turned OFF: Scouting mode enabled.");
  PlayerState expected = before;
  expected.activeStride->autoClaimUnderfoot = false;
  EXPECT_EQ(playerOf(walker), expected);

  autoClaim(walker, true);
  // The second switch changes nothing in the walk but must still write its line.
  autoClaim(walker, true);
  ASSERT_GE(engine.shardEventLog().size(), 3u);
  const std::string on =
      "\u26A1\uFE0F Walk Auto-Claim turned ON: Wild hexes underfoot will be automatically claimed (0 LR)!";
  // The newest event comes first: both ON lines stand at 0 and 1, ahead of the earlier OFF line.
  EXPECT_EQ(engine.shardEventLog()[0].message, on);
  EXPECT_EQ(engine.shardEventLog()[1].message, on);
  EXPECT_EQ(playerOf(walker), before);
}

}  // namespace
}  // namespace tilora
