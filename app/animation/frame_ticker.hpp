#pragma once
// A repeating frame timer as the board's loops see it. The animation engine
// stays free of the toolkit: the program hands it timers built on QTimer
// (qt_frame_ticker.hpp), tests hand it manual ones that tick when told.
#include <chrono>
#include <functional>
#include <memory>

namespace tilora::app {

class FrameTicker {
 public:
  virtual ~FrameTicker() = default;
  // Replaces any running schedule: `onTick` runs every `interval` until stop().
  virtual void start(std::chrono::nanoseconds interval, std::function<void()> onTick) = 0;
  // No tick arrives after this returns.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
};

using FrameTickerFactory = std::function<std::unique_ptr<FrameTicker>()>;

// A ticker that fires only through tick(); for tests and benchmarks.
class ManualFrameTicker final : public FrameTicker {
 public:
  void start(std::chrono::nanoseconds interval, std::function<void()> onTick) override {
    interval_ = interval;
    onTick_ = std::move(onTick);
    running_ = true;
    ++starts_;
  }
  void stop() override {
    running_ = false;
    onTick_ = nullptr;
  }
  bool isRunning() const override { return running_; }

  // Runs one tick when started; returns whether it did.
  bool tick() {
    if (!running_ || !onTick_) return false;
    auto callback = onTick_;  // the tick may stop or restart this ticker
    callback();
    return true;
  }
  std::chrono::nanoseconds interval() const { return interval_; }
  int startCount() const { return starts_; }

 private:
  std::chrono::nanoseconds interval_{0};
  std::function<void()> onTick_;
  bool running_ = false;
  int starts_ = 0;
};

}  // namespace tilora::app
