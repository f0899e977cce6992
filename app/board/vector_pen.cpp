// The painters' pen; see vector_pen.hpp.
#include "app/board/vector_pen.hpp"

#include <cmath>

namespace tilora::app {

// Turns drawing calls in a painter's local coordinates into commands in canvas points. Paths and
// sprite corners are mapped through the current transform, the state's alpha is multiplied in, and
// the result goes straight to the sink. Transform, alpha and shadow must therefore be set before
// the call they should affect. Each transform step is multiplied on the left, so the latest one
// acts on the points first.
void VectorPen::rotate(double radians) {
  QTransform r;
  r.rotateRadians(radians);
  state_.transform = r * state_.transform;
}

// The square root of the determinant's size: a scale by 2 has determinant 4 and gives 2. A
// mirrored transform has a negative determinant, hence the absolute value.
double VectorPen::lineScale() const {
  // Uniform scales and rotations only, so one factor serves every direction.
  const QTransform& t = state_.transform;
  return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

void VectorPen::fill(const QPainterPath& path, BoardColor color, Qt::FillRule rule) {
  if (path.isEmpty()) return;
  sink_->fill(VectorFill{state_.transform.map(path), withAlpha(color), rule, state_.shadow});
}

void VectorPen::stroke(const QPainterPath& path, BoardColor color, const PenStroke& style) {
  if (path.isEmpty() || style.width <= 0) return;
  PenStroke scaled = style;
  // The path is mapped to canvas points, so lengths in the style need the same factor: at scale 2,
  // a width of 3 becomes 6 and a dash of 4 becomes 8.
  const double k = lineScale();
  scaled.width *= k;
  for (double& d : scaled.dash) d *= k;
  scaled.dashPhase *= k;
  sink_->stroke(VectorStroke{state_.transform.map(path), withAlpha(color), std::move(scaled), state_.shadow});
}

void VectorPen::sprite(const QImage& image, const QRectF& rect, double alpha) {
  if (image.isNull() || rect.isEmpty()) return;
  const QTransform& t = state_.transform;
  sink_->sprite(VectorSprite{
      image, {t.map(rect.topLeft()), t.map(rect.topRight()), t.map(rect.bottomRight()), t.map(rect.bottomLeft())},
      alpha * state_.alpha});
}

QPainterPath VectorPen::polygon(const std::vector<QPointF>& points, bool close) {
  QPainterPath path;
  if (points.empty()) return path;
  path.moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  if (close) path.closeSubpath();
  return path;
}

QPainterPath VectorPen::ellipse(const QRectF& box) {
  QPainterPath path;
  path.addEllipse(box);
  return path;
}

QPainterPath VectorPen::circle(QPointF center, double radius) {
  return ellipse(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius));
}

QPainterPath VectorPen::line(QPointF from, QPointF to) {
  QPainterPath path;
  path.moveTo(from);
  path.lineTo(to);
  return path;
}

}  // namespace tilora::app
