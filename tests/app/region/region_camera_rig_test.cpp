// The region orbit camera on a manual clock: heading and tilt read-outs,
// clamps, the ground pan margin, coasting, damping steps and settling, the
// HUD's recentre, reset-north and pitch-toggle counters, and the camera kept
// for a scene built again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::FakeRegionHost;
using testing::RecordingSink;
using testing::RecordingView;
using testing::regionOf;
using testing::tileAt;

constexpr float kPi = std::numbers::pi_v<float>;

// Steps at 60 fps until the rig stops moving (or `maxSeconds` pass); returns
// the time taken.
double settle(RegionSceneController& controller, double& clock, double maxSeconds = 10) {
  const double start = clock;
  controller.stepCameraDamping(clock);
  while (clock - start < maxSeconds && (controller.camera().isMoving() || controller.camera().isCoasting())) {
    clock += 1.0 / 60;
    controller.stepCameraDamping(clock);
  }
  return clock - start;
}

TEST(RegionCameraRig, HeadingAndTiltReadOuts) {
  struct Case {
    float yaw;
    double heading;
  };
  for (const Case& c : {Case{0, 0}, Case{-kPi / 2, 90}, Case{kPi / 2, 270}, Case{2 * kPi, 0}, Case{0.42f, 335.936}}) {
    const auto hud = RegionCameraRig::hudValuesFor(c.yaw, 0.64f);
    EXPECT_NEAR(hud.headingDegrees, c.heading, 0.01) << c.yaw;
    EXPECT_FALSE(std::signbit(hud.headingDegrees)) << c.yaw;
    EXPECT_LT(hud.headingDegrees, 360) << c.yaw;
  }
  EXPECT_TRUE(RegionCameraRig::hudValuesFor(0, 1.1499f).is3DPitched);
  EXPECT_FALSE(RegionCameraRig::hudValuesFor(0, 1.15f).is3DPitched);
}

TEST(RegionCameraRig, CreatingTheControllerPublishesTheStartingHeading) {
  FakeRegionHost host;
  RecordingSink sink;
  RegionSceneController controller(host, sink);
  ASSERT_TRUE(host.hud);
  EXPECT_NEAR(host.hud->first, 335.94, 0.01);
  EXPECT_TRUE(host.hud->second);
  ASSERT_TRUE(sink.rig);
  EXPECT_FLOAT_EQ(sink.rig->distance, 6.8f);
  EXPECT_FLOAT_EQ(sink.rig->target.y, 0.25f);
}

TEST(RegionCameraRig, SmallHeadingChangesAreNotPublished) {
  FakeRegionHost host;
  RecordingSink sink;
  RegionSceneController controller(host, sink);
  const double first = host.hud->first;
  controller.camera().yawRadians -= 0.002f;  // about 0.11 degrees
  controller.applyCameraRigTransform(false);
  EXPECT_EQ(host.hud->first, first);
  controller.camera().yawRadians -= 0.004f;
  controller.applyCameraRigTransform(false);
  EXPECT_NE(host.hud->first, first);
}

TEST(RegionCameraRig, ClampsPitchAndDistanceWithTheMinimumWinning) {
  RegionCameraRig rig;
  rig.framing.minDistance = 3;
  rig.framing.maxDistance = 9;
  rig.targetDistance = 40;
  rig.cameraDistance = 1;
  rig.targetPitchRadians = 2;
  rig.pitchRadians = 0.1f;
  const auto pose = rig.clampAndPose();
  EXPECT_FLOAT_EQ(rig.targetDistance, 9);
  EXPECT_FLOAT_EQ(pose.distance, 3);
  EXPECT_FLOAT_EQ(rig.targetPitchRadians, 1.48f);
  EXPECT_FLOAT_EQ(pose.pitchRadians, 0.28f);
  rig.framing.minDistance = 12;  // crossed limits
  rig.clampAndPose();
  EXPECT_FLOAT_EQ(rig.targetDistance, 12);
  EXPECT_FLOAT_EQ(rig.cameraDistance, 12);
}

TEST(RegionCameraRig, PanStopsAtTheMarginOnOneAxisOnly) {
  RegionCameraRig rig;
  rig.yawRadians = 0;
  rig.framing = MyRegionCameraFraming{0, 0.3f, 0, 2, 6, 2.5f, 22};  // margin 4
  rig.desiredCamPos = RegionVec3{-3.9f, 0.3f, 0};
  // At yaw 0 a drag right moves x negative and a drag down moves z negative.
  rig.panInGroundPlane(100, 100, true);
  const float s = 6.8f * 0.002f;
  EXPECT_FLOAT_EQ(rig.desiredCamPos.x, -4);
  EXPECT_FLOAT_EQ(rig.desiredCamPos.z, -100 * s);
  EXPECT_FLOAT_EQ(rig.desiredCamPos.y, 0.3f);
  EXPECT_EQ(rig.targetCamPos, rig.desiredCamPos);
}

TEST(RegionCameraRig, DampingStepsOnTheManualClock) {
  RegionCameraRig rig;
  rig.targetDistance = 10;
  EXPECT_FALSE(rig.step(5.0));  // first frame only sets the reference
  EXPECT_FALSE(rig.step(4.0));  // time going back only resets it
  EXPECT_FLOAT_EQ(rig.cameraDistance, 6.8f);
  EXPECT_EQ(rig.lastRenderTime, 4.0);
  EXPECT_TRUE(rig.step(5.0));  // a one-second gap counts as 0.05 s
  const float a = 1 - std::exp(-16 * 0.05f);
  EXPECT_NEAR(rig.cameraDistance, 6.8f + (10 - 6.8f) * a, 1e-4);
  EXPECT_FALSE(rig.step(5.00005));  // too short a step
  EXPECT_EQ(rig.lastRenderTime, 5.00005);
}

TEST(RegionCameraRig, CoastingDecaysAndStaysInsideTheMargin) {
  RegionCameraRig rig;
  rig.yawRadians = rig.targetYawRadians = 0;
  rig.framing = MyRegionCameraFraming{0, 0.25f, 0, 1, 6.8f, 2.5f, 22};
  rig.startCoasting(-2000, 0);  // a flick to the left moves the goal +x
  EXPECT_GT(rig.panVelocityX, 0);
  double t = 0;
  rig.step(t);
  int frames = 0;
  while ((rig.isCoasting() || rig.isMoving()) && frames < 2000) {
    rig.step(t += 1.0 / 60);
    ++frames;
  }
  EXPECT_LT(frames, 2000);
  EXPECT_FALSE(rig.isCoasting());
  EXPECT_LE(rig.desiredCamPos.x, rig.panMargin());
  EXPECT_GT(rig.desiredCamPos.x, 0.5f);
  EXPECT_NEAR(rig.targetCamPos.x, rig.desiredCamPos.x, 0.001);
}

TEST(RegionCameraRig, PitchForMapPitch) {
  struct Case {
    double degrees;
    float pitch;
  };
  for (const Case& c : {Case{0, 1.44f}, Case{5, 1.44f}, Case{35, 0.73f}, Case{65, 0.34f}, Case{70, 0.34f}}) {
    EXPECT_NEAR(RegionCameraRig::pitchForMapPitch(c.degrees), c.pitch, 1e-5) << c.degrees;
  }
}

struct Rigged {
  FakeRegionHost host;
  RecordingSink sink;
  RecordingView view;
  std::optional<RegionSceneController> controller;
  double clock = 0;

  explicit Rigged(double mapPitch = 32) {
    host.mapPitch = mapPitch;
    std::vector<MyRegionTileSnapshot> tiles;
    for (int q = 0; q < 4; ++q) tiles.push_back(tileAt({q, 0}));
    host.snapshot = regionOf(tiles, {});
    host.settings.accessibility.reduceMotion = true;
    host.recenter = 4;  // bumped before the view existed: never fires
    controller.emplace(host, sink);
    controller->attach(view, MyRegionThemeStyle::sunlit);
  }
  // The player's own camera: panned aside, at distance 12, turned and tilted.
  void movePlayersCamera() {
    RegionCameraRig& rig = controller->camera();
    rig.panInGroundPlane(-300, 200, true);
    rig.targetDistance = rig.cameraDistance = 12;
    rig.yawRadians = rig.targetYawRadians = 1.0f;
    rig.pitchRadians = rig.targetPitchRadians = 0.9f;
  }
  void bumpAndSync(int FakeRegionHost::*counter) {
    ++(host.*counter);
    controller->syncFromViewModel(MyRegionThemeStyle::sunlit);
  }
};

TEST(RegionCameraTriggers, OldCountersDoNotFire) {
  Rigged r;
  EXPECT_FALSE(r.controller->camera().isMoving());
}

// A recentre glides back to the framing target without turning; one that
// keeps the zoom (a first contact, the next-move step) stays at the
// player's distance, any other goes back to the framing's own.
TEST(RegionCameraTriggers, RecentreGlidesBackWithoutTurning) {
  for (const bool keepZoom : {false, true}) {
    Rigged r;
    RegionCameraRig& rig = r.controller->camera();
    r.movePlayersCamera();
    r.host.keepZoom = keepZoom;
    r.bumpAndSync(&FakeRegionHost::recenter);
    EXPECT_EQ(r.view.needsFrames, true);
    settle(*r.controller, r.clock);
    const auto& f = r.host.snapshot.cameraFraming;
    ASSERT_GT(std::abs(f.defaultDistance - 12), 1) << "the test needs a framing of another distance";
    EXPECT_NEAR(rig.targetCamPos.x, f.targetX, 0.001);
    EXPECT_NEAR(rig.targetCamPos.z, f.targetZ, 0.001);
    EXPECT_NEAR(rig.cameraDistance, keepZoom ? 12 : f.defaultDistance, 0.002) << keepZoom;
    EXPECT_FLOAT_EQ(rig.yawRadians, 1.0f);
    EXPECT_FLOAT_EQ(rig.pitchRadians, 0.9f);
    EXPECT_EQ(r.view.needsFrames, false);
  }
}

TEST(RegionCameraTriggers, ResetNorthUnwindsEveryTurn) {
  Rigged r;
  RegionCameraRig& rig = r.controller->camera();
  rig.yawRadians = rig.targetYawRadians = 6 * kPi + 0.3f;
  r.bumpAndSync(&FakeRegionHost::resetNorth);
  EXPECT_FLOAT_EQ(rig.targetYawRadians, 0);
  const double seconds = settle(*r.controller, r.clock);
  EXPECT_LT(seconds, 3);
  EXPECT_NEAR(rig.yawRadians, 0, 0.001);
  // Settling from above zero ends just west of north.
  const double heading = r.host.hud->first;
  EXPECT_LT(std::min(heading, 360 - heading), 0.6) << heading;
}

TEST(RegionCameraTriggers, APitchToggleFollowsThisLayersOwnTiltAndASetPitchIsTaken) {
  struct Case {
    float startPitch;
    double mapPitchBefore;
    double mapPitchAfter;
    float goal;
  };
  // A change between flat and tilted is the toggle: tilted goes top-down
  // whatever the map shows; top-down goes to the map's tilt, or the default
  // 3D tilt (32 degrees) when the map is flat. Any other change asks for its
  // own tilt: a mode that opens at 32 degrees over a tilted layer stays
  // tilted instead of flipping to top-down.
  const float defaultTilt = RegionCameraRig::pitchForMapPitch(32);
  for (const Case& c : {Case{0.64f, 32, 0, 1.44f}, Case{0.64f, 0, 32, 1.44f}, Case{1.44f, 0, 35, 0.73f},
                        Case{1.44f, 32, 0, defaultTilt}, Case{0.64f, 32, 32, defaultTilt},
                        Case{1.44f, 32, 32, defaultTilt}, Case{1.3f, 32, 70, 0.34f}, Case{0.64f, 0, 0, 1.44f}}) {
    Rigged r(c.mapPitchBefore);
    RegionCameraRig& rig = r.controller->camera();
    rig.pitchRadians = rig.targetPitchRadians = c.startPitch;
    r.controller->applyCameraRigTransform(false);
    r.host.mapPitch = c.mapPitchAfter;
    r.bumpAndSync(&FakeRegionHost::pitchToggle);
    EXPECT_NEAR(rig.targetPitchRadians, c.goal, 1e-5)
        << c.startPitch << " " << c.mapPitchBefore << " -> " << c.mapPitchAfter;
    settle(*r.controller, r.clock);
    EXPECT_EQ(r.host.hud->second, c.goal < RegionCameraRig::kTiltedBelowPitch);
  }
}

// The scene is built again each time its layer is shown. The camera kept
// from the last one comes back as it was, and the counters bumped while it
// was away are answered as that scene would have answered them: a recentre
// that keeps the zoom glides to the framing at the player's distance, north
// up unwinds the heading; with nothing bumped nothing moves.
TEST(RegionCameraTriggers, ASceneBuiltAgainComesBackToTheKeptCamera) {
  struct Case {
    const char* what;
    int FakeRegionHost::*bumped;
  };
  for (const Case& c : {Case{"nothing asked", nullptr}, Case{"a recentre keeping the zoom", &FakeRegionHost::recenter},
                        Case{"north up", &FakeRegionHost::resetNorth}}) {
    Rigged r;
    r.movePlayersCamera();
    r.controller->applyCameraRigTransform(false);
    const RegionCameraRigPose left = *r.sink.rig;
    r.controller->keepCamera();
    r.controller->detach();
    ASSERT_TRUE(r.host.kept) << c.what;
    if (c.bumped) ++(r.host.*c.bumped);
    r.host.keepZoom = true;

    RecordingSink sink;
    RecordingView view;
    RegionSceneController again(r.host, sink);
    again.attach(view, MyRegionThemeStyle::sunlit);
    const RegionCameraRig& back = again.camera();
    const auto& f = r.host.snapshot.cameraFraming;
    if (!c.bumped) {
      EXPECT_EQ(*sink.rig, left) << c.what;
      EXPECT_FALSE(back.isMoving()) << c.what;
      continue;
    }
    settle(again, r.clock);
    EXPECT_FLOAT_EQ(back.cameraDistance, 12) << c.what;
    EXPECT_FLOAT_EQ(back.pitchRadians, 0.9f) << c.what;
    if (c.bumped == &FakeRegionHost::recenter) {
      EXPECT_NEAR(back.targetCamPos.x, f.targetX, 0.001) << c.what;
      EXPECT_NEAR(back.targetCamPos.z, f.targetZ, 0.001) << c.what;
      EXPECT_FLOAT_EQ(back.yawRadians, 1.0f) << c.what;
    } else {
      EXPECT_EQ(back.targetCamPos, left.target) << c.what;
      EXPECT_NEAR(back.yawRadians, 0, 0.001) << c.what;
    }
  }
}

// Without a kept camera (a new session) the scene opens framed, and one
// never framed keeps nothing.
TEST(RegionCameraTriggers, WithoutAKeptCameraTheSceneOpensFramed) {
  FakeRegionHost host;
  host.snapshot = regionOf({tileAt({0, 0}), tileAt({1, 0})}, {});
  RecordingSink sink;
  RegionSceneController unseen(host, sink);
  unseen.keepCamera();
  EXPECT_FALSE(host.kept);

  RecordingView view;
  RegionSceneController opened(host, sink);
  opened.attach(view, MyRegionThemeStyle::sunlit);
  const auto& f = host.snapshot.cameraFraming;
  EXPECT_FLOAT_EQ(sink.rig->distance, f.defaultDistance);
  EXPECT_FLOAT_EQ(sink.rig->target.x, f.targetX);
  EXPECT_FLOAT_EQ(sink.rig->target.z, f.targetZ);
}

TEST(RegionCameraRig, ScrollZoomEasesWithinTheLimits) {
  Rigged r;
  RegionCameraRig& rig = r.controller->camera();
  const float start = rig.targetDistance;
  r.controller->scrollZoom(10);
  EXPECT_NEAR(rig.targetDistance, start * std::exp(-0.12), 1e-4);
  r.controller->scrollZoom(-100000);
  EXPECT_FLOAT_EQ(rig.targetDistance, rig.framing.maxDistance);
  settle(*r.controller, r.clock);
  EXPECT_NEAR(r.sink.rig->distance, rig.framing.maxDistance, 0.002);
}

}  // namespace
}  // namespace tilora::app
