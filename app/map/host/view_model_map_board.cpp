// The board port's calls that need more than one view-model member, and the
// gathering of a frame's view-model state for the painters.
#include "app/map/host/view_model_map_board.hpp"

#include <QGuiApplication>
#include <QPalette>

namespace tilora::app {

// Every navigation stage other than the splash and the home hub counts as in game, so a stage
// added to the variant later lands there until it gets its own test here.
MapStage ViewModelMapBoard::stage() const {
  const AppNavigationStage& stage = vm_->navigationStage();
  if (std::holds_alternative<appNavigationStage::Splash>(stage)) return MapStage::splash;
  if (std::holds_alternative<appNavigationStage::HomeHub>(stage)) return MapStage::homeHub;
  return MapStage::inGame;
}

bool ViewModelMapBoard::isMapOccludedByMenuOrModal() const { return vm_->camera().isMapOccludedByMenuOrModal(); }

void ViewModelMapBoard::storePreferredCameraPitch(double degrees) {
  // The view model stores a pitch only as a request; asking for the pitch
  // the camera already has moves nothing.
  if (degrees != vm_->preferredCameraPitch()) vm_->setCameraPitch(degrees);
}

void ViewModelMapBoard::unlockStrideCamera() { vm_->walk().unlockStrideCamera(); }

// Only the coordinate is handed out, never the tile it came from. No source gives an empty
// optional, which the scene gathering passes on to the offers as it is.
std::optional<HexCoordinate> ViewModelMapBoard::activeAttackSourceForSelectedTarget() {
  if (const auto tile = vm_->tile().activeAttackSourceForSelectedTarget()) return tile->coordinate();
  return std::nullopt;
}

// Ranged targeting is held in two places, the view model's session and the machine's mode. Both
// are left here, since ending just one would let the painters' session and the gesture handling
// disagree.
void ViewModelMapBoard::cancelRangedTargeting() {
  vm_->setActiveRangedTargeting(std::nullopt);
  machine_->exitRangedTargeting(false);
}

// The lifecycle flag is set before either loop is touched, so whatever the loop calls read of it
// is already the new value. On resume the ambient loop restarts regardless, the active one only
// when tweens are still pending.
void ViewModelMapBoard::setAnimationSuspended(bool suspended) {
  animation_->setLifecycleSuspended(suspended);
  if (suspended) {
    animation_->pauseActiveLoop();
    animation_->pauseAmbientLoop();
  } else {
    animation_->startAmbientLoop();
    if (animation_->hasActiveTweens()) animation_->startActiveLoopIfNeeded();
  }
}

void ViewModelMapBoard::setAnimationLocalPlayer(const std::string& id, bool isStrideWalking) {
  animation_->localPlayerID = id;
  animation_->isStrideWalking = isStrideWalking;
}

// The view model must be the one behind the board, or the scene would mix two states. The scene
// borrows the engine by pointer, so the engine has to outlive it.
BoardSceneState gatherBoardSceneState(const GameViewModel& viewModel, MapBoardPort& board,
                                      BoardOfferPreviewCache& offers) {
  BoardSceneState scene;
  scene.engine = &board.engine();
  scene.isPlacingHomeBase = board.isPlacingHomeBase();
  scene.profile = renderProfile(viewModel.mapLayerMode(), scene.isPlacingHomeBase);
  scene.settings = board.gameSettings();
  scene.themeMode = board.themeMode();
  // Dark and light are taken as set. Under system the window colour's lightness, from 0 to 255,
  // decides: 40 gives dark, while 128 or 240 gives light.
  switch (scene.themeMode) {
    case AppThemeMode::dark:
      scene.isDark = true;
      break;
    case AppThemeMode::light:
      scene.isDark = false;
      break;
    case AppThemeMode::system:
      // Qt 6.4 cannot ask the desktop's scheme; the palette is the best match.
      scene.isDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
      break;
  }
  scene.showsResourceIconsOnMap = board.showsResourceIconsOnMap();
  scene.anchorCoordinate = board.anchorCoordinate();
  scene.activeRangedTargeting = board.activeRangedTargeting();
  scene.hasInteractiveTutorialSession = viewModel.interactiveTutorialSession().has_value();
  if (scene.hasInteractiveTutorialSession) {
    scene.tutorialHighlightCoordinate = viewModel.modes().tutorialHighlightCoordinate();
  }
  scene.activeStride = board.localPlayer().activeStride;
  scene.localAvatarColorHex = board.localAvatarColorHex();
  scene.selectedCoordinate = board.selectedCoordinate();
  scene.activeDragSourceHex = board.activeDragSourceHex();
  scene.activeDragTargetHex = board.activeDragTargetHex();
  scene.activeDragCurrentPoint = board.activeDragCurrentPoint();
  scene.commandSourceCoordinate = board.commandSourceCoordinate();
  // The lift check needs a tile the engine holds, so an unknown source keeps the scene's default;
  // the ranged targets are asked for either way.
  if (scene.activeDragSourceHex) {
    if (const HexTile* source = scene.engine->tiles().find(*scene.activeDragSourceHex)) {
      scene.canLiftDragSource = board.canLiftTile(*source);
    }
    if (const auto spec = board.directRangedSpec(*scene.activeDragSourceHex)) {
      scene.dragSourceRangedTargets = spec->validTargets;
    }
  }
  // The source is looked up only for a selection. The read needs the selection and targeting
  // session stored above, so it must stay after them.
  std::optional<HexCoordinate> source;
  if (scene.selectedCoordinate) source = board.activeAttackSourceForSelectedTarget();
  scene.offers = offers.read(*scene.engine, scene.selectedCoordinate, source, scene.activeRangedTargeting);
  if (const auto fix = viewModel.locationManager().lastLocation()) scene.lastLocation = fix->coordinate;
  scene.lastHeading = viewModel.locationManager().lastHeading();
  return scene;
}

}  // namespace tilora::app
