/*
 * Carries each ModesState call over to the GameViewModel behind it. Simple state is read with
 * get() and written with set() on the view model's fields, while work that involves more than a
 * field is passed to the view model's own methods. The adapter stores nothing, so the modes family
 * and the rest of the view model work on the same values. A few methods do more than forward:
 * recordModeSessionStart() and enterGameScreen() update several pieces of state, and their order
 * matters.
 */
#include "app/viewmodel/surface/modes_state_adapter.hpp"

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {

// The reference leads to the value held in the view model, so a later set changes what it shows;
// copy the session if it must survive that. An empty optional means no session.
const std::optional<InteractiveTutorialSession>& ModesStateAdapter::interactiveTutorialSession() const {
  return vm_.interactiveTutorialSession_.get();
}
// Taken by value and moved on, so a caller can hand a session over without a copy. Passing nullopt
// clears it.
void ModesStateAdapter::setInteractiveTutorialSession(std::optional<InteractiveTutorialSession> session) {
  vm_.interactiveTutorialSession_.set(std::move(session));
}
const std::optional<SoloBattleSession>& ModesStateAdapter::soloBattleSession() const {
  return vm_.soloBattleSession_.get();
}
// Each session kind has its own field: setting this one leaves the tutorial, adventure and sandbox
// sessions as they were.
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
// Not optional, unlike the sessions: there is a progress value to read even when no adventure is
// running.
const SoloAdventureProgress& ModesStateAdapter::soloAdventureProgress() const {
  return vm_.soloAdventureProgress_.get();
}
void ModesStateAdapter::setSoloAdventureProgress(SoloAdventureProgress progress) {
  vm_.soloAdventureProgress_.set(std::move(progress));
}
// Hands out the store itself, so what a caller does with it passes through no setter here;
// summaries are published separately with setSoloSaveSummaries().
SoloSaveStore& ModesStateAdapter::soloStore() { return vm_.soloStore_; }
void ModesStateAdapter::setSoloSaveSummaries(std::map<GamePlayMode, std::string> summaries) {
  // Replaces the whole map: a mode missing from `summaries` has no summary afterwards.
  vm_.soloSaveSummaries_.set(std::move(summaries));
}
// Dereferenced without a check, so the view model's clock must be set before the modes family asks
// for the time.
const Clock& ModesStateAdapter::clock() const { return *vm_.clock_; }
// A static function of the view model, so the anchor does not depend on the instance.
GeoCoordinate ModesStateAdapter::fallbackAnchor() const { return GameViewModel::fallbackHexCentre(); }
MapLayerMode ModesStateAdapter::mapLayerMode() const { return vm_.mapLayerMode_.get(); }
void ModesStateAdapter::setMapLayerMode(MapLayerMode mode) { vm_.mapLayerMode_.set(mode); }
const std::optional<std::string>& ModesStateAdapter::statusBanner() const { return vm_.statusBanner_.get(); }

// ---- The online modes -------------------------------------------------------------
const std::optional<OnlineMatchmakingSession>& ModesStateAdapter::onlineMatchmakingSession() const {
  return vm_.onlineMatchmakingSession_.get();
}
void ModesStateAdapter::setOnlineMatchmakingSession(std::optional<OnlineMatchmakingSession> session) {
  vm_.onlineMatchmakingSession_.set(std::move(session));
}
const std::optional<SeasonalEraSession>& ModesStateAdapter::seasonalEraSession() const {
  return vm_.seasonalEraSession_.get();
}
void ModesStateAdapter::setSeasonalEraSession(std::optional<SeasonalEraSession> session) {
  vm_.seasonalEraSession_.set(std::move(session));
}
bool ModesStateAdapter::isShowingMatchmakingLobbySheet() const { return *vm_.isShowingMatchmakingLobbySheet_; }
bool ModesStateAdapter::isShowingSeasonalEraHubSheet() const { return *vm_.isShowingSeasonalEraHubSheet_; }
void ModesStateAdapter::setShowingMatchmakingLobbySheet(bool showing) {
  vm_.isShowingMatchmakingLobbySheet_.set(showing);
}
void ModesStateAdapter::setShowingSeasonalEraHubSheet(bool showing) { vm_.isShowingSeasonalEraHubSheet_.set(showing); }
const std::vector<MatchmakingMatchRecord>& ModesStateAdapter::openMatchmakingMatches() const {
  return vm_.openMatchmakingMatches_.get();
}
// The given list takes the place of the old one, with no merging, so pass every room that should
// stay visible.
void ModesStateAdapter::setOpenMatchmakingMatches(std::vector<MatchmakingMatchRecord> rooms) {
  vm_.openMatchmakingMatches_.set(std::move(rooms));
}
const std::optional<MatchmakingMatchRecord>& ModesStateAdapter::activeLobbyMatch() const {
  return vm_.activeLobbyMatch_.get();
}
// Passing nullopt leaves the adapter with no active room.
void ModesStateAdapter::setActiveLobbyMatch(std::optional<MatchmakingMatchRecord> room) {
  vm_.activeLobbyMatch_.set(std::move(room));
}
void ModesStateAdapter::setLoadingOnlineModes(bool loading) { vm_.isLoadingOnlineModes_.set(loading); }
// An empty optional clears an earlier error; the loading flag is separate and has to be reset by
// its own call.
void ModesStateAdapter::setOnlineModesError(std::optional<std::string> error) {
  vm_.onlineModesError_.set(std::move(error));
}
const std::vector<SeasonalEraDefinition>& ModesStateAdapter::availableSeasonalEras() const {
  return vm_.availableSeasonalEras_.get();
}
void ModesStateAdapter::setAvailableSeasonalEras(std::vector<SeasonalEraDefinition> eras) {
  vm_.availableSeasonalEras_.set(std::move(eras));
}
// Standings and awards can only be written through this adapter; it offers no way to read them
// back.
void ModesStateAdapter::setActiveEraStandings(std::vector<SeasonalEraStanding> standings) {
  vm_.activeEraStandings_.set(std::move(standings));
}
void ModesStateAdapter::setLocalEraAwards(std::vector<SeasonalEraAward> awards) {
  vm_.localEraAwards_.set(std::move(awards));
}
// Asked of the view model on each call instead of read from a field here, so the result comes by
// value and is as current as the call.
std::optional<SeasonalEraDefinition> ModesStateAdapter::seasonalEraHubTarget() const {
  return vm_.seasonalEraHubTarget();
}
bool ModesStateAdapter::isActiveLobbyRoomHost() const { return vm_.isActiveLobbyRoomHost(); }
std::optional<std::string> ModesStateAdapter::onlineModesNotice() const { return vm_.onlineModesNotice(); }
MatchmakingRegionPreference ModesStateAdapter::preferredMatchmakingRegion() const {
  return vm_.preferredMatchmakingRegion();
}
// These are the online sync's own tasks, so the online modes share one BackendTasks object with
// it. This needs the full OnlineSync type, hence the second include.
BackendTasks& ModesStateAdapter::onlineModeTasks() { return vm_.onlineSync_->tasks(); }
std::string ModesStateAdapter::persistentRemotePlayerID() const { return vm_.persistentRemotePlayerID(); }
std::string ModesStateAdapter::effectivePlayerDisplayName() { return vm_.effectivePlayerDisplayName(); }
std::string ModesStateAdapter::localFactionColorHex() const { return vm_.localFactionColorHex(); }
bool ModesStateAdapter::isServerConnected() const { return vm_.isServerConnected(); }
PreferenceStore& ModesStateAdapter::preferences() { return *vm_.preferences_; }
ModesState::ScenarioIdentity ModesStateAdapter::scenarioLocalIdentity() const { return vm_.scenarioLocalIdentity(); }
void ModesStateAdapter::captureLiveWorldBackupIfNeeded() { vm_.captureLiveWorldBackupIfNeeded(); }
void ModesStateAdapter::resetSoloTransientUIState() { vm_.resetSoloTransientUIState(); }
// The snapshot is only borrowed for the call, while the factions are taken by value and moved on
// to the view model.
void ModesStateAdapter::installSoloScenario(const GameWorldSnapshot& snapshot,
                                            std::map<std::string, AIFaction> aiFactions, GeoCoordinate anchor,
                                            MapLayerMode layer, std::optional<HexCoordinate> selection) {
  vm_.installSoloScenario(snapshot, std::move(aiFactions), anchor, layer, selection);
}
void ModesStateAdapter::showModeInGame(GamePlayMode mode) { vm_.showModeInGame(mode); }
// Records the start but does not change the screen; enterGameScreen() does that.
void ModesStateAdapter::recordModeSessionStart(GamePlayMode mode) {
  vm_.activeGameMode_.set(mode);
  vm_.hasEnteredGameOnce_.set(true);
  // The start is stamped with the view model's clock, the same one clock() hands out, so both
  // agree on the time.
  vm_.homeHubState_.modify([&](HomeHubState& hub) { hub.recordSessionStart(mode, vm_.clock_->now()); });
  // Must follow the modify above, or the stored hub state would lack this session.
  vm_.saveHomeHubState();
}
void ModesStateAdapter::clearModeSessions() { vm_.clearModeSessions(); }
GeoCoordinate ModesStateAdapter::snappedToGlobalGrid(GeoCoordinate point) const {
  return GameViewModel::snappedToGlobalGrid(point);
}
void ModesStateAdapter::enterGameScreen(GamePlayMode mode) {
  // Set before the stage changes, so whatever reacts to the new stage already finds the flag true.
  // The active game mode is not touched here.
  vm_.hasEnteredGameOnce_.set(true);
  vm_.setStage(appNavigationStage::InGame{mode});
}
void ModesStateAdapter::showHomeHub() { vm_.setStage(appNavigationStage::HomeHub{}); }
void ModesStateAdapter::launchGameMode(GamePlayMode mode) { vm_.launchGameMode(mode); }
void ModesStateAdapter::closeTransientSheets() { vm_.closeTransientSheets(); }
void ModesStateAdapter::closeIsolatedSessionOverlays() { vm_.closeIsolatedSessionOverlays(); }
bool ModesStateAdapter::takeBackLiveWorldBackup() { return vm_.takeBackLiveWorldBackup(); }
// Goes through setCameraPitch(), the view model's own setter, with its default constant, so the
// default angle is defined in one place.
void ModesStateAdapter::pitchCameraToDefault() { vm_.setCameraPitch(GameViewModel::defaultCameraPitch); }
void ModesStateAdapter::recenterCamera(GeoCoordinate at, bool preserveZoom) { vm_.recenterCamera(at, preserveZoom); }
// The write is not run here but handed on with its label, leaving it to the view model how to
// carry it out.
void ModesStateAdapter::writePreference(const char* what, const std::function<void()>& write) {
  vm_.writePreference(what, write);
}
void ModesStateAdapter::reportProblem(StorageProblem kind, std::string problem) {
  vm_.reportProblem(kind, std::move(problem));
}
void ModesStateAdapter::tapHaptic() { vm_.tapHaptic(); }
OnboardingFlags& ModesStateAdapter::onboardingUI() { return vm_.onboardingUI(); }
// Changes made through onboardingUI() pass through no setter of this adapter, so the signal is
// raised on its own: change the flags first, then call this, or listeners read the old values.
void ModesStateAdapter::announceOnboardingChanged() { Q_EMIT vm_.onboardingChanged(); }
// Takes the route through the tile surface, so a placement confirmed by a mode runs the same code
// as any other call to that method.
void ModesStateAdapter::confirmHomeBasePlacement(bool isPrivacySafe) {
  vm_.tile().confirmHomeBasePlacement(isPrivacySafe);
}
CommandHost& ModesStateAdapter::shared() { return *vm_.commandHost_; }
// Reached through the view model's command object, so the modes use the same progression commands
// instead of a second set.
ProgressionCommands& ModesStateAdapter::progression() { return vm_.commands_->progression(); }

}  // namespace tilora::app
