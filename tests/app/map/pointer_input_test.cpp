// Pointer sequences on the map as tables: each case lays out a small board,
// plays pointer steps through the coordinator on a manual steady clock and
// lists the commands that must reach the view model, in order.
#include <gtest/gtest.h>

#include <cmath>

#include "app/animation/steady_clock.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace tilora::app {
namespace {

using namespace map_test;

// Names what a step does. The last two are not pointer input: wait moves the clock and tick runs
// the view's timer by hand. Neither does the other's work, so a wait alone makes nothing repeat.
enum class Kind { click, press, sling, pan, rightClick, wait, tick };

struct Step {
  Kind kind;
  GestureState state = GestureState::ended;
  ScreenPoint at{};
  double seconds = 0;
};

Step click(ScreenPoint at) { return {Kind::click, GestureState::ended, at}; }
Step press(GestureState s, ScreenPoint at) { return {Kind::press, s, at}; }
Step sling(GestureState s, ScreenPoint at) { return {Kind::sling, s, at}; }
Step rightClick(ScreenPoint at) { return {Kind::rightClick, GestureState::ended, at}; }
Step wait(double seconds) { return {Kind::wait, GestureState::ended, {}, seconds}; }
Step tick() { return {Kind::tick}; }

// Screen spots of the board: own source (0,0), own neighbour (1,0), wild
// neighbour (0,1), a wild tile two steps away (2,0), a rival (-1,0).
constexpr ScreenPoint inputSource{500, 400}, ownNext{560, 400}, inputWildNext{500, 460}, far{620, 400}, inputRival{440, 400},
    empty{900, 100};

struct PointerCase {
  const char* name;
  // Runs after the coordinator is attached and before the log is cleared, so it can change the
  // board without its own lines reaching the expected list. Null means the plain board.
  std::function<void(FakeBoard&)> setup;
  std::vector<Step> steps;
  std::vector<std::string> expected;
};

class PointerInputTest : public ::testing::TestWithParam<PointerCase> {};

// Puts the same five tiles into the world and onto the screen. The two must agree: a pointer step
// names a screen point, the view ties it to a hex, and the world says who owns that hex.
void layOut(FakeBoard& board, FakeMapView& view) {
  board.world().addPlayer(player("rival", 5));
  board.world().setTile(ownedTile({0, 0}, local, 4));
  board.world().setTile(ownedTile({1, 0}, local, 2));
  board.world().setTile(wildTile({0, 1}));
  board.world().setTile(wildTile({2, 0}));
  board.world().setTile(ownedTile({-1, 0}, "rival", 2));
  view.placeTile({0, 0}, inputSource.x, inputSource.y, true);
  view.placeTile({1, 0}, ownNext.x, ownNext.y, true);
  view.placeTile({0, 1}, inputWildNext.x, inputWildNext.y);
  view.placeTile({2, 0}, far.x, far.y);
  view.placeTile({-1, 0}, inputRival.x, inputRival.y);
}

TEST_P(PointerInputTest, PlaysTheStepsIntoTheseCommands) {
  const PointerCase& c = GetParam();
  FakeBoard board;
  FakeMapView view;
  layOut(board, view);
  ManualSteadyClock clock;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  if (c.setup) c.setup(board);
  board.clearLog();
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Kind::click: coordinator.handleClick(step.state, step.at); break;
      case Kind::press: coordinator.handlePress(step.state, step.at); break;
      case Kind::sling:
        // Plays a caller that asks before it starts a slingshot. A refusal is logged as a map pan
        // and began is not delivered. The break leaves only the switch, so later sling steps would
        // still reach the coordinator; the refused case therefore lists began alone.
        if (step.state == GestureState::began && !coordinator.shouldBeginSlingshotPan(step.at)) {
          board.log.push_back("map pans");
          break;
        }
        coordinator.handleSlingshotPan(step.state, step.at);
        break;
      case Kind::pan: coordinator.handlePan(step.state); break;
      case Kind::rightClick: coordinator.handleRightClick(step.state, step.at); break;
      case Kind::wait: clock.advance(step.seconds); break;
      case Kind::tick:
        // With no timer running, the tick leaves a line of its own, which lets a case prove that
        // the repeat has stopped.
        if (!view.tickTimer()) board.log.push_back("no timer");
        break;
    }
  }
  EXPECT_EQ(board.log, c.expected);
}

// Sets both the selection and the phase by hand, so a case can start from an armed source without
// the clicks that lead there. It serves as a setup itself and is also called from inside another
// one.
auto armSource = [](FakeBoard& b) {
  b.selected = HexCoordinate(0, 0);
  b.machine.enterCommandReady({0, 0});
};

// A click 0.1 s after a press ended is dropped and one after 0.13 s goes through, so the limit
// lies between. A slingshot gives one haptic when it begins and another when it reaches a target,
// so a drag to the far tile without a ranged shot logs just the first and its release runs
// nothing. A cancelled one that had a target logs both but no command.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerInputTest,
    ::testing::Values(
        PointerCase{"click selects a tile", nullptr, {click(inputWildNext)}, {"handleHexTap 0,1"}},
        PointerCase{"click on empty ground routes a map tap", nullptr, {click(empty)}, {"handleMapTap"}},
        PointerCase{"click while aiming cancels the aim before the map tap",
                    [](FakeBoard& b) { b.ranged = RangedTargetingSession{{0, 0}, RangedAttackKind::mortar, 2, {}}; },
                    {click(empty)},
                    {"cancelRangedTargeting", "handleMapTap"}},
        PointerCase{"a click 0.1 s after a press ended is dropped",
                    nullptr,
                    {press(GestureState::began, inputWildNext), press(GestureState::ended, inputWildNext), wait(0.1),
                     click(inputWildNext)},
                    {"peekTile 0,1"}},
        PointerCase{"a click 0.13 s after a press ended is processed",
                    nullptr,
                    {press(GestureState::began, inputWildNext), press(GestureState::ended, inputWildNext), wait(0.13),
                     click(inputWildNext)},
                    {"peekTile 0,1", "handleHexTap 0,1"}},
        PointerCase{"a click just after a slingshot ended is dropped",
                    armSource,
                    {sling(GestureState::began, inputSource), sling(GestureState::cancelled, inputSource), wait(0.05),
                     click(inputSource)},
                    {"haptic"}},
        PointerCase{"press on an own tile selects it and arms the press",
                    nullptr,
                    {press(GestureState::began, inputSource)},
                    {"selectTile 0,0"}},
        PointerCase{"press on a rival peeks", nullptr, {press(GestureState::began, inputRival)}, {"peekTile -1,0"}},
        PointerCase{"press on the armed source peeks", armSource, {press(GestureState::began, inputSource)},
                    {"peekTile 0,0"}},
        PointerCase{"press then drag onto a neighbour runs the command",
                    nullptr,
                    {press(GestureState::began, inputSource), press(GestureState::changed, inputSource),
                     press(GestureState::changed, inputWildNext), press(GestureState::ended, inputWildNext)},
                    {"selectTile 0,0", "haptic", "executeDragAction 0,0>0,1"}},
        PointerCase{"slingshot from the armed source onto a neighbour",
                    armSource,
                    {sling(GestureState::began, inputSource), sling(GestureState::changed, ownNext),
                     sling(GestureState::ended, ownNext)},
                    {"haptic", "haptic", "executeDragAction 0,0>1,0"}},
        PointerCase{"slingshot from another tile is refused and the map pans",
                    armSource,
                    {sling(GestureState::began, inputWildNext)},
                    {"map pans"}},
        PointerCase{"two steps away without a ranged shot gives no target and no tick",
                    armSource,
                    {sling(GestureState::began, inputSource), sling(GestureState::changed, far),
                     sling(GestureState::ended, far)},
                    {"haptic"}},
        PointerCase{"two steps away as a ranged target is a target",
                    [](FakeBoard& b) {
                      armSource(b);
                      b.rangedSpecs[{0, 0}] = DirectRangedSpec{RangedAttackKind::archerVolley, {{2, 0}}};
                      // Says yes to any pair, so this rule cannot be what refuses the far tile.
                      b.dragRule = [](HexCoordinate, HexCoordinate) { return true; };
                    },
                    {sling(GestureState::began, inputSource), sling(GestureState::changed, far),
                     sling(GestureState::ended, far)},
                    {"haptic", "haptic", "executeDragAction 0,0>2,0"}},
        PointerCase{"a cancelled slingshot never runs the command",
                    armSource,
                    {sling(GestureState::began, inputSource), sling(GestureState::changed, ownNext),
                     sling(GestureState::cancelled, ownNext)},
                    {"haptic", "haptic"}},
        PointerCase{"quick pour: a press pours at once and on every tick until the pointer slides off",
                    [](FakeBoard& b) { b.machine.toggleQuickPour(true); },
                    {press(GestureState::began, ownNext), tick(), tick(), press(GestureState::changed, inputWildNext),
                     tick()},
                    {"pourOneLR 1,0", "pourOneLR 1,0", "pourOneLR 1,0", "no timer"}},
        PointerCase{"quick pour stops when the reserve runs out",
                    [](FakeBoard& b) {
                      // With a reserve of 2 the press pours the first point, the first tick the
                      // second, and the next tick finds the timer gone. With more in reserve the
                      // same three steps pour three times, as in the row above.
                      b.machine.toggleQuickPour(true);
                      // This is a copy of the player; the new balance counts only once addPlayer
                      // has stored it again.
                      PlayerState p = b.localPlayer();
                      p.lrBalance = 2;
                      b.world().addPlayer(p);
                    },
                    {press(GestureState::began, ownNext), tick(), tick()},
                    {"pourOneLR 1,0", "pourOneLR 1,0", "no timer"}},
        PointerCase{"quick pour: a press on a wild tile pours nothing",
                    [](FakeBoard& b) { b.machine.toggleQuickPour(true); },
                    {press(GestureState::began, inputWildNext), tick()},
                    {"no timer"}},
        PointerCase{"right click on the selected own tile pours one",
                    [](FakeBoard& b) { b.selected = HexCoordinate(1, 0); },
                    {rightClick(ownNext)},
                    {"reinforceTile 1,0 +1 step 0 lift"}},
        PointerCase{"right click on the selected own full tile selects it again",
                    [](FakeBoard& b) {
                      // Replaces the tile of strength 2 from the layout with one of 10, which is
                      // what turns the right click from a reinforcement by one into a plain
                      // selection.
                      b.world().setTile(ownedTile({1, 0}, local, 10));
                      b.selected = HexCoordinate(1, 0);
                    },
                    {rightClick(ownNext)},
                    {"selectTile 1,0"}},
        PointerCase{"right click from the armed source commands",
                    armSource,
                    {rightClick(inputWildNext)},
                    {"executeDragAction 0,0>0,1"}},
        PointerCase{"right click while aiming fires at a target and cancels elsewhere",
                    [](FakeBoard& b) { b.ranged = RangedTargetingSession{{0, 0}, RangedAttackKind::mortar, 2, {{2, 0}}}; },
                    {rightClick(far), rightClick(inputWildNext)},
                    {"executeRangedAttack 2,0", "cancelRangedTargeting"}},
        PointerCase{"right click on empty ground clears the selection",
                    nullptr,
                    {rightClick(empty)},
                    {"clearSelection"}},
        PointerCase{"right click while placing the base picks the hex even off the board",
                    [](FakeBoard& b) { b.placing = true; },
                    {rightClick(inputWildNext)},
                    {"handleHexTap 0,1", "resetBaseline 0"}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return "case" + std::to_string(info.index); });

// Calls the camera side of the coordinator directly on the same board. The fake view is 1000 by
// 800 points, so its middle is (500,400).
class PointerCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layOut(board, view);
    coordinator.attach(view);
    board.clearLog();
  }
  FakeBoard board;
  FakeMapView view;
  ManualSteadyClock clock;
  // Has to stay below board and clock: members are built in the order they are declared, and this
  // one takes both.
  HexMapCoordinator coordinator{board, clock};
};

// Clicks the same point twice, first with quick pour on and then after a reset, so that the mode
// is the only difference between no camera write and one.
TEST_F(PointerCameraTest, AClickInQuickPourNeverGlidesTheCamera) {
  // A tile near the left edge would glide the camera when selected.
  view.placeTile({5, 5}, 10, 400, true);
  board.world().setTile(ownedTile({5, 5}, local, 3));
  board.machine.toggleQuickPour(true);
  const int before = view.cameraWrites;
  coordinator.handleClick(GestureState::ended, {10, 400});
  EXPECT_EQ(view.cameraWrites, before);
  // Leaves quick pour; without this the second click would not move the camera either.
  board.machine.resetToIdle();
  coordinator.handleClick(GestureState::ended, {10, 400});
  EXPECT_EQ(view.cameraWrites, before + 1);
  EXPECT_TRUE(view.lastAnimated);
}

// The expanded tile card covers the lower 45% of the view: a selected tile
// it now hides glides above it, and one it leaves free stays put.
TEST_F(PointerCameraTest, AGrowingCardGlidesTheSelectedTileAboveIt) {
  // Heading and pitch of 0 put north at the top and the eye straight above, so a move up or down
  // the screen shows as a plain change of latitude.
  view.pose = MapCameraPose{{25.77, -80.13}, 900, 0, 0};
  board.selected = HexCoordinate(5, 5);
  view.placeTile({5, 5}, 500, 600, true);
  const int before = view.cameraWrites;
  view.covered = 100;
  // The argument is the height before the change; the new one is read from the view, so
  // view.covered must be set first. A card of 100 starts at y 700 and leaves the tile at 600
  // clear; one of 360 starts at 440 and hides it.
  coordinator.handleCoveredBottomChange(0);
  EXPECT_EQ(view.cameraWrites, before) << "the tile stands clear of a short card";
  view.covered = 360;
  coordinator.handleCoveredBottomChange(100);
  ASSERT_EQ(view.cameraWrites, before + 1);
  EXPECT_TRUE(view.lastAnimated);
  // The new centre lies below the old one, so the tile rises on screen.
  EXPECT_LT(view.pose.center.latitude, 25.77);
  // A card that shrinks moves nothing.
  view.covered = 200;
  coordinator.handleCoveredBottomChange(360);
  EXPECT_EQ(view.cameraWrites, before + 1);
}

// A recentre (the walk's head, a bookmark) puts its target in the middle of
// the part of the view the card leaves free, at the camera's zoom or a new one.
TEST_F(PointerCameraTest, ARecentreLandsItsTargetAboveTheCard) {
  // Both ways have to land on the same spot. A new zoom changes how many points a degree takes, so
  // the offset for the card has to fit the distance the camera ends at.
  for (const bool preserveZoom : {true, false}) {
    view.pose = MapCameraPose{{25.77, -80.13}, 1400, 0, 0};
    const GeoCoordinate target{25.78, -80.12};
    view.covered = 0;
    coordinator.applyCameraCenter(target, false, preserveZoom, std::nullopt);
    const auto plain = MapCameraProjection(view.pose, view.w, view.h).project(target);
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->y, 400, 1);
    view.covered = 360;
    coordinator.applyCameraCenter(target, false, preserveZoom, std::nullopt);
    const auto lifted = MapCameraProjection(view.pose, view.w, view.h).project(target);
    ASSERT_TRUE(lifted);
    // The card leaves the top 440 points free, whose middle is 220, so the target sits 180 points
    // higher than it does without a card.
    EXPECT_NEAR(lifted->y, (800 - 360) / 2.0, 4) << "zoom kept: " << preserveZoom;
    EXPECT_NEAR(lifted->x, 500, 1);
  }
}

// The tutorial's stage banner covers the top 150 points: a clicked tile whose
// top lies under it glides down into view; one below it stays put.
TEST_F(PointerCameraTest, AClickedTileUnderTheModeHudGlidesBelowIt) {
  view.pose = MapCameraPose{{25.77, -80.13}, 900, 0, 0};
  view.coveredAtTop = 150;
  // Its y of 130 is above the banner's lower edge at 150, while the second tile at 300 is below
  // it.
  view.placeTile({5, 5}, 500, 130, true);
  board.world().setTile(ownedTile({5, 5}, local, 3));
  const int before = view.cameraWrites;
  coordinator.handleClick(GestureState::ended, {500, 130});
  ASSERT_EQ(view.cameraWrites, before + 1);
  // The new centre lies above the old one, so the tile sinks on screen.
  EXPECT_GT(view.pose.center.latitude, 25.77);
  view.placeTile({6, 5}, 500, 300, true);
  board.world().setTile(ownedTile({6, 5}, local, 3));
  coordinator.handleClick(GestureState::ended, {500, 300});
  EXPECT_EQ(view.cameraWrites, before + 1) << "a tile below the HUD moved the camera";
}

// A recentre (a first contact, a bookmark) puts its target in the middle of
// the band between the mode's HUD and the card.
TEST_F(PointerCameraTest, ARecentreLandsItsTargetBetweenTheModeHudAndTheCard) {
  view.pose = MapCameraPose{{25.77, -80.13}, 1400, 0, 0};
  const GeoCoordinate target{25.78, -80.12};
  view.covered = 360;
  view.coveredAtTop = 150;
  coordinator.applyCameraCenter(target, false, true, std::nullopt);
  const auto at = MapCameraProjection(view.pose, view.w, view.h).project(target);
  ASSERT_TRUE(at);
  // The free band runs from 150 to 440, so its middle is 295.
  EXPECT_NEAR(at->y, (150 + (800 - 360)) / 2.0, 4);
  EXPECT_NEAR(at->x, 500, 1);
}

// A click on a tile beside the landscape card (bottom left, 400 wide) moves
// nothing; one on a tile the card hides moves the map just far enough for
// it to show beside the card.
TEST_F(PointerCameraTest, AClickedTileMovesTheMapOnlyWhenTheCardHidesIt) {
  view.pose = MapCameraPose{{25.77, -80.13}, 900, 0, 0};
  view.covered = 360;
  view.coveredLeft = 16;
  view.coveredWidth = 400;
  // The card spans x from 16 to 416 and y from 440 down. This tile is low enough to be behind it,
  // but at x 700 it stands to its right.
  view.placeTile({5, 5}, 700, 700, true);
  board.world().setTile(ownedTile({5, 5}, local, 3));
  const int before = view.cameraWrites;
  coordinator.handleClick(GestureState::ended, {700, 700});
  EXPECT_EQ(view.cameraWrites, before) << "a tile beside the card moved the map";

  view.placeTile({6, 5}, 380, 700, true);
  board.world().setTile(ownedTile({6, 5}, local, 3));
  // Read before the click, because the click changes the pose and the same screen point would then
  // give other ground.
  const auto ground = view.coordinateAt({380, 700});
  ASSERT_TRUE(ground);
  coordinator.handleClick(GestureState::ended, {380, 700});
  ASSERT_EQ(view.cameraWrites, before + 1);
  const auto after = MapCameraProjection(view.pose, view.w, view.h).project(*ground);
  ASSERT_TRUE(after);
  // The tile was at 380, so it moves right by 36 points to the card's edge at 416 and then by the
  // clearance, and no further.
  EXPECT_NEAR(after->x, 416 + mapCamera::revealClearance, 2) << "just clear of the card's right edge";
  EXPECT_NEAR(after->y, 700, 2) << "no move up or down";
}

// A first contact's move towards a far rival stops where the selected tile
// would leave the view; a plain recentre goes all the way.
TEST_F(PointerCameraTest, AMoveThatKeepsTheSelectionStopsBeforeTheTileLeavesTheView) {
  const HexCoordinate selected(0, 0);
  const GeoCoordinate at = selected.centerCoordinate(board.anchorCoordinate(), 0, 0);
  // The offset is far more than the view spans at a distance of 900, so a move that went all the
  // way would push the tile out.
  const GeoCoordinate rival{at.latitude + 0.2, at.longitude + 0.2};
  view.covered = 300;
  board.selected = selected;
  // Each pass starts from the same pose over the tile, so the flag alone decides whether the move
  // stops early.
  for (const bool keeps : {false, true}) {
    view.pose = MapCameraPose{at, 900, 0, 0};
    board.keepsSelection = keeps;
    coordinator.applyCameraCenter(rival, false, true, std::nullopt);
    const auto tile = MapCameraProjection(view.pose, view.w, view.h).project(at);
    // The 300 here repeats view.covered and has to change with it, or the check would measure
    // against a different card.
    const mapCamera::SafeRect card = mapCamera::dockRect(view.w, view.h, 300, 0, 0);
    // revealShift tells how far the tile would have to move to be in view, so about zero means it
    // shows. A tile that cannot be projected gets (1,1), which fails the test below and counts as
    // not showing.
    const ScreenPoint out = tile ? mapCamera::revealShift(*tile, view.w, view.h, card, 0) : ScreenPoint{1, 1};
    // Within a point: the move stops at the edge of what shows.
    const bool shows = std::abs(out.x) < 1 && std::abs(out.y) < 1;
    EXPECT_EQ(shows, keeps) << "keeps the selection: " << keeps;
    EXPECT_GT(view.pose.center.latitude, at.latitude) << "the camera went towards the rival";
  }
}

// Checks both ends of the orbit. Dragging up 1000 points stops at a pitch of 70 and dragging down
// the same at 0. The 50 points sideways turn the heading to 18, which is 0.36 a point if the drag
// starts at north.
TEST_F(PointerCameraTest, RightDragOrbitsWithinLimitsAndStoresThePitch) {
  coordinator.handleRightDrag(GestureState::began, {});
  EXPECT_TRUE(board.has("unlockStrideCamera"));
  // Too near for the orbit, so the next step must raise it to 180.
  view.pose.distance = 150;
  coordinator.handleRightDrag(GestureState::changed, {50, -1000});
  EXPECT_DOUBLE_EQ(view.pose.pitch, 70);
  EXPECT_DOUBLE_EQ(view.pose.distance, 180);
  EXPECT_DOUBLE_EQ(view.pose.heading, 18);
  EXPECT_DOUBLE_EQ(board.heading, 18);
  EXPECT_TRUE(board.pitched);
  coordinator.handleRightDrag(GestureState::changed, {0, 1000});
  EXPECT_DOUBLE_EQ(view.pose.pitch, 0);
  coordinator.handleRightDrag(GestureState::ended, {});
  EXPECT_DOUBLE_EQ(board.pitch, 0);
}

TEST_F(PointerCameraTest, MapPanTracksThePhaseAndUnlocksTheWalkCamera) {
  // A phase other than idle makes the last check mean something: the pan has to put back this
  // inspection with its hex, not simply return to idle.
  board.machine.enterInspecting({1, 0});
  coordinator.handlePan(GestureState::began);
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::MapPanning{}));
  EXPECT_TRUE(board.has("unlockStrideCamera"));
  coordinator.handlePan(GestureState::ended);
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::Inspecting{{1, 0}}));
}

TEST_F(PointerCameraTest, ScrollZoomKeepsTheGroundUnderTheCursor) {
  // The cursor is 300 points right of the middle and 200 above it. At the middle the ground would
  // stay put without any correction and the test would prove little.
  const ScreenPoint cursor{800, 200};
  const auto before = view.coordinateAt(cursor);
  coordinator.applyScrollZoom(10, cursor);
  EXPECT_NEAR(view.pose.distance, mapCamera::defaultDistance * 0.726, 2);
  const auto after = view.coordinateAt(cursor);
  ASSERT_TRUE(before && after);
  EXPECT_NEAR(after->latitude, before->latitude, 1e-5);
  EXPECT_NEAR(after->longitude, before->longitude, 1e-5);
  EXPECT_TRUE(board.has("unlockStrideCamera"));
}

// At a steep pitch and a long distance, zooming shifts the ground under the top of the view by a
// large amount. The zoom then has to apply while the centre stays exactly as it was, instead of
// jumping to make up for the shift.
TEST_F(PointerCameraTest, AVeryWideViewIsNotCorrectedUnderTheCursor) {
  view.pose.distance = 15000;
  view.pose.center = {40, 10};
  view.pose.pitch = 70;
  const MapCameraPose start = view.pose;
  const ScreenPoint top{500, 0};
  MapCameraPose zoomed = start;
  zoomed.distance = 28000;
  const auto before = MapCameraProjection(start, view.w, view.h).unproject(top);
  const auto after = MapCameraProjection(zoomed, view.w, view.h).unproject(top);
  ASSERT_TRUE(before && after);
  // Proves with bare projections that this pose is such a case, so the test cannot pass merely
  // because there was little to correct.
  ASSERT_GT(std::abs(before->latitude - after->latitude), 0.25);
  coordinator.applyScrollZoom(-20, top);
  // Going by the factor 0.726 for ten units, twenty the other way would give about 28460 if both
  // directions match, so 28000 is the limit at work.
  EXPECT_DOUBLE_EQ(view.pose.distance, 28000);
  EXPECT_EQ(view.pose.center, start.center);
}

TEST_F(PointerCameraTest, KeyboardHelpersMoveTheCameraOnlyWhenNeeded) {
  const int before = view.cameraWrites;
  coordinator.ensureCoordinateVisibleForKeyboard({0, 0});  // painted mid-screen
  EXPECT_EQ(view.cameraWrites, before);
  coordinator.ensureCoordinateVisibleForKeyboard({9, 9});  // not painted: centred
  EXPECT_EQ(view.cameraWrites, before + 1);
  EXPECT_EQ(view.pose.center, HexCoordinate(9, 9).centerCoordinate(board.anchor, 0, 0));
  coordinator.zoomCamera(true);
  EXPECT_NEAR(view.pose.distance, mapCamera::defaultDistance * 0.72, 1e-9);
  EXPECT_TRUE(coordinator.isPerformingProgrammaticCameraAnimation());
  // The flag raised for the camera's own move stays up until the map reports that its region
  // changed.
  coordinator.mapRegionDidChange();
  EXPECT_FALSE(coordinator.isPerformingProgrammaticCameraAnimation());
}

}  // namespace
}  // namespace tilora::app
