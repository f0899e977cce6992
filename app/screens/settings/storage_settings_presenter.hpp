#pragma once
// The storage section of the General page: where the program keeps its
// data, the storage problems of this run, the copies of the world taken
// before a reset that the server set off, each of which can be put back,
// and the saved worlds kept aside as unreadable, to put back or export.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewState;

class StorageSettingsPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QString location READ location NOTIFY changed)
  Q_PROPERTY(QStringList problems READ problems NOTIFY changed)
  // One map per copy, newest first: "key", "title" (what it holds),
  // "holdsWorld", "detail" (when it was saved, why, how much).
  Q_PROPERTY(QVariantList copies READ copies NOTIFY changed)
  // One map per saved world kept aside as unreadable, newest first: "key",
  // "title", "detail".
  Q_PROPERTY(QVariantList setAsideWorlds READ setAsideWorlds NOTIFY changed)
  // What the last restore or export here came to, said where the player is
  // (the banners lie under the settings): empty before any.
  Q_PROPERTY(QString outcome READ outcome NOTIFY changed)

 public:
  explicit StorageSettingsPresenter(QObject* parent = nullptr);

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  QString location() const;
  QStringList problems() const;
  QVariantList copies() const;

  // Puts the copy back; false when it could not be (the banner says why).
  Q_INVOKABLE bool restore(const QString& key);
  QVariantList setAsideWorlds() const;
  // Puts a world kept aside back, or writes it to a file in the documents
  // folder (its path; empty when it could not be). The banner tells.
  Q_INVOKABLE bool restoreSetAside(const QString& key);
  Q_INVOKABLE QString exportSetAside(const QString& key);
  QString outcome() const { return outcome_; }

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  // Takes the banner the view model set for an action that `succeeded` or not.
  void noteOutcome(bool succeeded);
  QString outcome_;
  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection versionConnection_;
  QMetaObject::Connection alertsConnection_;
};

}  // namespace tilora::app
