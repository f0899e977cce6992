/*
 * Runs the walking filter against a detector and checks both the decision returned and the state
 * left behind. That state is a trusted fix plus a smoothed position: an accepted fix replaces
 * both, a jitter fix moves only the smoothed position, and a rejected fix changes neither.
 * Distance and speed are measured from the trusted fix, so the order of calls matters and tests
 * use reset to set a known start. Small tables and single cases come first, then a long walk
 * replayed through one filter.
 */
#include "core/location/walk_gps_filter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/location_test_support.hpp"

namespace tilora {
namespace {

using namespace location_test;
using D = StrideGPSFilterDecision;
using S = LocationValidationStatus;

// Turns a decision into one word so that tables can name the outcome they expect. Whatever matches
// none of the checks ends up as "invalid", so a new kind of decision would also be reported that
// way until it gets its own line here.
std::string kind(const StrideGPSFilterDecision& decision) {
  if (decision.as<D::Accepted>()) return "accepted";
  if (decision.as<D::ToleratedJitter>()) return "jitter";
  if (decision.as<D::RejectedSpeed>()) return "speed";
  if (decision.as<D::RejectedTeleport>()) return "teleport";
  if (decision.as<D::RejectedRestrictedZone>()) return "zone";
  if (decision.as<D::RejectedAccuracy>()) return "accuracy";
  return "invalid";
}

// A snapshot of what the filter remembers. The defaulted comparison covers all three members, so
// FilterState{} stands for a filter that trusts nothing and has no smoothed position.
struct FilterState {
  std::optional<LocationSample> trusted;
  std::optional<double> lat;
  std::optional<double> lon;
  bool operator==(const FilterState&) const = default;
};

// Copies the values out, so a snapshot taken before evaluate keeps the old state while the filter
// moves on.
FilterState stateOf(const StrideGPSFilter& filter) {
  return {filter.lastAcceptedSample(), filter.smoothedLatitude(), filter.smoothedLongitude()};
}

TEST(StrideGPSFilterTest, SmoothingWeightIsClamped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Pairs of the weight given and the weight kept, which lies between 0.05 and 1. Here -3 rises to
  // 0.05 and 3 falls to 1. NaN has its own row because comparisons with it are false, so a plain
  // clamp could hand it back unchanged; it must end at the lower bound.
  const std::pair<double, double> rows[] = {{0.01, 0.05}, {0.05, 0.05}, {-3, 0.05}, {nan, 0.05},
                                            {0.28, 0.28}, {0.999, 0.999}, {1.0, 1.0},  {3, 1.0}};
  for (const auto& [given, stored] : rows) {
    EXPECT_EQ(StrideGPSFilter(given).jitterSmoothingAlpha(), stored) << given;
  }
  const StrideGPSFilter fresh(0.28);
  EXPECT_EQ(stateOf(fresh), FilterState{});
}

TEST(StrideGPSFilterTest, FirstFixIsAcceptedAndTrusted) {
  StrideGPSFilter filter(0.28);
  const GPSSpoofDetector detector;
  // The arguments are metres north, metres east and seconds from the start, then optionally the
  // accuracy in metres and the device's own speed in metres per second.
  const LocationSample fix = sampleAt(0, 0, 0, 10);
  const auto decision = filter.evaluate(fix, detector, std::nullopt, true);
  // With nothing trusted yet there is no earlier fix to measure from, so the verdict is valid with
  // distance, time and speed all 0.
  EXPECT_EQ(decision, (D::Accepted{fix.latitude, fix.longitude,
                                   LocationValidationResult{true, S::Valid{0, 0}, 0, 0, 0, false}}));
  EXPECT_EQ(decision.coordinate(), fix.coordinate());
  EXPECT_EQ(stateOf(filter), (FilterState{fix, fix.latitude, fix.longitude}));
}

TEST(StrideGPSFilterTest, JitterMovesOnlyTheSmoothedPosition) {
  StrideGPSFilter filter(0.28);
  const GPSSpoofDetector detector;
  const LocationSample trusted = sampleAt(0, 0, 0);
  // Resetting with a fix makes it trusted and also starts the smoothed position there.
  filter.reset(trusted);

  const LocationSample first = sampleAt(10, 4, 5);
  const auto decision = filter.evaluate(first, detector, std::nullopt, true);
  const auto* jitter = decision.as<D::ToleratedJitter>();
  ASSERT_NE(jitter, nullptr);
  EXPECT_TRUE(decision.validation().isToleratedJitter);
  // The smoothed position moves by the weight's share of the gap. The fix is 10 m north and 4 m
  // east, so a weight of 0.28 moves it about 2.8 m north and 1.1 m east.
  EXPECT_DOUBLE_EQ(jitter->latitude, trusted.latitude + 0.28 * (first.latitude - trusted.latitude));
  EXPECT_DOUBLE_EQ(jitter->longitude, trusted.longitude + 0.28 * (first.longitude - trusted.longitude));
  EXPECT_EQ(decision.coordinate(), (GeoCoordinate{jitter->latitude, jitter->longitude}));
  EXPECT_EQ(filter.lastAcceptedSample(), trusted);
  EXPECT_EQ(filter.smoothedLatitude(), jitter->latitude);

  // The next jitter fix starts from the smoothed position, not the trusted one.
  const LocationSample second = sampleAt(-8, 0, 10);
  // Read before the call, because evaluate overwrites it. From 2.8 m north towards 8 m south the
  // result is 2.8 - 0.28 * 10.8, about 0.2 m south; starting from the trusted fix would give about
  // 2.2 m south.
  const double base = *filter.smoothedLatitude();
  const auto next = filter.evaluate(second, detector, std::nullopt, true);
  ASSERT_NE(next.as<D::ToleratedJitter>(), nullptr);
  EXPECT_DOUBLE_EQ(next.as<D::ToleratedJitter>()->latitude, base + 0.28 * (second.latitude - base));
  // Keeping the trusted fix still through jitter lets small steps add up to a walk. If it followed
  // each one, a slow walker would stay within jitter range for good.
  EXPECT_EQ(filter.lastAcceptedSample(), trusted);

  // With full weight a jitter fix pulls the smoothed position all the way.
  StrideGPSFilter full(1.0);
  full.reset(trusted);
  const auto all = full.evaluate(first, detector, std::nullopt, true);
  EXPECT_EQ(all.coordinate(), first.coordinate());
  EXPECT_EQ(full.lastAcceptedSample(), trusted);
}

// Each row starts from a filter trusting the origin fix.
struct FilterRow {
  const char* name;
  LocationSample sample;
  // Passed to evaluate as its last argument. When false, speed and teleport findings no longer
  // block a fix, while zone and accuracy findings still do.
  bool enforce;
  std::string expected;
};

TEST(StrideGPSFilterTest, DecisionTable) {
  const LocationSample origin = sampleAt(0, 0, 0);
  // The zone's centre is 500 m north with a radius of 40 m, so the fix at 490 m is well inside.
  const RestrictedZone school = zoneAround("school", 500, 0, 40);
  // The limit is 35 km/h. The walk is 20 m in 10 s, or 7.2 km/h; the car is 100 m in 6 s, or 60
  // km/h; the teleport is 2 km in 3 s. A device speed of 10 m/s is 36 km/h and fails although the
  // distance is fine, while -1 counts as not measured. The zone rows allow 600 s, about 3 km/h, so
  // only the zone can reject them.
  const FilterRow rows[] = {
      {"walk", sampleAt(20, 0, 10), true, "accepted"},
      {"walk, not enforced", sampleAt(20, 0, 10), false, "accepted"},
      {"jitter", sampleAt(10, 0, 10), true, "jitter"},
      {"teleport", sampleAt(2000, 0, 3), true, "teleport"},
      {"teleport, not enforced", sampleAt(2000, 0, 3), false, "accepted"},
      {"car", sampleAt(100, 0, 6), true, "speed"},
      {"car, not enforced", sampleAt(100, 0, 6), false, "accepted"},
      {"device speed", sampleAt(20, 0, 10, 5, 10.0), true, "speed"},
      {"device speed, not enforced", sampleAt(20, 0, 10, 5, 10.0), false, "accepted"},
      {"device speed on jitter", sampleAt(5, 0, 10, 5, 20.0), true, "speed"},
      {"device speed on jitter, not enforced", sampleAt(5, 0, 10, 5, 20.0), false, "jitter"},
      {"device speed unmeasured", sampleAt(20, 0, 10, 5, -1.0), true, "accepted"},
      {"inaccurate", sampleAt(20, 0, 10, 80), true, "accuracy"},
      {"inaccurate, not enforced", sampleAt(20, 0, 10, 80), false, "accuracy"},
      {"zone", sampleAt(490, 0, 600), true, "zone"},
      {"zone, not enforced", sampleAt(490, 0, 600), false, "zone"},
  };
  GPSSpoofDetector detector;
  detector.restrictedZones = {school};
  for (const auto& row : rows) {
    // A new filter for each row, so that an accepted fix cannot become the starting point of the
    // next row.
    StrideGPSFilter filter(0.28);
    filter.reset(origin);
    const FilterState before = stateOf(filter);
    const auto decision = filter.evaluate(row.sample, detector, std::nullopt, row.enforce);
    EXPECT_EQ(kind(decision), row.expected) << row.name;
    // An accepted fix is taken as it stands, without smoothing, and both parts of the state jump
    // to it. A rejection offers no coordinate and must leave the whole state as it was.
    if (row.expected == "accepted") {
      EXPECT_EQ(decision.coordinate(), row.sample.coordinate()) << row.name;
      EXPECT_EQ(stateOf(filter), (FilterState{row.sample, row.sample.latitude, row.sample.longitude})) << row.name;
    } else if (row.expected == "jitter") {
      EXPECT_EQ(filter.lastAcceptedSample(), origin) << row.name;
    } else {
      EXPECT_FALSE(decision.coordinate().has_value()) << row.name;
      EXPECT_EQ(stateOf(filter), before) << row.name;
    }
  }
}

TEST(StrideGPSFilterTest, RejectionPayloads) {
  const LocationSample origin = sampleAt(0, 0, 0);
  const RestrictedZone school = zoneAround("school", 500, 0, 40);
  GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  filter.reset(origin);

  // The device's own speed replaces the verdict, keeping the measurements.
  const LocationSample fast = sampleAt(20, 0, 10, 5, 10.0);
  // Asking the detector directly supplies the distance and time expected below. It only reads the
  // two fixes given, so the filter's state is not involved.
  const auto measured = detector.validate(origin, fast);
  const auto speed = filter.evaluate(fast, detector, std::nullopt, true);
  // 10 m/s times 3.6 is 36 km/h, just over the limit of 35. The device's figure takes the place of
  // both the status and the calculated speed.
  EXPECT_EQ(speed, (D::RejectedSpeed{36, LocationValidationResult{false, S::SpeedAnomaly{36, 35},
                                                                   measured.distanceMeters,
                                                                   measured.timeDeltaSeconds, 36, false}}));

  // Here the distance alone is too fast, so the detector's verdict is passed on unchanged. The
  // rejections in this test leave the origin trusted, which is why the next cases can measure from
  // it without another reset.
  const LocationSample car = sampleAt(100, 0, 6);
  const auto carVerdict = detector.validate(origin, car);
  EXPECT_EQ(filter.evaluate(car, detector, std::nullopt, true),
            (D::RejectedSpeed{carVerdict.calculatedSpeedKmh, carVerdict}));

  const LocationSample jump = sampleAt(2000, 0, 3);
  EXPECT_EQ(filter.evaluate(jump, detector, std::nullopt, true), (D::RejectedTeleport{detector.validate(origin, jump)}));

  const LocationSample blurry = sampleAt(20, 0, 10, 80);
  EXPECT_EQ(filter.evaluate(blurry, detector, std::nullopt, true),
            (D::RejectedAccuracy{80, detector.validate(origin, blurry)}));

  // Extra zones are handed on to the detector.
  const LocationSample inSchool = sampleAt(490, 0, 600);
  const auto zone = filter.evaluate(inSchool, detector, std::vector<RestrictedZone>{school}, false);
  // A zone verdict carries zeros for distance, time and speed, even though the fix lies 490 m from
  // the trusted one. Enforcement is off here, and the zone still blocks.
  EXPECT_EQ(zone, (D::RejectedRestrictedZone{school, LocationValidationResult{false, S::RestrictedZone{school}, 0, 0,
                                                                              0, false}}));

  // Without enforcement a teleport is accepted with the invalid verdict attached.
  const auto accepted = filter.evaluate(jump, detector, std::nullopt, false);
  ASSERT_NE(accepted.as<D::Accepted>(), nullptr);
  EXPECT_FALSE(accepted.validation().isValid);
  EXPECT_EQ(statusName(accepted.validation().status), "teleportation");
  // Accepted therefore does not mean valid. The jump becomes the trusted fix and later fixes are
  // measured from it, so a caller that cares must look at the verdict.
  EXPECT_EQ(filter.lastAcceptedSample(), jump);
}

TEST(StrideGPSFilterTest, DeviceSpeedOfExactlyTheLimitPasses) {
  // Dividing by 3.6 rounds, so multiplying back may miss 35 by a tiny step. The two loops move one
  // representable value at a time, first down and then up, until the product is no longer above or
  // below 35.
  double metersPerSecond = 35.0 / 3.6;
  while (metersPerSecond * 3.6 > 35.0) metersPerSecond = std::nextafter(metersPerSecond, 0.0);
  while (metersPerSecond * 3.6 < 35.0) metersPerSecond = std::nextafter(metersPerSecond, 100.0);
  // Stops the test if no such value was reached, since the two checks below would then say nothing
  // about the boundary.
  ASSERT_EQ(metersPerSecond * 3.6, 35.0);

  const GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  filter.reset(sampleAt(0, 0, 0));
  EXPECT_EQ(kind(filter.evaluate(sampleAt(20, 0, 10, 5, metersPerSecond), detector, std::nullopt, true)), "accepted");
  // The call above was accepted and replaced the trusted fix. Without this reset the second fix
  // would be measured from its own place and time.
  filter.reset(sampleAt(0, 0, 0));
  EXPECT_EQ(kind(filter.evaluate(sampleAt(20, 0, 10, 5, std::nextafter(metersPerSecond, 100.0)), detector,
                                 std::nullopt, true)),
            "speed");
}

TEST(StrideGPSFilterTest, ConfirmedStepsAndResets) {
  const GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  const LocationSample step = sampleAt(12, 0, 8);
  filter.reset(sampleAt(0, 0, 0));
  // A jitter-sized fix that the application took as a move into a new hex.
  filter.acceptConfirmedStep(step);
  // A confirmed step moves the trusted fix and the smoothed position at once, where evaluate would
  // have treated 12 m as jitter. The next fix, at 22 m, is then 10 m away; from the origin it
  // would have counted as a walk.
  EXPECT_EQ(stateOf(filter), (FilterState{step, step.latitude, step.longitude}));
  // Measured from the confirmed step now: 10 m away is jitter, not a walk.
  EXPECT_EQ(kind(filter.evaluate(sampleAt(22, 0, 12), detector, std::nullopt, true)), "jitter");

  // Without an argument, reset clears the smoothed position along with the trusted fix. The next
  // fix, 5 km off and only seconds later, then has nothing to be a jump from.
  filter.reset();
  EXPECT_EQ(stateOf(filter), FilterState{});
  // Empty again: anything plausible on its own is accepted.
  EXPECT_EQ(kind(filter.evaluate(sampleAt(5000, 0, 13), detector, std::nullopt, true)), "accepted");
}

// As written, a NaN fix passed every comparison, became the trusted position,
// and every later fix (measured as NaN metres away) was accepted too.
TEST(StrideGPSFilterTest, UnusableFixesNeverBecomeTrusted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const GPSSpoofDetector detector;
  StrideGPSFilter filter(0.28);
  const LocationSample origin = sampleAt(0, 0, 0);
  filter.reset(origin);

  // Only the latitude is damaged. The longitude, time and accuracy stay usable, so this one value
  // has to be enough for the rejection.
  LocationSample broken = sampleAt(20, 0, 10);
  broken.latitude = nan;
  // Turning enforcement off must not let an unusable fix through, so both settings expect the same
  // decision.
  for (bool enforce : {true, false}) {
    const auto decision = filter.evaluate(broken, detector, std::nullopt, enforce);
    EXPECT_EQ(decision, (D::RejectedInvalidSample{LocationValidationResult{false, S::InvalidSample{}, 0, 0, 0, false}}));
    EXPECT_FALSE(decision.coordinate().has_value());
    EXPECT_EQ(filter.lastAcceptedSample(), origin);
  }
  // Later jumps are still judged against the real trusted position.
  EXPECT_EQ(kind(filter.evaluate(sampleAt(3000, 0, 12), detector, std::nullopt, true)), "teleport");

  // A negative accuracy would pass a check that only asks whether the figure is small enough. It
  // has to come out as "invalid", not as "accuracy".
  LocationSample negativeAccuracy = sampleAt(20, 0, 10);
  negativeAccuracy.horizontalAccuracy = -1;
  EXPECT_EQ(kind(filter.evaluate(negativeAccuracy, detector, std::nullopt, true)), "invalid");

  // Neither a confirmed step nor a reset takes an unusable fix as trusted.
  filter.acceptConfirmedStep(broken);
  EXPECT_EQ(filter.lastAcceptedSample(), origin);
  // The two calls treat a broken fix differently: a confirmed step leaves the old trust in place,
  // while reset drops it and ends up empty, as if called without an argument.
  filter.reset(broken);
  EXPECT_EQ(stateOf(filter), FilterState{});
}

// A recorded walk: jittery walking fixes, a teleport, an inaccurate and a
// broken fix, a car ride, walking again, and a detour round a school zone.
TEST(StrideGPSFilterTest, RecordedWalk) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One row of the walk: seconds from the start, offsets in metres, accuracy in metres and the
  // device's speed in metres per second, empty if it gave none. A NaN in north marks the broken
  // fix.
  struct Fix {
    double t, north, east;
    double accuracy;
    std::optional<double> rawSpeed;
    const char* expected;
  };
  // Distances count from the last accepted row, not from the row before. After 18 m is accepted at
  // 12 s, the rows at 24 and 30 m are 6 and 12 m away and stay jitter, and 36 m is accepted. The
  // rejected rows at 40 and 44 s leave 54 m trusted, so 72 m is again an 18 m walk. Changing one
  // row can change the outcome of those after it.
  const Fix fixes[] = {
      {0, 0, 0, 8, 1.5, "accepted"},  // first fix after the reset
      {4, 6, 1, 8, 1.5, "jitter"},
      {8, 12, -1, 8, 1.5, "jitter"},
      {12, 18, 1, 8, 1.5, "accepted"},  // 18 m from the trusted fix
      {16, 24, -1, 8, 1.5, "jitter"},
      {20, 30, 1, 8, 1.5, "jitter"},
      {24, 36, -1, 8, 1.5, "accepted"},
      {27, 40, 2000, 8, std::nullopt, "teleport"},  // 2 km in 3 s
      {28, 42, 1, 8, 1.5, "jitter"},
      {32, 48, -1, 8, 1.5, "jitter"},
      {36, 54, 1, 8, 1.5, "accepted"},
      {40, 60, 0, 80, 1.5, "accuracy"},
      {44, nan, 0, 8, 1.5, "invalid"},
      {48, 72, 1, 8, 1.5, "accepted"},
      // Into a car at 15 m/s.
      {52, 132, 1, 10, 15.0, "speed"},
      {56, 192, 1, 10, 15.0, "speed"},
      {60, 252, 1, 10, 15.0, "speed"},
      {64, 312, 1, 10, 15.0, "speed"},
      {68, 372, 1, 10, 15.0, "speed"},  // 300 m, but over 20 s: speed, not a jump
      // Out of the car. Still faster than walking on average since the last
      // trusted fix, until the time since then makes the ride plausible.
      {72, 372, 3, 8, 0.0, "speed"},
      {80, 374, 3, 8, 0.0, "accepted"},  // 302 m in 32 s, about 34 km/h
      {84, 380, 1, 8, 1.5, "jitter"},
      {88, 386, 3, 8, 1.5, "jitter"},
      {92, 392, 1, 8, 1.5, "accepted"},
      {96, 398, 1, 8, 1.5, "zone"},  // inside the school's fence
      {100, 404, 1, 8, 1.5, "zone"},
      {104, 396, 40, 8, 1.5, "accepted"},  // round the school
      {108, 402, 44, 8, 1.5, "jitter"},
      {112, 411, 47, 8, 1.5, "accepted"},
  };
  GPSSpoofDetector detector;
  // The centre is 425 m north with a radius of 30 m. The fixes at 398 and 404 m are about 27 and
  // 21 m from it, inside; 392 m is 33 m away and the detour at 396 m north, 40 m east about 49 m,
  // both outside.
  detector.restrictedZones = {zoneAround("school", 425, 0, 30)};
  StrideGPSFilter filter(0.28);
  filter.reset();

  for (const auto& fix : fixes) {
    const LocationSample sample = std::isnan(fix.north)
                                      ? LocationSample(nan, originLongitude, Date(startTime + fix.t), fix.accuracy, 2,
                                                       fix.rawSpeed)
                                      : sampleAt(fix.north, fix.east, fix.t, fix.accuracy, fix.rawSpeed);
    // Taken before evaluate, because an accepted fix replaces the trusted one. The detector check
    // and the smoothing formula below both need the earlier values.
    const FilterState before = stateOf(filter);
    const auto decision = filter.evaluate(sample, detector, std::nullopt, true);
    // Ends the test at the first wrong row, since each later row depends on the state this one
    // leaves.
    ASSERT_EQ(kind(decision), fix.expected) << "t=" << fix.t;

    // The detector's verdict is the one the decision carries (the device's
    // speed can only replace a valid one).
    const auto verdict = detector.validate(before.trusted, sample);
    // The car rows are too fast by distance alone, 60 m in 4 s being 54 km/h, so their verdicts
    // are compared here too.
    if (kind(decision) != "speed" || !verdict.isValid) {
      EXPECT_EQ(decision.validation(), verdict) << fix.t;
    }
    if (kind(decision) == "accepted") {
      EXPECT_EQ(stateOf(filter), (FilterState{sample, sample.latitude, sample.longitude})) << fix.t;
    } else if (kind(decision) == "jitter") {
      EXPECT_EQ(filter.lastAcceptedSample(), before.trusted) << fix.t;
      // Jitter rows come only after the first row has been accepted, so the earlier latitude is
      // set and can be dereferenced.
      const double base = *before.lat;
      EXPECT_DOUBLE_EQ(*filter.smoothedLatitude(), base + 0.28 * (sample.latitude - base)) << fix.t;
    } else {
      EXPECT_EQ(stateOf(filter), before) << fix.t;
    }
  }
  EXPECT_EQ(filter.lastAcceptedSample(), sampleAt(411, 47, 112, 8, 1.5));

  // The car stretch reports 54 km/h, from the fixes' own spacing.
  StrideGPSFilter replay(0.28);
  // Starts from the fix trusted at 48 s, just before the car. The next one is 60 m further on
  // after 4 s, which is 15 m/s or 54 km/h.
  replay.reset(sampleAt(72, 1, 48, 8, 1.5));
  const auto car = replay.evaluate(sampleAt(132, 1, 52, 10, 15.0), detector, std::nullopt, true);
  ASSERT_NE(car.as<D::RejectedSpeed>(), nullptr);
  // Offsets in metres become degrees and are measured back into metres, so the speed is compared
  // with a small tolerance.
  EXPECT_NEAR(car.as<D::RejectedSpeed>()->speedKmh, 54, 1e-6);
}

}  // namespace
}  // namespace tilora
