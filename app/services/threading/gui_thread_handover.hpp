#pragma once
// Work handed from any thread to the GUI thread. The task travels through a
// queue under a standard mutex, which ThreadSanitizer sees; the queued call
// that wakes the GUI thread names a slot, so Qt builds and frees it inside its
// own library and nothing of ours crosses behind Qt's own locks (which the
// sanitizer cannot see: Debian's Qt is not built with it).
#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace tilora::app {

// Tasks handed between threads under a standard mutex. A pool task that
// takes its job from here carries nothing of ours itself, so the sanitizer
// sees the whole hand-over.
class TaskQueue {
 public:
  void push(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Empty when nothing waits.
  std::function<void()> pop() {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return {};
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    return task;
  }

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

// False when there is no application to hand the task to; the task is then
// dropped unrun.
bool postToGuiThread(std::function<void()> task);

namespace detail {

// Lives on the GUI thread and runs what the queue holds.
class GuiThreadPump : public QObject {
  Q_OBJECT

 public Q_SLOTS:
  void drain();
};

}  // namespace detail
}  // namespace tilora::app
