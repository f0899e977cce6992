// Walk samples and first fixes turned into steps, banners and camera moves,
// fed by a scripted location source.
#include "app/viewmodel/location_update_handler.hpp"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingViewCoreHost;
// The id walkFrom registers the walker under. RecordingViewCoreHost::localPlayer() looks the
// player up by this same id, so under another one the handler would get the stand-by player
// instead of the walk.
const std::string locationLocal(GameWorldEngine::localPlayerID);

struct WalkTest : ::testing::Test {
  RecordingViewCoreHost host;
  // Running offset from the 725000000 base that the host's clock also starts at. It carries on
  // through the cases of a loop, so fix times never run backwards.
  double seconds = 0;

  void SetUp() override {
    host.locationSource.delivered = true;
    // Both callbacks run the real handlers against the host, so a test drives them just by
    // delivering a fix.
    host.locationSource.onLocationEnteredHexSample = [this](const LocationSample& sample) {
      location::handleWalkSample(host, sample);
    };
    host.locationSource.onInitialLocationFix = [this](const LocationFix& fix) {
      location::handleInitialFix(host, fix.coordinate);
    };
  }
  void walkFrom(HexCoordinate at) {
    PlayerState player({.id = locationLocal, .lrBalance = 2});
    player.activeStride = StrideSession(UUID::random(), host.clock.now(), at, false, true);
    host.world.registerPlayer(player);
  }
  // A fix `east` metres east of a hex centre, `after` seconds after the last.
  LocationFix fixAt(HexCoordinate hex, double east, double after, double accuracy = 5, double speed = 1.2) {
    // Making a fix moves time on even if it is never delivered, so a fix built just for its
    // coordinate passes 0 for `after`.
    seconds += after;
    GeoCoordinate c = hex.centerCoordinate(host.anchor);
    const double metersPerDegree = earthRadiusMeters * std::numbers::pi / 180.0;
    // A degree of longitude shrinks with the cosine of the latitude: at 60° it is half as long as
    // at the equator, so the same metres need twice the degrees.
    c.longitude += east / (metersPerDegree * std::cos(c.latitude * std::numbers::pi / 180.0));
    return LocationFix{c, Date(725000000 + seconds), accuracy, 2, speed};
  }
  void deliver(const LocationFix& fix) { host.locationSource.deliverLocation(fix); }
};

// No player is registered, so the handler sees the stand-by player and must drop the sample before
// a verdict is stored.
TEST_F(WalkTest, WithoutAWalkASampleChangesNothing) {
  deliver(fixAt(HexCoordinate(0, 0), 0, 0));
  EXPECT_EQ(host.lastValidation, std::nullopt);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(host.recenterTrigger, 0);
}

TEST_F(WalkTest, AcceptedMovementIsWalkedHexByHexUpToTwelve) {
  struct Case {
    std::int64_t hexesEast;
    double fromEast, toEast;  // metres off the two hex centres
    std::string steps;
  };
  // Neighbouring centres lie √3 · 30 ≈ 52 m apart, so the border is about 26 m out and both -20
  // and 20 stay inside. Thirteen hexes still give a valid verdict and two camera moves, but no
  // steps.
  const std::vector<Case> cases = {
      {0, -20, 20, ""},  // moved, but inside the same hex
      {1, 0, 0, "step 1,0"},
      {4, 0, 0, "step 1,0; step 2,0; step 3,0; step 4,0"},
      {13, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hexesEast);
    host.calls.clear();
    // A fresh filter keeps the previous case's last fix from becoming the reference for this one.
    host.filter = StrideGPSFilter(0.28);
    host.recenterTrigger = 0;
    walkFrom(HexCoordinate(0, 0));
    deliver(fixAt(HexCoordinate(0, 0), c.fromEast, 30));
    // Drops whatever the first fix recorded, so the texts compared below come from the second
    // alone.
    host.calls.clear();
    // Walking pace whatever the distance.
    const double metres = static_cast<double>(c.hexesEast) * std::sqrt(3.0) * 30.0 + c.toEast - c.fromEast;
    // One hex takes 52 / 1.4 ≈ 37 s and thirteen take about 482 s, both near 5 km/h. The 40 m case
    // would take 28.6 s, so the floor of 30 applies.
    deliver(fixAt(HexCoordinate(c.hexesEast, 0), c.toEast, std::max(30.0, metres / 1.4)));
    ASSERT_TRUE(host.lastValidation.has_value());
    EXPECT_TRUE(host.lastValidation->isValid);
    EXPECT_EQ(host.callsText(), c.steps);
    // The camera follows the walk, keeping its zoom.
    EXPECT_EQ(host.recenterTrigger, 2);
    EXPECT_TRUE(host.preserveZoom);
  }
}

TEST_F(WalkTest, ARestrictedHexIsNeverEntered) {
  walkFrom(HexCoordinate(0, 0));
  host.restricted = {HexCoordinate(1, 0)};
  deliver(fixAt(HexCoordinate(0, 0), 0, 30));
  deliver(fixAt(HexCoordinate(1, 0), 0, 60));
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(host.errorBanner, "⚠️ Flagged Hazard: Entry restricted on this hex.");
}

TEST_F(WalkTest, DrivingAndJumpsOnlyShowABanner) {
  // The speed is cut to a whole number, not rounded: 48.7 shows as 48.
  EXPECT_EQ(location::drivingBanner(48.7), "🚗 Driving detected (48 km/h) · Walk ≤ 35 km/h in Walk Mode");
  walkFrom(HexCoordinate(0, 0));
  deliver(fixAt(HexCoordinate(0, 0), 0, 30));
  // 200 m in 10 s is 72 km/h.
  deliver(fixAt(HexCoordinate(0, 0), 200, 10));
  ASSERT_TRUE(host.errorBanner.has_value());
  ASSERT_TRUE(host.lastValidation.has_value());
  // The text is built from the stored speed because a value just under 72 would show as 71.
  EXPECT_EQ(*host.errorBanner, location::drivingBanner(host.lastValidation->calculatedSpeedKmh));
  EXPECT_NEAR(host.lastValidation->calculatedSpeedKmh, 72, 2);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(host.lastValidation->isValid);

  // 600 m in 2 s is a jump.
  deliver(fixAt(HexCoordinate(0, 0), 600, 2));
  EXPECT_EQ(host.errorBanner, "🛑 GPS jump detected · Walk movement paused");
  EXPECT_TRUE(host.calls.empty());

  // A fix too imprecise to judge leaves the last verdict as it was.
  const auto verdict = host.lastValidation;
  deliver(fixAt(HexCoordinate(0, 0), 0, 30, 120));
  EXPECT_EQ(host.lastValidation, verdict);
}

TEST_F(WalkTest, ToleratedJitterStepsOnlyWhenPreciseAndMoving) {
  // 21 m east of the centre is still hex (0, 0); 30 m east is hex (1, 0).
  ASSERT_EQ(HexCoordinate::from(fixAt(HexCoordinate(0, 0), 30, 0).coordinate, host.anchor), HexCoordinate(1, 0));
  // Both runs move 9 m in 20 s across the border at about 26 m, and both count as tolerated
  // jitter. Accuracy alone differs: 10 m gives the step, 30 m does not.
  for (const double accuracy : {30.0, 10.0}) {
    SCOPED_TRACE(accuracy);
    host.filter = StrideGPSFilter(0.28);
    host.calls.clear();
    walkFrom(HexCoordinate(0, 0));
    deliver(fixAt(HexCoordinate(0, 0), 21, 30));
    host.calls.clear();
    deliver(fixAt(HexCoordinate(0, 0), 30, 20, accuracy, 0));
    ASSERT_TRUE(host.lastValidation.has_value());
    ASSERT_TRUE(host.lastValidation->isToleratedJitter);
    EXPECT_EQ(host.callsText(), accuracy <= 22 ? "step 1,0" : "");
  }
}

TEST_F(WalkTest, AFirstFixOutsidePlacementOnlyAnswersAPendingCentring) {
  host.locationSource.delivered = false;
  deliver(fixAt(HexCoordinate(3, 3), 0, 0));
  EXPECT_EQ(host.recenterTrigger, 0);

  walkFrom(HexCoordinate(3, 3));
  // Starts as false so that the true expected below can come only from the handler.
  host.followStride = false;
  host.pendingGPS = true;
  host.locationSource.delivered = false;
  host.recenterTrigger = 0;
  const LocationFix fix = fixAt(HexCoordinate(3, 3), 0, 30);
  // A walk is active here, and its sample handler would move the camera as well. Without it, the
  // single recentre counted below belongs to the first-fix handler.
  host.locationSource.onLocationEnteredHexSample = nullptr;
  deliver(fix);
  EXPECT_FALSE(host.pendingGPS);
  EXPECT_TRUE(host.followStride);
  EXPECT_EQ(host.recenterTrigger, 1);
  EXPECT_FALSE(host.preserveZoom);
  EXPECT_EQ(host.cameraTarget, fix.coordinate);
}

}  // namespace
}  // namespace tilora::app
