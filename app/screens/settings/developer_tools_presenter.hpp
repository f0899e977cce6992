#pragma once
// The developer tools page: its income line and its actions, each followed
// by its sound and haptic cue, and the two resets. Every action checks the
// developer allow-list itself, so the page does nothing for an account
// outside it even if it were shown.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <string>

#include "app/screens/settings/settings_operations.hpp"

namespace tilora::app {

class GameViewState;

class AudioControls;
class TactileFeedback;

// "Collects income (+<n> LR) and advances tick clock".
std::string fastForwardSubtitle(std::int64_t incomePerTurn);

class DeveloperToolsPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QString fastForwardSubtitle READ fastForwardSubtitleText NOTIFY changed)
  Q_PROPERTY(bool isAuthorized READ isAuthorized NOTIFY changed)

 public:
  static constexpr std::int64_t bonusLR = 10;

  explicit DeveloperToolsPresenter(QObject* parent = nullptr);
  ~DeveloperToolsPresenter() override;
  // Tests hand in their own; otherwise the view model's. A null gate asks
  // the view model's account service.
  void setOperations(SettingsOperations* operations) { operations_ = operations; }
  void setServices(AudioControls* audio, TactileFeedback* tactile);
  void setDeveloperGate(std::function<bool()> gate) { gate_ = std::move(gate); }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  QString fastForwardSubtitleText() const;
  bool isAuthorized() const;

  Q_INVOKABLE void fastForwardTick();
  Q_INVOKABLE void grantBonusLR();
  Q_INVOKABLE void simulateWalkStep();
  Q_INVOKABLE void spawnRivalFaction();
  Q_INVOKABLE void spawnRaiderFaction();
  // The confirmed destructive actions; the page closes its container after.
  Q_INVOKABLE void clearPlayerData();
  Q_INVOKABLE void resetServer();
  // The one-shot haptic ("Done", the FPS switch).
  Q_INVOKABLE void playSelectionCue();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  SettingsOperations* operations();
  AudioControls* audio() const;
  TactileFeedback* tactile() const;

  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection versionConnection_;
  QMetaObject::Connection accountConnection_;
  SettingsOperations* operations_ = nullptr;
  std::unique_ptr<SettingsOperations> ownOperations_;
  AudioControls* audio_ = nullptr;
  TactileFeedback* tactile_ = nullptr;
  std::function<bool()> gate_;
};

}  // namespace tilora::app
