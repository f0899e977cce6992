#pragma once
// A cancellable background loop on its own thread. Cancelling only asks the
// loop to stop (and wakes a sleep); destroying the task waits for the thread,
// except on the task's own thread, where it lets the thread finish alone.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tilora {

class BackgroundTask {
 public:
  // `body` runs on the new thread with the task's stop token.
  explicit BackgroundTask(std::function<void(std::stop_token)> body) : thread_(std::move(body)) {}

  ~BackgroundTask() {
    thread_.request_stop();
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else if (thread_.joinable()) {
      thread_.join();
    }
  }

  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  void cancel() { thread_.request_stop(); }
  bool isCancelled() const { return thread_.get_stop_token().stop_requested(); }

 private:
  std::jthread thread_;
};

// Sleeps for `duration` unless `stop` is requested first; returns whether
// the full time passed. A stop request wakes it at once.
inline bool sleepUnlessStopped(std::stop_token stop, std::chrono::milliseconds duration) {
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, duration, [] { return false; });
  return !stop.stop_requested();
}

}  // namespace tilora
