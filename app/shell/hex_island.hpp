#pragma once
// The floating island of seven extruded hex tiles that bobs on the launch
// splash: its fixed tile list, the geometry of one frame as plain numbers (so
// tests check positions, not pixels) and the painter that draws it.
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickPaintedItem>
#include <array>
#include <vector>

class QPainter;

namespace tilora::app {

struct IslandHex {
  int q = 0;
  int r = 0;
  double baseElevation = 0;
  QColor topColor;
  QColor leftWallColor;
  QColor rightWallColor;
  double bobPhase = 0;
  bool isCapital = false;
};

namespace hexIsland {

inline constexpr double spacingRadius = 29;
inline constexpr double drawnRadius = 27.26;  // 0.94 of the spacing radius: a thin gap between tiles
inline constexpr double ySquash = 0.62;

// Back row first, then the middle and front rows, each left to right; also
// the drawing order.
const std::vector<IslandHex>& cluster();

QPointF centre(QSizeF canvas);
double islandBob(double elapsed);
QRectF shadowRect(QSizeF canvas, double elapsed);
QPointF baseCentre(const IslandHex& hex, QSizeF canvas, double elapsed);
// Corners i = 0..5 at i·60° − 90°, y squashed: 0 is the top point.
std::array<QPointF, 6> vertices(QPointF centre, double radius, double squash);

// One frame into `painter`, the canvas being `size`.
void paint(QPainter& painter, QSizeF size, double elapsed);

}  // namespace hexIsland

class HexIslandCanvas : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY elapsedChanged)

 public:
  explicit HexIslandCanvas(QQuickItem* parent = nullptr);
  double elapsed() const { return elapsed_; }
  void setElapsed(double elapsed);
  void paint(QPainter* painter) override;

 Q_SIGNALS:
  void elapsedChanged();

 private:
  double elapsed_ = 0;
};

}  // namespace tilora::app
