// Frame-rate estimate from the main loop's ticks; see fps_counter_monitor.hpp.
#include "app/screens/settings/fps_counter_monitor.hpp"

#include <chrono>
#include <cmath>

namespace tilora::app {

FPSCounterMonitor::FPSCounterMonitor(QObject* parent)
    : QObject(parent), clock_([] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {
  sampleTimer_.setInterval(tickMilliseconds);
  sampleTimer_.setTimerType(Qt::PreciseTimer);
  // The time is read when the tick is serviced, so a late tick counts late.
  connect(&sampleTimer_, &QTimer::timeout, this, [this] { recordFrame(clock_()); });
}

void FPSCounterMonitor::start() {
  sampleTimer_.stop();
  lastSampleTimestamp_ = clock_();
  frameCount_ = 0;
  sampleTimer_.start();
  if (!running_) {
    running_ = true;
    Q_EMIT runningChanged();
  }
}

void FPSCounterMonitor::stop() {
  sampleTimer_.stop();
  if (running_) {
    running_ = false;
    Q_EMIT runningChanged();
  }
}

void FPSCounterMonitor::recordFrame(double now) {
  if (lastSampleTimestamp_ <= 0) {
    lastSampleTimestamp_ = now;
    frameCount_ = 0;
    return;
  }
  ++frameCount_;
  const double elapsed = now - lastSampleTimestamp_;
  if (elapsed < windowSeconds) return;
  const long estimate = std::lround(frameCount_ / elapsed);
  // Compared unclamped: an estimate of 0 publishes 1 again.
  if (estimate != fps_) {
    fps_ = estimate >= 2 ? static_cast<int>(estimate) : 1;
    Q_EMIT fpsChanged();
  }
  lastSampleTimestamp_ = now;
  frameCount_ = 0;
}

QString FPSCounterMonitor::tintRole() const { return QString::fromLatin1(fpsTintRole(fps_)); }

const char* fpsTintRole(int fps) {
  if (fps >= 50) return "strideEmerald";
  if (fps >= 30) return "sovereignGold";
  return "hostileCrimson";
}

}  // namespace tilora::app
