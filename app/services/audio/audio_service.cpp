// Gates, throttles, gains and voice use of the sound effects; see
// audio_service.hpp.
#include "app/services/audio/audio_service.hpp"

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <variant>

#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "core/model/developer_allow_list.hpp"

namespace tilora::app {

namespace {

struct TacticalTuning {
  bool combatAlert;  // silenced when combat alerts are off
  double minimumInterval;
  double gainFactor;
};

TacticalTuning tuning(TacticalSFXKey key) {
  switch (key) {
    case TacticalSFXKey::beamDischarge: return {true, 0.16, 0.90};
    case TacticalSFXKey::blastBeamDischarge: return {true, 0.16, 0.96};
    case TacticalSFXKey::mortarLaunch: return {true, 0.20, 0.92};
    case TacticalSFXKey::mortarImpact: return {true, 0.20, 0.96};
    case TacticalSFXKey::raiderIncursionWarning: return {true, 0.45, 0.92};
    case TacticalSFXKey::tradeDeliveryChime: return {false, 0.22, 0.84};
    case TacticalSFXKey::treatyCompletionBell: return {false, 0.30, 0.88};
  }
  // The switch has no default, so a compiler can warn about a key without a row; this fallback
  // means no interval and an untrimmed gain.
  return {false, 0.0, 1.0};
}

bool silencedByUiSounds(AudioSFXKind kind) {
  return kind == AudioSFXKind::tileSelect || kind == AudioSFXKind::strideStep || kind == AudioSFXKind::bookmarkSaved;
}

// Covers the AudioSFXKind path only; tactical keys carry their own combatAlert flag in tuning().
bool silencedByCombatAlerts(AudioSFXKind kind) {
  switch (kind) {
    case AudioSFXKind::victory:
    case AudioSFXKind::defeat:
    case AudioSFXKind::beamFire:
    case AudioSFXKind::mortarLaunch:
    case AudioSFXKind::mineTrigger: return true;
    default: return false;
  }
}

// A setting without a legacy key: only a stored Boolean counts.
bool storedBooleanOr(const PreferenceStore& store, const char* key, bool fallback) {
  const auto value = store.value(key);
  if (!value) return fallback;
  if (const bool* stored = std::get_if<bool>(&*value)) return *stored;
  return fallback;
}

// Below this effective volume nothing plays, and below the gain threshold a
// sound would be inaudible anyway.
constexpr double minimumVolume = 0.01;
constexpr float minimumGain = 0.004f;

}  // namespace

// The preferences and the clock are kept by reference, so both must outlive the service. No output
// is made here, so building the service opens no device.
AudioService::AudioService(PreferenceStore& preferences, const Clock& uptime, AudioOutputFactory makeOutput,
                           QObject* parent)
    : AudioControls(parent),
      preferences_(preferences),
      uptime_(uptime),
      makeOutput_(std::move(makeOutput)),
      masterVolume_(doubleWithLegacyFallback(preferences, masterVolumeKey, 1.0)),
      sfxVolume_(doubleWithLegacyFallback(preferences, sfxVolumeKey, 1.0)),
      isMuted_(boolWithLegacyFallback(preferences, isMutedKey, false)),
      uiSoundsEnabled_(storedBooleanOr(preferences, uiSoundsEnabledKey, true)),
      combatAlertsEnabled_(storedBooleanOr(preferences, combatAlertsEnabledKey, true)) {}

// Members are destroyed in reverse order of declaration. Each output is declared after the mixer
// it pulls from, so it goes first, while that mixer still exists; keep that order in the header.
AudioService::~AudioService() = default;

void AudioService::storeNumber(const char* key, double value) {
  // A failed write keeps the new value for this run; the store reports it.
  try {
    preferences_.setNumber(key, value);
  } catch (const PreferenceWriteError&) {
  }
}

void AudioService::storeBoolean(const char* key, bool value) {
  try {
    preferences_.setBoolean(key, value);
  } catch (const PreferenceWriteError&) {
  }
}

void AudioService::setMasterVolume(double volume) {
  // std::clamp hands NaN through, and NaN differs even from itself, so each later call would look
  // like a change.
  if (std::isnan(volume)) return;
  const double limited = std::clamp(volume, 0.0, 1.0);
  // Must be compared before the assignment below. The value is stored even when unchanged: 1.7 at
  // a current volume of 1.0 is limited to 1.0 and written, but sends no signal.
  const bool changed = limited != masterVolume_;
  masterVolume_ = limited;
  storeNumber(masterVolumeKey, limited);
  if (!changed) return;
  Q_EMIT masterVolumeChanged();
  Q_EMIT effectiveSFXVolumeChanged();
}

void AudioService::setSfxVolume(double volume) {
  if (std::isnan(volume)) return;
  const double limited = std::clamp(volume, 0.0, 1.0);
  const bool changed = limited != sfxVolume_;
  sfxVolume_ = limited;
  storeNumber(sfxVolumeKey, limited);
  if (!changed) return;
  Q_EMIT sfxVolumeChanged();
  Q_EMIT effectiveSFXVolumeChanged();
}

void AudioService::setMuted(bool muted) {
  const bool changed = muted != isMuted_;
  isMuted_ = muted;
  storeBoolean(isMutedKey, muted);
  if (!changed) return;
  Q_EMIT isMutedChanged();
  // Muting changes the effective volume without touching either stored volume, so both come back
  // as they were on unmuting.
  Q_EMIT effectiveSFXVolumeChanged();
}

void AudioService::setUiSoundsEnabled(bool enabled) {
  const bool changed = enabled != uiSoundsEnabled_;
  uiSoundsEnabled_ = enabled;
  storeBoolean(uiSoundsEnabledKey, enabled);
  // The effective volume does not depend on this switch, so unlike the volume setters only one
  // signal is due.
  if (changed) Q_EMIT uiSoundsEnabledChanged();
}

void AudioService::setCombatAlertsEnabled(bool enabled) {
  const bool changed = enabled != combatAlertsEnabled_;
  combatAlertsEnabled_ = enabled;
  storeBoolean(combatAlertsEnabledKey, enabled);
  if (changed) Q_EMIT combatAlertsEnabledChanged();
}

// The two volumes multiply: 0.5 and 0.5 give 0.25, before the gain curve is applied.
double AudioService::effectiveSFXVolume() const { return isMuted_ ? 0.0 : masterVolume_ * sfxVolume_; }

double AudioService::now() const { return uptime_.now().secondsSinceReferenceDate; }

std::string_view AudioService::systemSoundName(AudioSFXKind kind) {
  switch (kind) {
    case AudioSFXKind::tileSelect:
    case AudioSFXKind::strideStep: return "Tink";
    case AudioSFXKind::march:
    case AudioSFXKind::reinforce:
    case AudioSFXKind::turnTick: return "Pop";
    case AudioSFXKind::victory:
    case AudioSFXKind::beamFire: return "Glass";
    case AudioSFXKind::defeat:
    case AudioSFXKind::mortarLaunch:
    case AudioSFXKind::mineTrigger: return "Basso";
    default: return "Hero";
  }
}

std::string_view AudioService::systemSoundName(TacticalSFXKey key) {
  switch (key) {
    case TacticalSFXKey::beamDischarge:
    case TacticalSFXKey::blastBeamDischarge: return "Glass";
    case TacticalSFXKey::mortarLaunch:
    case TacticalSFXKey::mortarImpact:
    case TacticalSFXKey::raiderIncursionWarning: return "Basso";
    case TacticalSFXKey::tradeDeliveryChime: return "Pop";
    case TacticalSFXKey::treatyCompletionBell: return "Hero";
  }
  return "";
}

void AudioService::playSFX(AudioSFXKind kind) {
  if (!uiSoundsEnabled_ && silencedByUiSounds(kind)) return;
  if (!combatAlertsEnabled_ && silencedByCombatAlerts(kind)) return;
  const double volume = effectiveSFXVolume();
  // Master 0.1 with effects 0.05 gives 0.005 and stops here. The negated comparison would refuse
  // NaN as well.
  if (!(volume > minimumVolume)) return;
  // Asked only after the gates above, so a sound that a setting or the volume silenced does not
  // use up the cooldown.
  if (!cooldownThrottle_.shouldPlay(kind, now())) return;
  // A refused gain keeps the cooldown recorded: the burst stays throttled.
  const float gain = AudioGainCurve::perceptualGain(volume) * AudioGainCurve::trimMultiplier(kind);
  if (!(gain > minimumGain)) return;
  if (!playSynthesizedBuffer(buffers_.toneStageBuffer(kind), gain, std::string(rawValue(kind)))) {
    playSystemSound(systemSoundName(kind));
  }
}

void AudioService::playReinforce(int stepIndex) {
  const double volume = effectiveSFXVolume();
  if (!(volume > minimumVolume)) return;
  // The pour tone shares the cooldown of the reinforce effect.
  if (!cooldownThrottle_.shouldPlay(AudioSFXKind::reinforce, now())) return;
  const float gain = AudioGainCurve::perceptualGain(volume) * 0.68f;
  if (!(gain > minimumGain)) return;
  // A step of -3 plays the first tone, and a step at or past pourStepCount plays the last, so the
  // index stays within the pour tones.
  const int step = std::clamp(stepIndex, 0, pourStepCount - 1);
  SoundBufferCache::Buffer buffer = buffers_.pourStepBuffer(step);
  if (buffer && ensureOutputRunning()) {
    mixer_.play(std::move(buffer), std::min(gain, 1.0f), "pour." + std::to_string(step));
    return;
  }
  playSFX(AudioSFXKind::reinforce);
}

void AudioService::playTacticalSFX(TacticalSFXKey key) {
  const TacticalTuning tuned = tuning(key);
  if (tuned.combatAlert && !combatAlertsEnabled_) return;
  const double volume = effectiveSFXVolume();
  if (!(volume > minimumVolume)) return;
  const double at = now();
  // Each key has its own last time, and a key not yet played passes. With the 0.20 interval of
  // mortarLaunch, a sound at 10.00 refuses one at 10.15 but lets 10.25 through, as the refused one
  // did not move the stored time.
  if (auto it = tacticalLastPlayedAt_.find(key); it != tacticalLastPlayedAt_.end() && at - it->second < tuned.minimumInterval) {
    return;
  }
  // Recorded before the gain check and the output attempt, so a request that ends up too quiet or
  // finds no output still starts the interval.
  tacticalLastPlayedAt_[key] = at;
  const float gain = AudioGainCurve::perceptualGain(volume) * static_cast<float>(tuned.gainFactor);
  if (!(gain > minimumGain)) return;
  if (!playSynthesizedBuffer(buffers_.tacticalBuffer(key), gain, "tactical." + std::string(name(key)))) {
    playSystemSound(systemSoundName(key));
  }
}

bool AudioService::playSynthesizedBuffer(SoundBufferCache::Buffer buffer, float gain, std::string label) {
  // Checked before the output, so a missing buffer does not open a device for nothing.
  if (!buffer) return false;
  if (!ensureOutputRunning()) return false;
  mixer_.play(std::move(buffer), gain, std::move(label));
  return true;
}

bool AudioService::ensureOutputRunning() {
  if (output_ && output_->isRunning()) return true;
  // Made once, on the first sound; a failed start is tried again next time.
  if (!output_ && makeOutput_) output_ = makeOutput_(mixer_);
  if (!output_) return false;
  // The early return above did not apply, so a set flag here means that a stream started by an
  // earlier call has since stopped.
  if (outputWasRunning_) {
    // A stream that played and then died: said once per loss, not once per
    // sound while it stays away, and opened afresh.
    ++outputLosses_;
    qWarning("Sound output stopped; reopening it.");
  }
  // Both are asked because a stream can start and stop at once. After a failed reopening the flag
  // is false, so further attempts are not counted as losses until a stream has run again.
  outputWasRunning_ = output_->start() && output_->isRunning();
  return outputWasRunning_;
}

void AudioService::playSystemSound(std::string_view name) {
  // Counted before anything below can fail, so this is the number of requests, not of sounds
  // heard.
  ++systemSoundRequests_[std::string(name)];
  SoundBufferCache::Buffer buffer = buffers_.systemSoundBuffer(name);
  if (!buffer) return;  // a missing sound plays nothing
  // Its own output: the effects' one just failed, and a stand-in must not
  // take one of the effects' voices. A failed start is tried again next time.
  if (!systemOutput_ && makeOutput_) systemOutput_ = makeOutput_(systemMixer_);
  if (!systemOutput_) return;
  // A running output is left alone; a stopped one is restarted without a warning or a loss count,
  // which belong to the effects' output.
  if (!systemOutput_->isRunning() && !systemOutput_->start()) return;
  systemMixer_.play(std::move(buffer), 1.0f, "system." + std::string(name));
}

}  // namespace tilora::app
