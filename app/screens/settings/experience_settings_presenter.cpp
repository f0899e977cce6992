// The Graphics & Feel page's values and writes; see
// experience_settings_presenter.hpp.
#include "app/screens/settings/experience_settings_presenter.hpp"

#include <cmath>

#include "app/services/audio/audio_controls.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "app/services/rendering/graphics_renderer.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

namespace tilora::app {

namespace {
// Backs a settings page by re-reading its values from the view model, the audio service and the
// haptic service each time a property is asked for. Nothing but the last seen theme is cached:
// each watched change goes through bump(), whose one signal tells the bound properties to read
// again. Writes go straight to the owner of the value, and the page hears of them through the same
// signals. The free functions hold the rounding and threshold rules apart from the object.
// Services are looked up on every use, so they may be absent, and each read then has a fallback.
QString experienceText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

int wholePercent(double volume) {
  // Converting NaN or infinity to int is undefined, so such a volume reads as 0 before the cast
  // below.
  if (!std::isfinite(volume)) return 0;
  // A slider step of 0.05 can land a hair below its multiple (0.29 * 100 is
  // 28.999...); the tolerance keeps it at the percent the player chose.
  return static_cast<int>(std::floor(volume * 100.0 + 1e-6));
}

std::string volumeChipText(double volume) { return std::to_string(wholePercent(volume)) + "%"; }

std::string pitchChipText(double pitch) {
  // Truncates toward zero, so 32.9 shows 32 and -0.5 shows a plain 0 with no minus sign. A
  // non-finite pitch shows 0, since it could not be converted to an integer.
  return std::to_string(static_cast<long long>(std::trunc(std::isfinite(pitch) ? pitch : 0))) + "\u00B0";
}

QVariantMap graphicsPresetFigures() {
  QVariantMap figures;
  for (const auto preset : {GraphicsQualityPreset::low, GraphicsQualityPreset::balanced, GraphicsQualityPreset::high}) {
    // A fresh record for each preset keeps one preset's values from leaking into the next. The
    // result depends on no instance state, which lets the property that returns it be CONSTANT.
    ExperienceGameSettings settings;
    settings.applyGraphicsPreset(preset);
    figures.insert(experienceText(rawValue(preset)),
                   QVariantMap{{QStringLiteral("frameRate"), static_cast<int>(rawValue(settings.frameRateCap))},
                               {QStringLiteral("antialiasing"), settings.sceneKitAntialiasingSamples()}});
  }
  return figures;
}

// The limit is inclusive: a pitch of exactly 5 still reads as flat.
bool isFlatPitchChosen(double pitch) { return pitch <= 5; }
// Both ends are exclusive, so 31 and 33.9 count but 30 and 34 do not. At 20, say, neither button
// reads as chosen.
bool isTiltedPitchChosen(double pitch) { return std::abs(pitch - 32) < 2; }

bool isTestChimeEnabled(bool muted, double masterVolume, double sfxVolume) {
  if (muted) return false;
  // Both sides are scaled by 100 to stay in integers. 10 % of 50 % gives 500, which is not above
  // 500, so the chime is off; 10 % of 55 % gives 550 and it is on.
  return wholePercent(masterVolume) * wholePercent(sfxVolume) > 5 * 100;
}

ExperienceSettingsPresenter::ExperienceSettingsPresenter(QObject* parent) : QObject(parent) {}

// The pointers are stored before watchServices(), which finds its senders through audio() and
// tactile(). The bump follows because every service value may now come from somewhere else.
void ExperienceSettingsPresenter::setServices(AudioControls* audio, TactileFeedback* tactile) {
  audio_ = audio;
  tactile_ = tactile;
  watchServices();
  bump();
}

void ExperienceSettingsPresenter::watchServices() {
  // The old connections go first; without this, a second call would make one service change bump
  // the revision twice, and a replaced service would go on bumping it.
  for (auto& c : serviceConnections_) disconnect(c);
  serviceConnections_.clear();
  auto on = [this](auto* sender, auto signal) {
    serviceConnections_.push_back(connect(sender, signal, this, &ExperienceSettingsPresenter::bump));
  };
  if (AudioControls* sound = audio()) {
    on(sound, &AudioControls::isMutedChanged);
    on(sound, &AudioControls::masterVolumeChanged);
    on(sound, &AudioControls::sfxVolumeChanged);
  }
  if (TactileFeedback* haptics = tactile()) on(haptics, &TactileFeedback::hapticsEnabledChanged);
}

GameViewState* ExperienceSettingsPresenter::viewModel() const { return viewModel_; }
const GameViewState* ExperienceSettingsPresenter::state() const { return viewModel_.data(); }

void ExperienceSettingsPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // The previous view model may outlive this switch, so its publications must stop reaching the
  // page.
  disconnect(versionConnection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    // Seeded with the theme already in force, so the first state version after attaching does not
    // pulse for a change nobody made.
    shownTheme_ = state()->themeMode();
    versionConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      // These camera fields are handled apart from stateVersion: they refresh the page but skip
      // the theme check.
      if (field == ViewField::preferredCameraPitch || field == ViewField::cameraRecenterTrigger ||
          field == ViewField::cameraResetNorthTrigger || field == ViewField::cameraPitchToggleTrigger) {
        bump();
        return;
      }
      if (field != ViewField::stateVersion) return;
      // Any change of the appearance while the page is shown is confirmed.
      if (state()->themeMode() != shownTheme_) {
        // Remembered before the pulse, so later versions with the same theme stay quiet.
        shownTheme_ = state()->themeMode();
        if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
      }
      bump();
    });
  }
  // Runs after viewModel_ is replaced, because the services can be resolved through it and the
  // connections must follow the new one.
  watchServices();
  Q_EMIT viewModelChanged();
  bump();
}

void ExperienceSettingsPresenter::bump() {
  ++revision_;
  Q_EMIT revisionChanged();
}

AudioControls* ExperienceSettingsPresenter::audio() const { return audioFor(audio_, viewModel_); }
TactileFeedback* ExperienceSettingsPresenter::tactile() const { return tactileFor(tactile_, viewModel_); }

int ExperienceSettingsPresenter::themeMode() const {
  // Dark is the stand-by without a view model, the same value shownTheme_ starts with.
  return static_cast<int>(viewModel_ ? state()->themeMode() : AppThemeMode::dark);
}

QVariantMap ExperienceSettingsPresenter::theme() const {
  const auto options = themeOptions();
  // The mode number is used as a list position, so this holds only while allCases() lists the
  // modes in numeric order from 0. A position outside the list gives an empty map.
  return options.value(themeMode()).toMap();
}

double ExperienceSettingsPresenter::cameraPitch() const {
  return viewModel_ ? state()->preferredCameraPitch() : GameViewState::defaultCameraPitch;
}
QString ExperienceSettingsPresenter::pitchChip() const { return QString::fromStdString(pitchChipText(cameraPitch())); }
// Without a view model the page shows the services' own defaults.
bool ExperienceSettingsPresenter::muted() const { return audio() && audio()->isMuted(); }
double ExperienceSettingsPresenter::masterVolume() const { return audio() ? audio()->masterVolume() : 1.0; }
double ExperienceSettingsPresenter::sfxVolume() const { return audio() ? audio()->sfxVolume() : 1.0; }
QString ExperienceSettingsPresenter::masterVolumeChip() const {
  return QString::fromStdString(volumeChipText(masterVolume()));
}
QString ExperienceSettingsPresenter::sfxVolumeChip() const { return QString::fromStdString(volumeChipText(sfxVolume())); }
bool ExperienceSettingsPresenter::testChimeEnabled() const {
  return isTestChimeEnabled(muted(), masterVolume(), sfxVolume());
}
// Reads as on when there is no haptic service.
bool ExperienceSettingsPresenter::hapticsEnabled() const { return !tactile() || tactile()->hapticsEnabled(); }

QString ExperienceSettingsPresenter::softwareRenderer() const {
  if (!viewModel_ || !state()->graphicsRenderer().software) return {};
  return QString::fromStdString(state()->graphicsRenderer().name);
}

QVariantList ExperienceSettingsPresenter::themeOptions() const {
  QVariantList out;
  for (AppThemeMode mode : appThemeMode::allCases()) {
    out.push_back(QVariantMap{{"id", static_cast<int>(mode)},
                              {"label", experienceText(rawValue(mode))},
                              {"badge", experienceText(displayName(mode))},
                              {"description", experienceText(description(mode))},
                              {"symbol", experienceText(iconName(mode))}});
  }
  return out;
}

void ExperienceSettingsPresenter::setThemeMode(int mode) {
  // The range is checked before the cast, so no number outside 0 to 2 becomes an AppThemeMode. No
  // pulse is asked for here: the handler in setViewModel() gives it once the theme has changed,
  // which also covers changes made elsewhere.
  if (!viewModel_ || mode < 0 || mode > 2) return;
  state()->settings().setThemeMode(static_cast<AppThemeMode>(mode));
}

void ExperienceSettingsPresenter::choosePreset(const QString& presetId) {
  const auto preset = enumFromRawValue<GraphicsQualityPreset>(presetId.toStdString());
  // An unknown id and the custom preset are both dropped without a write or a pulse.
  if (!viewModel_ || !preset || *preset == GraphicsQualityPreset::custom) return;
  state()->settings().applyGraphicsQualityPreset(*preset);
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void ExperienceSettingsPresenter::setCameraPitch(double degrees) {
  if (viewModel_) state()->settings().setCameraPitch(degrees);
}

void ExperienceSettingsPresenter::choosePitch(double degrees) {
  if (!viewModel_) return;
  state()->settings().setCameraPitch(degrees);
  // The pulse does not depend on the pitch having changed, so pressing the chosen button again
  // still answers.
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void ExperienceSettingsPresenter::setMuted(bool muted) { if (AudioControls* sound = audio()) sound->setMuted(muted); }
void ExperienceSettingsPresenter::setMasterVolume(double volume) {
  if (AudioControls* sound = audio()) sound->setMasterVolume(volume);
}
void ExperienceSettingsPresenter::setSfxVolume(double volume) {
  if (AudioControls* sound = audio()) sound->setSfxVolume(volume);
}

void ExperienceSettingsPresenter::setHapticsEnabled(bool enabled) {
  TactileFeedback* haptics = tactile();
  // A repeat of the current state stops here; otherwise writing "on" twice would pulse twice.
  if (!haptics || enabled == haptics->hapticsEnabled()) return;
  // Switched on before the test pulse is requested, so the service is already enabled when asked
  // for it.
  haptics->setHapticsEnabled(enabled);
  if (enabled) haptics->triggerTestPulse();
}

void ExperienceSettingsPresenter::playTestChime() {
  // testChimeEnabled is not consulted here; it is only a property for the caller to gate on. The
  // pulse below is asked for even without an audio service.
  if (AudioControls* sound = audio()) sound->playSFX(AudioSFXKind::capture);
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void ExperienceSettingsPresenter::playTestHaptic() {
  if (TactileFeedback* haptics = tactile()) haptics->triggerTestPulse();
}

void ExperienceSettingsPresenter::resetCategory() {
  if (viewModel_) state()->settings().resetGameSettings(SettingsCategory::experience);
}

}  // namespace tilora::app
