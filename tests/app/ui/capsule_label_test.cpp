// The one-item stat chip, pill and text line: sized as the QML chip, pill
// and Text they stand in for (the rows' wide-or-stacked choice reads these
// widths), and their images: shared between equal labels, never clipped,
// the ink moved by the sub-pixel offset asked for, the capsule, the texts
// and a symbol each drawn where the item places it.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>

#include "app/composition/qml_services.hpp"
#include "app/ui/appearance.hpp"
#include "app/ui/capsule_label.hpp"
#include "app/ui/typography.hpp"

namespace tilora::app {
namespace {

std::unique_ptr<QObject> create(QQmlEngine& engine, const QString& qml) {
  QQmlComponent component(&engine);
  component.setData(("import QtQuick\nimport Tilora\n" + qml).toUtf8(), QUrl());
  std::unique_ptr<QObject> object(component.create());
  EXPECT_TRUE(object) << component.errorString().toStdString();
  return object;
}

QString quoted(const char* text) { return "\"" + QString::fromUtf8(text) + "\""; }

TEST(CapsuleLabelTest, SizedAsTheQmlChipAndPill) {
  Appearance appearance;
  QQmlEngine engine;
  exposeServicesTo(engine, QmlServices{.appearance = &appearance});
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  struct Case {
    const char* title;
    const char* value;
  };
  const Case chips[] = {
      {"Tiles", "3"}, {"LR", "\u2B2112"}, {"Trust", "\u2696\uFE0F-30"}, {"Base", "(23,-4)"},
      {"", "Unexplored Fog"}, {"Base", ""}, {"", ""},
  };
  for (const Case& c : chips) {
    const QString texts = "title: " + quoted(c.title) + "; value: " + quoted(c.value);
    const auto qmlChip = create(engine, "StatChip { " + texts + " }");
    const auto label = create(engine, "ChipLabel { " + texts + " }");
    ASSERT_TRUE(qmlChip && label);
    const auto* item = qobject_cast<QQuickItem*>(label.get());
    EXPECT_DOUBLE_EQ(item->implicitWidth(), qmlChip->property("implicitWidth").toDouble()) << c.title << c.value;
    EXPECT_DOUBLE_EQ(item->implicitHeight(), qmlChip->property("implicitHeight").toDouble()) << c.title << c.value;
    double measured = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(label.get(), "widthFor", Q_RETURN_ARG(qreal, measured),
                                          Q_ARG(QString, QString::fromUtf8(c.title)), Q_ARG(QString, QString::fromUtf8(c.value))));
    EXPECT_DOUBLE_EQ(measured, item->implicitWidth()) << c.title << c.value;
  }
  for (const char* text : {"YOU", "\u2694\uFE0F At War", "\U0001F6E1\uFE0F Ally", "BLOCKED"}) {
    const auto qmlPill = create(engine, QString("BadgePill { text: %1 }").arg(quoted(text)));
    const auto label = create(engine, QString("PillLabel { text: %1 }").arg(quoted(text)));
    ASSERT_TRUE(qmlPill && label);
    EXPECT_DOUBLE_EQ(label->property("implicitWidth").toDouble(), qmlPill->property("implicitWidth").toDouble()) << text;
    EXPECT_DOUBLE_EQ(label->property("implicitHeight").toDouble(), qmlPill->property("implicitHeight").toDouble()) << text;
  }
  // A text changed later resizes the label.
  const auto label = create(engine, "ChipLabel { title: \"Tiles\"; value: \"3\" }");
  const double narrow = label->property("implicitWidth").toDouble();
  label->setProperty("value", "3000");
  EXPECT_GT(label->property("implicitWidth").toDouble(), narrow);
}

// The ink's bounds and horizontal centre of mass, by alpha.
struct Ink {
  QRect bounds;
  double centreX = 0;
};

Ink inkOf(const QImage& image) {
  Ink ink;
  double mass = 0, moment = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      if (alpha == 0) continue;
      ink.bounds |= QRect(x, y, 1, 1);
      mass += alpha;
      moment += alpha * x;
    }
  }
  ink.centreX = mass > 0 ? moment / mass : 0;
  return ink;
}

// A line alone, as a name or a presence draws it.
QImage labelImage(const LabelLine& line, qreal dpr, QPointF offset) {
  return flatImage({std::nullopt, line, {}, std::nullopt}, dpr, offset).image;
}

TEST(CapsuleLabelTest, TextImagesAreSharedWholeAndPlacedToTheQuarterPixel) {
  const QFont font = fontFor(FontRole::microBadge);
  const LabelLine line{{{"Trust", Qt::gray}, {"(q,-4) \u2696\uFE0F", Qt::cyan}}, font};
  for (const qreal dpr : {1.0, 2.0}) {
    const QImage plain = labelImage(line, dpr, {0, 0});
    // Equal labels share one image (one upload path, no repeated drawing).
    EXPECT_EQ(labelImage(line, dpr, {0, 0}).cacheKey(), plain.cacheKey());
    EXPECT_NE(labelImage({{{"Trust", Qt::gray}, {"(q,-4) \u2696\uFE0F", Qt::red}}, font}, dpr, {0, 0}).cacheKey(),
              plain.cacheKey());
    // Room for the whole line: no ink reaches the image's edge.
    const Ink ink = inkOf(plain);
    ASSERT_FALSE(ink.bounds.isEmpty());
    EXPECT_GT(ink.bounds.left(), 0);
    EXPECT_GT(ink.bounds.top(), 0);
    EXPECT_LT(ink.bounds.right(), plain.width() - 1);
    EXPECT_LT(ink.bounds.bottom(), plain.height() - 1);
    EXPECT_GE(plain.width(), labelLineWidth(line) * dpr + 2 * labelImageMargin);
    // The ink follows the sub-pixel offset, within the rasteriser's own
    // rounding of glyph positions.
    const Ink moved = inkOf(labelImage(line, dpr, {0.75, 0}));
    EXPECT_NEAR(moved.centreX - ink.centreX, 0.75, 0.2) << dpr;
  }
}

// The ink of one colour's pixels (by closeness to it) within `area`.
int pixelsNear(const QImage& image, const QRect& area, QRgb premultiplied, int tolerance) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(premultiplied)) <= tolerance && std::abs(qGreen(p) - qGreen(premultiplied)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(premultiplied)) <= tolerance && std::abs(qAlpha(p) - qAlpha(premultiplied)) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

TEST(CapsuleLabelTest, AButtonsCapsuleLabelAndSymbolAreOneImageInTheirPlaces) {
  const QColor fill(40, 60, 200);
  const QColor text(255, 255, 255);
  const QColor symbolColor(255, 0, 0);
  const FlatPicture picture{FlatCapsule{{120, 28}, 999, fill, QColor(255, 255, 255, 60), 1},
                            {{{"Diplomacy", text}}, fontFor(FontRole::captionBold)},
                            {40, 7},
                            FlatSymbol{"hand.raised.fill", QRectF(22, 8, 12, 12), symbolColor}};
  for (const qreal dpr : {1.0, 2.0}) {
    const FlatImage flat = flatImage(picture, dpr, {0, 0});
    // The whole capsule with a margin, the item's origin where it says.
    EXPECT_EQ(flat.topLeft, QPoint(-labelImageMargin, -labelImageMargin)) << dpr;
    EXPECT_GE(flat.image.width(), 120 * dpr + 2 * labelImageMargin) << dpr;
    EXPECT_GE(flat.image.height(), 28 * dpr + 2 * labelImageMargin) << dpr;
    auto inImage = [&](QRectF points) {
      return QRectF(points.topLeft() * dpr - QPointF(flat.topLeft), points.size() * dpr).toAlignedRect();
    };
    // Opaque fill between the symbol and the capsule's round end, the
    // symbol's colour in its square, the label's white past the symbol.
    EXPECT_GT(pixelsNear(flat.image, inImage({14, 10, 4, 8}), qPremultiply(fill.rgba()), 2), 0) << dpr;
    EXPECT_GT(pixelsNear(flat.image, inImage({22, 8, 12, 12}), qPremultiply(symbolColor.rgba()), 40), 0) << dpr;
    EXPECT_EQ(pixelsNear(flat.image, inImage({0, 0, 40, 28}), qPremultiply(text.rgba()), 40), 0) << dpr;
    EXPECT_GT(pixelsNear(flat.image, inImage({40, 7, 70, 16}), qPremultiply(text.rgba()), 40), 0) << dpr;
    // Shared while the look holds; drawn afresh (not kept) for a fade.
    EXPECT_EQ(flatImage(picture, dpr, {0, 0}).image.cacheKey(), flat.image.cacheKey());
    const FlatImage fresh = flatImage(picture, dpr, {0, 0}, false);
    EXPECT_NE(fresh.image.cacheKey(), flat.image.cacheKey());
    EXPECT_EQ(fresh.image, flat.image);
    EXPECT_NE(flatImage(picture, dpr, {0, 0}, false).image.cacheKey(), fresh.image.cacheKey());
    // Half a pixel into the item's pixel moves the ink half a pixel.
    const Ink ink = inkOf(flat.image);
    const Ink moved = inkOf(flatImage(picture, dpr, {0.5, 0}).image);
    EXPECT_NEAR(moved.centreX - ink.centreX, 0.5, 0.1) << dpr;
  }
}

TEST(CapsuleLabelTest, LineLabelIsSizedAsTextAndCutsWhenNarrower) {
  Appearance appearance;
  QQmlEngine engine;
  exposeServicesTo(engine, QmlServices{.appearance = &appearance});
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  for (const char* text : {"Player 1042", "<b>Mira</b> 🛡️", "Offline", ""}) {
    const QString props = QString("text: %1; font: TiloraTypography.bodyBold").arg(quoted(text));
    const auto qmlText = create(engine, "Text { textFormat: Text.PlainText; " + props + " }");
    const auto label = create(engine, "LineLabel { " + props + " }");
    ASSERT_TRUE(qmlText && label);
    EXPECT_DOUBLE_EQ(label->property("implicitWidth").toDouble(), qmlText->property("implicitWidth").toDouble()) << text;
    EXPECT_DOUBLE_EQ(label->property("implicitHeight").toDouble(), qmlText->property("implicitHeight").toDouble()) << text;
    // Markup is shown as typed.
    EXPECT_EQ(label->property("shownText").toString(), QString::fromUtf8(text));
    EXPECT_EQ(label->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
  }
  const auto label = create(engine, "LineLabel { text: \"A rather long player name\"; font: TiloraTypography.bodyBold }");
  auto* item = qobject_cast<QQuickItem*>(label.get());
  const qreal full = item->implicitWidth();
  item->setWidth(full);
  EXPECT_EQ(label->property("shownText").toString(), "A rather long player name");
  item->setWidth(full / 2);
  const QString cut = label->property("shownText").toString();
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
  EXPECT_LE(labelTextWidth(cut, fontFor(FontRole::bodyBold)), full / 2);
  item->setWidth(full + 10);
  EXPECT_EQ(label->property("shownText").toString(), "A rather long player name");
}

}  // namespace
}  // namespace tilora::app
