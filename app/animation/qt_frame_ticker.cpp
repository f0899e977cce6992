// FrameTicker on a QTimer. The timer is rounded to whole milliseconds; the
// engine measures real elapsed time, so the rounding never skews motion.
#include "app/animation/qt_frame_ticker.hpp"

#include <QTimer>

namespace tilora::app {
namespace {

class QtFrameTicker final : public FrameTicker {
 public:
  QtFrameTicker() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto callback = onTick_) callback();
    });
  }
  void start(std::chrono::nanoseconds interval, std::function<void()> onTick) override {
    onTick_ = std::move(onTick);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(interval + std::chrono::microseconds(500));
    timer_.start(std::max<std::chrono::milliseconds::rep>(1, ms.count()));
  }
  void stop() override {
    timer_.stop();
    onTick_ = nullptr;
  }
  bool isRunning() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> onTick_;
};

}  // namespace

FrameTickerFactory qtFrameTickerFactory() {
  return [] { return std::make_unique<QtFrameTicker>(); };
}

}  // namespace tilora::app
