#pragma once
// The compass rose dial: the rose turns by minus the heading so its north
// marker points where north lies on screen; the letter stays upright. The
// sixteen marks (north triangle, long ticks at east, south and west, short
// ones between) are a fixed table the QML repeats.
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class CompassRosePresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double heading READ heading WRITE setHeading NOTIFY changed)
  Q_PROPERTY(double roseRotation READ roseRotation NOTIFY changed)
  Q_PROPERTY(QVariantList ticks READ ticks CONSTANT)

 public:
  explicit CompassRosePresenter(QObject* parent = nullptr) : QObject(parent) {}

  // Degrees clockwise on screen, in [0, 360); a heading that is not a
  // finite number leaves the rose at north.
  static double roseRotationFor(double heading);

  double heading() const { return heading_; }
  void setHeading(double heading);
  double roseRotation() const { return roseRotationFor(heading_); }
  // Marks 1 to 15: angle, width, height, opacity.
  QVariantList ticks() const;

 Q_SIGNALS:
  void changed();

 private:
  double heading_ = 0;
};

}  // namespace tilora::app
