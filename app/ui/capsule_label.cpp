// Stat chips and status pills drawn as one item; see capsule_label.hpp.
#include "app/ui/capsule_label.hpp"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "app/ui/continuous_rect.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/typography.hpp"

namespace tilora::app {
namespace {

// One unwrapped line laid out as a Text item lays out its own: design
// metrics (no hinting of advances), the leading inside the line.
struct LaidOut {
  QTextLayout layout;
  QTextLine line;
  LaidOut(const QString& text, const QFont& font) : layout(text, font) {
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(1e6);
    layout.endLayout();
  }
};

struct ImageKey {
  QStringList texts;
  QList<QRgb> colors;
  QFont font;
  qreal spacing;
  qreal dpr;
  int quarterX, quarterY;
  bool operator==(const ImageKey&) const = default;
};

size_t qHash(const ImageKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.texts, key.colors, key.font, key.spacing, key.dpr, key.quarterX, key.quarterY);
}

int quarters(qreal fraction) { return std::clamp(static_cast<int>(std::floor(fraction * 4 + 1e-6)), 0, 3); }

}  // namespace

qreal centredAt(qreal outer, qreal inner) {
  auto middle = [](qreal length) { return static_cast<int>(length) % 2 ? (length + 1) / 2 : length / 2; };
  return middle(outer) - middle(inner);
}

namespace {

// Laying a text out costs far more than looking it up, and a list's rows
// repeat the same few texts: each width (and each font's line height, under
// an empty text) is measured once.
struct MeasureKey {
  QString text;
  QFont font;
  bool operator==(const MeasureKey&) const = default;
};

size_t qHash(const MeasureKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }

enum class Measure { width, height };

qreal measured(const QString& text, const QFont& font, Measure what) {
  static QMutex mutex;
  static QHash<MeasureKey, QPointF> cache;
  const MeasureKey key{text, font};
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(key);
  if (it == cache.constEnd()) {
    if (cache.size() >= 8192) cache.clear();
    const LaidOut laidOut(text, font);
    it = cache.insert(key, QPointF(laidOut.line.naturalTextWidth(), laidOut.line.height()));
  }
  return what == Measure::width ? it->x() : it->y();
}

// The labels' one font, made once.
const QFont& badgeFont() {
  static const QFont font = fontFor(FontRole::microBadge);
  return font;
}

}  // namespace

qreal labelTextWidth(const QString& text, const QFont& font) {
  return text.isEmpty() ? 0 : measured(text, font, Measure::width);
}

qreal labelLineHeight(const QFont& font) { return measured(QString(), font, Measure::height); }

qreal labelLineWidth(const LabelLine& line) {
  qreal width = 0;
  int shown = 0;
  for (const LabelRun& run : line.runs) {
    if (run.text.isEmpty()) continue;
    width += labelTextWidth(run.text, line.font) + (shown++ ? line.spacing : 0);
  }
  return width;
}

QImage labelImage(const LabelLine& line, qreal dpr, QPointF offset) {
  ImageKey key{{}, {}, line.font, line.spacing, dpr, quarters(offset.x()), quarters(offset.y())};
  for (const LabelRun& run : line.runs) {
    if (run.text.isEmpty()) continue;
    key.texts.push_back(run.text);
    key.colors.push_back(run.color.rgba());
  }
  static QMutex mutex;
  static QHash<ImageKey, QImage> cache;
  QMutexLocker lock(&mutex);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;

  const qreal width = labelLineWidth(line);
  const qreal height = labelLineHeight(line.font);
  const QPointF origin(labelImageMargin + key.quarterX / 4.0, labelImageMargin + key.quarterY / 4.0);
  QImage image(static_cast<int>(std::ceil(width * dpr + origin.x() + labelImageMargin)),
               static_cast<int>(std::ceil(height * dpr + origin.y() + labelImageMargin)),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // Unhinted outlines, as the distance-field glyphs of a Text item.
    QFont unhinted = line.font;
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(origin);
    painter.scale(dpr, dpr);
    qreal x = 0;
    for (qsizetype i = 0; i < key.texts.size(); ++i) {
      const LaidOut text(key.texts[i], unhinted);
      painter.setPen(QColor::fromRgba(key.colors[i]));
      text.layout.draw(&painter, QPointF(x, 0));
      x += text.line.naturalTextWidth() + line.spacing;
    }
  }
  // Animated colours would add an image a frame: start again past a bound.
  if (cache.size() >= 4096) cache.clear();
  cache.insert(key, image);
  return image;
}

QSGImageNode* labelImageNode(QQuickItem& item, QSGImageNode* node, const LabelLine& line, QPointF topLeft,
                             qint64& drawnImage) {
  QQuickWindow* win = item.window();
  const qreal dpr = win->effectiveDevicePixelRatio();
  const QPointF exact = item.mapToScene(topLeft) * dpr;
  const QPointF device(std::round(exact.x() * 4) / 4, std::round(exact.y() * 4) / 4);
  const QPointF whole(std::floor(device.x()), std::floor(device.y()));
  const QImage image = labelImage(line, dpr, device - whole);
  if (!node) {
    node = win->createImageNode();
    node->setOwnsTexture(true);
    // On the grid, linear sampling gives each pixel as drawn, and stays
    // smooth while a press scales the item. (Nearest sampling would cost a
    // software renderer another shader to compile.)
    node->setFiltering(QSGTexture::Linear);
    drawnImage = 0;
  }
  if (drawnImage != image.cacheKey()) {
    node->setTexture(win->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas));
    drawnImage = image.cacheKey();
  }
  const QPointF imageTopLeft = item.mapFromScene((whole - QPointF(labelImageMargin, labelImageMargin)) / dpr);
  node->setRect(QRectF(imageTopLeft, QSizeF(image.width() / dpr, image.height() / dpr)));
  return node;
}

CapsuleLabel::CapsuleLabel(Look look, QQuickItem* parent) : QQuickItem(parent), look_(look) {
  setFlag(ItemHasContents, true);
}

void CapsuleLabel::setTint(const QColor& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  update();
  Q_EMIT tintChanged();
}

QColor CapsuleLabel::effectiveTint() const {
  if (tint_.isValid()) return tint_;
  return palette_ ? palette_->electricCyan() : paletteColor(PaletteRole::electricCyan, true);
}

QColor CapsuleLabel::secondaryText() const {
  return palette_ ? palette_->textSecondary() : paletteColor(PaletteRole::textSecondary, true);
}

void CapsuleLabel::relayout() {
  const LabelLine shown = line();
  // With no text at all the line takes no height, as an empty Row.
  const bool anyText = std::any_of(shown.runs.begin(), shown.runs.end(), [](const LabelRun& r) { return !r.text.isEmpty(); });
  setImplicitSize(labelLineWidth(shown) + horizontalPadding,
                  (anyText ? labelLineHeight(shown.font) : 0) + look_.verticalPadding);
  update();
}

void CapsuleLabel::componentComplete() {
  QQuickItem::componentComplete();
  palette_ = qmlPalette(this);
  if (palette_) connect(palette_, &TiloraPalette::changed, this, &QQuickItem::update);
  update();
}

void CapsuleLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* CapsuleLabel::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  QQuickWindow* win = window();
  if (!win) {
    delete old;
    return nullptr;
  }
  // A plain root: the capsule's nodes, then the texts' image node.
  QSGNode* root = old ? old : new QSGNode;
  QSGNode* capsule = root->firstChild();
  auto* text = capsule ? static_cast<QSGImageNode*>(capsule->nextSibling()) : nullptr;
  const QColor tint = effectiveTint();
  QSGNode* updated =
      continuousRectNode(capsule, size(), 999, withOpacity(tint, look_.fillOpacity), withOpacity(tint, look_.borderOpacity), 0.9);
  if (!capsule) root->appendChildNode(updated);

  // The line centred as a Row anchored in the middle puts it.
  const LabelLine shown = line();
  const QPointF topLeft(centredAt(width(), labelLineWidth(shown)), centredAt(height(), labelLineHeight(shown.font)));
  QSGImageNode* updatedText = labelImageNode(*this, text, shown, topLeft, drawnImage_);
  if (!text) root->appendChildNode(updatedText);
  return root;
}

ChipLabel::ChipLabel(QQuickItem* parent) : CapsuleLabel({.fillOpacity = 0.12, .borderOpacity = 0.32, .verticalPadding = 7}, parent) {
  relayout();
}

void ChipLabel::setTitle(const QString& title) {
  if (title == title_) return;
  title_ = title;
  relayout();
  Q_EMIT titleChanged();
}

void ChipLabel::setValue(const QString& value) {
  if (value == value_) return;
  value_ = value;
  relayout();
  Q_EMIT valueChanged();
}

qreal ChipLabel::widthFor(const QString& title, const QString& value) const {
  return labelLineWidth({{{title, {}}, {value, {}}}, badgeFont()}) + horizontalPadding;
}

LabelLine ChipLabel::line() const {
  return {{{title_, secondaryText()}, {value_, effectiveTint()}}, badgeFont()};
}

PillLabel::PillLabel(QQuickItem* parent) : CapsuleLabel({.fillOpacity = 0.15, .borderOpacity = 0.42, .verticalPadding = 5}, parent) {
  relayout();
}

void PillLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
  Q_EMIT textChanged();
}

LabelLine PillLabel::line() const { return {{{text_, effectiveTint()}}, badgeFont()}; }

}  // namespace tilora::app
