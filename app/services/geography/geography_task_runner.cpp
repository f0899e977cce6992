// Qt's side of the runner. The steady clock is CLOCK_MONOTONIC on Linux,
// which counts from boot.
#include "app/services/geography/geography_task_runner.hpp"

#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace tilora::app {

QtGeographyTaskRunner::QtGeographyTaskRunner() { pool_.setMaxThreadCount(1); }

QtGeographyTaskRunner::~QtGeographyTaskRunner() {
  pool_.clear();
  pool_.waitForDone();
}

GeographyTaskRunner::Token QtGeographyTaskRunner::after(double seconds, std::function<void()> fire) {
  const Token token = nextToken_++;
  auto* timer = new QTimer(&context_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, token, timer, fire = std::move(fire)] {
    timers_.erase(token);
    timer->deleteLater();
    fire();
  });
  timers_[token] = timer;
  timer->start(static_cast<int>(std::lround(seconds * 1000)));
  return token;
}

void QtGeographyTaskRunner::cancel(Token token) {
  const auto it = timers_.find(token);
  if (it == timers_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timers_.erase(it);
}

void QtGeographyTaskRunner::offThread(std::function<void()> work) { pool_.start(std::move(work)); }

void QtGeographyTaskRunner::onOwnerThread(std::function<void()> fire) {
  QMetaObject::invokeMethod(&context_, std::move(fire), Qt::QueuedConnection);
}

double QtGeographyTaskRunner::uptimeSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tilora::app
