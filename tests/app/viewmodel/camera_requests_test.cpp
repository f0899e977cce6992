// Camera requests: counters, targets and pitch, and the GPS centring.
#include "app/viewmodel/camera_requests.hpp"

#include <gtest/gtest.h>

#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingViewCoreHost;
const std::string local(GameWorldEngine::localPlayerID);

// Registers the local player with a walk already under way at the given hex, started at the host
// clock's present time. Tests call it before the camera request whose walk behaviour they check.
void startWalk(RecordingViewCoreHost& host, HexCoordinate at) {
  PlayerState player({.id = local, .lrBalance = 2});
  player.activeStride = StrideSession(UUID::random(), host.clock.now(), at, false, true);
  host.world.registerPlayer(player);
}

TEST(CameraRequests, PitchTogglesAndClamps) {
  struct Case {
    double from;
    bool toggle;
    double set;
    double expected;
    bool pitched;
  };
  // A toggle flattens any pitch from 6 up and tilts to 32 from 5, so a nearly flat camera counts
  // as flat. Setting clamps to 0 to 70: -10 becomes 0 and 90 becomes 70. The set value is ignored
  // in toggle rows.
  const std::vector<Case> cases = {
      {5, true, 0, 32, true},   {6, true, 0, 0, false},  {32, true, 0, 0, false},
      {0, false, -10, 0, false}, {0, false, 90, 70, true}, {0, false, 5, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    RecordingViewCoreHost host;
    host.pitch = c.from;
    if (c.toggle) {
      camera::toggleCameraPitch(host);
    } else {
      camera::setCameraPitch(host, c.set);
    }
    EXPECT_EQ(host.pitch, c.expected);
    EXPECT_EQ(host.storedPitch, c.expected);
    EXPECT_EQ(host.hudPitched, c.pitched);
    // The trigger counts requests, not changes: setting -10 from a pitch of 0 leaves the pitch at
    // 0 and still raises it to 1.
    EXPECT_EQ(host.pitchTrigger, 1);
  }
}

TEST(CameraRequests, ARecentreSanitisesItsTargetAndCountsEveryRequest) {
  RecordingViewCoreHost host;
  // Latitude and longitude both zero are not accepted as a place, so the default fallback anchor
  // takes their place in the target and in the camera position alike.
  camera::recenterCamera(host, {0, 0}, true);
  EXPECT_EQ(host.cameraTarget, placement::defaultFallbackAnchorCoordinate());
  EXPECT_TRUE(host.preserveZoom);
  EXPECT_EQ(host.cameraPosition, (MapCameraPosition{placement::defaultFallbackAnchorCoordinate(), 0.0085, 0.0085}));
  camera::recenterCamera(host, {48.85, 2.35}, false);
  EXPECT_EQ(host.cameraTarget, (GeoCoordinate{48.85, 2.35}));
  EXPECT_FALSE(host.preserveZoom);
  EXPECT_EQ(host.recenterTrigger, 2);
  // The second reset has nothing new to say, yet it must raise the counter again.
  camera::resetCameraNorth(host);
  camera::resetCameraNorth(host);
  EXPECT_EQ(host.resetNorthTrigger, 2);
}

TEST(CameraRequests, HomeBaseRecentreGoesToTheCandidateWhilePlacingAndStopsWalkFollow) {
  RecordingViewCoreHost host;
  host.placing = true;
  host.candidate = HexCoordinate(2, 3);
  camera::recenterOnHomeBase(host);
  EXPECT_EQ(host.cameraTarget, HexCoordinate(2, 3).centerCoordinate(host.anchor));
  host.placing = false;
  startWalk(host, HexCoordinate(5, 5));
  // The walk is at (5, 5), but the target is the base at (0, 0). Follow has to be off, or the
  // camera would be tied to the walk instead of the base.
  camera::recenterOnHomeBase(host);
  EXPECT_FALSE(host.followStride);
  EXPECT_EQ(host.cameraTarget, HexCoordinate(0, 0).centerCoordinate(host.anchor));
}

TEST(CameraRequests, GPSCentringUsesAFreshFixOrAsksForOne) {
  RecordingViewCoreHost host;
  // The fix carries the host clock's present time, so its age is zero. The pending flag is set
  // beforehand to show that a usable fix settles an earlier request.
  host.locationSource.last = LocationFix{{48.85, 2.35}, host.clock.now(), 5, 0, 1};
  host.pendingGPS = true;
  camera::centerOnUserGPSLocation(host);
  EXPECT_FALSE(host.pendingGPS);
  EXPECT_FALSE(host.preserveZoom);
  EXPECT_EQ(host.cameraTarget, (GeoCoordinate{48.85, 2.35}));
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.callsText(), "haptic");

  // During a walk the zoom stays and the camera locks onto the walk.
  startWalk(host, HexCoordinate(1, 1));
  // Follow is cleared by hand so that the expectation below can only pass if the centring call
  // turns it on.
  host.followStride = false;
  camera::centerOnUserGPSLocation(host);
  EXPECT_TRUE(host.preserveZoom);
  EXPECT_TRUE(host.followStride);
  EXPECT_EQ(host.statusBanner, "📍 GPS Follow Locked");
}

TEST(CameraRequests, GPSCentringWhilePlacingReanchorsEvenAfterAManualPick) {
  RecordingViewCoreHost host;
  host.placing = true;
  host.manualPick = true;
  host.candidate = HexCoordinate(4, 4);
  const GeoCoordinate fix{51.5074, -0.1278};
  host.locationSource.last = LocationFix{fix, host.clock.now(), 5, 0, 1};
  const int before = host.stateVersion;
  camera::centerOnUserGPSLocation(host);
  EXPECT_FALSE(host.manualPick);
  // The anchor is the fix snapped to the global grid, not the raw fix. Hexes are counted from the
  // anchor, so the candidate returns from (4, 4) to (0, 0).
  EXPECT_EQ(host.anchor, HexCoordinate::snapToGlobalGrid(fix));
  EXPECT_EQ(host.candidate, HexCoordinate(0, 0));
  // A centre hex with two full rings around it: 1 + 6 + 12 = 19.
  EXPECT_EQ(host.preview.size(), 19u);
  EXPECT_EQ(host.stateVersion, before + 1);
}

TEST(CameraRequests, WithoutAFixTheRequestFollowsTheAuthorisation) {
  using A = LocationAuthorization;
  struct Case {
    A authorization;
    bool currentUsable;
    int starts, requests, authorizationRequests;
    bool delivered;
  };
  // With permission, updates start, and a single fix is requested only when no current one is
  // usable. Undetermined permission leads to the permission request alone, and denied permission
  // to no call at all.
  const std::vector<Case> cases = {
      {A::authorizedAlways, true, 1, 0, 0, true},
      {A::authorizedAlways, false, 1, 1, 0, false},
      {A::notDetermined, false, 0, 0, 1, false},
      {A::denied, false, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.authorization));
    RecordingViewCoreHost host;
    host.locationSource.authorization = c.authorization;
    // Starts as true so that the rows expecting false prove the request resets it.
    host.locationSource.delivered = true;
    if (c.currentUsable) host.locationSource.current = LocationFix{{48.85, 2.35}, host.clock.now(), 5, 0, 1};
    camera::centerOnUserGPSLocation(host);
    // A request that was not met at once must stay pending. For the delivered row this line passes
    // whatever the pending flag holds.
    EXPECT_TRUE(host.pendingGPS || c.delivered);
    EXPECT_TRUE(host.locationSource.trackingRealGPS);
    EXPECT_EQ(host.locationSource.startCount, c.starts);
    EXPECT_EQ(host.locationSource.requestCount, c.requests);
    EXPECT_EQ(host.locationSource.authorizationRequests, c.authorizationRequests);
    EXPECT_EQ(host.locationSource.last.has_value(), c.delivered);
    EXPECT_EQ(host.locationSource.delivered, c.delivered);
  }

  // During a walk, the camera goes to the walk's hex at once.
  RecordingViewCoreHost walking;
  walking.locationSource.authorization = A::denied;
  // Permission is denied and there is no fix, so the walk's own hex is the one position left to
  // aim at. The request still stays pending.
  startWalk(walking, HexCoordinate(2, -1));
  camera::centerOnUserGPSLocation(walking);
  EXPECT_TRUE(walking.pendingGPS);
  EXPECT_TRUE(walking.preserveZoom);
  EXPECT_EQ(walking.cameraTarget, HexCoordinate(2, -1).centerCoordinate(walking.anchor));
}

}  // namespace
}  // namespace tilora::app
