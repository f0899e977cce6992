// Continuous-corner outlines and symbols; see shapes.hpp.
#include "app/ui/shapes.hpp"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace tilora::app {
namespace {

// One corner of the continuous rounded rectangle, as multiples of the radius:
// `a` back along the incoming edge from the corner, `b` along the outgoing
// edge. Three cubic pieces joined by short lines trace a curve whose
// curvature rises smoothly from the straight edge instead of jumping.
struct CornerPoint {
  double a, b;
};
constexpr double cornerExtent = 1.52866483;
constexpr std::array<std::array<CornerPoint, 3>, 3> cornerCurves{{
    {{{1.08849323, 0}, {0.86840689, 0}, {0.66993427, 0.06549600}}},
    {{{0.37282392, 0.16905899}, {0.16906013, 0.37282401}, {0.07491176, 0.63149399}}},
    {{{0, 0.86840659}, {0, 1.08849296}, {0, cornerExtent}}},
}};
constexpr std::array<CornerPoint, 2> cornerLines{{{0.63149399, 0.07491100}, {0.06549569, 0.66993364}}};

}  // namespace

QPainterPath continuousRoundedRect(double width, double height, double radius, double inset) {
  const double x0 = inset, y0 = inset;
  const double w = std::max(0.0, width - 2 * inset), h = std::max(0.0, height - 2 * inset);
  const double r = std::clamp(radius - inset, 0.0, std::min(w, h) / 2);
  QPainterPath path;
  if (w <= 0 || h <= 0) return path;
  if (r <= 0) {
    path.addRect(x0, y0, w, h);
    return path;
  }
  if (r * cornerExtent > std::min(w, h) / 2) {
    // Too round for the smooth corner: circular ends, a capsule at r = h/2.
    path.addRoundedRect(x0, y0, w, h, r, r);
    return path;
  }
  struct Corner {
    QPointF at, in, out;  // corner point; unit direction of the incoming and outgoing edges
  };
  const std::array<Corner, 4> corners{{
      {{x0 + w, y0}, {1, 0}, {0, 1}},
      {{x0 + w, y0 + h}, {0, 1}, {-1, 0}},
      {{x0, y0 + h}, {-1, 0}, {0, -1}},
      {{x0, y0}, {0, -1}, {1, 0}},
  }};
  auto point = [&](const Corner& c, CornerPoint p) { return c.at - p.a * r * c.in + p.b * r * c.out; };
  path.moveTo(point(corners[3], {0, cornerExtent}));
  for (const Corner& c : corners) {
    path.lineTo(point(c, {cornerExtent, 0}));
    for (std::size_t i = 0; i < cornerCurves.size(); ++i) {
      const auto& k = cornerCurves[i];
      path.cubicTo(point(c, k[0]), point(c, k[1]), point(c, k[2]));
      if (i < cornerLines.size()) path.lineTo(point(c, cornerLines[i]));
    }
  }
  path.closeSubpath();
  return path;
}

QString continuousRoundedRectSvg(double width, double height, double radius, double inset) {
  const QPainterPath path = continuousRoundedRect(width, height, radius, inset);
  QString out;
  out.reserve(path.elementCount() * 16);
  auto num = [](double v) { return QString::number(v, 'f', 3); };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement: out += u'M' + num(e.x) + u' ' + num(e.y); break;
      case QPainterPath::LineToElement: out += u'L' + num(e.x) + u' ' + num(e.y); break;
      case QPainterPath::CurveToElement: out += u'C' + num(e.x) + u' ' + num(e.y); break;
      case QPainterPath::CurveToDataElement: out += u' ' + num(e.x) + u' ' + num(e.y); break;
    }
  }
  if (!out.isEmpty()) out += u'Z';
  return out;
}

QString symbolPathData(const QString& name) {
  static QHash<QString, QString> cache;
  if (auto it = cache.constFind(name); it != cache.constEnd()) return *it;
  QString data;
  QFile file(QStringLiteral(":/qt/qml/Tilora/resources/symbols/%1.svg").arg(name));
  if (file.open(QIODevice::ReadOnly)) {
    static const QRegularExpression pathData(QStringLiteral("\\sd=\"([^\"]*)\""));
    const QString svg = QString::fromUtf8(file.readAll());
    for (auto m = pathData.globalMatch(svg); m.hasNext();) data += m.next().captured(1) + u' ';
  }
  cache.insert(name, data.trimmed());
  return cache.value(name);
}

}  // namespace tilora::app
