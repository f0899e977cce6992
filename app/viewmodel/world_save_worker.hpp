#pragma once
// Writes the saved live world on a thread of its own: the GUI thread hands
// over an exported snapshot (which shares the engine's storage) and goes on;
// the worker encodes and stores it. A save waiting behind a running one is
// replaced by a newer one, since only the latest world matters. Failed
// writes, and whether the last write was stored, are kept for the GUI thread
// to collect; nothing is retried. `written`, when given, is called on the
// worker after every write so the GUI thread can be asked to look.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/preference_store.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora::app {

class WorldSaveWorker {
 public:
  WorldSaveWorker(PreferenceStore& store, std::string key, std::function<void()> written = {});
  // Finishes the saves handed over, then ends the thread.
  ~WorldSaveWorker();
  WorldSaveWorker(const WorldSaveWorker&) = delete;
  WorldSaveWorker& operator=(const WorldSaveWorker&) = delete;

  void save(GameWorldSnapshot snapshot);
  // Returns once every save handed over so far is stored (or failed).
  void waitUntilIdle();
  // Drops the save waiting to run and returns once the running one ended,
  // so that nothing written after the call comes from an older world.
  void discardPending();
  // Why writes failed since the last call.
  std::vector<std::string> takeFailures();
  // Whether the latest write since the last call was stored; nothing when
  // none ended since.
  std::optional<bool> takeLastResult();

 private:
  void run();

  PreferenceStore& store_;
  const std::string key_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<GameWorldSnapshot> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<std::string> failures_;
  std::optional<bool> lastResult_;
  const std::function<void()> written_;
  std::thread thread_;
};

}  // namespace tilora::app
