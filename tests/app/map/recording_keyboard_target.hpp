/*
 * Lets a test drive the keyboard controls and read back what they asked for. The queries answer
 * from public fields that the test sets beforehand, or from the engine it fills through the
 * helpers. The commands append to one shared log, which keeps their order across kinds. Of the
 * commands, only selecting and clearing the selection change a field as well; where a key depends
 * on the effect of another command, the test has to set that effect itself.
 */
#pragma once
// A keyboard target over a real engine that records every command and
// banner as a line of text, so a test can state what one key did.
#include <algorithm>
#include <string>
#include <vector>

#include "app/map/input/keyboard_controls_target.hpp"
#include "core/base/date.hpp"

namespace tilora::app::testing {

class RecordingKeyboardTarget final : public KeyboardControlsTarget {
 public:
  // Must stay above world, which is built from it; members are built in order of declaration.
  ManualClock clock;
  GameWorldEngine world{false, 2, clock};
  std::vector<std::string> log;

  bool outsideGame = false;
  bool sheetPresented = false;
  bool placingHomeBase = false;
  HexCoordinate candidate{0, 0};
  std::optional<HexCoordinate> selected;
  double heading = 0;
  MapLayerMode layer = MapLayerMode::hybrid;
  GeoCoordinate cameraTarget{25.77, -80.13};
  std::vector<HexCoordinate> visible;
  bool tacticalMoves = false;
  // No value means not aiming. An empty list means aiming with nothing to hit: targeting is active
  // but no hex is valid.
  std::optional<std::vector<HexCoordinate>> rangedTargets;
  bool declareWarShown = false;
  bool quickPour = false;
  std::optional<HexCoordinate> dragSource;
  // Handed out as set, without a look at the world. It is a copy, so a later change to the same
  // tile in the world does not show here.
  std::optional<HexTile> attackSource;

  // The local player with its home base and reserve.
  void addLocalPlayer(HexCoordinate home, std::int64_t reserve) {
    // Uses the same id that own() gives its tiles, so those tiles belong to this player. The home
    // coordinate alone creates no tile here; a test that needs one adds it with own() and
    // isHomeBase set.
    world.addPlayer(PlayerState({.id = std::string(GameWorldEngine::localPlayerID),
                                 .displayName = "Me",
                                 .factionColorHex = "#00E5FF",
                                 .lrBalance = reserve,
                                 .homeBaseCoordinate = home}));
  }
  // Stores a tile and returns a copy of it. To change more, edit the copy and pass it to store();
  // the edit alone does not reach the world.
  HexTile own(HexCoordinate at, std::int64_t lr, bool isHomeBase = false) {
    HexTile tile(at, TileOwnership::owned(std::string(GameWorldEngine::localPlayerID)), TerrainBiome::grassland, {},
                 lr);
    tile.isHomeBase = isHomeBase;
    world.setTile(tile);
    return tile;
  }
  void store(const HexTile& tile) { world.setTile(tile); }
  // Looks for the exact line anywhere in the log, whatever its place or count: "exit pour" does
  // not match "exit pour quietly". Compare the whole log when order or repeats matter.
  bool did(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  bool isOutsideGame() const override { return outsideGame; }
  bool isAnyOverlayOrSheetPresented() const override { return sheetPresented; }
  const GameWorldEngine& engine() const override { return world; }
  bool isPlacingHomeBase() const override { return placingHomeBase; }
  HexCoordinate candidateHomeBaseHex() const override { return candidate; }
  std::optional<HexCoordinate> selectedCoordinate() const override { return selected; }
  double cameraHeadingDegrees() const override { return heading; }
  MapLayerMode mapLayerMode() const override { return layer; }
  GeoCoordinate cameraTargetCoordinate() const override { return cameraTarget; }
  std::vector<HexCoordinate> visibleTileCoordinates() override { return visible; }
  bool hasAvailableTacticalMoves() override { return tacticalMoves; }
  bool isRangedTargetingActive() const override { return rangedTargets.has_value(); }
  bool isValidRangedTarget(HexCoordinate t) const override {
    return rangedTargets && std::find(rangedTargets->begin(), rangedTargets->end(), t) != rangedTargets->end();
  }
  bool isShowingDeclareWarConfirmation() const override { return declareWarShown; }
  bool isQuickPourActive() const override { return quickPour; }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return dragSource; }
  std::optional<HexTile> activeAttackSourceForSelectedTarget() override { return attackSource; }

  // Moves the selection as well as logging it, so a second key in the same test starts from the
  // hex the first one chose.
  void selectTile(HexCoordinate hex) override {
    selected = hex;
    log.push_back("select " + hex.id());
  }
  void handleHexTap(HexCoordinate hex) override { log.push_back("tap " + hex.id()); }
  void clearSelection() override {
    selected.reset();
    log.push_back("clear selection");
  }
  void unlockStrideCamera() override { log.push_back("unlock stride camera"); }
  // std::to_string writes six decimals, so 25.77 appears as 25.770000 in the line. cameraTarget
  // stays as the test set it.
  void recenterCamera(GeoCoordinate at, bool preserveZoom) override {
    log.push_back("recenter " + std::to_string(at.latitude) + "," + std::to_string(at.longitude) +
                  (preserveZoom ? " keeping zoom" : ""));
  }
  // The cast cuts off the fraction, so 59.9 is logged as pitch 59.
  void setCameraPitch(double degrees) override { log.push_back("pitch " + std::to_string(int(degrees))); }
  void bumpCameraResetNorthTrigger() override { log.push_back("reset north"); }
  void recenterOnHomeBase() override { log.push_back("recenter on home"); }
  void setMapLayerMode(MapLayerMode mode) override { log.push_back("layer " + std::string(rawValue(mode))); }
  void cycleToNextAvailableMove() override { log.push_back("next move"); }
  void confirmHomeBasePlacement() override { log.push_back("confirm placement"); }
  // Logs the shot without asking isValidRangedTarget and stays in targeting, so a shot at a wrong
  // hex shows up in the log.
  void executeRangedAttack(HexCoordinate t) override { log.push_back("fire at " + t.id()); }
  void cancelRangedTargeting() override { log.push_back("cancel ranged"); }
  void cancelWarDeclaration() override { log.push_back("cancel war"); }
  void exitQuickPourMode(bool quiet) override { log.push_back(quiet ? "exit pour quietly" : "exit pour"); }
  void endDrag() override { log.push_back("end drag"); }
  // Answers true for any tile, so the caller sees the upgrade as accepted.
  bool upgradeStructure(HexCoordinate at) override {
    log.push_back("upgrade " + at.id());
    return true;
  }
  void reinforceTile(HexCoordinate at, std::int64_t by, int step, bool autoLift) override {
    log.push_back("reinforce " + at.id() + " by " + std::to_string(by) + " step " + std::to_string(step) +
                  (autoLift ? " lifting" : ""));
  }
  // Without a source the line ends after the amount, so a test can tell an absent source from a
  // named one.
  void reinforceAllyTileFrom(std::optional<HexCoordinate> s, HexCoordinate t, std::int64_t lr) override {
    log.push_back("reinforce ally " + t.id() + " with " + std::to_string(lr) + (s ? " from " + s->id() : ""));
  }
  void attackRivalTileFromSource(HexCoordinate s, HexCoordinate t) override {
    log.push_back("attack " + t.id() + " from " + s.id());
  }
  // Ends with the committed amount, so this line differs from the one attackRivalTileFromSource
  // writes for the same two tiles.
  void submitAttack(const GameAction::LaunchTacticalAttack& a) override {
    log.push_back("attack " + a.target.id() + " from " + a.source.id() + " committing " +
                  std::to_string(a.committedLR));
  }
  void growAttackSource(HexCoordinate s) override { log.push_back("grow source " + s.id()); }
  void executeTrapFreeRespawn(HexCoordinate at) override { log.push_back("respawn at " + at.id()); }
  void claimWildTileFromSource(std::optional<HexCoordinate> s, HexCoordinate t) override {
    log.push_back("claim " + t.id() + (s ? " from " + s->id() : ""));
  }
  void trainUnit(HexCoordinate at, CombatUnitType unit) override {
    log.push_back("train " + std::string(rawValue(unit)) + " at " + at.id());
  }
  void buildBaseImprovement(HexCoordinate at, HomeBaseImprovement b) override {
    log.push_back("build " + std::string(rawValue(b)) + " at " + at.id());
  }
  void buildImprovement(HexCoordinate at, RegionalImprovement i) override {
    log.push_back("build " + std::string(rawValue(i)) + " at " + at.id());
  }
  void showStatusBanner(const std::string& text) override { log.push_back("status: " + text); }
  void showErrorBanner(const std::string& text) override { log.push_back("error: " + text); }
  void hapticTick() override { log.push_back("tick"); }
  void triggerConstructionHaptic() override { log.push_back("construction haptic"); }
  void triggerCombatDefeatHaptic() override { log.push_back("defeat haptic"); }
};

}  // namespace tilora::app::testing
