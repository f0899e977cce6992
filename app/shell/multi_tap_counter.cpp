// Multi-tap runs; see multi_tap_counter.hpp.
#include "app/shell/multi_tap_counter.hpp"

#include <QGuiApplication>
#include <QLineF>
#include <QStyleHints>

namespace tilora::app {

// Groups taps into runs using the platform's double-click interval and distance, or 400 ms and 5
// pixels when no GUI application exists.
MultiTapCounter::MultiTapCounter(QObject* parent)
    : QObject(parent),
      intervalMs_(qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400),
      maxDistance_(qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickDistance() : 5) {}

void MultiTapCounter::setWanted(int wanted) {
  if (wanted == wanted_) return;
  wanted_ = wanted;
  Q_EMIT wantedChanged();
}

void MultiTapCounter::setIntervalMs(int ms) {
  if (ms == intervalMs_) return;
  intervalMs_ = ms;
  Q_EMIT intervalChanged();
}

void MultiTapCounter::tap(double timestampMs, QPointF position) {
  // Both limits are inclusive and measured from the previous tap, not the first. At 400 ms, taps
  // at 0, 400 and 801 count 1, 2, 1. A timestamp that runs backwards starts a new run.
  const bool continues = count_ > 0 && timestampMs - lastTap_ <= intervalMs_ && timestampMs >= lastTap_ &&
                         QLineF(position, lastPosition_).length() <= maxDistance_;
  count_ = continues ? count_ + 1 : 1;
  lastTap_ = timestampMs;
  lastPosition_ = position;
  Q_EMIT countChanged();
  if (count_ == wanted_) Q_EMIT recognized();
}

}  // namespace tilora::app
