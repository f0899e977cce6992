// The region scene controller's synchronisation: which nodes each change of
// the region adds, rebuilds or removes (as sink calls), the nothing-changed
// shortcut, theme and settings passes, reframing and playback.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::FakeRegionHost;
using testing::fogAt;
using testing::RecordingSink;
using testing::RecordingView;
using testing::regionOf;
using testing::tileAt;

// Drives a region scene controller against fake host, sink and view objects and checks the node
// calls that come out. A scene attaches once, which runs the first full sync; a test then edits
// the host's snapshot, preset or settings, syncs again and compares the calls recorded since. The
// same sync also carries lighting, graphics settings, camera framing and playback, so those tests
// read the sink, the view or the camera afterwards. Each test edits the host before it syncs,
// because the controller's answer is recorded during that call.
MyRegionSceneSnapshot baseRegion() {
  return regionOf({tileAt({0, 0}), tileAt({1, 0}), tileAt({2, 0})}, {fogAt({3, 0}), fogAt({0, 1}), fogAt({-1, 0}, 2)});
}

// One controller wired to its fakes, already past the first sync. The fakes are declared before
// the controller, so they are destroyed after it and the references it was given stay valid for
// its whole life.
struct Scene {
  FakeRegionHost host;
  RecordingSink sink;
  RecordingView view;
  // Held in an optional so that it can be built in the constructor body, after the host has its
  // starting snapshot.
  std::optional<RegionSceneController> controller;

  explicit Scene(MyRegionSceneSnapshot start = baseRegion()) {
    // The snapshot has to be in place before attach, since attach already builds nodes from it.
    host.snapshot = std::move(start);
    controller.emplace(host, sink);
    controller->attach(view, MyRegionThemeStyle::sunlit);
    // Drops the calls of the first build, so that a test sees only what its own change causes.
    sink.nodeCalls.clear();
  }
  // Runs one sync and returns just the calls of that sync, as a copy that later syncs cannot
  // alter. State held by the sink, such as its live tiles and clouds, is not cleared and carries
  // over from sync to sync.
  std::vector<std::string> resync(MyRegionThemeStyle style = MyRegionThemeStyle::sunlit) {
    sink.nodeCalls.clear();
    controller->syncFromViewModel(style);
    return sink.nodeCalls;
  }
};

struct DiffCase {
  const char* name;
  std::function<void(MyRegionSceneSnapshot&)> change;
  // The exact calls expected, in order: a rebuild is a remove followed by an add of the same
  // coordinate, and tile calls come before fog calls.
  std::vector<std::string> calls;
};

class RegionSceneDiff : public ::testing::TestWithParam<DiffCase> {};

// Applies one edit to an already synced scene and compares the whole call list, so an extra
// rebuild of an untouched node fails the case as surely as a lacking one.
TEST_P(RegionSceneDiff, RebuildsOnlyWhatChanged) {
  Scene scene;
  GetParam().change(scene.host.snapshot);
  EXPECT_EQ(scene.resync(), GetParam().calls);
  // The controller counts surrounding tiles together with the region's own tiles, so both lists
  // make up the expected number.
  EXPECT_EQ(scene.controller->tileNodeCount(),
            scene.host.snapshot.tiles.size() + scene.host.snapshot.surroundingTiles.size());
  // A dissolving cloud no longer counts here although the sink still holds it. In TileAdded the
  // controller reports two clouds while the sink has three, which is why only tiles are compared
  // with the sink below.
  EXPECT_EQ(scene.controller->fogNodeCount(), scene.host.snapshot.fogCloudTiles.size());
  EXPECT_EQ(scene.sink.tiles.size(), scene.controller->tileNodeCount());
}

// The entries index into the base region, so they depend on its order: tiles 0, 1, 2 are 0,0, 1,0
// and 2,0, and clouds 0, 1, 2 are 3,0, 0,1 and -1,0. Reordering the base region changes which node
// an edit hits and so breaks the expected strings.
INSTANTIATE_TEST_SUITE_P(
    Changes, RegionSceneDiff,
    ::testing::Values(
        // The claimed tile appears at once; the cloud that covered it dissolves.
        DiffCase{"TileAdded",
                 [](MyRegionSceneSnapshot& s) {
                   s.tiles.push_back(tileAt({0, 1}));
                   // Index 1 is the cloud at 0,1, the coordinate just given a tile. That match
                   // makes the expected call a reveal instead of a plain remove.
                   s.fogCloudTiles.erase(s.fogCloudTiles.begin() + 1);
                 },
                 {"add tile 0,1", "reveal fog 0,1"}},
        DiffCase{"TileChanged", [](MyRegionSceneSnapshot& s) { s.tiles[1].lr = 7; },
                 {"remove tile 1,0", "add tile 1,0"}},
        DiffCase{"TileRemoved", [](MyRegionSceneSnapshot& s) { s.tiles.pop_back(); }, {"remove tile 2,0"}},
        DiffCase{"OwnerChanged",
                 [](MyRegionSceneSnapshot& s) {
                   // Owner and colour change together, yet the tile is rebuilt once, not once per
                   // changed field.
                   s.tiles[2].affiliation = MyRegionTileAffiliation::rivalAtWar;
                   s.tiles[2].ownerFactionColorHex = "#CC2222";
                 },
                 {"remove tile 2,0", "add tile 2,0"}},
        DiffCase{"UnitMoved",
                 [](MyRegionSceneSnapshot& s) { s.tiles[2].combatUnit = CombatUnitState(CombatUnitType::vanguard); },
                 {"remove tile 2,0", "add tile 2,0"}},
        // A cloud entering the ring fades in; one leaving it over no tile goes at once.
        DiffCase{"FogEntersAndLeaves",
                 [](MyRegionSceneSnapshot& s) {
                   // Index 0 is the cloud at 3,0, where no tile stands, so it is removed outright;
                   // the removal is expected before the new cloud fades in.
                   s.fogCloudTiles.erase(s.fogCloudTiles.begin());
                   s.fogCloudTiles.push_back(fogAt({4, 0}));
                 },
                 {"remove fog 3,0", "fade in fog 4,0"}},
        DiffCase{"FogChanged", [](MyRegionSceneSnapshot& s) { s.fogCloudTiles[2].exposedNeighborMask = 5; },
                 {"remove fog -1,0", "add fog -1,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A unit that moves from 0,0 to 1,0 alters two tile snapshots. Each tile is finished, remove then
// add, before the next one starts, and the third tile is left alone.
TEST(RegionSceneSync, UnitMovingBetweenTilesRebuildsBothTiles) {
  MyRegionSceneSnapshot start = baseRegion();
  start.tiles[0].combatUnit = CombatUnitState(CombatUnitType::vanguard);
  Scene scene(start);
  scene.host.snapshot.tiles[0].combatUnit.reset();
  scene.host.snapshot.tiles[1].combatUnit = CombatUnitState(CombatUnitType::vanguard);
  EXPECT_EQ(scene.resync(), (std::vector<std::string>{"remove tile 0,0", "add tile 0,0", "remove tile 1,0",
                                                      "add tile 1,0"}));
}

// Builds its own controller instead of using the shared scene, because that helper discards the
// calls and the point here is the state straight after attach.
TEST(RegionSceneSync, FirstSyncBuildsEverythingWithoutFadesAndFramesAtOnce) {
  FakeRegionHost host;
  host.snapshot = baseRegion();
  RecordingSink sink;
  RecordingView view;
  RegionSceneController controller(host, sink);
  controller.attach(view, MyRegionThemeStyle::sunlit);
  EXPECT_EQ(sink.tiles.size(), 3u);
  // Stops the test if no clouds were built, since the loop below would otherwise pass without
  // checking anything.
  ASSERT_EQ(sink.fogs.size(), 3u);
  for (const auto& [id, fog] : sink.fogs) EXPECT_FALSE(fog.fade);
  const auto& framing = host.snapshot.cameraFraming;
  // The current camera position, not just the desired one, already equals the framing, so the
  // first view does not glide in from elsewhere.
  EXPECT_FLOAT_EQ(controller.camera().targetCamPos.x, framing.targetX);
  EXPECT_FLOAT_EQ(controller.camera().cameraDistance, framing.defaultDistance);
  EXPECT_FALSE(sink.rigAnimated.back());
}

// Copies the sink's tiles before the second sync and compares them afterwards, which would also
// catch a change to a tile that left no entry in the call list.
TEST(RegionSceneSync, NothingChangedTouchesNoNode) {
  Scene scene;
  const auto before = scene.sink.tiles;
  const auto beforeFog = scene.sink.fogs.size();
  EXPECT_TRUE(scene.resync().empty());
  EXPECT_EQ(scene.sink.tiles, before);
  EXPECT_EQ(scene.sink.fogs.size(), beforeFog);
}

TEST(RegionSceneSync, PresetOrStyleChangeRebuildsEveryNodeWithoutFades) {
  // Each pass starts a fresh scene and changes one input only, so preset and style are each shown
  // to force a full rebuild by themselves.
  for (bool changePreset : {true, false}) {
    Scene scene;
    MyRegionThemeStyle style = MyRegionThemeStyle::sunlit;
    if (changePreset) {
      scene.host.preset = FloatingIslandThemePreset::neonDusk;
    } else {
      style = MyRegionThemeStyle::tactical;
    }
    const auto calls = scene.resync(style);
    // Searching backwards from position 0 can match only at the start of the string, so this is a
    // prefix test: "add tile 1,0" counts and "remove tile 1,0" does not.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.rfind("add tile", 0) == 0; }), 3);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.rfind("add fog", 0) == 0; }), 3);
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.rfind("fade", 0) == 0; }), 0);
    // Three adds and still three tiles means the old nodes were taken out and not left beside the
    // new ones.
    EXPECT_EQ(scene.sink.tiles.size(), 3u);
    EXPECT_EQ(scene.sink.fogs.size(), 3u);
  }
}

TEST(RegionSceneSync, StyleSetsLightsSkyAndShadowColour) {
  Scene scene;
  scene.resync(MyRegionThemeStyle::tactical);
  ASSERT_TRUE(scene.sink.lighting);
  // This refers to the sink's own record, so the tactical values must be checked before the next
  // sync writes the sunlit ones.
  const RegionSceneLighting& l = *scene.sink.lighting;
  // The expected palette comes from style and preset together; the colours below are compared with
  // it, while intensities and shadow values are fixed numbers per style.
  const auto palette = MyRegionThemePalette::palette(MyRegionThemeStyle::tactical, FloatingIslandThemePreset::defaultTheme);
  EXPECT_EQ(l.style, MyRegionThemeStyle::tactical);
  EXPECT_EQ(l.skyHex, palette.skyHex);
  EXPECT_EQ(scene.view.background, palette.skyHex);
  EXPECT_EQ(l.keyLightHex, palette.keyLightHex);
  EXPECT_FLOAT_EQ(l.keyIntensity, 760);
  EXPECT_FLOAT_EQ(l.fillIntensity, 340);
  EXPECT_FLOAT_EQ(l.ambientIntensity, 220);
  EXPECT_FLOAT_EQ(l.environmentIntensity, 0.62f);
  EXPECT_EQ(l.keyShadowHex, "#050A14");
  EXPECT_FLOAT_EQ(l.keyShadowOpacity, 0.42f);
  scene.resync(MyRegionThemeStyle::sunlit);
  EXPECT_FLOAT_EQ(scene.sink.lighting->keyIntensity, 920);
  EXPECT_EQ(scene.sink.lighting->keyShadowHex, "#2E251D");
}

// The setting and the region change arrive in the same sync, and the setting must already apply to
// that change: the cloud at 0,1 is removed where it would otherwise be revealed, and the one at
// 4,0 is added without a fade.
TEST(RegionSceneSync, ReduceMotionRemovesRevealedCloudAtOnceAndSkipsFades) {
  Scene scene;
  scene.host.settings.accessibility.reduceMotion = true;
  scene.host.snapshot.tiles.push_back(tileAt({0, 1}));
  scene.host.snapshot.fogCloudTiles.erase(scene.host.snapshot.fogCloudTiles.begin() + 1);
  scene.host.snapshot.fogCloudTiles.push_back(fogAt({4, 0}));
  EXPECT_EQ(scene.resync(), (std::vector<std::string>{"add tile 0,1", "remove fog 0,1", "add fog 4,0"}));
  EXPECT_EQ(scene.sink.cloudsPaused, true);
}

TEST(RegionSceneSync, PausingCloudsSettlesLiveCloudsAndDropsRevealingOnes) {
  Scene scene;
  scene.host.snapshot.tiles.push_back(tileAt({0, 1}));
  scene.host.snapshot.fogCloudTiles.erase(scene.host.snapshot.fogCloudTiles.begin() + 1);
  // This sync starts the reveal with animation still on; without it there would be no dissolving
  // cloud for the next sync to drop.
  scene.resync();
  ASSERT_EQ(scene.sink.fogs.size(), 3u);  // two live, one revealing
  // Nothing in the region changes from here on, so the switch alone must settle the two live
  // clouds and end the reveal.
  scene.host.settings.experience.ambientAnimationsEnabled = false;
  scene.resync();
  EXPECT_EQ(scene.sink.cloudsPaused, true);
  ASSERT_EQ(scene.sink.fogs.size(), 2u);
  for (const auto& [id, fog] : scene.sink.fogs) {
    EXPECT_TRUE(fog.settled);
    EXPECT_FALSE(fog.revealing);
  }
}

TEST(RegionSceneSync, NewAnchorRebuildsCloudsWithoutAnimationAndGlidesTheCamera) {
  Scene scene;
  // The clouds keep the coordinates of the base region and only the tiles and the anchor move. A
  // comparison by coordinate alone would find the clouds unchanged, so the expected "add fog 0,1"
  // shows that a new anchor forces their rebuild.
  MyRegionSceneSnapshot moved = regionOf({tileAt({10, 0}), tileAt({11, 0}), tileAt({12, 0})},
                                         {fogAt({3, 0}), fogAt({0, 1}), fogAt({-1, 0}, 2)}, HexCoordinate(10, 0));
  scene.host.snapshot = moved;
  const float xBefore = scene.controller->camera().targetCamPos.x;
  const auto calls = scene.resync();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "add fog 0,1"), 1);
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.rfind("fade", 0) == 0; }), 0);
  EXPECT_EQ(scene.controller->fogNodeCount(), 3u);
  // The desired position jumps to the new framing while the current one stays where it was; the
  // gap between the two is what the damping steps then close.
  EXPECT_FLOAT_EQ(scene.controller->camera().desiredCamPos.x, moved.cameraFraming.targetX);
  EXPECT_FLOAT_EQ(scene.controller->camera().targetCamPos.x, xBefore);
  EXPECT_TRUE(scene.controller->camera().isMoving());
}

TEST(RegionSceneSync, ReframesOnlyWhenTheRegionGrowsByFifteenTiles) {
  // The start is 20 tiles, so the limit is tested from both sides: 34 tiles keep the player's view
  // and 35 reframe it.
  for (const auto& [added, reframes] : std::vector<std::pair<int, bool>>{{14, false}, {15, true}}) {
    std::vector<MyRegionTileSnapshot> tiles;
    for (int i = 0; i < 20; ++i) tiles.push_back(tileAt({i, 0}));
    Scene scene(regionOf(tiles, {}));
    scene.controller->camera().desiredCamPos.x += 3;  // the player panned away
    // Both positions are moved, so the camera rests at the panned place and is not still gliding
    // when the sync runs.
    scene.controller->camera().targetCamPos = scene.controller->camera().desiredCamPos;
    // The new tiles lie in row 5, clear of the starting row 0, so none shares a coordinate with an
    // existing tile.
    for (int i = 0; i < added; ++i) scene.host.snapshot.tiles.push_back(tileAt({i, 5}));
    // The framing is a stored part of the snapshot and does not follow the tile list, so it is
    // computed again after the tiles are added.
    scene.host.snapshot.cameraFraming = MyRegionCameraFraming::compute(scene.host.snapshot.tiles);
    scene.resync();
    const bool atFraming = scene.controller->camera().desiredCamPos.x == scene.host.snapshot.cameraFraming.targetX;
    EXPECT_EQ(atFraming, reframes) << added;
  }
}

TEST(RegionSceneSync, BreathLayersAndCloudPlacement) {
  Scene scene;
  ASSERT_EQ(scene.sink.layers.size(), 4u);
  // The columns are rise, period and start delay, one row per layer.
  const float expected[4][3] = {{0.042f, 4.8f, 0}, {0.052f, 5.7f, 1.1f}, {0.038f, 6.4f, 2.2f}, {0.048f, 7.2f, 0.6f}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scene.sink.layers[i].name, "FogCloudBreathLayer:" + std::to_string(i));
    EXPECT_FLOAT_EQ(scene.sink.layers[i].rise, expected[i][0]);
    EXPECT_FLOAT_EQ(scene.sink.layers[i].period, expected[i][1]);
    EXPECT_FLOAT_EQ(scene.sink.layers[i].startDelay, expected[i][2]);
  }
  // The layer index must stay below the layer count even for negative input: with four layers both
  // 2, 3 and 1, -6 give layer 1, and with a single layer the answer can only be 0.
  EXPECT_EQ(RegionSceneController::breathLayerFor(fogAt({0, 0}, 2, 3), 4), 1u);
  EXPECT_EQ(RegionSceneController::breathLayerFor(fogAt({0, 0}, 1, -6), 4), 1u);
  EXPECT_EQ(RegionSceneController::breathLayerFor(fogAt({0, 0}, 2, 3), 1), 0u);
  for (const auto& [id, fog] : scene.sink.fogs) {
    // Starts at the first cloud so the pointer is never null, then moves to the snapshot entry
    // with the node's coordinate.
    const auto* tile = &scene.host.snapshot.fogCloudTiles[0];
    for (const auto& f : scene.host.snapshot.fogCloudTiles) {
      if (f.coordinate == fog.at) tile = &f;
    }
    EXPECT_EQ(fog.layer, RegionSceneController::breathLayerFor(*tile, 4));
  }
}

TEST(RegionSceneSync, GraphicsSettingsReachViewAndShadows) {
  Scene scene;
  // These are the values under the host's starting settings, checked first so that the later
  // numbers are known to come from the changes.
  EXPECT_EQ(scene.view.samples, 4);
  EXPECT_EQ(scene.view.frameRate, 60);
  EXPECT_EQ(scene.sink.shadows, (std::pair<bool, int>{true, 2048}));
  // Low quality takes the samples from 4 to 0 and the shadow size from 2048 to 512, but leaves
  // shadows on; only the separate switch below turns them off.
  scene.host.settings.experience.graphicsPreset = GraphicsQualityPreset::low;
  scene.host.settings.experience.frameRateCap = FrameRateCap::fps30;
  scene.resync();
  EXPECT_EQ(scene.view.samples, 0);
  EXPECT_EQ(scene.view.frameRate, 30);
  EXPECT_EQ(scene.sink.shadows, (std::pair<bool, int>{true, 512}));
  scene.host.settings.experience.shadowsEnabled = false;
  scene.host.settings.experience.graphicsPreset = GraphicsQualityPreset::balanced;
  scene.resync();
  EXPECT_EQ(scene.view.samples, 2);
  EXPECT_EQ(scene.sink.shadows, (std::pair<bool, int>{false, 512}));
  // A further sync with the same settings must not write the shadows again, so the write count is
  // taken just before it.
  const int writes = scene.sink.shadowWrites;
  scene.resync();
  EXPECT_EQ(scene.sink.shadowWrites, writes);
}

// Without a view the node comparison goes on, while the old view receives nothing more. Its
// background is emptied after detaching, so any later write to it would show.
TEST(RegionSceneSync, DetachedSyncStillUpdatesNodes) {
  Scene scene;
  scene.controller->detach();
  scene.host.snapshot.tiles.pop_back();
  scene.view.background.reset();
  EXPECT_EQ(scene.resync(), std::vector<std::string>{"remove tile 2,0"});
  EXPECT_FALSE(scene.view.background);
}

struct PlaybackCase {
  const char* name;
  // Takes the whole scene because the things that pause playback sit in different places: the
  // host, the view's state and the controller.
  std::function<void(Scene&)> apply;
  bool playing;
};

class RegionScenePlayback : public ::testing::TestWithParam<PlaybackCase> {};

TEST_P(RegionScenePlayback, PausesWhileHiddenCoveredOrInactive) {
  Scene scene;
  // Confirms that the scene was playing beforehand, so a paused result is caused by the case and
  // not left over from the start.
  EXPECT_EQ(scene.view.playing, true);
  GetParam().apply(scene);
  scene.resync();
  EXPECT_EQ(scene.view.playing, GetParam().playing);
  EXPECT_EQ(scene.sink.scenePaused, !GetParam().playing);
  // Frames are checked only when paused. While playing, the need for frames also depends on clouds
  // and camera movement.
  if (!GetParam().playing) {
    EXPECT_EQ(scene.view.needsFrames, false);
  }
}

// "Visible" changes nothing and guards against a scene that pauses on any sync; "AsleepThenAwake"
// shows that sleep leaves no lasting pause behind.
INSTANTIATE_TEST_SUITE_P(
    Sources, RegionScenePlayback,
    ::testing::Values(PlaybackCase{"Visible", [](Scene&) {}, true},
                      PlaybackCase{"SheetOpen", [](Scene& s) { s.host.overlay = true; }, false},
                      PlaybackCase{"Minimised", [](Scene& s) { s.view.state.windowVisible = false; }, false},
                      PlaybackCase{"NoWindow", [](Scene& s) { s.view.state.inWindow = false; }, false},
                      PlaybackCase{"Inactive", [](Scene& s) { s.view.state.applicationActive = false; }, false},
                      PlaybackCase{"Asleep", [](Scene& s) { s.controller->setSystemAsleep(true); }, false},
                      PlaybackCase{"AsleepThenAwake",
                                   [](Scene& s) {
                                     s.controller->setSystemAsleep(true);
                                     s.controller->setSystemAsleep(false);
                                   },
                                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// The sync with the sheet open is needed so that the second one has a real pause to undo.
TEST(RegionScenePlayback, ClosingTheSheetResumes) {
  Scene scene;
  scene.host.overlay = true;
  scene.resync();
  scene.host.overlay = false;
  scene.resync();
  EXPECT_EQ(scene.view.playing, true);
  EXPECT_EQ(scene.sink.scenePaused, false);
}

TEST(RegionScenePlayback, FramesStopOnceTheCameraSettlesWithCloudsStill) {
  Scene scene;
  // With the clouds still, camera movement is the only reason left to draw frames, so a resting
  // camera means none are needed.
  scene.host.settings.accessibility.reduceMotion = true;
  scene.resync();
  EXPECT_EQ(scene.view.needsFrames, false);
  scene.controller->scrollWheel(20, true);
  // Scrolling asks for frames at once, without waiting for a sync.
  EXPECT_EQ(scene.view.needsFrames, true);
  double t = 0;
  // The argument is a running time, 1/60, 2/60 and so on, not the length of a step. The limit of
  // 600 steps is ten seconds, so a camera that never settles fails the check below instead of
  // looping forever.
  for (int i = 0; i < 600 && scene.view.needsFrames == true; ++i) scene.controller->stepCameraDamping(t += 1.0 / 60);
  EXPECT_EQ(scene.view.needsFrames, false);
  EXPECT_NEAR(scene.controller->camera().cameraDistance, scene.controller->camera().targetDistance, 0.001);
}

}  // namespace
}  // namespace tilora::app
