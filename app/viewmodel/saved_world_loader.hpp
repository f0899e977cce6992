#pragma once
// Reads and decodes a large saved live world on a thread of its own, so the
// launch splash keeps moving and can say how far the reading is. The stored
// bytes are read where the store keeps them and decoded by the streaming
// reader, with out-of-range fields mended as at any start. `done` runs on
// the loader's thread once; the owner posts it to its own thread. The
// destructor stops a read that still runs and waits for the thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/preference_store.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora::app {

struct SavedWorldReadOutcome {
  // Nothing when no world is stored or it did not read.
  std::optional<GameWorldSnapshot> snapshot;
  // Why the world did not read; empty when it did or none is stored.
  std::string error;
  // The mends made while reading it.
  std::vector<std::string> repairs;
  std::size_t repairCount = 0;
};

class SavedWorldLoader {
 public:
  using Outcome = SavedWorldReadOutcome;

  // Worlds from this size on load in the background.
  static constexpr std::size_t backgroundBytes = 16u << 20;

  // Reads and decodes on the calling thread (what a small world does).
  static Outcome readNow(const PreferenceStore& store, const std::string& key,
                         std::atomic<std::size_t>* bytesRead = nullptr, const std::atomic<bool>* stop = nullptr);

  SavedWorldLoader(const PreferenceStore& store, std::string key, std::size_t totalBytes,
                   std::function<void(std::shared_ptr<Outcome>)> done);
  ~SavedWorldLoader();
  SavedWorldLoader(const SavedWorldLoader&) = delete;
  SavedWorldLoader& operator=(const SavedWorldLoader&) = delete;

  std::size_t totalBytes() const { return totalBytes_; }
  std::size_t bytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }

 private:
  const std::size_t totalBytes_;
  std::atomic<std::size_t> bytesRead_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace tilora::app
