#pragma once
// Work handed from any thread to the GUI thread. The task travels through a
// queue under a standard mutex, which ThreadSanitizer sees; the queued call
// that wakes the GUI thread names a slot, so Qt builds and frees it inside its
// own library and nothing of ours crosses behind Qt's own locks (which the
// sanitizer cannot see: Debian's Qt is not built with it).
#include <QObject>
#include <functional>

namespace tilora::app {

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
