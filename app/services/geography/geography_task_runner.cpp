// Qt's side of the runner. The steady clock is CLOCK_MONOTONIC on Linux,
// which counts from boot.
#include "app/services/geography/geography_task_runner.hpp"

#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <cmath>

namespace tilora::app {

void GeographyOwnerQueue::post(std::function<void()> fire) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fire));
  }
  // Each post queues one wake-up, but a single drain empties the whole queue, so later wake-ups
  // may find nothing and return. The call goes by name, which needs `drain` to stay invokable.
  QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void GeographyOwnerQueue::drain() {
  for (;;) {
    std::function<void()> next;
    {
      std::lock_guard lock(mutex_);
      if (pending_.empty()) return;
      next = std::move(pending_.front());
      pending_.pop_front();
    }
    // Called with the lock released: a call that posts again would otherwise deadlock on the
    // mutex. What it posts is picked up by this same loop.
    next();
  }
}

QtGeographyTaskRunner::~QtGeographyTaskRunner() {
  {
    std::lock_guard lock(workMutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
    work_.clear();
  }
  workReady_.notify_all();
  if (worker_.joinable()) worker_.join();
}

GeographyTaskRunner::Token QtGeographyTaskRunner::after(double seconds, std::function<void()> fire) {
  const Token token = nextToken_++;
  auto* timer = new QTimer(&owner_);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, &owner_, [this, token, timer, fire = std::move(fire)] {
    // The entry goes before the call, so cancelling this token from inside `fire` finds nothing.
    // The timer is still emitting its signal, hence the deferred delete.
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

void QtGeographyTaskRunner::offThread(std::function<void()> work) {
  {
    std::lock_guard lock(workMutex_);
    work_.push_back(std::move(work));
  }
  // The thread starts with the first job. `worker_` is not covered by the lock, so calls must come
  // from one thread.
  if (!worker_.joinable()) worker_ = std::thread([this] { workLoop(); });
  workReady_.notify_one();
}

void QtGeographyTaskRunner::workLoop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(workMutex_);
      workReady_.wait(lock, [this] { return stopping_ || !work_.empty(); });
      if (stopping_) return;
      job = std::move(work_.front());
      work_.pop_front();
    }
    job();
  }
}

void QtGeographyTaskRunner::onOwnerThread(std::function<void()> fire) { owner_.post(std::move(fire)); }

double QtGeographyTaskRunner::uptimeSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tilora::app
