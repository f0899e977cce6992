// Symbols drawn from cached images; see symbol_item.hpp.
#include "app/ui/symbol_item.hpp"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>
#include <tuple>

#include "app/ui/symbol_paths.hpp"
#include "app/ui/palette.hpp"

namespace tilora::app {
namespace {

// The colour is held as 8 bits a channel, so colours that differ by less than that share one
// image.
struct ImageKey {
  QString name;
  int pixels;
  QRgb color;
  bool operator==(const ImageKey& other) const {
    return std::tie(name, pixels, color) == std::tie(other.name, other.pixels, other.color);
  }
};

// Must cover no field that operator== leaves out, or equal keys could land in different buckets.
size_t qHash(const ImageKey& key, size_t seed = 0) { return qHashMulti(seed, key.name, key.pixels, key.color); }

}  // namespace

QImage symbolImage(const QString& name, int pixels, const QColor& color) {
  static QMutex mutex;
  static QHash<ImageKey, QImage> cache;
  const ImageKey key{name, pixels, color.rgba()};
  // Symbols in several windows may be drawn from several render threads. The lock is held while
  // painting too, so a second caller waits for the image instead of painting it again.
  QMutexLocker lock(&mutex);
  if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  QImage image;
  QPainterPath path = symbolPainterPath(name);
  if (!path.isEmpty() && pixels > 0) {
    // With odd-even filling, an outline inside another cuts a hole whichever way it winds.
    path.setFillRule(Qt::OddEvenFill);
    image = QImage(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Symbol paths are laid out in a 24 by 24 box; a 48 pixel image scales them by 2.
    painter.scale(pixels / 24.0, pixels / 24.0);
    painter.fillPath(path, color);
  }
  // An animated colour would add an image a frame: start again past a bound.
  if (cache.size() >= 4096) cache.clear();
  // A null image is stored as well, so a name without a path is looked up only once per size and
  // colour.
  cache.insert(key, image);
  return image;
}

Symbol::Symbol(QQuickItem* parent) : QQuickItem(parent) {
  // Without this flag the scene graph would not call updatePaintNode.
  setFlag(ItemHasContents, true);
  setImplicitSize(size_, size_);
}

void Symbol::setName(const QString& name) {
  if (name == name_) return;
  name_ = name;
  update();
  Q_EMIT nameChanged();
}

void Symbol::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  Q_EMIT colorChanged();
}

void Symbol::setSize(qreal size) {
  if (size == size_) return;
  size_ = size;
  setImplicitSize(size, size);
  update();
  Q_EMIT sizeChanged();
}

void Symbol::componentComplete() {
  QQuickItem::componentComplete();
  // The default colour follows the theme.
  palette_ = qmlPalette(this);
  if (palette_) {
    // A symbol with a colour of its own ignores theme changes; one without is redrawn, and
    // updatePaintNode then reads the new text colour.
    connect(palette_, &TiloraPalette::changed, this, [this] {
      if (!color_.isValid()) update();
    });
  }
}

QSGNode* Symbol::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  auto* node = static_cast<QSGImageNode*>(old);
  QQuickWindow* win = window();
  // Rounded up to whole device pixels: size 18 at a ratio of 1.25 is 22.5, so 23.
  const int pixels = win ? static_cast<int>(std::ceil(size_ * win->effectiveDevicePixelRatio())) : 0;
  QColor color = color_;
  if (!color.isValid()) {
    // No colour given: the palette's primary text colour, as for a label.
    color = palette_ ? palette_->textPrimary() : QColor(Qt::white);
  }
  const QImage image = win ? symbolImage(name_, pixels, color) : QImage();
  // Nothing to draw. The old node is this method's to delete, and zeroing drawnPixels_ makes a
  // later node upload its texture.
  if (image.isNull()) {
    delete node;
    drawnPixels_ = 0;
    return nullptr;
  }
  if (!node) {
    node = win->createImageNode();
    // The node frees its texture when it is replaced or the node goes.
    node->setOwnsTexture(true);
    node->setFiltering(QSGTexture::Linear);
    drawnPixels_ = 0;
  }
  // Compares the resolved colour, not color_, which stays invalid across a theme change and would
  // leave the old texture up.
  if (drawnPixels_ != pixels || drawnName_ != name_ || drawnColor_ != color) {
    node->setTexture(win->createTextureFromImage(image, QQuickWindow::TextureCanUseAtlas));
    drawnPixels_ = pixels;
    drawnName_ = name_;
    drawnColor_ = color;
  }
  // Drawn at `size` from the top left, whatever the item's own size.
  node->setRect(QRectF(0, 0, size_, size_));
  return node;
}

}  // namespace tilora::app
