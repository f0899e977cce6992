#pragma once
// The privacy and player-safety sheet: it holds nothing of its own. Every
// value is read from the view model's privacy settings and the safety
// family when the view model publishes a change, and every choice goes
// through the safety family, after the selection cue.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewState;

class TactileFeedback;

class PrivacySheetPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(int usernameMode READ usernameMode NOTIFY changed)
  Q_PROPERTY(QStringList usernameModeNames READ usernameModeNames CONSTANT)
  Q_PROPERTY(QString usernameModeDescription READ usernameModeDescription NOTIFY changed)
  Q_PROPERTY(QString previewName READ previewName NOTIFY changed)
  Q_PROPERTY(bool delayWalkBroadcast READ delayWalkBroadcast NOTIFY changed)
  Q_PROPERTY(bool borderContestAlerts READ borderContestAlerts NOTIFY changed)
  Q_PROPERTY(bool tradeOfferAlerts READ tradeOfferAlerts NOTIFY changed)
  Q_PROPERTY(bool bankCapAlerts READ bankCapAlerts NOTIFY changed)
  Q_PROPERTY(QString restrictedZonesBadge READ restrictedZonesBadge NOTIFY changed)
  Q_PROPERTY(QStringList blockedPlayerIDs READ blockedPlayerIDs NOTIFY changed)

 public:
  // The rival whose view the preview shows: neutral, so no ally.
  static constexpr const char* previewViewerID = "rival-faction-99";

  explicit PrivacySheetPresenter(QObject* parent = nullptr);
  void setTactile(TactileFeedback* tactile) { tactile_ = tactile; }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);

  int usernameMode() const;
  QStringList usernameModeNames() const;
  QString usernameModeDescription() const;
  QString previewName() const;
  bool delayWalkBroadcast() const;
  bool borderContestAlerts() const;
  bool tradeOfferAlerts() const;
  bool bankCapAlerts() const;
  QString restrictedZonesBadge() const;
  QStringList blockedPlayerIDs() const;

  Q_INVOKABLE void chooseUsernameMode(int mode);
  Q_INVOKABLE void setDelayWalkBroadcast(bool on);
  // 0 border contests, 1 trade offers, 2 bank cap.
  Q_INVOKABLE void setAlert(int category, bool on);
  Q_INVOKABLE void unblock(const QString& id);
  Q_INVOKABLE void playSelectionCue();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  QPointer<GameViewState> viewModel_;
  TactileFeedback* tactile_ = nullptr;
};

}  // namespace tilora::app
