#pragma once
// The modes family (viewModel.modes in QML, vm.modes() in C++). The play
// modes besides the live world: onboarding and the starter quests, the
// tutorial, the solo battle, adventure and sandbox, online matchmaking and
// seasonal eras. The sessions stay the view model's published state.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/modes/online_upload_queue.hpp"

namespace tilora {
class AIFaction;
class Clock;
class GameAction;
class MatchmakingOutcome;
class PreferenceStore;
class SoloAdventureOutcome;
class SoloBattleOutcome;
class SoloSaveStore;
class SupabaseGameServiceClient;
enum class GamePlayMode;
enum class MapLayerMode;
enum class MatchmakingFormat;
enum class MatchmakingRegionPreference;
enum class Playstyle;
enum class SoloAdventureChapter;
enum class SoloBattleDifficulty;
enum class SoloSandboxPreset;
enum class SoloSandboxTool;
enum class TerrainBiome;
enum class TutorialStep : std::int64_t;
struct GameWorldSnapshot;
struct GeoCoordinate;
struct HexCoordinate;
struct InteractiveTutorialSession;
struct MatchmakingMatchRecord;
struct MatchmakingScenario;
struct OnboardingState;
struct OnlineMatchmakingSession;
struct SafeOriginOption;
struct SeasonalEraAward;
struct SeasonalEraDefinition;
struct SeasonalEraSession;
struct SeasonalEraStanding;
struct SeasonalRuleModifiers;
struct SoloAdventureProgress;
struct SoloAdventureSession;
struct SoloBattleSession;
struct SoloSandboxSession;
}  // namespace tilora

namespace tilora::app {

class BackendTasks;
class CommandHost;
class OnboardingFlags;
class ProgressionCommands;
enum class StorageProblem;
template <class Session>
struct SavedOnlineModeSlot;
using SavedOnlineMatchmakingSlot = SavedOnlineModeSlot<OnlineMatchmakingSession>;
using SavedSeasonalEraSlot = SavedOnlineModeSlot<SeasonalEraSession>;

// What the modes read and write of the view model. Each setter of a session
// is one publication of it.
class ModesState {
 public:
  virtual ~ModesState() = default;
  virtual const std::optional<InteractiveTutorialSession>& interactiveTutorialSession() const = 0;
  virtual void setInteractiveTutorialSession(std::optional<InteractiveTutorialSession> session) = 0;
  virtual const std::optional<SoloBattleSession>& soloBattleSession() const = 0;
  virtual void setSoloBattleSession(std::optional<SoloBattleSession> session) = 0;
  virtual const std::optional<SoloAdventureSession>& soloAdventureSession() const = 0;
  virtual void setSoloAdventureSession(std::optional<SoloAdventureSession> session) = 0;
  virtual const std::optional<SoloSandboxSession>& soloSandboxSession() const = 0;
  virtual void setSoloSandboxSession(std::optional<SoloSandboxSession> session) = 0;
  virtual const SoloAdventureProgress& soloAdventureProgress() const = 0;
  virtual void setSoloAdventureProgress(SoloAdventureProgress progress) = 0;
  // The saved solo games and the hub's summary of them.
  virtual SoloSaveStore& soloStore() = 0;
  virtual void setSoloSaveSummaries(std::map<GamePlayMode, std::string> summaries) = 0;
  virtual const Clock& clock() const = 0;
  // Where a new world looks first.
  virtual GeoCoordinate fallbackAnchor() const = 0;
  virtual MapLayerMode mapLayerMode() const = 0;
  virtual void setMapLayerMode(MapLayerMode mode) = 0;
  virtual const std::optional<std::string>& statusBanner() const = 0;

  // The online modes' published state.
  virtual const std::optional<OnlineMatchmakingSession>& onlineMatchmakingSession() const = 0;
  virtual void setOnlineMatchmakingSession(std::optional<OnlineMatchmakingSession> session) = 0;
  virtual const std::optional<SeasonalEraSession>& seasonalEraSession() const = 0;
  virtual void setSeasonalEraSession(std::optional<SeasonalEraSession> session) = 0;
  virtual bool isShowingMatchmakingLobbySheet() const = 0;
  virtual void setShowingMatchmakingLobbySheet(bool showing) = 0;
  virtual bool isShowingSeasonalEraHubSheet() const = 0;
  virtual void setShowingSeasonalEraHubSheet(bool showing) = 0;
  virtual const std::vector<MatchmakingMatchRecord>& openMatchmakingMatches() const = 0;
  virtual void setOpenMatchmakingMatches(std::vector<MatchmakingMatchRecord> rooms) = 0;
  virtual const std::optional<MatchmakingMatchRecord>& activeLobbyMatch() const = 0;
  virtual void setActiveLobbyMatch(std::optional<MatchmakingMatchRecord> room) = 0;
  virtual void setLoadingOnlineModes(bool loading) = 0;
  virtual void setOnlineModesError(std::optional<std::string> error) = 0;
  virtual const std::vector<SeasonalEraDefinition>& availableSeasonalEras() const = 0;
  virtual void setAvailableSeasonalEras(std::vector<SeasonalEraDefinition> eras) = 0;
  virtual void setActiveEraStandings(std::vector<SeasonalEraStanding> standings) = 0;
  virtual void setLocalEraAwards(std::vector<SeasonalEraAward> awards) = 0;
  // Read from the state above and the settings.
  virtual std::optional<SeasonalEraDefinition> seasonalEraHubTarget() const = 0;
  virtual bool isActiveLobbyRoomHost() const = 0;
  virtual std::optional<std::string> onlineModesNotice() const = 0;
  virtual MatchmakingRegionPreference preferredMatchmakingRegion() const = 0;
  // The online sync's worker road every backend call of the modes takes.
  virtual BackendTasks& onlineModeTasks() = 0;
  virtual std::string persistentRemotePlayerID() const = 0;
  virtual std::string effectivePlayerDisplayName() = 0;
  virtual std::string localFactionColorHex() const = 0;
  virtual bool isServerConnected() const = 0;
  virtual PreferenceStore& preferences() = 0;
  // The regional quests' claims and the playstyle choice.
  virtual ProgressionCommands& progression() = 0;

  // The steps every isolated session shares with the view model's shell.
  struct ScenarioIdentity {
    std::string displayName;
    std::string factionColorHex;
  };
  virtual ScenarioIdentity scenarioLocalIdentity() const = 0;
  virtual void captureLiveWorldBackupIfNeeded() = 0;
  virtual void resetSoloTransientUIState() = 0;
  virtual void installSoloScenario(const GameWorldSnapshot& snapshot, std::map<std::string, AIFaction> aiFactions,
                                   GeoCoordinate anchor, MapLayerMode layer,
                                   std::optional<HexCoordinate> selection) = 0;
  virtual void showModeInGame(GamePlayMode mode) = 0;
  // The mode made the active one and recorded as the last played.
  virtual void recordModeSessionStart(GamePlayMode mode) = 0;
  // Every mode's session gone (the live world's own state untouched).
  virtual void clearModeSessions() = 0;
  // The centre of the hex holding `point` on its quarter-degree grid.
  virtual GeoCoordinate snappedToGlobalGrid(GeoCoordinate point) const = 0;
  // The game screen of `mode` without recording it as the last played.
  virtual void enterGameScreen(GamePlayMode mode) = 0;
  virtual void showHomeHub() = 0;
  virtual void launchGameMode(GamePlayMode mode) = 0;
  // Aiming, the attack source, the game's sheets and prompts and the error
  // banner closed.
  virtual void closeTransientSheets() = 0;
  // Leaving a session: none of its sheets, aims or attack sources stays up.
  virtual void closeIsolatedSessionOverlays() = 0;
  // Puts the held live-world backup back; false when none is held.
  virtual bool takeBackLiveWorldBackup() = 0;
  virtual void pitchCameraToDefault() = 0;
  virtual void recenterCamera(GeoCoordinate at, bool preserveZoom) = 0;
  // A failed preference write is reported once and dropped.
  virtual void writePreference(const char* what, const std::function<void()>& write) = 0;
  virtual void reportProblem(StorageProblem kind, std::string problem) = 0;
  virtual void tapHaptic() = 0;
  // The program-wide onboarding flags; a change of the engine's onboarding
  // progress or of the flags is announced once per operation.
  virtual OnboardingFlags& onboardingUI() = 0;
  virtual void announceOnboardingChanged() = 0;
  // The tile family's placement of the candidate home base, privacy-safe
  // or not as the chosen origin is.
  virtual void confirmHomeBasePlacement(bool isPrivacySafe) = 0;
  // Engine, clock, banners, selection, board, sound and haptics.
  virtual CommandHost& shared() = 0;
};

class ModesSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's modes property.")

 public:
  ModesSurface(ModesState& state, QObject* parent);

  // Into the live world with the onboarding open, while its home base is
  // still to be placed; otherwise nothing.
  Q_INVOKABLE void reopenOnboardingFromHomeHub();
  // The live world's home base is still to be placed, outside any isolated
  // session: the hub offers the onboarding again.
  Q_INVOKABLE bool offersOnboardingFromHomeHub() const;
  Q_INVOKABLE void startOnboardingFlow();
  Q_INVOKABLE void skipTutorial();
  // Recorded in the progress only: the claim pays nothing out.
  Q_INVOKABLE void claimStarterQuestReward(const QString& questID);
  // Ends every mode session but the tutorial's and gives the live world
  // back when one is held; then the live world or the hub.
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
  // The screens pass enumerations as their numeric values: -1 means none,
  // and a value the type lacks does nothing.
  Q_INVOKABLE void restartSoloBattleValue(int difficulty);
  Q_INVOKABLE void restartSoloAdventureValue(int chapter);
  Q_INVOKABLE void restartSoloSandboxValue(int preset);
  Q_INVOKABLE void setSoloSandboxToolValue(int tool);
  Q_INVOKABLE void setSoloSandboxBiomeValue(int biome);
  Q_INVOKABLE void openMatchmakingLobby();
  // Closing a sheet that is shut publishes nothing.
  void closeMatchmakingLobby() {
    if (state_.isShowingMatchmakingLobbySheet()) state_.setShowingMatchmakingLobbySheet(false);
  }
  void closeSeasonalEraHub() {
    if (state_.isShowingSeasonalEraHubSheet()) state_.setShowingSeasonalEraHubSheet(false);
  }
  Q_INVOKABLE void resumeOrOpenMatchmaking();
  Q_INVOKABLE void cancelActiveLobbyRoom();
  Q_INVOKABLE void advanceOnlineMatchmakingTurn();
  Q_INVOKABLE void exitOnlineMatchmaking(bool enterLiveWorld);
  Q_INVOKABLE void openSeasonalEraHub();
  Q_INVOKABLE void refreshSeasonalEraHub();
  Q_INVOKABLE void resumeOrOpenSeasonalEra();
  Q_INVOKABLE void advanceSeasonalEraTurn();
  Q_INVOKABLE void exitSeasonalEra(bool enterLiveWorld);
  // Formats travel as their case index (-1: every format where that means
  // something), rooms and eras by id (an empty era id: the first active).
  Q_INVOKABLE void refreshMatchmakingLobby(int format);
  Q_INVOKABLE void createMatchmakingRoom(int format);
  // A room of the open matches (or the active room) by its id.
  Q_INVOKABLE void joinMatchmakingRoom(const QString& matchID);
  Q_INVOKABLE void quickMatch(int format);
  // With the active room when `withActiveRoom`, else a new room of `format`.
  Q_INVOKABLE void launchMatchmakingRoomWithAIFill(bool withActiveRoom, int format);
  Q_INVOKABLE void enterSeasonalEra(const QString& eraID);

  // The first-run onboarding of the live world. Its progress lives in the
  // engine and is saved with the world; every change copies the engine's
  // state, changes the copy and hands the whole value back, so the engine's
  // own follow-ups (the playstyle mastery, the builder's starting bonus) run
  // once per change.
  void setOnboardingState(OnboardingState onboarding);
  // Entering the live world opens the onboarding: the hub's offer below,
  // unless the player waved the welcome away (what was played before does
  // not count).
  bool opensOnboardingOnEntry() const;
  void selectPlaystyle(Playstyle playstyle);
  // The objectives overlay: a regional quest's reward, and the playstyle
  // taken up once onboarding is done (named as the overlay shows it).
  void claimRegionalQuest(const std::string& questID);
  void activatePlaystyle(Playstyle playstyle, const std::string& styleName);
  void selectSafeHomeOrigin(const SafeOriginOption& option);
  void confirmSafeOriginPlacement(const SafeOriginOption& option);
  void completeTutorialStep(TutorialStep step);
  void advanceTutorialStep();
  void evaluateAndProgressTutorial();

  // The interactive tutorial. None outside it; otherwise the hex the board
  // marks.
  std::optional<HexCoordinate> tutorialHighlightCoordinate() const;
  void startInteractiveTutorialInstance();
  // The home-base confirmation while the tutorial runs.
  void confirmTutorialHomeBasePlacement();
  // After an accepted command in the tutorial (none from the placement).
  void evaluateInteractiveTutorialProgress(const std::optional<GameAction>& action);

  // The solo modes. Without `forceNew` a start resumes the mode's saved,
  // unfinished game (a saved battle or sandbox keeps its own difficulty or
  // preset; an adventure without a chapter the highest unlocked one).
  void startSoloBattle(SoloBattleDifficulty difficulty, bool forceNew);
  void startSoloAdventure(std::optional<SoloAdventureChapter> chapter, bool forceNew);
  void startSoloSandbox(SoloSandboxPreset preset, bool forceNew);
  // No difficulty, chapter or preset: the running one again, else the
  // mode's first.
  void restartSoloBattle(std::optional<SoloBattleDifficulty> difficulty);
  void restartSoloAdventure(std::optional<SoloAdventureChapter> chapter);
  void restartSoloSandbox(std::optional<SoloSandboxPreset> preset);
  void setSoloSandboxTool(SoloSandboxTool tool);
  void setSoloSandboxBiome(TerrainBiome biome);
  // After an accepted command in a solo game: judged and saved.
  void evaluateSoloBattleProgress();
  void evaluateSoloAdventureProgress();
  void topUpSandboxReserveIfNeeded();
  // Whether an editing tool of the sandbox used the tap.
  bool applySoloSandboxToolIfNeeded(HexCoordinate coordinate);
  // Saves the running solo game in its slot (clears a finished one) and
  // refreshes the summaries.
  void persistActiveSoloSlot();
  // Whether a saved, unfinished game of the mode was put on the engine.
  bool resumeSoloSlot(GamePlayMode mode);
  // The online modes. Every backend call goes through the online sync's
  // worker road; an asynchronous operation returns at once and calls its
  // `done` on the GUI thread when it has ended (also after a failure, never
  // after the world was reset). Without a configured backend the modes play
  // on this device only; the client sends nothing then.
  void refreshMatchmakingLobby(std::optional<MatchmakingFormat> format, std::function<void()> done = {});
  void createMatchmakingRoom(MatchmakingFormat format, std::function<void()> done = {});
  void joinMatchmakingRoom(const MatchmakingMatchRecord& room, std::function<void()> done = {});
  void quickMatch(MatchmakingFormat format, std::function<void()> done = {});
  void cancelActiveLobbyRoom(std::function<void()> done);
  void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room, MatchmakingFormat format);
  void refreshSeasonalEraHub(std::function<void()> done);
  // No era: the first active listed era, else the built-in first season.
  void enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era);
  void launchMatchmakingSession(const MatchmakingScenario& built);
  void restoreSavedMatchmakingSlot(const SavedOnlineMatchmakingSlot& slot);
  std::optional<std::string> savedMatchmakingSummaryLine() const;
  void evaluateOnlineMatchmakingProgress();
  void forfeitOnlineMatchmaking();
  void persistMatchmakingSlot();
  // None when absent or unreadable (the bytes stay stored).
  std::optional<SavedOnlineMatchmakingSlot> loadSavedMatchmakingSlot() const;
  void syncSeasonalEraToServer(const SeasonalEraSession& session);
  void restoreSavedSeasonalEraSlot(const SavedSeasonalEraSlot& slot);
  void evaluateSeasonalEraProgress();
  std::optional<std::string> savedSeasonalEraSummaryLine() const;
  void persistSeasonalEraSlot();
  std::optional<SavedSeasonalEraSlot> loadSavedSeasonalEraSlot() const;

 private:
  void prepareCleanTutorialSandboxState();
  void prepareCleanSoloBattleState(SoloBattleDifficulty difficulty);
  void prepareCleanSoloAdventureState(SoloAdventureChapter chapter);
  void prepareCleanSoloSandboxState(SoloSandboxPreset preset);
  void applySoloBattleOutcomeFeedback(const SoloBattleOutcome& outcome);
  // Sound, haptic, banner and, on a victory, the stored campaign progress.
  void applySoloAdventureOutcomeFeedback(const std::optional<SoloAdventureOutcome>& outcome,
                                         const SoloAdventureSession& session, std::int64_t netLR);
  void refreshSoloSaveSummaries();
  // The mode's screen with the camera pitched and on a hex (or the anchor).
  void showSoloModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt);
  void recenterSoloCamera(std::optional<HexCoordinate> lookAt);
  // A stored slot of the mode that does not read: reported, kept, and true.
  bool refuseUnreadableSoloSlot(GamePlayMode mode);
  void exitSoloMode(bool enterLiveWorld);
  void setStatusBanner(std::string text);
  void quietQuickPourExit();

  // The local identity every lobby and era call sends.
  struct OnlineIdentity {
    std::string playerID;
    std::string displayName;
    std::string colorHex;
  };
  OnlineIdentity onlineIdentity();
  // A client of the mock transport while no server is configured, else none.
  std::shared_ptr<SupabaseGameServiceClient> offlineModesClient();
  void finishLobbyOperation(const std::function<void()>& done);
  void launchFilledRoom(const MatchmakingMatchRecord& room, std::function<void()> done);
  void applyMatchmakingOutcomeFeedback(const std::optional<MatchmakingOutcome>& outcome,
                                       const OnlineMatchmakingSession& session, std::int64_t netLR);
  void syncMatchmakingToServer(const OnlineMatchmakingSession& session,
                               const std::optional<MatchmakingOutcome>& outcome);
  // Clears what a previous world leaves behind before a match or a run puts
  // its own on the engine.
  void resetTransientOnlineModeUI();
  void installOnlineModeWorld(const GameWorldSnapshot& snapshot, std::map<std::string, AIFaction> aiFactions,
                              bool suppressRaiders, const SeasonalRuleModifiers& modifiers);
  void resetOnlineModeBoard(std::optional<HexCoordinate> focus);
  std::optional<HexCoordinate> installSavedOnlineModeWorld(const GameWorldSnapshot& snapshot,
                                                           const std::map<std::string, AIFaction>& aiFactions,
                                                           bool suppressRaiders, const SeasonalRuleModifiers& modifiers,
                                                           MapLayerMode layer,
                                                           std::optional<HexCoordinate> selectedCoordinate);
  std::optional<HexCoordinate> firstLocalHomeBase() const;
  void showOnlineModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt);
  void applyEraStandings(int ticket, std::vector<SeasonalEraStanding> standings);
  // A stored slot that does not read: reported and kept; true when so.
  bool reportUnreadableMatchmakingSlot();
  bool reportUnreadableSeasonalEraSlot();
  void storeOnlineSlot(const char* key, const std::string& noun, std::string bytes);
  // The common ending of the onboarding operations: redraw, save, announce.
  void finishOnboardingChange();
  // The banner after a tutorial step, given the step just completed.
  void handleTutorialProgressionChange(TutorialStep completedStep);

  ModesState& state_;
  // The lobby refresh whose answer may still be shown (older ones are stale).
  int lobbyRefreshTicket_ = 0;
  int eraHubRefreshTicket_ = 0;
  // Standings fetches in the order asked; an answer older than the one
  // shown is dropped.
  int eraStandingsTicket_ = 0;
  int eraStandingsShown_ = 0;
  std::shared_ptr<SupabaseGameServiceClient> offlineModesClient_;
  OnlineUploadQueue matchUploads_;
  OnlineUploadQueue eraUploads_;
};

}  // namespace tilora::app
