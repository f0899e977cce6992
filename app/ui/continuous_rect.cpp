// The continuous rounded rectangle and its shadow as geometry nodes; see
// continuous_rect.hpp.
#include "app/ui/continuous_rect.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/ui/shapes.hpp"

namespace tilora::app {
namespace {

// How far a chord of a flattened corner may stray from the curve, in pixels.
constexpr double maxChordError = 0.1;

double length(QPointF v) { return std::hypot(v.x(), v.y()); }

QPointF cubicAt(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

void pushDistinct(QPolygonF& polygon, QPointF p) {
  if (polygon.isEmpty() || length(polygon.back() - p) > 1e-6) polygon.push_back(p);
}

// Signed twice-area; positive for a clockwise outline on screen (y down).
double orientation(const QPolygonF& polygon) {
  double sum = 0;
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum;
}

// The vertex-colour material takes premultiplied colours.
struct Premultiplied {
  uchar r, g, b, a;
  explicit Premultiplied(const QColor& color) {
    const QRgb p = qPremultiply(color.rgba());
    r = static_cast<uchar>(qRed(p));
    g = static_cast<uchar>(qGreen(p));
    b = static_cast<uchar>(qBlue(p));
    a = static_cast<uchar>(qAlpha(p));
  }
};

// Triangles with per-vertex colours, filled in before they go into a node:
// indexed triangles, or one triangle strip without indices.
struct Mesh {
  std::vector<QSGGeometry::ColoredPoint2D> vertices;
  std::vector<quint16> indices;
  bool isStrip = false;

  quint16 add(QPointF p, const Premultiplied& c) {
    QSGGeometry::ColoredPoint2D v;
    v.set(static_cast<float>(p.x()), static_cast<float>(p.y()), c.r, c.g, c.b, c.a);
    vertices.push_back(v);
    return static_cast<quint16>(vertices.size() - 1);
  }
  // A fan from `centre` over the closed outline.
  void fan(QPointF centre, const QPolygonF& outline, const QColor& color) {
    const Premultiplied pm(color);
    const quint16 c = add(centre, pm);
    const auto first = static_cast<quint16>(vertices.size());
    for (QPointF p : outline) add(p, pm);
    const auto n = static_cast<quint16>(outline.size());
    for (quint16 i = 0; i < n; ++i) {
      indices.insert(indices.end(), {c, static_cast<quint16>(first + i), static_cast<quint16>(first + (i + 1) % n)});
    }
  }
  // A convex outline as a strip zigzagging down from its first point: with
  // the first point at the top's middle, the straight middle of a card is
  // two large triangles, which a tiled rasteriser fills far faster than the
  // thin wedges of a fan about the centre. One triangle strip without
  // indices, so it merges into one draw with the plain rectangles around it
  // (a software renderer pays for every draw).
  static Mesh zigzagStrip(const QPolygonF& outline, const QColor& color) {
    Mesh mesh;
    mesh.isStrip = true;
    const qsizetype n = outline.size();
    if (n < 3) return mesh;
    const Premultiplied pm(color);
    mesh.add(outline[0], pm);
    for (qsizetype i = 1, j = n - 1; i <= j; ++i, --j) {
      mesh.add(outline[i], pm);
      if (j != i) mesh.add(outline[j], pm);
    }
    return mesh;
  }
  // The quads between two outlines of the same length (point i to point i)
  // in one colour, as one triangle strip closed on its start.
  static Mesh ringStrip(const QPolygonF& outer, const QPolygonF& inner, const QColor& color) {
    Mesh mesh;
    mesh.isStrip = true;
    const Premultiplied pm(color);
    const qsizetype n = outer.size();
    for (qsizetype i = 0; i <= n; ++i) {
      mesh.add(outer[i % n], pm);
      mesh.add(inner[i % n], pm);
    }
    return mesh;
  }
  // The same quads as indexed triangles, each outline in its own colour.
  void ring(const QPolygonF& outer, const QColor& outerColor, const QPolygonF& inner, const QColor& innerColor) {
    const Premultiplied po(outerColor), pi(innerColor);
    const auto first = static_cast<quint16>(vertices.size());
    const auto n = static_cast<quint16>(outer.size());
    for (quint16 i = 0; i < n; ++i) {
      add(outer[i], po);
      add(inner[i], pi);
    }
    for (quint16 i = 0; i < n; ++i) {
      const auto o0 = static_cast<quint16>(first + 2 * i), i0 = static_cast<quint16>(o0 + 1);
      const auto o1 = static_cast<quint16>(first + 2 * ((i + 1) % n)), i1 = static_cast<quint16>(o1 + 1);
      indices.insert(indices.end(), {o0, o1, i0, i0, o1, i1});
    }
  }
};

// Puts the mesh into `node`, made when null. An opaque mesh goes without
// blending, so the renderer draws it in its front-to-back pass and skips
// whatever lies under it.
QSGGeometryNode* meshNode(QSGGeometryNode* node, const Mesh& mesh, bool opaque) {
  if (!node) {
    node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                     QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
  }
  QSGGeometry* geometry = node->geometry();
  geometry->setDrawingMode(mesh.isStrip ? QSGGeometry::DrawTriangleStrip : QSGGeometry::DrawTriangles);
  geometry->allocate(static_cast<int>(mesh.vertices.size()), static_cast<int>(mesh.indices.size()));
  std::copy(mesh.vertices.begin(), mesh.vertices.end(), geometry->vertexDataAsColoredPoint2D());
  std::copy(mesh.indices.begin(), mesh.indices.end(), geometry->indexDataAsUShort());
  node->markDirty(QSGNode::DirtyGeometry);
  if (node->material()->flags().testFlag(QSGMaterial::Blending) == opaque) {
    node->material()->setFlag(QSGMaterial::Blending, !opaque);
    node->markDirty(QSGNode::DirtyMaterial);
  }
  return node;
}

bool shows(const QColor& color) { return color.isValid() && color.alpha() > 0; }

// The outline with the points where the vertical line x = middle crosses
// it, starting from the upper of them.
QPolygonF fromTopMiddle(const QPolygonF& outline, double middle) {
  QPolygonF split;
  const qsizetype n = outline.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF a = outline[i], b = outline[(i + 1) % n];
    pushDistinct(split, a);
    if ((a.x() < middle && b.x() > middle) || (a.x() > middle && b.x() < middle)) {
      pushDistinct(split, a + (b - a) * ((middle - a.x()) / (b.x() - a.x())));
    }
  }
  while (split.size() > 1 && length(split.back() - split.front()) <= 1e-6) split.pop_back();
  qsizetype top = 0;
  for (qsizetype i = 1; i < split.size(); ++i) {
    const bool onMiddle = std::abs(split[i].x() - middle) < 1e-6;
    const bool topOnMiddle = std::abs(split[top].x() - middle) < 1e-6;
    if (onMiddle && (!topOnMiddle || split[i].y() < split[top].y())) top = i;
  }
  QPolygonF out;
  out.reserve(split.size());
  for (qsizetype k = 0; k < split.size(); ++k) out.push_back(split[(top + k) % split.size()]);
  return out;
}

}  // namespace

QPolygonF continuousOutline(double width, double height, double radius) {
  const QPainterPath path = continuousRoundedRect(width, height, radius, 0);
  QPolygonF out;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount() && !out.isEmpty()) {
      const QPointF p0 = out.back(), p1 = e, p2 = path.elementAt(i + 1), p3 = path.elementAt(i + 2);
      // About one piece per 1.5 px of the control polygon: smooth corners
      // even on the largest cards, few vertices on a small pill.
      // Pieces enough that the chords stay within a tenth of a pixel of the
      // curve: the bound from the curve's largest second difference.
      const double bend = std::max(length(p0 - 2 * p1 + p2), length(p1 - 2 * p2 + p3));
      const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / maxChordError))), 1, 24);
      for (int k = 1; k <= pieces; ++k) pushDistinct(out, cubicAt(p0, p1, p2, p3, static_cast<double>(k) / pieces));
      i += 2;
    } else {
      pushDistinct(out, e);
    }
  }
  while (out.size() > 1 && length(out.back() - out.front()) <= 1e-6) out.pop_back();
  if (out.size() >= 3 && orientation(out) < 0) std::reverse(out.begin(), out.end());
  return out;
}

OutlineMiters::OutlineMiters(const QPolygonF& outline) : outline_(outline), miters_(outline.size()) {
  const qsizetype n = outline.size();
  if (n < 3) return;
  const QRectF bounds = outline.boundingRect();
  centre_ = bounds.center();
  reach_ = std::min(bounds.width(), bounds.height()) / 2;
  auto inward = [](QPointF from, QPointF to) {
    const QPointF d = to - from;
    const double l = length(d);
    return l > 0 ? QPointF(-d.y() / l, d.x() / l) : QPointF();
  };
  QPointF before = inward(outline[n - 1], outline[0]);
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF after = inward(outline[i], outline[(i + 1) % n]);
    QPointF m = before + after;
    const double ml = length(m);
    m = ml > 0 ? m / ml : before;
    // Mitred: a unit move of both edges moves the corner 1/cos(half angle).
    miters_[i] = m / std::max(0.25, QPointF::dotProduct(m, before));
    before = after;
  }
}

QPolygonF OutlineMiters::offset(double distance) const {
  const qsizetype n = outline_.size();
  if (n < 3 || distance == 0) return outline_;
  QPolygonF out(n);
  if (distance >= reach_) {
    out.fill(centre_);
    return out;
  }
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF at = outline_[i];
    const QPointF moved = at + miters_[i] * distance;
    // Never past the middle of the shape.
    out[i] = distance > 0 && QPointF::dotProduct(moved - at, moved - at) >= QPointF::dotProduct(centre_ - at, centre_ - at)
                 ? centre_
                 : moved;
  }
  return out;
}

QPolygonF offsetOutline(const QPolygonF& outline, double distance) { return OutlineMiters(outline).offset(distance); }

ContinuousRect::ContinuousRect(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void ContinuousRect::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  Q_EMIT radiusChanged();
}

void ContinuousRect::setFillColor(const QColor& color) {
  if (color == fillColor_) return;
  fillColor_ = color;
  update();
  Q_EMIT fillColorChanged();
}

void ContinuousRect::setBorderColor(const QColor& color) {
  if (color == borderColor_) return;
  borderColor_ = color;
  update();
  Q_EMIT borderColorChanged();
}

void ContinuousRect::setBorderWidth(qreal width) {
  if (width == borderWidth_) return;
  borderWidth_ = width;
  update();
  Q_EMIT borderWidthChanged();
}

void ContinuousRect::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

namespace {

// The outlines a rounded rectangle of one size draws: the fill's, from the
// top's middle, and the border's two edges. Worked out once per size,
// radius and border width: a list's rows draw many labels and cards of the
// same few sizes, each new one on its first frame.
struct RectOutlines {
  QPolygonF fill;
  QPolygonF outer;
  QPolygonF borderInner;
};

struct RectOutlinesKey {
  double width, height, radius, borderWidth;
  bool operator==(const RectOutlinesKey&) const = default;
};

struct RectOutlinesKeyHash {
  std::size_t operator()(const RectOutlinesKey& k) const {
    std::size_t h = 0;
    for (double v : {k.width, k.height, k.radius, k.borderWidth}) h = h * 1000003u ^ std::hash<double>{}(v);
    return h;
  }
};

const RectOutlines& rectOutlines(QSizeF size, qreal radius, qreal borderWidth) {
  // One per thread: each window's render thread builds its own nodes.
  thread_local std::unordered_map<RectOutlinesKey, RectOutlines, RectOutlinesKeyHash> cache;
  const RectOutlinesKey key{size.width(), size.height(), radius, borderWidth};
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= 1024) cache.clear();
  RectOutlines shapes;
  shapes.outer = continuousOutline(size.width(), size.height(), radius);
  if (shapes.outer.size() >= 3) {
    shapes.fill = fromTopMiddle(shapes.outer, size.width() / 2);
    if (borderWidth > 0) shapes.borderInner = OutlineMiters(shapes.outer).offset(borderWidth);
  }
  return cache.emplace(key, std::move(shapes)).first->second;
}

}  // namespace

QSGNode* continuousRectNode(QSGNode* old, QSizeF size, qreal radius, const QColor& fillColor, const QColor& borderColor,
                            qreal borderWidth) {
  // The fill, then the border over it (as a stroked outline would sit on
  // the fill), each a child of a plain node; either may be empty.
  QSGNode* root = old ? old : new QSGNode;
  auto* fillNode = static_cast<QSGGeometryNode*>(root->firstChild());
  auto* borderNode = fillNode ? static_cast<QSGGeometryNode*>(fillNode->nextSibling()) : nullptr;
  Mesh fill, border;
  const RectOutlines& outlines = rectOutlines(size, radius, borderWidth);
  if (outlines.outer.size() >= 3) {
    if (shows(fillColor)) fill = Mesh::zigzagStrip(outlines.fill, fillColor);
    if (borderWidth > 0 && shows(borderColor)) border = Mesh::ringStrip(outlines.outer, outlines.borderInner, borderColor);
  }
  const bool hadChildren = fillNode != nullptr;
  fillNode = meshNode(fillNode, fill, fillColor.alpha() == 255);
  borderNode = meshNode(borderNode, border, borderColor.alpha() == 255);
  if (!hadChildren) {
    root->appendChildNode(fillNode);
    root->appendChildNode(borderNode);
  }
  return root;
}

void paintContinuousRect(QPainter& painter, QSizeF size, qreal radius, const QColor& fillColor,
                         const QColor& borderColor, qreal borderWidth) {
  const RectOutlines& outlines = rectOutlines(size, radius, borderWidth);
  if (outlines.outer.size() < 3) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  if (shows(fillColor)) {
    painter.setBrush(fillColor);
    painter.drawPolygon(outlines.outer);
  }
  if (borderWidth > 0 && shows(borderColor)) {
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addPolygon(outlines.outer);
    ring.addPolygon(outlines.borderInner);
    painter.fillPath(ring, borderColor);
  }
  painter.restore();
}

QSGNode* ContinuousRect::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  return continuousRectNode(old, size(), radius_, fillColor_, borderColor_, borderWidth_);
}

ContinuousShadow::ContinuousShadow(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents, true); }

void ContinuousShadow::setRadius(qreal radius) {
  if (radius == radius_) return;
  radius_ = radius;
  update();
  Q_EMIT radiusChanged();
}

void ContinuousShadow::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  Q_EMIT colorChanged();
}

void ContinuousShadow::setBlur(qreal blur) {
  if (blur == blur_) return;
  blur_ = blur;
  update();
  Q_EMIT blurChanged();
}

void ContinuousShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* ContinuousShadow::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  Mesh mesh;
  const QPolygonF outline = continuousOutline(width(), height(), radius_);
  if (outline.size() >= 3 && shows(color_)) {
    const QPointF centre(width() / 2, height() / 2);
    if (blur_ <= 0) {
      mesh.fan(centre, outline, color_);
    } else {
      // A blur of `blur` pixels spreads the edge over a Gaussian of half
      // that deviation; the profile across the edge is its tail, sampled
      // at a few distances and blended linearly between them.
      const double sigma = blur_ / 2;
      const double extent = 1.5 * blur_;
      constexpr int steps = 8;
      auto colorAt = [&](double outward) {
        QColor c = color_;
        c.setAlphaF(color_.alphaF() * 0.5 * std::erfc(outward / (sigma * std::sqrt(2.0))));
        return c;
      };
      const OutlineMiters miters(outline);
      QPolygonF inner = miters.offset(extent);
      QColor innerColor = colorAt(-extent);
      mesh.fan(centre, inner, innerColor);
      for (int k = 1; k <= steps; ++k) {
        const double outward = -extent + 2 * extent * k / steps;
        QPolygonF ring = miters.offset(-outward);
        const QColor ringColor = colorAt(outward);
        mesh.ring(ring, ringColor, inner, innerColor);
        inner = std::move(ring);
        innerColor = ringColor;
      }
    }
  }
  return meshNode(static_cast<QSGGeometryNode*>(old), mesh, false);
}

}  // namespace tilora::app
