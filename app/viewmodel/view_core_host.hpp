#pragma once
// What the view model's tap, placement, camera and location logic reads and
// writes, as one abstract host. The logic lives in plain functions over this
// host (tap_router, home_base_placement, camera_requests,
// location_update_handler), so it runs the same against GameViewModel and
// against a small recording host in the tests. Every call is main-thread only.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/viewmodel/board_tile_list.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/base/date.hpp"
#include "core/clientmodels/board_gesture.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/location/gps_spoof_detector.hpp"
#include "core/location/location_sample.hpp"
#include "core/location/walk_gps_filter.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

// A unit's fire order and the hexes it may hit.
struct DirectRangedSpec {
  RangedAttackKind kind = RangedAttackKind::archerVolley;
  std::set<HexCoordinate> validTargets;
  bool operator==(const DirectRangedSpec&) const = default;
};

// The gameplay commands, mode hooks and sync writes that later families of
// the view model provide; until one is installed they do nothing.
class ViewCoreCommands {
 public:
  virtual ~ViewCoreCommands() = default;
  virtual void executeRangedAttack(HexCoordinate) {}
  virtual void pourOneLR(HexCoordinate, bool /*autoExitIfReserveEmpty*/, std::optional<bool> /*autoLift*/) {}
  virtual void claimWildTileFromSource(HexCoordinate, HexCoordinate) {}
  virtual void transferFriendlyLR(HexCoordinate, HexCoordinate) {}
  virtual void reinforceAllyTileFromSource(HexCoordinate, HexCoordinate) {}
  virtual std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate) { return std::nullopt; }
  virtual void executeDirectRangedAttack(HexCoordinate, HexCoordinate, RangedAttackKind) {}
  virtual void attackRivalTileFromSource(HexCoordinate, HexCoordinate, std::optional<std::int64_t>) {}
  virtual void stepStride(HexCoordinate) {}
  virtual bool applySoloSandboxToolIfNeeded(HexCoordinate) { return false; }
  virtual void confirmTutorialHomeBasePlacement() {}
  virtual void syncPlacedHomeBaseToServer() {}
};

class ViewCoreHost {
 public:
  virtual ~ViewCoreHost() = default;

  virtual GameWorldEngine& engine() = 0;
  virtual Date now() const = 0;
  virtual void bumpStateVersion() = 0;

  // ---- Placement ----------------------------------------------------------
  virtual bool isPlacingHomeBase() const = 0;
  virtual void setPlacingHomeBase(bool placing) = 0;
  virtual bool hasUserManuallyPickedHomeBaseCandidate() const = 0;
  virtual void setHasUserManuallyPickedHomeBaseCandidate(bool picked) = 0;
  virtual GeoCoordinate anchorCoordinate() const = 0;
  virtual void setAnchorCoordinate(GeoCoordinate anchor) = 0;
  virtual HexCoordinate candidateHomeBaseHex() const = 0;
  virtual void setCandidateHomeBaseHex(HexCoordinate candidate) = 0;
  virtual const std::vector<HexTile>& placementPreviewTiles() const = 0;
  virtual void setPlacementPreviewTiles(std::vector<HexTile> tiles) = 0;

  // ---- Camera -------------------------------------------------------------
  virtual void setCameraPreserveZoomOnRecenter(bool preserve) = 0;
  virtual void setCameraTargetCoordinate(GeoCoordinate target) = 0;
  virtual void bumpCameraRecenterTrigger() = 0;
  // Inside the map's 0.45 s ease-in-out.
  virtual void setCameraPosition(MapCameraPosition position) = 0;
  virtual void bumpCameraResetNorthTrigger() = 0;
  virtual double preferredCameraPitch() const = 0;
  virtual void setPreferredCameraPitch(double degrees) = 0;
  virtual void storeCameraPitch(double degrees) = 0;
  virtual void setCameraHUDPitched(bool pitched) = 0;
  virtual void bumpCameraPitchToggleTrigger() = 0;
  virtual bool pendingCenterOnUserGPS() const = 0;
  virtual void setPendingCenterOnUserGPS(bool pending) = 0;
  virtual bool isCameraFollowingStride() const = 0;
  virtual void setCameraFollowingStride(bool following) = 0;

  // ---- Selection ----------------------------------------------------------
  virtual std::optional<HexCoordinate> selectedCoordinate() const = 0;
  virtual void setSelectedCoordinate(std::optional<HexCoordinate> hex) = 0;
  virtual std::optional<HexCoordinate> selectedAttackSource() const = 0;
  virtual void setSelectedAttackSource(std::optional<HexCoordinate> hex) = 0;
  virtual void setCommittedLRForAttack(std::int64_t lr) = 0;
  // The open ranged targeting: its firing hex and whether it may hit a hex.
  virtual std::optional<HexCoordinate> rangedTargetingSource() const = 0;
  virtual bool rangedTargetingAllows(HexCoordinate hex) const = 0;
  virtual void clearActiveRangedTargeting() = 0;
  virtual void clearDragHexes() = 0;
  virtual void setActivePourStepIndex(int index) = 0;

  // ---- Gesture phase --------------------------------------------------------
  virtual const HexGestureCorePhase& gesturePhase() const = 0;
  virtual bool isQuickPourActive() const = 0;
  virtual void enterInspecting(HexCoordinate hex) = 0;
  virtual void enterCommandReady(HexCoordinate hex) = 0;
  virtual void exitQuickPour() = 0;
  virtual void resetGestureToIdle() = 0;

  // ---- Banners and feedback -----------------------------------------------
  virtual void setStatusBanner(std::optional<std::string> text) = 0;
  virtual void setErrorBanner(std::optional<std::string> text) = 0;
  virtual void scheduleBannerDismissal() = 0;
  virtual void playTileSelectSound() = 0;
  // The generic haptic pattern, performed now when haptics are enabled.
  virtual void selectionHaptic() = 0;
  virtual void playBookmarkSavedSound() = 0;
  virtual void setShowingRegionSheet(bool showing) = 0;

  // ---- Board derived state --------------------------------------------------
  virtual const BoardTileList& visibleTiles() = 0;
  // Lets go of the board's lists before the engine writes many tiles: lists
  // still sharing the map would have every written block copied. The next
  // read builds them again.
  virtual void releaseBoardLists() {}
  // Lets go of the board's animation baseline (the tiles as last drawn),
  // which shares the map too: held through a catch-up, every block its
  // turns write would be kept twice. The board then shows the caught-up
  // world at once, as it shows any whole-board change.
  virtual void releaseBoardBaseline() {}
  virtual PlayerState localPlayer() const = 0;

  // ---- Modes ----------------------------------------------------------------
  virtual bool isLocalIsolatedSession() const = 0;
  virtual bool isInteractiveTutorialRunning() const = 0;
  virtual void confirmTutorialHomeBasePlacement() = 0;
  virtual bool applySoloSandboxToolIfNeeded(HexCoordinate hex) = 0;

  // ---- Gameplay commands ----------------------------------------------------
  virtual void executeRangedAttack(HexCoordinate target) = 0;
  virtual void cancelRangedTargeting() = 0;
  virtual void pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLiftIfCommandReady) = 0;
  virtual void claimWildTileFromSource(HexCoordinate source, HexCoordinate target) = 0;
  virtual void transferFriendlyLR(HexCoordinate from, HexCoordinate to) = 0;
  // The move onto a coalition ally's tile: all but 1 LR of the source, as
  // far as the tile has room.
  virtual void reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target) = 0;
  virtual std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) = 0;
  virtual void executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) = 0;
  virtual void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target,
                                         std::optional<std::int64_t> customCommitLR) = 0;
  virtual void stepStride(HexCoordinate to) = 0;
  virtual void saveWorldSnapshot() = 0;
  virtual void classifyVisibleTilesGeography() = 0;

  // ---- Home-base confirmation's neighbours ----------------------------------
  virtual std::string placementDisplayName() = 0;
  virtual void applySavedCustomizationColors() = 0;
  virtual void recordLastPlayedModeNow() = 0;
  virtual void resetAnimationBaseline(const TileMap& tiles) = 0;
  virtual void triggerStructureBuild(HexCoordinate at) = 0;
  virtual void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) = 0;

  // ---- Geography ------------------------------------------------------------
  // The classifier's global biome cache; `markRecent` is the look-up that
  // counts as use.
  virtual std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool markRecent) = 0;
  // Stores a biome and schedules the cache's persistence.
  virtual void storeCachedBiome(HexCoordinate global, TerrainBiome biome) = 0;
  virtual void cancelGeographyClassification() = 0;
  // The host calls `onResolved` on the main thread, with itself, only while
  // it is still alive.
  using BiomesResolved = std::function<void(ViewCoreHost&, const ResolvedBiomes&)>;
  virtual void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor,
                             BiomesResolved onResolved) = 0;
  virtual double coherentRegionNoise(double q, double r, int seed) const = 0;

  // ---- Location and safety --------------------------------------------------
  virtual LocationManagerPort& location() = 0;
  virtual StrideGPSFilter& strideGPSFilter() = 0;
  virtual const GPSSpoofDetector& spoofDetector() const = 0;
  virtual bool isGPSSpoofDetectionEnabled() const = 0;
  virtual void setLastLocationValidationResult(const LocationValidationResult& result) = 0;
  virtual bool isTileRestrictedFromInteraction(HexCoordinate hex) const = 0;

  // ---- Online sync ----------------------------------------------------------
  virtual bool isBackendResetInProgress() const = 0;
  virtual void refreshRemoteShardForCurrentAnchor() = 0;
  virtual void syncPlacedHomeBaseToServer() = 0;
};

}  // namespace tilora::app
