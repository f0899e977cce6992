/*
 * Checks how the detector judges a location fix against the one before it, and in which order its
 * rules apply. Unusable readings are refused first, then poor accuracy, then restricted zones. A
 * fix with no usable predecessor is then accepted without measuring; otherwise distance, time and
 * speed are worked out and tested for jitter, teleport and walking limit, in that order. The first
 * rule that matches decides the status, so many cases break a later rule too, to show that the
 * earlier one wins.
 */
#include "core/location/gps_spoof_detector.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/location_test_support.hpp"

namespace tilora {
namespace {

using namespace location_test;
using S = LocationValidationStatus;

TEST(GPSSpoofDetectorTest, DefaultsAreTheApplicationValues) {
  const GPSSpoofDetector detector;
  EXPECT_EQ(detector.maxWalkingSpeedKmh, 35);
  EXPECT_EQ(detector.stationaryJitterRadiusMeters, 15);
  EXPECT_EQ(detector.teleportationDistanceThresholdMeters, 250);
  EXPECT_EQ(detector.teleportationSpeedKmh, 120);
  EXPECT_EQ(detector.maxAccuracyErrorMeters, 65);
  EXPECT_TRUE(detector.restrictedZones.empty());
  // Stored as given, not clamped.
  const GPSSpoofDetector odd(-1, 0, 0, -5, -10);
  EXPECT_EQ(odd.maxWalkingSpeedKmh, -1);
  EXPECT_EQ(odd.maxAccuracyErrorMeters, -10);
}

// One judgement: the two fixes going in and the result expected back. An empty previous stands for
// a first fix, and the status is compared by name.
struct DecisionRow {
  const char* name;
  std::optional<LocationSample> previous;
  LocationSample current;
  std::string status;
  bool isValid;
  bool isJitter;
  double distance;  // expected distanceMeters of the result
  double dt;
  double speed;
};

TEST(GPSSpoofDetectorTest, DecisionTable) {
  const LocationSample start = sampleAt(0, 0, 0);
  // Speed is metres over seconds times 3.6: 30 m in 10 s is 10.8 km/h. Zero or negative elapsed
  // time counts as 0.001 s, so 20 m at the same timestamp gives 72000 km/h, a teleport, while 10 m
  // gives 36000 and still passes, being inside the 15 m jitter radius. The car's 251 m exceeds the
  // 250 m jump distance, but over 9 s, at 100.4 km/h, it is only a speed anomaly.
  const DecisionRow rows[] = {
      {"first fix", std::nullopt, sampleAt(0, 0, 0, 65), "valid", true, false, 0, 0, 0},
      {"first fix too inaccurate", std::nullopt, sampleAt(0, 0, 0, 65.01), "insufficientAccuracy", false, false, 0, 0,
       0},
      {"jitter in no time", start, sampleAt(10, 0, 0), "stationaryJitter", true, true, 10, 0.001, 36000},
      {"jitter over a minute", start, sampleAt(14, 0, 60), "stationaryJitter", true, true, 14, 60, 0.84},
      {"walk", start, sampleAt(30, 0, 10), "valid", true, false, 30, 10, 10.8},
      {"jump in 5 s", start, sampleAt(251, 0, 5), "teleportation", false, false, 251, 5, 180.72},
      {"jump just over 5 s", start, sampleAt(251, 0, 5.01), "teleportation", false, false, 251, 5.01, 180.36},
      {"car", start, sampleAt(251, 0, 9), "speedAnomaly", false, false, 251, 9, 100.4},
      {"same timestamp", start, sampleAt(20, 0, 0), "teleportation", false, false, 20, 0.001, 72000},
      {"reversed timestamps", start, sampleAt(20, 0, -30), "teleportation", false, false, 20, 0.001, 72000},
      {"cycling", start, sampleAt(100, 0, 9), "speedAnomaly", false, false, 100, 9, 40},
  };
  const GPSSpoofDetector detector;
  for (const auto& row : rows) {
    const LocationValidationResult result = detector.validate(row.previous, row.current);
    EXPECT_EQ(statusName(result.status), row.status) << row.name;
    EXPECT_EQ(result.isValid, row.isValid) << row.name;
    EXPECT_EQ(result.isToleratedJitter, row.isJitter) << row.name;
    EXPECT_NEAR(result.distanceMeters, row.distance, 1e-6 * std::max(1.0, row.distance)) << row.name;
    EXPECT_NEAR(result.timeDeltaSeconds, row.dt, 1e-6) << row.name;
    // The tolerance grows with the expected value but has a floor for small ones: at 72000 km/h
    // the speed may differ by 0.72.
    EXPECT_NEAR(result.calculatedSpeedKmh, row.speed, 1e-5 * std::max(1.0, row.speed)) << row.name;
  }
}

TEST(GPSSpoofDetectorTest, PayloadsCarryTheMeasurements) {
  const GPSSpoofDetector detector;
  const LocationSample start = sampleAt(0, 0, 0);

  const auto first = detector.validate(std::nullopt, start);
  EXPECT_EQ(first, (LocationValidationResult{true, S::Valid{0, 0}, 0, 0, 0, false}));

  // Measured from the start, 1000 m in 1 s would be a teleport. An accuracy of 65.01 against the
  // limit of 65 refuses it first, so the measurements stay zero.
  const auto inaccurate = detector.validate(start, sampleAt(1000, 0, 1, 65.01));
  EXPECT_EQ(inaccurate, (LocationValidationResult{false, S::InsufficientAccuracy{65.01}, 0, 0, 0, false}));

  const auto walk = detector.validate(start, sampleAt(30, 0, 10));
  const auto* valid = walk.status.as<S::Valid>();
  // The pointer is null for any other status, so the test must stop here before reading through
  // it.
  ASSERT_NE(valid, nullptr);
  EXPECT_EQ(valid->distanceMeters, walk.distanceMeters);
  EXPECT_EQ(valid->speedKmh, walk.calculatedSpeedKmh);

  const auto car = detector.validate(start, sampleAt(251, 0, 9));
  const auto* anomaly = car.status.as<S::SpeedAnomaly>();
  ASSERT_NE(anomaly, nullptr);
  EXPECT_EQ(anomaly->speedKmh, car.calculatedSpeedKmh);
  EXPECT_EQ(anomaly->thresholdKmh, 35);

  const auto jump = detector.validate(start, sampleAt(251, 0, 5));
  EXPECT_EQ(jump.status, (S::Teleportation{jump.distanceMeters, 5, jump.calculatedSpeedKmh}));

  const auto jitter = detector.validate(start, sampleAt(10, 0, 3));
  EXPECT_EQ(jitter.status, (S::StationaryJitter{jitter.distanceMeters}));
}

TEST(GPSSpoofDetectorTest, BoundariesAreInclusiveWhereDocumented) {
  const LocationSample start = sampleAt(0, 0, 0);
  const LocationSample moved = sampleAt(40, 0, 4);
  const GPSSpoofDetector probe;
  // Measured only to get the exact doubles the detector computes, near 40 m and 36 km/h; limits
  // set from the round numbers could miss the boundary by a rounding error. Below, nextafter moves
  // a limit by the smallest step a double allows.
  const auto measured = probe.validate(start, moved);
  const double d = measured.distanceMeters;
  const double v = measured.calculatedSpeedKmh;

  // A movement of exactly the jitter radius is jitter, whatever the time.
  GPSSpoofDetector jitter;
  jitter.stationaryJitterRadiusMeters = d;
  EXPECT_TRUE(jitter.validate(start, moved).isToleratedJitter);
  jitter.stationaryJitterRadiusMeters = std::nextafter(d, 0.0);
  EXPECT_FALSE(jitter.validate(start, moved).isToleratedJitter);

  // An implied speed of exactly the teleport speed is a teleport...
  GPSSpoofDetector teleport;
  // About 36 km/h is over the default walking limit of 35, so without this the last check would
  // see a speed anomaly instead of valid.
  teleport.maxWalkingSpeedKmh = 1000;
  teleport.teleportationSpeedKmh = v;
  EXPECT_EQ(statusName(teleport.validate(start, moved).status), "teleportation");
  teleport.teleportationSpeedKmh = std::nextafter(v, 1e9);
  EXPECT_EQ(statusName(teleport.validate(start, moved).status), "valid");

  // ...and one of exactly the walking limit is still walking.
  GPSSpoofDetector walking;
  walking.maxWalkingSpeedKmh = v;
  EXPECT_EQ(statusName(walking.validate(start, moved).status), "valid");
  walking.maxWalkingSpeedKmh = std::nextafter(v, 0.0);
  EXPECT_EQ(walking.validate(start, moved).status, (S::SpeedAnomaly{v, walking.maxWalkingSpeedKmh}));

  // A jump of exactly the teleport distance is not a jump.
  GPSSpoofDetector jumpDistance;
  // The speed is far below the 120 km/h teleport limit, so only the distance can decide. Time
  // counts as well: 40 m in 4 s is a jump once the limit sits below it, while the table's 251 m in
  // 9 s is not.
  jumpDistance.teleportationDistanceThresholdMeters = d;
  jumpDistance.maxWalkingSpeedKmh = 1000;
  EXPECT_EQ(statusName(jumpDistance.validate(start, moved).status), "valid");
  jumpDistance.teleportationDistanceThresholdMeters = std::nextafter(d, 0.0);
  EXPECT_EQ(statusName(jumpDistance.validate(start, moved).status), "teleportation");
}

TEST(GPSSpoofDetectorTest, ZonesComeBeforeMeasurementAndExtraZonesFirst) {
  const RestrictedZone own = zoneAround("own", 0, 0, 50, RestrictedZoneCategory::militaryFacility);
  const RestrictedZone extra = zoneAround("extra", 10, 0, 50);
  const RestrictedZone elsewhere = zoneAround("elsewhere", 5000, 0, 50);
  // The zone that does not match stands first, so the own zone is found only if the search goes on
  // past it.
  const GPSSpoofDetector detector(35, 15, 250, 120, 65, {elsewhere, own});

  // A first fix inside a zone is refused although nothing precedes it.
  const auto first = detector.validate(std::nullopt, sampleAt(0, 0, 0));
  EXPECT_EQ(first, (LocationValidationResult{false, S::RestrictedZone{own}, 0, 0, 0, false}));

  // The point is 5 m from both centres and so inside both 50 m radii; only the search order
  // decides which zone is reported.
  const auto both = detector.validate(std::nullopt, sampleAt(5, 0, 0), std::vector<RestrictedZone>{extra});
  EXPECT_EQ(both.status, (S::RestrictedZone{extra}));

  // Accuracy is judged before zones.
  const auto blurry = detector.validate(std::nullopt, sampleAt(0, 0, 0, 65.01));
  EXPECT_EQ(blurry.status, (S::InsufficientAccuracy{65.01}));

  // The own-zone look-up ignores extra zones.
  const LocationSample inExtraOnly = sampleAt(55, 0, 0);
  EXPECT_FALSE(detector.isCoordinateInRestrictedZone(inExtraOnly.latitude, inExtraOnly.longitude).has_value());
  EXPECT_EQ(detector.isCoordinateInRestrictedZone(originLatitude, originLongitude), own);
  EXPECT_EQ(statusName(detector.validate(std::nullopt, inExtraOnly, std::vector<RestrictedZone>{extra}).status),
            "restrictedZone");
}

TEST(GPSSpoofDetectorTest, StaticDistanceIsTheHaversine) {
  EXPECT_EQ(GPSSpoofDetector::haversineDistance(1, 2, 3, 4), haversineDistanceMeters(1, 2, 3, 4));
}

// Not-a-number readings would slip through every comparison (NaN > limit is
// false) and be judged plausible; they are refused before anything else.
TEST(GPSSpoofDetectorTest, UnusableReadingsAreInvalidSamples) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const LocationSample start = sampleAt(0, 0, 0);
  // A radius of 1e9 m exceeds any distance on Earth, so every usable point lies in this zone.
  const RestrictedZone everywhere{"all", "All", 0, 0, 1e9, RestrictedZoneCategory::custom, std::nullopt};
  const GPSSpoofDetector detector(35, 15, 250, 120, 65, {everywhere});
  const GPSSpoofDetector open;

  struct Row {
    const char* name;
    void (*spoil)(LocationSample&, double nan, double inf);
  };
  const Row rows[] = {
      {"latitude NaN", [](LocationSample& s, double n, double) { s.latitude = n; }},
      {"longitude NaN", [](LocationSample& s, double n, double) { s.longitude = n; }},
      {"latitude infinite", [](LocationSample& s, double, double i) { s.latitude = i; }},
      {"latitude out of range", [](LocationSample& s, double, double) { s.latitude = 120; }},
      {"accuracy NaN", [](LocationSample& s, double n, double) { s.horizontalAccuracy = n; }},
      {"accuracy negative", [](LocationSample& s, double, double) { s.horizontalAccuracy = -1; }},
      {"speed NaN", [](LocationSample& s, double n, double) { s.rawSpeed = n; }},
      {"speed infinite", [](LocationSample& s, double, double i) { s.rawSpeed = i; }},
      {"time NaN", [](LocationSample& s, double n, double) { s.timestamp = Date(n); }},
  };
  const LocationValidationResult refused{false, S::InvalidSample{}, 0, 0, 0, false};
  for (const auto& row : rows) {
    // Unspoiled, this fix would be a teleport from the start, 400 m in 1 s or 1440 km/h, and a
    // valid first fix without a predecessor.
    LocationSample spoiled = sampleAt(400, 0, 1);
    row.spoil(spoiled, nan, inf);
    EXPECT_EQ(open.validate(start, spoiled), refused) << row.name;
    EXPECT_EQ(open.validate(std::nullopt, spoiled), refused) << row.name;
    // Before the zone test, which a NaN point would also pass.
    EXPECT_EQ(detector.validate(std::nullopt, spoiled), refused) << row.name;
  }

  // A spoiled reference gives nothing to measure from: the fix is judged as
  // a first fix rather than measured as NaN metres.
  LocationSample spoiledPrevious = start;
  spoiledPrevious.latitude = nan;
  EXPECT_EQ(open.validate(spoiledPrevious, sampleAt(400, 0, 1)),
            (LocationValidationResult{true, S::Valid{0, 0}, 0, 0, 0, false}));
}

}  // namespace
}  // namespace tilora
