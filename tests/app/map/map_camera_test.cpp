// The map camera: projection round trips at every pitch and heading, the
// "not visible" answers, and the move rules of centring, zoom, orbit and
// the edge glide.
#include <gtest/gtest.h>

#include <cmath>

#include "app/camera/map_camera.hpp"
#include "app/camera/web_mercator.hpp"
#include "app/map/host/map_camera_rules.hpp"

namespace tilora::app {
namespace {

TEST(WebMercator, RoundTripsAndKnownValues) {
  for (GeoCoordinate c : {GeoCoordinate{0, 0}, GeoCoordinate{25.7747, -80.1319}, GeoCoordinate{-33.9, 151.2},
                          GeoCoordinate{60.17, 24.94}, GeoCoordinate{-84, -179.9}}) {
    const GeoCoordinate back = webMercator::toGeo(webMercator::fromGeo(c));
    EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
    EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
  }
  EXPECT_NEAR(webMercator::fromGeo({0, 180}).x, 20037508.34, 0.01);
  EXPECT_NEAR(webMercator::fromGeo({85.05112878, 0}).y, 20037508.34, 1);
  EXPECT_NEAR(webMercator::scaleAt(60), 2.0, 1e-9);
}

struct PoseCase {
  double pitch;
  double heading;
};

class CameraRoundTrip : public ::testing::TestWithParam<PoseCase> {};

TEST_P(CameraRoundTrip, UnprojectThenProjectReturnsThePoint) {
  const MapCameraPose pose{{25.7747, -80.1319}, 1750, GetParam().pitch, GetParam().heading};
  const MapCameraProjection camera(pose, 1000, 800);
  for (double x : {0.0, 250.0, 500.0, 999.0}) {
    for (double y : {400.0, 600.0, 799.0}) {
      const auto ground = camera.unproject({x, y});
      ASSERT_TRUE(ground) << x << "," << y;
      const auto screen = camera.project(*ground);
      ASSERT_TRUE(screen);
      EXPECT_NEAR(screen->x, x, 1e-4);
      EXPECT_NEAR(screen->y, y, 1e-4);
    }
  }
  // The centre of the view is the camera's centre.
  const auto middle = camera.unproject({500, 400});
  ASSERT_TRUE(middle);
  EXPECT_NEAR(middle->latitude, pose.center.latitude, 1e-7);
  EXPECT_NEAR(middle->longitude, pose.center.longitude, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(PitchAndHeading, CameraRoundTrip,
                         ::testing::Values(PoseCase{0, 0}, PoseCase{0, 90}, PoseCase{32, 0}, PoseCase{32, 217},
                                           PoseCase{70, 0}, PoseCase{70, 315}));

TEST(MapCamera, NorthIsUpAndHeadingTurnsTheMap) {
  const GeoCoordinate centre{25.7747, -80.1319};
  const GeoCoordinate north{25.7847, -80.1319};
  const GeoCoordinate east{25.7747, -80.1219};
  const MapCameraProjection flat({centre, 1750, 0, 0}, 1000, 800);
  EXPECT_LT(flat.project(north)->y, 400);
  EXPECT_NEAR(flat.project(north)->x, 500, 1e-6);
  EXPECT_GT(flat.project(east)->x, 500);
  // Facing east, east is up.
  const MapCameraProjection facingEast({centre, 1750, 0, 90}, 1000, 800);
  EXPECT_LT(facingEast.project(east)->y, 400);
  EXPECT_NEAR(facingEast.project(east)->x, 500, 1e-6);
  // Closer means bigger.
  const MapCameraProjection close({centre, 500, 0, 0}, 1000, 800);
  EXPECT_LT(close.project(north)->y, flat.project(north)->y);
}

TEST(MapCamera, PitchShrinksTheFarSideAndStretchesTheNearSide) {
  const GeoCoordinate centre{25.7747, -80.1319};
  const MapCameraProjection tilted({centre, 1750, 60, 0}, 1000, 800);
  const auto far = tilted.project(GeoCoordinate{centre.latitude + 0.003, centre.longitude});
  const auto near = tilted.project(GeoCoordinate{centre.latitude - 0.003, centre.longitude});
  ASSERT_TRUE(far && near);
  EXPECT_LT(400 - far->y, near->y - 400);
}

TEST(MapCamera, PointsBehindTheEyeAndRaysIntoTheSkyAreNotVisible) {
  const GeoCoordinate centre{25.7747, -80.1319};
  const MapCameraProjection tilted({centre, 1750, 70, 0}, 1000, 800);
  // Far behind the eye (south of it when looking north).
  EXPECT_FALSE(tilted.project(GeoCoordinate{centre.latitude - 0.5, centre.longitude}));
  // At 70 degrees the top edge still meets the ground far off; a point well
  // above it looks past the horizon.
  EXPECT_TRUE(tilted.unproject({500, 0}));
  EXPECT_FALSE(tilted.unproject({500, -200}));
  EXPECT_TRUE(tilted.unproject({500, 799}));
  // Looking straight down everything under the view is ground.
  const MapCameraProjection flat({centre, 1750, 0, 0}, 1000, 800);
  EXPECT_TRUE(flat.unproject({0, 0}));
  EXPECT_FALSE(flat.unproject({NAN, 10}));
  EXPECT_FALSE(flat.project(GeoCoordinate{NAN, 0}));
}

TEST(MapCamera, PitchIsKeptWithinZeroToSeventy) {
  const GeoCoordinate centre{25.7747, -80.1319};
  const MapCameraProjection over({centre, 1750, 89, 0}, 1000, 800);
  const MapCameraProjection max({centre, 1750, 70, 0}, 1000, 800);
  const GeoCoordinate north{25.78, -80.1319};
  EXPECT_NEAR(over.project(north)->y, max.project(north)->y, 1e-9);
}

TEST(MapCamera, AValidCameraIsMoreThanAMetreFromAUsableCentre) {
  EXPECT_TRUE((MapCameraPose{{25.7, -80.1}, 1.5, 0, 0}.isValid()));
  EXPECT_FALSE((MapCameraPose{{25.7, -80.1}, 1.0, 0, 0}.isValid()));
  EXPECT_FALSE((MapCameraPose{{0.00005, 0.00005}, 1750, 0, 0}.isValid()));
  EXPECT_FALSE((MapCameraPose{{91, 0}, 1750, 0, 0}.isValid()));
}

struct CentringCase {
  double currentDistance;
  bool preserveZoom;
  double expected;
};

TEST(MapCameraRules, CentringKeepsTheZoomOnlyInsideItsBand) {
  const CentringCase cases[] = {
      {5000, true, 3400},
      {150, true, 240},
      {100, true, mapCamera::defaultDistance},
      {120, true, mapCamera::defaultDistance},
      {2000, true, 2000},
      {2000, false, mapCamera::defaultDistance},
  };
  for (const auto& c : cases) {
    const MapCameraPose current{{25.7, -80.1}, c.currentDistance, 20, 33};
    const MapCameraPose pose = mapCamera::centredPose({25.8, -80.2}, current, true, c.preserveZoom, std::nullopt, 45);
    EXPECT_DOUBLE_EQ(pose.distance, c.expected) << c.currentDistance;
    EXPECT_DOUBLE_EQ(pose.heading, 33);
    EXPECT_DOUBLE_EQ(pose.pitch, 45);
  }
  // An unset camera: default distance, heading 0 unless overridden.
  const MapCameraPose unset{{0, 0}, 0, 0, 120};
  EXPECT_DOUBLE_EQ(mapCamera::centredPose({25.8, -80.2}, unset, false, true, std::nullopt, 0).distance,
                   mapCamera::defaultDistance);
  EXPECT_DOUBLE_EQ(mapCamera::centredPose({25.8, -80.2}, unset, false, true, std::nullopt, 0).heading, 0);
  EXPECT_DOUBLE_EQ(mapCamera::centredPose({25.8, -80.2}, unset, true, false, 0.0, 0).heading, 0);
}

TEST(MapCameraRules, UnusableTargetsFallBackToTheDefaultHex) {
  const GeoCoordinate fallback = mapCamera::fallbackCenter();
  EXPECT_NEAR(fallback.latitude, 25.7747, 0.01);
  EXPECT_NEAR(fallback.longitude, -80.1319, 0.01);
  const GeoCoordinate resolved = mapCamera::resolvedTarget({0, 0}, {NAN, NAN});
  EXPECT_EQ(resolved, fallback);
  EXPECT_EQ(mapCamera::resolvedTarget({0, 0}, {48.85, 2.35}), (GeoCoordinate{48.85, 2.35}));
  EXPECT_EQ(mapCamera::resolvedTarget({40.7, -74}, {48.85, 2.35}), (GeoCoordinate{40.7, -74}));
}

TEST(MapCameraRules, ScrollAndStepZoomFactorsAndBands) {
  EXPECT_NEAR(mapCamera::scrollZoomDistance(1000, 10) / 1000, 0.726, 0.001);
  EXPECT_DOUBLE_EQ(mapCamera::scrollZoomDistance(200, 10), 180);
  EXPECT_DOUBLE_EQ(mapCamera::scrollZoomDistance(27000, -5), 28000);
  EXPECT_DOUBLE_EQ(mapCamera::stepZoomDistance(250, true), 200);
  EXPECT_DOUBLE_EQ(mapCamera::stepZoomDistance(20000, false), 25000);
  EXPECT_DOUBLE_EQ(mapCamera::stepZoomDistance(1000, false), 1380);
}

TEST(MapCameraRules, OrientationTable) {
  const MapCameraPose s{{25.7, -80.1}, 200, 40, 77};
  const GeoCoordinate target{30, -90};
  struct Row {
    bool valid, pitch, north;
    double distance, expectedPitch, expectedHeading;
    GeoCoordinate centre;
  };
  const Row rows[] = {
      {true, true, true, 250, 12, 0, s.center},     {true, true, false, 250, 12, 77, s.center},
      {true, false, true, 250, 40, 0, s.center},    {true, false, false, 250, 40, 77, s.center},
      {false, true, false, mapCamera::defaultDistance, 12, 0, target},
      {false, false, true, mapCamera::defaultDistance, 12, 0, target},
  };
  for (const Row& row : rows) {
    const auto move = mapCamera::orientationUpdate(s, row.valid, row.north, row.pitch, 12, target);
    EXPECT_DOUBLE_EQ(move.pose.distance, row.distance);
    EXPECT_DOUBLE_EQ(move.pose.pitch, row.expectedPitch);
    EXPECT_DOUBLE_EQ(move.pose.heading, row.expectedHeading);
    EXPECT_EQ(move.pose.center, row.centre);
    EXPECT_EQ(move.zeroHUDHeading, row.north);
    EXPECT_EQ(move.updateHUDTilt, row.pitch);
  }
}

TEST(MapCameraRules, OrbitStaysWithinPitchAndDistanceLimits) {
  const MapCameraPose start{{25.7, -80.1}, 150, 30, 350};
  const MapCameraPose up = mapCamera::orbit(start, 100, -1000);
  EXPECT_DOUBLE_EQ(up.pitch, 70);
  EXPECT_NEAR(up.heading, 26, 1e-9);  // 350 + 36, wrapped
  EXPECT_DOUBLE_EQ(up.distance, 180);
  const MapCameraPose down = mapCamera::orbit(start, -1000, 1000);
  EXPECT_DOUBLE_EQ(down.pitch, 0);
  EXPECT_GE(down.heading, 0);
  EXPECT_LT(down.heading, 360);
}

TEST(MapCameraRules, EdgeGlideShiftsTheCentreBackIntoTheSafeRectangle) {
  const auto rect = mapCamera::glideSafeRect(1000, 800, true);
  ASSERT_TRUE(rect);
  EXPECT_DOUBLE_EQ(rect->x, 48);
  EXPECT_DOUBLE_EQ(rect->maxX(), 952);
  EXPECT_DOUBLE_EQ(rect->y, 96);
  EXPECT_DOUBLE_EQ(rect->maxY(), 652);
  const ScreenPoint left = mapCamera::glideShift({10, 400}, *rect, 1000, 800);
  EXPECT_DOUBLE_EQ(left.x, -46);
  EXPECT_DOUBLE_EQ(left.y, 0);
  const ScreenPoint low = mapCamera::glideShift({500, 700}, *rect, 1000, 800);
  EXPECT_DOUBLE_EQ(low.y, 700 - (652 - 16));
  EXPECT_FALSE(mapCamera::glideSafeRect(1000, 240, false));
  const auto keyboard = mapCamera::keyboardSafeRect(1000, 800);
  ASSERT_TRUE(keyboard);
  EXPECT_FALSE(keyboard->contains({500, 99}));
  EXPECT_TRUE(keyboard->contains({500, 101}));
}

// A card covering the bottom pushes both rectangles' bottoms above it, with
// room for a whole tile; a short card leaves them as they were.
TEST(MapCameraRules, SafeRectanglesEndAboveACoveringCard) {
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 60)->maxY(), 652);
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 360)->maxY(), 800 - 360 - mapCamera::coveredClearance);
  EXPECT_DOUBLE_EQ(mapCamera::keyboardSafeRect(1000, 800, 360)->maxY(), 800 - 360 - mapCamera::coveredClearance);
  EXPECT_DOUBLE_EQ(mapCamera::keyboardSafeRect(1000, 800, 0)->maxY(), 640);
  // A card over nearly all of the view still leaves a sliver to aim at.
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 790)->height, 40);
}

// A mode's HUD over the top (the tutorial's stage banner reaches 150
// points down) starts both rectangles below it; a short one changes nothing.
TEST(MapCameraRules, SafeRectanglesStartBelowAModeHud) {
  const double below = 150 + mapCamera::coveredTopClearance;
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 0, 150)->y, below);
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 0, 150)->maxY(), 652);
  EXPECT_DOUBLE_EQ(mapCamera::keyboardSafeRect(1000, 800, 0, 150)->y, below);
  EXPECT_DOUBLE_EQ(mapCamera::keyboardSafeRect(1000, 800, 0, 150)->maxY(), 640);
  EXPECT_DOUBLE_EQ(mapCamera::glideSafeRect(1000, 800, true, 0, 40)->y, 96);
  EXPECT_DOUBLE_EQ(mapCamera::keyboardSafeRect(1000, 800, 0, 40)->y, 100);
  // The tile's top comes to rest just below the HUD.
  const ScreenPoint shift =
      mapCamera::glideShift({500, 120}, *mapCamera::glideSafeRect(1000, 800, true, 0, 150), 1000, 800);
  EXPECT_DOUBLE_EQ(shift.y, 120 - (below + 16));
}


// A selected tile moves the map only where it would not show, and then just
// far enough: here the card is 400 wide at the bottom left (x 16…416) and
// covers the lower 360 points of a 1000 x 800 view.
TEST(MapCameraRules, ATileShowsBesideTheCardAndLeavesItTheShortestWay) {
  const mapCamera::SafeRect card = mapCamera::dockRect(1000, 800, 360, 16, 400);
  const double c = mapCamera::revealClearance;
  struct Case {
    const char* what;
    ScreenPoint tile;
    ScreenPoint shift;
  };
  const Case cases[] = {
      {"beside the card, low down", {700, 700}, {0, 0}},
      {"above the card", {300, 400}, {0, 0}},
      {"under the card near its right edge: out to the right", {380, 700}, {380 - (416 + c), 0}},
      {"under the card near its top: up above it", {200, 460}, {0, 460 - (440 - c)}},
      {"under the top bar", {700, 60}, {0, 60 - 96}},
      {"off the right edge", {990, 300}, {990 - 952, 0}},
  };
  for (const Case& k : cases) {
    const ScreenPoint shift = mapCamera::revealShift(k.tile, 1000, 800, card, 0);
    EXPECT_NEAR(shift.x, k.shift.x, 1e-9) << k.what;
    EXPECT_NEAR(shift.y, k.shift.y, 1e-9) << k.what;
  }
  // A card across the whole width leaves only the way up; one taller than
  // the room above it goes no higher than the mode's HUD allows.
  const mapCamera::SafeRect wide = mapCamera::dockRect(1000, 800, 360, 0, 0);
  EXPECT_EQ(mapCamera::revealShift({900, 700}, 1000, 800, wide, 0).y, 700 - (440 - c));
  const mapCamera::SafeRect tall = mapCamera::dockRect(1000, 800, 700, 0, 0);
  EXPECT_EQ(mapCamera::revealShift({500, 600}, 1000, 800, tall, 150).y, 600 - (150 + mapCamera::coveredTopClearance));
  EXPECT_EQ(mapCamera::dockRect(1000, 800, 0, 16, 400).height, 0) << "no card";
}

}  // namespace
}  // namespace tilora::app
