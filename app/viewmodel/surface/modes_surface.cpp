// Forwards the modes family's QML calls to the view model.
#include "app/viewmodel/surface/modes_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

ModesSurface::ModesSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void ModesSurface::reopenOnboardingFromHomeHub() { vm_.reopenOnboardingFromHomeHub(); }
bool ModesSurface::offersOnboardingFromHomeHub() const { return vm_.offersOnboardingFromHomeHub(); }
void ModesSurface::startOnboardingFlow() { vm_.startOnboardingFlow(); }
void ModesSurface::skipTutorial() { vm_.skipTutorial(); }
void ModesSurface::claimStarterQuestReward(const QString& questID) { vm_.claimStarterQuestReward(questID); }
void ModesSurface::restoreLiveWorldBackup(bool enterLiveWorld) { vm_.restoreLiveWorldBackup(enterLiveWorld); }
void ModesSurface::replayInteractiveTutorialInstance() { vm_.replayInteractiveTutorialInstance(); }
void ModesSurface::exitInteractiveTutorialInstance(bool enterLiveWorld) {
  vm_.exitInteractiveTutorialInstance(enterLiveWorld);
}
void ModesSurface::advanceSoloBattleTurn() { vm_.advanceSoloBattleTurn(); }
void ModesSurface::exitSoloBattle(bool enterLiveWorld) { vm_.exitSoloBattle(enterLiveWorld); }
void ModesSurface::advanceToNextAdventureChapter() { vm_.advanceToNextAdventureChapter(); }
void ModesSurface::advanceSoloAdventureTurn() { vm_.advanceSoloAdventureTurn(); }
void ModesSurface::exitSoloAdventure(bool enterLiveWorld) { vm_.exitSoloAdventure(enterLiveWorld); }
void ModesSurface::toggleSoloSandboxAutoRefill() { vm_.toggleSoloSandboxAutoRefill(); }
void ModesSurface::grantSoloSandboxLR(qint64 amount) { vm_.grantSoloSandboxLR(amount); }
void ModesSurface::advanceSoloSandboxTurn() { vm_.advanceSoloSandboxTurn(); }
void ModesSurface::exitSoloSandbox(bool enterLiveWorld) { vm_.exitSoloSandbox(enterLiveWorld); }
void ModesSurface::restartSoloBattleValue(int difficulty) { vm_.restartSoloBattleValue(difficulty); }
void ModesSurface::restartSoloAdventureValue(int chapter) { vm_.restartSoloAdventureValue(chapter); }
void ModesSurface::restartSoloSandboxValue(int preset) { vm_.restartSoloSandboxValue(preset); }
void ModesSurface::setSoloSandboxToolValue(int tool) { vm_.setSoloSandboxToolValue(tool); }
void ModesSurface::setSoloSandboxBiomeValue(int biome) { vm_.setSoloSandboxBiomeValue(biome); }
void ModesSurface::openMatchmakingLobby() { vm_.openMatchmakingLobby(); }
void ModesSurface::resumeOrOpenMatchmaking() { vm_.resumeOrOpenMatchmaking(); }
void ModesSurface::cancelActiveLobbyRoom() { vm_.cancelActiveLobbyRoom(); }
void ModesSurface::advanceOnlineMatchmakingTurn() { vm_.advanceOnlineMatchmakingTurn(); }
void ModesSurface::exitOnlineMatchmaking(bool enterLiveWorld) { vm_.exitOnlineMatchmaking(enterLiveWorld); }
void ModesSurface::openSeasonalEraHub() { vm_.openSeasonalEraHub(); }
void ModesSurface::refreshSeasonalEraHub() { vm_.refreshSeasonalEraHub(); }
void ModesSurface::resumeOrOpenSeasonalEra() { vm_.resumeOrOpenSeasonalEra(); }
void ModesSurface::advanceSeasonalEraTurn() { vm_.advanceSeasonalEraTurn(); }
void ModesSurface::exitSeasonalEra(bool enterLiveWorld) { vm_.exitSeasonalEra(enterLiveWorld); }
void ModesSurface::refreshMatchmakingLobby(int format) { vm_.refreshMatchmakingLobby(format); }
void ModesSurface::createMatchmakingRoom(int format) { vm_.createMatchmakingRoom(format); }
void ModesSurface::joinMatchmakingRoom(const QString& matchID) { vm_.joinMatchmakingRoom(matchID); }
void ModesSurface::quickMatch(int format) { vm_.quickMatch(format); }
void ModesSurface::launchMatchmakingRoomWithAIFill(bool withActiveRoom, int format) {
  vm_.launchMatchmakingRoomWithAIFill(withActiveRoom, format);
}
void ModesSurface::enterSeasonalEra(const QString& eraID) { vm_.enterSeasonalEra(eraID); }

}  // namespace tilora::app
