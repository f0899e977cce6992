#pragma once
// The Graphics & Feel page's own decisions: the displayed tilt and volume
// values, which tilt button reads as chosen, when the test chime can play
// (compared in whole percents, so 20 % of 25 % is exactly the 5 % limit),
// and the writes that go to the view model, the program's audio service and
// haptic service, each with its confirming pulse.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "app/viewmodel/app_theme_mode.hpp"

namespace tilora::app {

class GameViewState;

class AudioControls;
class TactileFeedback;

// A volume in 0...1 as the whole percent its chip shows; the slider's steps
// of 0.05 land on multiples of 5 even where the product is a hair below.
int wholePercent(double volume);
// "<n>%".
std::string volumeChipText(double volume);
// The pitch without its fraction, then "°".
std::string pitchChipText(double pitch);
bool isFlatPitchChosen(double pitch);
bool isTiltedPitchChosen(double pitch);
// Playable above 5 % effective volume: master percent times effects percent
// over 100, in integers; never while muted.
bool isTestChimeEnabled(bool muted, double masterVolume, double sfxVolume);
// What each graphics preset sets, as the settings apply it, keyed by the
// preset's id: "frameRate" (frames per second) and "antialiasing" (samples).
QVariantMap graphicsPresetFigures();

class ExperienceSettingsPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  // Bumped on every change of the view model, the audio or the haptic service.
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
  Q_PROPERTY(int themeMode READ themeMode NOTIFY revisionChanged)
  Q_PROPERTY(QVariantMap theme READ theme NOTIFY revisionChanged)
  Q_PROPERTY(double cameraPitch READ cameraPitch NOTIFY revisionChanged)
  Q_PROPERTY(QString pitchChip READ pitchChip NOTIFY revisionChanged)
  Q_PROPERTY(bool flatPitchChosen READ flatPitchChosen NOTIFY revisionChanged)
  Q_PROPERTY(bool tiltedPitchChosen READ tiltedPitchChosen NOTIFY revisionChanged)
  Q_PROPERTY(bool muted READ muted NOTIFY revisionChanged)
  Q_PROPERTY(double masterVolume READ masterVolume NOTIFY revisionChanged)
  Q_PROPERTY(double sfxVolume READ sfxVolume NOTIFY revisionChanged)
  Q_PROPERTY(QString masterVolumeChip READ masterVolumeChip NOTIFY revisionChanged)
  Q_PROPERTY(QString sfxVolumeChip READ sfxVolumeChip NOTIFY revisionChanged)
  Q_PROPERTY(bool testChimeEnabled READ testChimeEnabled NOTIFY revisionChanged)
  Q_PROPERTY(bool hapticsEnabled READ hapticsEnabled NOTIFY revisionChanged)
  // The software renderer drawing the program, or empty on a GPU (or when
  // the renderer is unknown).
  Q_PROPERTY(QString softwareRenderer READ softwareRenderer NOTIFY viewModelChanged)
  // The preset captions' numbers (see graphicsPresetFigures).
  Q_PROPERTY(QVariantMap presetFigures READ presetFigures CONSTANT)

 public:
  explicit ExperienceSettingsPresenter(QObject* parent = nullptr);
  // Tests hand in their own services; otherwise the view model's.
  void setServices(AudioControls* audio, TactileFeedback* tactile);

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  int revision() const { return revision_; }
  int themeMode() const;
  QVariantMap theme() const;
  double cameraPitch() const;
  QString pitchChip() const;
  bool flatPitchChosen() const { return isFlatPitchChosen(cameraPitch()); }
  bool tiltedPitchChosen() const { return isTiltedPitchChosen(cameraPitch()); }
  bool muted() const;
  double masterVolume() const;
  double sfxVolume() const;
  QString masterVolumeChip() const;
  QString sfxVolumeChip() const;
  bool testChimeEnabled() const;
  bool hapticsEnabled() const;
  QString softwareRenderer() const;
  QVariantMap presetFigures() const { return graphicsPresetFigures(); }

  // The three appearance choices in picker order: id, label, badge,
  // description and symbol.
  Q_INVOKABLE QVariantList themeOptions() const;
  Q_INVOKABLE void setThemeMode(int mode);
  // A preset button: the preset and its three knobs, then a pulse.
  Q_INVOKABLE void choosePreset(const QString& presetId);
  // The slider: the pitch at once, no pulse.
  Q_INVOKABLE void setCameraPitch(double degrees);
  // A tilt button: the pitch, then a pulse.
  Q_INVOKABLE void choosePitch(double degrees);
  Q_INVOKABLE void setMuted(bool muted);
  Q_INVOKABLE void setMasterVolume(double volume);
  Q_INVOKABLE void setSfxVolume(double volume);
  // Switching on confirms with a level-change pulse; switching off is quiet.
  Q_INVOKABLE void setHapticsEnabled(bool enabled);
  Q_INVOKABLE void playTestChime();
  Q_INVOKABLE void playTestHaptic();
  Q_INVOKABLE void resetCategory();

 Q_SIGNALS:
  void viewModelChanged();
  void revisionChanged();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  AudioControls* audio() const;
  TactileFeedback* tactile() const;
  void bump();
  void watchServices();

  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection versionConnection_;
  std::vector<QMetaObject::Connection> serviceConnections_;
  AudioControls* audio_ = nullptr;
  TactileFeedback* tactile_ = nullptr;
  int revision_ = 0;
  AppThemeMode shownTheme_ = AppThemeMode::dark;
};

}  // namespace tilora::app
