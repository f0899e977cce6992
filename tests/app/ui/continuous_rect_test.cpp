// The flattened continuous-corner outline the card items draw, its inward
// and outward offsets (the border ring and the shadow's fade), the nodes
// built from them, and the cached symbol images.
#include <QPainterPath>
#include <QPolygonF>
#include <QSGGeometryNode>
#include <QTransform>
#include <gtest/gtest.h>
#include <memory>

#include "app/ui/continuous_rect.hpp"
#include "app/ui/shapes.hpp"
#include "app/ui/symbol_item.hpp"

namespace tilora::app {
namespace {

double signedArea(const QPolygonF& p) {
  double sum = 0;
  for (qsizetype i = 0; i < p.size(); ++i) {
    const QPointF a = p[i], b = p[(i + 1) % p.size()];
    sum += a.x() * b.y() - b.x() * a.y();
  }
  return sum / 2;
}

// The area the geometry's triangles cover, each counted in full (a fold or
// a doubled triangle counts twice).
double drawnArea(const QSGGeometry& g) {
  const QSGGeometry::ColoredPoint2D* v = g.vertexDataAsColoredPoint2D();
  std::vector<int> corners;
  if (g.indexCount() > 0) {
    corners.assign(g.indexDataAsUShort(), g.indexDataAsUShort() + g.indexCount());
  } else {
    for (int i = 0; i < g.vertexCount(); ++i) corners.push_back(i);
  }
  const bool strip = g.drawingMode() == QSGGeometry::DrawTriangleStrip;
  const std::size_t triangles = strip ? (corners.size() >= 2 ? corners.size() - 2 : 0) : corners.size() / 3;
  double sum = 0;
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::size_t first = strip ? t : 3 * t;
    const auto& a = v[corners[first]];
    const auto& b = v[corners[first + 1]];
    const auto& c = v[corners[first + 2]];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return sum;
}

TEST(ContinuousOutlineTest, FollowsThePainterPathForEveryKindOfCorner) {
  struct Case {
    double w, h, r;
    const char* what;
  };
  const Case cases[] = {
      {200, 80, 18, "continuous corners"},
      {680, 760, 18, "a sheet panel"},
      {120, 24, 999, "a capsule"},
      {40, 30, 14, "too round for the smooth corner"},
      {40, 40, 0, "square corners"},
      {3, 2, 12, "a sliver"},
  };
  for (const Case& c : cases) {
    const QPolygonF outline = continuousOutline(c.w, c.h, c.r);
    ASSERT_GE(outline.size(), 4) << c.what;
    const QRectF bounds = outline.boundingRect();
    EXPECT_NEAR(bounds.left(), 0, 1e-6) << c.what;
    EXPECT_NEAR(bounds.top(), 0, 1e-6) << c.what;
    EXPECT_NEAR(bounds.right(), c.w, 1e-6) << c.what;
    EXPECT_NEAR(bounds.bottom(), c.h, 1e-6) << c.what;
    // Clockwise on screen, and the same area as the outline flattened a
    // hundred times finer, short of it by no more than a band a tenth of a
    // pixel wide along the edge (each chord stays that close to the curve).
    const double area = signedArea(outline);
    const double exact =
        std::abs(signedArea(continuousRoundedRect(c.w, c.h, c.r).toFillPolygon(QTransform::fromScale(100, 100)))) / 1e4;
    double perimeter = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) perimeter += QLineF(outline[i], outline[(i + 1) % outline.size()]).length();
    EXPECT_GT(area, 0) << c.what;
    EXPECT_LE(area, exact + 0.5) << c.what;
    EXPECT_GE(area, exact - 0.1 * perimeter) << c.what;
    for (qsizetype i = 0; i < outline.size(); ++i) {
      EXPECT_GT(QLineF(outline[i], outline[(i + 1) % outline.size()]).length(), 1e-7) << c.what << " at " << i;
    }
  }
  EXPECT_TRUE(continuousOutline(0, 40, 8).isEmpty());
}

TEST(ContinuousOutlineTest, OffsetsMoveEveryEdgeByTheDistance) {
  // Square corners mitre exactly.
  const QPolygonF square = offsetOutline(continuousOutline(40, 20, 0), 1.5);
  EXPECT_EQ(square.boundingRect(), QRectF(1.5, 1.5, 37, 17));
  const QPolygonF grown = offsetOutline(continuousOutline(40, 20, 0), -4);
  EXPECT_EQ(grown.boundingRect(), QRectF(-4, -4, 48, 28));

  // A rounded outline keeps its point count (so rings pair point with
  // point) and every point moves by about the distance.
  const QPolygonF outline = continuousOutline(200, 80, 16);
  for (double d : {1.0, 0.9, -5.0}) {
    const QPolygonF moved = offsetOutline(outline, d);
    ASSERT_EQ(moved.size(), outline.size());
    const QRectF b = moved.boundingRect();
    EXPECT_NEAR(b.left(), d, 0.05) << d;
    EXPECT_NEAR(b.bottom(), 80 - d, 0.05) << d;
    for (qsizetype i = 0; i < outline.size(); ++i) {
      EXPECT_NEAR(QLineF(outline[i], moved[i]).length(), std::abs(d), std::abs(d) * 0.1) << d << " at " << i;
    }
  }
}

TEST(ContinuousOutlineTest, InsetPastTheMiddleStopsAtTheCentre) {
  const QPolygonF pill = continuousOutline(60, 10, 999);
  for (QPointF p : offsetOutline(pill, 8)) {
    EXPECT_GE(p.y(), 0);
    EXPECT_LE(p.y(), 10);
    EXPECT_GE(p.x(), 0);
    EXPECT_LE(p.x(), 60);
  }
  for (QPointF p : offsetOutline(pill, 20)) EXPECT_EQ(p, QPointF(30, 5));
}

TEST(ContinuousRectNodeTest, EachSizeRadiusAndBorderWidthDrawsItsOwnOutline) {
  struct Case {
    double w, h, r, border;
  };
  // Each differs from the first in one value only.
  const Case cases[] = {{100, 40, 12, 1}, {100, 40, 12, 2}, {100, 40, 6, 1},
                        {100, 41, 12, 1}, {101, 40, 12, 1}, {100, 40, 12, 0}};
  const auto near = [](const QSGGeometry::ColoredPoint2D& v, QPointF p) {
    return std::abs(v.x - p.x()) < 1e-3 && std::abs(v.y - p.y()) < 1e-3;
  };
  // The second pass draws what the first already worked out.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.r) + " b" +
                               std::to_string(c.border) + " pass " + std::to_string(pass);
      const std::unique_ptr<QSGNode> root(
          continuousRectNode(nullptr, QSizeF(c.w, c.h), c.r, Qt::red, Qt::white, c.border));
      auto* fill = static_cast<QSGGeometryNode*>(root->firstChild());
      auto* border = static_cast<QSGGeometryNode*>(fill->nextSibling());
      const QPolygonF outline = continuousOutline(c.w, c.h, c.r);
      // Every point of the outline is one of the fill's (which adds where
      // the middle crosses it).
      const QSGGeometry::ColoredPoint2D* fv = fill->geometry()->vertexDataAsColoredPoint2D();
      const int fillCount = fill->geometry()->vertexCount();
      for (QPointF p : outline) {
        EXPECT_TRUE(std::any_of(fv, fv + fillCount, [&](const auto& v) { return near(v, p); })) << what;
      }
      // Its triangles cover the shape once: no gap, no overlap.
      EXPECT_NEAR(drawnArea(*fill->geometry()), signedArea(outline), 0.01) << what;
      // The border pairs each point of the outline with it moved in by the
      // width, round to the first pair again.
      if (c.border == 0) {
        EXPECT_EQ(border->geometry()->vertexCount(), 0) << what;
        continue;
      }
      const QPolygonF inner = offsetOutline(outline, c.border);
      const qsizetype n = outline.size();
      ASSERT_EQ(border->geometry()->vertexCount(), 2 * (n + 1)) << what;
      const QSGGeometry::ColoredPoint2D* bv = border->geometry()->vertexDataAsColoredPoint2D();
      for (qsizetype i = 0; i <= n; ++i) {
        EXPECT_TRUE(near(bv[2 * i], outline[i % n])) << what << " at " << i;
        EXPECT_TRUE(near(bv[2 * i + 1], inner[i % n])) << what << " at " << i;
      }
      EXPECT_NEAR(drawnArea(*border->geometry()), signedArea(outline) - signedArea(inner), 0.01) << what;
    }
  }
}

TEST(SymbolImageTest, FillsTheSymbolInItsColourOnceAndKeepsIt) {
  const QColor red(220, 20, 30);
  const QImage globe = symbolImage(QStringLiteral("globe"), 48, red);
  ASSERT_FALSE(globe.isNull());
  EXPECT_EQ(globe.size(), QSize(48, 48));
  // Inside the outer ring (radius 17.2 to 20 here) the colour is solid; the
  // corner is empty, and so is the even-odd gap between ring and meridian.
  EXPECT_EQ(globe.pixel(5, 24), red.rgba());
  EXPECT_EQ(qAlpha(globe.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(globe.pixel(14, 13)), 0);

  EXPECT_EQ(symbolImage(QStringLiteral("globe"), 48, red).cacheKey(), globe.cacheKey());
  EXPECT_NE(symbolImage(QStringLiteral("globe"), 48, Qt::white).cacheKey(), globe.cacheKey());
  EXPECT_EQ(symbolImage(QStringLiteral("globe"), 12, red).size(), QSize(12, 12));
  EXPECT_TRUE(symbolImage(QStringLiteral("no.such.symbol"), 24, red).isNull());
  EXPECT_TRUE(symbolImage(QStringLiteral("globe"), 0, red).isNull());
}

}  // namespace
}  // namespace tilora::app
