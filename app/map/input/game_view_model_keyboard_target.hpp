#pragma once
// The game's view model as the keyboard controls' target. Reads and the
// commands the view model already has are passed through; commands it does
// not offer yet (the tactical move cycle, upgrades, reinforcing, training,
// building, the war-declaration prompt, the trap-free respawn) do nothing
// here until it does.
#include "app/map/input/keyboard_controls_target.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/view_core_host_adapter.hpp"

namespace tilora::app {

class GameViewModelKeyboardTarget final : public KeyboardControlsTarget {
 public:
  explicit GameViewModelKeyboardTarget(GameViewModel& viewModel) : vm_(viewModel), host_(viewModel) {}

  GameViewModel& viewModel() const { return vm_; }

  bool isOutsideGame() const override;
  bool isAnyOverlayOrSheetPresented() const override { return vm_.isAnyOverlayOrSheetPresented(); }
  const GameWorldEngine& engine() const override { return std::as_const(vm_).engine(); }
  bool isPlacingHomeBase() const override { return vm_.isPlacingHomeBase(); }
  HexCoordinate candidateHomeBaseHex() const override { return vm_.candidateHomeBaseHex(); }
  std::optional<HexCoordinate> selectedCoordinate() const override { return vm_.selectedCoordinate(); }
  double cameraHeadingDegrees() const override { return vm_.cameraHUDState().heading(); }
  MapLayerMode mapLayerMode() const override { return vm_.mapLayerMode(); }
  GeoCoordinate cameraTargetCoordinate() const override { return vm_.cameraTargetCoordinate(); }
  std::vector<HexCoordinate> visibleTileCoordinates() override;
  bool hasAvailableTacticalMoves() override { return false; }
  bool isRangedTargetingActive() const override { return vm_.activeRangedTargeting().has_value(); }
  bool isValidRangedTarget(HexCoordinate target) const override;
  bool isShowingDeclareWarConfirmation() const override { return vm_.isShowingDeclareWarConfirmation(); }
  bool isQuickPourActive() const override { return vm_.interactionStateMachine().isQuickPourActive(); }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return vm_.activeDragSourceHex(); }
  std::optional<HexTile> activeAttackSourceForSelectedTarget() override {
    return vm_.activeAttackSourceForSelectedTarget();
  }
  bool canClaimSelectedTile() override { return vm_.canClaimSelectedTile(); }
  TileInspectorDefaultMode inspectorDefaultMode() const override {
    return vm_.gameSettings().interface.inspectorDefaultMode;
  }
  bool isSyncingGameSettings() const override { return vm_.isSyncingGameSettings(); }

  void selectTile(HexCoordinate hex) override { vm_.selectTile(hex); }
  void handleHexTap(HexCoordinate hex) override { vm_.handleHexTap(hex); }
  void clearSelection() override { vm_.clearSelection(); }
  void unlockStrideCamera() override { vm_.setCameraFollowingStride(false); }
  void recenterCamera(GeoCoordinate at, bool preserveZoom) override { vm_.recenterCamera(at, preserveZoom); }
  void setCameraPitch(double degrees) override { vm_.setCameraPitch(degrees); }
  void bumpCameraResetNorthTrigger() override { host_.bumpCameraResetNorthTrigger(); }
  void recenterOnHomeBase() override { vm_.recenterOnHomeBase(); }
  void setMapLayerMode(MapLayerMode mode) override { vm_.setMapLayerMode(mode); }
  void cycleToNextAvailableMove() override {}
  void setInspectorDefaultMode(TileInspectorDefaultMode mode) override;
  void applyGameSettingsSideEffects() override { vm_.applyGameSettingsSideEffects(); }

  void confirmHomeBasePlacement() override { vm_.confirmHomeBasePlacement(); }
  void executeRangedAttack(HexCoordinate target) override { host_.executeRangedAttack(target); }
  void cancelRangedTargeting() override { host_.cancelRangedTargeting(); }
  void cancelWarDeclaration() override {}
  void exitQuickPourMode(bool quiet) override;
  void endDrag() override;
  bool upgradeStructure(HexCoordinate) override { return false; }
  void reinforceTile(HexCoordinate, std::int64_t, int, bool) override {}
  void reinforceAllyTile(HexCoordinate, std::int64_t) override {}
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) override {
    host_.attackRivalTileFromSource(source, target, std::nullopt);
  }
  void reinforceAttackSourceForSelectedTile() override {}
  void executeTrapFreeRespawn(HexCoordinate) override {}
  void claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) override;
  void trainUnitOnSelectedTile(CombatUnitType) override {}
  void buildBaseImprovementOnSelectedTile(HomeBaseImprovement) override {}
  void buildImprovementOnSelectedTile(RegionalImprovement) override {}

  void showStatusBanner(const std::string& text) override;
  void showErrorBanner(const std::string& text) override;
  void hapticTick() override { host_.selectionHaptic(); }
  void triggerConstructionHaptic() override;
  void triggerCombatDefeatHaptic() override;

 private:
  GameViewModel& vm_;
  ViewCoreHostAdapter host_;
};

}  // namespace tilora::app
