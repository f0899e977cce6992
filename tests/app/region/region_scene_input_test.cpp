// Region scene input: the strict "hex:q,r" name parse, the hit test over
// scripted pick results, and the routing of clicks, presses, drags, pinches,
// rotations and the wheel to the game and the camera.
#include <gtest/gtest.h>

#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::FakeRegionHost;
using testing::RecordingSink;
using testing::RecordingView;
using testing::regionOf;
using testing::tileAt;

// Table of names and expected results, where nullopt means refused. An empty piece between commas
// is dropped, so "hex:4,,-7" still gives two integers, but a leading comma is refused. One plus
// sign is accepted; spaces, doubled signs, hex digits, fractions and numbers too large for 64 bits
// are not.
TEST(RegionHexName, ParsesStrictlyTwoIntegers) {
  struct Case {
    const char* name;
    std::optional<HexCoordinate> hex;
  };
  const Case cases[] = {
      {"hex:4,-7", HexCoordinate(4, -7)},
      {"hex:-3,12", HexCoordinate(-3, 12)},
      {"hex:4,,-7", HexCoordinate(4, -7)},
      {",hex:1,2", std::nullopt},
      {"hex:+5,0", HexCoordinate(5, 0)},
      {"hex:4", std::nullopt},
      {"hex:4,-7,1", std::nullopt},
      {"hex: 4,-7", std::nullopt},
      {"hex:4 ,-7", std::nullopt},
      {"hex:4,-", std::nullopt},
      {"hex:4,+-7", std::nullopt},
      {"hex:--4,7", std::nullopt},
      {"hex:0x4,7", std::nullopt},
      {"hex:4.0,7", std::nullopt},
      {"hex:99999999999999999999,1", std::nullopt},
      {"fog:4,-7", std::nullopt},
      {"Hex:4,-7", std::nullopt},
      {"hex:", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(RegionSceneController::parseHexNodeName(c.name), c.hex) << c.name;
}

// A controller wired to its fakes. It is optional so that it can be built after the snapshot is in
// place, and it is declared last so that it is destroyed first, while the fakes it was given still
// exist.
struct Input {
  FakeRegionHost host;
  RecordingSink sink;
  RecordingView view;
  std::optional<RegionSceneController> controller;

  Input() {
    host.snapshot = regionOf({tileAt({0, 0}), tileAt({1, 0})}, {});
    controller.emplace(host, sink);
    controller->attach(view, MyRegionThemeStyle::sunlit);
  }
};

TEST(RegionHitTest, WalksUpFromTheHitPastNamesThatDoNotParse) {
  Input in;
  // A chain runs from the hit node up through its parents. "hex:9" has one number and does not
  // parse, so the walk goes on to "hex:2,-1".
  in.view.hits = {{"UnitBody", "hex:9", "Unit", "hex:2,-1", "MyRegionIslandRoot"}};
  EXPECT_EQ(in.controller->resolveHexCoordinate(5, 5), HexCoordinate(2, -1));
  // The first hit that yields a coordinate wins.
  in.view.hits = {{"Sky"}, {"Prop", "hex:3,4"}, {"hex:5,5"}};
  EXPECT_EQ(in.controller->resolveHexCoordinate(5, 5), HexCoordinate(3, 4));
  in.view.hits = {{"Cliff", "MyRegionIslandRoot"}};
  EXPECT_EQ(in.controller->resolveHexCoordinate(5, 5), std::nullopt);
  // This hit would resolve to (1, 0), so the empty result below can only come from detaching.
  in.view.hits = {{"hex:1,0"}};
  in.controller->detach();
  EXPECT_EQ(in.controller->resolveHexCoordinate(5, 5), std::nullopt);
}

TEST(RegionInputRouting, ClicksGoToTheGame) {
  struct Case {
    const char* name;
    std::vector<RegionPickChain> hits;
    bool overlay;
    bool quickPour;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {"tile", {{"Roof", "hex:1,0"}}, false, false, {"tap 1,0"}},
      {"tile during quick pour", {{"hex:1,0"}}, false, true, {"tap 1,0"}},
      {"empty space", {}, false, false, {"clear"}},
      {"empty space during quick pour", {}, false, true, {"exitPour quiet", "clear"}},
      {"sheet open", {{"hex:1,0"}}, true, false, {}},
      {"sheet open over empty space", {}, true, true, {}},
  };
  // A new Input for each case keeps the recorded actions apart. In the table an open overlay wins
  // over everything else, and empty space during quick pour leaves that mode before it clears the
  // selection.
  for (const Case& c : cases) {
    Input in;
    in.view.hits = c.hits;
    in.host.overlay = c.overlay;
    in.host.quickPour = c.quickPour;
    in.controller->handleClick(10, 10);
    EXPECT_EQ(in.host.actions, c.actions) << c.name;
  }
  Input detached;
  detached.view.hits = {{"hex:1,0"}};
  detached.controller->detach();
  detached.controller->handleClick(10, 10);
  // Not even "clear" is recorded, so a detached controller does not treat a click as one on empty
  // space.
  EXPECT_TRUE(detached.host.actions.empty());
}

// Of the four presses only the second may peek. The first is not in its began phase, the third
// hits nothing, and the fourth comes while an overlay is open.
TEST(RegionInputRouting, PressPeeksOnlyAtItsStartOverATile) {
  Input in;
  in.view.hits = {{"hex:0,0"}};
  in.controller->handlePress(RegionGesturePhase::changed, 1, 1);
  in.controller->handlePress(RegionGesturePhase::began, 1, 1);
  in.view.hits = {};
  in.controller->handlePress(RegionGesturePhase::began, 1, 1);
  in.view.hits = {{"hex:0,0"}};
  in.host.overlay = true;
  in.controller->handlePress(RegionGesturePhase::began, 1, 1);
  EXPECT_EQ(in.host.actions, std::vector<std::string>{"peek 0,0"});
}

TEST(RegionInputRouting, WheelZoomsClassicNotchesSixfold) {
  Input in;
  const float start = in.controller->camera().targetDistance;
  // A tiny precise movement is turned down: the call returns false and the distance stays put.
  EXPECT_FALSE(in.controller->scrollWheel(0.005, true));
  EXPECT_FLOAT_EQ(in.controller->camera().targetDistance, start);
  EXPECT_TRUE(in.controller->scrollWheel(1.0, false));
  // One classic notch counts six times, giving a factor of exp(-0.072), about 0.93. A distance of
  // 10 would become about 9.3.
  EXPECT_NEAR(in.controller->camera().targetDistance, start * std::exp(-0.012 * 6), 1e-4);
}

TEST(RegionInputRouting, OptionDragOrbitsWithoutCoasting) {
  Input in;
  // A reference to the live rig, so later reads show the effect of each call. The three values
  // below are copies from before the drag.
  RegionCameraRig& rig = in.controller->camera();
  const float yaw = rig.targetYawRadians;
  const float pitch = rig.targetPitchRadians;
  const RegionVec3 goal = rig.desiredCamPos;
  in.controller->handlePrimaryPan(RegionGesturePhase::began, 0, 0, 0, 0, true);
  in.controller->handlePrimaryPan(RegionGesturePhase::changed, 50, 10, 0, 0, true);
  // 50 units across turn the yaw by 0.4, or 0.008 per unit, and 10 units down lower the pitch by
  // 0.068. The goal position must not move, which separates an orbit from a pan.
  EXPECT_FLOAT_EQ(rig.yawRadians, yaw - 0.4f);
  EXPECT_FLOAT_EQ(rig.pitchRadians, pitch - 0.068f);
  EXPECT_EQ(rig.desiredCamPos, goal);
  // The release speed of 900 must be ignored while the modifier is held; the same sideways speed
  // starts a coast further down.
  in.controller->handlePrimaryPan(RegionGesturePhase::ended, 0, 0, 900, 900, true);
  EXPECT_FALSE(rig.isCoasting());
  // Without the modifier the ground follows the pointer and a release coasts.
  in.controller->handlePrimaryPan(RegionGesturePhase::changed, 40, 0, 0, 0, false);
  EXPECT_NE(rig.desiredCamPos, goal);
  EXPECT_EQ(rig.targetCamPos, rig.desiredCamPos);
  in.controller->handlePrimaryPan(RegionGesturePhase::ended, 0, 0, 900, 0, false);
  EXPECT_TRUE(rig.isCoasting());
  EXPECT_EQ(in.view.needsFrames, true);
  // A new drag stops a running coast at once.
  in.controller->handlePrimaryPan(RegionGesturePhase::began, 0, 0, 0, 0, false);
  EXPECT_FALSE(rig.isCoasting());
}

TEST(RegionInputRouting, OrbitPitchIsClamped) {
  Input in;
  // Dragging up raises the pitch, and 1000 units would go far past the limit. The ended call below
  // brings a large opposite movement that must not be applied.
  in.controller->handleOrbitPan(RegionGesturePhase::changed, 0, -1000);
  EXPECT_FLOAT_EQ(in.controller->camera().pitchRadians, RegionCameraRig::kMaxPitch);
  in.controller->handleOrbitPan(RegionGesturePhase::ended, 0, 1000);
  EXPECT_FLOAT_EQ(in.controller->camera().pitchRadians, RegionCameraRig::kMaxPitch);
}

TEST(RegionInputRouting, PinchAndRotateFollowTheirBases) {
  Input in;
  RegionCameraRig& rig = in.controller->camera();
  // Raised so that the distance of 32 expected below is not cut off by the framing's own maximum.
  rig.framing.maxDistance = 100;
  rig.targetDistance = rig.cameraDistance = 8;
  in.controller->handleMagnify(RegionGesturePhase::began, 0);
  in.controller->handleMagnify(RegionGesturePhase::changed, -0.9f);
  EXPECT_FLOAT_EQ(rig.cameraDistance, 32);  // divided by the 0.25 floor
  in.controller->handleMagnify(RegionGesturePhase::changed, 1.0f);
  // Measured from the distance of 8 at the start of the pinch, not from the 32 just reached: 8 /
  // (1 + 1) = 4. The next step asks for 8 / 10 = 0.8 and stops at the minimum.
  EXPECT_FLOAT_EQ(rig.targetDistance, 4);
  in.controller->handleMagnify(RegionGesturePhase::changed, 9.0f);
  EXPECT_FLOAT_EQ(rig.targetDistance, rig.framing.minDistance);

  rig.targetYawRadians = rig.yawRadians = 1;
  in.controller->handleRotate(RegionGesturePhase::began, 0);
  in.controller->handleRotate(RegionGesturePhase::changed, 0.25f);
  in.controller->handleRotate(RegionGesturePhase::changed, 0.5f);
  // Rotation is a total since the gesture began: 1 - 0.5 = 0.5. Adding up the two updates would
  // give 0.25.
  EXPECT_FLOAT_EQ(rig.yawRadians, 0.5f);
  EXPECT_FLOAT_EQ(rig.targetYawRadians, 0.5f);
}

}  // namespace
}  // namespace tilora::app
