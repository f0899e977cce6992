#pragma once
// Which sound effects exist, how often each may sound and how loud it plays,
// independent of any audio hardware.
#include <map>
#include <optional>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class AudioSFXKind {
  tileSelect,
  march,
  capture,
  reinforce,
  upgrade,
  victory,
  defeat,
  turnTick,
  strideStep,
  strideTrailheadStart,
  strideNewHexDiscovered,
  strideAutoClaim,
  bookmarkSaved,
  hivePulse,
  beamFire,
  mortarLaunch,
  mineTrigger,
};

template <>
struct EnumTraits<AudioSFXKind> {
  static constexpr std::string_view typeName = "AudioSFXKind";
  static constexpr RawValueCase<AudioSFXKind> cases[] = {
      {AudioSFXKind::tileSelect, "tileSelect"},
      {AudioSFXKind::march, "march"},
      {AudioSFXKind::capture, "capture"},
      {AudioSFXKind::reinforce, "reinforce"},
      {AudioSFXKind::upgrade, "upgrade"},
      {AudioSFXKind::victory, "victory"},
      {AudioSFXKind::defeat, "defeat"},
      {AudioSFXKind::turnTick, "turnTick"},
      {AudioSFXKind::strideStep, "strideStep"},
      {AudioSFXKind::strideTrailheadStart, "strideTrailheadStart"},
      {AudioSFXKind::strideNewHexDiscovered, "strideNewHexDiscovered"},
      {AudioSFXKind::strideAutoClaim, "strideAutoClaim"},
      {AudioSFXKind::bookmarkSaved, "bookmarkSaved"},
      {AudioSFXKind::hivePulse, "hivePulse"},
      {AudioSFXKind::beamFire, "beamFire"},
      {AudioSFXKind::mortarLaunch, "mortarLaunch"},
      {AudioSFXKind::mineTrigger, "mineTrigger"},
  };
};

// Per-kind cooldown: a burst of requests sounds at most once per cooldown,
// measured from the last sound that played. The caller supplies a monotonic
// clock in seconds and serialises its calls.
struct AudioSFXCooldownThrottle {
  // When each kind was last allowed to play; kinds never played have no entry.
  std::map<AudioSFXKind, double> lastPlayedAt;

  double defaultCooldown(AudioSFXKind kind) const;
  // True when `kind` may play at `now`; the time is then recorded. A negative
  // or not-a-number override counts as no cooldown.
  bool shouldPlay(AudioSFXKind kind, double now, std::optional<double> overrideCooldown = std::nullopt);
  void reset() { lastPlayedAt.clear(); }

  bool operator==(const AudioSFXCooldownThrottle&) const = default;
};

// Playback gain = perceptualGain(effect volume) x trimMultiplier(kind).
struct AudioGainCurve {
  AudioGainCurve() = delete;
  // Volume 0...1 (not-a-number reads as 1) raised to 1.65; silent at or below 0.0001.
  static float perceptualGain(double linearVolume);
  static float trimMultiplier(AudioSFXKind kind);
};

}  // namespace tilora
