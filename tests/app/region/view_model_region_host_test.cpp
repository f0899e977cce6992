// The region scene's game side: resource nodes missing from the snapshot are
// filled in from the engine's tile, or from the fixed placement where the
// engine has no tile; over a live view model the scene stores no tiles,
// publishes the compass, and its pitch toggle agrees with its own tilt.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <functional>
#include <memory>

#include "app/region/scene/view_model_region_host.hpp"
#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"
#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::tileAt;

// The first coordinate along a row whose fixed placement has (or lacks) a node.
HexCoordinate placementCoordinate(bool withNode, std::int64_t row) {
  for (std::int64_t q = 0; q < 200; ++q) {
    if (RegionalResourcePlacement::resourceNode(HexCoordinate(q, row)).has_value() == withNode) return {q, row};
  }
  ADD_FAILURE() << "no coordinate found";
  return {0, 0};
}

TEST(RegionResourceFillIn, TakesTheEngineTileOrThePlacement) {
  const HexCoordinate placed = placementCoordinate(true, 3);
  const HexCoordinate bare = placementCoordinate(false, 3);
  const HexCoordinate missing = placementCoordinate(true, 9);
  const RegionalResourceNode ore(TacticalResourceType::ore);
  const RegionalResourceNode gold(PremiumResourceType::gold);

  std::map<HexCoordinate, HexTile> engine;
  const HexCoordinate withNode(50, 50);
  const HexCoordinate withoutNode(51, 50);
  const HexCoordinate kept(52, 50);
  engine.emplace(withNode, HexTile(withNode, TileOwnership::wild(), TerrainBiome::grassland, ResourceBundle(),
                                   std::nullopt, 0, 0, std::nullopt, std::nullopt, 1, false, {}, 0, 1.0, false, 0, 0,
                                   std::nullopt, std::nullopt, std::nullopt, std::nullopt, ore));
  engine.emplace(placed, HexTile(placed, TileOwnership::wild(), TerrainBiome::grassland, ResourceBundle()));
  engine.emplace(withoutNode, HexTile(withoutNode, TileOwnership::wild(), TerrainBiome::grassland, ResourceBundle()));

  MyRegionSceneSnapshot snapshot = testing::regionOf({tileAt(withNode), tileAt(withoutNode), tileAt(kept)}, {});
  snapshot.tiles[2].resourceNode = gold;
  snapshot.surroundingTiles = {tileAt(bare), tileAt(placed), tileAt(missing)};

  fillInResourceNodes(snapshot, [&](HexCoordinate at) -> const HexTile* {
    auto found = engine.find(at);
    return found == engine.end() ? nullptr : &found->second;
  });
  EXPECT_EQ(snapshot.tiles[0].resourceNode, ore);                 // the engine tile's node
  EXPECT_EQ(snapshot.tiles[1].resourceNode, std::nullopt);        // engine tile without one stays without
  EXPECT_EQ(snapshot.tiles[2].resourceNode, gold);                // already set: left alone
  EXPECT_EQ(snapshot.surroundingTiles[0].resourceNode, std::nullopt);  // no engine tile, no placement
  EXPECT_EQ(snapshot.surroundingTiles[1].resourceNode, std::nullopt);  // engine tile wins over placement
  ASSERT_TRUE(snapshot.surroundingTiles[2].resourceNode);  // no engine tile: the placement
  EXPECT_EQ(snapshot.surroundingTiles[2].resourceNode, RegionalResourcePlacement::resourceNode(missing));
}

// The opening zoom: no closer than the floor, the framing's own distance
// above it, and always within the framing's limits.
TEST(RegionOpeningDistance, FloorThenFramingWithinLimits) {
  struct Case {
    float defaultDistance, minDistance, maxDistance, expected;
  };
  for (const Case c : {Case{4.8f, 2.2f, 16, kRegionOpeningDistance}, Case{18.3f, 5, 42, 18.3f},
                       Case{4.8f, 2.2f, 9, 9}, Case{4.8f, 12, 9, 12}}) {
    MyRegionCameraFraming framing = MyRegionCameraFraming::compute({});
    framing.defaultDistance = c.defaultDistance;
    framing.minDistance = c.minDistance;
    framing.maxDistance = c.maxDistance;
    EXPECT_FLOAT_EQ(openingDistance(framing), c.expected) << c.defaultDistance << " " << c.maxDistance;
  }
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

struct LiveRegion : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm = std::make_unique<GameViewModel>(prefs, clock);
  ViewModelRegionHost host{*vm};
  testing::RecordingSink sink;
  testing::RecordingView view;
};

TEST_F(LiveRegion, ReadsTheWorldWithoutStoringTilesAndPublishesTheCompass) {
  const std::size_t stored = std::as_const(*vm).engine().tiles().size();
  RegionSceneController controller(host, sink);
  controller.attach(view, MyRegionThemeStyle::tactical);
  EXPECT_EQ(std::as_const(*vm).engine().tiles().size(), stored);
  EXPECT_NEAR(vm->cameraHUDState().heading(), 335.94, 0.01);
  EXPECT_TRUE(vm->cameraHUDState().is3DPitched());
}

// A young region opens at the floor distance, with the land round it in
// view, rather than at the closest framing of its few tiles.
TEST_F(LiveRegion, AYoungRegionOpensWithItsNeighbourhoodInView) {
  vm->completeLaunchSplash();
  vm->launchMode(0);
  vm->tile().confirmHomeBasePlacement();
  const MyRegionSceneSnapshot snapshot = host.regionSnapshot();
  ASSERT_FALSE(snapshot.tiles.empty());
  EXPECT_LT(MyRegionCameraFraming::compute(snapshot.tiles).defaultDistance, kRegionOpeningDistance);
  EXPECT_FLOAT_EQ(snapshot.cameraFraming.defaultDistance, kRegionOpeningDistance);
  RegionSceneController controller(host, sink);
  controller.attach(view, MyRegionThemeStyle::sunlit);
  EXPECT_FLOAT_EQ(controller.camera().cameraDistance, kRegionOpeningDistance);
}

// Entering a mode resets the camera to the default tilt: a region scene
// already on screen (the layer kept from the last session) stays tilted
// rather than taking the request for a toggle and going top-down.
TEST_F(LiveRegion, EnteringAModeKeepsTheRegionTilted) {
  RegionSceneController controller(host, sink);
  controller.attach(view, MyRegionThemeStyle::tactical);
  vm->completeLaunchSplash();
  vm->launchMode(0);
  controller.syncFromViewModel(MyRegionThemeStyle::tactical);
  // The mode's camera reset asks for its default tilt, which the scene takes.
  EXPECT_LT(controller.camera().targetPitchRadians, RegionCameraRig::kTiltedBelowPitch);
  EXPECT_FLOAT_EQ(controller.camera().targetPitchRadians, RegionCameraRig::pitchForMapPitch(host.defaultCameraPitch()));
}

// A battle opens framed on its objective: every rival home base lies within
// the framed radius, farther out than the closest zoom would show.
TEST_F(LiveRegion, ABattleIsFramedOnTheRivalsHomeBases) {
  vm->completeLaunchSplash();
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  ASSERT_TRUE(vm->isSoloBattleActive());
  const MyRegionSceneSnapshot snapshot = host.regionSnapshot();
  const MyRegionCameraFraming& f = snapshot.cameraFraming;
  int rivals = 0;
  for (const auto& [id, player] : std::as_const(*vm).engine().players()) {
    if (id == GameWorldEngine::localPlayerID || !player.hasPlacedBase) continue;
    ++rivals;
    const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(player.homeBaseCoordinate.q - snapshot.anchorCoordinate.q,
                                                             player.homeBaseCoordinate.r - snapshot.anchorCoordinate.r);
    EXPECT_LE(std::hypot(x - f.targetX, z - f.targetZ), f.boundingRadius) << id;
  }
  EXPECT_GE(rivals, 1);
  EXPECT_GT(f.defaultDistance, MyRegionCameraFraming::compute({snapshot.tiles.front()}).defaultDistance);
}

// The 2D board shows every tile of a battle's or an adventure's world, so
// the island shows each rival tile too, never a cloud over the objective.
TEST_F(LiveRegion, EveryRivalTileOfABattleOrAnAdventureIsShownAndNoneFogged) {
  struct Case {
    const char* name;
    std::function<void(GameViewModel&)> start;
  };
  const Case cases[] = {
      {"adventure",
       [](GameViewModel& m) { m.modes().startSoloAdventure(SoloAdventureChapter::sunlitOutskirts, true); }},
      {"battle", [](GameViewModel& m) { m.modes().startSoloBattle(SoloBattleDifficulty::standard, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm->completeLaunchSplash();
    c.start(*vm);
    const MyRegionSceneSnapshot snapshot = host.regionSnapshot();
    std::set<HexCoordinate> shown, fogged;
    for (const auto& t : snapshot.surroundingTiles) shown.insert(t.coordinate);
    for (const auto& f : snapshot.fogCloudTiles) fogged.insert(f.coordinate);
    int rivalTiles = 0;
    for (const HexTile& tile : std::as_const(*vm).engine().tiles()) {
      const auto owner = tile.ownership.ownerID();
      if (!owner || *owner == GameWorldEngine::localPlayerID) continue;
      ++rivalTiles;
      EXPECT_TRUE(shown.contains(tile.coordinate())) << tile.coordinate().description();
      EXPECT_FALSE(fogged.contains(tile.coordinate())) << tile.coordinate().description();
    }
    EXPECT_GE(rivalTiles, 1);
    vm->returnToHomeHub();
  }
}

// The toggle's caption follows this layer's tilt, so its action must too:
// after orbiting to top-down, a toggle tilts the camera whatever the map's
// own pitch reads, and a second toggle goes back to top-down.
TEST_F(LiveRegion, PitchToggleAgreesWithTheRegionsOwnTilt) {
  RegionSceneController controller(host, sink);
  controller.attach(view, MyRegionThemeStyle::sunlit);
  controller.handleOrbitPan(RegionGesturePhase::changed, 0, -200);  // top-down
  ASSERT_FALSE(vm->cameraHUDState().is3DPitched());
  double t = 0;
  for (int toggle = 0; toggle < 3; ++toggle) {
    const bool wasTilted = vm->cameraHUDState().is3DPitched();
    vm->camera().toggleCameraPitch();
    controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    for (int i = 0; i < 300 && controller.camera().isMoving(); ++i) controller.stepCameraDamping(t += 1.0 / 60);
    EXPECT_NE(vm->cameraHUDState().is3DPitched(), wasTilted) << toggle;
  }
}

}  // namespace
}  // namespace tilora::app
