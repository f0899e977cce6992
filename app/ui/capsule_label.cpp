// Stat chips and status pills drawn as one item; see capsule_label.hpp.
#include "app/ui/capsule_label.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/continuous_rect.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/symbol_item.hpp"
#include "app/ui/typography.hpp"

namespace tilora::app {
namespace {

// One unwrapped line laid out as a Text item lays out its own: design
// metrics (no hinting of advances), the leading inside the line.
struct LaidOut {
  // The line is a handle into the layout, so both live in one object and the line must not be used
  // after it is gone.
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
    // With wrapping off, the width just has to exceed any label; the real extent is read later as
    // the natural text width.
    line.setLineWidth(1e6);
    layout.endLayout();
  }
};

// Counts the whole quarters in a fraction of a pixel: 0.5 gives 2. The small addition lets
// 0.7499999, a rounding short of three quarters, still give 3, and the clamp keeps the result
// within 0 to 3.
int quarters(qreal fraction) { return std::clamp(static_cast<int>(std::floor(fraction * 4 + 1e-6)), 0, 3); }

}  // namespace

qreal centredAt(qreal outer, qreal inner) {
  // An odd whole part is rounded up before halving, so whole lengths have whole middles: 15 in 34
  // sits at 17 - 8 = 9, not at 9.5. An inner length larger than the outer gives a negative offset,
  // so it sticks out on both sides.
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

// QHash finds this by the key's namespace. Keys that compare equal must hash equally, so it may
// use no more than the fields operator== compares.
size_t qHash(const MeasureKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }

enum class Measure { width, height };

qreal measured(const QString& text, const QFont& font, Measure what) {
  // Layout runs on the GUI thread and painting may run on the render thread; both measure here, so
  // the lock covers lookup and insertion.
  static QMutex mutex;
  static QHash<MeasureKey, QPointF> cache;
  const MeasureKey key{text, font};
  QMutexLocker lock(&mutex);
  auto it = cache.constFind(key);
  if (it == cache.constEnd()) {
    // A full cache is emptied as a whole rather than entry by entry; texts still in use are simply
    // measured again.
    if (cache.size() >= 8192) cache.clear();
    const LaidOut laidOut(text, font);
    // One layout yields both numbers, kept as x for the width and y for the height, so either
    // question fills the entry for the other.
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

namespace {

// The shown runs of `line` from the painter's origin, in points; the
// painter is scaled to device pixels.
void drawLine(QPainter& painter, const QStringList& texts, const QList<QRgb>& colors, const LabelLine& line) {
  // Unhinted outlines, as the distance-field glyphs of a Text item.
  QFont unhinted = line.font;
  unhinted.setHintingPreference(QFont::PreferNoHinting);
  painter.setRenderHint(QPainter::TextAntialiasing);
  qreal x = 0;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const LaidOut text(texts[i], unhinted);
    painter.setPen(QColor::fromRgba(colors[i]));
    text.layout.draw(&painter, QPointF(x, 0));
    x += text.line.naturalTextWidth() + line.spacing;
  }
}

// Fills two lists in step, entry i of one belonging to entry i of the other, as drawLine expects.
// Empty runs are dropped here and in labelLineWidth alike, so a missing text leaves no gap in
// either.
void shownRuns(const LabelLine& line, QStringList& texts, QList<QRgb>& colors) {
  for (const LabelRun& run : line.runs) {
    if (run.text.isEmpty()) continue;
    texts.push_back(run.text);
    colors.push_back(run.color.rgba());
  }
}

}  // namespace

qreal labelTextWidth(const QString& text, const QFont& font) {
  // Answered without the cache, whose entry for an empty text serves the line height.
  return text.isEmpty() ? 0 : measured(text, font, Measure::width);
}

// The height of an empty line stands for all texts in the font, so one entry per font is enough
// and texts of different letters line up.
qreal labelLineHeight(const QFont& font) { return measured(QString(), font, Measure::height); }

qreal labelLineWidth(const LabelLine& line) {
  qreal width = 0;
  int shown = 0;
  for (const LabelRun& run : line.runs) {
    if (run.text.isEmpty()) continue;
    // Spacing goes between shown runs: widths 20 and 30 with a spacing of 4 give 54, and a single
    // run gets none.
    width += labelTextWidth(run.text, line.font) + (shown++ ? line.spacing : 0);
  }
  return width;
}

namespace {

// Holds what the pixels of a picture depend on; two pictures with equal keys share one image.
// Whatever new input drawFlat comes to use must be added here, or a cached image drawn for another
// value would be returned.
struct FlatKey {
  QStringList texts;
  QList<QRgb> colors;
  QFont font;
  qreal spacing;
  qreal dpr;
  int fractionX, fractionY;  // quarters
  std::array<qreal, 10> places;  // the line's top left, the capsule's size, radius, border width, the symbol's rect
  // Tells a picture without a capsule from one whose capsule has nothing but zeros in its fields.
  bool capsule;
  QRgb fill, border;
  QString symbol;
  QRgb symbolColor;
  bool operator==(const FlatKey&) const = default;
};

// Covers the fields operator== compares. A field left out here would merely cost collisions,
// unlike one left out of FlatKey.
size_t qHash(const FlatKey& key, size_t seed = 0) {
  seed = qHashMulti(seed, key.texts, key.colors, key.font, key.spacing, key.dpr, key.fractionX, key.fractionY);
  seed = qHashRange(key.places.begin(), key.places.end(), seed);
  return qHashMulti(seed, key.capsule, key.fill, key.border, key.symbol, key.symbolColor);
}

// A point of the item in device pixels from its pixel, on the quarter pixel.
QPointF onQuarters(QPointF fraction, QPointF point, qreal dpr) {
  // A fraction of 0.25 and a point at 5.3 with a ratio of 2 make 10.85, which goes to 10.75.
  const QPointF exact = fraction + point * dpr;
  return {std::round(exact.x() * 4) / 4, std::round(exact.y() * 4) / 4};
}

FlatImage drawFlat(const FlatPicture& picture, const FlatKey& key) {
  const qreal dpr = key.dpr;
  // Taken from the key's quarters and not from the caller's exact position, so the image depends
  // on nothing the key does not hold.
  const QPointF fraction(key.fractionX / 4.0, key.fractionY / 4.0);
  const bool hasLine = !key.texts.isEmpty();
  const QSizeF lineSize(labelLineWidth(picture.line), labelLineHeight(picture.line.font));
  QRectF bounds;
  if (picture.capsule) bounds |= QRectF(QPointF(), picture.capsule->size);
  if (hasLine) bounds |= QRectF(picture.lineTopLeft, lineSize);
  if (picture.symbol) bounds |= picture.symbol->rect;
  // Bounds may start left of or above the item, as when a line is wider than its capsule. Rounding
  // outwards and adding the margin leaves room for soft edges and overhanging glyphs; topLeft
  // remembers where the image starts relative to the item's pixel.
  const QPoint topLeft(static_cast<int>(std::floor(fraction.x() + bounds.left() * dpr)) - labelImageMargin,
                       static_cast<int>(std::floor(fraction.y() + bounds.top() * dpr)) - labelImageMargin);
  // A capsule 50 wide at a ratio of 1.5 and a fraction of 0.25 ends at 75.25, so the image reaches
  // pixel 76 plus the margin.
  const QPoint bottomRight(static_cast<int>(std::ceil(fraction.x() + bounds.right() * dpr)) + labelImageMargin,
                           static_cast<int>(std::ceil(fraction.y() + bounds.bottom() * dpr)) + labelImageMargin);
  QImage image(std::max(1, bottomRight.x() - topLeft.x()), std::max(1, bottomRight.y() - topLeft.y()),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  auto placeAt = [&](QPointF point) {
    // Each part starts from a fresh transform, otherwise its offset would add to the previous one.
    // The shift is in device pixels and therefore comes before the scale.
    painter.resetTransform();
    painter.translate(onQuarters(fraction, point, dpr) - QPointF(topLeft));
    painter.scale(dpr, dpr);
  };
  // Drawn first, since the line and the symbol lie on top of it.
  if (picture.capsule) {
    const FlatCapsule& c = *picture.capsule;
    placeAt({});
    paintContinuousRect(painter, c.size, c.radius, c.fill, c.border, c.borderWidth);
  }
  if (hasLine) {
    placeAt(picture.lineTopLeft);
    drawLine(painter, key.texts, key.colors, picture.line);
  }
  if (picture.symbol) {
    const FlatSymbol& symbol = *picture.symbol;
    // Asked for in device pixels, rounded up: 12 points at a ratio of 1.3 are 15.6, so 16, fitted
    // to the exact rectangle when drawn. A null image just leaves the symbol out.
    const QImage pixels = symbolImage(symbol.name, static_cast<int>(std::ceil(symbol.rect.width() * dpr)), symbol.color);
    if (!pixels.isNull()) {
      placeAt(symbol.rect.topLeft());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRectF(QPointF(), symbol.rect.size()), pixels);
    }
  }
  // Ended before the image is copied into the result, because copying an image that is still being
  // painted on copies all its pixels.
  painter.end();
  return {image, topLeft};
}

}  // namespace

// Describes the picture as a key, then returns the image kept for it or draws one. Without
// `shared` the cache is neither read nor filled, so the passing colours of a fade do not crowd out
// images that are used again.
FlatImage flatImage(const FlatPicture& picture, qreal dpr, QPointF fraction, bool shared) {
  // Places not named here start at zero and stay so for a part the picture does not have.
  FlatKey key{{}, {}, picture.line.font, picture.line.spacing, dpr, quarters(fraction.x()), quarters(fraction.y()),
              {picture.lineTopLeft.x(), picture.lineTopLeft.y()}, picture.capsule.has_value(), 0, 0, {}, 0};
  shownRuns(picture.line, key.texts, key.colors);
  if (picture.capsule) {
    const FlatCapsule& c = *picture.capsule;
    key.places[2] = c.size.width();
    key.places[3] = c.size.height();
    key.places[4] = c.radius;
    key.places[5] = c.borderWidth;
    key.fill = c.fill.rgba();
    key.border = c.border.rgba();
  }
  if (picture.symbol) {
    const FlatSymbol& symbol = *picture.symbol;
    key.symbol = symbol.name;
    key.symbolColor = symbol.color.rgba();
    key.places[6] = symbol.rect.x();
    key.places[7] = symbol.rect.y();
    key.places[8] = symbol.rect.width();
    key.places[9] = symbol.rect.height();
  }
  if (!shared) return drawFlat(picture, key);
  static QMutex mutex;
  static QHash<FlatKey, FlatImage> cache;
  QMutexLocker lock(&mutex);
  // The copy shares its pixels and its cacheKey() with the cached image, which lets flatImageNode
  // see that a picture has not changed.
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  FlatImage drawn = drawFlat(picture, key);
  // Bounded, as the text images are.
  if (cache.size() >= 4096) cache.clear();
  cache.insert(key, drawn);
  return drawn;
}

// Shows a picture on a node, lined up with the window's pixels. The item's place in the scene is
// split into a whole device pixel, which goes into the node's rectangle, and a quarter fraction,
// which is drawn into the image. The item must be in a window, and drawnImage must be kept with
// the node between calls, as it tells which image the node's texture was made from.
QSGImageNode* flatImageNode(QQuickItem& item, QSGImageNode* node, const FlatPicture& picture, qint64& drawnImage,
                            bool shared) {
  QQuickWindow* win = item.window();
  const qreal dpr = win->effectiveDevicePixelRatio();
  // The item's own scale (a button's press) is left out: the image scales
  // with the item, and a spring would otherwise draw a new one a frame.
  const QPointF position = item.parentItem() ? item.parentItem()->mapToScene(item.position()) : item.position();
  const QPointF exact = position * dpr;
  const QPointF device = onQuarters({}, position, dpr);
  // A position of 10.3 at a ratio of 1.5 is 15.45 device pixels, rounded to 15.5: whole pixel 15,
  // and a fraction of 0.5 for the image.
  const QPointF whole(std::floor(device.x()), std::floor(device.y()));
  const FlatImage flat = flatImage(picture, dpr, device - whole, shared);
  if (!node) {
    node = win->createImageNode();
    // The node then deletes its texture when it is given another or is itself deleted.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    // A new node has no texture yet. Without this reset, an item whose earlier node was deleted
    // would skip the upload below when its image is the same.
    drawnImage = 0;
  }
  // A move by whole pixels finds the same shared image and changes just the rectangle, with no new
  // upload.
  if (drawnImage != flat.image.cacheKey()) {
    node->setTexture(win->createTextureFromImage(flat.image, QQuickWindow::TextureCanUseAtlas));
    drawnImage = flat.image.cacheKey();
  }
  // On whole device pixels: each pixel of the image lands on one of the window's.
  const QPointF imageTopLeft = (whole + QPointF(flat.topLeft) - exact) / dpr;
  node->setRect(QRectF(imageTopLeft, QSizeF(flat.image.width() / dpr, flat.image.height() / dpr)));
  return node;
}

CapsuleLabel::CapsuleLabel(Look look, QQuickItem* parent) : QQuickItem(parent), look_(look) {
  setFlag(ItemHasContents, true);
}

void CapsuleLabel::setTint(const QColor& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  // A tint changes colours but no widths, so a repaint is enough.
  update();
  Q_EMIT tintChanged();
}

QColor CapsuleLabel::effectiveTint() const {
  if (tint_.isValid()) return tint_;
  // An unset tint follows the palette, or the dark appearance's cyan until componentComplete has
  // found one.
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
  // New palette colours leave the size alone, so this repaints without a relayout.
  if (palette_) connect(palette_, &TiloraPalette::changed, this, &QQuickItem::update);
  update();
}

void CapsuleLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

QSGNode* CapsuleLabel::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  if (!window()) {
    delete old;
    return nullptr;
  }
  // The capsule and the line centred as a Row anchored in the middle puts it.
  const QColor tint = effectiveTint();
  const LabelLine shown = line();
  // Measured again at paint time, because the item may have been given a size other than its
  // implicit one.
  const QPointF topLeft(centredAt(width(), labelLineWidth(shown)), centredAt(height(), labelLineHeight(shown.font)));
  const FlatPicture picture{
      FlatCapsule{size(), 999, withOpacity(tint, look_.fillOpacity), withOpacity(tint, look_.borderOpacity), 0.9}, shown,
      topLeft, std::nullopt};
  return flatImageNode(*this, static_cast<QSGImageNode*>(old), picture, drawnImage_);
}

ChipLabel::ChipLabel(QQuickItem* parent) : CapsuleLabel({.fillOpacity = 0.12, .borderOpacity = 0.32, .verticalPadding = 7}, parent) {
  // Called here and not in the base constructor, where line() would not yet resolve to this class;
  // PillLabel does the same.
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
  // Measures the same two runs as line(), without colours, so the answer equals the implicit width
  // the item would take and the item itself stays unchanged.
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

LineLabel::LineLabel(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  relayout();
}

void LineLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
  Q_EMIT textChanged();
}

void LineLabel::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  Q_EMIT colorChanged();
}

void LineLabel::setFont(const QFont& font) {
  if (font == font_) return;
  font_ = font;
  relayout();
  Q_EMIT fontChanged();
}

void LineLabel::relayout() {
  setImplicitSize(labelTextWidth(text_, font_), labelLineHeight(font_));
  // A new text or font can change the cut while the width stays put, which geometryChange would
  // not notice. If the new implicit size has already led there, this second call finds nothing to
  // do.
  elide();
  update();
}

void LineLabel::elide() {
  // As a Text item cuts: the whole text while it fits (to a rounding).
  const qreal full = labelTextWidth(text_, font_);
  const QString shown =
      width() + 1e-3 >= full || text_.isEmpty() ? text_ : QFontMetricsF(font_).elidedText(text_, Qt::ElideRight, width());
  // A resize that leaves the cut as it was neither repaints nor signals.
  if (shown == shownText_) return;
  shownText_ = shown;
  update();
  Q_EMIT shownTextChanged();
}

void LineLabel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.width() != oldGeometry.width()) elide();
}

QSGNode* LineLabel::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // An empty text needs no node; the next one starts with a new node, for which flatImageNode
  // uploads afresh.
  if (!window() || shownText_.isEmpty()) {
    delete old;
    return nullptr;
  }
  const FlatPicture picture{std::nullopt, {{{shownText_, color_}}, font_}, {}, std::nullopt};
  return flatImageNode(*this, static_cast<QSGImageNode*>(old), picture, drawnImage_);
}

}  // namespace tilora::app
