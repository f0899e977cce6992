// The shared button look as one item; see capsule_button.hpp.
#include "app/ui/capsule_button.hpp"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/ui/capsule_label.hpp"
#include "app/ui/continuous_rect.hpp"
#include "app/ui/palette.hpp"
#include "app/ui/typography.hpp"

namespace tilora::app {
namespace {

// Lays out and draws a button, and turns pointer and key input into clicks. capsuleButtonLayout is
// the geometry behind both the painting and the rectangles reported to QML, while relayout() sets
// the implicit size. Pointer and keys each keep a pressed flag of their own and feed setDown,
// which starts the scale spring and, through followColors, the fill's fade. Colours come from
// buttonColors for the current state, resolved as dark until componentComplete has found a
// palette.
constexpr qreal symbolSize = 12;
constexpr qreal symbolSpacing = 5;
constexpr qreal minimumLabelPixels = 10;
constexpr int fadeMs = 220;

// The label's font, made once; shrunk to fit, another size of it.
QFont labelFont(double pixelSize) {
  static const QFont full = fontFor(FontRole::captionBold);
  if (qRound(pixelSize) == full.pixelSize()) return full;
  QFont font = full;
  font.setPixelSize(qRound(pixelSize));
  return font;
}

// The keys a Quick Controls button takes as a press here.
bool pressesButton(int key) { return key == Qt::Key_Space || key == Qt::Key_Select; }

qreal iconSpace(bool hasSymbol) { return hasSymbol ? symbolSize + symbolSpacing : 0; }

}  // namespace

QSizeF capsuleButtonImplicitSize(const QString& text, bool hasSymbol, qreal horizontalPadding, qreal verticalPadding,
                                 qreal minHeight) {
  const QFont font = labelFont(fontRoleStyle(FontRole::captionBold).pixelSize);
  return {labelTextWidth(text, font) + iconSpace(hasSymbol) + 2 * horizontalPadding,
          std::max(minHeight, labelLineHeight(font) + 2 * verticalPadding)};
}

CapsuleButtonLayout capsuleButtonLayout(QSizeF size, const QString& text, bool hasSymbol, qreal horizontalPadding,
                                        qreal verticalPadding) {
  // As TiloraButton's contentItem: a Row over the padded area, centred by
  // its left padding when wider than its label, the label as wide as it
  // wants or as there is room for, shrinking its font to fit, then cut.
  CapsuleButtonLayout out;
  out.labelPixelSize = fontRoleStyle(FontRole::captionBold).pixelSize;
  QFont font = labelFont(out.labelPixelSize);
  const qreal wanted = labelTextWidth(text, font);
  const qreal space = iconSpace(hasSymbol);
  const qreal available = size.width() - 2 * horizontalPadding;
  const qreal availableHeight = size.height() - 2 * verticalPadding;
  // In a button 100 wide with padding 14 and a symbol, 72 is available and 55 is left for the
  // label. A text wanting 80 gets 55; one wanting 35 keeps it and starts 10 further right. The
  // inner maximum keeps the width from going negative in a very narrow button.
  const qreal labelWidth = std::min(wanted, std::max<qreal>(0, available - space));
  const qreal left = horizontalPadding + std::max<qreal>(0, (available - space - labelWidth) / 2);
  out.shownText = text;
  if (labelWidth < wanted) {
    // Tries whole pixel sizes downwards, so from 12 it goes to 11 and then 10, stopping at the
    // first that fits.
    while (out.labelPixelSize > minimumLabelPixels && labelTextWidth(text, font) > labelWidth) {
      font = labelFont(--out.labelPixelSize);
    }
    if (labelTextWidth(text, font) > labelWidth) out.shownText = QFontMetricsF(font).elidedText(text, Qt::ElideRight, labelWidth);
  }
  if (hasSymbol) {
    out.symbol = QRectF(left, verticalPadding + centredAt(availableHeight, symbolSize), symbolSize, symbolSize);
  }
  // The line box keeps the full size's height; a smaller font sits at its top.
  const qreal lineHeight = labelLineHeight(labelFont(fontRoleStyle(FontRole::captionBold).pixelSize));
  out.label = QRectF(left + space, verticalPadding + centredAt(availableHeight, lineHeight), labelWidth, lineHeight);
  return out;
}

CapsuleButton::CapsuleButton(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  setAcceptedMouseButtons(Qt::LeftButton);
  // Focus by Tab and by a click, as a Quick Controls button.
  setActiveFocusOnTab(true);
  // Being enabled changes the colours but has no setter in this class, so the inherited signal is
  // followed instead.
  connect(this, &QQuickItem::enabledChanged, this, &CapsuleButton::followColors);
  fill_ = colors().background;
  relayout();
}

void CapsuleButton::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // Runs before the signal, so a handler of textChanged already finds the new implicit size.
  relayout();
  Q_EMIT textChanged();
}

void CapsuleButton::setSymbol(const QString& symbol) {
  if (symbol == symbol_) return;
  symbol_ = symbol;
  relayout();
  Q_EMIT symbolChanged();
}

void CapsuleButton::setVariant(int variant) {
  // The parameter hides the getter of the same name, hence the explicit this.
  if (variant == this->variant()) return;
  variant_ = static_cast<ButtonVariant>(variant);
  followColors();
  Q_EMIT variantChanged();
}

void CapsuleButton::setTint(const QColor& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  followColors();
  Q_EMIT tintChanged();
}

void CapsuleButton::setHorizontalPadding(qreal padding) {
  if (padding == horizontalPadding_) return;
  horizontalPadding_ = padding;
  relayout();
  Q_EMIT paddingChanged();
}

void CapsuleButton::setVerticalPadding(qreal padding) {
  if (padding == verticalPadding_) return;
  verticalPadding_ = padding;
  relayout();
  Q_EMIT paddingChanged();
}

void CapsuleButton::setMinHeight(qreal height) {
  if (height == minHeight_) return;
  minHeight_ = height;
  relayout();
  Q_EMIT paddingChanged();
}

ButtonColors CapsuleButton::colors() const {
  return buttonColors({.variant = variant_,
                       .tint = tint_.isValid() ? std::optional<QColor>(tint_) : std::nullopt,
                       .foregroundOverride = std::nullopt,
                       .enabled = isEnabled(),
                       .pressed = down_,
                       .dark = palette_ ? palette_->dark() : true});
}

void CapsuleButton::relayout() {
  const QSizeF size = capsuleButtonImplicitSize(text_, !symbol_.isEmpty(), horizontalPadding_, verticalPadding_, minHeight_);
  setImplicitSize(size.width(), size.height());
  // Asked for even when the implicit size stays the same: a new text of equal width still needs a
  // new picture.
  update();
}

void CapsuleButton::followColors() {
  const QColor target = colors().background;
  // Border, label and symbol take their new colours at once; only the fill fades. This repaint is
  // needed even if the fill's target has not moved.
  update();
  // While QML is still setting the first properties the fill jumps, so a new row does not fade in
  // from a colour it never showed.
  if (!isComponentComplete()) {
    fill_ = target;
    Q_EMIT fillColorChanged();
    return;
  }
  if (!fillAnimation_) {
    fillAnimation_ = new QVariantAnimation(this);
    fillAnimation_->setDuration(fadeMs);
    connect(fillAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      fill_ = value.value<QColor>();
      update();
      Q_EMIT fillColorChanged();
    });
    // Interpolation through floats can miss the end by a rounding: land on it.
    connect(fillAnimation_, &QAbstractAnimation::finished, this, [this] {
      fill_ = fillAnimation_->endValue().value<QColor>();
      update();
      Q_EMIT fillColorChanged();
    });
  }
  // A change during a fade starts again from the colour shown now, without a jump. Stopping midway
  // does not emit finished, so the handler above does not land on the old target.
  fillAnimation_->stop();
  fillAnimation_->setStartValue(fill_);
  fillAnimation_->setEndValue(target);
  fillAnimation_->start();
}

void CapsuleButton::setDown(bool down) {
  // Repeated move events inside the button end here and do not restart the spring.
  if (down == down_) return;
  // Set before followColors() below, because colors() reads it as the pressed state.
  down_ = down;
  // The spring of TiloraButton's press.
  if (!scaleAnimation_) {
    scaleAnimation_ = new QPropertyAnimation(this, "scale", this);
    scaleAnimation_->setDuration(fadeMs);
    QEasingCurve spring(QEasingCurve::OutBack);
    spring.setOvershoot(0.8);
    scaleAnimation_->setEasingCurve(spring);
  }
  scaleAnimation_->stop();
  // Starting from the current scale lets a quick release turn the spring round midway.
  scaleAnimation_->setStartValue(scale());
  scaleAnimation_->setEndValue(down ? 0.96 : 1.0);
  scaleAnimation_->start();
  Q_EMIT downChanged();
  followColors();
}

void CapsuleButton::click() {
  // Pointer, keys and QML calls all pass this check, so a button disabled between press and
  // release emits nothing.
  if (isEnabled()) Q_EMIT clicked();
}

QRectF CapsuleButton::labelRect() const {
  return capsuleButtonLayout(size(), text_, !symbol_.isEmpty(), horizontalPadding_, verticalPadding_).label;
}

QRectF CapsuleButton::symbolRect() const {
  return capsuleButtonLayout(size(), text_, !symbol_.isEmpty(), horizontalPadding_, verticalPadding_).symbol;
}

void CapsuleButton::componentComplete() {
  QQuickItem::componentComplete();
  palette_ = qmlPalette(this);
  if (palette_) connect(palette_, &TiloraPalette::changed, this, &CapsuleButton::followColors);
  // Set directly, without a fade: until now the colours were resolved without the palette.
  fill_ = colors().background;
  update();
}

void CapsuleButton::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

void CapsuleButton::mousePressEvent(QMouseEvent* event) {
  forceActiveFocus(Qt::MouseFocusReason);
  pressed_ = true;
  setDown(true);
  event->accept();
}

void CapsuleButton::mouseMoveEvent(QMouseEvent* event) {
  // pressed_ stays true while the pointer is outside, so dragging back in shows the button down
  // again.
  if (pressed_) setDown(contains(event->position()));
  event->accept();
}

void CapsuleButton::mouseReleaseEvent(QMouseEvent* event) {
  // Read before the flag is cleared. After a takeover mouseUngrabEvent has already cleared it, so
  // a late release does not click.
  const bool inside = pressed_ && contains(event->position());
  pressed_ = false;
  // A key still held keeps the button down after the pointer lets go, and keyReleaseEvent does the
  // same the other way round.
  setDown(keyPressed_);
  event->accept();
  // Last, so that a handler of clicked finds the button already released.
  if (inside) click();
}

void CapsuleButton::mouseUngrabEvent() {
  // A list took the press over for a drag: no click.
  pressed_ = false;
  setDown(keyPressed_);
}

void CapsuleButton::keyPressEvent(QKeyEvent* event) {
  if (!pressesButton(event->key())) {
    // An ignored key travels on to the parent item, which keeps list navigation and shortcuts
    // working.
    event->ignore();
    return;
  }
  if (!event->isAutoRepeat()) {
    keyPressed_ = true;
    setDown(true);
  }
  event->accept();
}

void CapsuleButton::keyReleaseEvent(QKeyEvent* event) {
  // A release whose press went to another item, or was cancelled by a loss of focus, is not a
  // click.
  if (!pressesButton(event->key()) || !keyPressed_) {
    event->ignore();
    return;
  }
  event->accept();
  // A held key can send releases marked as repeats; they are consumed here, and the real one
  // clicks.
  if (event->isAutoRepeat()) return;
  keyPressed_ = false;
  setDown(pressed_);
  click();
}

void CapsuleButton::focusOutEvent(QFocusEvent* event) {
  QQuickItem::focusOutEvent(event);
  // The key's release will go to another item, so the press is dropped here without a click;
  // otherwise the button would stay down.
  if (keyPressed_) {
    keyPressed_ = false;
    setDown(pressed_);
  }
}

QSGNode* CapsuleButton::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  // Without a window no texture can be made. The old node belongs to this method, so it is deleted
  // before null is returned.
  if (!window()) {
    delete old;
    return nullptr;
  }
  // The capsule, the label and the symbol as one image; while the fill
  // fades, each frame's is drawn afresh and not kept.
  const ButtonColors c = colors();
  const CapsuleButtonLayout layout =
      capsuleButtonLayout(size(), text_, !symbol_.isEmpty(), horizontalPadding_, verticalPadding_);
  FlatPicture picture{FlatCapsule{size(), 999, fill_, c.border, 1},
                      {{{layout.shownText, c.foreground}}, labelFont(layout.labelPixelSize)},
                      layout.label.topLeft(),
                      std::nullopt};
  if (!symbol_.isEmpty()) picture.symbol = FlatSymbol{symbol_, layout.symbol, c.foreground};
  const bool fading = fillAnimation_ && fillAnimation_->state() == QAbstractAnimation::Running;
  return flatImageNode(*this, static_cast<QSGImageNode*>(old), picture, drawnImage_, !fading);
}

}  // namespace tilora::app
