#pragma once
// The game's sounds, generated in code: the game ships no sound files. Three
// builders turn a sound's recipe into one mono buffer of float samples: the
// tone-stage effects of every AudioSFXKind, the eight rising pour tones of
// quick reinforcement and the procedural tactical sounds; a fourth gives the
// short stand-ins of the named system sounds the service falls back to
// ("Tink", "Pop", "Glass", "Basso", "Hero"). Plain C++ with no
// Qt, so every sample can be checked without an audio device; a build is
// deterministic (the noise comes from a fixed-seed generator per buffer).
#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/sound_effect_policy.hpp"

namespace tilora::app {

using SampleBuffer = std::vector<float>;

// The sample rate of every buffer and of the output stream.
inline constexpr double audioSampleRate = 44100.0;

// The procedural sounds of ranged attacks, raids, trade and treaties.
enum class TacticalSFXKey {
  beamDischarge,
  blastBeamDischarge,
  mortarLaunch,
  mortarImpact,
  raiderIncursionWarning,
  tradeDeliveryChime,
  treatyCompletionBell,
};
inline constexpr std::array<TacticalSFXKey, 7> allTacticalSFXKeys = {
    TacticalSFXKey::beamDischarge,          TacticalSFXKey::blastBeamDischarge, TacticalSFXKey::mortarLaunch,
    TacticalSFXKey::mortarImpact,           TacticalSFXKey::raiderIncursionWarning,
    TacticalSFXKey::tradeDeliveryChime,     TacticalSFXKey::treatyCompletionBell,
};
std::string_view name(TacticalSFXKey key);
// Length of the sound in seconds.
double tacticalDuration(TacticalSFXKey key);

// One tone of a tone-stage sound; the stages of a sound play one after another.
struct ToneStage {
  double frequencyHz;
  double duration;       // seconds
  double harmonicBlend;  // weight of the 2nd harmonic; the 3rd gets 0.35 of it
  double gainWeight;
};
std::vector<ToneStage> stages(AudioSFXKind kind);

inline constexpr int pourStepCount = 8;
inline constexpr double pourToneDuration = 0.095;
// Semitones above the base tone of pour steps 0...7.
inline constexpr std::array<int, pourStepCount> pourPentatonicSemitones = {0, 2, 4, 7, 9, 12, 12, 12};

// Frames of a sound `seconds` long: rounded to the nearest frame, halves away
// from zero, and never fewer than one.
std::size_t frameCount(double seconds, double sampleRate);

SampleBuffer synthesizeToneStages(AudioSFXKind kind, double sampleRate = audioSampleRate);
// `step` is 0...7 (callers clamp).
SampleBuffer synthesizePourStep(int step, double sampleRate = audioSampleRate);
SampleBuffer synthesizeTactical(TacticalSFXKey key, double sampleRate = audioSampleRate);
// The named system sound's stand-in; empty for a name that is not one.
SampleBuffer synthesizeSystemSound(std::string_view name, double sampleRate = audioSampleRate);

// Each buffer is built the first time it is asked for and then kept for the
// life of the cache, so later plays do no synthesis. At most 17 + 8 + 7 + 5.
class SoundBufferCache {
 public:
  using Buffer = std::shared_ptr<const SampleBuffer>;

  explicit SoundBufferCache(double sampleRate = audioSampleRate) : sampleRate_(sampleRate) {}

  Buffer toneStageBuffer(AudioSFXKind kind);
  // `step` outside 0...7 gives no buffer.
  Buffer pourStepBuffer(int step);
  Buffer tacticalBuffer(TacticalSFXKey key);
  // An unknown name gives no buffer.
  Buffer systemSoundBuffer(std::string_view name);

  std::size_t size() const {
    return toneStages_.size() + pourSteps_.size() + tactical_.size() + systemSounds_.size();
  }

 private:
  double sampleRate_;
  std::map<AudioSFXKind, Buffer> toneStages_;
  std::map<int, Buffer> pourSteps_;
  std::map<TacticalSFXKey, Buffer> tactical_;
  std::map<std::string, Buffer, std::less<>> systemSounds_;
};

}  // namespace tilora::app
