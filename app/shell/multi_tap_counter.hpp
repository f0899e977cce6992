#pragma once
// Counts the taps of one continuous multi-tap run (each tap within the
// platform's multi-click interval and distance of the one before) and
// reports the run reaching a wanted count once. Qt Quick's TapHandler keeps
// its own count, but synthetic input never forms a run there, so the rule
// lives here where a test can drive it with explicit times.
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class MultiTapCounter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int wanted READ wanted WRITE setWanted NOTIFY wantedChanged)
  Q_PROPERTY(int intervalMs READ intervalMs WRITE setIntervalMs NOTIFY intervalChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  explicit MultiTapCounter(QObject* parent = nullptr);

  int wanted() const { return wanted_; }
  void setWanted(int wanted);
  int intervalMs() const { return intervalMs_; }
  void setIntervalMs(int ms);
  int count() const { return count_; }

  // A tap at `timestampMs` (the event's time) and `position` (scene pixels).
  Q_INVOKABLE void tap(double timestampMs, QPointF position);

 Q_SIGNALS:
  void wantedChanged();
  void intervalChanged();
  void countChanged();
  // The run reached `wanted` taps; further taps of the same run do nothing.
  void recognized();

 private:
  int wanted_ = 7;
  int intervalMs_;
  double maxDistance_;
  int count_ = 0;
  double lastTap_ = 0;
  QPointF lastPosition_;
};

}  // namespace tilora::app
