// A map surface on a game view model: it works the view model's own gesture
// state machine and animation engine (so taps and the board share one
// phase), the keyboard's camera keys move it, and once it is gone nothing of
// it is left behind in those shared objects.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>

#include "app/animation/board_animation_service.hpp"
#include "app/map/host/map_surface.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// Camera moves from keys are animated: wait for the move to land.
bool servicesWaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(10000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

struct MapSurfaceServices : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  MacControlsManager controls{prefs, [] {}};
  std::unique_ptr<GameViewModel> vm = [this] {
    ViewModelServices services;
    services.program.controls = &controls;
    services.interactionStateMachine = std::make_unique<InteractionStateService>();
    services.hexBoardAnimationEngine = std::make_unique<BoardAnimationService>();
    return std::make_unique<GameViewModel>(GameViewModel::Dependencies{
        .preferences = &prefs, .clock = &clock, .engine = {}, .serviceClient = {}, .services = std::move(services)});
  }();
  HexInteractionStateMachine& machine = *InteractionStateService::from(vm->interactionStateMachine());
  HexBoardAnimationEngine& animation = *BoardAnimationService::from(vm->hexBoardAnimationEngine());
  QQuickWindow window;

  std::unique_ptr<MapSurface> showSurface() {
    window.resize(900, 640);
    auto surface = std::make_unique<MapSurface>();
    surface->setParentItem(window.contentItem());
    surface->setSize({900, 640});
    surface->setViewModel(vm.get());
    surface->setCamera(48.57, 7.78, 26000, 0, 0, false);
    return surface;
  }
};

TEST_F(MapSurfaceServices, TheSurfaceWorksTheViewModelsOwnMachineAndEngine) {
  auto surface = showSurface();
  EXPECT_TRUE(static_cast<bool>(machine.onPhaseChanged));
  EXPECT_TRUE(static_cast<bool>(animation.onFrameTick));

  surface.reset();
  EXPECT_FALSE(static_cast<bool>(machine.onPhaseChanged));
  EXPECT_FALSE(static_cast<bool>(animation.onFrameTick));
  // The view model goes on working its machine without the surface.
  machine.enterInspecting({1, 0});
  QCoreApplication::processEvents();
}

TEST_F(MapSurfaceServices, CameraKeysMoveTheSurfaceAndDoNothingOnceItIsGone) {
  auto surface = showSurface();
  ASSERT_TRUE(static_cast<bool>(controls.onCameraPan));
  const double west = surface->centerLongitude();
  controls.onCameraPan(180, 0);
  EXPECT_TRUE(servicesWaitFor([&] { return !surface->isAnimating() && surface->centerLongitude() > west; }));

  const double far = surface->distance();
  controls.onCameraZoom(true);
  EXPECT_TRUE(servicesWaitFor([&] { return !surface->isAnimating() && surface->distance() < far; }));

  surface.reset();
  controls.onCameraPan(180, 0);
  controls.onCameraZoom(false);
  controls.onEnsureCoordinateVisible({0, 0});
}

}  // namespace
}  // namespace tilora::app
