// The compass rose's turn and its tick table.
#include "app/screens/main/compass_rose_presenter.hpp"

#include <QVariantMap>
#include <cmath>

namespace tilora::app {

double CompassRosePresenter::roseRotationFor(double heading) {
  if (!std::isfinite(heading)) return 0;
  double turn = std::fmod(-heading, 360.0);
  if (turn < 0) turn += 360;
  // -0 and rounding at a whole turn read as north.
  if (turn >= 360 || turn == 0) return 0;
  return turn;
}

void CompassRosePresenter::setHeading(double heading) {
  if (heading == heading_) return;
  heading_ = heading;
  Q_EMIT changed();
}

QVariantList CompassRosePresenter::ticks() const {
  QVariantList list;
  for (int i = 1; i < 16; ++i) {
    const bool major = i % 4 == 0;
    QVariantMap tick;
    tick["angle"] = i * 22.5;
    tick["width"] = major ? 1.2 : 0.9;
    tick["height"] = major ? 3.6 : 2.4;
    tick["opacity"] = major ? 0.55 : 0.25;
    list.push_back(tick);
  }
  return list;
}

}  // namespace tilora::app
