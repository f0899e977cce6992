/*
 * Decides whether a sound effect may play now and how loud, from one table of cooldowns and trims
 * per kind. shouldPlay is the part that keeps state, the time of the last permitted play; the gain
 * functions depend on their arguments alone.
 */
#include "core/model/sound_effect_policy.hpp"

#include <algorithm>
#include <cmath>

namespace tilora {

namespace {

struct KindTuning {
  double cooldownSeconds;
  float trim;
};

KindTuning tuning(AudioSFXKind kind) {
  switch (kind) {
    case AudioSFXKind::tileSelect: return {0.055, 0.52f};
    case AudioSFXKind::march: return {0.075, 0.72f};
    case AudioSFXKind::capture: return {0.07, 0.85f};
    case AudioSFXKind::reinforce: return {0.065, 0.68f};
    case AudioSFXKind::upgrade: return {0.095, 0.88f};
    case AudioSFXKind::victory: return {0.25, 0.95f};
    case AudioSFXKind::defeat: return {0.25, 0.82f};
    case AudioSFXKind::turnTick: return {0.22, 0.74f};
    case AudioSFXKind::strideStep: return {0.16, 0.48f};
    case AudioSFXKind::strideTrailheadStart: return {0.35, 0.9f};
    case AudioSFXKind::strideNewHexDiscovered: return {0.13, 0.78f};
    case AudioSFXKind::strideAutoClaim: return {0.085, 0.82f};
    case AudioSFXKind::bookmarkSaved: return {0.14, 0.76f};
    case AudioSFXKind::hivePulse: return {0.16, 0.88f};
    case AudioSFXKind::beamFire: return {0.16, 0.9f};
    case AudioSFXKind::mortarLaunch: return {0.2, 0.92f};
    case AudioSFXKind::mineTrigger: return {0.18, 0.94f};
  }
  return {0.0, 1.0f};
}

}  // namespace

double AudioSFXCooldownThrottle::defaultCooldown(AudioSFXKind kind) const { return tuning(kind).cooldownSeconds; }

bool AudioSFXCooldownThrottle::shouldPlay(AudioSFXKind kind, double now, std::optional<double> overrideCooldown) {
  double cooldown = defaultCooldown(kind);
  if (overrideCooldown) cooldown = *overrideCooldown > 0 ? *overrideCooldown : 0.0;  // NaN fails the test too
  // A tileSelect allowed at 1.00 is refused at 1.03 and allowed again at 1.06. A refusal leaves
  // the recorded time alone; otherwise steady requests could silence a kind for good.
  if (auto it = lastPlayedAt.find(kind); it != lastPlayedAt.end() && cooldown > now - it->second) return false;
  lastPlayedAt[kind] = now;
  return true;
}

float AudioGainCurve::perceptualGain(double linearVolume) {
  // std::clamp would pass a NaN through, so it is replaced first.
  const double volume = std::isnan(linearVolume) ? 1.0 : std::clamp(linearVolume, 0.0, 1.0);
  if (volume <= 0.0001) return 0.0f;
  // Half volume gives 0.5 to the power 1.65, about 0.32, which the tileSelect trim of 0.52 brings
  // to about 0.17.
  return static_cast<float>(std::pow(volume, 1.65));
}

float AudioGainCurve::trimMultiplier(AudioSFXKind kind) { return tuning(kind).trim; }

}  // namespace tilora
