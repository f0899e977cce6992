// A mouse drag on the map surface moves the ground by exactly the drag: the
// point grabbed ends under the point of release, so equal drags left and
// right bring the map back where it was, also when the release comes where
// no move was seen, and also when a camera move was still running.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <cmath>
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

struct MapSurfacePan : ::testing::Test {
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
  QQuickWindow window;
  std::unique_ptr<MapSurface> surface;

  void SetUp() override {
    window.resize(900, 640);
    surface = std::make_unique<MapSurface>();
    surface->setParentItem(window.contentItem());
    surface->setSize({900, 640});
    surface->setViewModel(vm.get());
    // Open water far from any tile, at the opening zoom and tilt.
    surface->setCamera(30, -40, 900, GameViewModel::defaultCameraPitch, 0, false);
  }

  void send(QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, surface->mapToScene(at), surface->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(surface.get(), &event);
  }

  // Presses at `from`, moves through `moves` points evenly to `to` (none
  // for a release with no move before it past the first) and releases at `to`.
  void drag(QPointF from, QPointF to, int moves) {
    send(QEvent::MouseButtonPress, from);
    // The first move starts the pan, a little off the press.
    send(QEvent::MouseMove, from + (to - from) * 0.05);
    for (int i = 1; i <= moves; ++i) send(QEvent::MouseMove, from + (to - from) * (double(i) / (moves + 1)));
    send(QEvent::MouseButtonRelease, to);
  }

  // Where the map shows a ground point now.
  QPointF shown(GeoCoordinate ground) const {
    const QVariant p = surface->projectCoordinate(ground.latitude, ground.longitude);
    return p.toPointF();
  }

  GeoCoordinate groundAt(QPointF p) const { return *surface->coordinateAt({p.x(), p.y()}); }
};

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

TEST_F(MapSurfacePan, TheGroundGrabbedEndsUnderTheRelease) {
  for (const int moves : {8, 0}) {
    const QPointF from(300, 400), to(600, 400);
    const GeoCoordinate grabbed = groundAt(from);
    drag(from, to, moves);
    EXPECT_LT(distance(shown(grabbed), to), 0.5) << moves << " moves: the point grabbed shows at " << shown(grabbed).x();
  }
}

TEST_F(MapSurfacePan, EqualDragsLeftAndRightBringTheMapBack) {
  const QPointF home(450, 320);
  const GeoCoordinate ground = groundAt(home);
  for (int round = 0; round < 20; ++round) {
    drag({300, 400}, {600, 400}, round % 3);
    drag({600, 400}, {300, 400}, 2 - round % 3);
  }
  EXPECT_LT(distance(shown(ground), home), 1.0) << "drifted to " << shown(ground).x() << ", " << shown(ground).y();
}

TEST_F(MapSurfacePan, ADragTakesTheMapFromACameraMoveInFlight) {
  surface->setCamera(30.01, -40.01, 900, GameViewModel::defaultCameraPitch, 0, true);
  ASSERT_TRUE(surface->isAnimating());
  const QPointF from(300, 400), to(600, 400);
  const GeoCoordinate grabbed = groundAt(from);
  drag(from, to, 4);
  EXPECT_FALSE(surface->isAnimating());
  // Long past the end of the move that was running.
  QDeadlineTimer deadline(600);
  while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_LT(distance(shown(grabbed), to), 0.5) << "the point grabbed shows at " << shown(grabbed).x() << ", "
                                               << shown(grabbed).y();
}

}  // namespace
}  // namespace tilora::app
