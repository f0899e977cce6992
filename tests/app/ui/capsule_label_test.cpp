// The one-item stat chip and pill: sized as the QML chip and pill they
// stand in for (the rows' wide-or-stacked choice reads these widths), and
// their text images: shared between equal labels, never clipped, the ink
// moved by the sub-pixel offset asked for.
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>
#include <memory>

#include "app/ui/capsule_label.hpp"
#include "app/ui/typography.hpp"

Q_IMPORT_QML_PLUGIN(TiloraPlugin)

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
  QQmlEngine engine;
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

}  // namespace
}  // namespace tilora::app
