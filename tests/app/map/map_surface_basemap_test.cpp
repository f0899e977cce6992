// The map surface's basemap tiles: read and tessellated on the surface's tile
// thread for the area in view, collected on the GUI thread, and dropped
// without harm when the surface is gone before they are done.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <memory>

#include "app/map/host/map_surface.hpp"
#include "app/services/geography/geography_loader.hpp"

namespace tilora::app {
namespace {

bool basemapWaitFor(const std::function<bool()>& condition) {
  QDeadlineTimer deadline(20000);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

TEST(MapSurfaceBasemap, TilesInViewAreTessellatedOnceAndKept) {
  GeographyLoader geography;
  if (!geography.isAvailable()) GTEST_SKIP() << "no geography data installed";
  MapSurface surface;
  surface.setGeography(&geography);
  surface.setSize({900, 640});
  surface.setCamera(25.80, -80.17, 24000, 0, 0, false);
  ASSERT_TRUE(basemapWaitFor([&] { return surface.pendingBasemapTiles() == 0; }));
  const int triangles = surface.basemapTriangleCount();
  EXPECT_GT(triangles, 0);
  // Looking at the same place again reads nothing new.
  surface.setCamera(25.81, -80.16, 20000, 30, 10, false);
  EXPECT_EQ(surface.pendingBasemapTiles(), 0);
  EXPECT_EQ(surface.basemapTriangleCount(), triangles);
}

TEST(MapSurfaceBasemap, ASurfaceGoneBeforeItsTilesArriveDropsThem) {
  GeographyLoader geography;
  if (!geography.isAvailable()) GTEST_SKIP() << "no geography data installed";
  auto surface = std::make_unique<MapSurface>();
  surface->setGeography(&geography);
  surface->setSize({900, 640});
  surface->setCamera(48.57, 7.78, 26000, 0, 0, false);
  const bool loading = surface->pendingBasemapTiles() > 0;
  // The worker is ended with the surface; nothing arrives afterwards.
  surface.reset();
  QCoreApplication::processEvents();
  EXPECT_TRUE(loading);
}

}  // namespace
}  // namespace tilora::app
