#pragma once
// What the game screens' presenters read of the view model, the families
// whose operations they call, and the one change signal they follow.
// GameViewModel implements it, and QML hands it to a presenter as its
// `viewModel`; a presenter that holds one of these is rebuilt only when this
// file or a record it names changes, not whenever the view model's own
// header does. Every read is of published state (or worked out from it and
// the engine) and stores nothing.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/published_field.hpp"
#include "app/viewmodel/server_boot_state.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/play_mode.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/map_layer_mode.hpp"

class QPointF;

namespace tilora {
class Clock;
class GameWorldEngine;
class HexTile;
class InboxItem;
class PlayerState;
class ResourceBundle;
class StrideSession;
class TileBookmark;
struct AccountRegionConflict;
struct GameSettings;
struct HomeHubState;
struct InteractiveTutorialSession;
struct MapLayerRenderProfile;
struct MatchmakingMatchRecord;
struct OnboardingState;
struct OnlineMatchmakingSession;
struct PlayerPrivacySettings;
struct RegionShardEvent;
struct SafeOriginOption;
struct SeasonalEraAward;
struct SeasonalEraDefinition;
struct SeasonalEraSession;
struct SeasonalEraStanding;
struct SoloAdventureProgress;
struct SoloAdventureSession;
struct SoloBattleSession;
struct SoloSandboxSession;
enum class ShardSyncStatus;
}  // namespace tilora

namespace tilora::app {

class BoardTileList;
class CameraSurface;
class DiplomacySurface;
class HapticsPort;
class InboxSurface;
class InteractionStatePort;
class ModesSurface;
class RangedSurface;
class SafetySurface;
class SettingsSurface;
class SheetControls;
class ShellViewModel;
class StructureSurface;
class TileSurface;
class WalkSurface;
struct DerivedViewState;
struct GraphicsRenderer;
struct KeptRegionCamera;
struct ProgramServices;

class GameViewState : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  // The map's pitch in degrees until the player changes it.
  static constexpr double defaultCameraPitch = 32;

  ~GameViewState() override = default;

  // ---- The families (their operations; each lives as long as the view model)
  virtual TileSurface& tile() const = 0;
  virtual StructureSurface& structure() const = 0;
  virtual RangedSurface& ranged() const = 0;
  virtual DiplomacySurface& diplomacy() const = 0;
  virtual InboxSurface& inbox() const = 0;
  virtual ModesSurface& modes() const = 0;
  virtual SafetySurface& safety() const = 0;
  virtual SettingsSurface& settings() const = 0;
  virtual CameraSurface& camera() const = 0;
  virtual WalkSurface& walk() const = 0;
  // The hub's reads and operations.
  virtual ShellViewModel& shell() const = 0;
  // Opening and closing the sheets, and the banners.
  virtual SheetControls& sheets() const = 0;

  // ---- Engine, services and batches ------------------------------------------
  virtual const GameWorldEngine& engine() const = 0;
  virtual const ProgramServices& programServices() const = 0;
  virtual const Clock& clock() const = 0;
  virtual HapticsPort& screenHaptics() const = 0;
  // Quick pour and the gesture phase.
  virtual InteractionStatePort& interactionStateMachine() const = 0;
  virtual MapCameraHUDState& cameraHUDState() const = 0;
  virtual const GraphicsRenderer& graphicsRenderer() const = 0;
  // The board's revision: bumped once per batch it must redraw for.
  virtual int stateVersion() const = 0;
  virtual int presenceRevision() const = 0;
  // Worked out at most once per batch.
  virtual const DerivedViewState& derivedViewState() const = 0;
  virtual const BoardTileList& visibleTiles() const = 0;
  virtual ResourceBundle localResources() const = 0;
  virtual const BoardTileList& localOwnedTiles() const = 0;
  virtual std::vector<TileBookmark> bookmarkedTiles() const = 0;

  // ---- Navigation and play modes ---------------------------------------------
  virtual const AppNavigationStage& navigationStage() const = 0;
  virtual const HomeHubState& homeHubState() const = 0;
  virtual GamePlayMode activeGameMode() const = 0;
  virtual bool hasEnteredGameOnce() const = 0;
  virtual const std::optional<InteractiveTutorialSession>& interactiveTutorialSession() const = 0;
  virtual const std::optional<SoloBattleSession>& soloBattleSession() const = 0;
  virtual const std::optional<SoloAdventureSession>& soloAdventureSession() const = 0;
  virtual const std::optional<SoloSandboxSession>& soloSandboxSession() const = 0;
  virtual const SoloAdventureProgress& soloAdventureProgress() const = 0;
  virtual const std::map<GamePlayMode, std::string>& soloSaveSummaries() const = 0;
  virtual const std::optional<OnlineMatchmakingSession>& onlineMatchmakingSession() const = 0;
  virtual const std::optional<SeasonalEraSession>& seasonalEraSession() const = 0;
  // Any tutorial, solo, match or era session (the live world is none).
  virtual bool isLocalIsolatedSession() const = 0;
  virtual bool isAnySoloModeActive() const = 0;
  virtual const OnboardingState& onboardingState() const = 0;
  virtual bool isShowingOnboardingFlow() const = 0;
  // The safe starting points around the candidate hex, worked out anew.
  virtual std::vector<SafeOriginOption> availableSafeOrigins() const = 0;

  // ---- Online modes' lists and sheets ----------------------------------------
  virtual bool isShowingMatchmakingLobbySheet() const = 0;
  virtual bool isShowingSeasonalEraHubSheet() const = 0;
  virtual const std::vector<MatchmakingMatchRecord>& openMatchmakingMatches() const = 0;
  virtual const std::optional<MatchmakingMatchRecord>& activeLobbyMatch() const = 0;
  virtual bool isActiveLobbyRoomHost() const = 0;
  virtual bool isLoadingOnlineModes() const = 0;
  virtual const std::optional<std::string>& onlineModesError() const = 0;
  // Why the online modes play on this device only; none with a server.
  virtual std::optional<std::string> onlineModesNotice() const = 0;
  virtual const std::vector<SeasonalEraDefinition>& availableSeasonalEras() const = 0;
  virtual std::optional<SeasonalEraDefinition> seasonalEraHubTarget() const = 0;
  virtual const std::vector<SeasonalEraStanding>& activeEraStandings() const = 0;
  virtual const std::vector<SeasonalEraAward>& localEraAwards() const = 0;

  // ---- Home-base placement ---------------------------------------------------
  virtual bool isPlacingHomeBase() const = 0;
  virtual GeoCoordinate anchorCoordinate() const = 0;
  virtual HexCoordinate candidateHomeBaseHex() const = 0;
  virtual const std::vector<HexTile>& placementPreviewTiles() const = 0;
  // The home tile the candidate would become.
  virtual HexTile candidateHomeTilePreview() const = 0;

  // ---- Selection, attack source, drag and aim --------------------------------
  virtual const std::optional<HexCoordinate>& selectedCoordinate() const = 0;
  virtual const std::optional<HexCoordinate>& selectedAttackSource() const = 0;
  virtual std::int64_t committedLRForAttack() const = 0;
  virtual int activePourStepIndex() const = 0;
  virtual const std::optional<HexCoordinate>& activeDragSourceHex() const = 0;
  virtual const std::optional<HexCoordinate>& activeDragTargetHex() const = 0;
  // Window points from the top-left corner.
  virtual QPointF activeDragCurrentPoint() const = 0;
  virtual const std::optional<RangedTargetingSession>& activeRangedTargeting() const = 0;
  // The selected tile (a missing one as its wild stand-in).
  virtual std::optional<HexTile> selectedTile() const = 0;
  virtual bool canClaimSelectedTile() const = 0;
  // Hexes to the nearest own tile (to the candidate while placing).
  virtual std::int64_t distanceToOwnedRegion(HexCoordinate hex) const = 0;
  virtual std::optional<TileBookmark> bookmark(HexCoordinate at) const = 0;

  // ---- Banners, sheets and prompts -------------------------------------------
  virtual const std::optional<std::string>& statusBanner() const = 0;
  virtual const std::optional<std::string>& errorBanner() const = 0;
  virtual bool isShowingRegionSheet() const = 0;
  virtual bool isShowingSettingsSheet() const = 0;
  virtual bool isShowingDeveloperToolsSheet() const = 0;
  virtual bool isShowingDiplomacySheet() const = 0;
  // The faction the dashboard should open on.
  virtual const std::optional<std::string>& focusedDiplomacyFactionID() const = 0;
  virtual bool isShowingInboxSheet() const = 0;
  virtual bool isShowingPrivacySettingsSheet() const = 0;
  virtual bool isShowingAccountLinkSheet() const = 0;
  virtual AccountLinkSheetMode accountLinkSheetMode() const = 0;
  virtual const std::optional<AccountRegionConflict>& pendingAccountConflict() const = 0;
  // The tile the report sheet is open on.
  virtual const std::optional<HexCoordinate>& reportingTileCoordinate() const = 0;
  virtual bool isShowingDisplayNamePrompt() const = 0;
  virtual bool canDismissDisplayNamePrompt() const = 0;
  virtual bool isShowingDeclareWarConfirmation() const = 0;
  virtual const std::optional<std::string>& pendingWarDeclarationFactionID() const = 0;
  // The tile the dashboard's border-tile drawer should offer.
  virtual const std::optional<HexCoordinate>& preselectedTileForTrade() const = 0;
  virtual RegionDashboardTab selectedDashboardTab() const = 0;
  virtual bool isAnyOverlayOrSheetPresented() const = 0;

  // ---- Settings, appearance and developer mode -------------------------------
  virtual const GameSettings& gameSettings() const = 0;
  virtual const PlayerPrivacySettings& privacySettings() const = 0;
  // The settings are being read back from the server.
  virtual bool isSyncingGameSettings() const = 0;
  virtual AppThemeMode themeMode() const = 0;
  virtual MapLayerMode mapLayerMode() const = 0;
  virtual MapLayerRenderProfile activeMapLayerProfile() const = 0;
  virtual bool showFPSCounter() const = 0;
  virtual bool showsResourceIconsOnMap() const = 0;
  // The text scale of the HUD size setting.
  virtual double preferredDynamicTypeScale() const = 0;
  virtual bool isAuthorizedDeveloper() const = 0;
  virtual bool isDeveloperModeUnlocked() const = 0;
  virtual bool hasCustomAvatarColorwayOverride() const = 0;

  // ---- The local player and names --------------------------------------------
  virtual PlayerState localPlayer() const = 0;
  virtual std::string localFactionColorHex() const = 0;
  virtual std::string localAvatarColorHex() const = 0;
  virtual const std::optional<std::string>& chosenPlayerDisplayName() const = 0;
  // A player's name as the privacy choices let this player see it.
  virtual std::string effectiveDisplayName(const std::string& playerID) const = 0;
  // The id the server knows this player by, and the device's guest id.
  virtual std::string persistentRemotePlayerID() const = 0;
  virtual std::string deviceGuestPlayerID() const = 0;

  // ---- Inbox and shard feed --------------------------------------------------
  virtual const std::vector<InboxItem>& inboxItems() const = 0;
  virtual int unreadInboxCount() const = 0;
  virtual const std::vector<RegionShardEvent>& remoteShardFeed() const = 0;

  // ---- Walks -----------------------------------------------------------------
  virtual std::optional<StrideSession> activeStride() const = 0;
  virtual bool isStrideActive() const = 0;
  virtual bool isAutoClaimUnderfootEnabled() const = 0;
  virtual bool isCameraFollowingStride() const = 0;
  virtual bool canClaimUnderfootTile() const = 0;

  // ---- Camera ----------------------------------------------------------------
  virtual const MapCameraPosition& cameraPosition() const = 0;
  virtual GeoCoordinate cameraTargetCoordinate() const = 0;
  virtual int cameraRecenterTrigger() const = 0;
  virtual int cameraResetNorthTrigger() const = 0;
  virtual int cameraPitchToggleTrigger() const = 0;
  virtual double preferredCameraPitch() const = 0;
  // Whether the newest recentre request keeps the zoom.
  virtual bool lastRecenterKeepsZoom() const = 0;
  virtual const std::optional<KeptRegionCamera>& keptRegionCamera() const = 0;

  // ---- Server and sync -------------------------------------------------------
  virtual const ServerBootState& serverBootState() const = 0;
  virtual ServerReach serverReach() const = 0;
  virtual bool isServerConnected() const = 0;
  virtual int onlinePlayersCount() const = 0;
  virtual ShardSyncStatus shardSyncStatus() const = 0;
  virtual const std::string& multiplayerStatus() const = 0;

 Q_SIGNALS:
  // Every published assignment, after the value is stored: the screens'
  // change notification and each field's change stream.
  void fieldPublished(tilora::app::ViewField field);

 protected:
  explicit GameViewState(QObject* parent) : QObject(parent) {}
};

}  // namespace tilora::app
