#pragma once
// The application's view model: the one owner of game state in the program.
// One QObject whose members live in one file per family (state, start-up,
// presentation events, settings, modes, profile, and the location, taps,
// placement, camera and banner families). Its stored state is declared here
// in one order, each field with its default; published fields tell the
// screens of every assignment (`fieldPublished`, plus the few properties QML
// binds to), and the board's revision counter `stateVersion` is bumped once
// per batch of changes the board must redraw for.
#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/banner_dismissal.hpp"
#include "app/viewmodel/commands/command_host_adapter.hpp"
#include "app/viewmodel/commands/device_reset.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/derived_view_state.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/kept_region_camera.hpp"
#include "app/viewmodel/modes/onboarding_flags.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/modes/online_upload_queue.hpp"
#include "app/viewmodel/published_field.hpp"
#include "app/viewmodel/server_boot_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/shell_view_model.hpp"
#include "app/viewmodel/storage_alerts.hpp"
#include "app/viewmodel/surface/camera_state_adapter.hpp"
#include "app/viewmodel/surface/diplomacy_state_adapter.hpp"
#include "app/viewmodel/surface/diplomacy_surface.hpp"
#include "app/viewmodel/surface/family_state_adapter.hpp"
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "app/viewmodel/surface/modes_state_adapter.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/surface/ranged_state_adapter.hpp"
#include "app/viewmodel/surface/ranged_surface.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"
#include "app/viewmodel/surface/structure_state_adapter.hpp"
#include "app/viewmodel/surface/structure_surface.hpp"
#include "app/viewmodel/surface/tile_state_adapter.hpp"
#include "app/viewmodel/surface/walk_surface.hpp"
#include "app/viewmodel/sync/recent_diplomacy_change.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "app/viewmodel/tutorial_live_world_backup.hpp"
#include "app/viewmodel/view_core_host_adapter.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "app/viewmodel/world_save_worker.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/uuid.hpp"
#include "core/clientmodels/account_link_model.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/clientmodels/map_layer_render_profile.hpp"
#include "core/commands/notification_trigger.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/location/gps_spoof_detector.hpp"
#include "core/location/onboarding_state.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "core/location/walk_gps_filter.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/model/player_privacy_settings.hpp"
#include "core/modes/interactive_tutorial_session.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/matchmaking_scenario_builder.hpp"
#include "core/modes/matchmaking_session.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"
#include "core/modes/solo_adventure_progress.hpp"
#include "core/modes/solo_adventure_session.hpp"
#include "core/modes/solo_battle_session.hpp"
#include "core/modes/solo_sandbox.hpp"
#include "core/modes/solo_save_store.hpp"

namespace tilora::app {

class GeographyRefreshHost;  // ---- Geography refresh
class OnlineSync;
class BackendTasks;
struct DisplayNameAvailabilityStatus;
class ViewModelSyncHost;

class LiveWorldSync;
class ViewModelLiveWorldHost;
class SavedWorldLoader;
struct SavedWorldReadOutcome;
struct SetAsideWorldSummary;

class GameViewModel : public GameViewState, public ShellViewModel, public SheetControls, private PublishedFieldSink {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The window's view model is built by the program's composition root and handed to QML.")
  Q_PROPERTY(int stateVersion READ stateVersion NOTIFY stateVersionChanged)
  Q_PROPERTY(int presenceRevision READ presenceRevision NOTIFY presenceRevisionChanged)
  Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
  Q_PROPERTY(int inGameMode READ inGameMode NOTIFY stageChanged)
  Q_PROPERTY(BootState bootState READ bootState NOTIFY bootStateChanged)
  Q_PROPERTY(QString bootMessage READ bootMessage NOTIFY bootStateChanged)
  Q_PROPERTY(int onlinePlayersCount READ onlinePlayersCount NOTIFY stateVersionChanged)
  Q_PROPERTY(bool hasStatusBanner READ hasStatusBanner NOTIFY statusBannerChanged)
  Q_PROPERTY(QString statusBanner READ statusBannerText NOTIFY statusBannerChanged)
  Q_PROPERTY(bool hasErrorBanner READ hasErrorBanner NOTIFY errorBannerChanged)
  Q_PROPERTY(QString errorBanner READ errorBannerText NOTIFY errorBannerChanged)
  Q_PROPERTY(tilora::app::StorageAlerts* storageAlerts READ storageAlertsObject CONSTANT)
  Q_PROPERTY(int lastPlayedMode READ lastPlayedMode NOTIFY stateVersionChanged)
  Q_PROPERTY(QString localFactionColorHex READ localFactionColorHexText NOTIFY stateVersionChanged)
  Q_PROPERTY(QString localAvatarColorHex READ localAvatarColorHexText NOTIFY stateVersionChanged)
  Q_PROPERTY(bool isShowingSettingsSheet READ isShowingSettingsSheet WRITE setShowingSettingsSheet NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingDeveloperToolsSheet READ isShowingDeveloperToolsSheet WRITE setShowingDeveloperToolsSheet
                 NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingAccountLinkSheet READ isShowingAccountLinkSheet NOTIFY sheetsChanged)
  Q_PROPERTY(int accountLinkSheetMode READ accountLinkSheetModeValue NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingDisplayNamePrompt READ isShowingDisplayNamePrompt NOTIFY sheetsChanged)
  Q_PROPERTY(bool canDismissDisplayNamePrompt READ canDismissDisplayNamePrompt NOTIFY sheetsChanged)
  Q_PROPERTY(bool isDeveloperModeUnlocked READ isDeveloperModeUnlocked NOTIFY developerModeChanged)
  Q_PROPERTY(bool isPlacingHomeBase READ isPlacingHomeBase NOTIFY placingHomeBaseChanged)
  // How far a large saved world has been read, for the splash; empty otherwise.
  Q_PROPERTY(QString savedWorldLoadingText READ savedWorldLoadingText NOTIFY savedWorldLoadingChanged)
  Q_PROPERTY(MapCameraHUDState* cameraHUDState READ cameraHUDStateObject CONSTANT)
  Q_PROPERTY(double preferredCameraPitch READ preferredCameraPitch NOTIFY cameraChanged)
  Q_PROPERTY(int cameraRecenterTrigger READ cameraRecenterTrigger NOTIFY cameraChanged)
  Q_PROPERTY(int cameraResetNorthTrigger READ cameraResetNorthTrigger NOTIFY cameraChanged)
  Q_PROPERTY(int cameraPitchToggleTrigger READ cameraPitchToggleTrigger NOTIFY cameraChanged)
  Q_PROPERTY(int themeMode READ themeModeValue NOTIFY appearanceChanged)
  Q_PROPERTY(int mapLayerMode READ mapLayerModeValue NOTIFY appearanceChanged)
  Q_PROPERTY(bool showFPSCounter READ showFPSCounter WRITE setShowFPSCounter NOTIFY appearanceChanged)
  Q_PROPERTY(int unreadInboxCount READ unreadInboxCount NOTIFY inboxChanged)
  Q_PROPERTY(bool isShowingOnboardingFlow READ isShowingOnboardingFlow WRITE setShowingOnboardingFlow
                 NOTIFY onboardingFlowChanged)
  Q_PROPERTY(int displayNameStatus READ displayNameStatus NOTIFY displayNameStatusChanged)
  Q_PROPERTY(QString displayNameStatusText READ displayNameStatusText NOTIFY displayNameStatusChanged)
  Q_PROPERTY(QString suggestedPlayerDisplayName READ suggestedPlayerDisplayNameText NOTIFY stateVersionChanged)
  // The online modes (lobby, match, era hub and run).
  Q_PROPERTY(bool isShowingMatchmakingLobbySheet READ isShowingMatchmakingLobbySheet WRITE
                 setShowingMatchmakingLobbySheet NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isShowingSeasonalEraHubSheet READ isShowingSeasonalEraHubSheet WRITE setShowingSeasonalEraHubSheet
                 NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isLoadingOnlineModes READ isLoadingOnlineModes NOTIFY onlineModesChanged)
  Q_PROPERTY(QString onlineModesError READ onlineModesErrorText NOTIFY onlineModesChanged)
  Q_PROPERTY(QString onlineModesNotice READ onlineModesNoticeText NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isServerConnected READ isServerConnected NOTIFY bootStateChanged)
  Q_PROPERTY(int preferredRegion READ preferredRegionValue NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariantList openMatchmakingMatches READ openMatchmakingMatchesList NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariant activeLobbyMatch READ activeLobbyMatchMap NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isActiveLobbyRoomHost READ isActiveLobbyRoomHost NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariant onlineMatchmakingSession READ onlineMatchmakingSessionMap NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isOnlineMatchmakingActive READ isOnlineMatchmakingActive NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariantList availableSeasonalEras READ availableSeasonalErasList NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariant seasonalEraHubTarget READ seasonalEraHubTargetMap NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariantList activeEraStandings READ activeEraStandingsList NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariantList localEraAwards READ localEraAwardsList NOTIFY onlineModesChanged)
  Q_PROPERTY(QVariant seasonalEraSession READ seasonalEraSessionMap NOTIFY onlineModesChanged)
  Q_PROPERTY(bool isSeasonalEraActive READ isSeasonalEraActive NOTIFY onlineModesChanged)
  // The operations QML calls, one object per family.
  Q_PROPERTY(tilora::app::TileSurface* tile READ tileSurface CONSTANT)
  Q_PROPERTY(tilora::app::StructureSurface* structure READ structureSurface CONSTANT)
  Q_PROPERTY(tilora::app::RangedSurface* ranged READ rangedSurface CONSTANT)
  Q_PROPERTY(tilora::app::DiplomacySurface* diplomacy READ diplomacySurface CONSTANT)
  Q_PROPERTY(tilora::app::InboxSurface* inbox READ inboxSurface CONSTANT)
  Q_PROPERTY(tilora::app::ModesSurface* modes READ modesSurface CONSTANT)
  Q_PROPERTY(tilora::app::SafetySurface* safety READ safetySurface CONSTANT)
  Q_PROPERTY(tilora::app::SettingsSurface* settings READ settingsSurface CONSTANT)
  Q_PROPERTY(tilora::app::CameraSurface* camera READ cameraSurface CONSTANT)
  Q_PROPERTY(tilora::app::WalkSurface* walk READ walkSurface CONSTANT)

 public:
  enum Stage { Splash = 0, HomeHub = 1, InGame = 2 };
  Q_ENUM(Stage)
  enum BootState { Connecting = 0, Failed = 1, Connected = 2 };
  Q_ENUM(BootState)
  // The last name check or confirmation the display-name modal asked for.
  enum DisplayNameStatus {
    NameIdle = 0,
    NameChecking,
    NameAvailable,
    NameInvalid,
    NameTaken,
    NameNetworkError,
    NameUnchecked
  };
  Q_ENUM(DisplayNameStatus)

  static constexpr const char* factionColorKey = "tilora.customization.factionColor.v1";
  static constexpr const char* avatarColorKey = "tilora.customization.avatarColor.v1";
  static constexpr const char* displayNameKey = "tilora.player.displayName.v1";
  static constexpr const char* provisionalDisplayNameKey = "tilora.player.provisionalDisplayName.v1";
  static constexpr const char* deviceIdentityKey = "tilora.multiplayer.baseDeviceUUID.v1";
  static constexpr const char* themeModeKey = "tilora.settings.themeMode";
  static constexpr const char* showFPSCounterKey = "tilora.dev.showFPSCounter";
  static constexpr const char* savedWorldSnapshotKey = "tilora.savedWorldSnapshot.v4";
  static constexpr const char* savedInboxItemsKey = "tilora.savedInboxItems.v1";
  static constexpr int bannerSeconds = 5;
  static constexpr double maxCameraPitch = 70;

  // What a view model is built with; every null member gets its default:
  // the shared preference store, the application clock, a fresh engine
  // (no seeded world, vision 2), a backend client built from the stored
  // configuration, and the services' stand-ins.
  struct Dependencies {
    PreferenceStore* preferences = nullptr;
    const Clock* clock = nullptr;
    std::unique_ptr<GameWorldEngine> engine;
    std::shared_ptr<SupabaseGameServiceClient> serviceClient;
    ViewModelServices services;
  };

  // The window's view model is built on the program's services by the
  // composition root (app/composition/program_root.hpp); what is not handed
  // in gets an inert stand-in.
  GameViewModel(PreferenceStore& preferences, const Clock& clock, QObject* parent = nullptr);
  explicit GameViewModel(Dependencies dependencies, QObject* parent = nullptr);
  ~GameViewModel() override;

  // The centre of the hex that holds the default point (Miami Beach) on the
  // grid anchored at latitude 25.75: where a new world looks first.
  static GeoCoordinate fallbackHexCentre();

  // ---- ShellViewModel -------------------------------------------------------
  const AppNavigationStage& navigationStage() const override { return navigationStage_.get(); }
  const ServerBootState& serverBootState() const override { return serverBootState_.get(); }
  const HomeHubState& homeHubState() const override { return homeHubState_.get(); }
  const GameWorldEngine& engine() const override { return *engine_; }
  const std::optional<std::string>& statusBanner() const override { return statusBanner_.get(); }
  const std::map<GamePlayMode, std::string>& soloSaveSummaries() const override { return soloSaveSummaries_.get(); }
  const std::optional<std::string>& chosenPlayerDisplayName() const override { return chosenPlayerDisplayName_.get(); }
  PlayerState localPlayer() const override;
  std::string localFactionColorHex() const override;
  std::string localAvatarColorHex() const override;
  bool isShowingSettingsSheet() const override { return isShowingSettingsSheet_.get(); }
  bool isShowingDeveloperToolsSheet() const override { return isShowingDeveloperToolsSheet_.get(); }
  bool isDeveloperModeUnlocked() const override { return isDeveloperModeUnlocked_.get(); }
  int onlinePlayersCount() const override;
  ServerReach serverReach() const override;
  std::string remoteDisplayName() override;

  Q_INVOKABLE void completeLaunchSplash() override;
  Q_INVOKABLE void continueLastSession() override;
  Q_INVOKABLE void startInteractiveTutorialInstance() override;
  Q_INVOKABLE void unlockDeveloperMode() override;
  std::string continueSubtitle(GamePlayMode mode) const override;
  void launchGameMode(GamePlayMode mode) override;
  void startFreshSoloMode(GamePlayMode mode) override;
  Q_INVOKABLE void openProfileNameEditorFromHomeHub() override;
  void setCustomFactionColor(const std::string& hex) override;
  void setCustomAvatarColorway(const std::optional<std::string>& hex) override;
  Q_INVOKABLE void retryServerConnection() override;
  Q_INVOKABLE void syncShardNow() override;
  void openAccountLinkSheet(AccountLinkSheetMode mode) override;
  void setShowingSettingsSheet(bool showing) override;
  void setShowingDeveloperToolsSheet(bool showing) override;

  // ---- The families QML calls (app/viewmodel/surface/) ----------------------
  TileSurface* tileSurface() const { return tileSurface_; }
  StructureSurface* structureSurface() const { return structureSurface_; }
  RangedSurface* rangedSurface() const { return rangedSurface_; }
  DiplomacySurface* diplomacySurface() const { return diplomacySurface_; }
  InboxSurface* inboxSurface() const { return inboxSurface_; }
  ModesSurface* modesSurface() const { return modesSurface_; }
  SafetySurface* safetySurface() const { return safetySurface_; }
  SettingsSurface* settingsSurface() const { return settingsSurface_; }
  CameraSurface* cameraSurface() const { return cameraSurface_; }
  WalkSurface* walkSurface() const { return walkSurface_; }
  TileSurface& tile() const override { return *tileSurface_; }
  StructureSurface& structure() const override { return *structureSurface_; }
  RangedSurface& ranged() const override { return *rangedSurface_; }
  DiplomacySurface& diplomacy() const override { return *diplomacySurface_; }
  ModesSurface& modes() const override { return *modesSurface_; }
  CameraSurface& camera() const override { return *cameraSurface_; }
  InboxSurface& inbox() const override { return *inboxSurface_; }
  SafetySurface& safety() const override { return *safetySurface_; }
  WalkSurface& walk() const override { return *walkSurface_; }
  // The shell and the sheets are this object; their operations are not reads of it.
  ShellViewModel& shell() const override { return const_cast<GameViewModel&>(*this); }
  SheetControls& sheets() const override { return const_cast<GameViewModel&>(*this); }
  SettingsSurface& settings() const override { return *settingsSurface_; }

  // ---- Engine, dispatcher and owned services --------------------------------
  // The engine is written only by the view model and its operations; every
  // other reader gets the const engine() above.
  GameActionDispatcher& dispatcher() { return *dispatcher_; }
  LocationManagerPort& locationManager() const { return *locationManager_; }
  GeographyClassifierPort& geographyClassifier() const { return *geographyClassifier_; }
  MapCameraHUDState& cameraHUDState() const override { return *cameraHUDState_; }
  InteractionStatePort& interactionStateMachine() const override { return *interactionStateMachine_; }
  BoardAnimationPort& hexBoardAnimationEngine() const { return *hexBoardAnimationEngine_; }
  const std::shared_ptr<SupabaseGameServiceClient>& serviceClient() const { return serviceClient_; }
  GameCenterPort& gameCenter() const { return *gameCenter_; }

  // ---- Published state (read) -----------------------------------------------
  GamePlayMode activeGameMode() const override { return activeGameMode_.get(); }
  bool hasEnteredGameOnce() const override { return hasEnteredGameOnce_.get(); }
  const std::optional<InteractiveTutorialSession>& interactiveTutorialSession() const override {
    return interactiveTutorialSession_.get();
  }
  const std::optional<SoloBattleSession>& soloBattleSession() const override { return soloBattleSession_.get(); }
  const std::optional<SoloAdventureSession>& soloAdventureSession() const override { return soloAdventureSession_.get(); }
  const std::optional<SoloSandboxSession>& soloSandboxSession() const override { return soloSandboxSession_.get(); }
  const SoloAdventureProgress& soloAdventureProgress() const override { return soloAdventureProgress_.get(); }
  const std::optional<OnlineMatchmakingSession>& onlineMatchmakingSession() const override {
    return onlineMatchmakingSession_.get();
  }
  const std::optional<SeasonalEraSession>& seasonalEraSession() const override { return seasonalEraSession_.get(); }
  bool isShowingMatchmakingLobbySheet() const override { return isShowingMatchmakingLobbySheet_.get(); }
  bool isShowingSeasonalEraHubSheet() const override { return isShowingSeasonalEraHubSheet_.get(); }
  const std::vector<MatchmakingMatchRecord>& openMatchmakingMatches() const override { return openMatchmakingMatches_.get(); }
  const std::optional<MatchmakingMatchRecord>& activeLobbyMatch() const override { return activeLobbyMatch_.get(); }
  bool isLoadingOnlineModes() const override { return isLoadingOnlineModes_.get(); }
  const std::optional<std::string>& onlineModesError() const override { return onlineModesError_.get(); }
  const std::vector<SeasonalEraDefinition>& availableSeasonalEras() const override { return availableSeasonalEras_.get(); }
  const std::vector<SeasonalEraStanding>& activeEraStandings() const override { return activeEraStandings_.get(); }
  const std::vector<SeasonalEraAward>& localEraAwards() const override { return localEraAwards_.get(); }
  bool isPlacingHomeBase() const override { return isPlacingHomeBase_.get(); }
  GeoCoordinate anchorCoordinate() const override { return anchorCoordinate_.get(); }
  const MapCameraPosition& cameraPosition() const override { return cameraPosition_.get(); }
  HexCoordinate candidateHomeBaseHex() const override { return candidateHomeBaseHex_.get(); }
  const std::vector<HexTile>& placementPreviewTiles() const override { return placementPreviewTiles_.get(); }
  int cameraRecenterTrigger() const override { return cameraRecenterTrigger_.get(); }
  GeoCoordinate cameraTargetCoordinate() const override { return cameraTargetCoordinate_.get(); }
  int cameraResetNorthTrigger() const override { return cameraResetNorthTrigger_.get(); }
  int cameraPitchToggleTrigger() const override { return cameraPitchToggleTrigger_.get(); }
  double preferredCameraPitch() const override { return preferredCameraPitch_.get(); }
  const std::optional<HexCoordinate>& selectedCoordinate() const override { return selectedCoordinate_.get(); }
  const std::optional<HexCoordinate>& selectedAttackSource() const override { return selectedAttackSource_.get(); }
  std::int64_t committedLRForAttack() const override { return committedLRForAttack_.get(); }
  const std::optional<HexCoordinate>& activeDragSourceHex() const override { return activeDragSourceHex_.get(); }
  const std::optional<HexCoordinate>& activeDragTargetHex() const override { return activeDragTargetHex_.get(); }
  QPointF activeDragCurrentPoint() const override { return activeDragCurrentPoint_.get(); }
  const std::optional<RangedTargetingSession>& activeRangedTargeting() const override { return activeRangedTargeting_.get(); }
  const std::optional<std::string>& errorBanner() const override { return errorBanner_.get(); }
  bool isShowingRegionSheet() const override { return isShowingRegionSheet_.get(); }
  bool isShowingDiplomacySheet() const override { return isShowingDiplomacySheet_.get(); }
  const std::optional<std::string>& focusedDiplomacyFactionID() const override { return focusedDiplomacyFactionID_.get(); }
  bool isShowingInboxSheet() const override { return isShowingInboxSheet_.get(); }
  bool isShowingPrivacySettingsSheet() const override { return isShowingPrivacySettingsSheet_.get(); }
  bool isShowingAccountLinkSheet() const override { return isShowingAccountLinkSheet_.get(); }
  AccountLinkSheetMode accountLinkSheetMode() const override { return accountLinkSheetMode_.get(); }
  const std::optional<AccountRegionConflict>& pendingAccountConflict() const override { return pendingAccountConflict_.get(); }
  const std::optional<HexCoordinate>& reportingTileCoordinate() const override { return reportingTileCoordinate_.get(); }
  const PlayerPrivacySettings& privacySettings() const override { return privacySettings_.get(); }
  const GameSettings& gameSettings() const override { return gameSettings_.get(); }
  // The renderer the windows are drawn with (the graphics settings name a
  // software one).
  const GraphicsRenderer& graphicsRenderer() const override { return services_.renderer; }
  // The program's services the screens reach as themselves (stand-ins of
  // this view model's own when it was built without the composition root).
  const ProgramServices& programServices() const override { return services_.program; }
  bool isSyncingGameSettings() const override { return isSyncingGameSettings_; }
  NotificationPort& notificationService() const { return *notificationService_.get(); }
  const std::optional<LocationValidationResult>& lastLocationValidationResult() const {
    return lastLocationValidationResult_.get();
  }
  bool isShowingDeclareWarConfirmation() const override { return isShowingDeclareWarConfirmation_.get(); }
  const std::optional<std::string>& pendingWarDeclarationFactionID() const override {
    return pendingWarDeclarationFactionID_.get();
  }
  const std::optional<HexCoordinate>& pendingWarAttackSource() const { return pendingWarAttackSource_.get(); }
  const std::optional<HexCoordinate>& pendingWarAttackTarget() const { return pendingWarAttackTarget_.get(); }
  const std::optional<HexCoordinate>& preselectedTileForTrade() const override { return preselectedTileForTrade_.get(); }
  const std::vector<InboxItem>& inboxItems() const override { return inboxItems_.get(); }
  int unreadInboxCount() const override { return unreadInboxCount_.get(); }
  bool showsResourceIconsOnMap() const override { return showsResourceIconsOnMap_.get(); }
  AppThemeMode themeMode() const override { return themeMode_.get(); }
  MapLayerMode mapLayerMode() const override { return mapLayerMode_.get(); }
  bool showFPSCounter() const override { return showFPSCounter_.get(); }
  int stateVersion() const override { return stateVersion_.get(); }
  bool isAutoClaimUnderfootEnabled() const override { return isAutoClaimUnderfootEnabled_.get(); }
  bool isCameraFollowingStride() const override { return isCameraFollowingStride_.get(); }
  const std::string& multiplayerStatus() const override { return multiplayerStatus_.get(); }
  bool isMultiplayerActive() const { return isMultiplayerActive_.get(); }
  const std::optional<HexShardID>& connectedShardID() const { return connectedShardID_.get(); }
  bool hasCompletedInitialServerUpload() const { return hasCompletedInitialServerUpload_.get(); }
  const std::optional<std::string>& provisionalPlayerDisplayName() const {
    return provisionalPlayerDisplayName_.get();
  }
  bool hasRegisteredPlayerOnServer() const { return hasRegisteredPlayerOnServer_.get(); }
  bool isShowingDisplayNamePrompt() const override { return isShowingDisplayNamePrompt_.get(); }
  bool canDismissDisplayNamePrompt() const override { return canDismissDisplayNamePrompt_.get(); }
  RegionDashboardTab selectedDashboardTab() const override { return selectedDashboardTab_.get(); }
  const std::vector<RegionShardEvent>& remoteShardFeed() const override { return remoteShardFeed_.get(); }
  int presenceRevision() const override { return presenceRevision_.get(); }
  bool isShardPullInProgress() const { return isShardPullInProgress_.get(); }
  bool hasRecentShardSyncError() const { return hasRecentShardSyncError_.get(); }
  int inFlightSyncCount() const { return inFlightSyncCount_.get(); }
  const std::optional<Date>& lastShardSyncedAt() const { return lastShardSyncedAt_.get(); }
  bool isBackendResetInProgress() const { return isBackendResetInProgress_.get(); }
  int currentNextMoveIndex() const { return currentNextMoveIndex_.get(); }

  // Plain state that screens touch.
  int activePourStepIndex() const override { return activePourStepIndex_; }
  void setActivePourStepIndex(int index) { activePourStepIndex_ = index; }
  bool cameraPreserveZoomOnRecenter() const { return cameraPreserveZoomOnRecenter_; }
  void setCameraPreserveZoomOnRecenter(bool preserve) { cameraPreserveZoomOnRecenter_ = preserve; }
  // Whether the newest recentre request keeps the zoom. The map consumes the
  // flag above; the region scene, syncing in its own time, reads this one.
  bool lastRecenterKeepsZoom() const override { return lastRecenterKeepsZoom_; }
  // Whether the newest recentre goes only as far as keeps the selected tile
  // in view (a first contact's move does).
  bool lastRecenterKeepsSelection() const { return lastRecenterKeepsSelection_; }
  // The region scene's camera kept over a trip through another layer.
  const std::optional<KeptRegionCamera>& keptRegionCamera() const override { return keptRegionCamera_; }
  void keepRegionCamera(const KeptRegionCamera& camera) { keptRegionCamera_ = camera; }
  int backendResetGeneration() const { return backendResetGeneration_; }
  // The view model's time source, for screens that show ages and expiries.
  const Clock& clock() const override { return *clock_; }

  // ---- Published state (write; observers run after the value is stored) ----
  void setStatusBanner(std::optional<std::string> text) override { statusBanner_.set(std::move(text)); }
  void setErrorBanner(std::optional<std::string> text) override { errorBanner_.set(std::move(text)); }
  void setActiveRangedTargeting(std::optional<RangedTargetingSession> session) {
    activeRangedTargeting_.set(std::move(session));
  }
  void setGameSettings(GameSettings settings) { gameSettings_.set(std::move(settings)); }
  // One member of the settings changed in place.
  template <class F>
  void modifyGameSettings(F&& change) {
    gameSettings_.modify(std::forward<F>(change));
  }
  void setPrivacySettings(PlayerPrivacySettings settings) { privacySettings_.set(std::move(settings)); }
  void setShowFPSCounter(bool show) { showFPSCounter_.set(show); }
  void setShowingPrivacySettingsSheet(bool showing) override { isShowingPrivacySettingsSheet_.set(showing); }
  void setShowingRegionSheet(bool showing) override { isShowingRegionSheet_.set(showing); }
  // The account sheet's Cancel: the pending region choice is dropped and the
  // sheet closes.
  void setShowingAccountLinkSheet(bool showing) { isShowingAccountLinkSheet_.set(showing); }
  // The display-name modal's close paths.
  void setShowingDisplayNamePrompt(bool showing) { isShowingDisplayNamePrompt_.set(showing); }
  void setCanDismissDisplayNamePrompt(bool can) { canDismissDisplayNamePrompt_.set(can); }
  void setShowsResourceIconsOnMap(bool show) { showsResourceIconsOnMap_.set(show); }
  void setAutoClaimUnderfootEnabled(bool enabled) { isAutoClaimUnderfootEnabled_.set(enabled); }
  void setCameraFollowingStride(bool following) { isCameraFollowingStride_.set(following); }
  void setInboxItems(std::vector<InboxItem> items) { inboxItems_.set(std::move(items)); }
  // The diplomacy and inbox sheets write their flags back when they close,
  // and the dashboard clears the two requests it takes on appearing.
  void setShowingDiplomacySheet(bool showing) override { isShowingDiplomacySheet_.set(showing); }
  void setShowingInboxSheet(bool showing) override { isShowingInboxSheet_.set(showing); }
  void setFocusedDiplomacyFactionID(std::optional<std::string> id) override {
    focusedDiplomacyFactionID_.set(std::move(id));
  }
  void setPreselectedTileForTrade(std::optional<HexCoordinate> c) override { preselectedTileForTrade_.set(c); }
  void setPendingWarDeclarationFactionID(std::optional<std::string> id) {
    pendingWarDeclarationFactionID_.set(std::move(id));
  }
  void setPendingWarAttack(std::optional<HexCoordinate> source, std::optional<HexCoordinate> target) {
    pendingWarAttackSource_.set(source);
    pendingWarAttackTarget_.set(target);
  }
  void setSelectedDashboardTab(RegionDashboardTab tab) override { selectedDashboardTab_.set(tab); }
  // The board's slingshot drag as the map reports it; the point is in the
  // window's points from its top-left corner.
  void setActiveDragSourceHex(std::optional<HexCoordinate> hex) { activeDragSourceHex_.set(hex); }
  void setActiveDragTargetHex(std::optional<HexCoordinate> hex) { activeDragTargetHex_.set(hex); }
  void setActiveDragCurrentPoint(QPointF point) { activeDragCurrentPoint_.set(point); }
  // The two selection fields as a screen's binding writes them.
  void assignSelection(std::optional<HexCoordinate> coordinate, std::optional<HexCoordinate> attackSource) {
    selectedCoordinate_.set(coordinate);
    selectedAttackSource_.set(attackSource);
  }

  // ---- Start-up ---------------------------------------------------------------
  // Applies the stored faction and avatar colours to the local player.
  void applySavedCustomizationColors();
  // Connects to and verifies the backend, then follows and pulls the home
  // shard; without a configured backend the live world is the local engine.
  void connectAndVerifyServer();
  // The live world's connection, pulls, realtime events, resets, feed and
  // presence.
  LiveWorldSync& liveWorldSync() { return *liveWorldSync_; }
  // Where the sync code reports the connection.
  void setServerBootState(ServerBootState state);
  // Stored data that could not be read or written, each reported once.
  const std::vector<std::string>& storageProblems() const { return storageAlerts_->problems(); }
  StorageAlerts* storageAlertsObject() { return storageAlerts_.get(); }
  // The server answered that it holds no row for this player. Only once a
  // later read agrees, and only after the stored keys were copied aside, is
  // the device reset; the player is told either way. True when it was reset.
  bool resetAfterServerLostPlayer(const std::string& statusMessage);
  // The server holds this player's row without a home: the same rule (a
  // second such read a polling tick later), the same copy, then the reset.
  // False (nothing reset) until then, or when the copy cannot be stored.
  bool resetAfterServerLostHome(const std::string& statusMessage);
  // A read found this player's row; one with a home base.
  void noteServerListsPlayer() { serverLossEvidence_.sawPresent(); }
  void noteServerRowHasHome() { serverHomeLossEvidence_.sawPresent(); }
  // The inbox item that says where the copy is; a later reset keeps it
  // while a copy is kept.
  static constexpr const char* keptAsideInboxTitle = "Your world was kept aside";
  // A large saved world is read in the background at start-up; the splash
  // stays until it is in place.
  bool isLoadingSavedWorld() const { return savedWorldLoader_ != nullptr; }
  QString savedWorldLoadingText() const;
  // Waits until the saved world handed over so far is stored, and reports
  // writes that failed.
  void waitForWorldSave();

  // ---- Presentation events ----------------------------------------------------
  void handlePresentationEvent(const GamePresentationEvent& event);
  // This view model's dispatcher, the same on every read.
  GameActionDispatcher& actionDispatcher() { return *dispatcher_; }
  // Adds a receiver of every presentation event the dispatcher records,
  // called after the earlier ones.
  void observePresentationEvents(std::function<void(const GamePresentationEvent&)> observer);
  // The dispatcher's recent events, oldest first.
  const std::deque<GamePresentationEvent>& recentPresentationEvents() const {
    return dispatcher_->recentPresentationEvents();
  }
  // The local player's id on the backend.
  std::string persistentRemotePlayerID() const override;
  // The device identity (made and stored on first need).
  std::string baseDeviceUUID() const;
  // The Game Center player id, only while signed in.
  std::optional<std::string> authenticatedGameCenterID() const;

  // ---- Online sync ------------------------------------------------------------
  // The canonical shard of the candidate while placing, else of the home base.
  HexShardID activeCanonicalShardID() const;
  OnlineSync& onlineSync() { return *onlineSync_; }

  // ---- Settings ---------------------------------------------------------------
  void applyGameSettingsSideEffects();
  MapLayerRenderProfile activeMapLayerProfile() const override;
  bool hasCustomAvatarColorwayOverride() const override { return localPlayer().avatarColorHex.has_value(); }
  // Light or dark; none follows the desktop.
  std::optional<AppThemeMode> preferredColorScheme() const;
  // The text scale the window applies for the HUD size setting.
  double preferredDynamicTypeScale() const override;
  bool isAuthorizedDeveloper() const override;
  void handleDeviceShakeForDeveloperTools();

  // ---- Camera -----------------------------------------------------------------
  void recenterCamera(GeoCoordinate at, bool preserveZoom);
  void setCameraPitch(double degrees);

  // ---- Banners ------------------------------------------------------------------
  void scheduleBannerDismissal();

  // ---- Screens' own feedback -----------------------------------------------------
  // The screens' own haptics, through the view model's service.
  HapticsPort& screenHaptics() const override { return *services_.haptics; }

  // ---- QML faces ------------------------------------------------------------
  Stage stage() const;
  int inGameMode() const;
  BootState bootState() const { return static_cast<BootState>(serverBootState_->kind); }
  QString bootMessage() const { return QString::fromStdString(serverBootState_->message); }
  bool hasStatusBanner() const { return statusBanner_->has_value(); }
  QString statusBannerText() const { return QString::fromStdString(statusBanner_->value_or("")); }
  bool hasErrorBanner() const { return errorBanner_->has_value(); }
  QString errorBannerText() const { return QString::fromStdString(errorBanner_->value_or("")); }
  int lastPlayedMode() const {
    return homeHubState_->lastPlayedMode ? static_cast<int>(*homeHubState_->lastPlayedMode) : -1;
  }
  QString localFactionColorHexText() const { return QString::fromStdString(localFactionColorHex()); }
  QString localAvatarColorHexText() const { return QString::fromStdString(localAvatarColorHex()); }
  int accountLinkSheetModeValue() const { return static_cast<int>(accountLinkSheetMode_.get()); }
  MapCameraHUDState* cameraHUDStateObject() const { return cameraHUDState_.get(); }
  int themeModeValue() const { return static_cast<int>(themeMode_.get()); }
  int mapLayerModeValue() const { return static_cast<int>(mapLayerMode_.get()); }

  Q_INVOKABLE QString continueSubtitleText(int mode) const;
  Q_INVOKABLE void launchMode(int mode) { launchGameMode(static_cast<GamePlayMode>(mode)); }
  Q_INVOKABLE void startFreshMode(int mode) { startFreshSoloMode(static_cast<GamePlayMode>(mode)); }

  // ---- Display names (the display-name modal) -----------------------------------
  // The settings family's checks and confirmations set `displayNameStatus`
  // to NameChecking, then to its answer, with the normalised name, the
  // validator's message or the failure's text in `displayNameStatusText`.
  // Only the latest request's answer is shown.
  // Closes the prompt when it may be closed without choosing.
  void dismissDisplayNamePrompt();
  int displayNameStatus() const { return displayNameStatus_; }
  QString displayNameStatusText() const { return displayNameStatusText_; }
  QString suggestedPlayerDisplayNameText() const;

  // ---- Shard feed (fetched through the inbox family) -----------------------------
  // When the last fetch of the feed started.
  Date lastShardFeedFetchDate() const { return lastShardFeedFetchDate_; }

  // ==== Location, taps, placement, camera, banners and derived state =========
  // Members of the game_view_model_location/_taps/_placement/_camera/_banners
  // families, which run the logic of tap_router, home_base_placement,
  // camera_requests, location_update_handler, tile_bookmarks and
  // derived_view_state on this view model (through ViewCoreHostAdapter).
  // Reads never store a tile.
  std::optional<GeoCoordinate> playerGPSLocation() const;
  std::optional<double> playerHeading() const;
  std::optional<StrideSession> activeStride() const override;
  bool isStrideActive() const override { return activeStride().has_value(); }
  bool canStartStride() const { return !isStrideActive(); }
  std::optional<HexTile> underfootTile() const;
  bool canClaimUnderfootTile() const override;

  void handleMapTap(GeoCoordinate at);
  // A keyboard step or a region-scene tap.
  void handleHexTap(HexCoordinate hex);
  void selectTile(HexCoordinate hex);
  // The region scene's press: information without arming a command.
  void peekTile(HexCoordinate hex);
  std::optional<HexTile> selectedTile() const override;
  bool canLiftTile(const HexTile& tile);
  bool isAdjacentToSelected(HexCoordinate hex);
  bool canClaimSelectedTile() const override;
  std::int64_t distanceToOwnedRegion(HexCoordinate hex) const override;

  HexTile candidateHomeTilePreview() const override;
  static GeoCoordinate defaultFallbackAnchorCoordinate();

  // Clears both banners once their shared wait is over on the view model's
  // clock (the dismissal timer calls it; tests on a manual clock too).
  void dismissBannersIfDue();
  std::vector<TileBookmark> bookmarkedTiles() const override { return derivedViewState().bookmarkedTiles; }
  std::optional<TileBookmark> bookmark(HexCoordinate at) const override { return engine_->bookmark(at); }
  // Recomputed at most once per published batch.
  const DerivedViewState& derivedViewState() const override;
  const BoardTileList& visibleTiles() const override { return derivedViewState().visibleTiles; }
  ShardSyncStatus shardSyncStatus() const override;
  // Reads the backend client's connection state again; the client's own
  // threads ask for it whenever a websocket goes up or down.
  void refreshServiceConnectionState();
  bool isAnyOverlayOrSheetPresented() const override;
  MapCovers mapCovers() const;
  ResourceBundle localResources() const override { return derivedViewState().localResources; }
  const BoardTileList& localOwnedTiles() const override { return derivedViewState().localOwnedTiles; }
  std::string effectivePlayerDisplayName();
  bool hasChosenDisplayName() const { return chosenPlayerDisplayName_->has_value(); }
  bool isServerConnected() const override { return serverBootState_->kind == ServerBootState::Kind::connected; }
  // Where the gameplay commands, mode hooks and sync writes plug in; the
  // view model's own command layer by default, null leaves them inert. Not
  // owned.
  void setViewCoreCommands(ViewCoreCommands* commands) { viewCoreCommands_ = commands; }

  // ==== end of the location, taps, placement, camera and banners block ========

  // ---- Commands: tiles, structures, units, ranged, diplomacy, tactics, reinforcement
  // The command layer (app/viewmodel/commands/) on this view model: the
  // roads to the engine, the turn check and the families behind the
  // invokables below. Defined in game_view_model_commands.cpp.
  GameCommands& commands() const { return *commands_; }
  // Where the online sync plugs in its backend writes; null for none. Not owned.
  void setCommandSync(CommandSyncPort* sync) { commandHost_->setSync(sync); }
  void performEngineAction(const GameAction& action, const std::string& successBanner);
  std::optional<GameCommandEnvelope> dispatchOptimisticAction(const GameAction& action,
                                                              const std::string& successBanner);
  // One firing of the turn timer; the turns it ran.
  std::int64_t runTurnCheck();
  const QTimer* turnCheckTimer() const { return turnCheckTimer_.get(); }
  // Replaces the running turn timer.
  void restartRealTimeTurnTimer() { startRealTimeTurnTimer(); }
  using TacticalMove = tilora::app::TacticalMove;
  std::vector<TacticalMove> availableTacticalMoves() { return commands_->tactics().availableTacticalMoves(); }
  // What a command from `from` onto `to` would do (a ranged shot, or the
  // rules' move with its refusal), read as taps, drags and the board read
  // it; stores no tile.
  TileMoveIntent moveIntent(HexCoordinate from, HexCoordinate to) { return commands_->tiles().moveIntent(from, to); }

  // The screens' faces. Enumerations travel as their numeric values (an
  // unknown value does nothing); coordinates as q, r. Commands the rules may
  // refuse by throwing show the refusal in the error banner here.


  // The forecast of an attack on the selected tile from its active source.
  std::optional<CombatOddsPreview> combatOddsForSelectedTarget();
  // ---- end of the commands block

  // ---- Commands: resets and computer factions ----
  // Defined in game_view_model_{device_reset,developer_tools,computer_factions}
  // .cpp with their helpers in commands/; walks, the inbox, safety and the
  // settings are their families' own (walk(), inbox(), safety(), settings()).

  // Device reset: back to a fresh install (stored keys, engine, settings,
  // inbox, panels, connection), then home-base placement again.
  void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity);
  // Where the account sign-in and the online sync plug into a reset (the
  // live world sync by default; null puts it back). Not owned.
  void setDeviceResetHooks(DeviceResetHooks* hooks);

  // Computer factions on demand and the first meeting with a rival.
  void triggerAIRivalActions();
  void checkAndTriggerFirstContactCameraPan();

  // A player's name as the privacy choices let this player see it.
  std::string effectiveDisplayName(const std::string& playerID) const override;
  // ---- end of the resets and computer factions block ----


  // ---- Modes: hub, account link, onboarding, isolated sessions ----
  // Defined in app/viewmodel/modes/ (hub_navigation, account_link_outcome,
  // live_world_backup) and game_view_model_onboarding.cpp; the operations
  // on this state are the modes family's (modes()).

  // Hub navigation. The hub's mode rows, its continue card and the game
  // screen's menu call these; the mode entries below call back into them.
  // Leaves the running mode (saving it) or the live world for the hub.
  Q_INVOKABLE void returnToHomeHub() override;
  // The stored hub state (the older key when the current one is missing);
  // the empty state when nothing stored decodes.
  static HomeHubState loadPersistedHomeHubState(PreferenceStore& from);
  // The online modes' hub entries are declared with the online modes below.

  // Guest identity.
  // "player-" and the device identity; worked out on every read.
  std::string deviceGuestPlayerID() const override;

  // Onboarding: the program-wide flags and the progress kept in the engine.
  OnboardingFlags& onboardingUI() const { return *services_.program.onboardingUI; }
  bool isShowingOnboardingFlow() const override { return onboardingUI().isShowingFlow(); }
  void setShowingOnboardingFlow(bool showing) override;
  // Always false while the overlay is switched off program-wide.
  bool isShowingTutorialOverlay() const;
  void setShowingTutorialOverlay(bool showing);
  const OnboardingState& onboardingState() const override { return engine_->onboardingState(); }
  std::optional<Playstyle> selectedPlaystyle() const { return onboardingState().selectedPlaystyle; }
  const std::vector<StarterQuest>& activeStarterQuests() const { return onboardingState().starterQuests; }
  TutorialStep currentTutorialStep() const { return onboardingState().tutorial.currentStep; }
  double tutorialProgressFraction() const { return onboardingState().tutorial.progressFraction(); }
  bool isTutorialCompleted() const { return currentTutorialStep() == TutorialStep::completed; }
  // Computed anew on every read around the candidate hex.
  std::vector<SafeOriginOption> availableSafeOrigins() const override;

  // Isolated sessions: the live world kept aside while a mode owns the engine.
  // Takes the backup only while none is held, so restarts, switches and
  // resumed slots keep the live world that was there first.
  void captureLiveWorldBackupIfNeeded();
  // Any of the six mode sessions is set (the tutorial counts).
  bool isLocalIsolatedSession() const override;
  bool isAnySoloModeActive() const override;
  const std::optional<TutorialLiveWorldBackup>& tutorialLiveWorldBackup() const { return tutorialLiveWorldBackup_; }
  // Clears what must not leak from a previous world into a new scenario.
  void resetSoloTransientUIState();
  // Every mode's session gone (the live world's own state untouched).
  void clearModeSessions();
  // Aiming, the attack source, the game's sheets and prompts and the error
  // banner closed.
  void closeTransientSheets();
  // The centre of the hex holding `point` on the grid anchored at its
  // quarter-degree latitude and longitude 0.
  static GeoCoordinate snappedToGlobalGrid(GeoCoordinate point);
  // The name and colour a scenario is built for: the backed-up live
  // player's when there is one, else the engine's local player's.
  using ScenarioIdentity = ModesState::ScenarioIdentity;
  ScenarioIdentity scenarioLocalIdentity() const;
  // The common installation of a solo world on the engine (the caller has
  // reset the transient state and sets the mode session afterwards).
  // `selection` is the selected hex and the gesture core's focus.
  void installSoloScenario(const GameWorldSnapshot& snapshot, std::map<std::string, AIFaction> aiFactions,
                           GeoCoordinate anchor, MapLayerMode layer, std::optional<HexCoordinate> selection);
  // A mode's screen comes up: the mode is active, remembered as the last
  // played, and shown.
  void showModeInGame(GamePlayMode mode);
  // ---- end of the modes block: hub, account link, onboarding, isolated sessions

  // ---- Modes: tutorial, battle, adventure, sandbox ----
  // The tutorial and the solo modes are the modes family's (modes()); their
  // sessions stay here.
  bool isTutorialInstanceActive() const { return interactiveTutorialSession_->has_value(); }
  bool isSoloBattleActive() const { return soloBattleSession_->has_value(); }
  bool isSoloAdventureActive() const { return soloAdventureSession_->has_value(); }
  bool isSoloSandboxActive() const { return soloSandboxSession_->has_value(); }

 private:
  void quietQuickPourExit();
  // Leaving any isolated session: no sheet, aim or attack source of the mode
  // stays up over the world that comes back.
  void closeIsolatedSessionOverlays();
  // Puts the held live-world backup back into the engine and the stored
  // fields; false when none is held.
  bool takeBackLiveWorldBackup();

 public:
  // ---- end of the modes block: tutorial, battle, adventure, sandbox
  // ---- Modes: online matchmaking and seasonal eras
  // The operations are the modes family's (modes()); the state they share
  // with the screens stays here, read in app/viewmodel/modes/online_mode_faces
  // .cpp. Server texts (room, player and era names) are plain text.

  // The text that says the online modes cannot reach a server; none while a
  // backend is configured.
  std::optional<std::string> onlineModesNotice() const override;
  void setShowingMatchmakingLobbySheet(bool showing);
  void setShowingSeasonalEraHubSheet(bool showing);
  // Whether the local player hosts the active room (false without one).
  bool isActiveLobbyRoomHost() const override;
  bool isOnlineMatchmakingActive() const { return onlineMatchmakingSession_->has_value(); }
  // The era the hub features: the first active one, else the first listed.
  std::optional<SeasonalEraDefinition> seasonalEraHubTarget() const override;
  bool isSeasonalEraActive() const { return seasonalEraSession_->has_value(); }

  // The screens' reading: regions travel as their case index, records as
  // maps of their JSON fields (plus a room's "openSeats" and
  // "hostDisplayName", a session's "isFinished" and "dominationTargetTiles").
  QVariantList openMatchmakingMatchesList() const;
  QVariant activeLobbyMatchMap() const;
  QVariant onlineMatchmakingSessionMap() const;
  QVariantList availableSeasonalErasList() const;
  QVariantList activeEraStandingsList() const;
  QVariantList localEraAwardsList() const;
  QVariant seasonalEraSessionMap() const;
  QVariant seasonalEraHubTargetMap() const;
  QString onlineModesErrorText() const { return QString::fromStdString(onlineModesError_->value_or("")); }
  QString onlineModesNoticeText() const { return QString::fromStdString(onlineModesNotice().value_or("")); }
  int preferredRegionValue() const;

 private:
  MatchmakingRegionPreference preferredMatchmakingRegion() const;

 public:
  // ---- end of the modes block: online matchmaking and seasonal eras

 Q_SIGNALS:
  // (`fieldPublished`, every published assignment, is GameViewState's.)
  void stateVersionChanged();
  void presenceRevisionChanged();
  void stageChanged();
  void bootStateChanged();
  void statusBannerChanged();
  void errorBannerChanged();
  void sheetsChanged();
  void developerModeChanged();
  void placingHomeBaseChanged();
  void savedWorldLoadingChanged();
  void cameraChanged();
  void appearanceChanged();
  void inboxChanged();
  // The onboarding flow's flag, also when the shared state was written
  // directly, and any other change of the onboarding progress or flags.
  void onboardingFlowChanged();
  void onboardingChanged();
  // Requests the backend would receive; counted so the shell can be tested.
  void shardSyncRequested();
  void playerSyncRequested();
  void displayNameStatusChanged();
  // Any field of the online modes (sheets, lists, rooms, sessions, loading).
  void onlineModesChanged();

 private:
  void fieldAssigned(ViewField field) override;
  void bumpStateVersion();
  void setStage(AppNavigationStage stage);
  void showBanner(std::string text);
  void tapHaptic();
  void syncPlayerStateToServer();
  std::string standByColor(const char* key) const;
  // Runs a preference write; a failed one is reported once and dropped.
  void writePreference(const char* what, const std::function<void()>& write);
  void reportProblem(StorageProblem kind, std::string problem);
  bool resetKeepingCopy(const std::string& statusMessage, const std::string& reason, const std::string& told);
  // What puts the world back after a fault at one of Qt's entry points.
  std::function<void()> keepWorldForFault();
  // The saved world's writes that ended since the last look.
  void collectWorldSaveOutcome();
  // Shows the answer of request `request` unless a later one was asked.
  void showDisplayNameAnswer(int request, const DisplayNameAvailabilityStatus& answer);

  // Start-up and its steps.
  void startUp();
  void readDisplayNames();
  void readAppearance();
  void readGameSettings();
  void restoreSavedWorldOrPreparePlacement();
  // After a copy or a kept-aside world was put back under the stored keys:
  // the world is read again as a start-up reads it, and nothing pending on
  // the world of before (optimistic marks, the dispatcher's rollbacks) stays.
  void reloadWorldFromStore();
  // Putting back a copy taken before a reset (the stored keys, then the
  // world and settings read again from them) or a saved world kept aside
  // (the world played now is copied aside first); the settings family asks.
  bool restoreResetBackup(const std::string& key);
  bool restoreSetAsideWorld(const std::string& key);
  // What follows the saved world's restore at start-up.
  void finishStartUp();
  // Starts reading a large saved world off the GUI thread; false when the
  // world is small (or there is none) and is read in place.
  bool startLoadingSavedWorldInBackground();
  void finishLoadingSavedWorld(const std::shared_ptr<SavedWorldReadOutcome>& outcome, const std::string& source);
  void applySavedWorld(std::optional<GameWorldSnapshot> snapshot);
  // The key the saved world is read from; reports worlds the store itself
  // could not read.
  std::string savedWorldSource();
  // The read world, or nothing: an unreadable one is kept aside first.
  std::optional<GameWorldSnapshot> acceptSavedWorld(SavedWorldReadOutcome&& outcome, const std::string& source);
  void startLocation();
  std::optional<GameWorldSnapshot> loadPersistedSnapshot();
  void saveWorldSnapshot();
  std::vector<InboxItem> loadInboxItems();
  void saveInboxItems();
  // A mend that moved the saved world, told in the inbox once it is read.
  void deliverSavedWorldNotice();
  void saveHomeHubState();
  void classifyVisibleTilesGeography();
  void startRealTimeTurnTimer();
  void startMultiplayerServices();
  void startPresenceHeartbeat();
  void observeLinkedAccount();
  void cancelRangedTargeting();

  // Observers of published fields.
  void didSetGameSettings();
  void didSetPrivacySettings();
  void didSetThemeMode();
  void didSetMapLayerMode();
  void didSetShowFPSCounter();
  void didSetMirroredFlag(ViewField field);
  void didSetInboxItems();
  void didSetPendingWarDeclarationFactionID();
  void didSetModeSession();
  // Files in the inbox what the local engine logged since the mark, while it
  // played the world on its own.
  void fileLocalWorldEvents(const std::optional<UUID>& mark);

  // Location, placement (filled in by their families).
  void handleInitialLocationFix(const LocationFix& fix);
  void handleLocationEnteredHexSample(const LocationSample& sample);
  void rebuildPlacementPreviewTiles();

  // ---- How the view model was built -----------------------------------------
  PreferenceStore* preferences_;
  const Clock* clock_;
  ViewModelServices services_;
  SoloSaveStore soloStore_;
  // The view model's own, with room for 32 unconfirmed commands and 128
  // recent events; each event goes to the observers in order of
  // registration.
  std::unique_ptr<GameActionDispatcher> dispatcher_;
  std::vector<std::function<void(const GamePresentationEvent&)>> presentationObservers_;
  std::unique_ptr<StorageAlerts> storageAlerts_;
  // What the families are handed of this view model's state.
  friend class FamilyStateAdapter;
  FamilyStateAdapter familyState_{*this};
  friend class StructureStateAdapter;
  StructureStateAdapter structureState_{*this};
  friend class RangedStateAdapter;
  RangedStateAdapter rangedState_{*this};
  friend class TileStateAdapter;
  TileStateAdapter tileState_{*this};
  friend class CameraStateAdapter;
  CameraStateAdapter cameraState_{*this};
  friend class DiplomacyStateAdapter;
  DiplomacyStateAdapter diplomacyState_{*this};
  friend class ModesStateAdapter;
  ModesStateAdapter modesState_{*this};
  // Children of this object, built first.
  TileSurface* tileSurface_;
  StructureSurface* structureSurface_;
  RangedSurface* rangedSurface_;
  DiplomacySurface* diplomacySurface_;
  InboxSurface* inboxSurface_;
  ModesSurface* modesSurface_;
  SafetySurface* safetySurface_;
  SettingsSurface* settingsSurface_;
  CameraSurface* cameraSurface_;
  WalkSurface* walkSurface_;
  ServerLossEvidence serverLossEvidence_;
  ServerLossEvidence serverHomeLossEvidence_;

  // ---- Owned engine and services ----------------------------------------------
  std::unique_ptr<GameWorldEngine> engine_;
  std::unique_ptr<LocationManagerPort> locationManager_;
  std::unique_ptr<GeographyClassifierPort> geographyClassifier_;
  std::unique_ptr<MapCameraHUDState> cameraHUDState_;
  std::unique_ptr<InteractionStatePort> interactionStateMachine_;
  std::unique_ptr<BoardAnimationPort> hexBoardAnimationEngine_;

  // ==== Location, taps, placement, camera, banners: their own state ============
  friend class ViewCoreHostAdapter;
  friend class CommandHostAdapter;
  ViewCoreHostAdapter coreHost_{*this};
  ViewCoreHostAdapter& readingHost() const;
  ViewCoreCommands* viewCoreCommands_ = nullptr;
  BannerDismissal bannerDismissal_{*clock_};
  // Filled by the const read of the derived state.
  mutable DerivedViewStateCache derivedViewStateCache_;

  // ---- Navigation, hub and play modes -------------------------------------------
  Published<AppNavigationStage> navigationStage_{*this, ViewField::navigationStage, appNavigationStage::Splash{}};
  Published<HomeHubState> homeHubState_{*this, ViewField::homeHubState};
  Published<GamePlayMode> activeGameMode_{*this, ViewField::activeGameMode, GamePlayMode::onlineInfinite};
  Published<bool> hasEnteredGameOnce_{*this, ViewField::hasEnteredGameOnce, false};

  // ---- Play-mode state and online-mode lists --------------------------------------
  Published<std::optional<InteractiveTutorialSession>> interactiveTutorialSession_{
      *this, ViewField::interactiveTutorialSession};
  Published<std::optional<SoloBattleSession>> soloBattleSession_{*this, ViewField::soloBattleSession};
  Published<std::optional<SoloAdventureSession>> soloAdventureSession_{*this, ViewField::soloAdventureSession};
  Published<std::optional<SoloSandboxSession>> soloSandboxSession_{*this, ViewField::soloSandboxSession};
  Published<SoloAdventureProgress> soloAdventureProgress_{*this, ViewField::soloAdventureProgress,
                                                          soloStore_.loadAdventureProgress()};
  Published<std::map<GamePlayMode, std::string>> soloSaveSummaries_{*this, ViewField::soloSaveSummaries};
  std::optional<TutorialLiveWorldBackup> tutorialLiveWorldBackup_;
  Published<std::optional<OnlineMatchmakingSession>> onlineMatchmakingSession_{*this,
                                                                               ViewField::onlineMatchmakingSession};
  Published<std::optional<SeasonalEraSession>> seasonalEraSession_{*this, ViewField::seasonalEraSession};
  Published<bool> isShowingMatchmakingLobbySheet_{*this, ViewField::isShowingMatchmakingLobbySheet, false};
  Published<bool> isShowingSeasonalEraHubSheet_{*this, ViewField::isShowingSeasonalEraHubSheet, false};
  Published<std::vector<MatchmakingMatchRecord>> openMatchmakingMatches_{*this, ViewField::openMatchmakingMatches};
  Published<std::optional<MatchmakingMatchRecord>> activeLobbyMatch_{*this, ViewField::activeLobbyMatch};
  Published<bool> isLoadingOnlineModes_{*this, ViewField::isLoadingOnlineModes, false};
  Published<std::optional<std::string>> onlineModesError_{*this, ViewField::onlineModesError};
  Published<std::vector<SeasonalEraDefinition>> availableSeasonalEras_{
      *this, ViewField::availableSeasonalEras,
      std::vector<SeasonalEraDefinition>{SeasonalEraDefinition::defaultSeasonOne(clock_->now()),
                                         SeasonalEraDefinition::defaultFoundersArchive(clock_->now())}};
  Published<std::vector<SeasonalEraStanding>> activeEraStandings_{*this, ViewField::activeEraStandings};
  Published<std::vector<SeasonalEraAward>> localEraAwards_{*this, ViewField::localEraAwards};

  // ---- Home-base placement and camera -----------------------------------------------
  Published<bool> isPlacingHomeBase_{*this, ViewField::isPlacingHomeBase, true};
  bool hasUserManuallyPickedHomeBaseCandidate_ = false;
  Published<GeoCoordinate> anchorCoordinate_{*this, ViewField::anchorCoordinate, fallbackHexCentre()};
  Published<MapCameraPosition> cameraPosition_{*this, ViewField::cameraPosition,
                                               MapCameraPosition{fallbackHexCentre(), 0.0045, 0.0045}};
  Published<HexCoordinate> candidateHomeBaseHex_{*this, ViewField::candidateHomeBaseHex, 0, 0};
  Published<std::vector<HexTile>> placementPreviewTiles_{*this, ViewField::placementPreviewTiles};
  Published<int> cameraRecenterTrigger_{*this, ViewField::cameraRecenterTrigger, 0};
  Published<GeoCoordinate> cameraTargetCoordinate_{*this, ViewField::cameraTargetCoordinate, fallbackHexCentre()};
  bool cameraPreserveZoomOnRecenter_ = false;
  bool lastRecenterKeepsZoom_ = false;
  bool nextRecenterKeepsSelection_ = false;
  bool lastRecenterKeepsSelection_ = false;
  std::optional<KeptRegionCamera> keptRegionCamera_;
  Published<int> cameraResetNorthTrigger_{*this, ViewField::cameraResetNorthTrigger, 0};
  Published<int> cameraPitchToggleTrigger_{*this, ViewField::cameraPitchToggleTrigger, 0};
  Published<double> preferredCameraPitch_{*this, ViewField::preferredCameraPitch, defaultCameraPitch};

  // ---- Selection, drag and targeting -------------------------------------------------
  Published<std::optional<HexCoordinate>> selectedCoordinate_{*this, ViewField::selectedCoordinate};
  Published<std::optional<HexCoordinate>> selectedAttackSource_{*this, ViewField::selectedAttackSource};
  Published<std::int64_t> committedLRForAttack_{*this, ViewField::committedLRForAttack, 1};
  int activePourStepIndex_ = 0;
  Published<std::optional<HexCoordinate>> activeDragSourceHex_{*this, ViewField::activeDragSourceHex};
  Published<std::optional<HexCoordinate>> activeDragTargetHex_{*this, ViewField::activeDragTargetHex};
  Published<QPointF> activeDragCurrentPoint_{*this, ViewField::activeDragCurrentPoint, 0.0, 0.0};
  Published<std::optional<RangedTargetingSession>> activeRangedTargeting_{*this, ViewField::activeRangedTargeting};

  // ---- Banners and sheet flags ------------------------------------------------------
  Published<std::optional<std::string>> statusBanner_{*this, ViewField::statusBanner};
  Published<std::optional<std::string>> errorBanner_{*this, ViewField::errorBanner};
  Published<bool> isShowingRegionSheet_{*this, ViewField::isShowingRegionSheet, false};
  Published<bool> isShowingSettingsSheet_{*this, ViewField::isShowingSettingsSheet, false};
  Published<bool> isShowingDeveloperToolsSheet_{*this, ViewField::isShowingDeveloperToolsSheet, false};
  Published<bool> isShowingDiplomacySheet_{*this, ViewField::isShowingDiplomacySheet, false};
  Published<std::optional<std::string>> focusedDiplomacyFactionID_{*this, ViewField::focusedDiplomacyFactionID};
  Published<bool> isShowingInboxSheet_{*this, ViewField::isShowingInboxSheet, false};
  Published<bool> isShowingPrivacySettingsSheet_{*this, ViewField::isShowingPrivacySettingsSheet, false};
  Published<bool> isShowingAccountLinkSheet_{*this, ViewField::isShowingAccountLinkSheet, false};

  // ---- Account and privacy ------------------------------------------------------------
  Published<AccountLinkSheetMode> accountLinkSheetMode_{*this, ViewField::accountLinkSheetMode,
                                                        AccountLinkSheetMode::linkEmail};
  Published<std::optional<AccountRegionConflict>> pendingAccountConflict_{*this, ViewField::pendingAccountConflict};
  Published<std::optional<HexCoordinate>> reportingTileCoordinate_{*this, ViewField::reportingTileCoordinate};
  Published<PlayerPrivacySettings> privacySettings_{*this, ViewField::privacySettings,
                                                    PlayerPrivacySettings::defaults()};

  // ---- Settings and services --------------------------------------------------------------
  Published<GameSettings> gameSettings_{*this, ViewField::gameSettings};
  bool isSyncingGameSettings_ = false;
  Published<std::unique_ptr<SafetyModerationService>> safetyService_{
      *this, ViewField::safetyService,
      std::make_unique<SafetyModerationService>(std::vector<TileReport>{},
                                                std::map<HexCoordinate, UnsafePhysicalZoneReport>{},
                                                std::set<std::string>{}, *clock_)};
  Published<GPSSpoofDetector> spoofDetector_{*this, ViewField::spoofDetector};
  StrideGPSFilter strideGPSFilter_{0.28};
  Published<NotificationPort*> notificationService_{*this, ViewField::notificationService, services_.notifications};
  Published<std::optional<LocationValidationResult>> lastLocationValidationResult_{
      *this, ViewField::lastLocationValidationResult};

  // ---- War confirmation and trade preselection ----------------------------------------------
  Published<bool> isShowingDeclareWarConfirmation_{*this, ViewField::isShowingDeclareWarConfirmation, false};
  Published<std::optional<std::string>> pendingWarDeclarationFactionID_{*this,
                                                                        ViewField::pendingWarDeclarationFactionID};
  Published<std::optional<HexCoordinate>> pendingWarAttackSource_{*this, ViewField::pendingWarAttackSource};
  Published<std::optional<HexCoordinate>> pendingWarAttackTarget_{*this, ViewField::pendingWarAttackTarget};
  Published<std::optional<HexCoordinate>> preselectedTileForTrade_{*this, ViewField::preselectedTileForTrade};

  // ---- Inbox and display flags ------------------------------------------------------------
  Published<std::vector<InboxItem>> inboxItems_{*this, ViewField::inboxItems};
  Published<int> unreadInboxCount_{*this, ViewField::unreadInboxCount, 0};
  Published<bool> showsResourceIconsOnMap_{*this, ViewField::showsResourceIconsOnMap, true};
  Published<AppThemeMode> themeMode_{*this, ViewField::themeMode, AppThemeMode::dark};
  Published<MapLayerMode> mapLayerMode_{*this, ViewField::mapLayerMode, MapLayerMode::hybrid};
  Published<bool> showFPSCounter_{*this, ViewField::showFPSCounter, false};
  Published<int> stateVersion_{*this, ViewField::stateVersion, 0};
  Published<bool> isAutoClaimUnderfootEnabled_{*this, ViewField::isAutoClaimUnderfootEnabled, true};
  Published<bool> isCameraFollowingStride_{*this, ViewField::isCameraFollowingStride, true};

  // ---- Multiplayer status and boot --------------------------------------------------------
  std::shared_ptr<SupabaseGameServiceClient> serviceClient_;
  // Follows serviceClient_'s connection state so that what shows it is told
  // when it changes; set on the GUI thread only.
  Published<SupabaseConnectionState> serviceConnectionState_{*this, ViewField::serviceConnectionState};
  // The view model as the client's observer reaches it: cleared on
  // destruction, read on the GUI thread only.
  std::shared_ptr<GameViewModel*> connectionWatch_ = std::make_shared<GameViewModel*>(this);
  void watchServiceConnection();
  GameCenterPort* const gameCenter_ = services_.gameCenter;
  Published<std::string> multiplayerStatus_{*this, ViewField::multiplayerStatus, "Connecting..."};
  Published<bool> isMultiplayerActive_{*this, ViewField::isMultiplayerActive, false};
  Published<std::optional<HexShardID>> connectedShardID_{*this, ViewField::connectedShardID};
  Published<ServerBootState> serverBootState_{*this, ViewField::serverBootState,
                                              ServerBootState::connecting("Connecting to Tilora server...")};
  Published<bool> hasCompletedInitialServerUpload_{*this, ViewField::hasCompletedInitialServerUpload, false};

  // ---- Display names -------------------------------------------------------------------------
  Published<std::optional<std::string>> chosenPlayerDisplayName_{*this, ViewField::chosenPlayerDisplayName};
  Published<std::optional<std::string>> provisionalPlayerDisplayName_{*this,
                                                                      ViewField::provisionalPlayerDisplayName};
  Published<bool> hasRegisteredPlayerOnServer_{*this, ViewField::hasRegisteredPlayerOnServer, false};
  Published<bool> isShowingDisplayNamePrompt_{*this, ViewField::isShowingDisplayNamePrompt, false};
  Published<bool> canDismissDisplayNamePrompt_{*this, ViewField::canDismissDisplayNamePrompt, false};

  // ---- Dashboard, developer mode, shard feed and presence -----------------------------------
  Published<RegionDashboardTab> selectedDashboardTab_{*this, ViewField::selectedDashboardTab,
                                                      RegionDashboardTab::myRegion};
  Published<bool> isDeveloperModeUnlocked_{*this, ViewField::isDeveloperModeUnlocked, false};
  Published<std::vector<RegionShardEvent>> remoteShardFeed_{*this, ViewField::remoteShardFeed};
  Published<int> presenceRevision_{*this, ViewField::presenceRevision, 0};

  // ---- Sync and presence bookkeeping --------------------------------------------------------
  Published<bool> isShardPullInProgress_{*this, ViewField::isShardPullInProgress, false};
  bool isShardPullActive_ = false;
  Published<bool> hasRecentShardSyncError_{*this, ViewField::hasRecentShardSyncError, false};
  Published<int> inFlightSyncCount_{*this, ViewField::inFlightSyncCount, 0};
  Published<std::optional<Date>> lastShardSyncedAt_{*this, ViewField::lastShardSyncedAt};
  Published<bool> isBackendResetInProgress_{*this, ViewField::isBackendResetInProgress, false};
  int backendResetGeneration_ = 0;
  std::optional<QFuture<void>> activeResetTask_;
  std::optional<QMetaObject::Connection> accountLinkCancellable_;
  std::unique_ptr<QTimer> presenceHeartbeatTask_;
  std::vector<QMetaObject::Connection> presenceActivityObservers_;
  bool isAppActiveForPresence_ = true;
  Date lastShardFeedFetchDate_ = Date::distantPast();
  Date lastPlayerPullDate_ = Date::distantPast();
  std::map<HexShardID, Date> lastRaiderServerTickByShard_;
  std::map<std::int64_t, std::set<HexCoordinate>> inFlightOptimisticCoordinates_;
  std::map<HexCoordinate, Date> recentlyAcknowledgedCoordinates_;
  std::map<std::string, RecentDiplomacyChange> recentlyMutatedDiplomacy_;

  // ---- Geography refresh
  // The refresh's view of this view model; late classifier answers reach it
  // only while the view model lives.
  friend class ViewModelGeographyHost;
  std::shared_ptr<GeographyRefreshHost> geographyRefreshHost_;
  // ---- end of the geography refresh block

  // ---- Timers, tasks and the move hint ----------------------------------------------------
  std::unique_ptr<QTimer> turnCheckTimer_;
  // What the checks of a catch-up are told against, as the world stood when
  // it began: its news so far and the hordes at the border.
  struct TurnCatchUpNews {
    std::optional<UUID> mark;
    std::map<std::string, HexCoordinate> bordering;
  };
  std::optional<TurnCatchUpNews> turnCatchUpNews_;
  std::unique_ptr<QTimer> bannerDismissTask_;
  bool pendingCenterOnUserGPS_ = false;
  std::optional<UUID> lastHandledRaiderEventID_;
  Published<int> currentNextMoveIndex_{*this, ViewField::currentNextMoveIndex, 0};

  int connectGeneration_ = 0;
  // The device identity when it could not be stored: one per run.
  mutable std::optional<std::string> unstoredDeviceIdentity_;
  int displayNameStatus_ = NameIdle;
  QString displayNameStatusText_;
  // Numbers the modal's requests; an answer to an older one is not shown.
  int displayNameRequest_ = 0;
  // ---- Commands: their host and the installed layer ---------------------------
  std::unique_ptr<CommandHostAdapter> commandHost_ = std::make_unique<CommandHostAdapter>(*this);
  std::unique_ptr<GameCommands> commands_ = std::make_unique<GameCommands>(*commandHost_);
  // The roads that write the engine directly: the view model's own.
  CommandContext& commandContext() { return commands_->context(); }
  // ---- Online sync: its host and the sync itself, installed as the commands' port
  friend class ViewModelSyncHost;
  std::unique_ptr<ViewModelSyncHost> syncHost_;
  std::unique_ptr<OnlineSync> onlineSync_;

  // The stored world did not read and could not be kept aside: this run
  // must not write over it.
  bool worldSaveBlocked_ = false;
  std::optional<std::string> savedWorldNotice_;
  // ---- Saving, walks, factions, inbox, safety, reset, developer: own state ----
  DeviceResetHooks* deviceResetHooks_ = nullptr;
  // ---- Live world sync: its host and the sync (after the shared sync host)
  friend class ViewModelLiveWorldHost;
  std::unique_ptr<ViewModelLiveWorldHost> liveWorldHost_;
  std::unique_ptr<LiveWorldSync> liveWorldSync_;
  // Lets the command tests put a play-mode session in place before the
  // modes' own entry points exist; defined by the tests only.
  friend struct IsolatedSessionTestAccess;
  // Lets the sync tests stand in for the connection, which turns
  // multiplayer on; defined by the tests only.
  friend struct SyncTestAccess;
  // Lets the tests write the engine directly; defined by the tests only.
  friend struct EngineTestAccess;
  DeviceResetHooks& deviceResetHooks() const;
  void endModeForReset();
  bool isConnectedToRealBackend() const;

  // The start-up's read of a large saved world while it runs, the timer
  // that shows its progress, and a splash completion waiting for it.
  std::unique_ptr<SavedWorldLoader> savedWorldLoader_;
  std::unique_ptr<QTimer> savedWorldLoadTimer_;
  bool splashWaitsForSavedWorld_ = false;
  // Encodes and writes the saved world off the GUI thread. Last, so it
  // finishes before anything else goes.
  std::unique_ptr<WorldSaveWorker> worldWriter_;
};

}  // namespace tilora::app
