#pragma once
// A pan's pause timer is restarted or stopped from the scene graph's draw
// pass, which under the threaded render loop runs on the render thread; a
// QTimer may only be started or stopped on its own thread, so from there
// the call is queued to it.
#include <QMetaObject>
#include <QThread>
#include <QTimer>

namespace tilora::app {

// Restarts `timer` when `run`, otherwise stops it.
inline void restartOrStop(QTimer& timer, bool run) {
  QTimer* const target = &timer;
  const auto apply = [target, run] { run ? target->start() : target->stop(); };
  if (QThread::currentThread() == timer.thread()) {
    apply();
  } else {
    // Queued to the timer itself, so a timer deleted first drops the call.
    QMetaObject::invokeMethod(target, apply, Qt::QueuedConnection);
  }
}

}  // namespace tilora::app
