// Walks from the view model: the start's origin and banners, steps and
// their cues, the end's tally, auto-claim, the hex underfoot and the camera
// that follows the walker, and the next control's walk branch; real fixes
// come from the scripted location feed.
#include <gtest/gtest.h>

#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::WorldLoopTest;

// GoogleTest builds a new fixture for each TEST_F, so every test here begins with a newly started
// view model, no walk, and no home base until placeHome() runs.
struct WalkTest : WorldLoopTest {
  // Returns a copy of the session, so it has to be called again after each step or end; a result
  // kept in a variable would go on showing the old tile.
  std::optional<StrideSession> walk() const { return vm->activeStride(); }
};

TEST_F(WalkTest, StartingWhilePlacingTheHomeBaseOnlyAsksForTheBase) {
  vm->walk().startStride(std::nullopt);
  EXPECT_EQ(status(), "Place your Home Base first to start a Walk.");
  EXPECT_FALSE(walk().has_value());
}

TEST_F(WalkTest, TheOriginComesFromTheArgumentTheFixTheSelectionOrTheHomeBase) {
  placeHome();
  const GeoCoordinate anchor = vm->anchorCoordinate();
  // Each row takes away one more source, and the sources that remain point at different hexes. The
  // first row has all of them set, so reading the wrong one gives (1, 1), (-1, 0) or (0, 0)
  // instead of (2, -1).
  struct Case {
    const char* name;
    std::optional<HexCoordinate> argument;
    std::optional<HexCoordinate> fixHex;
    std::optional<HexCoordinate> selected;
    HexCoordinate expected;
  };
  const Case cases[] = {
      {"argument first", HexCoordinate(2, -1), HexCoordinate(1, 1), HexCoordinate(-1, 0), HexCoordinate(2, -1)},
      {"then the fix", std::nullopt, HexCoordinate(1, 1), HexCoordinate(-1, 0), HexCoordinate(1, 1)},
      {"then the selection", std::nullopt, std::nullopt, HexCoordinate(-1, 0), HexCoordinate(-1, 0)},
      {"then the home base", std::nullopt, std::nullopt, std::nullopt, HexCoordinate(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fix sits at the centre of its hex, measured from the same anchor the view model uses, so
    // it maps back to that hex. A row without a fix must write nullopt, or the (1, 1) fix of the
    // row before would win over the selection.
    harness.location->last = c.fixHex ? std::optional(LocationFix{c.fixHex->centerCoordinate(anchor),
                                                                  harness.clock.now(), 5})
                                      : std::nullopt;
    // The selection is overwritten in every row for the same reason: the last row reaches the home
    // base because the (-1, 0) of the row before is cleared here.
    vm->assignSelection(c.selected, std::nullopt);
    vm->walk().startStride(c.argument);
    ASSERT_TRUE(walk().has_value());
    EXPECT_EQ(walk()->originTile(), c.expected);
    // One view model serves all the rows, so the walk has to end before the next row can start its
    // own.
    vm->walk().endStride();
  }
}

TEST_F(WalkTest, ATrailheadStartAndAnIRLStartHaveTheirOwnBannersAndTheStartCue) {
  placeHome();
  // The home base stands at (0, 0), so a start there is the trailhead case; (2, -1) further down
  // is the start elsewhere.
  vm->walk().startStride(HexCoordinate(0, 0));
  EXPECT_EQ(status(), "🏃 Walk Started from Trailhead! Reveal hexes; ending the walk pays your Trailhead Bonus.");
  // placeHome() left the log empty, so what is taken here comes from the start alone. Comparing
  // whole vectors below also fails on a repeated call or on another cue with the same prefix.
  auto calls = harness.log.take();
  EXPECT_EQ(callsStartingWith(calls, "strideTracking"), std::vector<std::string>{"strideTracking:true"});
  EXPECT_EQ(callsStartingWith(calls, "playStrideTrailhead"), std::vector<std::string>{"playStrideTrailheadStart"});
  EXPECT_TRUE(vm->isCameraFollowingStride());

  vm->walk().endStride();
  // No step was taken, so the tally is zero even though the walk began at the trailhead.
  EXPECT_EQ(status(), "Walk done · +0 LR · 0 discovered");
  EXPECT_FALSE(walk().has_value());

  vm->walk().startStride(HexCoordinate(2, -1));
  EXPECT_EQ(status(), "🏃 Walk Started IRL at Hex(2, -1)! Walk into new hexes to earn +1 LR each.");
}

TEST_F(WalkTest, TheEndTallyIsWhatTheWalkPaid) {
  struct Case {
    const char* name;
    std::optional<Playstyle> playstyle;
  };
  placeHome();
  // Switched off before the first start because a new walk takes over this setting when it begins.
  vm->setAutoClaimUnderfootEnabled(false);
  // The same walk from the home base each time: the first discovers, the
  // later ones only go somewhere, which still earns the trailhead bonus.
  for (const Case c : {Case{"no mastery", std::nullopt}, Case{"explorer", Playstyle::explorer},
                       Case{"builder", Playstyle::builder}}) {
    SCOPED_TRACE(c.name);
    if (c.playstyle) {
      // Mastery is set or cleared in each pass, as the engine is shared by all three and would
      // otherwise carry one playstyle into the next.
      writableEngine(*vm).playstyleMastery() = PlaystyleMasteryState(*c.playstyle);
    } else {
      writableEngine(*vm).playstyleMastery().reset();
    }
    // Read before the start, so that whatever the start, the steps or the end pays falls inside
    // the difference.
    const std::int64_t before = vm->localPlayer().lrBalance;
    vm->walk().startStride(HexCoordinate(0, 0));
    vm->walk().stepStride(HexCoordinate(0, 1));
    vm->walk().stepStride(HexCoordinate(0, 2));
    vm->walk().stepStride(HexCoordinate(0, 3));
    ASSERT_TRUE(walk().has_value());
    // Must be read before endStride(), after which there is no session left to ask.
    const std::int64_t discovered = walk()->newlyDiscoveredTilesCount;
    vm->walk().endStride();
    // The expected banner is built from the real change in balance, not from fixed rewards. If the
    // balance went from 10 to 14 with three hexes discovered, the banner would have to read +4 LR
    // and 3 discovered.
    const std::int64_t paid = vm->localPlayer().lrBalance - before;
    EXPECT_EQ(status(), "Walk done · +" + std::to_string(paid) + " LR · " + std::to_string(discovered) + " discovered");
  }
}

TEST_F(WalkTest, TheEndOfAReplayedLogEndsTheWalk) {
  placeHome();
  // Without a walk the end of the log changes nothing.
  harness.location->onReplayEnded();
  EXPECT_FALSE(walk().has_value());
  vm->walk().startStride(HexCoordinate(0, 0));
  vm->walk().stepStride(HexCoordinate(0, 1));
  ASSERT_TRUE(walk().has_value());
  harness.location->onReplayEnded();
  EXPECT_FALSE(walk().has_value());
  // rfind with position 0 is a prefix test: the banner must begin with the tally text, while the
  // amount is left open.
  EXPECT_EQ(status().rfind("Walk done · +", 0), 0u) << status();
}

TEST_F(WalkTest, WithAutoClaimOffANewWalkStartsWithItOff) {
  placeHome();
  vm->setAutoClaimUnderfootEnabled(false);
  vm->walk().startStride(HexCoordinate(0, 0));
  ASSERT_TRUE(walk().has_value());
  EXPECT_FALSE(walk()->autoClaimUnderfoot);
}

TEST_F(WalkTest, StepBannersAndTheDiscoveryCueFollowTheStateBeforeTheStep) {
  placeHome();
  vm->setAutoClaimUnderfootEnabled(false);
  vm->walk().startStride(HexCoordinate(0, 0));
  const HexCoordinate fresh(0, 3);
  // Guards the premise: had placing the home base already revealed (0, 3), the step onto it could
  // not count as a discovery.
  ASSERT_FALSE(vm->localPlayer().discoveredCoordinates.contains(fresh));
  harness.log.take();

  // The walk goes through (0, 1) and (0, 2) so that each step lands on a neighbouring hex. The
  // banner checked afterwards belongs to the last step, while the log covers all three.
  vm->walk().stepStride(HexCoordinate(0, 1));
  vm->walk().stepStride(HexCoordinate(0, 2));
  vm->walk().stepStride(fresh);
  EXPECT_EQ(status(), "🧭 Discovered new hex Hex(0, 3)! +1 Reserve LR Exploration Bonus!");
  EXPECT_FALSE(callsStartingWith(harness.log.take(), "playStrideNewHexDiscovered").empty());

  // The way back enters a hex that the walk has already discovered, so the plain banner appears
  // and the cue stays silent.
  vm->walk().stepStride(HexCoordinate(0, 2));
  EXPECT_EQ(status(), "🚶 Walked into Hex(0, 2).");
  EXPECT_TRUE(callsStartingWith(harness.log.take(), "playStrideNewHexDiscovered").empty());

  // Auto-claim on: a discovered wild hex is claimed, with no discovery cue.
  vm->walk().toggleAutoClaimUnderfoot();
  EXPECT_EQ(status(), "⚡️ Auto-Claim Underfoot ON: Wild hexes will be automatically claimed for 0 LR!");
  harness.log.take();
  // By now (0, 3) is discovered but still unclaimed, because the first visit was made with
  // auto-claim off. That leaves the claim as the one thing to report.
  vm->walk().stepStride(fresh);
  EXPECT_EQ(status(), "⚡️ Auto-claimed hex underfoot at Hex(0, 3)! (0 LR)");
  EXPECT_TRUE(callsStartingWith(harness.log.take(), "playStrideNewHexDiscovered").empty());
}

TEST_F(WalkTest, ClaimingUnderfootWithAnEmptyReserveDoesNothing) {
  placeHome();
  vm->setAutoClaimUnderfootEnabled(false);
  vm->walk().startStride(HexCoordinate(0, 0));
  vm->walk().stepStride(HexCoordinate(0, 1));
  // The hex must be wild here, or the claim could be turned down for its owner instead of for the
  // empty reserve.
  ASSERT_TRUE(std::as_const(vm->engine()).tile(HexCoordinate(0, 1)).ownership.isWild());
  // Granting the negative of the balance brings it to exactly zero: a reserve of 12 gets -12.
  vm->settings().grantDeveloperBonusLR(-vm->localPlayer().lrBalance);
  // Earlier steps leave a banner behind. It is cleared, and the version read, after the setup, so
  // the checks below see the claim alone.
  vm->setStatusBanner(std::nullopt);
  const int version = vm->stateVersion();
  vm->walk().claimTileUnderfoot();
  EXPECT_FALSE(vm->statusBanner().has_value());
  EXPECT_FALSE(vm->errorBanner().has_value());
  EXPECT_EQ(vm->stateVersion(), version);
}

TEST_F(WalkTest, ManualCameraMovesEndFollowingOnlyDuringAWalk) {
  placeHome();
  // Following is switched on without a walk, and the unlock call must leave it on; the same call
  // during a walk turns it off.
  vm->setCameraFollowingStride(true);
  vm->walk().unlockStrideCamera();
  EXPECT_TRUE(vm->isCameraFollowingStride());

  vm->walk().startStride(HexCoordinate(0, 0));
  vm->walk().unlockStrideCamera();
  EXPECT_FALSE(vm->isCameraFollowingStride());
  // The walker moves on while the camera is unlocked, so the camera target must not become the new
  // hex.
  vm->walk().stepStride(HexCoordinate(1, 0));
  EXPECT_NE(vm->cameraTargetCoordinate(), HexCoordinate(1, 0).centerCoordinate(vm->anchorCoordinate()));

  // Locking again recentres at once on the hex the walker stands on, without waiting for another
  // step, and asks for the zoom to be kept.
  vm->walk().lockCameraToStride();
  EXPECT_TRUE(vm->isCameraFollowingStride());
  EXPECT_EQ(vm->cameraTargetCoordinate(), HexCoordinate(1, 0).centerCoordinate(vm->anchorCoordinate()));
  EXPECT_TRUE(vm->cameraPreserveZoomOnRecenter());
}

TEST_F(WalkTest, TheFakeStepPicksTheFirstUndiscoveredNeighbourOrElseTheFirst) {
  placeHome();
  // With no walk running, this one call both starts the walk and takes its first step, which is
  // why the origin and the current tile are checked apart.
  vm->walk().simulateStrideStep();
  ASSERT_TRUE(walk().has_value());
  const HexCoordinate origin = walk()->originTile();
  // The first neighbour is the fallback; the loop replaces it with the first undiscovered one and
  // stops there, so the direction order decides between several.
  HexCoordinate expected = origin.neighbors().front();
  for (const HexCoordinate& n : origin.neighbors()) {
    if (!vm->localPlayer().discoveredCoordinates.contains(n)) {
      expected = n;
      break;
    }
  }
  EXPECT_EQ(walk()->currentTile, expected);

  // Every neighbour of the next spot known: the first one in direction order.
  PlayerState player = vm->localPlayer();
  // The walker now stands on `expected`, so its neighbours are the ones to mark. The change is
  // made on a copy of the player and takes effect once registerPlayer() stores it.
  for (const HexCoordinate& n : expected.neighbors()) player.discoveredCoordinates.insert(n);
  writableEngine(*vm).registerPlayer(player);
  vm->walk().simulateStrideStep();
  EXPECT_EQ(walk()->currentTile, expected.neighbors().front());
}

TEST_F(WalkTest, AFixOneHexAwayStepsTheWalkThroughTheLocationFeed) {
  placeHome();
  vm->walk().startStride(HexCoordinate(0, 0));
  const GeoCoordinate anchor = vm->anchorCoordinate();
  harness.location->deliverLocation(LocationFix{HexCoordinate(0, 0).centerCoordinate(anchor), harness.clock.now(), 5});
  // Moves the clock on so the second fix carries a later time than the first.
  harness.clock.advance(60);
  harness.location->deliverLocation(LocationFix{HexCoordinate(1, 0).centerCoordinate(anchor), harness.clock.now(), 5});
  ASSERT_TRUE(walk().has_value());
  EXPECT_EQ(walk()->currentTile, HexCoordinate(1, 0));
}

// The next control walks when there is no move to step through: it starts a
// walk from the home base, and the next tap ends it.
TEST_F(WalkTest, TheNextControlWithNoMoveStartsAWalkAndThenEndsIt) {
  vm->commands().tactics().handleNextOrStrideTap();
  EXPECT_EQ(status(), "Place your Home Base first to start a Walk.");
  placeHome();
  // A home tile of 1 LR can claim nothing and nothing else is owned.
  HexTile home = *vm->engine().tiles().find(HexCoordinate(0, 0));
  // `home` is a copy of the stored tile; the engine sees the new value after setTile().
  home.lr = 1;
  writableEngine(*vm).setTile(home);
  // Confirms there is no move left, since otherwise the control would step through moves instead
  // of walking.
  ASSERT_FALSE(vm->tile().hasAvailableMoves());

  vm->commands().tactics().handleNextOrStrideTap();
  ASSERT_TRUE(walk().has_value());
  EXPECT_EQ(walk()->originTile(), HexCoordinate(0, 0));
  // The same call as before now finds a walk running and ends it.
  vm->commands().tactics().handleNextOrStrideTap();
  EXPECT_FALSE(walk().has_value());
}

}  // namespace
}  // namespace tilora::app
