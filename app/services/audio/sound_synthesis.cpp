// Sound recipes and their builders; see sound_synthesis.hpp. The sine
// functions are evaluated per frame (no wavetables): each buffer is built once.
#include "app/services/audio/sound_synthesis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tilora::app {

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Fits a constant frequency only. For a gliding one, frequency * time would let each change of
// frequency shift the whole phase so far, so the glides add up their phase frame by frame instead.
double sin2pi(double frequency, double time) { return std::sin(twoPi * frequency * time); }

// Linear attack that reaches 1 after `attack` seconds.
double ramp(double time, double attack) { return std::min(time / attack, 1.0); }

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// Fresh per buffer, so every build of a key gives the same samples.
struct TacticalState {
  // Has no default and stands first, so that TacticalState{sampleRate} sets it and leaves the
  // other members at their starting values.
  double sampleRate;
  // Running phases in radians. There are two so that a sound can start a second glide from phase 0
  // after the first, as blastBeamDischarge does.
  double phaseA = 0.0;
  double phaseB = 0.0;
  double smoothedNoise = 0.0;
  std::uint64_t noiseState = 0x5EEDF10E101A9B3DULL;

  // Moves the phase on by one frame, so call it once per frame for each glide. At 44100 frames per
  // second, 441 Hz adds 2 pi / 100, which makes a cycle of 100 frames.
  static double advance(double& phase, double frequency, double sampleRate) {
    phase += twoPi * frequency / sampleRate;
    return phase;
  }
  double advanceA(double frequency) { return advance(phaseA, frequency, sampleRate); }
  double advanceB(double frequency) { return advance(phaseB, frequency, sampleRate); }
  // One step of the generator, smoothed with factor `c`.
  double noise(double c) {
    // A linear congruential step that relies on unsigned overflow wrapping at 2^64. The shift
    // below keeps the top 31 bits, 0 to 2147483647, which are then mapped onto -1 to 1.
    noiseState = noiseState * 6364136223846793005ULL + 1442695040888963407ULL;
    const double white = 2.0 * static_cast<double>(noiseState >> 33) / 2147483647.0 - 1.0;
    // A one-pole low-pass: with c = 0.86 a frame keeps 86% of the last value and takes 14% of the
    // new one. As a weighted average it stays within -1 to 1; a larger c sounds duller.
    smoothedNoise = c * smoothedNoise + (1.0 - c) * white;
    return smoothedNoise;
  }
};

// A rising sweep of 60 ms, then a chord of fixed tones that fades over 120 ms. Together they fill
// the 0.18 s given by tacticalDuration.
double beamDischarge(TacticalState& s, double t) {
  if (t < 0.06) {
    const double u = t / 0.06;
    // The square makes the sweep rise slowly at first: 620 Hz at the start, 835 Hz halfway (u =
    // 0.5) and close to 1480 Hz at the end.
    const double phi = s.advanceA(620.0 + 860.0 * u * u);
    return (std::sin(phi) + 0.3 * std::sin(2 * phi) + 0.12 * std::sin(3 * phi)) * ramp(t, 0.004) *
           (0.75 + 0.25 * u) * 0.38;
  }
  const double tau = t - 0.06;
  // The max matters at the tail: pow of a negative base with a fractional exponent is NaN. The
  // other fades written this way need it for the same reason.
  const double d = std::pow(std::max(0.0, 1.0 - tau / 0.12), 1.75);
  return (sin2pi(1318.51, tau) + 0.32 * sin2pi(1975.53, tau) + 0.14 * sin2pi(2637.02, tau)) * d * 0.36;
}

// A 65 ms sweep from 520 towards 1560 Hz, then a 235 ms blast made of a noise burst, a falling low
// tone and a fixed high ring.
double blastBeamDischarge(TacticalState& s, double t) {
  if (t < 0.065) {
    const double u = t / 0.065;
    const double phi = s.advanceA(520.0 + 1040.0 * u * u);
    return (std::sin(phi) + 0.34 * std::sin(2 * phi) + 0.15 * std::sin(3 * phi)) * ramp(t, 0.004) *
           (0.8 + 0.2 * u) * 0.4;
  }
  const double tau = t - 0.065;
  const double p = std::min(tau / 0.235, 1.0);
  // Drops from 132 to 58 Hz, fastest at the beginning: at p = 0.5 it is already down to about 85
  // Hz.
  const double phi = s.advanceB(132.0 - 74.0 * std::pow(p, 0.65));
  const double d = 1.0 - p;
  // Drawn on each frame of the blast, even after its 95 ms fade has reached zero. The sweep
  // returns earlier, so the generator takes its first step with the blast.
  const double m = s.noise(0.86);
  return std::pow(std::max(0.0, 1.0 - tau / 0.095), 2.2) * m * 0.26 +
         ramp(tau, 0.005) * std::pow(d, 1.45) * (std::sin(phi) + 0.35 * std::sin(2 * phi)) * 0.48 +
         std::pow(d, 2.4) * sin2pi(1046.5, tau) * 0.16;
}

double mortarLaunch(TacticalState& s, double t) {
  const double m = s.noise(0.88);
  // Capped at 1 so that 1 - p cannot go negative in the pow below.
  const double p = std::min(t / 0.16, 1.0);
  const double phi = s.advanceA(185.0 - 103.0 * std::pow(p, 0.55));
  return std::pow(1.0 - p, 1.85) * ramp(t, 0.006) * (std::sin(phi) + 0.18 * std::sin(2 * phi)) * 0.46 +
         m * std::pow(std::max(0.0, 1.0 - t / 0.065), 2.0) * ramp(t, 0.003) * 0.22;
}

double mortarImpact(TacticalState& s, double t) {
  const double p = std::min(t / 0.28, 1.0);
  // The square root puts half of the drop into the first quarter: at p = 0.25 (70 ms) the tone has
  // gone from 128 to 86 Hz, on its way to 44.
  const double phi = s.advanceA(128.0 - 84.0 * std::sqrt(p));
  const double m = s.noise(0.9);
  return std::pow(1.0 - p, 1.45) * ramp(t, 0.004) *
             (std::sin(phi) + 0.28 * std::sin(2 * phi) + 0.22 * sin2pi(65.41, t)) * 0.46 +
         std::pow(std::max(0.0, 1.0 - t / 0.18), 1.9) * m * 0.28;
}

// Two low notes with 50 ms of silence between them: a steady one up to 0.2 s, then a sagging one
// from 0.25 s to 0.54 s.
double raiderIncursionWarning(TacticalState& s, double t) {
  if (t < 0.2) {
    // Holds full level for the first 65% of the note (0.13 s), then falls to zero at 0.2 s. At t =
    // 0.165 the clamped value is 0.5, giving a level of about 0.38. Without the clamp the held
    // part would rise above 1.
    const double e = std::pow(clamp01(1.0 - (t / 0.2 - 0.65) / 0.35), 1.4) * ramp(t, 0.018);
    return (sin2pi(146.83, t) + 0.46 * sin2pi(293.66, t) + 0.26 * sin2pi(440.49, t) + 0.12 * sin2pi(587.32, t)) *
           e * 0.28;
  }
  if (t < 0.25) return 0.0;
  const double tau = t - 0.25;
  const double b = tau / 0.29;
  const double phi = s.advanceA(130.81 - 12.0 * std::min(b, 1.0));
  const double e = ramp(tau, 0.02) * std::pow(std::max(0.0, 1.0 - b), 1.3);
  return (std::sin(phi) + 0.5 * std::sin(2 * phi) + 0.28 * std::sin(3 * phi) + 0.14 * std::sin(4 * phi)) * e * 0.3;
}

// Needs no TacticalState, because its tones are fixed and follow from t alone. The notes overlap
// (the second starts at 0.065 s, the first ends at 0.095 s), so their values are summed. The last
// ends at 0.30 s, the length in tacticalDuration.
double tradeDeliveryChime(double t) {
  struct Note {
    double start, length, frequency, level;
  };
  static constexpr Note notes[] = {{0.0, 0.095, 523.25, 0.85}, {0.065, 0.105, 659.25, 0.92}, {0.13, 0.17, 783.99, 1.0}};
  double v = 0.0;
  for (const Note& note : notes) {
    // A note adds nothing outside its own span. Inside it, d runs from 1 down towards 0, which the
    // pow below relies on.
    if (t < note.start || t >= note.start + note.length) continue;
    const double tau = t - note.start;
    const double d = 1.0 - tau / note.length;
    const double f = note.frequency;
    // The extra d * d * d makes the fourth harmonic die away sooner than the rest: at d = 0.5 its
    // weight is 0.0125 instead of 0.1.
    v += (sin2pi(f, tau) + 0.18 * sin2pi(2 * f, tau) + 0.1 * d * d * d * sin2pi(4 * f, tau)) * std::pow(d, 2.1) *
         ramp(tau, 0.004) * note.level * 0.28;
  }
  return v;
}

double treatyCompletionBell(double t) {
  struct Strike {
    double start, frequency, level;
  };
  static constexpr Strike strikes[] = {{0.0, 392.0, 0.90}, {0.032, 493.88, 0.82}, {0.064, 587.33, 0.86}, {0.096, 783.99, 0.95}};
  double v = 0.0;
  for (const Strike& strike : strikes) {
    if (t < strike.start) continue;
    const double tau = t - strike.start;
    // Lets the strikes end together at 0.46 s, however late they begin: the one at 0.096 s rings
    // for 0.364 s. A strike starting later than 0.41 s would still get 0.05 s.
    const double length = std::max(0.05, 0.46 - strike.start);
    const double f = strike.frequency;
    v += (sin2pi(f, tau) + 0.24 * sin2pi(2 * f, tau) + 0.09 * sin2pi(3 * f, tau)) *
         std::pow(std::max(0.0, 1.0 - tau / length), 1.65) * ramp(tau, 0.005) * strike.level * 0.16;
  }
  return v;
}

}  // namespace

std::string_view name(TacticalSFXKey key) {
  switch (key) {
    case TacticalSFXKey::beamDischarge: return "beamDischarge";
    case TacticalSFXKey::blastBeamDischarge: return "blastBeamDischarge";
    case TacticalSFXKey::mortarLaunch: return "mortarLaunch";
    case TacticalSFXKey::mortarImpact: return "mortarImpact";
    case TacticalSFXKey::raiderIncursionWarning: return "raiderIncursionWarning";
    case TacticalSFXKey::tradeDeliveryChime: return "tradeDeliveryChime";
    case TacticalSFXKey::treatyCompletionBell: return "treatyCompletionBell";
  }
  return "";
}

// These lengths go with the time constants inside the sound functions, so change both together. A
// shorter value here cuts off the tail, a longer one adds silence.
double tacticalDuration(TacticalSFXKey key) {
  switch (key) {
    case TacticalSFXKey::beamDischarge: return 0.18;
    case TacticalSFXKey::blastBeamDischarge: return 0.30;
    case TacticalSFXKey::mortarLaunch: return 0.16;
    case TacticalSFXKey::mortarImpact: return 0.28;
    case TacticalSFXKey::raiderIncursionWarning: return 0.54;
    case TacticalSFXKey::tradeDeliveryChime: return 0.30;
    case TacticalSFXKey::treatyCompletionBell: return 0.46;
  }
  return 0.0;
}

std::vector<ToneStage> stages(AudioSFXKind kind) {
  switch (kind) {
    case AudioSFXKind::tileSelect: return {{880, 0.042, 0.18, 0.85}};
    case AudioSFXKind::march: return {{293.66, 0.055, 0.28, 0.78}, {440, 0.08, 0.22, 0.92}};
    case AudioSFXKind::capture: return {{523.25, 0.075, 0.22, 0.85}, {783.99, 0.125, 0.28, 1.0}};
    case AudioSFXKind::reinforce: return {{329.63, 0.055, 0.25, 0.8}, {440, 0.07, 0.22, 0.9}};
    case AudioSFXKind::upgrade:
      return {{392, 0.065, 0.24, 0.82}, {587.33, 0.07, 0.24, 0.9}, {783.99, 0.12, 0.2, 0.95}};
    case AudioSFXKind::victory:
      return {{523.25, 0.07, 0.26, 0.85}, {659.25, 0.07, 0.26, 0.9}, {783.99, 0.075, 0.26, 0.94},
              {1046.5, 0.175, 0.28, 1.0}};
    case AudioSFXKind::defeat: return {{246.94, 0.095, 0.3, 0.9}, {185, 0.165, 0.28, 0.82}};
    case AudioSFXKind::turnTick: return {{659.25, 0.065, 0.14, 0.76}, {987.77, 0.115, 0.12, 0.84}};
    case AudioSFXKind::strideStep: return {{620, 0.036, 0.14, 0.72}};
    case AudioSFXKind::strideTrailheadStart:
      return {{440, 0.065, 0.22, 0.78}, {554.37, 0.065, 0.22, 0.86}, {659.25, 0.07, 0.22, 0.92},
              {880, 0.145, 0.25, 1.0}};
    case AudioSFXKind::strideNewHexDiscovered:
      return {{587.33, 0.06, 0.22, 0.82}, {880, 0.07, 0.22, 0.9}, {1174.66, 0.12, 0.18, 0.96}};
    case AudioSFXKind::strideAutoClaim: return {{698.46, 0.055, 0.24, 0.88}, {1046.5, 0.115, 0.26, 1.0}};
    case AudioSFXKind::bookmarkSaved: return {{554.37, 0.065, 0.2, 0.82}, {830.61, 0.125, 0.16, 0.94}};
    case AudioSFXKind::hivePulse:
      return {{440, 0.055, 0.24, 0.82}, {659.25, 0.065, 0.24, 0.9}, {880, 0.125, 0.22, 0.96}};
    case AudioSFXKind::beamFire: return {{987.77, 0.045, 0.32, 0.92}, {1318.51, 0.095, 0.3, 0.98}};
    case AudioSFXKind::mortarLaunch: return {{164.81, 0.075, 0.34, 0.96}, {123.47, 0.145, 0.32, 0.88}};
    case AudioSFXKind::mineTrigger: return {{740, 0.03, 0.28, 0.88}, {196, 0.13, 0.35, 0.98}};
  }
  // Reached only by a value that is none of the enumerators; synthesizeToneStages then returns a
  // single silent frame.
  return {};
}

std::size_t frameCount(double seconds, double sampleRate) {
  const double frames = std::round(seconds * sampleRate);
  // At least one frame means that the builders can take size() - 1 without wrapping below zero.
  return frames < 1.0 ? 1 : static_cast<std::size_t>(frames);
}

SampleBuffer synthesizeToneStages(AudioSFXKind kind, double sampleRate) {
  const std::vector<ToneStage> toneStages = stages(kind);
  double length = 0.0;
  for (const ToneStage& stage : toneStages) length += stage.duration;
  // Filled with zeros, so a frame that the rounded stages do not reach stays silent.
  SampleBuffer samples(frameCount(length, sampleRate), 0.0f);

  const auto attackMax = static_cast<std::int64_t>(std::trunc(0.004 * sampleRate));
  std::size_t offset = 0;
  for (const ToneStage& stage : toneStages) {
    auto n = static_cast<std::int64_t>(std::round(stage.duration * sampleRate));
    std::int64_t attack = 1;
    if (n < 1) {
      n = 1;
    } else {
      // At 44100 the cap is 176 frames, and it decides for stages of 20 ms or more; a shorter one
      // would use a fifth of its length. The lower bound of 1 keeps the division by attack valid.
      attack = std::max<std::int64_t>(1, std::min(n / 5, attackMax));
    }
    // With n - 1 the decay reaches exactly 0 on the last frame, so the next stage starts from
    // silence. The max avoids 0 / 0 for a stage of one frame.
    const double denom = static_cast<double>(std::max<std::int64_t>(1, n - 1));
    const double f = stage.frequencyHz;
    const double h = stage.harmonicBlend;
    for (std::int64_t i = 0; i < n; ++i) {
      // Rounding can make the stages together a frame or two longer than the buffer.
      const std::size_t frame = offset + static_cast<std::size_t>(i);
      if (frame >= samples.size()) break;
      const double di = static_cast<double>(i);
      const double rampValue = i < attack ? di / static_cast<double>(attack) : 1.0;
      const double tau = di / sampleRate;  // every stage starts at phase 0
      const double decay = std::pow(std::max(0.0, 1.0 - di / denom), 1.65);
      const double tone = sin2pi(f, tau) + h * sin2pi(2 * f, tau) + 0.35 * h * sin2pi(3 * f, tau);
      samples[frame] = static_cast<float>(tone * decay * rampValue * stage.gainWeight * 0.36);
    }
    // Moves on by the rounded frame count just written, so stages join without a gap or an
    // overlap.
    offset += static_cast<std::size_t>(n);
  }
  return samples;
}

SampleBuffer synthesizePourStep(int step, double sampleRate) {
  const int index = std::clamp(step, 0, pourStepCount - 1);
  // Equal temperament, twelve semitones to a doubling: step 3 is 7 semitones up, about 493.9 Hz.
  // Steps 5 to 7 share 12 semitones and so sound the same.
  const double f = 329.63 * std::pow(2.0, pourPentatonicSemitones[static_cast<std::size_t>(index)] / 12.0);
  SampleBuffer samples(frameCount(pourToneDuration, sampleRate), 0.0f);
  const double attack = static_cast<double>(std::max<std::int64_t>(1, static_cast<std::int64_t>(std::trunc(0.003 * sampleRate))));
  const double denom = static_cast<double>(std::max<std::size_t>(1, samples.size() - 1));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double di = static_cast<double>(i);
    const double t = di / sampleRate;
    const double rampValue = di < attack ? di / attack : 1.0;
    const double fall = std::max(0.0, 1.0 - di / denom);
    const double env = fall * fall * rampValue;
    samples[i] = static_cast<float>((sin2pi(f, t) + 0.3 * sin2pi(2 * f, t) + 0.1 * sin2pi(4 * f, t)) * env * 0.3);
  }
  return samples;
}

SampleBuffer synthesizeTactical(TacticalSFXKey key, double sampleRate) {
  SampleBuffer samples(frameCount(tacticalDuration(key), sampleRate), 0.0f);
  // Phases and noise carry over from frame to frame, so the loop below must visit the frames in
  // order, once each.
  TacticalState state{sampleRate};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    double v = 0.0;
    switch (key) {
      case TacticalSFXKey::beamDischarge: v = beamDischarge(state, t); break;
      case TacticalSFXKey::blastBeamDischarge: v = blastBeamDischarge(state, t); break;
      case TacticalSFXKey::mortarLaunch: v = mortarLaunch(state, t); break;
      case TacticalSFXKey::mortarImpact: v = mortarImpact(state, t); break;
      case TacticalSFXKey::raiderIncursionWarning: v = raiderIncursionWarning(state, t); break;
      case TacticalSFXKey::tradeDeliveryChime: v = tradeDeliveryChime(t); break;
      case TacticalSFXKey::treatyCompletionBell: v = treatyCompletionBell(t); break;
    }
    // A hard limit for partials that peak together: the weights in mortarImpact, for instance,
    // could add up to 0.97.
    samples[i] = static_cast<float>(std::clamp(v, -0.95, 0.95));
  }
  return samples;
}

namespace {

// A stand-in's recipe: a tone gliding from `from` to `to` Hz under a quick
// attack and an exponential fall.
struct SystemTone {
  std::string_view name;
  double from;
  double to;
  double duration;
  // The tone is cut at its duration, not faded to zero. For Tink, exp(-60 * 0.06) leaves about
  // 0.027 of the level there.
  double decay;  // per second
};

constexpr SystemTone systemTones[] = {
    {"Tink", 2093.0, 2093.0, 0.06, 60.0},  {"Pop", 740.0, 520.0, 0.07, 45.0},
    {"Glass", 1568.0, 1568.0, 0.45, 9.0},  {"Basso", 196.0, 147.0, 0.4, 8.0},
    {"Hero", 523.25, 1046.5, 0.35, 6.0},
};

}  // namespace

SampleBuffer synthesizeSystemSound(std::string_view name, double sampleRate) {
  const SystemTone* tone = nullptr;
  for (const SystemTone& candidate : systemTones) {
    if (candidate.name == name) tone = &candidate;
  }
  // Empty can only mean an unknown name, since a known one gives at least one frame.
  // systemSoundBuffer relies on this.
  if (!tone) return {};
  SampleBuffer samples(frameCount(tone->duration, sampleRate), 0.0f);
  const double attack = std::max(1.0, std::trunc(0.002 * sampleRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double di = static_cast<double>(i);
    const double t = di / sampleRate;
    const double progress = t / tone->duration;
    const double frequency = tone->from + (tone->to - tone->from) * progress;
    // Summing the phase keeps the wave continuous while the frequency glides: Pop passes 630 Hz
    // halfway from 740 to 520.
    phase += twoPi * frequency / sampleRate;
    const double env = (di < attack ? di / attack : 1.0) * std::exp(-tone->decay * t);
    samples[i] = static_cast<float>((std::sin(phase) + 0.25 * std::sin(2 * phase)) * env * 0.4);
  }
  return samples;
}

SoundBufferCache::Buffer SoundBufferCache::systemSoundBuffer(std::string_view name) {
  // The map's std::less<> allows a lookup by string_view, so a hit builds no std::string.
  if (auto found = systemSounds_.find(name); found != systemSounds_.end()) return found->second;
  SampleBuffer samples = synthesizeSystemSound(name, sampleRate_);
  // Unknown names are not stored, so they do not count in size() and are looked up afresh each
  // time.
  if (samples.empty()) return nullptr;
  auto buffer = std::make_shared<const SampleBuffer>(std::move(samples));
  systemSounds_.emplace(std::string(name), buffer);
  return buffer;
}

SoundBufferCache::Buffer SoundBufferCache::toneStageBuffer(AudioSFXKind kind) {
  // operator[] adds an empty slot on the first request, and the next line fills it. Nothing here
  // locks, so calls on one cache must not overlap between threads.
  auto& slot = toneStages_[kind];
  if (!slot) slot = std::make_shared<const SampleBuffer>(synthesizeToneStages(kind, sampleRate_));
  return slot;
}

SoundBufferCache::Buffer SoundBufferCache::pourStepBuffer(int step) {
  // Checked before operator[], which would otherwise add an entry for the bad step, holding the
  // tone of the nearest valid one because synthesizePourStep clamps.
  if (step < 0 || step >= pourStepCount) return nullptr;
  auto& slot = pourSteps_[step];
  if (!slot) slot = std::make_shared<const SampleBuffer>(synthesizePourStep(step, sampleRate_));
  return slot;
}

SoundBufferCache::Buffer SoundBufferCache::tacticalBuffer(TacticalSFXKey key) {
  auto& slot = tactical_[key];
  if (!slot) slot = std::make_shared<const SampleBuffer>(synthesizeTactical(key, sampleRate_));
  return slot;
}

}  // namespace tilora::app
