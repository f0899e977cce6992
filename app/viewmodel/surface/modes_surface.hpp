#pragma once
// The view model's modes operations as QML calls them
// (viewModel.modes.name(...)). The play modes besides the live world:
// onboarding and the starter quests, the tutorial, the solo battle, adventure
// and sandbox, online matchmaking and seasonal eras. Each call goes to the
// view model, which keeps the state and publishes it; this object holds none.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class ModesSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's modes property.")

 public:
  explicit ModesSurface(GameViewModel& viewModel);

  Q_INVOKABLE void reopenOnboardingFromHomeHub();
  Q_INVOKABLE bool offersOnboardingFromHomeHub() const;
  Q_INVOKABLE void startOnboardingFlow();
  Q_INVOKABLE void skipTutorial();
  Q_INVOKABLE void claimStarterQuestReward(const QString& questID);
  Q_INVOKABLE void restoreLiveWorldBackup(bool enterLiveWorld);
  Q_INVOKABLE void replayInteractiveTutorialInstance();
  Q_INVOKABLE void exitInteractiveTutorialInstance(bool enterLiveWorld);
  Q_INVOKABLE void advanceSoloBattleTurn();
  Q_INVOKABLE void exitSoloBattle(bool enterLiveWorld);
  Q_INVOKABLE void advanceToNextAdventureChapter();
  Q_INVOKABLE void advanceSoloAdventureTurn();
  Q_INVOKABLE void exitSoloAdventure(bool enterLiveWorld);
  Q_INVOKABLE void toggleSoloSandboxAutoRefill();
  Q_INVOKABLE void grantSoloSandboxLR(qint64 amount);
  Q_INVOKABLE void advanceSoloSandboxTurn();
  Q_INVOKABLE void exitSoloSandbox(bool enterLiveWorld);
  Q_INVOKABLE void restartSoloBattleValue(int difficulty);
  Q_INVOKABLE void restartSoloAdventureValue(int chapter);
  Q_INVOKABLE void restartSoloSandboxValue(int preset);
  Q_INVOKABLE void setSoloSandboxToolValue(int tool);
  Q_INVOKABLE void setSoloSandboxBiomeValue(int biome);
  Q_INVOKABLE void openMatchmakingLobby();
  Q_INVOKABLE void resumeOrOpenMatchmaking();
  Q_INVOKABLE void cancelActiveLobbyRoom();
  Q_INVOKABLE void advanceOnlineMatchmakingTurn();
  Q_INVOKABLE void exitOnlineMatchmaking(bool enterLiveWorld);
  Q_INVOKABLE void openSeasonalEraHub();
  Q_INVOKABLE void refreshSeasonalEraHub();
  Q_INVOKABLE void resumeOrOpenSeasonalEra();
  Q_INVOKABLE void advanceSeasonalEraTurn();
  Q_INVOKABLE void exitSeasonalEra(bool enterLiveWorld);
  Q_INVOKABLE void refreshMatchmakingLobby(int format);
  Q_INVOKABLE void createMatchmakingRoom(int format);
  Q_INVOKABLE void joinMatchmakingRoom(const QString& matchID);
  Q_INVOKABLE void quickMatch(int format);
  Q_INVOKABLE void launchMatchmakingRoomWithAIFill(bool withActiveRoom, int format);
  Q_INVOKABLE void enterSeasonalEra(const QString& eraID);

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
