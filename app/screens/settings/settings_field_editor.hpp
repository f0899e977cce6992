#pragma once
// The settings pages' one way into the player's settings record: each
// control names its field by a key ("accessibility.reduceMotion"), reads it
// and writes it through the view model's `gameSettings`, whose setter stores
// the record and runs its side effects. A graphics knob re-derives the
// quality preset as it is written; a picker confirms a change with its cue.
// Flags are bools, choices their stored raw texts, the frame-rate cap its
// rate (30 or 60).
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string_view>
#include <vector>

#include "core/clientmodels/game_settings.hpp"

namespace tilora::app {

class GameViewState;

class TactileFeedback;

// What a control plays after a write that changed its field.
enum class SettingsCue { none, generic, levelChange };

// Every key a page may name, grouped as the record is.
const std::vector<std::string_view>& settingsFieldKeys();
// The field's current value; nothing for an unknown key.
std::optional<QVariant> settingsFieldValue(const GameSettings& settings, std::string_view key);
// The record with the field set; nothing for an unknown key or a value the
// field cannot take (an unknown raw text, a rate other than 30 and 60).
std::optional<GameSettings> withSettingsField(GameSettings settings, std::string_view key, const QVariant& value);
SettingsCue settingsFieldCue(std::string_view key);
// The segments of a choice field, in picker order: id, label, badge and
// description, and for the colour-vision palette its four preview colours.
QVariantList settingsFieldOptions(std::string_view key);

class SettingsFieldEditor : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  // Counts the view model's state versions seen (every settings write bumps
  // one), so bindings that name it read the record again.
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
  // Fields whose cue follows the value while the page is shown, whoever
  // changed it (the picker, a reset); the others cue on their own write.
  Q_PROPERTY(QStringList watchedKeys READ watchedKeys WRITE setWatchedKeys NOTIFY watchedKeysChanged)

 public:
  explicit SettingsFieldEditor(QObject* parent = nullptr);

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  int revision() const { return revision_; }
  // The view model's service unless a test hands in its own.
  void setTactileService(TactileFeedback* service) { tactile_ = service; }
  QStringList watchedKeys() const { return watchedKeys_; }
  void setWatchedKeys(const QStringList& keys);

  // `revision` is not read: passing it makes a QML binding depend on it.
  Q_INVOKABLE QVariant value(const QString& key, int revision = 0) const;
  // Writes the record when the value differs, then plays the field's cue
  // (a watched field plays it as its change is seen). False when nothing
  // was written.
  Q_INVOKABLE bool setValue(const QString& key, const QVariant& value);
  Q_INVOKABLE QVariantList options(const QString& key) const;
  // A page's reset: one category by its raw value ("interface"), or every
  // setting for an empty text.
  Q_INVOKABLE void resetCategory(const QString& category);
  // The segment of the field's current value (empty when unknown).
  Q_INVOKABLE QVariantMap currentOption(const QString& key, int revision = 0) const;

 Q_SIGNALS:
  void viewModelChanged();
  void revisionChanged();
  void watchedKeysChanged();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  TactileFeedback* tactile() const;
  void play(SettingsCue cue);
  void rememberWatched();
  void cueWatchedChanges();

  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection versionConnection_;
  TactileFeedback* tactile_ = nullptr;
  QStringList watchedKeys_;
  QVariantList watchedValues_;
  int revision_ = 0;
};

}  // namespace tilora::app
