// Curves of the board's tween records.
#include "app/animation/board_tweens.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilora::app {

// Turns a tween's elapsed time into the positions, scales and opacities that painters use, without
// changing the record. The timed curves start from this clamped progress, so they hold their end
// value once time runs out. The two springs have no duration and report rest from distance and
// speed instead.
double tweenProgress(double elapsed, double duration) {
  if (!(duration > 0)) return 1;
  return std::clamp(elapsed / duration, 0.0, 1.0);
}

// Both tests are needed: a swinging spring crosses its target at speed. The engine's step passes
// the same limits as literals, so change them together.
bool HexHeightSpringTween::isSettled() const {
  return std::abs(targetLR - currentLR) < 0.005 && std::abs(velocity) < 0.015;
}

bool HexHoverLiftTween::isSettled() const {
  return std::abs(targetFactor - currentFactor) < 0.004 && std::abs(velocity) < 0.02;
}

namespace {
// Shared by flight and impact, so the impact starts at the moment the flight reaches 1.
constexpr double kMortarLanding = 0.78;
}

double ParabolicProjectileTween::easedProgress() const {
  const double p = progress();
  if (p < 0.5) return 4 * p * p * p;
  return 1 - std::pow(2 - 2 * p, 3) / 2;
}

double ParabolicProjectileTween::flightProgress() const {
  if (kind == ProjectileKind::mortar) return std::min(progress() / kMortarLanding, 1.0);
  return easedProgress();
}

double ParabolicProjectileTween::impactProgress() const {
  if (kind != ProjectileKind::mortar) return 0;
  return std::clamp((progress() - kMortarLanding) / (1 - kMortarLanding), 0.0, 1.0);
}

// Both pieces give 1 at p = 0.16, so the flash peaks without a jump.
double BeamRayTween::alpha() const {
  const double p = progress();
  if (p < 0.16) return p / 0.16;
  return std::max(0.0, 1 - std::pow((p - 0.16) / 0.84, 1.35));
}

// Five full waves over the beam's life, between 0.82 and 1.18.
double BeamRayTween::coreFlicker() const { return 1 + 0.18 * std::sin(10 * std::numbers::pi * progress()); }

double BeamRayTween::terminusShockwaveProgress() const {
  if (!isExplosive) return 0;
  const double p = progress();
  if (p <= 0.1) return 0;
  return std::min(1.0, (p - 0.1) / 0.9);
}

double HexShockwaveTween::scale() const { return 0.5 + 1.15 * (1 - std::pow(1 - progress(), 3)); }

double HexShockwaveTween::alpha() const { return std::max(0.0, 1 - std::pow(progress(), 1.35)); }

// The pieces meet at 0.15 + 0.97 = 1.12 when p = 0.62; the second is a smoothstep down to 1.
double StructurePopInTween::scale() const {
  const double p = progress();
  if (p < 0.62) return 0.15 + 0.97 * (1 - std::pow(1 - p / 0.62, 2.5));
  const double c = (p - 0.62) / 0.38;
  return 1.12 - 0.12 * c * c * (3 - 2 * c);
}

double WorldSpaceFloaterTween::verticalRisePx() const {
  return verticalOffsetSeed + riseDistancePx * (1 - std::pow(1 - progress(), 2.2));
}

double WorldSpaceFloaterTween::alpha() const {
  const double p = progress();
  if (p < 0.35) return 1;
  return std::max(0.0, 1 - std::pow((p - 0.35) / 0.65, 1.4));
}

// Swells from 0.85 to 1.06, then eases back to 1 by p = 0.32.
double WorldSpaceFloaterTween::scale() const {
  const double p = progress();
  if (p < 0.18) return 0.85 + 0.21 * p / 0.18;
  if (p < 0.32) return 1.06 - 0.06 * (p - 0.18) / 0.14;
  return 1;
}

}  // namespace tilora::app
