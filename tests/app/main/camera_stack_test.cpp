// The camera control stack: the compass's presence over headings, the
// locate button over walk and follow, the 3D button over the settings and
// the pitch, and the requests each button raises on the view model.
#include <gtest/gtest.h>

#include "app/screens/main/camera_stack_presenter.hpp"
#include "tests/app/main/hud_world_fixture.hpp"

namespace tilora::app {
namespace {

using testing::HudWorldTest;

// The presenter starts unbound and each test hands it the view model itself, so a test can place
// the home base first. As a member of the derived fixture it is destroyed before the members of
// the bases, vm among them.
struct CameraStackTest : HudWorldTest {
  CameraStackPresenter stack;
};

TEST_F(CameraStackTest, TheCompassShowsOnlyOffNorth) {
  stack.setViewModel(vm.get());
  // What counts is the shortest turn to north, with whole turns dropped: 358.5 is 1.5 degrees off
  // and stays hidden, while 358.4 and -358.4 are 1.6 off and show.
  const std::pair<double, bool> cases[] = {
      {0, false},   {1.5, false}, {358.5, false}, {1.6, true},  {358.4, true},
      {-90, true},  {720, false}, {-1.5, false},  {180, true},  {-358.4, true},
  };
  for (const auto& [heading, shows] : cases) {
    // The map writes the heading straight into the shared camera state.
    vm->cameraHUDState().setHeading(heading);
    EXPECT_EQ(stack.showsCompass(), shows) << heading;
    EXPECT_DOUBLE_EQ(stack.heading(), heading);
  }
}

TEST_F(CameraStackTest, LocateButtonFollowsWalkAndFollowing) {
  placeHome();
  stack.setViewModel(vm.get());
  struct Case {
    const char* name;
    bool walking, following;
    const char* symbol;
    CameraStackPresenter::LocateTint tint;
    bool disc;
    const char* label;
  };
  // Without a walk the follow flag must not give the locked look, so the first row sets it and
  // still expects plain white and no disc.
  const Case cases[] = {
      {"no walk", false, true, "location.fill", CameraStackPresenter::White, false,
       "Center Camera on Current Location"},
      {"walk, free", true, false, "location", CameraStackPresenter::DimWhite, false,
       "Camera Free. Tap to Recenter & Lock."},
      {"walk, followed", true, true, "location.fill", CameraStackPresenter::Cyan, true,
       "Camera Locked on Walk. Tap to Recenter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one view model, so a walk is started or ended only where the row differs from
    // the current state; the second and third rows run on the same walk.
    if (c.walking && !vm->isStrideActive()) vm->walk().startStride(HexCoordinate(0, 0));
    if (!c.walking && vm->isStrideActive()) vm->walk().endStride();
    vm->setCameraFollowingStride(c.following);
    EXPECT_EQ(stack.locateSymbol(), c.symbol);
    EXPECT_EQ(stack.locateTint(), c.tint);
    EXPECT_EQ(stack.locateShowsDisc(), c.disc);
    EXPECT_EQ(stack.locateAccessibilityLabel(), c.label);
  }
}

TEST_F(CameraStackTest, PitchButtonFollowsTheSettingAndNamesTheNextMode) {
  placeHome();
  stack.setViewModel(vm.get());
  EXPECT_FALSE(stack.showsPitchButton()) << "off by default";
  vm->modifyGameSettings([](GameSettings& s) { s.interface.showCameraPitchShortcut = true; });
  EXPECT_TRUE(stack.showsPitchButton());

  vm->setCameraPitch(32);
  vm->cameraHUDState().setIs3DPitched(true);
  EXPECT_EQ(stack.pitchCaption(), "2D");
  // The request is a counter, so the check is one more than the value read just before, not a
  // fixed number.
  const int trigger = vm->cameraPitchToggleTrigger();
  stack.togglePitch();
  EXPECT_DOUBLE_EQ(vm->preferredCameraPitch(), 0);
  EXPECT_EQ(vm->cameraPitchToggleTrigger(), trigger + 1);
  EXPECT_EQ(stack.pitchCaption(), "3D");
  stack.togglePitch();
  // The second toggle brings back the 32 set above, so the tilted pitch has to be remembered while
  // the preferred pitch is 0.
  EXPECT_DOUBLE_EQ(vm->preferredCameraPitch(), 32);
  EXPECT_EQ(stack.pitchCaption(), "2D");
}

TEST_F(CameraStackTest, ButtonsRaiseTheirRequests) {
  placeHome();
  stack.setViewModel(vm.get());
  const int north = vm->cameraResetNorthTrigger();
  stack.resetNorth();
  EXPECT_EQ(vm->cameraResetNorthTrigger(), north + 1);

  const int recentre = vm->cameraRecenterTrigger();
  stack.recenterHome();
  EXPECT_EQ(vm->cameraRecenterTrigger(), recentre + 1);
  const GeoCoordinate home = HexCoordinate(0, 0).centerCoordinate(vm->anchorCoordinate());
  EXPECT_NEAR(vm->cameraTargetCoordinate().latitude, home.latitude, 1e-9);
  EXPECT_NEAR(vm->cameraTargetCoordinate().longitude, home.longitude, 1e-9);

  const GeoCoordinate fix = HexCoordinate(1, 1).centerCoordinate(vm->anchorCoordinate());
  // The fix lies on hex (1, 1), away from the home base that recenterHome() just targeted;
  // otherwise the check would pass even if locate() moved nothing.
  harness.location->last = LocationFix{fix, harness.clock.now(), 5};
  stack.locate();
  EXPECT_NEAR(vm->cameraTargetCoordinate().latitude, fix.latitude, 1e-9);
  EXPECT_NEAR(vm->cameraTargetCoordinate().longitude, fix.longitude, 1e-9);
  // During a walk it also locks the camera onto the walker.
  vm->walk().startStride(HexCoordinate(0, 0));
  // Cleared so that the lock seen below can only come from locate().
  vm->setCameraFollowingStride(false);
  stack.locate();
  EXPECT_TRUE(vm->isCameraFollowingStride());
  EXPECT_EQ(status(), "📍 GPS Follow Locked");
}

}  // namespace
}  // namespace tilora::app
