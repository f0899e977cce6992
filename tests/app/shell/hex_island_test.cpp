// The splash island's geometry in numbers, and its paint checked where the
// numbers say each part lies.
#include "app/shell/hex_island.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace tilora::app::hexIsland {
namespace {

// Checks the island's layout against worked numbers at time zero, then its motion and scaling as
// differences between two calls, and last the colours of a painted image at points taken from the
// same layout. Tiles are looked up by q and r, so the tests do not depend on their place in the
// drawing order.
const IslandHex& tileAt(int q, int r) {
  for (const IslandHex& hex : cluster()) {
    if (hex.q == q && hex.r == r) return hex;
  }
  // An exception fails the calling test, so a missing tile is not mistaken for a wrong position.
  throw std::logic_error("no such tile");
}

// The expected numbers are written to four decimals, hence the tolerance of 1e-4.
void expectPoint(QPointF got, double x, double y) {
  EXPECT_NEAR(got.x(), x, 1e-4);
  EXPECT_NEAR(got.y(), y, 1e-4);
}

TEST(HexIslandTest, GeometryAtTimeZero) {
  const QSizeF canvas(240, 180);
  // Half the width, and 0.56 of the height: 0.56 * 180 = 100.8.
  expectPoint(centre(canvas), 120, 100.8);
  const QRectF shadow = shadowRect(canvas, 0);
  // Centred under the island: 120 - 168 / 2 = 36.
  expectPoint(shadow.topLeft(), 36, 142.8);
  EXPECT_DOUBLE_EQ(shadow.width(), 168);
  EXPECT_DOUBLE_EQ(shadow.height(), 36);

  const IslandHex& capital = tileAt(0, 0);
  ASSERT_TRUE(capital.isCapital);
  const QPointF base = baseCentre(capital, canvas, 0);
  expectPoint(base, 120, 100.8);
  // y grows downwards, so raising the top face by 30 takes 100.8 to 70.8.
  const QPointF topCentre = base - QPointF(0, capital.baseElevation);
  expectPoint(topCentre, 120, 70.8);
  // Vertex 0 is the topmost and vertex 3 the lowest, each 16.9012 from its centre.
  expectPoint(vertices(topCentre, drawnRadius, ySquash)[0], 120, 53.8988);
  expectPoint(vertices(base, drawnRadius, ySquash)[3], 120, 117.7012);

  expectPoint(baseCentre(tileAt(1, 0), canvas, 0), 170.2295, 100.8915);
  expectPoint(baseCentre(tileAt(0, -1), canvas, 0), 94.8853, 75.0722);
}

TEST(HexIslandTest, DrawingOrderIsBackRowToFrontRowLeftToRight) {
  const auto& tiles = cluster();
  ASSERT_EQ(tiles.size(), 7u);
  for (std::size_t i = 1; i < tiles.size(); ++i) {
    const auto& a = tiles[i - 1];
    const auto& b = tiles[i];
    // Strict order, so two tiles on the same q and r fail as well.
    EXPECT_TRUE(a.r < b.r || (a.r == b.r && a.q < b.q)) << i;
  }
  EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](const IslandHex& h) { return h.isCapital; }), 1);
}

TEST(HexIslandTest, BobMovesTheIslandAndTheShadowAQuarterAsFarTheOtherWay) {
  const QSizeF canvas(240, 180);
  const double t = 0.8;
  const double bob = islandBob(t);
  // At t = 0.8 the bob is 4.5 * sin(1.52), about 4.49, so the shadow moves about 1.12 the other
  // way.
  EXPECT_NEAR(bob, 4.5 * std::sin(1.9 * t), 1e-12);
  EXPECT_NEAR(shadowRect(canvas, t).top() - shadowRect(canvas, 0).top(), -0.25 * bob, 1e-9);
  const IslandHex& capital = tileAt(0, 0);
  // The capital adds a sway of its own, 2.2 * sin(1.84), about 2.12, giving some 6.61 in all.
  EXPECT_NEAR(baseCentre(capital, canvas, t).y() - 100.8, bob + 2.2 * std::sin(2.3 * t), 1e-9);
}

TEST(HexIslandTest, DoublingTheCanvasMovesTheCentreButKeepsTileSizes) {
  const QSizeF small(240, 180), big(480, 360);
  const auto& a = tileAt(1, 0);
  const auto& b = tileAt(-1, 1);
  // Subtracting two tiles cancels the centre and leaves only the spacing.
  const QPointF smallSpan = baseCentre(a, small, 0) - baseCentre(b, small, 0);
  const QPointF bigSpan = baseCentre(a, big, 0) - baseCentre(b, big, 0);
  expectPoint(bigSpan, smallSpan.x(), smallSpan.y());
  expectPoint(centre(big), 240, 201.6);
}

// toPoint rounds to the nearest pixel: (120, 70.8) reads (120, 71).
QColor pixel(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }

TEST(HexIslandTest, PaintPutsEachPartWhereTheGeometrySays) {
  QImage image(240, 180, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels; the corner checks below need them transparent.
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before any pixel is read.
    QPainter painter(&image);
    paint(painter, image.size(), 0);
  }
  // The capital's gold marker sits on the centre of its top face.
  const QColor marker = pixel(image, {120, 70.8});
  EXPECT_GT(marker.red(), 240);
  EXPECT_GT(marker.green(), 200);
  EXPECT_LT(marker.blue(), 100);
  // Beside the marker, the capital's cyan top face.
  const QColor face = pixel(image, {120, 60});
  EXPECT_LT(face.red(), 20);
  EXPECT_GT(face.blue(), 240);
  // The gold tile (1, 0) has its top face above its base centre.
  const QColor gold = pixel(image, QPointF(170.2295, 100.8915 - 20));
  EXPECT_GT(gold.red(), 230);
  EXPECT_LT(gold.blue(), 80);
  // Far corners stay untouched; the shadow's rim is faint.
  EXPECT_EQ(pixel(image, {2, 2}).alpha(), 0);
  EXPECT_EQ(pixel(image, {237, 2}).alpha(), 0);
  // The front tile (0, 1), drawn last, shows its own top colour.
  const QPointF frontTop = baseCentre(tileAt(0, 1), image.size(), 0) - QPointF(0, 17);
  const QColor front = pixel(image, frontTop);
  // The tolerance of 0.03 is between 7 and 8 steps of an 8-bit channel.
  EXPECT_NEAR(front.redF(), 0.20, 0.03);
  EXPECT_NEAR(front.greenF(), 0.76, 0.03);
}

}  // namespace
}  // namespace tilora::app::hexIsland
