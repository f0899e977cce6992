#pragma once
// What the screens ask of the program's sound output: the player's volume
// and mute settings, kept across runs, and a sound played by kind. The
// program's is the AudioService the composition root builds; tests hand in
// their own.
#include <QObject>

#include "core/model/sound_effect_policy.hpp"

namespace tilora::app {

class AudioControls : public QObject {
  Q_OBJECT
  Q_PROPERTY(double masterVolume READ masterVolume WRITE setMasterVolume NOTIFY masterVolumeChanged)
  Q_PROPERTY(double sfxVolume READ sfxVolume WRITE setSfxVolume NOTIFY sfxVolumeChanged)
  Q_PROPERTY(bool isMuted READ isMuted WRITE setMuted NOTIFY isMutedChanged)

 public:
  using QObject::QObject;

  virtual double masterVolume() const = 0;
  virtual double sfxVolume() const = 0;
  virtual bool isMuted() const = 0;
  // Volumes are limited to 0...1; a value that is not a number is ignored.
  virtual void setMasterVolume(double volume) = 0;
  virtual void setSfxVolume(double volume) = 0;
  virtual void setMuted(bool muted) = 0;

  virtual void playSFX(AudioSFXKind kind) = 0;
  virtual void playRaiderIncursionWarning() = 0;

 Q_SIGNALS:
  void masterVolumeChanged();
  void sfxVolumeChanged();
  void isMutedChanged();
};

}  // namespace tilora::app
