// The root screen's layer choices and layout; see main_screen_presenter.hpp.
#include "app/screens/main/main_screen_presenter.hpp"

#include <QVariantMap>
#include <algorithm>

#include "app/viewmodel/game_view_state.hpp"
#include "core/clientmodels/map_layer_render_profile.hpp"

namespace tilora::app {

MainScreenLayout mainScreenLayout(double width, double height) {
  MainScreenLayout layout;
  layout.isLandscape = width > height;
  layout.usableWidth = std::max(0.0, width - 32);
  // A width of 500 gives 468 usable and a dock of 360. The dock stays at 320 for widths up to 460
  // and at 404 from 544 on, so on a very narrow window it can exceed `usableWidth`.
  layout.landscapeDockWidth = std::clamp(layout.usableWidth - 108, 320.0, 404.0);
  return layout;
}

bool isWatermarkHidden(bool hasVisibleBottomDock, const MainScreenLayout& layout, double width) {
  if (!hasVisibleBottomDock) return false;
  // With the dock at its full 404, the test is 420 >= width / 2 - 90: a landscape window 1000 wide
  // hides the watermark (420 against 410), one 1100 wide keeps it (420 against 460).
  return !layout.isLandscape || layout.landscapeDockWidth + 16 >= width / 2 - 90;
}

MainScreenLayers mainScreenLayers(const MainScreenInputs& in) {
  MainScreenLayers layers;
  const bool inGame = in.stage == MainScreenStage::inGame;
  // The board depends on having entered the game once, not on the stage. Back in the hub it stays
  // in the tree but is not interactive.
  layers.board = in.hasEnteredGameOnce;
  layers.boardIsRegionScene = layers.board && in.effectiveMode == MapLayerMode::myRegion;
  layers.boardInteractive = layers.board && inGame;
  layers.inGameLayers = inGame;
  // The FPS counter alone is enough to bring up this layer, even with the build watermark switched
  // off.
  layers.watermark = inGame && (in.showBuildWatermark || in.showFPSCounter);
  layers.hub = in.stage == MainScreenStage::homeHub;
  layers.displayNameModal =
      in.isShowingDisplayNamePrompt && in.stage != MainScreenStage::splash && !in.isLocalIsolatedSession;
  layers.splash = in.stage == MainScreenStage::splash;
  return layers;
}

std::string onlinePlayersLabel(int count) { return std::to_string(count) + " Online Players"; }

// Whatever is neither splash nor home hub counts as in game, including any stage added later.
MainScreenStage mainScreenStage(const AppNavigationStage& stage) {
  if (isSplash(stage)) return MainScreenStage::splash;
  if (isHomeHub(stage)) return MainScreenStage::homeHub;
  return MainScreenStage::inGame;
}

MainScreenPresenter::MainScreenPresenter(QObject* parent)
    : HudPresenter({ViewField::navigationStage, ViewField::hasEnteredGameOnce, ViewField::mapLayerMode,
                    ViewField::isPlacingHomeBase, ViewField::isShowingDisplayNamePrompt, ViewField::gameSettings,
                    ViewField::showFPSCounter, ViewField::presenceRevision, ViewField::interactiveTutorialSession,
                    ViewField::soloBattleSession, ViewField::soloAdventureSession, ViewField::soloSandboxSession,
                    ViewField::onlineMatchmakingSession, ViewField::seasonalEraSession},
                   parent) {}

void MainScreenPresenter::recompute(const GameViewState& vm) {
  MainScreenInputs in;
  in.stage = mainScreenStage(vm.navigationStage());
  in.hasEnteredGameOnce = vm.hasEnteredGameOnce();
  // The mode comes from the active layer profile, and it decides between map and region scene.
  in.effectiveMode = vm.activeMapLayerProfile().effectiveMode;
  in.isShowingDisplayNamePrompt = vm.isShowingDisplayNamePrompt();
  in.isLocalIsolatedSession = vm.isLocalIsolatedSession();
  in.showBuildWatermark = vm.gameSettings().interface.showBuildWatermark;
  in.showFPSCounter = vm.showFPSCounter();
  layers_ = mainScreenLayers(in);
  onlinePlayersCount_ = vm.onlinePlayersCount();
  onlinePlayersLabel_ = QString::fromStdString(onlinePlayersLabel(onlinePlayersCount_));
  textScale_ = vm.preferredDynamicTypeScale();
  reduceMotion_ = vm.gameSettings().accessibility.reduceMotion;
}

void MainScreenPresenter::clear() {
  // Default layers are all false, so without a view model nothing is stacked, not even the splash,
  // although `MainScreenInputs` starts at that stage.
  layers_ = {};
  onlinePlayersCount_ = 0;
  onlinePlayersLabel_.clear();
  textScale_ = 1;
  reduceMotion_ = false;
}

QVariantMap MainScreenPresenter::layout(double width, double height) const {
  const MainScreenLayout l = mainScreenLayout(width, height);
  return {{"isLandscape", l.isLandscape}, {"usableWidth", l.usableWidth}, {"landscapeDockWidth", l.landscapeDockWidth}};
}

bool MainScreenPresenter::watermarkHidden(bool hasVisibleBottomDock, double width, double height) const {
  // Height matters only for telling landscape from portrait.
  return isWatermarkHidden(hasVisibleBottomDock, mainScreenLayout(width, height), width);
}

void MainScreenPresenter::recenterOnAppear() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // During placement the candidate hex takes the place of the player's home base coordinate.
  const HexCoordinate target = vm->isPlacingHomeBase() ? vm->candidateHomeBaseHex() : vm->localPlayer().homeBaseCoordinate;
  vm->camera().recenterCamera(target.centerCoordinate(vm->anchorCoordinate(), 0, 0), false);
}

}  // namespace tilora::app
