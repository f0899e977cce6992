#pragma once
// Reads and tessellates basemap tiles on a thread of its own: the GUI thread
// asks for tiles and collects the finished meshes when it polls, so no call
// crosses back into the GUI thread. Ending the worker drops the tiles still
// asked for and waits for the one in hand.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/map/host/basemap_tessellation.hpp"

namespace tilora::app {

class GeographySource;

class BasemapTileWorker {
 public:
  using Load = std::function<std::shared_ptr<const BasemapMesh>(GeoTileKey)>;

  explicit BasemapTileWorker(Load load);
  ~BasemapTileWorker();
  BasemapTileWorker(const BasemapTileWorker&) = delete;
  BasemapTileWorker& operator=(const BasemapTileWorker&) = delete;

  void request(GeoTileKey key);
  // The meshes finished since the last call, in the order they finished.
  std::vector<std::shared_ptr<const BasemapMesh>> takeFinished();
  // Blocks until every tile asked for so far is finished.
  void waitUntilIdle();

  // Reads tiles from `geography`, which outlives the worker; an empty mesh
  // without data (or without a loader).
  static Load loaderFrom(GeographySource* geography);

 private:
  void run();

  Load load_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<GeoTileKey> queue_;
  std::vector<std::shared_ptr<const BasemapMesh>> finished_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tilora::app
