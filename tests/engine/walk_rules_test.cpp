// Walk rules: starting, stepping, partial progress and ending a walk, through
// the action table, plus a recorded walk fed through the GPS filter.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/location/gps_spoof_detector.hpp"
#include "core/location/walk_gps_filter.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using A = GameAction;

// Gives the walk tests a world with the home base placed, and short helpers that send each walk
// action through dispatch(). Tests that need a returned tile, or a call the helpers do not cover,
// use the engine's methods directly.
class WalkRulesTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
  }

  void start(const std::string& id, HexCoordinate c) { engine.dispatch(GameAction(A::StartStride{id, c})); }
  void step(const std::string& id, HexCoordinate c) { engine.dispatch(GameAction(A::StepStride{id, c})); }
  void progress(const std::string& id, HexCoordinate c, double p) {
    engine.dispatch(GameAction(A::RecordWalkProgress{id, c, p}));
  }
  void end(const std::string& id) { engine.dispatch(GameAction(A::EndStride{id})); }

  // Dereferences the walk without a check, so it may be called only while the player has one in
  // progress. After end() test playerOf(id).activeStride instead.
  const StrideSession& walkOf(const std::string& id) const { return *playerOf(id).activeStride; }
  std::int64_t balance(const std::string& id) const { return playerOf(id).lrBalance; }

  // Mastery belongs to the engine and not to a player, so setting it says nothing about who
  // profits. The trailhead cases pair it with both the walker and the local player for that
  // reason.
  void setExplorerMastery(std::int64_t tier) {
    engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 0, tier);
  }
};

const std::string walkWalker = "walker";
const HexCoordinate walkOrigin{0, 0};
const HexCoordinate walkEast{1, 0};

// ---- Starting -----------------------------------------------------------------

TEST_F(WalkRulesTest, StartingOnAWildHexClaimsIt) {
  addPlayer(player(walkWalker, 5));
  const ResourceBundle resources(2, 0, 1);
  put(wildTile(walkOrigin, resources));

  start(walkWalker, walkOrigin);

  const HexTile& t = stored(walkOrigin);
  // The claim happens because auto-claim is on from the start of a walk. It costs nothing and pays
  // nothing: the tile gets 1 LR of its own while the balance stays at 5.
  EXPECT_EQ(t.ownership, TileOwnership::owned(walkWalker));
  EXPECT_EQ(t.lr, 1);
  EXPECT_EQ(t.walkProgress, 1.0);
  EXPECT_TRUE(t.discoveredByPlayerIDs.contains(walkWalker));
  // The walker had no totals before, so after the claim they equal the tile's resources exactly.
  EXPECT_EQ(engine.resources(walkWalker), resources);
  const StrideSession& walk = walkOf(walkWalker);
  EXPECT_FALSE(walk.hasTrailheadBonus);
  EXPECT_TRUE(walk.autoClaimUnderfoot);
  EXPECT_EQ(walk.tilesClaimedDuringStride, 1);
  EXPECT_EQ(walk.claimedCoordinates, std::set<HexCoordinate>{walkOrigin});
  EXPECT_EQ(walk.pathCoordinates, std::vector<HexCoordinate>{walkOrigin});
  EXPECT_EQ(walk.walkProgressByCoordinate, (std::map<HexCoordinate, double>{{walkOrigin, 1.0}}));
  // A hex claimed on the spot does not go into the footsteps. The origin does go in when it
  // already has an owner, as the next two tests show.
  EXPECT_FALSE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkOrigin));
  // Starting does not count the origin as discovered.
  EXPECT_FALSE(playerOf(walkWalker).discoveredCoordinates.contains(walkOrigin));
  EXPECT_EQ(balance(walkWalker), 5);
  EXPECT_EQ(lastEvent(),
            "\U0001F3C3 Started Walk Mode at Hex(0, 0). Walk into new tiles to earn +1 LR each. "
            "(\u26A1\uFE0F Auto-claimed origin hex!)");
}

TEST_F(WalkRulesTest, StartingOnAnotherPlayersHexNeitherClaimsNorEarnsATrailhead) {
  addPlayer(player(walkWalker, 5));
  addPlayer(player("rival"));
  HexTile rivalTile = ownedTile(walkOrigin, "rival", 4);
  // Starting here lifts the progress from 0.2 to a full 1.0 even though the tile is someone
  // else's. Its owner and its LR must stay as they are.
  rivalTile.walkProgress = 0.2;
  put(rivalTile);

  start(walkWalker, walkOrigin);

  EXPECT_EQ(stored(walkOrigin).ownership, TileOwnership::owned("rival"));
  EXPECT_EQ(stored(walkOrigin).lr, 4);
  EXPECT_EQ(stored(walkOrigin).walkProgress, 1.0);
  EXPECT_FALSE(walkOf(walkWalker).hasTrailheadBonus);
  EXPECT_EQ(walkOf(walkWalker).tilesClaimedDuringStride, 0);
  EXPECT_TRUE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkOrigin));
  EXPECT_EQ(lastEvent(), "\U0001F3C3 Started Walk Mode at Hex(0, 0). Walk into new tiles to earn +1 LR each.");
}

TEST_F(WalkRulesTest, TrailheadWalkPaysItsCompletionBonusOnlyAfterMoving) {
  struct Case {
    std::string id;
    // Empty means no mastery at all, which the trace message prints as tier 0.
    std::optional<std::int64_t> explorerTier;
    std::int64_t bonus;
  };
  const std::vector<Case> cases = {
      {walkWalker, std::nullopt, 1},
      {walkWalker, 3, 1},  // the perk is the local player's
      {local, std::nullopt, 1},
      {local, 1, 2},
  };
  // Taken once, before any player is added, and restored for each case, so that balances and tiles
  // from one case cannot leak into the next.
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " tier " + std::to_string(c.explorerTier.value_or(0)));
    engine.restore(fresh);
    if (c.explorerTier) {
      setExplorerMastery(*c.explorerTier);
    } else {
      // A case without a tier needs the mastery empty, because a leftover explorer tier would
      // raise the local player's bonus from 1 to 2.
      engine.playstyleMastery().reset();
    }
    addPlayer(player(c.id, 5));
    // The origin must already be the walker's own before the walk starts. That is what makes it a
    // trailhead; a wild hex would be claimed and earn no such bonus.
    put(ownedTile(walkOrigin, c.id));

    start(c.id, walkOrigin);
    EXPECT_TRUE(walkOf(c.id).hasTrailheadBonus);
    EXPECT_TRUE(playerOf(c.id).footstepVisitedCoordinates.contains(walkOrigin));
    EXPECT_EQ(lastEvent(),
              "\U0001F3C3 Started Walk Mode from owned Trailhead at Hex(0, 0). Walk to earn +1 LR per new hex & "
              "unlock your +1 LR Trailhead completion bonus!");

    // Ending without leaving the origin pays nothing.
    end(c.id);
    EXPECT_EQ(balance(c.id), 5);
    EXPECT_FALSE(playerOf(c.id).activeStride);
    EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 0 new tiles, earned +0 LR, claimed 0 tiles.");

    // One step into a hex already discovered is enough.
    updatePlayer(c.id, [](PlayerState& p) { p.discoveredCoordinates.insert(walkEast); });
    // With walkEast both discovered and owned, the step pays no exploration bonus and claims
    // nothing. The change in the balance is then the completion bonus alone: 5 to 6, or 5 to 7 for
    // the local explorer.
    put(ownedTile(walkEast, c.id));
    start(c.id, walkOrigin);
    step(c.id, walkEast);
    EXPECT_EQ(lastEvent(), "\U0001F6B6 Walked into tile Hex(1, 0).");
    end(c.id);
    EXPECT_EQ(balance(c.id), 5 + c.bonus);
    std::string expected = "\U0001F3C1 Completed Walk! Discovered 0 new tiles, earned +";
    expected.append(std::to_string(c.bonus)).append(" LR, claimed 0 tiles. (+");
    expected.append(std::to_string(c.bonus)).append(" LR Trailhead completion bonus awarded!)");
    EXPECT_EQ(lastEvent(), expected);
  }
}

TEST_F(WalkRulesTest, StartingReplacesTheWalkInProgressAndClearsTheFreeFootholdOfTheLocalPlayer) {
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  // The flag is put in place through a snapshot, so the test needs no earlier walk that used up
  // the foothold.
  snapshot.usedFreeFootholdInLatestStride = true;
  engine.restore(snapshot);
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  EXPECT_TRUE(engine.usedFreeFootholdInLatestStride());  // another player's walk leaves it

  addPlayer(player(local, 5));
  start(local, walkOrigin);
  EXPECT_FALSE(engine.usedFreeFootholdInLatestStride());
  // Copied by value, because the next start replaces the session this id is read from.
  const UUID first = walkOf(local).sessionID();
  // Gives the first walk a second path entry and a new hex, so that the path of one cell and the
  // count of zero below can only come from a new session.
  step(local, walkEast);
  start(local, {5, 5});
  EXPECT_NE(walkOf(local).sessionID(), first);
  EXPECT_EQ(walkOf(local).pathCoordinates, std::vector<HexCoordinate>{HexCoordinate(5, 5)});
  EXPECT_EQ(walkOf(local).newlyDiscoveredTilesCount, 0);
}

// ---- Stepping -----------------------------------------------------------------

TEST_F(WalkRulesTest, StepOntoANewWildHexPaysTheBonusAndClaimsIt) {
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  HexTile water = wildTile(walkEast, ResourceBundle(0, 0, 3));
  water.biome = TerrainBiome::lakeAndRiver;
  put(water);
  // Read after the start, since claiming the origin may already have added resources. Only the 3
  // units of the water tile may come on top.
  const ResourceBundle before = engine.resources(walkWalker);

  // One step does it all: it moves the walker, pays for the discovery, claims the tile and reveals
  // the land around it. {3, 0}, checked below, is two hexes from the new tile but three from the
  // origin, so the reveal at the start did not reach it.
  step(walkWalker, walkEast);

  const StrideSession& walk = walkOf(walkWalker);
  EXPECT_EQ(walk.currentTile, walkEast);
  EXPECT_EQ(walk.pathCoordinates, (std::vector<HexCoordinate>{walkOrigin, walkEast}));
  EXPECT_EQ(walk.walkProgressByCoordinate.at(walkEast), 1.0);
  EXPECT_EQ(walk.newlyDiscoveredTilesCount, 1);
  EXPECT_EQ(walk.lrEarnedDuringStride, 1);
  // The origin counts as the first claim of the walk, so this second hex makes 2, while only the
  // step counts as a discovery and earns LR.
  EXPECT_EQ(walk.tilesClaimedDuringStride, 2);
  EXPECT_TRUE(walk.claimedCoordinates.contains(walkEast));
  EXPECT_EQ(balance(walkWalker), 6);
  EXPECT_TRUE(playerOf(walkWalker).discoveredCoordinates.contains(walkEast));
  EXPECT_FALSE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkEast));
  EXPECT_EQ(stored(walkEast).ownership, TileOwnership::owned(walkWalker));
  EXPECT_EQ(stored(walkEast).lr, 1);
  EXPECT_EQ(stored(walkEast).walkProgress, 1.0);
  ResourceBundle expectedResources = before;
  expectedResources.add(ResourceBundle(0, 0, 3));
  EXPECT_EQ(engine.resources(walkWalker), expectedResources);
  // The vision around the new hex is revealed.
  EXPECT_TRUE(stored({3, 0}).discoveredByPlayerIDs.contains(walkWalker));

  std::string expected = "\U0001F9ED Discovered new tile Hex(1, 0) (Waterway)! +1 LR Exploration Bonus! \u00B7 "
                         "\u26A1\uFE0F Auto-Claimed underfoot! (+";
  expected.append(ResourceBundle(0, 0, 3).summaryText()).append(")");
  EXPECT_EQ(lastEvent(), expected);
}

TEST_F(WalkRulesTest, StepToTheCurrentHexChangesNothingAndFartherStepsAreRefused) {
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  step(walkWalker, walkOrigin);
  // Comparing whole snapshots shows that a step to the current hex is quietly ignored. It is not
  // refused with a message, as the farther steps below are.
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);

  const std::string notAdjacent = "Next Walk step must be an adjacent Liro tile.";
  expectRefusedUnchanged([&] { step(walkWalker, {2, 0}); }, notAdjacent);
  // {1, 1} looks close but is two hexes from the origin: with q and r of the same sign the
  // distance is their sum. The neighbours of {0, 0} include {1, -1}, not {1, 1}.
  expectRefusedUnchanged([&] { progress(walkWalker, {1, 1}, 0.5); }, notAdjacent);
  // The player is looked up before the walk, so an unknown id gets the message about the profile
  // and not the one about starting a walk.
  expectRefusedUnchanged([&] { step("nobody", walkEast); }, "Player profile not found in game instance.");

  addPlayer(player("idle"));
  const std::string noWalk = "Start a Walk first to track real-world exploration.";
  expectRefusedUnchanged([&] { step("idle", walkEast); }, noWalk);
  expectRefusedUnchanged([&] { progress("idle", walkEast, 0.5); }, noWalk);
  // The method called directly, with a fraction, must refuse in the same way as the actions do.
  expectRefusedUnchanged([&] { engine.stepStride("idle", walkEast, 0.5); }, noWalk);
  expectRefusedUnchanged([&] { end("idle"); }, noWalk);
}

TEST_F(WalkRulesTest, EveryThirdNewHexEarnsTheStreakAndARunningBoostAddsOneMore) {
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "boost" : "no boost");
    engine.restore(fresh);
    addPlayer(player(walkWalker, 0));
    if (boosted) {
      updatePlayer(walkWalker, [&](PlayerState& p) {
        // The boost ends a minute after the test clock's present time, so it runs through all nine
        // steps.
        p.shopState.activeWalkBoost = ActiveShopBoost{"walk-boost", 2.0, clock.now().addingSeconds(60)};
      });
    }
    start(walkWalker, walkOrigin);
    std::vector<std::int64_t> gains;
    for (std::int64_t q = 1; q <= 9; ++q) {
      const std::int64_t was = balance(walkWalker);
      step(walkWalker, {q, 0});
      gains.push_back(balance(walkWalker) - was);
    }
    const std::int64_t b = boosted ? 1 : 0;
    // New hexes 3, 6 and 9 pay 2 and the others pay 1. The boost adds a flat 1 to each, so a
    // streak hex then pays 3 and is not doubled to 4.
    EXPECT_EQ(gains, (std::vector<std::int64_t>{1 + b, 1 + b, 2 + b, 1 + b, 1 + b, 2 + b, 1 + b, 1 + b, 2 + b}));
    // Six plain hexes and three streak hexes make 6 * 1 + 3 * 2 = 12, and the boost brings nine
    // more, 21 in all.
    EXPECT_EQ(walkOf(walkWalker).lrEarnedDuringStride, 12 + 9 * b);
    std::string streakLine = "\U0001F9ED Discovered new tile Hex(9, 0) (";
    streakLine.append(shortName(stored({9, 0}).biome)).append(")! +").append(std::to_string(2 + b));
    streakLine.append(" LR Exploration Bonus! (\U0001F525 +1 Walk Streak!)");
    // Only the beginning of the line is compared, because the text about the automatic claim
    // follows it and depends on the resources of the generated tile.
    EXPECT_EQ(lastEvent().substr(0, streakLine.size()), streakLine);
  }
}

TEST_F(WalkRulesTest, AnExpiredWalkBoostPaysNothing) {
  addPlayer(player(walkWalker, 0));
  updatePlayer(walkWalker, [&](PlayerState& p) {
    // The boost ends exactly at the current time, the edge of its span. That already counts as
    // over, so the step pays the plain 1 LR.
    p.shopState.activeWalkBoost = ActiveShopBoost{"walk-boost", 1.0, clock.now()};
  });
  start(walkWalker, walkOrigin);
  step(walkWalker, walkEast);
  EXPECT_EQ(balance(walkWalker), 1);
}

TEST_F(WalkRulesTest, ScoutGuildBonusReachesItsRangeOnStepsOnly) {
  addPlayer(player(walkWalker, 0));
  HexTile home = ownedTile(walkOrigin, walkWalker);
  home.isHomeBase = true;
  home.baseImprovement = HomeBaseImprovement::scoutGuild;
  home.structureTier = 1;
  put(home);

  // The walk starts nine hexes from home so that a few steps cross the edge of the guild's range
  // at 10.
  start(walkWalker, {9, 0});
  // Progress to a full hex never adds the scout bonus, even in range.
  progress(walkWalker, {10, 0}, 1.0);
  EXPECT_EQ(balance(walkWalker), 1);
  // 10 hexes from home: in range of a tier-1 guild.
  step(walkWalker, {10, -1});
  // {10, -1} is exactly 10 hexes from home, so the limit itself is in range: 1 for the new hex and
  // 1 from the guild.
  EXPECT_EQ(balance(walkWalker), 1 + 2);
  // 11 hexes: out of range; the 3rd new hex still earns its streak.
  step(walkWalker, {11, -1});
  // The 2 here is made up differently: 1 for the new hex and 1 for the streak, with nothing from
  // the guild. The hex reached through progress counts towards the streak, which makes this the
  // third.
  EXPECT_EQ(balance(walkWalker), 1 + 2 + 2);

  // A tier-2 guild reaches 20 hexes.
  HexTile tier2 = stored(walkOrigin);
  // The tier is changed in the middle of the walk and counts from the next step, so the guild is
  // read from the stored home tile at each step.
  tier2.structureTier = 2;
  put(tier2);
  step(walkWalker, {12, -1});
  // {12, -1} is 12 hexes from home, too far for tier 1 but within tier 2. As the fourth new hex it
  // has no streak, so it pays 1 + 1.
  EXPECT_EQ(balance(walkWalker), 1 + 2 + 2 + 2);
}

TEST_F(WalkRulesTest, EnemyMineEmptiesTheReserveBeforeTheBonusAndFriendlyMinesStayArmed) {
  addPlayer(player(walkWalker, 2));
  addPlayer(player("rival"));
  addPlayer(player("ally"));
  // A pact is enough to make a mine friendly; the walker and the mine's owner need not be in a
  // coalition.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, walkWalker, "ally");
  HexTile mined = ownedTile(walkEast, "rival");
  mined.trap = TileTrapState(TileTrapKind::mine, "rival", 5, 1);
  put(mined);
  HexTile allied = wildTile({2, 0});
  allied.trap = TileTrapState(TileTrapKind::mine, "ally", 3, 1);
  put(allied);
  HexTile own = ownedTile({3, 0}, walkWalker);
  own.trap = TileTrapState(TileTrapKind::mine, walkWalker, 3, 1);
  put(own);

  start(walkWalker, walkOrigin);
  step(walkWalker, walkEast);

  // The mine takes what is there and stops at zero: 2 LR against a mine of 5 leaves 0, and the
  // bonus then makes 1. If the bonus came first it would be lost as well and the balance would end
  // at 0.
  EXPECT_EQ(balance(walkWalker), 0 + 1);
  EXPECT_FALSE(stored(walkEast).trap);
  EXPECT_EQ(stored(walkEast).ownership, TileOwnership::owned("rival"));
  ASSERT_TRUE(engine.lastTriggeredMineEvent());
  // The event carries the mine's full 5, not the 2 LR that were really lost, and the log line says
  // -5 for the same reason.
  EXPECT_EQ(*engine.lastTriggeredMineEvent(), (GameWorldEngine::TriggeredMineEvent{walkEast, "rival", walkWalker, 5}));
  ASSERT_GE(engine.shardEventLog().size(), 2u);
  // The newest line is at the front of the log, so index 1 holds the line written just before the
  // step's own.
  EXPECT_EQ(engine.shardEventLog()[1].message,
            "\U0001F4A3 Name of walker stepped on a concealed Mine at Hex(1, 0) (-5 Reserve LR)!");

  step(walkWalker, {2, 0});
  step(walkWalker, {3, 0});
  EXPECT_TRUE(stored({2, 0}).trap);
  EXPECT_TRUE(stored({3, 0}).trap);
  // The two friendly mines take nothing. {2, 0} pays 1 as the second new hex, and {3, 0} pays 2 as
  // the third, even though the walker already owns it: the bonus depends on discovery, not on
  // ownership.
  EXPECT_EQ(balance(walkWalker), 1 + 1 + 2);
  EXPECT_EQ(engine.lastTriggeredMineEvent()->coord, walkEast);
}

TEST_F(WalkRulesTest, WithAutoClaimOffAWildHexStaysWildAndRemainsAFootholdCandidate) {
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  // Switched off only after the start, so the origin is already claimed and the walk's count of
  // claims stays at 1.
  engine.dispatch(GameAction(A::ToggleStrideAutoClaim{walkWalker, false}));
  put(wildTile(walkEast));
  step(walkWalker, walkEast);

  EXPECT_TRUE(stored(walkEast).ownership.isWild());
  EXPECT_EQ(stored(walkEast).walkProgress, 1.0);
  EXPECT_TRUE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkEast));
  EXPECT_EQ(walkOf(walkWalker).tilesClaimedDuringStride, 1);
  // The event line joins its automatic claim part with this separator, so its absence shows that
  // no claim was reported either.
  EXPECT_EQ(lastEvent().find(" \u00B7 "), std::string::npos);
}

TEST_F(WalkRulesTest, LinesOfAFirstStepIntoAnUnfollowedShardAreCountedNotLogged) {
  addPlayer(player(walkWalker, 5));
  // {31, 0} and {32, 0} lie in different shards, so the first step crosses a border into one that
  // is not followed yet.
  start(walkWalker, {31, 0});
  const std::size_t logged = engine.shardEventLog().size();
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();

  step(walkWalker, {32, 0});
  EXPECT_EQ(engine.shardEventLog().size(), logged);
  // The step's line is filtered first and the shard subscribed afterwards. That is why this line
  // is only counted, while the one for the next step in the same shard reaches the log.
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_TRUE(engine.subscribedShards().contains(HexCoordinate(32, 0).shardID()));

  step(walkWalker, {33, 0});
  EXPECT_EQ(engine.shardEventLog().size(), logged + 1);
}

TEST_F(WalkRulesTest, ReturningToAnOriginNotYetDiscoveredPaysForIt) {
  addPlayer(player(walkWalker, 0));
  start(walkWalker, walkOrigin);
  step(walkWalker, walkEast);
  step(walkWalker, walkOrigin);
  // The start claimed the origin without marking it discovered, so coming back pays 1 like any new
  // hex. Both hexes are known after that, and the third step pays nothing.
  EXPECT_EQ(balance(walkWalker), 2);
  // The path keeps each visit in order, repeats included, unlike the sets of claimed and
  // discovered hexes.
  EXPECT_EQ(walkOf(walkWalker).pathCoordinates, (std::vector<HexCoordinate>{walkOrigin, walkEast, walkOrigin}));
  step(walkWalker, walkEast);
  EXPECT_EQ(balance(walkWalker), 2);
  EXPECT_EQ(lastEvent(), "\U0001F6B6 Walked into tile Hex(1, 0).");
}

// ---- Partial progress ---------------------------------------------------------

TEST_F(WalkRulesTest, PartialProgressIsRecordedClampedAndShownAsItsIntegerPercent) {
  struct Case {
    double progress;
    double recorded;
    std::string percent;
  };
  const std::vector<Case> cases = {
      {0.37, 0.37, "37%"},
      {0.29, 0.29, "28%"},
      {-2, 0, "0%"},
      {std::numeric_limits<double>::quiet_NaN(), 0, "0%"},
      {0.999, 0.999, "99%"},
  };
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // All cases share one walk, and each call replaces the recorded value instead of adding to it.
    // That is why the progress can fall from 0.37 to 0.29 and then to 0.
    progress(walkWalker, walkEast, c.progress);
    EXPECT_EQ(walkOf(walkWalker).walkProgressByCoordinate.at(walkEast), c.recorded);
    EXPECT_EQ(stored(walkEast).walkProgress, c.recorded);
    // Below full progress the walker does not move, so walkEast stays a neighbour of his position
    // for each further case.
    EXPECT_EQ(walkOf(walkWalker).currentTile, walkOrigin);
    EXPECT_EQ(balance(walkWalker), 5);
    EXPECT_TRUE(stored(walkEast).ownership.isWild());
    EXPECT_TRUE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkEast));
    EXPECT_EQ(lastEvent(), "\U0001F6B6 Walk progress on Hex(1, 0): " + c.percent);
  }

  // Above 1 counts as 1 and completes the hex.
  const HexTile returned = engine.recordWalkProgress(walkWalker, walkEast, 5);
  // The returned tile is compared with the stored one, so it has to reflect the state after the
  // claim and not the tile as it was when the call began.
  EXPECT_EQ(returned, stored(walkEast));
  EXPECT_EQ(returned.walkProgress, 1.0);
  EXPECT_EQ(returned.ownership, TileOwnership::owned(walkWalker));
  EXPECT_EQ(walkOf(walkWalker).walkProgressByCoordinate.at(walkEast), 1.0);
  EXPECT_EQ(walkOf(walkWalker).currentTile, walkEast);
  EXPECT_EQ(walkOf(walkWalker).pathCoordinates, (std::vector<HexCoordinate>{walkOrigin, walkEast}));
  EXPECT_EQ(balance(walkWalker), 6);
  // The unfinished hex was among the footsteps during the cases above. Claiming it takes it out
  // again.
  EXPECT_FALSE(playerOf(walkWalker).footstepVisitedCoordinates.contains(walkEast));
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix. The biome and the rest of the line are left open.
  EXPECT_EQ(lastEvent().rfind("\U0001F9ED Discovered new tile Hex(1, 0) (", 0), 0u);
}

TEST_F(WalkRulesTest, IncrementalProgressCompletesTheHexOnTheSecondHalf) {
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  engine.stepStride(walkWalker, walkEast, 0.5);
  EXPECT_EQ(walkOf(walkWalker).currentTile, walkOrigin);
  EXPECT_EQ(lastEvent(), "\U0001F6B6 Walk progress on Hex(1, 0): 50%");
  // This call adds to what the walk has recorded: 0.5 + 0.5 is exactly 1.0 in binary, so the hex
  // completes without any tolerance and the walker moves onto it.
  const HexTile done = engine.addWalkProgress(walkWalker, walkEast, 0.5);
  EXPECT_EQ(done.walkProgress, 1.0);
  EXPECT_EQ(walkOf(walkWalker).currentTile, walkEast);
  EXPECT_EQ(walkOf(walkWalker).newlyDiscoveredTilesCount, 1);
}

TEST_F(WalkRulesTest, IncrementalProgressStartsFromAStoredTileWhenTheWalkHasNoEntry) {
  addPlayer(player(walkWalker, 5));
  start(walkWalker, walkOrigin);
  HexTile halfWalked = wildTile(walkEast);
  // The progress sits on the stored tile alone, as the walk has not touched this hex. Adding has
  // to begin from 0.75; beginning from zero would record 0.1 instead of 0.85.
  halfWalked.walkProgress = 0.75;
  put(halfWalked);
  engine.addWalkProgress(walkWalker, walkEast, 0.1);
  EXPECT_DOUBLE_EQ(walkOf(walkWalker).walkProgressByCoordinate.at(walkEast), 0.85);
}

// ---- Ending -------------------------------------------------------------------

TEST_F(WalkRulesTest, EndingSummarisesTheWalkAndKeepsTheFootsteps) {
  addPlayer(player(walkWalker, 0));
  start(walkWalker, walkOrigin);
  // The origin was claimed before this, which is the single claim in the summary. The next two
  // hexes stay wild and therefore remain among the footsteps.
  engine.dispatch(GameAction(A::ToggleStrideAutoClaim{walkWalker, false}));
  step(walkWalker, walkEast);
  step(walkWalker, {2, 0});
  end(walkWalker);

  EXPECT_FALSE(playerOf(walkWalker).activeStride);
  EXPECT_EQ(playerOf(walkWalker).footstepVisitedCoordinates, (std::set<HexCoordinate>{walkEast, {2, 0}}));
  // The origin is missing from both sets: it was claimed at the start, so it left no footstep, and
  // starting does not discover it.
  EXPECT_EQ(playerOf(walkWalker).discoveredCoordinates, (std::set<HexCoordinate>{walkEast, {2, 0}}));
  EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 2 new tiles, earned +2 LR, claimed 1 tiles.");
  // The summary is placed at the hex where the walk ended, not where it began.
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(2, 0));
}

// ---- A recorded walk ----------------------------------------------------------

TEST_F(WalkRulesTest, RecordedWalkThroughTheGPSFilterBecomesSteps) {
  // Ties the hex grid to the globe. The same anchor must be used when a fix is turned back into a
  // hex below, or the hexes would not match the points made here.
  const GeoCoordinate anchor{37.7749, -122.4194};
  const GeoCoordinate from = HexCoordinate(0, 0).centerCoordinate(anchor);
  const GeoCoordinate to = HexCoordinate(4, 0).centerCoordinate(anchor);
  // A point `hexes` hex widths east of the origin's centre.
  auto along = [&](double hexes) {
    // Points lie on the straight line between two hex centres four widths apart. Values above 4
    // run on past the end, so 30 gives a point far ahead, used as the jump to be rejected.
    const double f = hexes / 4.0;
    return GeoCoordinate{from.latitude + f * (to.latitude - from.latitude),
                         from.longitude + f * (to.longitude - from.longitude)};
  };
  struct Fix {
    double hexes;
    double seconds;
    double accuracy;
    std::optional<double> rawSpeed;
    std::string expected;
  };
  // The position 1.7 is sent three times: with poor accuracy, with too high a raw speed, and then
  // as a good fix. Only the last may move the walker, which shows that a rejected fix does not use
  // up its position.
  const std::vector<Fix> fixes = {
      {0.0, 0, 5, std::nullopt, "accepted"},  {0.1, 10, 5, std::nullopt, "jitter"},
      {0.6, 20, 5, std::nullopt, "accepted"}, {0.65, 30, 5, std::nullopt, "jitter"},
      {1.2, 40, 5, std::nullopt, "accepted"}, {1.7, 50, 120, std::nullopt, "accuracy"},
      {30, 51, 5, std::nullopt, "teleport"},  {1.7, 60, 5, 15.0, "speed"},
      {1.7, 70, 5, std::nullopt, "accepted"}, {2.6, 80, 5, std::nullopt, "accepted"},
      {2.62, 90, 5, std::nullopt, "jitter"},  {3.7, 100, 5, 1.4, "accepted"},
  };

  addPlayer(player(walkWalker, 0));
  start(walkWalker, walkOrigin);
  // The detector and the filter outlive the loop, because a fix is judged against those before it:
  // 0.65 is jitter only because 0.6 was accepted just before.
  GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  filter.reset();

  std::vector<std::string> decisions;
  std::vector<HexCoordinate> stepped;
  for (const Fix& fix : fixes) {
    const GeoCoordinate at = along(fix.hexes);
    const LocationSample sample(at.latitude, at.longitude, Date(1000 + fix.seconds), fix.accuracy, 0, fix.rawSpeed);
    const StrideGPSFilterDecision decision = filter.evaluate(sample, detector, std::nullopt, true);
    // Each decision matches at most one of these kinds. One of a different kind would add no word,
    // and the list would then come out shorter than the table.
    if (decision.as<StrideGPSFilterDecision::ToleratedJitter>()) decisions.push_back("jitter");
    if (decision.as<StrideGPSFilterDecision::RejectedAccuracy>()) decisions.push_back("accuracy");
    if (decision.as<StrideGPSFilterDecision::RejectedTeleport>()) decisions.push_back("teleport");
    if (decision.as<StrideGPSFilterDecision::RejectedSpeed>()) decisions.push_back("speed");
    if (!decision.as<StrideGPSFilterDecision::Accepted>()) continue;
    decisions.push_back("accepted");
    const HexCoordinate hex = HexCoordinate::from(*decision.coordinate(), anchor);
    // An accepted fix can still lie in the current hex: 1.2 is nearest to centre 1, where 0.6
    // already put the walker. Skipping it keeps the confirmed steps to real moves.
    if (hex == walkOf(walkWalker).currentTile) continue;
    // The filter is told only about fixes that lead to a new hex, so accepted ones that stay in
    // the same hex never count as confirmed steps.
    filter.acceptConfirmedStep(sample);
    step(walkWalker, hex);
    stepped.push_back(hex);
  }

  std::vector<std::string> expectedDecisions;
  for (const Fix& fix : fixes) expectedDecisions.push_back(fix.expected);
  EXPECT_EQ(decisions, expectedDecisions);
  const std::vector<HexCoordinate> line = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  EXPECT_EQ(stepped, line);
  EXPECT_EQ(walkOf(walkWalker).pathCoordinates, (std::vector<HexCoordinate>{walkOrigin, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  for (HexCoordinate c : line) EXPECT_EQ(stored(c).ownership, TileOwnership::owned(walkWalker));

  end(walkWalker);
  // Four new hexes pay 1 + 1 + 2 + 1 = 5, the third with its streak. The summary names five claims
  // but four discoveries, since the origin is claimed at the start and not discovered.
  EXPECT_EQ(balance(walkWalker), 5);
  EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 4 new tiles, earned +5 LR, claimed 5 tiles.");
}

}  // namespace
}  // namespace tilora
