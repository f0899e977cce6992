// The coordinator following the game: camera counters served once each,
// requests held while a sheet covers the map, the board baseline around
// home-base placement, redraws only when something visible changed, and the
// animation loops paused whenever the board cannot be seen.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/animation/steady_clock.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace tilora::app {
namespace {

using namespace map_test;

// Drives one coordinator between a fake board, which holds the game state and request counters,
// and a fake map view, which counts what is written to it. The tests change the board or the view,
// call syncFromViewModel or another entry point, and compare the view's totals, the board's log
// and the gesture phase. Attaching and a first sync are done in SetUp, so a test sees just the
// effects of its own changes.
class MapSyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    board.world().setTile(ownedTile({0, 0}, local, 3));
    board.world().setTile(wildTile({1, 0}));
    coordinator.attach(view);
    coordinator.syncFromViewModel();
    // The attach and first sync already log a baseline and may write the camera or redraw, so log
    // and counts restart here. poiWrites is left alone, and the points of interest test relies on
    // the entry that setup made.
    board.clearLog();
    view.redraws = 0;
    view.cameraWrites = 0;
  }

  FakeBoard board;
  FakeMapView view;
  ManualSteadyClock clock;
  // Declared last because it is built from board and clock and attached to view. Members are
  // destroyed in reverse order, so it goes while all three still exist.
  HexMapCoordinator coordinator{board, clock};
};

TEST_F(MapSyncTest, AttachingAppliesTheFirstCameraAndSkipsEarlierRequests) {
  FakeBoard fresh;
  fresh.recenter = 4;
  fresh.north = 2;
  fresh.pitchToggle = 7;
  fresh.pitch = 32;
  FakeMapView freshView;
  // The counters are raised before this coordinator exists. Attaching must adopt 4, 2 and 7 as
  // already applied, or old requests would replay as camera moves on a new view.
  HexMapCoordinator other(fresh, clock);
  other.attach(freshView);
  EXPECT_EQ(freshView.pose.center, fresh.target);
  EXPECT_DOUBLE_EQ(freshView.pose.distance, mapCamera::defaultDistance);
  EXPECT_DOUBLE_EQ(freshView.pose.pitch, 32);
  EXPECT_FALSE(freshView.lastAnimated);
  EXPECT_TRUE(other.hasAppliedCameraOnValidBounds());
  EXPECT_EQ(other.lastAppliedRecenterTrigger(), 4);
  EXPECT_EQ(other.lastAppliedResetNorthTrigger(), 2);
  EXPECT_EQ(other.lastAppliedPitchToggleTrigger(), 7);
  // Not placing: the first board is the baseline, shown without animation.
  EXPECT_TRUE(fresh.has("resetBaseline 0"));
  // A sync right after attaching must find nothing pending; a counter left unadopted would show up
  // here as a camera write.
  freshView.cameraWrites = 0;
  other.syncFromViewModel();
  EXPECT_EQ(freshView.cameraWrites, 0);
}

TEST_F(MapSyncTest, TheBoardIsBuiltAroundTheCameraAndAMoveFarAwayBuildsItThere) {
  const GeoCoordinate anchor = board.anchorCoordinate();
  const HexCoordinate under = HexCoordinate::from(view.pose.center, anchor);
  // 600 columns away puts this tile outside the area built around the camera, though both tiles
  // are in the world.
  const HexCoordinate far(under.q + 600, under.r);
  board.world().setTile(wildTile(under));
  board.world().setTile(wildTile(far));
  coordinator.syncFromViewModel();
  // Reads preparedEntries afresh on every call, so the same check works before and after the
  // rebuild.
  const auto built = [&](HexCoordinate c) {
    const auto& entries = coordinator.preparedEntries();
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.tile.coordinate() == c; });
  };
  EXPECT_TRUE(built(under));
  EXPECT_FALSE(built(far));

  view.setCenter(far.centerCoordinate(anchor), false);
  view.redraws = 0;
  // No sync follows the camera move: the region change alone has to rebuild the entries around the
  // new centre and redraw.
  coordinator.mapRegionDidChange();
  EXPECT_TRUE(built(far));
  EXPECT_FALSE(built(under));
  EXPECT_GT(view.redraws, 0);
}

TEST_F(MapSyncTest, ACounterThatMovedSeveralTimesIsServedOnce) {
  // The counter jumps by 3 but one write is expected. The applied value must catch up with the
  // full count, not advance by one, or the next sync would move the camera again.
  board.recenter += 3;
  board.target = {25.8, 0.05};
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.cameraWrites, 1);
  EXPECT_EQ(view.pose.center, board.target);
  EXPECT_TRUE(view.lastAnimated);
  EXPECT_EQ(coordinator.lastAppliedRecenterTrigger(), board.recenter);
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.cameraWrites, 1);
}

TEST_F(MapSyncTest, RecenterWithNorthOrPitchIsOneMove) {
  view.pose.heading = 120;
  board.recenter += 1;
  board.north += 1;
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.cameraWrites, 1);
  EXPECT_DOUBLE_EQ(view.pose.heading, 0);
  EXPECT_EQ(coordinator.lastAppliedResetNorthTrigger(), board.north);

  // Sets the pose directly, as if the map had been turned, without counting as a camera write. The
  // total therefore goes from 1 to 2, and heading 80 must survive because the north counter did
  // not move.
  view.pose.heading = 80;
  board.recenter += 1;
  board.pitchToggle += 1;
  board.pitch = 32;
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.cameraWrites, 2);
  EXPECT_DOUBLE_EQ(view.pose.pitch, 32);
  EXPECT_DOUBLE_EQ(view.pose.heading, 80);
}

TEST_F(MapSyncTest, NorthUpKeepsTheTiltUnlessThePitchCounterMovedToo) {
  view.pose.pitch = 40;
  view.pose.heading = 200;
  board.north += 1;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.heading, 0);
  EXPECT_DOUBLE_EQ(view.pose.pitch, 40);
  // The new heading is also reported back to the board, so both sides agree that north is up.
  EXPECT_DOUBLE_EQ(board.heading, 0);
  board.pitch = 0;
  board.pitchToggle += 1;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.pitch, 0);
  EXPECT_FALSE(board.pitched);
}

TEST_F(MapSyncTest, NorthUpRequestedUnderASheetWaitsForTheSheetToClose) {
  view.pose.heading = 200;
  board.occluded = true;
  // The request must stay pending while covered: marking it applied here would lose it, and the
  // second sync would leave the heading at 200.
  board.north += 1;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.heading, 200);
  EXPECT_TRUE(board.animationSuspended);
  board.occluded = false;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.heading, 0);
  EXPECT_TRUE(view.lastAnimated);
  EXPECT_FALSE(board.animationSuspended);
}

// Unlike north-up, a recenter is not held back by the sheet; the camera jumps because the move
// could not be seen.
TEST_F(MapSyncTest, RecenterUnderASheetIsServedAtOnceWithoutAnimation) {
  board.occluded = true;
  board.recenter += 1;
  board.target = {25.9, 0.2};
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.pose.center, board.target);
  EXPECT_FALSE(view.lastAnimated);
}

TEST_F(MapSyncTest, DuringTheSplashAndTheHubASyncNeitherRebuildsNorRedraws) {
  for (MapStage stage : {MapStage::splash, MapStage::homeHub}) {
    board.stageValue = stage;
    board.occluded = true;
    // Both a changed board version and a pending recenter are present, each of which causes work
    // in other stages.
    board.version += 1;
    board.recenter += 1;
    view.redraws = 0;
    view.cameraWrites = 0;
    coordinator.syncFromViewModel();
    EXPECT_EQ(view.redraws, 0);
    EXPECT_EQ(view.cameraWrites, 0);
  }
}

TEST_F(MapSyncTest, RedrawsOnlyWhenSomethingVisibleChanged) {
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 0);
  board.version += 1;
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 1);
  board.theme = AppThemeMode::light;
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 2);
  EXPECT_EQ(view.appearanceValue, std::optional<AppThemeMode>(AppThemeMode::light));
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 2);
}

TEST_F(MapSyncTest, PointsOfInterestAreWrittenOnceUntilTheProfileChanges) {
  // The single false was written during setup; the tactical layer must not append a second one.
  EXPECT_EQ(view.poiWrites, std::vector<bool>{false});
  board.layer = MapLayerMode::tactical;
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.poiWrites, std::vector<bool>{false});
}

TEST_F(MapSyncTest, TheDragPointIsResetOnceAfterADragEnds) {
  board.dragSource = HexCoordinate(0, 0);
  board.dragPoint = {120, 80};
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 1);
  board.dragSource.reset();
  coordinator.syncFromViewModel();
  // Ending the drag is itself a visible change and costs one redraw, giving 2; the next sync finds
  // nothing new and stays at 2.
  EXPECT_EQ(view.redraws, 2);
  coordinator.syncFromViewModel();
  EXPECT_EQ(view.redraws, 2);
}

TEST_F(MapSyncTest, LeavingPlacementPopsTheHomeBaseAndEnteringItAnimatesNothing) {
  board.placing = true;
  coordinator.syncFromViewModel();
  EXPECT_EQ(board.log, std::vector<std::string>{"resetBaseline 0"});
  board.clearLog();
  board.placing = false;
  coordinator.syncFromViewModel();
  EXPECT_EQ(board.log, (std::vector<std::string>{"resetBaseline 2", "triggerStructureBuild 0,0",
                                                 "triggerFloatingYield 0,0 🏰 Home Base! #F59E0B"}));
  // Leaving placement is handled once. The next version change takes the ordinary syncBoardState
  // path, with no second baseline or home base effect.
  board.clearLog();
  board.version += 1;
  coordinator.syncFromViewModel();
  EXPECT_EQ(board.log, std::vector<std::string>{"syncBoardState"});
}

TEST_F(MapSyncTest, AStaleCommandDragIsEndedAndScrollingComesBack) {
  board.machine.enterCommandReady({0, 0});
  board.machine.beginSlingshotDrag({0, 0}, {1, 1});
  coordinator.syncFromViewModel();
  // The drag falls back to the armed phase it began from, not to idle, so the command can still be
  // given.
  EXPECT_TRUE((std::holds_alternative<hexGestureCorePhase::CommandReady>(board.machine.phase())));
  EXPECT_TRUE(view.scrollEnabled);
}

TEST_F(MapSyncTest, ASourceThatCanNoLongerActIsDemotedToInspecting) {
  board.machine.enterCommandReady({0, 0});
  // Same tile and owner with 1 in place of 3, which is too few to act from.
  board.world().setTile(ownedTile({0, 0}, local, 1));
  coordinator.syncFromViewModel();
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::Inspecting{{0, 0}}));
  // Selecting another tile while armed inspects that tile.
  board.world().setTile(ownedTile({0, 0}, local, 3));
  // The source can act again here, so the selection of another tile is the sole cause of the
  // second demotion.
  board.machine.enterCommandReady({0, 0});
  board.selected = HexCoordinate(1, 0);
  coordinator.syncFromViewModel();
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::Inspecting{{1, 0}}));
}

struct VisibilityCase {
  const char* name;
  bool canvasVisible;
  bool occluded;
  bool asleep;
  bool suspended;
};

TEST_F(MapSyncTest, LoopsRunOnlyWhileTheBoardCanBeSeen) {
  const VisibilityCase cases[] = {
      {"visible", true, false, false, false},
      {"window inactive, hidden or minimised", false, false, false, true},
      {"covered by a sheet", true, true, false, true},
      {"asleep", true, false, true, true},
      {"woken behind another window", false, false, false, true},
  };
  for (const VisibilityCase& c : cases) {
    view.visible = c.canvasVisible;
    board.occluded = c.occluded;
    // Has to re-evaluate even when the flag is unchanged: the second row passes false again, yet
    // expects suspension because the canvas was hidden. The last row shows that waking alone does
    // not resume the loops.
    coordinator.setSystemAsleep(c.asleep);
    EXPECT_EQ(board.animationSuspended, c.suspended) << c.name;
    // The frame tick applies the same rule.
    board.animationSuspended = false;
    board.frameTick();
    EXPECT_EQ(board.animationSuspended, c.suspended) << c.name << " (frame tick)";
  }
}

TEST_F(MapSyncTest, FrameTicksRedrawWhileTweensRunOrTheLastFrameMoved) {
  // A tick with tweens alive redraws the board; one after the last tween
  // redraws it once more; with none alive only the ambient clock moved.
  struct Tick {
    bool tweens;
    bool ambientFrame;
    int redraws;
    // Both counts are running totals over the ticks, not per-tick values. In the third row tweens
    // and ambient frame coincide, and the full redraw takes the place of a clock redraw: redraws
    // rise to 2, clockRedraws stay 0.
    int clockRedraws;
  };
  const Tick ticks[] = {
      {false, false, 0, 0},  // nothing moves
      {true, false, 1, 0},   {true, true, 2, 0},
      {false, true, 3, 0},   // the tick that ends the tweens
      {false, true, 3, 1},   {false, false, 3, 1},
  };
  view.redraws = 0;
  view.clockRedraws = 0;
  int n = 0;
  for (const Tick& t : ticks) {
    board.tweens = t.tweens;
    view.ambientFrame = t.ambientFrame;
    board.frameTick();
    EXPECT_EQ(view.redraws, t.redraws) << "tick " << n;
    EXPECT_EQ(view.clockRedraws, t.clockRedraws) << "tick " << n;
    ++n;
  }
}

TEST_F(MapSyncTest, TheFrameTickDoesNothingOnceTheCoordinatorIsGone) {
  FakeBoard other;
  FakeMapView otherView;
  {
    // The inner scope destroys the coordinator while its board and view live on. A tick handler
    // left on the board would then call into a dead object.
    HexMapCoordinator shortLived(other, clock);
    shortLived.attach(otherView);
  }
  otherView.redraws = 0;
  // With tweens running a live handler would redraw, so a count of 0 shows that it was detached.
  other.tweens = true;
  other.frameTick();
  EXPECT_EQ(otherView.redraws, 0);
}

}  // namespace
}  // namespace tilora::app
