// Panning the board moves what is already built: the pan anchor's transform
// puts every ground point where the current camera sees it, and on the
// canvas a pan leaves the display list as it was (no shape is built again)
// while a changed tile, zoom or style builds it anew.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickWindow>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/board/board_frame_painter.hpp"
#include "app/board/display_list_tessellator.hpp"
#include "app/map/host/board_pan_anchor.hpp"
#include "app/map/host/map_surface.hpp"
#include "tests/app/map/live_game_fixture.hpp"

namespace tilora::app {
namespace {

constexpr double width = 900, height = 640;

MapCameraPose basePose(double pitch) { return {{48.57, 7.78}, 2600, pitch, 30}; }

// The pose moved on the ground by `east` and `north` metres of Mercator.
MapCameraPose panned(MapCameraPose pose, double east, double north) {
  MercatorPoint m = webMercator::fromGeo(pose.center);
  m.x += east;
  m.y += north;
  pose.center = webMercator::toGeo(m);
  return pose;
}

class PanAnchorPitch : public ::testing::TestWithParam<double> {};

// Ground painted with the anchor's camera lands, through its transform,
// where `current` sees that ground.
void expectShownWhereSeen(const BoardPanAnchor& anchor, const MapCameraProjection& current) {
  for (const ScreenPoint at : {ScreenPoint{0, 0}, ScreenPoint{450, 320}, ScreenPoint{900, 640}, ScreenPoint{120, 600}}) {
    const auto ground = anchor.paintCamera().unprojectMercator(at);
    ASSERT_TRUE(ground);
    const auto seen = current.project(*ground);
    ASSERT_TRUE(seen);
    const HexPoint2D moved = anchor.transform().apply({at.x, at.y});
    EXPECT_NEAR(moved.x, seen->x, 0.05);
    EXPECT_NEAR(moved.y, seen->y, 0.05);
  }
}

TEST_P(PanAnchorPitch, TheTransformPutsTheBuiltGroundWhereTheCurrentCameraSeesIt) {
  const MapCameraProjection start(basePose(GetParam()), width, height);
  BoardPanAnchor anchor;
  anchor.settle(start);
  // The first move builds wide, the next ones keep what was built.
  EXPECT_TRUE(anchor.follow(MapCameraProjection(panned(basePose(GetParam()), 3, 2), width, height)));
  const MapCameraProjection current(panned(basePose(GetParam()), 12, -9), width, height);
  EXPECT_FALSE(anchor.follow(current));
  EXPECT_FALSE(anchor.isSettled());
  EXPECT_FALSE(anchor.transform().isIdentity());
  expectShownWhereSeen(anchor, current);
  // Settling paints the current view exactly again.
  EXPECT_TRUE(anchor.settle(current));
  EXPECT_TRUE(anchor.transform().isIdentity());
  EXPECT_EQ(anchor.paintBounds(), (BoardRect{0, 0, width, height}));
  EXPECT_EQ(anchor.paintCamera().pose(), current.pose());
}

TEST_P(PanAnchorPitch, APanPastWhatWasBuiltBuildsAheadOfTheMove) {
  const MapCameraPose pose = basePose(GetParam());
  BoardPanAnchor anchor;
  anchor.settle(MapCameraProjection(pose, width, height));
  anchor.follow(MapCameraProjection(panned(pose, 3, 0), width, height));
  // Far east of the reach: built again, from a camera further east.
  const MapCameraProjection current(panned(pose, 600, 0), width, height);
  EXPECT_TRUE(anchor.follow(current));
  EXPECT_FALSE(anchor.isSettled());
  EXPECT_GT(anchor.paintCamera().centerMercator().x, current.centerMercator().x);
  EXPECT_NEAR(anchor.paintCamera().centerMercator().y, current.centerMercator().y,
              0.05 * (anchor.paintCamera().centerMercator().x - current.centerMercator().x));
  // The built frame is shown where the current camera sees it, from the
  // first frame on.
  expectShownWhereSeen(anchor, current);
  // The view sits behind the middle of what was built, so the move goes
  // on past the reach before the next build, and a move back soon builds.
  const auto centre = current.project(current.centerMercator());
  ASSERT_TRUE(centre);
  const auto aheadOnScreen = current.project(anchor.paintCamera().centerMercator());
  ASSERT_TRUE(aheadOnScreen);
  const double aheadPoints = std::hypot(aheadOnScreen->x - centre->x, aheadOnScreen->y - centre->y);
  const double aheadMetres = anchor.paintCamera().centerMercator().x - current.centerMercator().x;
  const double beyondReach = BoardPanAnchor::reach * aheadMetres / aheadPoints + aheadMetres / 2;
  BoardPanAnchor back = anchor;
  EXPECT_FALSE(anchor.follow(MapCameraProjection(panned(pose, 600 + beyondReach, 0), width, height)));
  EXPECT_TRUE(back.follow(MapCameraProjection(panned(pose, 600 - beyondReach, 0), width, height)));
}

INSTANTIATE_TEST_SUITE_P(StraightDownAndPitched, PanAnchorPitch, ::testing::Values(0.0, 40.0));

TEST(PanAnchor, AnythingButAShortPanBuildsAgainFromTheCurrentCamera) {
  struct Case {
    const char* name;
    MapCameraPose pose;
    double width, height;
  };
  MapCameraPose zoomed = basePose(20), turned = basePose(20), tilted = basePose(20);
  zoomed.distance *= 1.01;
  turned.heading += 1;
  tilted.pitch += 1;
  const Case cases[] = {{"zoom", zoomed, width, height},
                        {"heading", turned, width, height},
                        {"pitch", tilted, width, height},
                        {"size", basePose(20), width + 10, height}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardPanAnchor anchor;
    anchor.settle(MapCameraProjection(basePose(20), width, height));
    anchor.follow(MapCameraProjection(panned(basePose(20), 2, 0), width, height));
    const MapCameraProjection current(c.pose, c.width, c.height);
    EXPECT_TRUE(anchor.follow(current));
    EXPECT_TRUE(anchor.transform().isIdentity());
    EXPECT_EQ(anchor.paintCamera().pose(), current.pose());
    EXPECT_EQ(anchor.paintCamera().viewportWidth(), c.width);
  }
}

TEST(PanAnchor, AViewShowingTheSkyIsNeverMovedByATransform) {
  MapCameraPose pose = basePose(MapCameraProjection::maxPitch);
  pose.distance = 200000;
  BoardPanAnchor anchor;
  anchor.settle(MapCameraProjection(pose, width, height));
  anchor.follow(MapCameraProjection(panned(pose, 5, 0), width, height));
  EXPECT_TRUE(anchor.follow(MapCameraProjection(panned(pose, 10, 0), width, height)));
  EXPECT_TRUE(anchor.transform().isIdentity());
}

TEST(PanPlaneTransform, InvertingUndoesAProjectiveMap) {
  const BoardPlaneTransform t{{1.1, 0.2, 30, -0.1, 0.9, -12, 0.0004, -0.0002, 1}};
  const auto back = t.inverted();
  ASSERT_TRUE(back);
  const HexPoint2D p = back->apply(t.apply({140, -60}));
  EXPECT_NEAR(p.x, 140, 1e-9);
  EXPECT_NEAR(p.y, -60, 1e-9);
}

bool waitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(10000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

struct PanningCanvas : ::testing::Test {
  live_test::LiveGame game;
  QQuickWindow window;
  std::unique_ptr<MapSurface> surface;
  TessellatedBoard board;

  void SetUp() override {
    for (const HexCoordinate c : HexCoordinate(0, 0).hexesWithin(3)) game.lay(c, live_test::me, 3);
    game.vm->settings().grantDeveloperBonusLR(1);
    window.resize(static_cast<int>(width), static_cast<int>(height));
    surface = std::make_unique<MapSurface>();
    surface->setParentItem(window.contentItem());
    surface->setSize({width, height});
    surface->setViewModel(game.vm.get());
    QCoreApplication::processEvents();
    // The pause timer stays out of it: the test settles by hand.
    surface->canvas()->settleTimer().setInterval(3600 * 1000);
  }

  // Paints a frame and builds its shapes as the draw pass does: true when
  // any shape was built again.
  bool paintBuildsShapes() {
    BoardFrame frame = surface->canvas()->paintFrame();
    retessellateDisplayList(frame.displayList, board);
    return !board.unchanged;
  }
  void panBy(double east, double north) {
    const MapCameraPose pose = panned(surface->camera(), east, north);
    surface->setCamera(pose, false);
  }
};

TEST_F(PanningCanvas, APanMovesOnlyTheTransformAndTheHitShapesFollow) {
  surface->canvas()->settlePan();
  paintBuildsShapes();
  ASSERT_GT(board.triangleCount(), 100u);
  ASSERT_FALSE(surface->hitShapes().empty());
  const ProjectedHexHitShape before = surface->hitShapes().front();
  const MapCameraProjection startCamera(surface->camera(), width, height);
  panBy(4, 0);
  paintBuildsShapes();  // the first move builds once, past the view
  panBy(4, 3);
  EXPECT_FALSE(paintBuildsShapes());
  panBy(-2, 5);
  EXPECT_FALSE(paintBuildsShapes());
  EXPECT_FALSE(surface->canvas()->panTransform().isIdentity());
  // The hit shapes are where the current camera shows the tile.
  const auto ground = startCamera.unprojectMercator({before.topCenter.x, before.topCenter.y});
  ASSERT_TRUE(ground);
  const auto seen = MapCameraProjection(surface->camera(), width, height).project(*ground);
  ASSERT_TRUE(seen);
  const auto it = std::find_if(surface->hitShapes().begin(), surface->hitShapes().end(),
                               [&](const ProjectedHexHitShape& s) { return s.coordinate == before.coordinate; });
  ASSERT_NE(it, surface->hitShapes().end());
  EXPECT_NEAR(it->topCenter.x, seen->x, 0.5);
  EXPECT_NEAR(it->topCenter.y, seen->y, 0.5);
  // Once settled, the frame is painted exactly for the camera again.
  surface->canvas()->settlePan();
  EXPECT_TRUE(paintBuildsShapes());
  EXPECT_TRUE(surface->canvas()->panTransform().isIdentity());
}

// Under the threaded render loop the draw pass paints on the render thread
// while the window's thread waits; the pause timer still runs on its own.
std::vector<QString> capturedWarnings;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) capturedWarnings.push_back(message);
}

TEST_F(PanningCanvas, APaintOnTheRenderThreadStartsThePauseTimerOnItsOwnThread) {
  surface->canvas()->settlePan();
  surface->canvas()->paintFrame();
  ASSERT_FALSE(surface->canvas()->settleTimer().isActive());
  panBy(4, 0);
  capturedWarnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
  std::thread render([this] { surface->canvas()->paintFrame(); });
  render.join();
  QCoreApplication::processEvents();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(surface->canvas()->settleTimer().isActive());
  EXPECT_TRUE(capturedWarnings.empty()) << capturedWarnings.front().toStdString();
}

TEST_F(PanningCanvas, APanOfCameraJumpsPaintsNoNewFrame) {
  // The ambient clock's 30 fps ticks paint too, and a slow (sanitised) run
  // meets them between the steps: only the moves are counted here.
  GameSettings still = game.vm->gameSettings();
  still.experience.ambientAnimationsEnabled = false;
  game.vm->setGameSettings(still);
  int paints = 0;
  surface->canvas()->setPainter([&paints](const BoardFrameInputs& inputs) {
    ++paints;
    return HexBoardRenderer::paintBoardFrame(inputs);
  });
  surface->canvas()->settlePan();
  surface->canvas()->paintFrame();
  panBy(4, 0);
  QCoreApplication::processEvents();
  surface->canvas()->paintFrame();  // the first move paints once, past the view
  const int built = paints;
  // Each jump ends its move, as a scripted or keyboard pan does.
  panBy(4, 3);
  QCoreApplication::processEvents();
  surface->canvas()->paintFrame();
  panBy(-2, 5);
  QCoreApplication::processEvents();
  surface->canvas()->paintFrame();
  EXPECT_EQ(paints, built);
  EXPECT_FALSE(surface->canvas()->panTransform().isIdentity());
}

TEST_F(PanningCanvas, ATileZoomOrStyleChangeBuildsTheShapesAgain) {
  struct Case {
    const char* name;
    std::function<void(PanningCanvas&)> change;
  };
  const Case cases[] = {
      {"tile",
       [](PanningCanvas& t) {
         t.game.lay({1, 0}, live_test::me, 9);
         t.game.vm->settings().grantDeveloperBonusLR(1);
         QCoreApplication::processEvents();
         QCoreApplication::processEvents();
       }},
      {"zoom",
       [](PanningCanvas& t) {
         MapCameraPose pose = t.surface->camera();
         pose.distance *= 0.9;
         t.surface->setCamera(pose, false);
       }},
      {"style",
       [](PanningCanvas& t) {
         GameSettings settings = t.game.vm->gameSettings();
         settings.accessibility.highContrastBorders = !settings.accessibility.highContrastBorders;
         t.game.vm->setGameSettings(settings);
         QCoreApplication::processEvents();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paintBuildsShapes();
    panBy(3, 0);
    paintBuildsShapes();  // from the view to past it
    panBy(3, 0);
    ASSERT_FALSE(paintBuildsShapes());
    c.change(*this);
    EXPECT_TRUE(waitFor([&] { return paintBuildsShapes(); }));
  }
}

}  // namespace
}  // namespace tilora::app
