/*
 * Lets code written against the abstract ViewCoreHost read and change a GameViewModel without
 * knowing its type. The adapter keeps a reference to the view model and no state of its own, so
 * reads show what the view model holds at that moment. A call ends in one of the view model's
 * fields, in one of its services or methods, or in the commands object that commands() picks for
 * attacks, pours, claims and the home base sync. Camera recentring depends on order: the zoom flag
 * and target are set first, and bumpCameraRecenterTrigger then publishes them.
 */
#pragma once
// GameViewModel seen as the view-core host: the tap, placement, camera,
// location and bookmark logic runs on the view model's own fields and
// services through this adapter, one member each.
#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app {

class GameViewModel;

// GameViewModel must give this class access to its members, since the methods use fields such as
// engine_ and cameraPosition_ directly. Renaming such a field means changing the matching method
// in the .cpp, while callers of ViewCoreHost stay as they are.
class ViewCoreHostAdapter final : public ViewCoreHost {
 public:
  // Binds the reference and calls nothing on the view model, so the adapter may be built while the
  // view model is still being constructed. Its methods must wait until the fields they use are
  // ready.
  explicit ViewCoreHostAdapter(GameViewModel& vm) : vm_(vm) {}

  GameWorldEngine& engine() override;
  Date now() const override;
  void bumpStateVersion() override;
  bool isPlacingHomeBase() const override;
  void setPlacingHomeBase(bool placing) override;
  bool hasUserManuallyPickedHomeBaseCandidate() const override;
  void setHasUserManuallyPickedHomeBaseCandidate(bool picked) override;
  GeoCoordinate anchorCoordinate() const override;
  void setAnchorCoordinate(GeoCoordinate anchor) override;
  HexCoordinate candidateHomeBaseHex() const override;
  void setCandidateHomeBaseHex(HexCoordinate candidate) override;
  const std::vector<HexTile>& placementPreviewTiles() const override;
  void setPlacementPreviewTiles(std::vector<HexTile> tiles) override;
  void setCameraPreserveZoomOnRecenter(bool preserve) override;
  void setCameraTargetCoordinate(GeoCoordinate target) override;
  void bumpCameraRecenterTrigger() override;
  void setCameraPosition(MapCameraPosition position) override;
  void bumpCameraResetNorthTrigger() override;
  double preferredCameraPitch() const override;
  void setPreferredCameraPitch(double degrees) override;
  void storeCameraPitch(double degrees) override;
  void setCameraHUDPitched(bool pitched) override;
  void bumpCameraPitchToggleTrigger() override;
  bool pendingCenterOnUserGPS() const override;
  void setPendingCenterOnUserGPS(bool pending) override;
  bool isCameraFollowingStride() const override;
  void setCameraFollowingStride(bool following) override;
  std::optional<HexCoordinate> selectedCoordinate() const override;
  void setSelectedCoordinate(std::optional<HexCoordinate> hex) override;
  std::optional<HexCoordinate> selectedAttackSource() const override;
  void setSelectedAttackSource(std::optional<HexCoordinate> hex) override;
  void setCommittedLRForAttack(std::int64_t lr) override;
  std::optional<HexCoordinate> rangedTargetingSource() const override;
  bool rangedTargetingAllows(HexCoordinate hex) const override;
  void clearActiveRangedTargeting() override;
  void clearDragHexes() override;
  void setActivePourStepIndex(int index) override;
  const HexGestureCorePhase& gesturePhase() const override;
  bool isQuickPourActive() const override;
  void enterInspecting(HexCoordinate hex) override;
  void enterCommandReady(HexCoordinate hex) override;
  void exitQuickPour() override;
  void resetGestureToIdle() override;
  void setStatusBanner(std::optional<std::string> text) override;
  void setErrorBanner(std::optional<std::string> text) override;
  void scheduleBannerDismissal() override;
  void playTileSelectSound() override;
  void selectionHaptic() override;
  void playBookmarkSavedSound() override;
  void setShowingRegionSheet(bool showing) override;
  const BoardTileList& visibleTiles() override;
  void releaseBoardLists() override;
  void releaseBoardBaseline() override;
  // Returned by value: a snapshot that does not follow later changes to the player.
  PlayerState localPlayer() const override;
  bool isLocalIsolatedSession() const override;
  bool isInteractiveTutorialRunning() const override;
  void confirmTutorialHomeBasePlacement() override;
  bool applySoloSandboxToolIfNeeded(HexCoordinate hex) override;
  void executeRangedAttack(HexCoordinate target) override;
  void cancelRangedTargeting() override;
  void pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLiftIfCommandReady) override;
  void claimWildTileFromSource(HexCoordinate source, HexCoordinate target) override;
  void transferFriendlyLR(HexCoordinate from, HexCoordinate to) override;
  void reinforceAllyTileFromSource(HexCoordinate source, HexCoordinate target) override;
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) override;
  void executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) override;
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target,
                                 std::optional<std::int64_t> customCommitLR) override;
  void stepStride(HexCoordinate to) override;
  void saveWorldSnapshot() override;
  void classifyVisibleTilesGeography() override;
  std::string placementDisplayName() override;
  void applySavedCustomizationColors() override;
  void recordLastPlayedModeNow() override;
  void resetAnimationBaseline(const TileMap& tiles) override;
  void triggerStructureBuild(HexCoordinate at) override;
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) override;
  std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool markRecent) override;
  void storeCachedBiome(HexCoordinate global, TerrainBiome biome) override;
  void cancelGeographyClassification() override;
  // onResolved may run after this call has returned, and it does not run at all if the view model
  // is destroyed first. It receives the host as an argument, so callers should use that one and
  // not capture their own.
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor, BiomesResolved onResolved) override;
  double coherentRegionNoise(double q, double r, int seed) const override;
  LocationManagerPort& location() override;
  StrideGPSFilter& strideGPSFilter() override;
  const GPSSpoofDetector& spoofDetector() const override;
  bool isGPSSpoofDetectionEnabled() const override;
  void setLastLocationValidationResult(const LocationValidationResult& result) override;
  bool isTileRestrictedFromInteraction(HexCoordinate hex) const override;
  bool isBackendResetInProgress() const override;
  void refreshRemoteShardForCurrentAnchor() override;
  void syncPlacedHomeBaseToServer() override;

 private:
  // Const even though it returns a changeable object, because constness of the adapter does not
  // extend through the vm_ reference.
  ViewCoreCommands& commands() const;
  // Borrowed, not owned: the view model must outlive the adapter. Const methods here can still
  // change the view model through it, so const promises nothing about the view model's state.
  GameViewModel& vm_;
};

}  // namespace tilora::app
