#pragma once
// The program-wide haptic feedback service: each trigger asks the performer
// for one of the three patterns and, for most game events, plays the matching
// sound through the audio service. It keeps and stores three settings:
// haptics on or off, haptic strength, sounds on or off.
//
// The composition root builds the program's one instance on the program's
// audio service; tests build their own with a memory store, a recording
// performer, their own audio service and a scheduler they run by hand.
// Everything is called on the GUI thread.
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

#include "app/services/haptics/game_sound_effect.hpp"
#include "app/services/haptics/haptic_feedback_performer.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "core/clientmodels/settings_options.hpp"
#include "core/model/sound_effect_policy.hpp"

namespace tilora {
class PreferenceStore;
}  // namespace tilora

namespace tilora::app {

class AudioService;

class TactileFeedbackService final : public TactileFeedback {
  Q_OBJECT
  Q_PROPERTY(QString hapticIntensity READ hapticIntensityId WRITE setHapticIntensityId NOTIFY hapticIntensityChanged)
  Q_PROPERTY(bool isSoundEnabled READ isSoundEnabled WRITE setSoundEnabled NOTIFY isSoundEnabledChanged)

 public:
  static constexpr const char* hapticsEnabledKey = "tilora.settings.hapticsEnabled";
  static constexpr const char* hapticIntensityKey = "tilora.settings.hapticIntensity";
  static constexpr const char* soundEnabledKey = "tilora.settings.soundEnabled";
  // The launch-to-impact delay of a mortar, shared with its impact sound.
  static constexpr std::chrono::milliseconds mortarImpactDelay{420};

  // Runs `work` once after `delay` on the GUI thread.
  using Scheduler = std::function<void(std::chrono::milliseconds delay, std::function<void()> work)>;

  // Without a scheduler, a single-shot Qt timer owned by the service.
  TactileFeedbackService(PreferenceStore& preferences, HapticFeedbackPerformer& performer, AudioService& audio,
                         Scheduler scheduler = {}, QObject* parent = nullptr);

  bool hapticsEnabled() const override { return hapticsEnabled_; }
  void setHapticsEnabled(bool enabled) override;
  HapticIntensity hapticIntensity() const { return hapticIntensity_; }
  void setHapticIntensity(HapticIntensity intensity);
  QString hapticIntensityId() const;
  // Texts other than "light", "medium" and "strong" are ignored.
  void setHapticIntensityId(const QString& id);
  bool isSoundEnabled() const { return soundEnabled_; }
  void setSoundEnabled(bool enabled);
  // Patterns performed so far by this service.
  int performedPatterns() const override { return performed_; }

  // Pattern only.
  Q_INVOKABLE void triggerTileSelection() { performIfEnabled(HapticPattern::generic); }
  void triggerSelectionChanged() override { performIfEnabled(HapticPattern::generic); }
  Q_INVOKABLE void triggerPanelDismiss() { performIfEnabled(HapticPattern::generic); }
  void playRaiderWarningHaptic() { performIfEnabled(HapticPattern::generic); }
  void playTradeDeliveryHaptic() { performIfEnabled(HapticPattern::generic); }
  void triggerSwipeActionDetent() override { performIfEnabled(HapticPattern::alignment); }
  Q_INVOKABLE void playTreatyCompletionHaptic() { performIfEnabled(HapticPattern::alignment); }
  void triggerTestPulse() override { performIfEnabled(HapticPattern::levelChange); }
  void playBeamDischargeHaptic(bool isBlast);
  // A pattern played inline by a game operation, only while haptics are on.
  void performPattern(HapticPattern pattern) override { performIfEnabled(pattern); }
  // The hub's tap: the selection pattern.
  void tap() override { triggerSelectionChanged(); }

  // Pattern and sound; neither while haptics are off.
  void triggerTurnTick() override;
  void triggerReinforce() override;
  void triggerStrideStep() override;
  void triggerCombatDefeat() override;
  Q_INVOKABLE void triggerCombatVictory();
  Q_INVOKABLE void triggerClaimWild();
  Q_INVOKABLE void triggerStrideAutoClaimTick();
  Q_INVOKABLE void triggerConstruction();

  Q_INVOKABLE void triggerReinforcePourTick(int stepIndex);
  // The sound plays even while haptics are off.
  Q_INVOKABLE void triggerBeamFire(bool isBlast);
  // The launch now, the impact 0.42 s later if haptics are still on then.
  Q_INVOKABLE void playMortarArcAndImpactHaptic();
  Q_INVOKABLE void triggerMortarLaunch();

  void playSound(GameSoundEffect effect);

 Q_SIGNALS:
  void hapticIntensityChanged();
  void isSoundEnabledChanged();

 private:
  void perform(HapticPattern pattern);
  void performIfEnabled(HapticPattern pattern);
  void patternAndSound(HapticPattern pattern, AudioSFXKind sound);
  void store(const char* key, bool value);

  PreferenceStore& preferences_;
  HapticFeedbackPerformer& performer_;
  AudioService& audio_;
  Scheduler scheduler_;
  bool hapticsEnabled_ = true;
  HapticIntensity hapticIntensity_ = HapticIntensity::medium;
  bool soundEnabled_ = true;
  int performed_ = 0;
};

}  // namespace tilora::app
