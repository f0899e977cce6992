/*
 * Lets view-core functions run without a view model: they read and write their state through the
 * ViewCoreHost overrides, which map to public fields that a test sets beforehand and checks
 * afterwards. Commands that would act on the game are written to `calls` in the order they arrive
 * and are not carried out, so a recorded attack or step leaves the world as it was. The board, by
 * contrast, is computed from the real engine, which tests fill through the world-building helpers
 * at the end. Geography answers are held back until a test runs the stored callback.
 */
#pragma once
// A view-core host made of plain fields over a real engine on a manual
// clock. Calls that leave the view model's core (commands, feedback, sync,
// animation) are recorded as short texts, so a test reads what a tap or a
// fix did as a list.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/viewmodel/derived_view_state.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "tests/app/viewmodel/scripted_location_source.hpp"

namespace tilora::app::testing {

// Tests compare against this form literally, as in "step 1,0", so a change here breaks their
// expected texts.
inline std::string hexText(HexCoordinate c) { return std::to_string(c.q) + "," + std::to_string(c.r); }

// Plain setters leave no text in `calls`; a test checks their field instead. Banners work this way
// too, so an empty `calls` does not mean that nothing was shown.
class RecordingViewCoreHost : public ViewCoreHost {
 public:
  ManualClock clock{Date(725000000)};
  // Must stay below `clock`: members are built in the order they are declared, and the engine is
  // given the clock when it is built.
  GameWorldEngine world{false, 2, clock};

  // Raised by bumpStateVersion and also by clearActiveRangedTargeting, so a test counting versions
  // has to allow for both.
  int stateVersion = 0;
  // The turn counter at each letting go of the board's lists.
  std::vector<std::int64_t> boardListsReleasedAtTurns;
  // The turn counter at each letting go of the board's animation baseline.
  std::vector<std::int64_t> boardBaselineReleasedAtTurns;
  // False until visibleTiles() has produced a list with tiles in it, and false again after
  // releaseBoardLists().
  bool holdsBoardList() const { return !visible.empty(); }
  bool placing = false;
  bool manualPick = false;
  GeoCoordinate anchor = placement::defaultFallbackAnchorCoordinate();
  HexCoordinate candidate;
  std::vector<HexTile> preview;
  bool preserveZoom = false;
  GeoCoordinate cameraTarget;
  int recenterTrigger = 0;
  // Stays empty until a position is set, which lets a test tell "no move asked for" from a move to
  // some default place.
  std::optional<MapCameraPosition> cameraPosition;
  int resetNorthTrigger = 0;
  double pitch = 32;
  // Kept apart from `pitch`: storing a pitch does not change the preferred one, so a test can
  // check each by itself.
  std::optional<double> storedPitch;
  bool hudPitched = true;
  int pitchTrigger = 0;
  bool pendingGPS = false;
  bool followStride = true;
  std::optional<HexCoordinate> selected;
  std::optional<HexCoordinate> attackSource;
  std::int64_t committedLR = 1;
  std::optional<HexCoordinate> rangedSource;
  // The hexes rangedTargetingAllows() says yes to. Both ways of ending ranged targeting empty it
  // together with the source.
  std::set<HexCoordinate> rangedTargets;
  bool dragCleared = false;
  int pourStepIndex = 0;
  // The real gesture state, not a recording: the overrides pass their calls on to it, so its own
  // rules decide the phase a test sees.
  DirectCommandStateCore gesture;
  std::optional<std::string> statusBanner;
  std::optional<std::string> errorBanner;
  // One counter for both banners and for direct scheduling calls. It tells how many dismissals
  // were asked for, not which banner they were for.
  int dismissalsScheduled = 0;
  bool isolated = false;
  bool tutorial = false;
  bool sandboxHandles = false;
  std::map<HexCoordinate, DirectRangedSpec> rangedSpecs;
  std::map<HexCoordinate, TerrainBiome> biomeCache;
  // Hexes looked up with markRecent set. Misses are listed as well as hits, because the hex is
  // added before the lookup.
  std::vector<HexCoordinate> cacheReadsMarkingUse;
  // The callback from the latest classifyHexes() call. A test runs it to deliver the answer at a
  // moment of its choosing, and a newer call replaces it.
  BiomesResolved pendingClassification;
  std::vector<HexCoordinate> classifiedHexes;
  ScriptedLocationSource locationSource;
  StrideGPSFilter filter{0.28};
  GPSSpoofDetector detector{35, 15, 250, 120, 65};
  bool spoofDetection = true;
  std::optional<LocationValidationResult> lastValidation;
  std::set<HexCoordinate> restricted;
  bool resetInProgress = false;
  bool regionSheet = true;
  std::string displayName = "Ada";
  std::vector<std::string> calls;

  // Joins the texts with "; " and no trailing separator, so two steps read "step 1,0; step 2,0"
  // and no calls give an empty string.
  std::string callsText() const {
    std::ostringstream out;
    for (std::size_t i = 0; i < calls.size(); ++i) out << (i ? "; " : "") << calls[i];
    return out.str();
  }
  void note(std::string call) { calls.push_back(std::move(call)); }

  GameWorldEngine& engine() override { return world; }
  Date now() const override { return clock.now(); }
  void bumpStateVersion() override { ++stateVersion; }

  bool isPlacingHomeBase() const override { return placing; }
  void setPlacingHomeBase(bool value) override { placing = value; }
  bool hasUserManuallyPickedHomeBaseCandidate() const override { return manualPick; }
  void setHasUserManuallyPickedHomeBaseCandidate(bool value) override { manualPick = value; }
  GeoCoordinate anchorCoordinate() const override { return anchor; }
  void setAnchorCoordinate(GeoCoordinate value) override { anchor = value; }
  HexCoordinate candidateHomeBaseHex() const override { return candidate; }
  void setCandidateHomeBaseHex(HexCoordinate value) override { candidate = value; }
  const std::vector<HexTile>& placementPreviewTiles() const override { return preview; }
  void setPlacementPreviewTiles(std::vector<HexTile> tiles) override { preview = std::move(tiles); }

  void setCameraPreserveZoomOnRecenter(bool value) override { preserveZoom = value; }
  void setCameraTargetCoordinate(GeoCoordinate value) override { cameraTarget = value; }
  void bumpCameraRecenterTrigger() override { ++recenterTrigger; }
  void setCameraPosition(MapCameraPosition position) override { cameraPosition = position; }
  void bumpCameraResetNorthTrigger() override { ++resetNorthTrigger; }
  double preferredCameraPitch() const override { return pitch; }
  void setPreferredCameraPitch(double value) override { pitch = value; }
  void storeCameraPitch(double value) override { storedPitch = value; }
  void setCameraHUDPitched(bool value) override { hudPitched = value; }
  void bumpCameraPitchToggleTrigger() override { ++pitchTrigger; }
  bool pendingCenterOnUserGPS() const override { return pendingGPS; }
  void setPendingCenterOnUserGPS(bool value) override { pendingGPS = value; }
  bool isCameraFollowingStride() const override { return followStride; }
  void setCameraFollowingStride(bool value) override { followStride = value; }

  std::optional<HexCoordinate> selectedCoordinate() const override { return selected; }
  void setSelectedCoordinate(std::optional<HexCoordinate> value) override { selected = value; }
  std::optional<HexCoordinate> selectedAttackSource() const override { return attackSource; }
  void setSelectedAttackSource(std::optional<HexCoordinate> value) override { attackSource = value; }
  void setCommittedLRForAttack(std::int64_t value) override { committedLR = value; }
  std::optional<HexCoordinate> rangedTargetingSource() const override { return rangedSource; }
  bool rangedTargetingAllows(HexCoordinate hex) const override { return rangedTargets.contains(hex); }
  // Leaves no text in `calls` but raises the state version; cancelRangedTargeting does the
  // reverse.
  void clearActiveRangedTargeting() override {
    rangedSource.reset();
    rangedTargets.clear();
    ++stateVersion;  // the field's observer
  }
  void clearDragHexes() override { dragCleared = true; }
  void setActivePourStepIndex(int value) override { pourStepIndex = value; }

  const HexGestureCorePhase& gesturePhase() const override { return gesture.phase; }
  bool isQuickPourActive() const override { return gesture.isQuickPourActive(); }
  void enterInspecting(HexCoordinate hex) override { gesture.enterInspecting(hex); }
  void enterCommandReady(HexCoordinate hex) override { gesture.enterCommandReady(hex); }
  void exitQuickPour() override { gesture.exitQuickPour(); }
  void resetGestureToIdle() override { gesture.resetToIdle(); }

  // Setting a text counts one dismissal, while clearing the banner with nullopt counts none.
  // Setting the same text twice counts two.
  void setStatusBanner(std::optional<std::string> text) override {
    statusBanner = std::move(text);
    if (statusBanner) ++dismissalsScheduled;
  }
  void setErrorBanner(std::optional<std::string> text) override {
    errorBanner = std::move(text);
    if (errorBanner) ++dismissalsScheduled;
  }
  void scheduleBannerDismissal() override { ++dismissalsScheduled; }
  void playTileSelectSound() override { note("sound tileSelect"); }
  void selectionHaptic() override { note("haptic"); }
  void playBookmarkSavedSound() override { note("sound bookmarkSaved"); }
  void setShowingRegionSheet(bool showing) override { regionSheet = showing; }

  // Computed afresh on every call, so changes to the world, placement or preview show at the next
  // one. The reference is to a member: a later call or releaseBoardLists() changes what it refers
  // to.
  const BoardTileList& visibleTiles() override {
    visible = computeVisibleTiles(world, placing, isolated, preview);
    return visible;
  }
  // Empties the list and notes the turn, so a test can check both that the board let go and when
  // in the turn order it did.
  void releaseBoardLists() override {
    visible = BoardTileList();
    boardListsReleasedAtTurns.push_back(world.currentTurn());
  }
  void releaseBoardBaseline() override { boardBaselineReleasedAtTurns.push_back(world.currentTurn()); }
  // Returns a copy, so changing it does not touch the world. Before a local player is registered,
  // the stand-by player is returned instead.
  PlayerState localPlayer() const override {
    if (auto it = world.players().find(std::string(GameWorldEngine::localPlayerID)); it != world.players().end()) {
      return it->second;
    }
    return standByLocalPlayer(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  }

  bool isLocalIsolatedSession() const override { return isolated; }
  bool isInteractiveTutorialRunning() const override { return tutorial; }
  void confirmTutorialHomeBasePlacement() override { note("tutorialPlacement"); }
  // With `sandboxHandles` off it returns false and records nothing; with it on, it records the hex
  // and returns true.
  bool applySoloSandboxToolIfNeeded(HexCoordinate hex) override {
    if (!sandboxHandles) return false;
    note("sandbox " + hexText(hex));
    return true;
  }

  void executeRangedAttack(HexCoordinate target) override { note("fire " + hexText(target)); }
  void cancelRangedTargeting() override {
    note("cancelRanged");
    rangedSource.reset();
    rangedTargets.clear();
  }
  // autoLift is noted when a value is given, whatever that value is: passing false still adds "
  // autoLift". A full text reads "pour 1,0 autoExit autoLift".
  void pourOneLR(HexCoordinate into, bool autoExit, std::optional<bool> autoLift) override {
    note("pour " + hexText(into) + (autoExit ? " autoExit" : "") + (autoLift ? " autoLift" : ""));
  }
  // Source comes first and target second, as in "claim 0,0>1,0"; the other two-hex commands use
  // the same order.
  void claimWildTileFromSource(HexCoordinate s, HexCoordinate t) override { note("claim " + hexText(s) + ">" + hexText(t)); }
  void transferFriendlyLR(HexCoordinate s, HexCoordinate t) override { note("transfer " + hexText(s) + ">" + hexText(t)); }
  void reinforceAllyTileFromSource(HexCoordinate s, HexCoordinate t) override {
    note("helpAlly " + hexText(s) + ">" + hexText(t));
  }
  // A source without an entry in `rangedSpecs` has no direct ranged attack, so tests add one for
  // each hex that should be able to fire.
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) override {
    if (auto it = rangedSpecs.find(source); it != rangedSpecs.end()) return it->second;
    return std::nullopt;
  }
  // The attack kind is left out of the text, so this record cannot tell two kinds apart.
  void executeDirectRangedAttack(HexCoordinate s, HexCoordinate t, RangedAttackKind) override {
    note("directFire " + hexText(s) + ">" + hexText(t));
  }
  // " custom" says that an amount was given, not how much: 3 and 5 both read "attack 0,0>1,0
  // custom".
  void attackRivalTileFromSource(HexCoordinate s, HexCoordinate t, std::optional<std::int64_t> lr) override {
    note("attack " + hexText(s) + ">" + hexText(t) + (lr ? " custom" : ""));
  }
  // The stride itself does not advance. A walk over several hexes therefore shows up as one text
  // per step while the player's session stays at its start.
  void stepStride(HexCoordinate to) override { note("step " + hexText(to)); }
  void saveWorldSnapshot() override { note("save"); }
  void classifyVisibleTilesGeography() override { note("classifyVisible"); }

  std::string placementDisplayName() override { return displayName; }
  void applySavedCustomizationColors() override { note("colors"); }
  void recordLastPlayedModeNow() override { note("hub"); }
  // Notes just the number of tiles: a map of seven gives "baseline 7", whichever tiles they are.
  void resetAnimationBaseline(const TileMap& tiles) override { note("baseline " + std::to_string(tiles.size())); }
  void triggerStructureBuild(HexCoordinate at) override { note("build " + hexText(at)); }
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& color) override {
    note("yield " + hexText(at) + " " + text + " " + color);
  }

  std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool markRecent) override {
    if (markRecent) cacheReadsMarkingUse.push_back(global);
    if (auto it = biomeCache.find(global); it != biomeCache.end()) return it->second;
    return std::nullopt;
  }
  // Replaces an earlier biome for the same hex. The text names neither hex nor biome, so look in
  // `biomeCache` for what was saved.
  void storeCachedBiome(HexCoordinate global, TerrainBiome biome) override {
    biomeCache[global] = biome;
    note("cacheSave");
  }
  // The stored callback is kept, so a test can still run it after a cancel to play an answer that
  // arrives too late.
  void cancelGeographyClassification() override { note("cancelClassification"); }
  // Leaves no text in `calls`; the hexes asked for are in `classifiedHexes`, which holds the
  // latest request and not a running list. The anchor passed in is ignored.
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate, BiomesResolved onResolved) override {
    classifiedHexes = hexes;
    pendingClassification = std::move(onResolved);
  }
  // Low everywhere: the fallback biome is grassland.
  double coherentRegionNoise(double, double, int) const override { return noise; }
  // Given back for every position and seed, so one assignment changes the noise for the whole map.
  double noise = 0.1;

  LocationManagerPort& location() override { return locationSource; }
  // Returned by reference, so a filter assigned to the field between cases is the one the next
  // sample goes through.
  StrideGPSFilter& strideGPSFilter() override { return filter; }
  const GPSSpoofDetector& spoofDetector() const override { return detector; }
  bool isGPSSpoofDetectionEnabled() const override { return spoofDetection; }
  // Keeps the latest verdict alone. It stays empty until a first one is stored, which is how a
  // test sees that a sample was never judged.
  void setLastLocationValidationResult(const LocationValidationResult& result) override { lastValidation = result; }
  bool isTileRestrictedFromInteraction(HexCoordinate hex) const override { return restricted.contains(hex); }

  bool isBackendResetInProgress() const override { return resetInProgress; }
  void refreshRemoteShardForCurrentAnchor() override { note("refreshShard"); }
  void syncPlacedHomeBaseToServer() override { note("syncHomeBase"); }

  // ---- World building -------------------------------------------------------
  void own(HexCoordinate at, std::int64_t lr, std::string owner = std::string(GameWorldEngine::localPlayerID),
           bool unit = false) {
    // Starts from a generated wild grassland tile and overrides owner, LR and, on request, the
    // unit; the remaining fields stay as generated. Without an owner argument the tile goes to the
    // local player.
    HexTile tile = HexTile::generateWildTile(at, TerrainBiome::grassland);
    tile.ownership = TileOwnership::owned(std::move(owner));
    tile.lr = lr;
    // Without `unit` the tile keeps whatever unit state generation gave it; the flag puts a
    // vanguard there.
    if (unit) tile.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
    world.setTile(std::move(tile));
  }
  void wild(HexCoordinate at) { world.setTile(HexTile::generateWildTile(at, TerrainBiome::grassland)); }

 private:
  // Backs the reference visibleTiles() hands out, so it has to outlive the call. Tests learn
  // whether it is filled through holdsBoardList().
  BoardTileList visible;
};

}  // namespace tilora::app::testing
