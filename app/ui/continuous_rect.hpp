#pragma once
// The scene-graph items behind every card, pill and button: the continuous
// rounded rectangle (fill, and a border inside the edge) and its soft
// shadow, built straight into one vertex-coloured geometry node each. A
// QtQuick.Shapes path per instance had to be parsed and triangulated on
// creation, which made a sheet full of cards slow to open on a CPU renderer;
// the outline here is convex, so a strip and a ring of quads draw it.
#include <QColor>
#include <QPolygonF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace tilora::app {

// The outline of continuousRoundedRect(width, height, radius) as a closed
// polygon (clockwise on screen, no repeated points), curves cut into chords
// that stay within a tenth of a pixel of them.
QPolygonF continuousOutline(double width, double height, double radius);

// `outline` (convex, clockwise on screen) moved `distance` inwards along
// each corner's mitred normal; a negative distance moves it outwards. Points
// that would cross the middle stop at the shape's centre. The normals are
// worked out once for any number of distances (a shadow's rings).
class OutlineMiters {
 public:
  explicit OutlineMiters(const QPolygonF& outline);
  QPolygonF offset(double distance) const;

 private:
  QPolygonF outline_;
  QPolygonF miters_;
  QPointF centre_;
  double reach_ = 0;
};
QPolygonF offsetOutline(const QPolygonF& outline, double distance);

// A ContinuousRect's nodes (its fill, then its border) for other items that
// draw one under their own content: `old` is null or what an earlier call
// returned, and is updated in place.
QSGNode* continuousRectNode(QSGNode* old, QSizeF size, qreal radius, const QColor& fillColor, const QColor& borderColor,
                            qreal borderWidth);

// The same fill and border painted at the painter's origin, antialiased,
// for items that draw their whole look into one cached image.
void paintContinuousRect(QPainter& painter, QSizeF size, qreal radius, const QColor& fillColor,
                         const QColor& borderColor, qreal borderWidth);

class ContinuousRect : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
  Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
  Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY borderWidthChanged)

 public:
  explicit ContinuousRect(QQuickItem* parent = nullptr);

  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  QColor fillColor() const { return fillColor_; }
  void setFillColor(const QColor& color);
  QColor borderColor() const { return borderColor_; }
  void setBorderColor(const QColor& color);
  qreal borderWidth() const { return borderWidth_; }
  void setBorderWidth(qreal width);

 Q_SIGNALS:
  void radiusChanged();
  void fillColorChanged();
  void borderColorChanged();
  void borderWidthChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  qreal radius_ = 0;
  QColor fillColor_ = Qt::transparent;
  QColor borderColor_ = Qt::transparent;
  qreal borderWidth_ = 0;
};

// The blurred shadow of a continuous rounded rectangle of the item's size:
// full `color` well inside the edge, fading across the edge over `blur`
// pixels either side as a Gaussian blur of the shape would.
class ContinuousShadow : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY blurChanged)

 public:
  explicit ContinuousShadow(QQuickItem* parent = nullptr);

  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal blur() const { return blur_; }
  void setBlur(qreal blur);

 Q_SIGNALS:
  void radiusChanged();
  void colorChanged();
  void blurChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  qreal radius_ = 0;
  QColor color_ = Qt::transparent;
  qreal blur_ = 0;
};

}  // namespace tilora::app
