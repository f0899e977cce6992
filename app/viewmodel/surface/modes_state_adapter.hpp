/*
 * Lets the modes family read and change a GameViewModel while knowing only the ModesState
 * interface. Sessions, lobby data and messages come as getter and setter pairs or as setters
 * alone, and larger steps such as installing a scenario or changing the screen are single calls.
 * Getters that return a const reference show the view model's live value, and setters take their
 * argument by value so it can be moved in. The adapter owns none of this state, so it must not be
 * used after the view model is gone.
 */
#pragma once
// The view model's state as the modes family is handed it.
#include "app/viewmodel/surface/modes_surface.hpp"

namespace tilora::app {

// Keeps the view model's header out of this one; the bodies, which need the full type, are in the
// .cpp file.
class GameViewModel;

class ModesStateAdapter final : public ModesState {
 public:
  // Stores the reference without using it, so construction order inside the view model matters
  // only from the first call on.
  explicit ModesStateAdapter(GameViewModel& vm) : vm_(vm) {}

  // For this and the other sessions, test the optional before reading it: empty is the normal
  // state when that mode is not running.
  const std::optional<InteractiveTutorialSession>& interactiveTutorialSession() const override;
  void setInteractiveTutorialSession(std::optional<InteractiveTutorialSession> session) override;
  const std::optional<SoloBattleSession>& soloBattleSession() const override;
  void setSoloBattleSession(std::optional<SoloBattleSession> session) override;
  const std::optional<SoloAdventureSession>& soloAdventureSession() const override;
  void setSoloAdventureSession(std::optional<SoloAdventureSession> session) override;
  const std::optional<SoloSandboxSession>& soloSandboxSession() const override;
  void setSoloSandboxSession(std::optional<SoloSandboxSession> session) override;
  const SoloAdventureProgress& soloAdventureProgress() const override;
  void setSoloAdventureProgress(SoloAdventureProgress progress) override;
  // Non-const and returning a mutable reference, so code holding only a const ModesState cannot
  // reach the store.
  SoloSaveStore& soloStore() override;
  void setSoloSaveSummaries(std::map<GamePlayMode, std::string> summaries) override;
  // Const on both sides: the modes can read the time but get no way to change the clock.
  const Clock& clock() const override;
  GeoCoordinate fallbackAnchor() const override;
  MapLayerMode mapLayerMode() const override;
  void setMapLayerMode(MapLayerMode mode) override;
  // Read-only at this level, as the adapter declares no setter for the banner.
  const std::optional<std::string>& statusBanner() const override;
  const std::optional<OnlineMatchmakingSession>& onlineMatchmakingSession() const override;
  void setOnlineMatchmakingSession(std::optional<OnlineMatchmakingSession> session) override;
  const std::optional<SeasonalEraSession>& seasonalEraSession() const override;
  void setSeasonalEraSession(std::optional<SeasonalEraSession> session) override;
  bool isShowingMatchmakingLobbySheet() const override;
  void setShowingMatchmakingLobbySheet(bool showing) override;
  bool isShowingSeasonalEraHubSheet() const override;
  void setShowingSeasonalEraHubSheet(bool showing) override;
  const std::vector<MatchmakingMatchRecord>& openMatchmakingMatches() const override;
  void setOpenMatchmakingMatches(std::vector<MatchmakingMatchRecord> rooms) override;
  const std::optional<MatchmakingMatchRecord>& activeLobbyMatch() const override;
  void setActiveLobbyMatch(std::optional<MatchmakingMatchRecord> room) override;
  void setLoadingOnlineModes(bool loading) override;
  // Holds text only while there is something to report; nullopt stands for no error.
  void setOnlineModesError(std::optional<std::string> error) override;
  const std::vector<SeasonalEraDefinition>& availableSeasonalEras() const override;
  void setAvailableSeasonalEras(std::vector<SeasonalEraDefinition> eras) override;
  void setActiveEraStandings(std::vector<SeasonalEraStanding> standings) override;
  void setLocalEraAwards(std::vector<SeasonalEraAward> awards) override;
  // By value and optional: the caller owns the copy and must handle there being no target.
  std::optional<SeasonalEraDefinition> seasonalEraHubTarget() const override;
  bool isActiveLobbyRoomHost() const override;
  std::optional<std::string> onlineModesNotice() const override;
  MatchmakingRegionPreference preferredMatchmakingRegion() const override;
  BackendTasks& onlineModeTasks() override;
  std::string persistentRemotePlayerID() const override;
  std::string effectivePlayerDisplayName() override;
  std::string localFactionColorHex() const override;
  bool isServerConnected() const override;
  PreferenceStore& preferences() override;
  // ScenarioIdentity is a type nested in ModesState. Inside the class the short name is enough,
  // but the definition in the .cpp has to write ModesState::ScenarioIdentity, because its return
  // type stands before the class scope opens.
  ScenarioIdentity scenarioLocalIdentity() const override;
  void captureLiveWorldBackupIfNeeded() override;
  void resetSoloTransientUIState() override;
  // `selection` may be nullopt, which leaves the scenario without a chosen tile. The other
  // arguments must all be given, since none has a default.
  void installSoloScenario(const GameWorldSnapshot& snapshot, std::map<std::string, AIFaction> aiFactions,
                           GeoCoordinate anchor, MapLayerMode layer, std::optional<HexCoordinate> selection) override;
  void showModeInGame(GamePlayMode mode) override;
  // Separate from enterGameScreen() below: a launch that should be both recorded and shown needs
  // both effects.
  void recordModeSessionStart(GamePlayMode mode) override;
  void clearModeSessions() override;
  GeoCoordinate snappedToGlobalGrid(GeoCoordinate point) const override;
  void enterGameScreen(GamePlayMode mode) override;
  void showHomeHub() override;
  void launchGameMode(GamePlayMode mode) override;
  void closeTransientSheets() override;
  void closeIsolatedSessionOverlays() override;
  bool takeBackLiveWorldBackup() override;
  void pitchCameraToDefault() override;
  void recenterCamera(GeoCoordinate at, bool preserveZoom) override;
  void writePreference(const char* what, const std::function<void()>& write) override;
  void reportProblem(StorageProblem kind, std::string problem) override;
  void tapHaptic() override;
  // Gives direct access to the flags; follow a change with announceOnboardingChanged() so that
  // listeners hear of it.
  OnboardingFlags& onboardingUI() override;
  void announceOnboardingChanged() override;
  void confirmHomeBasePlacement(bool isPrivacySafe) override;
  CommandHost& shared() override;
  ProgressionCommands& progression() override;

 private:
  // Not owned. The const getters above can still reach the view model through it, because
  // constness of the adapter does not extend to what a reference member refers to.
  GameViewModel& vm_;
};

}  // namespace tilora::app
