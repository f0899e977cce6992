#pragma once
// What the keyboard controls read of, and do to, the game they act on: the
// view model's state and commands, the gesture state and the feedback. The
// game's view model implements it (game_view_model_keyboard_target.hpp);
// tests hand in a recording fake.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/clientmodels/settings_options.hpp"
#include "core/commands/game_action.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/improvements.hpp"
#include "core/model/map_layer_mode.hpp"

namespace tilora::app {

class KeyboardControlsTarget {
 public:
  virtual ~KeyboardControlsTarget() = default;

  // ---- When keys reach the board ------------------------------------------
  // The splash or the home hub is on screen.
  virtual bool isOutsideGame() const = 0;
  virtual bool isAnyOverlayOrSheetPresented() const = 0;

  // ---- What the actions read ----------------------------------------------
  virtual const GameWorldEngine& engine() const = 0;
  virtual bool isPlacingHomeBase() const = 0;
  virtual HexCoordinate candidateHomeBaseHex() const = 0;
  virtual std::optional<HexCoordinate> selectedCoordinate() const = 0;
  virtual double cameraHeadingDegrees() const = 0;
  virtual MapLayerMode mapLayerMode() const = 0;
  virtual GeoCoordinate cameraTargetCoordinate() const = 0;
  // The coordinates of the tiles the board shows.
  virtual std::vector<HexCoordinate> visibleTileCoordinates() = 0;
  virtual bool hasAvailableTacticalMoves() = 0;
  virtual bool isRangedTargetingActive() const = 0;
  virtual bool isValidRangedTarget(HexCoordinate target) const = 0;
  virtual bool isShowingDeclareWarConfirmation() const = 0;
  virtual bool isQuickPourActive() const = 0;
  virtual std::optional<HexCoordinate> activeDragSourceHex() const = 0;
  virtual std::optional<HexTile> activeAttackSourceForSelectedTarget() = 0;

  // ---- Selection and camera -------------------------------------------------
  virtual void selectTile(HexCoordinate hex) = 0;
  virtual void handleHexTap(HexCoordinate hex) = 0;
  virtual void clearSelection() = 0;
  virtual void unlockStrideCamera() = 0;
  virtual void recenterCamera(GeoCoordinate at, bool preserveZoom) = 0;
  virtual void setCameraPitch(double degrees) = 0;
  virtual void bumpCameraResetNorthTrigger() = 0;
  virtual void recenterOnHomeBase() = 0;
  virtual void setMapLayerMode(MapLayerMode mode) = 0;
  virtual void cycleToNextAvailableMove() = 0;

  // ---- Commands -------------------------------------------------------------
  virtual void confirmHomeBasePlacement() = 0;
  virtual void executeRangedAttack(HexCoordinate target) = 0;
  virtual void cancelRangedTargeting() = 0;
  virtual void cancelWarDeclaration() = 0;
  virtual void exitQuickPourMode(bool quiet) = 0;
  // Clears the drag's source and target and ends the gesture.
  virtual void endDrag() = 0;
  // Each tile command acts on the tile the key handling read, not on what
  // the selection holds when it runs.
  // The tile's structure one tier up, with its own cue and banner; whether
  // the engine took it.
  virtual bool upgradeStructure(HexCoordinate at) = 0;
  virtual void reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) = 0;
  // Errors of the engine are the caller's to ignore; this never throws.
  virtual void reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target,
                                     std::int64_t lrSent) = 0;
  // The attack with the declaration of war it waits for: the prompt first.
  virtual void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) = 0;
  // Sends exactly this attack.
  virtual void submitAttack(const GameAction::LaunchTacticalAttack& attack) = 0;
  // One LR into an attack source, with its banner.
  virtual void growAttackSource(HexCoordinate source) = 0;
  virtual void executeTrapFreeRespawn(HexCoordinate at) = 0;
  virtual void claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) = 0;
  virtual void trainUnit(HexCoordinate at, CombatUnitType unit) = 0;
  virtual void buildBaseImprovement(HexCoordinate at, HomeBaseImprovement building) = 0;
  virtual void buildImprovement(HexCoordinate at, RegionalImprovement improvement) = 0;

  // ---- Feedback ---------------------------------------------------------------
  // Each schedules the banners' dismissal.
  virtual void showStatusBanner(const std::string& text) = 0;
  virtual void showErrorBanner(const std::string& text) = 0;
  // The generic pattern, only while haptics are on.
  virtual void hapticTick() = 0;
  virtual void triggerConstructionHaptic() = 0;
  virtual void triggerCombatDefeatHaptic() = 0;
};

}  // namespace tilora::app
