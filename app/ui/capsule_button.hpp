#pragma once
// `CapsuleButton`: the shared button look (TiloraButton) as one item for the
// rows a long list creates as they scroll in. TiloraButton is a Quick
// Controls button with a Row, a symbol, a fitted Text, a capsule and two
// Behaviors: a dozen objects to create per button. This item draws the
// capsule, the symbol and the label as one cached image, and handles the
// pointer and keys as a button does: down while pressed inside, clicked
// on release inside, cancelled when a list takes the press over. RowButton.qml adds the accessible name and the
// layout's fill, as TiloraButton has them.
#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/ui/button_colors.hpp"

class QPropertyAnimation;
class QVariantAnimation;

namespace tilora::app {

class TiloraPalette;

// Where TiloraButton's parts sit for a size, its texts and paddings: the
// test seam for the geometry both share.
struct CapsuleButtonLayout {
  QRectF symbol;        // empty without a symbol
  QRectF label;         // the label's line box
  double labelPixelSize = 12;  // shrunk to fit, never under 10
  QString shownText;    // elided when even the smallest size is too wide
};
CapsuleButtonLayout capsuleButtonLayout(QSizeF size, const QString& text, bool hasSymbol, qreal horizontalPadding,
                                        qreal verticalPadding);
QSizeF capsuleButtonImplicitSize(const QString& text, bool hasSymbol, qreal horizontalPadding, qreal verticalPadding,
                                 qreal minHeight);

class CapsuleButton : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QString symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
  Q_PROPERTY(int variant READ variant WRITE setVariant NOTIFY variantChanged)
  // Unset (invalid): the variant's own colours.
  Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
  Q_PROPERTY(qreal horizontalPadding READ horizontalPadding WRITE setHorizontalPadding NOTIFY paddingChanged)
  Q_PROPERTY(qreal verticalPadding READ verticalPadding WRITE setVerticalPadding NOTIFY paddingChanged)
  Q_PROPERTY(qreal minHeight READ minHeight WRITE setMinHeight NOTIFY paddingChanged)
  Q_PROPERTY(bool down READ down NOTIFY downChanged)
  // The fill as drawn now (it fades to a new state's over 220 ms), and the
  // state's own colours.
  Q_PROPERTY(QColor fillColor READ fillColor NOTIFY fillColorChanged)
  Q_PROPERTY(QColor targetFillColor READ targetFillColor NOTIFY fillColorChanged)

 public:
  explicit CapsuleButton(QQuickItem* parent = nullptr);

  QString text() const { return text_; }
  void setText(const QString& text);
  QString symbol() const { return symbol_; }
  void setSymbol(const QString& symbol);
  int variant() const { return static_cast<int>(variant_); }
  void setVariant(int variant);
  QColor tint() const { return tint_; }
  void setTint(const QColor& tint);
  qreal horizontalPadding() const { return horizontalPadding_; }
  void setHorizontalPadding(qreal padding);
  qreal verticalPadding() const { return verticalPadding_; }
  void setVerticalPadding(qreal padding);
  qreal minHeight() const { return minHeight_; }
  void setMinHeight(qreal height);
  bool down() const { return down_; }
  QColor fillColor() const { return fill_; }
  QColor targetFillColor() const { return colors().background; }

  // What a click does, for the keyboard and assistive technology.
  Q_INVOKABLE void click();
  // Where the label's line and the symbol are drawn at the current size.
  Q_INVOKABLE QRectF labelRect() const;
  Q_INVOKABLE QRectF symbolRect() const;

 Q_SIGNALS:
  void textChanged();
  void symbolChanged();
  void variantChanged();
  void tintChanged();
  void paddingChanged();
  void downChanged();
  void fillColorChanged();
  void clicked();

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseUngrabEvent() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  ButtonColors colors() const;
  void relayout();
  void setDown(bool down);
  // The fill follows the state's colour, fading once the item is complete.
  void followColors();

  QString text_;
  QString symbol_;
  ButtonVariant variant_ = ButtonVariant::primary;
  QColor tint_;
  qreal horizontalPadding_ = 14;
  qreal verticalPadding_ = 8;
  qreal minHeight_ = 34;
  bool down_ = false;
  bool pressed_ = false;     // by the pointer
  bool keyPressed_ = false;  // by Space or Select
  QColor fill_;
  QPointer<TiloraPalette> palette_;
  QPropertyAnimation* scaleAnimation_ = nullptr;  // made on the first press
  QVariantAnimation* fillAnimation_ = nullptr;    // made on the first fade
  qint64 drawnImage_ = 0;
};

}  // namespace tilora::app
