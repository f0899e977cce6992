#include "app/viewmodel/surface/modes_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

const std::optional<InteractiveTutorialSession>& ModesStateAdapter::interactiveTutorialSession() const {
  return vm_.interactiveTutorialSession_.get();
}
void ModesStateAdapter::setInteractiveTutorialSession(std::optional<InteractiveTutorialSession> session) {
  vm_.interactiveTutorialSession_.set(std::move(session));
}
const std::optional<SoloBattleSession>& ModesStateAdapter::soloBattleSession() const {
  return vm_.soloBattleSession_.get();
}
void ModesStateAdapter::setSoloBattleSession(std::optional<SoloBattleSession> session) {
  vm_.soloBattleSession_.set(std::move(session));
}
const std::optional<SoloAdventureSession>& ModesStateAdapter::soloAdventureSession() const {
  return vm_.soloAdventureSession_.get();
}
void ModesStateAdapter::setSoloAdventureSession(std::optional<SoloAdventureSession> session) {
  vm_.soloAdventureSession_.set(std::move(session));
}
const std::optional<SoloSandboxSession>& ModesStateAdapter::soloSandboxSession() const {
  return vm_.soloSandboxSession_.get();
}
void ModesStateAdapter::setSoloSandboxSession(std::optional<SoloSandboxSession> session) {
  vm_.soloSandboxSession_.set(std::move(session));
}
const SoloAdventureProgress& ModesStateAdapter::soloAdventureProgress() const {
  return vm_.soloAdventureProgress_.get();
}
void ModesStateAdapter::setSoloAdventureProgress(SoloAdventureProgress progress) {
  vm_.soloAdventureProgress_.set(std::move(progress));
}
SoloSaveStore& ModesStateAdapter::soloStore() { return vm_.soloStore_; }
void ModesStateAdapter::setSoloSaveSummaries(std::map<GamePlayMode, std::string> summaries) {
  vm_.soloSaveSummaries_.set(std::move(summaries));
}
const Clock& ModesStateAdapter::clock() const { return *vm_.clock_; }
GeoCoordinate ModesStateAdapter::fallbackAnchor() const { return GameViewModel::fallbackHexCentre(); }
MapLayerMode ModesStateAdapter::mapLayerMode() const { return vm_.mapLayerMode_.get(); }
void ModesStateAdapter::setMapLayerMode(MapLayerMode mode) { vm_.mapLayerMode_.set(mode); }
const std::optional<std::string>& ModesStateAdapter::statusBanner() const { return vm_.statusBanner_.get(); }
ModesState::ScenarioIdentity ModesStateAdapter::scenarioLocalIdentity() const { return vm_.scenarioLocalIdentity(); }
void ModesStateAdapter::captureLiveWorldBackupIfNeeded() { vm_.captureLiveWorldBackupIfNeeded(); }
void ModesStateAdapter::restoreLiveWorldBackup(bool enterLiveWorld) { vm_.restoreLiveWorldBackup(enterLiveWorld); }
void ModesStateAdapter::resetSoloTransientUIState() { vm_.resetSoloTransientUIState(); }
void ModesStateAdapter::installSoloScenario(const GameWorldSnapshot& snapshot,
                                            std::map<std::string, AIFaction> aiFactions, GeoCoordinate anchor,
                                            MapLayerMode layer, std::optional<HexCoordinate> selection) {
  vm_.installSoloScenario(snapshot, std::move(aiFactions), anchor, layer, selection);
}
void ModesStateAdapter::showModeInGame(GamePlayMode mode) { vm_.showModeInGame(mode); }
void ModesStateAdapter::enterGameScreen(GamePlayMode mode) {
  vm_.hasEnteredGameOnce_.set(true);
  vm_.setStage(appNavigationStage::InGame{mode});
}
void ModesStateAdapter::showHomeHub() { vm_.setStage(appNavigationStage::HomeHub{}); }
void ModesStateAdapter::launchGameMode(GamePlayMode mode) { vm_.launchGameMode(mode); }
void ModesStateAdapter::closeTransientSheets() { vm_.closeTransientSheets(); }
void ModesStateAdapter::closeIsolatedSessionOverlays() { vm_.closeIsolatedSessionOverlays(); }
bool ModesStateAdapter::takeBackLiveWorldBackup() { return vm_.takeBackLiveWorldBackup(); }
void ModesStateAdapter::pitchCameraToDefault() { vm_.setCameraPitch(GameViewModel::defaultCameraPitch); }
void ModesStateAdapter::recenterCamera(GeoCoordinate at, bool preserveZoom) { vm_.recenterCamera(at, preserveZoom); }
void ModesStateAdapter::writePreference(const char* what, const std::function<void()>& write) {
  vm_.writePreference(what, write);
}
void ModesStateAdapter::reportProblem(StorageProblem kind, std::string problem) {
  vm_.reportProblem(kind, std::move(problem));
}
void ModesStateAdapter::tapHaptic() { vm_.tapHaptic(); }
CommandHost& ModesStateAdapter::shared() { return *vm_.commandHost_; }

}  // namespace tilora::app
