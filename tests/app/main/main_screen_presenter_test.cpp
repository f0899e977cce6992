// The root screen's layout widths, the watermark's give-way rule and which
// layers exist in each stage.
#include "app/screens/main/main_screen_presenter.hpp"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// Usable width is the window width less 32, never below 0, and the third number is usable less 108
// held between 320 and 404. A 500 wide window gives 468 and 360; at 460 the result lands exactly
// on 320, and at 544 exactly on 404. Landscape needs the width to be strictly greater than the
// height.
TEST(MainScreenLayoutTest, WidthsAndOrientation) {
  struct Case {
    double width, height;
    MainScreenLayout expected;
  };
  const Case cases[] = {
      {800, 800, {false, 768, 404}},  // square is portrait
      {460, 900, {false, 428, 320}},                    // usable 428: floor
      {461, 300, {true, 429, 321}},                     // just above the floor
      {544, 300, {true, 512, 404}},                     // usable 512: ceiling
      {500, 300, {true, 468, 360}},
      {20, 10, {true, 0, 320}},                         // usable never below 0
  };
  for (const Case& c : cases) {
    // The whole layout is compared at once, so a wrong orientation fails a row even when both
    // widths are right.
    EXPECT_EQ(mainScreenLayout(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

// Without a dock the watermark stays. With one it is hidden in portrait, and in landscape when the
// dock width plus 16 reaches half the window width less 90. At 1020 that is 420 against 420, and
// equality hides it; at 1021 the right side becomes 420.5 and it shows again.
TEST(MainScreenLayoutTest, WatermarkGivesWayToTheDock) {
  struct Case {
    bool dock;
    double width, height;
    bool hidden;
  };
  const Case cases[] = {
      {false, 400, 800, false},   // no dock: always shown
      {true, 400, 800, true},     // portrait with a dock
      {true, 800, 800, true},     // square counts as portrait
      {true, 1200, 700, false},   // dock 404 + 16 < 600 - 90
      {true, 1020, 700, true},    // dock 404 + 16 >= 510 - 90 (equal)
      {true, 1021, 700, false},   // half a point past the centre line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isWatermarkHidden(c.dock, mainScreenLayout(c.width, c.height), c.width), c.hidden)
        << c.dock << " " << c.width << "x" << c.height;
  }
}

// Every row compares the full set of layers, so a layer left out of the expected braces must be
// absent. The board depends on the game having been entered once and not on the stage alone: the
// hub row without that flag expects no board, while the splash row with it expects one under the
// splash.
TEST(MainScreenLayersTest, StagesDecideWhatExists) {
  using S = MainScreenStage;
  // The name is printed when a row fails, since the inputs and layers are too long to tell apart
  // by value.
  struct Case {
    const char* name;
    MainScreenInputs in;
    MainScreenLayers expected;
  };
  const Case cases[] = {
      {"launch: only the splash", {.stage = S::splash}, {.splash = true}},
      {"prompt never over the splash", {.stage = S::splash, .hasEnteredGameOnce = true, .isShowingDisplayNamePrompt = true}, {.board = true, .splash = true}},
      {"hub keeps a deaf board", {.stage = S::homeHub, .hasEnteredGameOnce = true}, {.board = true, .hub = true}},
      {"prompt over the hub", {.stage = S::homeHub, .isShowingDisplayNamePrompt = true}, {.hub = true, .displayNameModal = true}},
      {"live world", {.stage = S::inGame, .hasEnteredGameOnce = true}, {.board = true, .boardInteractive = true, .inGameLayers = true}},
      {"region layer",
       {.stage = S::inGame, .hasEnteredGameOnce = true, .effectiveMode = MapLayerMode::myRegion},
       {.board = true, .boardIsRegionScene = true, .boardInteractive = true, .inGameLayers = true}},
      {"no prompt in an isolated session",
       {.stage = S::inGame, .hasEnteredGameOnce = true, .isShowingDisplayNamePrompt = true, .isLocalIsolatedSession = true},
       {.board = true, .boardInteractive = true, .inGameLayers = true}},
      {"watermark from the setting",
       {.stage = S::inGame, .hasEnteredGameOnce = true, .effectiveMode = MapLayerMode::tactical, .showBuildWatermark = true},
       {.board = true, .boardInteractive = true, .inGameLayers = true, .watermark = true}},
      {"watermark from the counter",
       {.stage = S::inGame, .hasEnteredGameOnce = true, .effectiveMode = MapLayerMode::tactical, .showFPSCounter = true},
       {.board = true, .boardInteractive = true, .inGameLayers = true, .watermark = true}},
      {"no watermark at the hub", {.stage = S::homeHub, .hasEnteredGameOnce = true, .showBuildWatermark = true, .showFPSCounter = true},
       {.board = true, .hub = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(mainScreenLayers(c.in), c.expected) << c.name;
}

TEST(MainScreenLayersTest, OnlinePlayersLabelHasNoSingular) {
  EXPECT_EQ(onlinePlayersLabel(1), "1 Online Players");
  EXPECT_EQ(onlinePlayersLabel(12), "12 Online Players");
}

// Members are built in this order and destroyed in reverse. The store needs the directory's path,
// the view model needs the store and the clock, and the presenter comes last so that it is gone
// before the view model it was pointed at.
struct MainScreenPresenterTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  GameViewModel vm{prefs, clock};
  MainScreenPresenter presenter;
  void SetUp() override { presenter.setViewModel(&vm); }
};

// One view model walks from splash to hub to game and back to the hub. The board is missing at
// first, but once a game has been entered it stays in the hub and only stops taking input.
TEST_F(MainScreenPresenterTest, FollowsTheViewModelThroughAGame) {
  EXPECT_TRUE(presenter.showsSplash());
  EXPECT_FALSE(presenter.hasBoard());
  vm.completeLaunchSplash();
  EXPECT_TRUE(presenter.showsHub());
  vm.launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_TRUE(presenter.showsInGameLayers());
  EXPECT_TRUE(presenter.boardInteractive());
  // Placing the home base always shows the map, whatever the layer.
  vm.settings().setMapLayerMode(MapLayerMode::myRegion);
  // The expected value is read from the view model, so this line holds both during placement, when
  // the map must show, and after it, when the region scene must.
  EXPECT_EQ(presenter.boardIsRegionScene(), !vm.isPlacingHomeBase());
  vm.returnToHomeHub();
  EXPECT_TRUE(presenter.hasBoard());
  EXPECT_FALSE(presenter.boardInteractive());
  // No server is reached here: the player here is not counted online.
  EXPECT_EQ(presenter.onlinePlayersLabelText(), "0 Online Players");
}

// Only the direction of the change is checked against the starting scale of 1.0, so the exact
// factors for large and compact can be tuned without touching this test. No refresh is called
// between a settings change and the read.
TEST_F(MainScreenPresenterTest, HudScaleGrowsAndShrinksTheLayersText) {
  EXPECT_EQ(presenter.textScale(), 1.0);
  vm.modifyGameSettings([](GameSettings& s) { s.accessibility.hudScale = HUDScaleOption::large; });
  EXPECT_GT(presenter.textScale(), 1.0);
  vm.modifyGameSettings([](GameSettings& s) { s.accessibility.hudScale = HUDScaleOption::compact; });
  EXPECT_LT(presenter.textScale(), 1.0);
  vm.modifyGameSettings([](GameSettings& s) { s.accessibility.reduceMotion = true; });
  EXPECT_TRUE(presenter.reduceMotion());
}

}  // namespace
}  // namespace tilora::app
