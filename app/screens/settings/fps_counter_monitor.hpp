#pragma once
// The developer frame-rate badge's estimator: it counts the frames the
// window presents (QQuickWindow::frameSwapped) over windows of at least
// half a second on a steady clock, and publishes the rounded rate when it
// changes (never below 1). The clock is injectable so tests feed frame
// times by hand.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tilora::app {

class FPSCounterMonitor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
  // The window whose frames are counted; the badge's own window.
  Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  // The palette role of the badge's dot for the current estimate.
  Q_PROPERTY(QString tintRole READ tintRole NOTIFY fpsChanged)

 public:
  // Seconds on a monotonic clock.
  using Clock = std::function<double()>;
  static constexpr double windowSeconds = 0.5;

  explicit FPSCounterMonitor(QObject* parent = nullptr);
  void setClock(Clock clock) { clock_ = std::move(clock); }

  int fps() const { return fps_; }
  QQuickWindow* window() const { return window_; }
  void setWindow(QQuickWindow* window);
  bool running() const { return running_; }
  QString tintRole() const;

  // Opens a fresh window from now and counts the window's frames; once only,
  // however often it is called.
  Q_INVOKABLE void start();
  // Stops counting; the last estimate stays.
  Q_INVOKABLE void stop();
  // One presented frame at `now`.
  void recordFrame(double now);

 Q_SIGNALS:
  void fpsChanged();
  void windowChanged();
  void runningChanged();

 private:
  void connectFrames();

  Clock clock_;
  QPointer<QQuickWindow> window_;
  QMetaObject::Connection frames_;
  bool running_ = false;
  int fps_ = 60;
  double lastSampleTimestamp_ = 0;
  int frameCount_ = 0;
};

// The badge's dot colour role for an estimate: strideEmerald from 50,
// sovereignGold from 30, else hostileCrimson.
const char* fpsTintRole(int fps);

}  // namespace tilora::app
