/*
 * Answers the board's questions and carries out its commands by passing each to one of three
 * objects: the view model, the gesture machine or the animation engine. The adapter keeps no copy
 * of their state, so a read shows what its owner holds at that moment and two reads can differ if
 * something changed in between. Commands go straight through, except where a setter first compares
 * with the stored value or a call has to touch two owners. For a frame, the gathering function
 * reads through this port and turns to the view model itself for the layer mode, the tutorial and
 * the location.
 */
#pragma once
// The board port over the program's view model, with the gesture state
// machine and animation engine the map surface hands in. The drag state is
// the view model's (the game screen shows a read-out of it); drags, shots
// and pours go to the view model's tile and ranged families. Each frame's state for the
// painters is gathered here too.
#include <optional>
#include <string>

#include "app/board/board_frame_context.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "app/map/host/map_board_port.hpp"
#include "app/map/input/hex_interaction_state_machine.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// The members are grouped by owner: view model first, then the gesture machine, then the animation
// engine. A new call belongs with the object that holds its state; storing the state here would
// create a second copy to keep in step.
class ViewModelMapBoard final : public MapBoardPort {
 public:
  // Takes references, so none of the three can be null, but keeps just their addresses: all three
  // must outlive this object.
  ViewModelMapBoard(GameViewModel& viewModel, HexInteractionStateMachine& machine, HexBoardAnimationEngine& animation)
      : vm_(&viewModel), machine_(&machine), animation_(&animation) {}

  const GameWorldEngine& engine() const override { return vm_->engine(); }
  MapStage stage() const override;
  bool isMapOccludedByMenuOrModal() const override;
  std::int64_t stateVersion() const override { return vm_->stateVersion(); }
  // Returned by value: changing the result does not reach the view model, and a reference to one
  // of its members must not be kept past the full expression that made the call.
  PlayerState localPlayer() const override { return vm_->localPlayer(); }
  std::string localFactionColorHex() const override { return vm_->localFactionColorHex(); }
  std::string localAvatarColorHex() const override { return vm_->localAvatarColorHex(); }
  const GameSettings& gameSettings() const override { return vm_->gameSettings(); }
  AppThemeMode themeMode() const override { return vm_->themeMode(); }
  MapLayerRenderProfile activeMapLayerProfile() const override { return vm_->activeMapLayerProfile(); }
  bool showsResourceIconsOnMap() const override { return vm_->showsResourceIconsOnMap(); }
  // Not const, unlike the reads around it, so code that lists the tiles needs a mutable board.
  // That is why the cache rebuild takes the port by plain reference.
  const BoardTileList& visibleTiles() override { return vm_->visibleTiles(); }

  bool isPlacingHomeBase() const override { return vm_->isPlacingHomeBase(); }
  HexCoordinate candidateHomeBaseHex() const override { return vm_->candidateHomeBaseHex(); }
  std::size_t placementPreviewTileCount() const override { return vm_->placementPreviewTiles().size(); }
  GeoCoordinate anchorCoordinate() const override { return vm_->anchorCoordinate(); }

  std::int64_t cameraRecenterTrigger() const override { return vm_->cameraRecenterTrigger(); }
  std::int64_t cameraResetNorthTrigger() const override { return vm_->cameraResetNorthTrigger(); }
  std::int64_t cameraPitchToggleTrigger() const override { return vm_->cameraPitchToggleTrigger(); }
  GeoCoordinate cameraTargetCoordinate() const override { return vm_->cameraTargetCoordinate(); }
  bool cameraPreserveZoomOnRecenter() const override { return vm_->cameraPreserveZoomOnRecenter(); }
  void setCameraPreserveZoomOnRecenter(bool preserve) override { vm_->setCameraPreserveZoomOnRecenter(preserve); }
  bool cameraRecenterKeepsSelection() const override { return vm_->lastRecenterKeepsSelection(); }
  double preferredCameraPitch() const override { return vm_->preferredCameraPitch(); }
  void storePreferredCameraPitch(double degrees) override;
  // Heading and pitch flag live in the view model's HUD state, apart from the preferred pitch
  // above; writing one of them here does not request a camera move through this port.
  double hudHeading() const override { return vm_->cameraHUDState().heading(); }
  void setHUDHeading(double degrees) override { vm_->cameraHUDState().setHeading(degrees); }
  bool hudIs3DPitched() const override { return vm_->cameraHUDState().is3DPitched(); }
  void setHUDIs3DPitched(bool pitched) override { vm_->cameraHUDState().setIs3DPitched(pitched); }
  void unlockStrideCamera() override;

  std::optional<HexCoordinate> selectedCoordinate() const override { return vm_->selectedCoordinate(); }
  std::optional<HexCoordinate> selectedAttackSource() const override { return vm_->selectedAttackSource(); }
  std::optional<HexCoordinate> activeAttackSourceForSelectedTarget() override;
  std::optional<RangedTargetingSession> activeRangedTargeting() const override { return vm_->activeRangedTargeting(); }
  bool isShowingDeclareWarConfirmation() const override { return vm_->isShowingDeclareWarConfirmation(); }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return vm_->activeDragSourceHex(); }
  // An equal value is dropped before it reaches the view model's setter. Clearing works the same
  // way: passing an empty optional twice writes once.
  void setActiveDragSourceHex(std::optional<HexCoordinate> hex) override {
    if (hex != vm_->activeDragSourceHex()) vm_->setActiveDragSourceHex(hex);
  }
  std::optional<HexCoordinate> activeDragTargetHex() const override { return vm_->activeDragTargetHex(); }
  // Pointer moves within one hex repeat the same target, so ten moves over it cost one write; the
  // next write comes when the target changes or is cleared.
  void setActiveDragTargetHex(std::optional<HexCoordinate> hex) override {
    if (hex != vm_->activeDragTargetHex()) vm_->setActiveDragTargetHex(hex);
  }
  // The view model keeps the point as a QPointF; it is converted here and in the setter, so board
  // code sees only its own point type.
  HexPoint2D activeDragCurrentPoint() const override {
    const QPointF point = vm_->activeDragCurrentPoint();
    return {point.x(), point.y()};
  }
  // Unlike the two hex setters this one does not compare first: each point is passed on, even an
  // unchanged one.
  void setActiveDragCurrentPoint(HexPoint2D point) override { vm_->setActiveDragCurrentPoint(QPointF(point.x, point.y)); }
  int activePourStepIndex() const override { return vm_->activePourStepIndex(); }
  void setActivePourStepIndex(int index) override { vm_->setActivePourStepIndex(index); }
  bool canLiftTile(const HexTile& tile) override { return vm_->canLiftTile(tile); }

  void handleHexTap(HexCoordinate hex) override { vm_->handleHexTap(hex); }
  void handleMapTap(GeoCoordinate at) override { vm_->handleMapTap(at); }
  void selectTile(HexCoordinate hex) override { vm_->selectTile(hex); }
  void peekTile(HexCoordinate hex) override { vm_->peekTile(hex); }
  void clearSelection() override { vm_->tile().clearSelection(); }
  bool canExecuteDragAction(HexCoordinate from, HexCoordinate to) override {
    return vm_->tile().canExecuteDragAction(from, to);
  }
  void executeDragAction(HexCoordinate from, HexCoordinate to) override {
    vm_->tile().executeDragAction(from, to);
  }
  // Empty when the source has no direct ranged spec. The scene gathering asks this for the drag
  // source every time it runs during a drag.
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) override {
    return vm_->ranged().directRangedSpec(source);
  }
  void executeRangedAttack(HexCoordinate target) override { vm_->ranged().executeRangedAttack(target); }
  void cancelRangedTargeting() override;
  bool reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) override {
    return vm_->tile().reinforceTile(at, by, stepIndex, autoLiftIfCommandReady);
  }
  // An empty autoLift is passed on as empty, which is distinct from false; turning it into a plain
  // bool here would lose that third state.
  bool pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLift) override {
    return vm_->tile().pourOneLR(into, autoExitIfReserveEmpty, autoLift);
  }
  // The generic pattern on the view model's haptics, only while they are on.
  void hapticTick() override {
    // The setting is read at each tick, so switching haptics off takes effect from the next one
    // without anything being told.
    if (HapticsPort& haptics = vm_->screenHaptics(); haptics.hapticsEnabled()) haptics.performGeneric();
  }

  // Returned by reference, so a caller comparing the phase before and after a gesture call must
  // copy it first.
  const HexGestureCorePhase& gesturePhase() const override { return machine_->phase(); }
  bool isMapScrollLocked() const override { return machine_->isMapScrollLocked(); }
  bool isQuickPourActive() const override { return machine_->isQuickPourActive(); }
  std::optional<HexCoordinate> commandSourceCoordinate() const override { return machine_->commandSourceCoordinate(); }
  void beginSlingshotDrag(HexCoordinate source, HexPoint2D point) override { machine_->beginSlingshotDrag(source, point); }
  void updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D point) override {
    machine_->updateSlingshotDrag(target, point);
  }
  // Tells the machine alone. The drag hexes and point belong to the view model and have their own
  // setters above.
  void endGesture() override { machine_->endGesture(); }
  void beginMapPan() override { machine_->beginMapPan(); }
  void enterInspecting(HexCoordinate tile) override { machine_->enterInspecting(tile); }
  void syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand) override {
    machine_->syncRangedTargeting(source, fallbackCanCommand);
  }

  bool isAnimationSuspended() const override { return animation_->isLifecycleSuspended(); }
  void setAnimationSuspended(bool suspended) override;
  bool hasActiveTweens() const override { return animation_->hasActiveTweens(); }
  void setAnimationLocalPlayer(const std::string& id, bool isStrideWalking) override;
  // An installed but empty function counts as none, because this tests the stored function itself.
  bool hasFrameTick() const override { return static_cast<bool>(animation_->onFrameTick); }
  // There is one slot, so installing replaces the earlier tick; ask hasFrameTick first to keep it.
  // The engine holds the function from then on, so whatever it captures by reference or pointer
  // must live until it is replaced or the engine is gone.
  void installFrameTick(std::function<void()> tick) override { animation_->onFrameTick = std::move(tick); }
  void setCommandHoverCoordinate(std::optional<HexCoordinate> hex) override { animation_->setCommandHoverCoordinate(hex); }
  void resetBaseline(const TileMap& tiles) override { animation_->resetBaseline(tiles); }
  void syncBoardState(const TileMap& tiles) override { animation_->syncBoardState(tiles); }
  void triggerStructureBuild(HexCoordinate at) override { animation_->triggerStructureBuild(at); }
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) override {
    animation_->triggerFloatingYield(at, text, colorHex);
  }
  void triggerAttack(HexCoordinate from, HexCoordinate to, bool won) override { animation_->triggerAttack(from, to, won); }
  bool hasProjectileTargeting(HexCoordinate target) const override { return animation_->hasActiveProjectile(target); }
  bool wasRecentlyAnimated(HexCoordinate hex) const override { return animation_->wasRecentlyAnimated(hex); }

 private:
  // Not owned, and used without null checks, because the constructor fills all three from
  // references and nothing here resets them.
  GameViewModel* vm_;
  HexInteractionStateMachine* machine_;
  HexBoardAnimationEngine* animation_;
};

// What the painters draw of one frame, read from the view model and the
// board port; never stores a tile in the engine. The core's offers come
// from `offers`, worked out again only when what they answer moved.
BoardSceneState gatherBoardSceneState(const GameViewModel& viewModel, MapBoardPort& board,
                                      BoardOfferPreviewCache& offers);

}  // namespace tilora::app
