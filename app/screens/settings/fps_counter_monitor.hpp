#pragma once
// The developer frame-rate badge's estimator: it counts the ticks of a
// 1/60 s timer on the GUI thread's event loop over windows of at least half
// a second on a steady clock, and publishes the rounded rate when it changes
// (never below 1). It measures how often the main loop gets round to a tick,
// not how often a window repaints, so an idle window still reads about 60
// and a busy loop reads less. The clock is injectable so tests feed tick
// times by hand.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tilora::app {

class FPSCounterMonitor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
  Q_PROPERTY(bool running READ running NOTIFY runningChanged)
  // The palette role of the badge's dot for the current estimate.
  Q_PROPERTY(QString tintRole READ tintRole NOTIFY fpsChanged)

 public:
  // Seconds on a monotonic clock.
  using Clock = std::function<double()>;
  static constexpr double windowSeconds = 0.5;
  // The tick: 1/60 s, to the millisecond the timer takes.
  static constexpr int tickMilliseconds = 16;

  explicit FPSCounterMonitor(QObject* parent = nullptr);
  void setClock(Clock clock) { clock_ = std::move(clock); }

  int fps() const { return fps_; }
  bool running() const { return running_; }
  QString tintRole() const;
  const QTimer& sampleTimer() const { return sampleTimer_; }

  // Opens a fresh window from now and (re)starts the tick.
  Q_INVOKABLE void start();
  // Stops the tick; the last estimate stays.
  Q_INVOKABLE void stop();
  // One serviced tick at `now`.
  void recordFrame(double now);

 Q_SIGNALS:
  void fpsChanged();
  void runningChanged();

 private:
  Clock clock_;
  QTimer sampleTimer_;
  bool running_ = false;
  int fps_ = 60;
  double lastSampleTimestamp_ = 0;
  int frameCount_ = 0;
};

// The badge's dot colour role for an estimate: strideEmerald from 50,
// sovereignGold from 30, else hostileCrimson.
const char* fpsTintRole(int fps);

}  // namespace tilora::app
