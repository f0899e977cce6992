// The splash's hex island; see hex_island.hpp.
#include "app/shell/hex_island.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace tilora::app::hexIsland {
namespace {

// Works out and paints one frame of the island purely from the canvas size and the elapsed
// seconds. paint() lays down the shadow, then draws the tiles in list order, so that nearer tiles
// cover the walls of those behind. The canvas item only stores the time and asks for a repaint
// when it changes; whoever sets elapsed drives the motion.
QColor rgb(double r, double g, double b) {
  return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

void drawExtrudedHex(QPainter& p, QPointF base, double radius, double squash, double height, const IslandHex& hex) {
  const auto top = vertices(base - QPointF(0, height), radius, squash);
  const auto bottom = vertices(base, radius, squash);
  p.setPen(Qt::NoPen);
  p.setBrush(hex.leftWallColor);
  // Corner 3 is the point nearest the viewer, with 4 to its left and 2 to its right, so these two
  // walls are the visible ones. The top face is painted after them.
  p.drawPolygon(polygon({top[4], top[3], bottom[3], bottom[4]}), Qt::WindingFill);
  p.setBrush(hex.rightWallColor);
  p.drawPolygon(polygon({top[3], top[2], bottom[2], bottom[3]}), Qt::WindingFill);
  const QPolygonF face(QList<QPointF>(top.begin(), top.end()));
  p.setBrush(hex.topColor);
  p.drawPolygon(face, Qt::WindingFill);
  QPen outline(QColor::fromRgbF(1, 1, 1, hex.isCapital ? 0.65f : 0.3f));
  outline.setWidthF(hex.isCapital ? 1.35 : 0.9);
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(face);
  if (hex.isCapital) {
    p.setPen(Qt::NoPen);
    p.setBrush(rgb(1.00, 0.85, 0.30));
    // Half the 11 by 8 size is taken off each way, which centres the gold spot on the raised face.
    p.drawEllipse(QRectF(base.x() - 5.5, base.y() - height - 4, 11, 8));
  }
}

}  // namespace

const std::vector<IslandHex>& cluster() {
  static const std::vector<IslandHex> tiles{
      {0, -1, 18, rgb(0.18, 0.72, 0.52), rgb(0.10, 0.44, 0.34), rgb(0.07, 0.32, 0.25), 0.6, false},
      {1, -1, 14, rgb(0.22, 0.65, 0.85), rgb(0.12, 0.40, 0.56), rgb(0.08, 0.28, 0.42), 1.4, false},
      {-1, 0, 15, rgb(0.24, 0.78, 0.48), rgb(0.13, 0.48, 0.30), rgb(0.09, 0.35, 0.22), 2.1, false},
      {0, 0, 30, rgb(0.00, 0.88, 1.00), rgb(0.00, 0.56, 0.72), rgb(0.00, 0.38, 0.52), 0.0, true},
      {1, 0, 20, rgb(0.96, 0.72, 0.18), rgb(0.66, 0.46, 0.10), rgb(0.48, 0.32, 0.06), 3.1, false},
      {-1, 1, 12, rgb(0.16, 0.62, 0.78), rgb(0.09, 0.38, 0.50), rgb(0.06, 0.26, 0.36), 4.0, false},
      {0, 1, 17, rgb(0.20, 0.76, 0.56), rgb(0.11, 0.47, 0.36), rgb(0.08, 0.34, 0.26), 4.9, false},
  };
  return tiles;
}

// A 240 by 180 canvas gives (120, 100.8), a little below the middle.
QPointF centre(QSizeF canvas) { return {0.5 * canvas.width(), 0.56 * canvas.height()}; }

double islandBob(double elapsed) { return 4.5 * std::sin(1.9 * elapsed); }

QRectF shadowRect(QSizeF canvas, double elapsed) {
  const QPointF c = centre(canvas);
  // The shadow moves against the island at a quarter of its travel: at the top of the bob (-4.5)
  // it sits 1.125 lower.
  return {c.x() - 84, c.y() + 42 - 0.25 * islandBob(elapsed), 168, 36};
}

QPointF baseCentre(const IslandHex& hex, QSizeF canvas, double elapsed) {
  const QPointF c = centre(canvas);
  // Dividing by 2.0 keeps the half-column shift of odd rows; an integer division would turn r = 1
  // into 0. Tile (0, 1) lands about 25.1 right of the centre and 26.97 below it, before the
  // bobbing.
  const double x = c.x() + std::numbers::sqrt3 * spacingRadius * (hex.q + hex.r / 2.0);
  const double y = c.y() + 1.5 * spacingRadius * ySquash * hex.r + islandBob(elapsed) +
                   2.2 * std::sin(hex.bobPhase + 2.3 * elapsed);
  return {x, y};
}

std::array<QPointF, 6> vertices(QPointF c, double radius, double squash) {
  std::array<QPointF, 6> corners;
  for (int i = 0; i < 6; ++i) {
    const double theta = (i * 60.0 - 90.0) * std::numbers::pi / 180.0;
    corners[static_cast<std::size_t>(i)] = {c.x() + radius * std::cos(theta), c.y() + radius * squash * std::sin(theta)};
  }
  return corners;
}

void paint(QPainter& p, QSizeF size, double elapsed) {
  p.setRenderHint(QPainter::Antialiasing, true);
  const QRectF shadow = shadowRect(size, elapsed);
  // The first colour fills the inner 6 pixels and the fade ends at 84, half the shadow's width.
  // The gradient is round, so the flat ellipse cuts it off above and below before it has faded.
  QRadialGradient glow(shadow.center(), 84, shadow.center(), 6);
  glow.setColorAt(0.0, QColor::fromRgbF(0.00f, 0.88f, 1.00f, 0.22f));
  glow.setColorAt(0.5, QColor::fromRgbF(0, 0, 0, 0.42f));
  glow.setColorAt(1.0, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(shadow);
  for (const IslandHex& hex : cluster()) {
    drawExtrudedHex(p, baseCentre(hex, size, elapsed), drawnRadius, ySquash, hex.baseElevation, hex);
  }
}

}  // namespace tilora::app::hexIsland

namespace tilora::app {

HexIslandCanvas::HexIslandCanvas(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(240, 180);
}

void HexIslandCanvas::setElapsed(double elapsed) {
  if (elapsed == elapsed_) return;
  elapsed_ = elapsed;
  Q_EMIT elapsedChanged();
  update();
}

void HexIslandCanvas::paint(QPainter* painter) { hexIsland::paint(*painter, size(), elapsed_); }

}  // namespace tilora::app
