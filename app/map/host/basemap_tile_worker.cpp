// The basemap's tile thread.
#include "app/map/host/basemap_tile_worker.hpp"

#include "app/services/geography/geography_loader.hpp"

namespace tilora::app {

// Runs one thread that takes keys in the order asked, loads each into a mesh and stores it until
// takeFinished collects it. The mutex guards the queue, the finished meshes and both flags, and
// one condition variable signals new work, finished work and the stop. The thread starts last,
// when the members it uses exist.
BasemapTileWorker::BasemapTileWorker(Load load) : load_(std::move(load)), thread_([this] { run(); }) {}

BasemapTileWorker::~BasemapTileWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  thread_.join();
}

void BasemapTileWorker::request(GeoTileKey key) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(key);
  }
  changed_.notify_all();
}

std::vector<std::shared_ptr<const BasemapMesh>> BasemapTileWorker::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

void BasemapTileWorker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the tile in hand has left it but is not finished.
  changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void BasemapTileWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const GeoTileKey key = queue_.front();
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    // Loading runs unlocked, so requests and collections need not wait for it.
    std::shared_ptr<const BasemapMesh> mesh = load_(key);
    lock.lock();
    busy_ = false;
    if (mesh) finished_.push_back(std::move(mesh));
    changed_.notify_all();
  }
}

BasemapTileWorker::Load BasemapTileWorker::loaderFrom(GeographySource* geography) {
  return [geography](GeoTileKey key) -> std::shared_ptr<const BasemapMesh> {
    if (geography) {
      if (auto tile = geography->tile(key)) return std::make_shared<const BasemapMesh>(tessellateGeoTile(*tile));
    }
    // The empty mesh still carries its key, so the request gets an answer.
    BasemapMesh empty;
    empty.key = key;
    return std::make_shared<const BasemapMesh>(std::move(empty));
  };
}

}  // namespace tilora::app
