// Curves of the tween records, checked at the points where their shape turns.
#include <gtest/gtest.h>

#include "app/animation/board_tweens.hpp"

namespace tilora::app {
namespace {

// With a duration of 1, the elapsed time p is also the progress.
ParabolicProjectileTween projectile(ProjectileKind kind, double p) {
  return ParabolicProjectileTween{UUID(), {0, 0}, {1, 0}, kind, 1, "#FFFFFF", p, 1};
}

TEST(BoardTweens, ProgressClampsAndTreatsNonPositiveDurationsAsFinished) {
  // Elapsed and duration are both 0 here; the tween must read as finished instead of dividing zero
  // by zero.
  const ParabolicProjectileTween instant{UUID(), {0, 0}, {1, 0}, ProjectileKind::claim, 1, "", 0, 0};
  EXPECT_EQ(instant.progress(), 1);
  EXPECT_EQ(instant.easedProgress(), 1);
  EXPECT_TRUE(instant.isComplete());
  // Time before the start clamps to 0 and time past the end to 1, while a negative duration counts
  // as finished whatever has elapsed.
  EXPECT_EQ(tweenProgress(-1, 2), 0);
  EXPECT_EQ(tweenProgress(5, 2), 1);
  EXPECT_EQ(tweenProgress(1, -3), 1);
}

TEST(BoardTweens, ProjectileCurves) {
  struct Case {
    ProjectileKind kind;
    double p, eased, flight, impact;
  };
  // The eased values follow a cubic in and out: 4p³ gives 0.0625 at 0.25, and 1 - (2 - 2p)³ / 2
  // gives 0.9375 at 0.75. A claim's flight equals its eased progress and it has no impact. A
  // mortar splits its time at 0.78: 0.39 is half of the flight, and 0.89 is halfway from 0.78 to
  // 1, so the impact is at 0.5.
  const Case cases[] = {
      {ProjectileKind::claim, 0.25, 0.0625, 0.0625, 0},
      {ProjectileKind::claim, 0.5, 0.5, 0.5, 0},
      {ProjectileKind::claim, 0.75, 0.9375, 0.9375, 0},
      {ProjectileKind::mortar, 0.39, 4 * 0.39 * 0.39 * 0.39, 0.5, 0},
      {ProjectileKind::mortar, 0.89, 1 - std::pow(2 - 1.78, 3) / 2, 1, 0.5},
      {ProjectileKind::mortar, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const auto t = projectile(c.kind, c.p);
    EXPECT_NEAR(t.easedProgress(), c.eased, 1e-9) << c.p;
    EXPECT_NEAR(t.flightProgress(), c.flight, 1e-9) << c.p;
    EXPECT_NEAR(t.impactProgress(), c.impact, 1e-9) << c.p;
  }
}

TEST(BoardTweens, BeamFadesInThenOutAndOnlyExplosiveBeamsRing) {
  BeamRayTween beam{UUID(), {0, 0}, {3, 0}, {}, {}, false, "#38BDF8", 0, 1};
  EXPECT_EQ(beam.alpha(), 0);
  // The fade in peaks at 16% of the duration.
  beam.elapsed = 0.16;
  EXPECT_NEAR(beam.alpha(), 1, 1e-12);
  beam.elapsed = 1;
  EXPECT_NEAR(beam.alpha(), 0, 1e-12);
  for (double p : {0.0, 0.3, 0.6, 1.0}) {
    beam.elapsed = p;
    EXPECT_EQ(beam.terminusShockwaveProgress(), 0);
  }
  // The same beam, now explosive: its ring starts at 0.1 and runs to the end, so 0.55 is halfway.
  beam.isExplosive = true;
  beam.elapsed = 0.1;
  EXPECT_EQ(beam.terminusShockwaveProgress(), 0);
  beam.elapsed = 0.55;
  EXPECT_NEAR(beam.terminusShockwaveProgress(), 0.5, 1e-12);
  // The sine is at its top here, so the flicker is 1.18.
  beam.elapsed = 0.05;
  EXPECT_NEAR(beam.coreFlicker(), 1 + 0.18 * std::sin(0.5 * M_PI), 1e-12);
}

TEST(BoardTweens, PopInOvershootsAndSettlesAtOne) {
  StructurePopInTween pop{UUID(), {0, 0}, 0, 0.48};
  EXPECT_NEAR(pop.scale(), 0.15, 1e-12);
  // The overshoot peaks at 62% of the duration, growing from 0.15 to 1.12 before it falls back to
  // 1.
  pop.elapsed = 0.62 * 0.48;
  EXPECT_NEAR(pop.scale(), 1.12, 1e-9);
  pop.elapsed = 0.48;
  EXPECT_DOUBLE_EQ(pop.scale(), 1);
}

TEST(BoardTweens, ShockwaveAndFloaterCurves) {
  HexShockwaveTween ring{UUID(), {0, 0}, "#F59E0B", 0, 0.55};
  EXPECT_NEAR(ring.scale(), 0.5, 1e-12);
  EXPECT_NEAR(ring.alpha(), 1, 1e-12);
  ring.elapsed = 0.55;
  EXPECT_NEAR(ring.scale(), 1.65, 1e-12);
  EXPECT_NEAR(ring.alpha(), 0, 1e-12);

  // The 18 is the rise the label starts with; the animation adds 44 to it, ending at 62.
  WorldSpaceFloaterTween label{UUID(), {0, 0}, "+1 ⬡", "#00E5FF", 18, 0, 1.15};
  EXPECT_EQ(label.verticalRisePx(), 18);
  EXPECT_NEAR(label.scale(), 0.85, 1e-12);
  label.elapsed = 0.35 * 1.15;
  EXPECT_NEAR(label.alpha(), 1, 1e-12);
  // Elapsed steps back from 35% to 18%, which works because each curve is computed from the
  // current elapsed time alone. The scale peaks here at 1.06 and has settled at exactly 1 by the
  // halfway point, when the fade has already begun.
  label.elapsed = 0.18 * 1.15;
  EXPECT_NEAR(label.scale(), 1.06, 1e-9);
  label.elapsed = 0.5 * 1.15;
  EXPECT_LT(label.alpha(), 1);
  EXPECT_EQ(label.scale(), 1);
  label.elapsed = 1.15;
  EXPECT_NEAR(label.alpha(), 0, 1e-12);
  EXPECT_NEAR(label.verticalRisePx(), 18 + 44, 1e-12);
}

TEST(BoardTweens, ProjectileKindsReadBackFromTheirNames) {
  // Walks the enum's own list of cases, so a newly listed kind is checked without a change here.
  for (ProjectileKind kind : allCases<ProjectileKind>()) {
    EXPECT_EQ(enumFromRawValue<ProjectileKind>(tilora::rawValue(kind)), kind);
  }
  // An unknown name gives no value rather than a default kind.
  EXPECT_EQ(enumFromRawValue<ProjectileKind>("laser"), std::nullopt);
}

}  // namespace
}  // namespace tilora::app
