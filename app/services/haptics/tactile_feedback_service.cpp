// Triggers, gates and settings of the haptic feedback; see
// tactile_feedback_service.hpp.
#include "app/services/haptics/tactile_feedback_service.hpp"

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "app/services/audio/audio_service.hpp"
#include "core/base/preference_store.hpp"
#include "core/model/developer_allow_list.hpp"

namespace tilora::app {

namespace {

// Turns game events into haptic patterns and sounds, gated by switches that are read from the
// preference store at construction. Triggers end in perform, the one place that calls the
// performer, counts and signals, and they check the haptics switch before reaching it. Sounds have
// their own switch, checked in patternAndSound, playSound and triggerMortarLaunch. The setters
// change the member first, then write the store, and signal last, so a slot already reads the new
// value.
HapticIntensity storedIntensity(const PreferenceStore& store) {
  const auto text = store.string(TactileFeedbackService::hapticIntensityKey);
  if (!text) return HapticIntensity::medium;
  return enumFromRawValue<HapticIntensity>(*text).value_or(HapticIntensity::medium);
}

}  // namespace

// The settings are read once here, and a strength that is absent or unknown becomes medium. The
// preferences, performer and audio service are held by reference and must outlive this object.
TactileFeedbackService::TactileFeedbackService(PreferenceStore& preferences, HapticFeedbackPerformer& performer,
                                               AudioService& audio, Scheduler scheduler, QObject* parent)
    : TactileFeedback(parent),
      preferences_(preferences),
      performer_(performer),
      audio_(audio),
      scheduler_(std::move(scheduler)),
      hapticsEnabled_(boolWithLegacyFallback(preferences, hapticsEnabledKey, true)),
      hapticIntensity_(storedIntensity(preferences)),
      soundEnabled_(boolWithLegacyFallback(preferences, soundEnabledKey, true)) {
  if (!scheduler_) {
    scheduler_ = [this](std::chrono::milliseconds delay, std::function<void()> work) {
      // Passing this as the timer's context makes Qt drop the pending work when the service is
      // destroyed first.
      QTimer::singleShot(delay, this, std::move(work));
    };
  }
}

void TactileFeedbackService::store(const char* key, bool value) {
  // A failed write keeps the new value for this run; the store reports it.
  try {
    // Only a write error is swallowed. Any other exception would leave the calling setter before
    // it signals, with the member already changed.
    preferences_.setBoolean(key, value);
  } catch (const PreferenceWriteError&) {
  }
}

void TactileFeedbackService::setHapticsEnabled(bool enabled) {
  // Compared before the assignment, which would make the two equal. The store is written even for
  // an unchanged value, but the signal is held back, so a binding that writes the same value back
  // cannot loop.
  const bool changed = enabled != hapticsEnabled_;
  hapticsEnabled_ = enabled;
  store(hapticsEnabledKey, enabled);
  if (changed) Q_EMIT hapticsEnabledChanged();
}

void TactileFeedbackService::setHapticIntensity(HapticIntensity intensity) {
  const bool changed = intensity != hapticIntensity_;
  hapticIntensity_ = intensity;
  try {
    preferences_.setString(hapticIntensityKey, std::string(rawValue(intensity)));
  } catch (const PreferenceWriteError&) {
  }
  if (changed) Q_EMIT hapticIntensityChanged();
}

QString TactileFeedbackService::hapticIntensityId() const {
  return QString::fromUtf8(rawValue(hapticIntensity_).data(), static_cast<qsizetype>(rawValue(hapticIntensity_).size()));
}

void TactileFeedbackService::setHapticIntensityId(const QString& id) {
  // An unknown text leaves the member, the store and the signal untouched.
  if (const auto intensity = enumFromRawValue<HapticIntensity>(id.toStdString())) setHapticIntensity(*intensity);
}

void TactileFeedbackService::setSoundEnabled(bool enabled) {
  const bool changed = enabled != soundEnabled_;
  soundEnabled_ = enabled;
  store(soundEnabledKey, enabled);
  if (changed) Q_EMIT isSoundEnabledChanged();
}

void TactileFeedbackService::perform(HapticPattern pattern) {
  performer_.perform(pattern);
  // Counted before the signal, so a slot that reads performedPatterns sees this pattern included.
  ++performed_;
  Q_EMIT performed();
}

void TactileFeedbackService::performIfEnabled(HapticPattern pattern) {
  if (hapticsEnabled_) perform(pattern);
}

void TactileFeedbackService::patternAndSound(HapticPattern pattern, AudioSFXKind sound) {
  if (!hapticsEnabled_) return;
  perform(pattern);
  // With sounds off the pattern still plays alone. A sound that must not depend on the haptics
  // switch goes through playSound instead.
  if (soundEnabled_) audio_.playSFX(sound);
}

void TactileFeedbackService::playBeamDischargeHaptic(bool) { performIfEnabled(HapticPattern::alignment); }

void TactileFeedbackService::triggerTurnTick() { patternAndSound(HapticPattern::levelChange, AudioSFXKind::turnTick); }
void TactileFeedbackService::triggerReinforce() { patternAndSound(HapticPattern::levelChange, AudioSFXKind::reinforce); }
void TactileFeedbackService::triggerStrideStep() { patternAndSound(HapticPattern::generic, AudioSFXKind::strideStep); }
void TactileFeedbackService::triggerCombatDefeat() { patternAndSound(HapticPattern::generic, AudioSFXKind::defeat); }
void TactileFeedbackService::triggerCombatVictory() { patternAndSound(HapticPattern::alignment, AudioSFXKind::victory); }
void TactileFeedbackService::triggerClaimWild() { patternAndSound(HapticPattern::alignment, AudioSFXKind::capture); }
void TactileFeedbackService::triggerStrideAutoClaimTick() { patternAndSound(HapticPattern::alignment, AudioSFXKind::capture); }
void TactileFeedbackService::triggerConstruction() { patternAndSound(HapticPattern::alignment, AudioSFXKind::upgrade); }

void TactileFeedbackService::triggerReinforcePourTick(int stepIndex) {
  if (!hapticsEnabled_) return;
  // Steps outside 0 to 7 are pulled to the nearest end, so -2 counts as 0 and 12 as 7. Step 3
  // gives 3/7, about 0.43, and plays alignment; step 4 gives about 0.57 and plays levelChange.
  const int step = std::clamp(stepIndex, 0, 7);
  const float progress = static_cast<float>(step) / 7.0f;
  perform(progress > 0.5f ? HapticPattern::levelChange : HapticPattern::alignment);
}

void TactileFeedbackService::triggerBeamFire(bool isBlast) {
  performIfEnabled(HapticPattern::alignment);
  // Called outside the haptics check, so playSound applies the sound switch alone.
  playSound(isBlast ? GameSoundEffect::blastBeamFire : GameSoundEffect::beamFire);
}

void TactileFeedbackService::playMortarArcAndImpactHaptic() {
  if (!hapticsEnabled_) return;
  perform(HapticPattern::levelChange);
  // The setting is read again when the impact comes.
  scheduler_(mortarImpactDelay, [self = QPointer<TactileFeedbackService>(this)] {
    // The pointer turns null once the service is destroyed, which matters for a supplied scheduler
    // that may run the work after that.
    if (self && self->hapticsEnabled_) self->perform(HapticPattern::alignment);
  });
}

void TactileFeedbackService::triggerMortarLaunch() {
  // The haptics check returns only from this call, so the launch sound below depends on the sound
  // switch alone. No impact sound is started here; it has its own effect in playSound.
  playMortarArcAndImpactHaptic();
  if (soundEnabled_) audio_.playMortarLaunch();
}

void TactileFeedbackService::playSound(GameSoundEffect effect) {
  if (!soundEnabled_) return;
  // There is no default case, so a compiler with switch warnings on can point out a new effect
  // that has no sound yet.
  switch (effect) {
    case GameSoundEffect::tapHex: audio_.playSFX(AudioSFXKind::tileSelect); break;
    case GameSoundEffect::reinforce: audio_.playSFX(AudioSFXKind::reinforce); break;
    case GameSoundEffect::claimWild: audio_.playSFX(AudioSFXKind::capture); break;
    case GameSoundEffect::victory: audio_.playSFX(AudioSFXKind::victory); break;
    case GameSoundEffect::defeat: audio_.playSFX(AudioSFXKind::defeat); break;
    case GameSoundEffect::turnTick: audio_.playSFX(AudioSFXKind::turnTick); break;
    case GameSoundEffect::construction: audio_.playSFX(AudioSFXKind::upgrade); break;
    case GameSoundEffect::strideStep: audio_.playSFX(AudioSFXKind::strideStep); break;
    case GameSoundEffect::beamFire: audio_.playBeamDischarge(false); break;
    case GameSoundEffect::blastBeamFire: audio_.playBeamDischarge(true); break;
    case GameSoundEffect::mortarLaunch: audio_.playMortarLaunch(); break;
    case GameSoundEffect::mortarImpact: audio_.playMortarImpact(); break;
    case GameSoundEffect::raiderWarning: audio_.playRaiderIncursionWarning(); break;
    case GameSoundEffect::tradeDelivery: audio_.playTradeDeliveryChime(); break;
    case GameSoundEffect::treatyCompletion: audio_.playTreatyCompletionBell(); break;
  }
}

}  // namespace tilora::app
