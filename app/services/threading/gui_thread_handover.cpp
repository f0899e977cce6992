// The hand-over to the GUI thread; see gui_thread_handover.hpp.
#include "app/services/threading/gui_thread_handover.hpp"

#include <QCoreApplication>
#include <QThread>
#include <deque>
#include <mutex>

namespace tilora::app {

namespace {

struct Handover {
  std::mutex mutex;
  std::deque<std::function<void()>> tasks;
};

// Never destroyed: another thread may still hand over a task while the
// program's statics go at exit.
Handover& handover() {
  static Handover* const queue = new Handover;
  return *queue;
}

detail::GuiThreadPump* pump(QCoreApplication& app) {
  static detail::GuiThreadPump* const instance = [&app] {
    auto* made = new detail::GuiThreadPump;
    made->moveToThread(app.thread());
    return made;
  }();
  return instance;
}

std::function<void()> nextTask() {
  std::lock_guard lock(handover().mutex);
  if (handover().tasks.empty()) return {};
  std::function<void()> task = std::move(handover().tasks.front());
  handover().tasks.pop_front();
  return task;
}

}  // namespace

bool postToGuiThread(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  {
    std::lock_guard lock(handover().mutex);
    handover().tasks.push_back(std::move(task));
  }
  QMetaObject::invokeMethod(pump(*app), "drain", Qt::QueuedConnection);
  return true;
}

void detail::GuiThreadPump::drain() {
  // One task per wake-up, as each hand-over posts one.
  if (std::function<void()> task = nextTask()) task();
}

}  // namespace tilora::app
