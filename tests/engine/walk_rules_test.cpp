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

  const StrideSession& walkOf(const std::string& id) const { return *playerOf(id).activeStride; }
  std::int64_t balance(const std::string& id) const { return playerOf(id).lrBalance; }

  void setExplorerMastery(std::int64_t tier) {
    engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 0, tier);
  }
};

const std::string walker = "walker";
const HexCoordinate origin{0, 0};
const HexCoordinate east{1, 0};

// ---- Starting -----------------------------------------------------------------

TEST_F(WalkRulesTest, StartingOnAWildHexClaimsIt) {
  addPlayer(player(walker, 5));
  const ResourceBundle resources(2, 0, 1);
  put(wildTile(origin, resources));

  start(walker, origin);

  const HexTile& t = stored(origin);
  EXPECT_EQ(t.ownership, TileOwnership::owned(walker));
  EXPECT_EQ(t.lr, 1);
  EXPECT_EQ(t.walkProgress, 1.0);
  EXPECT_TRUE(t.discoveredByPlayerIDs.contains(walker));
  EXPECT_EQ(engine.resources(walker), resources);
  const StrideSession& walk = walkOf(walker);
  EXPECT_FALSE(walk.hasTrailheadBonus);
  EXPECT_TRUE(walk.autoClaimUnderfoot);
  EXPECT_EQ(walk.tilesClaimedDuringStride, 1);
  EXPECT_EQ(walk.claimedCoordinates, std::set<HexCoordinate>{origin});
  EXPECT_EQ(walk.pathCoordinates, std::vector<HexCoordinate>{origin});
  EXPECT_EQ(walk.walkProgressByCoordinate, (std::map<HexCoordinate, double>{{origin, 1.0}}));
  EXPECT_FALSE(playerOf(walker).footstepVisitedCoordinates.contains(origin));
  // Starting does not count the origin as discovered.
  EXPECT_FALSE(playerOf(walker).discoveredCoordinates.contains(origin));
  EXPECT_EQ(balance(walker), 5);
  EXPECT_EQ(lastEvent(),
            "\U0001F3C3 Started Walk Mode at Hex(0, 0). Walk into new tiles to earn +1 LR each. "
            "(\u26A1\uFE0F Auto-claimed origin hex!)");
}

TEST_F(WalkRulesTest, StartingOnAnotherPlayersHexNeitherClaimsNorEarnsATrailhead) {
  addPlayer(player(walker, 5));
  addPlayer(player("rival"));
  HexTile rivalTile = ownedTile(origin, "rival", 4);
  rivalTile.walkProgress = 0.2;
  put(rivalTile);

  start(walker, origin);

  EXPECT_EQ(stored(origin).ownership, TileOwnership::owned("rival"));
  EXPECT_EQ(stored(origin).lr, 4);
  EXPECT_EQ(stored(origin).walkProgress, 1.0);
  EXPECT_FALSE(walkOf(walker).hasTrailheadBonus);
  EXPECT_EQ(walkOf(walker).tilesClaimedDuringStride, 0);
  EXPECT_TRUE(playerOf(walker).footstepVisitedCoordinates.contains(origin));
  EXPECT_EQ(lastEvent(), "\U0001F3C3 Started Walk Mode at Hex(0, 0). Walk into new tiles to earn +1 LR each.");
}

TEST_F(WalkRulesTest, TrailheadWalkPaysItsCompletionBonusOnlyAfterMoving) {
  struct Case {
    std::string id;
    std::optional<std::int64_t> explorerTier;
    std::int64_t bonus;
  };
  const std::vector<Case> cases = {
      {walker, std::nullopt, 1},
      {walker, 3, 1},  // the perk is the local player's
      {local, std::nullopt, 1},
      {local, 1, 2},
  };
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id + " tier " + std::to_string(c.explorerTier.value_or(0)));
    engine.restore(fresh);
    if (c.explorerTier) {
      setExplorerMastery(*c.explorerTier);
    } else {
      engine.playstyleMastery().reset();
    }
    addPlayer(player(c.id, 5));
    put(ownedTile(origin, c.id));

    start(c.id, origin);
    EXPECT_TRUE(walkOf(c.id).hasTrailheadBonus);
    EXPECT_TRUE(playerOf(c.id).footstepVisitedCoordinates.contains(origin));
    EXPECT_EQ(lastEvent(),
              "\U0001F3C3 Started Walk Mode from owned Trailhead at Hex(0, 0). Walk to earn +1 LR per new hex & "
              "unlock your +1 LR Trailhead completion bonus!");

    // Ending without leaving the origin pays nothing.
    end(c.id);
    EXPECT_EQ(balance(c.id), 5);
    EXPECT_FALSE(playerOf(c.id).activeStride);
    EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 0 new tiles, earned +0 LR, claimed 0 tiles.");

    // One step into a hex already discovered is enough.
    updatePlayer(c.id, [](PlayerState& p) { p.discoveredCoordinates.insert(east); });
    put(ownedTile(east, c.id));
    start(c.id, origin);
    step(c.id, east);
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
  snapshot.usedFreeFootholdInLatestStride = true;
  engine.restore(snapshot);
  addPlayer(player(walker, 5));
  start(walker, origin);
  EXPECT_TRUE(engine.usedFreeFootholdInLatestStride());  // another player's walk leaves it

  addPlayer(player(local, 5));
  start(local, origin);
  EXPECT_FALSE(engine.usedFreeFootholdInLatestStride());
  const UUID first = walkOf(local).sessionID();
  step(local, east);
  start(local, {5, 5});
  EXPECT_NE(walkOf(local).sessionID(), first);
  EXPECT_EQ(walkOf(local).pathCoordinates, std::vector<HexCoordinate>{HexCoordinate(5, 5)});
  EXPECT_EQ(walkOf(local).newlyDiscoveredTilesCount, 0);
}

// ---- Stepping -----------------------------------------------------------------

TEST_F(WalkRulesTest, StepOntoANewWildHexPaysTheBonusAndClaimsIt) {
  addPlayer(player(walker, 5));
  start(walker, origin);
  HexTile water = wildTile(east, ResourceBundle(0, 0, 3));
  water.biome = TerrainBiome::lakeAndRiver;
  put(water);
  const ResourceBundle before = engine.resources(walker);

  step(walker, east);

  const StrideSession& walk = walkOf(walker);
  EXPECT_EQ(walk.currentTile, east);
  EXPECT_EQ(walk.pathCoordinates, (std::vector<HexCoordinate>{origin, east}));
  EXPECT_EQ(walk.walkProgressByCoordinate.at(east), 1.0);
  EXPECT_EQ(walk.newlyDiscoveredTilesCount, 1);
  EXPECT_EQ(walk.lrEarnedDuringStride, 1);
  EXPECT_EQ(walk.tilesClaimedDuringStride, 2);
  EXPECT_TRUE(walk.claimedCoordinates.contains(east));
  EXPECT_EQ(balance(walker), 6);
  EXPECT_TRUE(playerOf(walker).discoveredCoordinates.contains(east));
  EXPECT_FALSE(playerOf(walker).footstepVisitedCoordinates.contains(east));
  EXPECT_EQ(stored(east).ownership, TileOwnership::owned(walker));
  EXPECT_EQ(stored(east).lr, 1);
  EXPECT_EQ(stored(east).walkProgress, 1.0);
  ResourceBundle expectedResources = before;
  expectedResources.add(ResourceBundle(0, 0, 3));
  EXPECT_EQ(engine.resources(walker), expectedResources);
  // The vision around the new hex is revealed.
  EXPECT_TRUE(stored({3, 0}).discoveredByPlayerIDs.contains(walker));

  std::string expected = "\U0001F9ED Discovered new tile Hex(1, 0) (Waterway)! +1 LR Exploration Bonus! \u00B7 "
                         "\u26A1\uFE0F Auto-Claimed underfoot! (+";
  expected.append(ResourceBundle(0, 0, 3).summaryText()).append(")");
  EXPECT_EQ(lastEvent(), expected);
}

TEST_F(WalkRulesTest, StepToTheCurrentHexChangesNothingAndFartherStepsAreRefused) {
  addPlayer(player(walker, 5));
  start(walker, origin);
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  step(walker, origin);
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);

  const std::string notAdjacent = "Next Walk step must be an adjacent Liro tile.";
  expectRefusedUnchanged([&] { step(walker, {2, 0}); }, notAdjacent);
  expectRefusedUnchanged([&] { progress(walker, {1, 1}, 0.5); }, notAdjacent);
  expectRefusedUnchanged([&] { step("nobody", east); }, "Player profile not found in game instance.");

  addPlayer(player("idle"));
  const std::string noWalk = "Start a Walk first to track real-world exploration.";
  expectRefusedUnchanged([&] { step("idle", east); }, noWalk);
  expectRefusedUnchanged([&] { progress("idle", east, 0.5); }, noWalk);
  expectRefusedUnchanged([&] { engine.stepStride("idle", east, 0.5); }, noWalk);
  expectRefusedUnchanged([&] { end("idle"); }, noWalk);
}

TEST_F(WalkRulesTest, EveryThirdNewHexEarnsTheStreakAndARunningBoostAddsOneMore) {
  const GameWorldSnapshot fresh = engine.exportSnapshot(0, 0);
  for (const bool boosted : {false, true}) {
    SCOPED_TRACE(boosted ? "boost" : "no boost");
    engine.restore(fresh);
    addPlayer(player(walker, 0));
    if (boosted) {
      updatePlayer(walker, [&](PlayerState& p) {
        p.shopState.activeWalkBoost = ActiveShopBoost{"walk-boost", 2.0, clock.now().addingSeconds(60)};
      });
    }
    start(walker, origin);
    std::vector<std::int64_t> gains;
    for (std::int64_t q = 1; q <= 9; ++q) {
      const std::int64_t was = balance(walker);
      step(walker, {q, 0});
      gains.push_back(balance(walker) - was);
    }
    const std::int64_t b = boosted ? 1 : 0;
    EXPECT_EQ(gains, (std::vector<std::int64_t>{1 + b, 1 + b, 2 + b, 1 + b, 1 + b, 2 + b, 1 + b, 1 + b, 2 + b}));
    EXPECT_EQ(walkOf(walker).lrEarnedDuringStride, 12 + 9 * b);
    std::string streakLine = "\U0001F9ED Discovered new tile Hex(9, 0) (";
    streakLine.append(shortName(stored({9, 0}).biome)).append(")! +").append(std::to_string(2 + b));
    streakLine.append(" LR Exploration Bonus! (\U0001F525 +1 Walk Streak!)");
    EXPECT_EQ(lastEvent().substr(0, streakLine.size()), streakLine);
  }
}

TEST_F(WalkRulesTest, AnExpiredWalkBoostPaysNothing) {
  addPlayer(player(walker, 0));
  updatePlayer(walker, [&](PlayerState& p) {
    p.shopState.activeWalkBoost = ActiveShopBoost{"walk-boost", 1.0, clock.now()};
  });
  start(walker, origin);
  step(walker, east);
  EXPECT_EQ(balance(walker), 1);
}

TEST_F(WalkRulesTest, ScoutGuildBonusReachesItsRangeOnStepsOnly) {
  addPlayer(player(walker, 0));
  HexTile home = ownedTile(origin, walker);
  home.isHomeBase = true;
  home.baseImprovement = HomeBaseImprovement::scoutGuild;
  home.structureTier = 1;
  put(home);

  start(walker, {9, 0});
  // Progress to a full hex never adds the scout bonus, even in range.
  progress(walker, {10, 0}, 1.0);
  EXPECT_EQ(balance(walker), 1);
  // 10 hexes from home: in range of a tier-1 guild.
  step(walker, {10, -1});
  EXPECT_EQ(balance(walker), 1 + 2);
  // 11 hexes: out of range; the 3rd new hex still earns its streak.
  step(walker, {11, -1});
  EXPECT_EQ(balance(walker), 1 + 2 + 2);

  // A tier-2 guild reaches 20 hexes.
  HexTile tier2 = stored(origin);
  tier2.structureTier = 2;
  put(tier2);
  step(walker, {12, -1});
  EXPECT_EQ(balance(walker), 1 + 2 + 2 + 2);
}

TEST_F(WalkRulesTest, EnemyMineEmptiesTheReserveBeforeTheBonusAndFriendlyMinesStayArmed) {
  addPlayer(player(walker, 2));
  addPlayer(player("rival"));
  addPlayer(player("ally"));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, walker, "ally");
  HexTile mined = ownedTile(east, "rival");
  mined.trap = TileTrapState(TileTrapKind::mine, "rival", 5, 1);
  put(mined);
  HexTile allied = wildTile({2, 0});
  allied.trap = TileTrapState(TileTrapKind::mine, "ally", 3, 1);
  put(allied);
  HexTile own = ownedTile({3, 0}, walker);
  own.trap = TileTrapState(TileTrapKind::mine, walker, 3, 1);
  put(own);

  start(walker, origin);
  step(walker, east);

  EXPECT_EQ(balance(walker), 0 + 1);
  EXPECT_FALSE(stored(east).trap);
  EXPECT_EQ(stored(east).ownership, TileOwnership::owned("rival"));
  ASSERT_TRUE(engine.lastTriggeredMineEvent());
  EXPECT_EQ(*engine.lastTriggeredMineEvent(), (GameWorldEngine::TriggeredMineEvent{east, "rival", walker, 5}));
  ASSERT_GE(engine.shardEventLog().size(), 2u);
  EXPECT_EQ(engine.shardEventLog()[1].message,
            "\U0001F4A3 Name of walker stepped on a concealed Mine at Hex(1, 0) (-5 Reserve LR)!");

  step(walker, {2, 0});
  step(walker, {3, 0});
  EXPECT_TRUE(stored({2, 0}).trap);
  EXPECT_TRUE(stored({3, 0}).trap);
  EXPECT_EQ(balance(walker), 1 + 1 + 2);
  EXPECT_EQ(engine.lastTriggeredMineEvent()->coord, east);
}

TEST_F(WalkRulesTest, WithAutoClaimOffAWildHexStaysWildAndRemainsAFootholdCandidate) {
  addPlayer(player(walker, 5));
  start(walker, origin);
  engine.dispatch(GameAction(A::ToggleStrideAutoClaim{walker, false}));
  put(wildTile(east));
  step(walker, east);

  EXPECT_TRUE(stored(east).ownership.isWild());
  EXPECT_EQ(stored(east).walkProgress, 1.0);
  EXPECT_TRUE(playerOf(walker).footstepVisitedCoordinates.contains(east));
  EXPECT_EQ(walkOf(walker).tilesClaimedDuringStride, 1);
  EXPECT_EQ(lastEvent().find(" \u00B7 "), std::string::npos);
}

TEST_F(WalkRulesTest, LinesOfAFirstStepIntoAnUnfollowedShardAreCountedNotLogged) {
  addPlayer(player(walker, 5));
  start(walker, {31, 0});
  const std::size_t logged = engine.shardEventLog().size();
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();

  step(walker, {32, 0});
  EXPECT_EQ(engine.shardEventLog().size(), logged);
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_TRUE(engine.subscribedShards().contains(HexCoordinate(32, 0).shardID()));

  step(walker, {33, 0});
  EXPECT_EQ(engine.shardEventLog().size(), logged + 1);
}

TEST_F(WalkRulesTest, ReturningToAnOriginNotYetDiscoveredPaysForIt) {
  addPlayer(player(walker, 0));
  start(walker, origin);
  step(walker, east);
  step(walker, origin);
  EXPECT_EQ(balance(walker), 2);
  EXPECT_EQ(walkOf(walker).pathCoordinates, (std::vector<HexCoordinate>{origin, east, origin}));
  step(walker, east);
  EXPECT_EQ(balance(walker), 2);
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
  addPlayer(player(walker, 5));
  start(walker, origin);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    progress(walker, east, c.progress);
    EXPECT_EQ(walkOf(walker).walkProgressByCoordinate.at(east), c.recorded);
    EXPECT_EQ(stored(east).walkProgress, c.recorded);
    EXPECT_EQ(walkOf(walker).currentTile, origin);
    EXPECT_EQ(balance(walker), 5);
    EXPECT_TRUE(stored(east).ownership.isWild());
    EXPECT_TRUE(playerOf(walker).footstepVisitedCoordinates.contains(east));
    EXPECT_EQ(lastEvent(), "\U0001F6B6 Walk progress on Hex(1, 0): " + c.percent);
  }

  // Above 1 counts as 1 and completes the hex.
  const HexTile returned = engine.recordWalkProgress(walker, east, 5);
  EXPECT_EQ(returned, stored(east));
  EXPECT_EQ(returned.walkProgress, 1.0);
  EXPECT_EQ(returned.ownership, TileOwnership::owned(walker));
  EXPECT_EQ(walkOf(walker).walkProgressByCoordinate.at(east), 1.0);
  EXPECT_EQ(walkOf(walker).currentTile, east);
  EXPECT_EQ(walkOf(walker).pathCoordinates, (std::vector<HexCoordinate>{origin, east}));
  EXPECT_EQ(balance(walker), 6);
  EXPECT_FALSE(playerOf(walker).footstepVisitedCoordinates.contains(east));
  EXPECT_EQ(lastEvent().rfind("\U0001F9ED Discovered new tile Hex(1, 0) (", 0), 0u);
}

TEST_F(WalkRulesTest, IncrementalProgressCompletesTheHexOnTheSecondHalf) {
  addPlayer(player(walker, 5));
  start(walker, origin);
  engine.stepStride(walker, east, 0.5);
  EXPECT_EQ(walkOf(walker).currentTile, origin);
  EXPECT_EQ(lastEvent(), "\U0001F6B6 Walk progress on Hex(1, 0): 50%");
  const HexTile done = engine.addWalkProgress(walker, east, 0.5);
  EXPECT_EQ(done.walkProgress, 1.0);
  EXPECT_EQ(walkOf(walker).currentTile, east);
  EXPECT_EQ(walkOf(walker).newlyDiscoveredTilesCount, 1);
}

TEST_F(WalkRulesTest, IncrementalProgressStartsFromAStoredTileWhenTheWalkHasNoEntry) {
  addPlayer(player(walker, 5));
  start(walker, origin);
  HexTile halfWalked = wildTile(east);
  halfWalked.walkProgress = 0.75;
  put(halfWalked);
  engine.addWalkProgress(walker, east, 0.1);
  EXPECT_DOUBLE_EQ(walkOf(walker).walkProgressByCoordinate.at(east), 0.85);
}

// ---- Ending -------------------------------------------------------------------

TEST_F(WalkRulesTest, EndingSummarisesTheWalkAndKeepsTheFootsteps) {
  addPlayer(player(walker, 0));
  start(walker, origin);
  engine.dispatch(GameAction(A::ToggleStrideAutoClaim{walker, false}));
  step(walker, east);
  step(walker, {2, 0});
  end(walker);

  EXPECT_FALSE(playerOf(walker).activeStride);
  EXPECT_EQ(playerOf(walker).footstepVisitedCoordinates, (std::set<HexCoordinate>{east, {2, 0}}));
  EXPECT_EQ(playerOf(walker).discoveredCoordinates, (std::set<HexCoordinate>{east, {2, 0}}));
  EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 2 new tiles, earned +2 LR, claimed 1 tiles.");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(2, 0));
}

// ---- A recorded walk ----------------------------------------------------------

TEST_F(WalkRulesTest, RecordedWalkThroughTheGPSFilterBecomesSteps) {
  const GeoCoordinate anchor{37.7749, -122.4194};
  const GeoCoordinate from = HexCoordinate(0, 0).centerCoordinate(anchor);
  const GeoCoordinate to = HexCoordinate(4, 0).centerCoordinate(anchor);
  // A point `hexes` hex widths east of the origin's centre.
  auto along = [&](double hexes) {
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
  const std::vector<Fix> fixes = {
      {0.0, 0, 5, std::nullopt, "accepted"},  {0.1, 10, 5, std::nullopt, "jitter"},
      {0.6, 20, 5, std::nullopt, "accepted"}, {0.65, 30, 5, std::nullopt, "jitter"},
      {1.2, 40, 5, std::nullopt, "accepted"}, {1.7, 50, 120, std::nullopt, "accuracy"},
      {30, 51, 5, std::nullopt, "teleport"},  {1.7, 60, 5, 15.0, "speed"},
      {1.7, 70, 5, std::nullopt, "accepted"}, {2.6, 80, 5, std::nullopt, "accepted"},
      {2.62, 90, 5, std::nullopt, "jitter"},  {3.7, 100, 5, 1.4, "accepted"},
  };

  addPlayer(player(walker, 0));
  start(walker, origin);
  GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  filter.reset();

  std::vector<std::string> decisions;
  std::vector<HexCoordinate> stepped;
  for (const Fix& fix : fixes) {
    const GeoCoordinate at = along(fix.hexes);
    const LocationSample sample(at.latitude, at.longitude, Date(1000 + fix.seconds), fix.accuracy, 0, fix.rawSpeed);
    const StrideGPSFilterDecision decision = filter.evaluate(sample, detector, std::nullopt, true);
    if (decision.as<StrideGPSFilterDecision::ToleratedJitter>()) decisions.push_back("jitter");
    if (decision.as<StrideGPSFilterDecision::RejectedAccuracy>()) decisions.push_back("accuracy");
    if (decision.as<StrideGPSFilterDecision::RejectedTeleport>()) decisions.push_back("teleport");
    if (decision.as<StrideGPSFilterDecision::RejectedSpeed>()) decisions.push_back("speed");
    if (!decision.as<StrideGPSFilterDecision::Accepted>()) continue;
    decisions.push_back("accepted");
    const HexCoordinate hex = HexCoordinate::from(*decision.coordinate(), anchor);
    if (hex == walkOf(walker).currentTile) continue;
    filter.acceptConfirmedStep(sample);
    step(walker, hex);
    stepped.push_back(hex);
  }

  std::vector<std::string> expectedDecisions;
  for (const Fix& fix : fixes) expectedDecisions.push_back(fix.expected);
  EXPECT_EQ(decisions, expectedDecisions);
  const std::vector<HexCoordinate> line = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  EXPECT_EQ(stepped, line);
  EXPECT_EQ(walkOf(walker).pathCoordinates, (std::vector<HexCoordinate>{origin, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  for (HexCoordinate c : line) EXPECT_EQ(stored(c).ownership, TileOwnership::owned(walker));

  end(walker);
  EXPECT_EQ(balance(walker), 5);
  EXPECT_EQ(lastEvent(), "\U0001F3C1 Completed Walk! Discovered 4 new tiles, earned +5 LR, claimed 5 tiles.");
}

}  // namespace
}  // namespace tilora
