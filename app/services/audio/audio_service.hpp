#pragma once
// The program's only sound output. Plays the synthesised effects on the six
// voices of one mixer, applies the player's volume settings through the
// perceptual gain curve, refuses repeats that come too fast, silences groups
// of sounds by setting, and falls back to a named system sound when the output
// cannot play. An output that dies after playing is reported once and opened
// again on the next sound. The desktop has no named system sounds, so the
// fallback plays a short stand-in of that name of our own, at full gain (the
// system's own volume), on an output of its own made as the first one was;
// each request is also counted by name (what a tester can read).
//
// The composition root builds the program's one instance on the uptime clock
// and the audio sink; tests build their own with a memory store, a manual
// clock and a stand-in output. Everything is called on the GUI thread.
#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "app/services/audio/audio_controls.hpp"
#include "app/services/audio/audio_mixer.hpp"
#include "app/services/audio/audio_output.hpp"
#include "app/services/audio/sound_synthesis.hpp"
#include "core/model/sound_effect_policy.hpp"

namespace tilora {
class Clock;
class PreferenceStore;
}  // namespace tilora

namespace tilora::app {

class AudioService final : public AudioControls {
  Q_OBJECT
  Q_PROPERTY(bool uiSoundsEnabled READ uiSoundsEnabled WRITE setUiSoundsEnabled NOTIFY uiSoundsEnabledChanged)
  Q_PROPERTY(bool combatAlertsEnabled READ combatAlertsEnabled WRITE setCombatAlertsEnabled NOTIFY
                 combatAlertsEnabledChanged)
  Q_PROPERTY(double effectiveSFXVolume READ effectiveSFXVolume NOTIFY effectiveSFXVolumeChanged)

 public:
  static constexpr const char* masterVolumeKey = "tilora.audio.masterVolume";
  static constexpr const char* sfxVolumeKey = "tilora.audio.sfxVolume";
  static constexpr const char* isMutedKey = "tilora.audio.isMuted";
  static constexpr const char* uiSoundsEnabledKey = "tilora.audio.uiSoundsEnabled";
  static constexpr const char* combatAlertsEnabledKey = "tilora.audio.combatAlertsEnabled";

  // `uptime` is read in seconds (Date::secondsSinceReferenceDate) for the
  // cooldowns; `makeOutput` is called on the first sound.
  AudioService(PreferenceStore& preferences, const Clock& uptime, AudioOutputFactory makeOutput,
               QObject* parent = nullptr);
  ~AudioService() override;

  double masterVolume() const override { return masterVolume_; }
  double sfxVolume() const override { return sfxVolume_; }
  bool isMuted() const override { return isMuted_; }
  bool uiSoundsEnabled() const { return uiSoundsEnabled_; }
  bool combatAlertsEnabled() const { return combatAlertsEnabled_; }
  // Volumes are limited to 0...1; a value that is not a number is ignored.
  void setMasterVolume(double volume) override;
  void setSfxVolume(double volume) override;
  void setMuted(bool muted) override;
  void setUiSoundsEnabled(bool enabled);
  void setCombatAlertsEnabled(bool enabled);
  // 0 when muted, else master x effects volume.
  double effectiveSFXVolume() const;

  void playSFX(AudioSFXKind kind) override;
  // The pour tone of quick-pour step `stepIndex` (limited to 0...7).
  void playReinforce(int stepIndex);

  Q_INVOKABLE void playTileSelect() { playSFX(AudioSFXKind::tileSelect); }
  Q_INVOKABLE void playMarch() { playSFX(AudioSFXKind::march); }
  Q_INVOKABLE void playReinforce() { playSFX(AudioSFXKind::reinforce); }
  Q_INVOKABLE void playCapture() { playSFX(AudioSFXKind::capture); }
  Q_INVOKABLE void playUpgrade() { playSFX(AudioSFXKind::upgrade); }
  Q_INVOKABLE void playVictory() { playSFX(AudioSFXKind::victory); }
  Q_INVOKABLE void playDefeat() { playSFX(AudioSFXKind::defeat); }
  Q_INVOKABLE void playTurnTick() { playSFX(AudioSFXKind::turnTick); }
  Q_INVOKABLE void playStrideStep() { playSFX(AudioSFXKind::strideStep); }
  Q_INVOKABLE void playStrideTrailheadStart() { playSFX(AudioSFXKind::strideTrailheadStart); }
  Q_INVOKABLE void playStrideNewHexDiscovered() { playSFX(AudioSFXKind::strideNewHexDiscovered); }
  Q_INVOKABLE void playStrideAutoClaim() { playSFX(AudioSFXKind::strideAutoClaim); }
  Q_INVOKABLE void playBookmarkSaved() { playSFX(AudioSFXKind::bookmarkSaved); }
  // The tactical sounds, not the tone-stage kinds of the same names.
  Q_INVOKABLE void playBeamFire() { playTacticalSFX(TacticalSFXKey::beamDischarge); }
  Q_INVOKABLE void playBeamDischarge(bool isBlast) {
    playTacticalSFX(isBlast ? TacticalSFXKey::blastBeamDischarge : TacticalSFXKey::beamDischarge);
  }
  Q_INVOKABLE void playMortarLaunch() { playTacticalSFX(TacticalSFXKey::mortarLaunch); }
  Q_INVOKABLE void playMortarImpact() { playTacticalSFX(TacticalSFXKey::mortarImpact); }
  Q_INVOKABLE void playRaiderIncursionWarning() override { playTacticalSFX(TacticalSFXKey::raiderIncursionWarning); }
  Q_INVOKABLE void playTradeDeliveryChime() { playTacticalSFX(TacticalSFXKey::tradeDeliveryChime); }
  Q_INVOKABLE void playTreatyCompletionBell() { playTacticalSFX(TacticalSFXKey::treatyCompletionBell); }

  // Opens the output now, so that the next sound plays into a stream that
  // already runs: a sound server drops the opening of a new stream, which
  // would swallow a short sound started with it.
  void prepareOutput() { ensureOutputRunning(); }

  // What a tester can observe: the voices, the output once made, and how
  // often each system sound was asked for in place of our own.
  const AudioMixer& mixer() const { return mixer_; }
  AudioMixer& mixer() { return mixer_; }
  const AudioOutput* output() const { return output_.get(); }
  const std::map<std::string, int>& systemSoundRequests() const { return systemSoundRequests_; }
  // Where the system-sound stand-ins play.
  const AudioMixer& systemSoundMixer() const { return systemMixer_; }
  const AudioOutput* systemSoundOutput() const { return systemOutput_.get(); }
  // How often a running output was found dead and opened again.
  int outputLosses() const { return outputLosses_; }
  const AudioSFXCooldownThrottle& cooldownThrottle() const { return cooldownThrottle_; }

  static std::string_view systemSoundName(AudioSFXKind kind);
  static std::string_view systemSoundName(TacticalSFXKey key);

 Q_SIGNALS:
  void uiSoundsEnabledChanged();
  void combatAlertsEnabledChanged();
  void effectiveSFXVolumeChanged();

 private:
  void playTacticalSFX(TacticalSFXKey key);
  bool playSynthesizedBuffer(SoundBufferCache::Buffer buffer, float gain, std::string label);
  bool ensureOutputRunning();
  void playSystemSound(std::string_view name);
  double now() const;
  void storeNumber(const char* key, double value);
  void storeBoolean(const char* key, bool value);

  PreferenceStore& preferences_;
  const Clock& uptime_;
  AudioOutputFactory makeOutput_;

  double masterVolume_ = 1.0;
  double sfxVolume_ = 1.0;
  bool isMuted_ = false;
  bool uiSoundsEnabled_ = true;
  bool combatAlertsEnabled_ = true;
  AudioSFXCooldownThrottle cooldownThrottle_;
  std::map<TacticalSFXKey, double> tacticalLastPlayedAt_;
  SoundBufferCache buffers_;
  AudioMixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  bool outputWasRunning_ = false;
  int outputLosses_ = 0;
  std::map<std::string, int> systemSoundRequests_;
  AudioMixer systemMixer_;
  std::unique_ptr<AudioOutput> systemOutput_;
};

}  // namespace tilora::app
