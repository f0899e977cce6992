/*
 * Checks the rules for whether a sound effect may play and how loud it is. The throttle records
 * the last play time of each kind and is told the current time by its caller, so the tests feed it
 * plain numbers and never wait. Each answer depends on the earlier calls to the same throttle, so
 * the order of the lines matters. The gain and trim functions need no object.
 */
#include "core/model/sound_effect_policy.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tilora {
namespace {

TEST(AudioSFXKindTest, RawValuesAreCaseNames) {
  const auto kinds = allCases<AudioSFXKind>();
  ASSERT_EQ(kinds.size(), 17u);
  EXPECT_EQ(kinds.front(), AudioSFXKind::tileSelect);
  EXPECT_EQ(kinds.back(), AudioSFXKind::mineTrigger);
  EXPECT_EQ(rawValue(AudioSFXKind::strideNewHexDiscovered), "strideNewHexDiscovered");
  EXPECT_EQ(enumFromRawValue<AudioSFXKind>("beamFire"), AudioSFXKind::beamFire);
  EXPECT_EQ(enumFromRawValue<AudioSFXKind>("BeamFire"), std::nullopt);
}

TEST(AudioSFXCooldownThrottleTest, OneCooldownFromTheLastPlay) {
  AudioSFXCooldownThrottle throttle;
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::victory, 1.0));
  EXPECT_FALSE(throttle.shouldPlay(AudioSFXKind::victory, 1.1));
  // The gap of 0.25 is exact in binary floating point, so this tests the boundary itself: elapsed
  // time equal to the cooldown is enough.
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::victory, 1.25));  // exactly one cooldown later
  EXPECT_FALSE(throttle.shouldPlay(AudioSFXKind::victory, 1.3));
  EXPECT_EQ(throttle.lastPlayedAt.at(AudioSFXKind::victory), 1.25);  // refusals do not move it
}

TEST(AudioSFXCooldownThrottleTest, KindsHaveSeparateClocks) {
  AudioSFXCooldownThrottle throttle;
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::tileSelect, 10.0));
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::march, 10.0));
  EXPECT_FALSE(throttle.shouldPlay(AudioSFXKind::tileSelect, 10.01));
}

TEST(AudioSFXCooldownThrottleTest, OverrideCooldown) {
  AudioSFXCooldownThrottle throttle;
  // With a negative cooldown even a second call at the same instant plays. The NaN calls below
  // behave the same way.
  for (const double now : {1.0, 1.0, 1.001, 2.0}) {
    EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::capture, now, -1.0)) << now;
  }
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::defeat, 0.0, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::defeat, 0.0, std::numeric_limits<double>::quiet_NaN()));

  AudioSFXCooldownThrottle longer;
  EXPECT_TRUE(longer.shouldPlay(AudioSFXKind::victory, 1.0, 5.0));
  // The override takes the place of the default: about 4.9 has passed, which is short of 5.
  EXPECT_FALSE(longer.shouldPlay(AudioSFXKind::victory, 5.9, 5.0));
  EXPECT_TRUE(longer.shouldPlay(AudioSFXKind::victory, 6.0, 5.0));
}

TEST(AudioSFXCooldownThrottleTest, BackwardsClockAndReset) {
  AudioSFXCooldownThrottle throttle;
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::turnTick, 100.0));
  // The elapsed time is -50, less than the cooldown, so the call is refused and 100 stays on
  // record.
  EXPECT_FALSE(throttle.shouldPlay(AudioSFXKind::turnTick, 50.0));
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::turnTick, 100.25));
  // With no cooldown, silent until the clock is back at the recorded time.
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::mineTrigger, 1.0, 0.0));
  EXPECT_FALSE(throttle.shouldPlay(AudioSFXKind::mineTrigger, 0.5, 0.0));
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::mineTrigger, 1.0, 0.0));
  throttle.reset();
  EXPECT_TRUE(throttle.lastPlayedAt.empty());
  // 50 lies before the last recorded play at 100.25, so only the cleared record lets this through.
  EXPECT_TRUE(throttle.shouldPlay(AudioSFXKind::turnTick, 50.0));
}

TEST(AudioSFXCooldownThrottleTest, DefaultCooldownsAndTrims) {
  const AudioSFXCooldownThrottle throttle;
  EXPECT_EQ(throttle.defaultCooldown(AudioSFXKind::strideTrailheadStart), 0.35);
  EXPECT_EQ(throttle.defaultCooldown(AudioSFXKind::tileSelect), 0.055);
  EXPECT_EQ(throttle.defaultCooldown(AudioSFXKind::mineTrigger), 0.18);
  EXPECT_EQ(AudioGainCurve::trimMultiplier(AudioSFXKind::strideStep), 0.48f);
  EXPECT_EQ(AudioGainCurve::trimMultiplier(AudioSFXKind::victory), 0.95f);
  EXPECT_EQ(AudioGainCurve::trimMultiplier(AudioSFXKind::mineTrigger), 0.94f);
}

TEST(AudioGainCurveTest, PerceptualGain) {
  // The two computed values in this test agree with the input raised to the power 1.65.
  EXPECT_FLOAT_EQ(AudioGainCurve::perceptualGain(0.5), 0.31864014f);
  EXPECT_EQ(AudioGainCurve::perceptualGain(1.0), 1.0f);
  EXPECT_EQ(AudioGainCurve::perceptualGain(2.0), 1.0f);
  EXPECT_EQ(AudioGainCurve::perceptualGain(-1.0), 0.0f);
  // Very small inputs are cut to exact silence, while 0.0002 still gives a tiny gain.
  EXPECT_EQ(AudioGainCurve::perceptualGain(0.0001), 0.0f);
  EXPECT_FLOAT_EQ(AudioGainCurve::perceptualGain(0.0002), 7.883145e-07f);
  // NaN gives full gain, whereas a negative input gives silence.
  EXPECT_EQ(AudioGainCurve::perceptualGain(std::numeric_limits<double>::quiet_NaN()), 1.0f);
}

}  // namespace
}  // namespace tilora
