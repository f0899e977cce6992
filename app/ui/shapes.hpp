#pragma once
// Outlines for Qt Quick Shapes: the rounded rectangle with continuous
// (curvature-smooth) corners that every card, pill and button uses, and the
// symbol set drawn from our own SVG files.
#include <QObject>
#include <QPainterPath>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

// The outline of a w×h rectangle inset by `inset` on every side, corners of
// `radius` (less the inset) with continuous curvature; a radius of half the
// shorter side or more gives round ends (a capsule).
QPainterPath continuousRoundedRect(double width, double height, double radius, double inset = 0);
// The same outline as SVG path data, for PathSvg.
QString continuousRoundedRectSvg(double width, double height, double radius, double inset = 0);

// Path data of the symbol `name` ("chevron.right", ...) in a 24×24 box; empty
// for an unknown name.
QString symbolPathData(const QString& name);

class TiloraShapes : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;
  Q_INVOKABLE QString symbol(const QString& name) const { return symbolPathData(name); }
};

}  // namespace tilora::app
