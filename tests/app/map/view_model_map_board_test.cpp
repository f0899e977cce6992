// The board port over the real view model: which stages and sheets cover
// the map, camera requests served once through the real counters, a sync
// and forced rebuild over a running game that store no tile, and drags,
// shots, pours and ticks reaching the view model's commands and services;
// the tutorial's highlighted hex reaching the frame without storing a tile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/board/board_frame_context.hpp"
#include "app/animation/frame_ticker.hpp"
#include "app/animation/steady_clock.hpp"
#include "app/map/host/view_model_map_board.hpp"
#include "tests/app/map/live_game_fixture.hpp"
#include "tests/app/map/map_board_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

// Runs the board port against a real view model and checks both directions: what the port reports
// of the game, and which commands its calls set off. The first fixture begins at the launch
// splash, so a test must finish the splash and start a mode before it has a running game. The
// second one begins in a placed game and shares the view model's gesture machine with the board.
// Clocks and frame tickers are manual, and tile counts before and after show that syncing and
// drawing only read the world.
struct ViewModelMapBoardTest : ::testing::Test {
  testing::ViewModelHarness harness;
  // Started from the harness, which is declared first and therefore outlives it.
  std::unique_ptr<GameViewModel> vm = harness.start();
  ManualSteadyClock clock;
  HexInteractionStateMachine machine;
  // The factory hands out manual tickers, so no frame runs by itself during a test.
  HexBoardAnimationEngine animation{clock, [] { return std::make_unique<ManualFrameTicker>(); }};
  // Declared last because it is built on the view model, the machine and the animation, which must
  // exist before it and go after it.
  ViewModelMapBoard board{*vm, machine, animation};
};

// The port derives the stage and the cover from the view model at each call, so the same board
// object is asked again after each step. In a running game the map is free until a sheet opens,
// and free again once it closes.
TEST_F(ViewModelMapBoardTest, TheSplashTheHubAndTheSheetsCoverTheMap) {
  EXPECT_EQ(board.stage(), MapStage::splash);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->completeLaunchSplash();
  EXPECT_EQ(board.stage(), MapStage::homeHub);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->launchGameMode(GamePlayMode::soloSandbox);
  // The checks on the sheet mean nothing outside a running game, so the test stops here if the
  // mode did not start.
  ASSERT_EQ(board.stage(), MapStage::inGame);
  EXPECT_FALSE(board.isMapOccludedByMenuOrModal());
  vm->setShowingSettingsSheet(true);
  EXPECT_TRUE(board.isMapOccludedByMenuOrModal());
  vm->setShowingSettingsSheet(false);
  EXPECT_FALSE(board.isMapOccludedByMenuOrModal());
}

TEST_F(ViewModelMapBoardTest, SyncingARunningGameStoresNoTileAndServesEachRequestOnce) {
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::soloSandbox);
  map_test::FakeMapView view;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  for (MapLayerMode layer : {MapLayerMode::hybrid, MapLayerMode::tactical, MapLayerMode::myRegion}) {
    vm->settings().setMapLayerMode(layer);
    // Counted anew for each layer and before the sync, so that a stored tile is blamed on the
    // right layer.
    const std::size_t before = vm->engine().tiles().size();
    coordinator.syncFromViewModel();
    coordinator.rebuildPreparedEntries(true);
    EXPECT_EQ(vm->engine().tiles().size(), before) << static_cast<int>(layer);
    EXPECT_FALSE(coordinator.preparedEntries().empty()) << static_cast<int>(layer);
  }
  // Turned away from north, so that the reset has something to change.
  view.pose.heading = 100;
  // Two requests before one sync: they are told apart by a counter, and the sync must answer both
  // with a single camera write.
  vm->camera().resetCameraNorth();
  vm->camera().resetCameraNorth();
  const int writes = view.cameraWrites;
  coordinator.syncFromViewModel();
  EXPECT_DOUBLE_EQ(view.pose.heading, 0);
  EXPECT_EQ(view.cameraWrites, writes + 1);
  // The coordinator remembers the counter's latest value, not just one step, so the second request
  // is not left over for the next sync.
  EXPECT_EQ(coordinator.lastAppliedResetNorthTrigger(), vm->cameraResetNorthTrigger());
  EXPECT_DOUBLE_EQ(vm->cameraHUDState().heading(), 0);
  coordinator.syncFromViewModel();
  // With no new request the camera is left alone. A sync that wrote again would pull the camera
  // back whenever the player turned it.
  EXPECT_EQ(view.cameraWrites, writes + 1);
}

TEST_F(ViewModelMapBoardTest, SuspendingPausesBothLoopsAndResumingRestartsTheAmbientOne) {
  GameSettings settings;
  // The ambient loop has to be running before the suspension, otherwise its restart could not be
  // seen.
  settings.experience.ambientAnimationsEnabled = true;
  settings.accessibility.reduceMotion = false;
  animation.applySettings(settings);
  board.setAnimationSuspended(false);
  EXPECT_TRUE(animation.isAmbientLoopRunning());
  board.setAnimationSuspended(true);
  EXPECT_TRUE(board.isAnimationSuspended());
  EXPECT_FALSE(animation.isAmbientLoopRunning());
  EXPECT_FALSE(animation.isActiveLoopRunning());
  board.setAnimationSuspended(false);
  EXPECT_FALSE(board.isAnimationSuspended());
  EXPECT_TRUE(animation.isAmbientLoopRunning());
  // Resuming does not start the active loop, which was not needed before the suspension either.
  EXPECT_FALSE(animation.isActiveLoopRunning());
}

// ---- Commands on a placed game, over the view model's own gesture machine ----

using live_test::LiveGame;
using live_test::me;
using live_test::rival;

// Board, view model and game share one gesture machine here, so an aim begun through the view
// model is seen by the board and the other way round. The game comes first because the other
// members refer into it.
struct BoardInAPlacedGame {
  LiveGame game;
  GameViewModel& vm = *game.vm;
  ManualSteadyClock clock;
  HexBoardAnimationEngine animation{clock, [] { return std::make_unique<ManualFrameTicker>(); }};
  ViewModelMapBoard board{vm, game.machine(), animation};

  BoardInAPlacedGame() { game.clearAroundHome(); }
  // Looks for a call by its exact logged text.
  bool logged(const std::string& call) {
    return std::find(game.log.calls.begin(), game.log.calls.end(), call) != game.log.calls.end();
  }
};

// Each row lays out tiles, makes one board call and reads the result from the world or the view
// model, so it covers the way down to the rules and not just the forwarding. An ASSERT inside a
// row's function leaves that function alone; the next one still runs.
TEST(BoardInAPlacedGameTest, BoardCallsReachTheirCommands) {
  struct Case {
    const char* name;
    std::function<void(BoardInAPlacedGame&)> arrange;
    std::function<void(BoardInAPlacedGame&)> act;
    std::function<void(BoardInAPlacedGame&)> check;
  };
  const HexCoordinate home(0, 0);
  const HexCoordinate east(1, 0);
  const HexCoordinate twoEast(2, 0);
  // Shared by both archer rows: a rival at war, with 3 LR, two steps east of home.
  const auto hostileTwoEast = [&](BoardInAPlacedGame& t) {
    t.game.world().setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
    t.game.lay(twoEast, rival, 3);
  };
  const Case cases[] = {
      {"a drag from an owned tile onto a wild neighbour claims it",
       [&](BoardInAPlacedGame& t) {
         t.game.lay(home, me, 4);
         ASSERT_TRUE(t.board.canExecuteDragAction(home, east));
         // Without a ranged unit a drag reaches the next tile but not the one after it.
         ASSERT_FALSE(t.board.canExecuteDragAction(home, twoEast));
       },
       [&](BoardInAPlacedGame& t) { t.board.executeDragAction(home, east); },
       [&](BoardInAPlacedGame& t) {
         ASSERT_NE(t.game.world().tiles().find(east), nullptr);
         EXPECT_EQ(t.game.at(east).ownership, TileOwnership::owned(me));
         // The selection moves along to the claimed tile.
         EXPECT_EQ(t.vm.selectedCoordinate(), east);
       }},
      {"a drag between own tiles moves power",
       [&](BoardInAPlacedGame& t) {
         t.game.lay(home, me, 5);
         t.game.lay(east, me, 1);
         ASSERT_TRUE(t.board.canExecuteDragAction(home, east));
       },
       [&](BoardInAPlacedGame& t) { t.board.executeDragAction(home, east); },
       [&](BoardInAPlacedGame& t) {
         EXPECT_GT(t.game.at(east).lr, 1);
         // 5 and 1 make 6 before the drag and must make 6 after it: power moves and none is
         // created or lost. The exact split is left open.
         EXPECT_EQ(t.game.at(home).lr + t.game.at(east).lr, 6);
       }},
      {"an archer's drag fires at a rival two steps away",
       [&](BoardInAPlacedGame& t) {
         hostileTwoEast(t);
         t.game.lay(home, me, 3, CombatUnitType::archer);
         const auto spec = t.board.directRangedSpec(home);
         ASSERT_TRUE(spec.has_value());
         EXPECT_EQ(spec->kind, RangedAttackKind::archerVolley);
         EXPECT_TRUE(spec->validTargets.contains(twoEast));
         // The same two steps that were refused in the first row are allowed here, because the
         // archer's shot reaches that tile.
         ASSERT_TRUE(t.board.canExecuteDragAction(home, twoEast));
       },
       [&](BoardInAPlacedGame& t) { t.board.executeDragAction(home, twoEast); },
       [&](BoardInAPlacedGame& t) {
         // Only a loss is required, so a change in the damage rules does not break the row.
         EXPECT_LT(t.game.at(twoEast).lr, 3);
       }},
      {"an aimed shot fires at the target and closes the aim",
       [&](BoardInAPlacedGame& t) {
         hostileTwoEast(t);
         t.game.lay(home, me, 3, CombatUnitType::archer);
         t.game.setReserve(4);
         // Home is selected before the aim begins, then both the view model and the machine are
         // checked to be aiming.
         t.vm.selectTile(home);
         t.vm.ranged().beginRangedTargeting(home.q, home.r, static_cast<int>(RangedAttackKind::archerVolley));
         ASSERT_TRUE(t.vm.activeRangedTargeting().has_value());
         ASSERT_TRUE(t.game.machine().isRangedTargetingActive());
       },
       [&](BoardInAPlacedGame& t) { t.board.executeRangedAttack(twoEast); },
       [&](BoardInAPlacedGame& t) {
         EXPECT_LT(t.game.at(twoEast).lr, 3);
         EXPECT_FALSE(t.vm.activeRangedTargeting().has_value());
         // Both records of the aim must close together; a machine that still aimed would treat the
         // next click as a shot.
         EXPECT_FALSE(t.game.machine().isRangedTargetingActive());
       }},
      {"a pour step pours one LR and counts the step",
       [&](BoardInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.setReserve(4);
         // The board reads the mode that the view model's command has switched on.
         t.vm.tile().toggleQuickPourMode();
         ASSERT_TRUE(t.board.isQuickPourActive());
       },
       [&](BoardInAPlacedGame& t) { EXPECT_TRUE(t.board.pourOneLR(home, true, std::nullopt)); },
       [&](BoardInAPlacedGame& t) {
         EXPECT_EQ(t.game.at(home).lr, 4);
         // One LR goes from the reserve to the tile: 4 becomes 3 there while 3 becomes 4 here.
         EXPECT_EQ(t.game.reserve(), 3);
         EXPECT_EQ(t.board.activePourStepIndex(), 1);
         // A step does not end the mode, so further pours can follow.
         EXPECT_TRUE(t.board.isQuickPourActive());
       }},
      {"a right-click grow raises a selected own tile",
       [&](BoardInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.setReserve(4);
         // The tile is selected first, as the row's name says.
         t.vm.selectTile(home);
       },
       [&](BoardInAPlacedGame& t) { EXPECT_TRUE(t.board.reinforceTile(home, 1, 0, true)); },
       [&](BoardInAPlacedGame& t) {
         // The same exchange as in a pour step: the tile gains the 1 LR that the reserve loses.
         EXPECT_EQ(t.game.at(home).lr, 4);
         EXPECT_EQ(t.game.reserve(), 3);
       }},
      {"growing a rival tile is refused",
       [&](BoardInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.lay(east, rival, 3);
         t.game.setReserve(4);
       },
       [&](BoardInAPlacedGame& t) {
         // Both ways of growing a tile must refuse, and the check below shows that neither has
         // spent any of the 4 LR.
         EXPECT_FALSE(t.board.reinforceTile(east, 1, 0, true));
         EXPECT_FALSE(t.board.pourOneLR(east, true, std::nullopt));
       },
       [&](BoardInAPlacedGame& t) {
         EXPECT_EQ(t.game.at(east).lr, 3);
         EXPECT_EQ(t.game.reserve(), 4);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each row, since the rows change tiles, relations and the reserve.
    BoardInAPlacedGame t;
    c.arrange(t);
    c.act(t);
    c.check(t);
  }
}

TEST(BoardInAPlacedGameTest, TheHapticTickPlaysOnlyWhileHapticsAreOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    BoardInAPlacedGame t;
    t.game.haptics.enabled = on;
    // Takes out whatever the setup logged, so that the next take holds the tick alone.
    t.game.log.take();
    t.board.hapticTick();
    // With haptics off the log must be empty, not hold a call that does nothing.
    EXPECT_EQ(t.game.log.take(), on ? std::vector<std::string>{"generic"} : std::vector<std::string>{});
  }
}

TEST_F(ViewModelMapBoardTest, TheFrameShowsTheTutorialsHighlightedHexWithoutStoringATile) {
  vm->completeLaunchSplash();
  vm->startInteractiveTutorialInstance();
  // The highlight depends on how far the tutorial has come, so the test plays its first steps:
  // confirm the home base, then grow it by 4.
  vm->tile().confirmHomeBasePlacement();
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 4));
  const auto expected = vm->modes().tutorialHighlightCoordinate();
  // Makes sure there is a highlight; two empty values would also compare equal below.
  ASSERT_TRUE(expected.has_value());
  // Counted after the tutorial's own steps, which may store tiles, so that only the gathering of
  // the scene is measured.
  const std::size_t before = vm->engine().tiles().size();
  BoardOfferPreviewCache offers;
  const BoardSceneState scene = gatherBoardSceneState(*vm, board, offers);
  EXPECT_TRUE(scene.hasInteractiveTutorialSession);
  EXPECT_EQ(scene.tutorialHighlightCoordinate, expected);
  EXPECT_EQ(vm->engine().tiles().size(), before);
}

}  // namespace
}  // namespace tilora::app
