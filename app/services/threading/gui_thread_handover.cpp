// The hand-over to the GUI thread; see gui_thread_handover.hpp.
#include "app/services/threading/gui_thread_handover.hpp"

#include <QCoreApplication>
#include <QThread>

namespace tilora::app {

namespace {

// Never destroyed: another thread may still hand over a task while the
// program's statics go at exit.
TaskQueue& handover() {
  static TaskQueue* const queue = new TaskQueue;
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

// Made on the GUI thread as the application starts, so that a first hand-over
// from another thread finds it made (and the sanitizer sees the order).
void makePumpOnTheGuiThread() { pump(*QCoreApplication::instance()); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(makePumpOnTheGuiThread)

bool postToGuiThread(std::function<void()> task) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  handover().push(std::move(task));
  QMetaObject::invokeMethod(pump(*app), "drain", Qt::QueuedConnection);
  return true;
}

void detail::GuiThreadPump::drain() {
  // One task per wake-up, as each hand-over posts one.
  if (std::function<void()> task = handover().pop()) task();
}

}  // namespace tilora::app
