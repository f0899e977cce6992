/*
 * Translates each keyboard read or command into one or two calls on the game view model. Most
 * calls go to the view model or to one of its families, such as tile, structure or diplomacy; the
 * rest go through a view-core host adapter built on the same view model. Apart from those two
 * handles it stores nothing, so a read reflects the view model at the moment of the call. Keyboard
 * code sees only the abstract target, which KeyboardControlsAttachment creates on activation and
 * hands to the controls.
 */
#pragma once
// The game's view model as the keyboard controls' target. Reads are passed
// through; commands go to the view model's families, whose command layer
// checks, banners and sounds them itself.
#include "app/map/input/keyboard_controls_target.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/view_core_host_adapter.hpp"

namespace tilora::app {

class GameViewModelKeyboardTarget final : public KeyboardControlsTarget {
 public:
  // Both members refer to the same view model, which must outlive this object because vm_ is a
  // plain reference.
  explicit GameViewModelKeyboardTarget(GameViewModel& viewModel) : vm_(viewModel), host_(viewModel) {}

  // A const method can hand out a mutable view model because constness of this object does not
  // reach through the reference.
  GameViewModel& viewModel() const { return vm_; }

  bool isOutsideGame() const override;
  bool isAnyOverlayOrSheetPresented() const override { return vm_.isAnyOverlayOrSheetPresented(); }
  // Since vm_ is a reference, it stays mutable even in this const method; as_const makes the call
  // pick the const engine() overload.
  const GameWorldEngine& engine() const override { return std::as_const(vm_).engine(); }
  bool isPlacingHomeBase() const override { return vm_.isPlacingHomeBase(); }
  HexCoordinate candidateHomeBaseHex() const override { return vm_.candidateHomeBaseHex(); }
  std::optional<HexCoordinate> selectedCoordinate() const override { return vm_.selectedCoordinate(); }
  double cameraHeadingDegrees() const override { return vm_.cameraHUDState().heading(); }
  MapLayerMode mapLayerMode() const override { return vm_.mapLayerMode(); }
  GeoCoordinate cameraTargetCoordinate() const override { return vm_.cameraTargetCoordinate(); }
  std::vector<HexCoordinate> visibleTileCoordinates() override;
  bool hasAvailableTacticalMoves() override { return vm_.tile().hasAvailableMoves(); }
  // Asks the view model's targeting session, the same one isValidRangedTarget checks, not the
  // gesture machine's published source.
  bool isRangedTargetingActive() const override { return vm_.activeRangedTargeting().has_value(); }
  bool isValidRangedTarget(HexCoordinate target) const override;
  bool isShowingDeclareWarConfirmation() const override { return vm_.isShowingDeclareWarConfirmation(); }
  // Unlike the ranged check above, this one comes from the interaction state port.
  bool isQuickPourActive() const override { return vm_.interactionStateMachine().isQuickPourActive(); }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return vm_.activeDragSourceHex(); }
  std::optional<HexTile> activeAttackSourceForSelectedTarget() override {
    return vm_.tile().activeAttackSourceForSelectedTarget();
  }

  void selectTile(HexCoordinate hex) override { vm_.selectTile(hex); }
  void handleHexTap(HexCoordinate hex) override { vm_.handleHexTap(hex); }
  void clearSelection() override { vm_.tile().clearSelection(); }
  // Stops following a walk; outside one it changes nothing.
  void unlockStrideCamera() override { vm_.walk().unlockStrideCamera(); }
  void recenterCamera(GeoCoordinate at, bool preserveZoom) override { vm_.recenterCamera(at, preserveZoom); }
  void setCameraPitch(double degrees) override { vm_.setCameraPitch(degrees); }
  void bumpCameraResetNorthTrigger() override { host_.bumpCameraResetNorthTrigger(); }
  void recenterOnHomeBase() override { vm_.camera().recenterOnHomeBase(); }
  void setMapLayerMode(MapLayerMode mode) override { vm_.settings().setMapLayerMode(mode); }
  void cycleToNextAvailableMove() override { vm_.tile().cycleToNextAvailableMove(); }

  void confirmHomeBasePlacement() override { vm_.tile().confirmHomeBasePlacement(); }
  // Firing and cancelling a ranged attack both go through the host adapter, whereas the other
  // attack commands go to the tile family.
  void executeRangedAttack(HexCoordinate target) override { host_.executeRangedAttack(target); }
  void cancelRangedTargeting() override { host_.cancelRangedTargeting(); }
  void cancelWarDeclaration() override { vm_.diplomacy().cancelWarDeclaration(); }
  void exitQuickPourMode(bool quiet) override { vm_.tile().exitQuickPourMode(quiet); }
  void endDrag() override;
  // The structure family takes the hex as separate q and r, so (3, -1) is passed as q 3 and r -1.
  // The result is handed back, unlike that of reinforceTile, which is dropped.
  bool upgradeStructure(HexCoordinate at) override { return vm_.structure().upgradeStructure(at.q, at.r); }
  void reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) override {
    (void)vm_.tile().reinforceTile(at, by, stepIndex, autoLiftIfCommandReady);
  }
  void reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target,
                             std::int64_t lrSent) override;
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) override {
    vm_.tile().attackRivalTileFromSource(source, target);
  }
  void submitAttack(const GameAction::LaunchTacticalAttack& attack) override { vm_.tile().submitAttack(attack); }
  void growAttackSource(HexCoordinate source) override { vm_.tile().growAttackSource(source); }
  void executeTrapFreeRespawn(HexCoordinate at) override { vm_.tile().executeTrapFreeRespawn(at); }
  void claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) override {
    vm_.tile().claimWildTileFromSource(source, target);
  }
  // The unit crosses as the integer value of its enumerator, so renumbering CombatUnitType changes
  // what this call asks for. The two build commands below do the same with their own enums.
  void trainUnit(HexCoordinate at, CombatUnitType unit) override {
    vm_.structure().trainUnit(at.q, at.r, static_cast<int>(unit));
  }
  void buildBaseImprovement(HexCoordinate at, HomeBaseImprovement building) override {
    vm_.structure().buildBaseImprovement(at.q, at.r, static_cast<int>(building));
  }
  void buildImprovement(HexCoordinate at, RegionalImprovement improvement) override {
    vm_.structure().buildImprovement(at.q, at.r, static_cast<int>(improvement));
  }

  void showStatusBanner(const std::string& text) override;
  void showErrorBanner(const std::string& text) override;
  // The generic tick goes through the host; the construction and defeat patterns go through the
  // view model's screenHaptics.
  void hapticTick() override { host_.selectionHaptic(); }
  void triggerConstructionHaptic() override;
  void triggerCombatDefeatHaptic() override;

 private:
  // Not owned.
  GameViewModel& vm_;
  ViewCoreHostAdapter host_;
};

}  // namespace tilora::app
