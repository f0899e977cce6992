#pragma once
// `ChipLabel` (a stat chip: a muted title and a tinted value), `PillLabel`
// (an outlined status pill: one tinted text) and `LineLabel` (one line of
// plain text) as one item each, for rows a long list creates as they
// scroll in. The QML chip (StatChip, BadgePill) is a capsule, a Row and up
// to four texts and symbols: six objects to create, bind and lay out, a few
// of them per row. Here the capsule and the texts are one image, rasterised
// once per look and pixel offset and shared by every label that shows the
// same: one textured quad from the shared atlas, which a software renderer
// draws with its neighbours in one call. Sizes and text positions are the
// QML chip's to the pixel.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <vector>

class QSGImageNode;

namespace tilora::app {

class TiloraPalette;

// One text of a label line in its colour.
struct LabelRun {
  QString text;
  QColor color;
};

// A line of texts `spacing` apart, as a Row of Text items lays them out:
// empty texts take no place. Widths and the line height are the ones a
// Text item of `font` reports as its implicit size.
struct LabelLine {
  std::vector<LabelRun> runs;
  QFont font;
  qreal spacing = 4;
};
qreal labelTextWidth(const QString& text, const QFont& font);
qreal labelLineWidth(const LabelLine& line);
qreal labelLineHeight(const QFont& font);

// The transparent pixels a label's image keeps round what it draws, so no
// ink is cut at its edge.
inline constexpr int labelImageMargin = 2;

// What an item draws as its one image, in the item's own coordinates: a
// continuous capsule, a line of texts over it and a symbol, each optional.
struct FlatCapsule {
  QSizeF size;
  qreal radius = 999;
  QColor fill;
  QColor border;
  qreal borderWidth = 0;
};
struct FlatSymbol {
  QString name;
  QRectF rect;
  QColor color;
};
struct FlatPicture {
  std::optional<FlatCapsule> capsule;
  LabelLine line;
  QPointF lineTopLeft;
  std::optional<FlatSymbol> symbol;
};

// Where a picture lands in its image: the item's origin is `origin`
// device pixels past the image's top left, each part on the quarter pixel.
struct FlatImage {
  QImage image;
  QPoint topLeft;  // the image's top left, in whole device pixels from the item's pixel
};
// `picture` at `dpr` device pixels a point with the item's origin `fraction`
// device pixels (quarters, 0 ≤ fraction < 1) into its pixel. `shared`: the
// same image for the same arguments; a look that changes every frame (a
// fade) is drawn afresh without filling the cache.
FlatImage flatImage(const FlatPicture& picture, qreal dpr, QPointF fraction, bool shared = true);

// `picture` drawn into `node` (made when null) as one image on the window's
// pixel grid where the item stands now; a new texture only when the image
// differs from `drawnImage`, which it updates.
QSGImageNode* flatImageNode(QQuickItem& item, QSGImageNode* node, const FlatPicture& picture, qint64& drawnImage,
                            bool shared = true);

// Where a centred anchor puts a child of length `inner` in `outer`: the
// middle of an odd whole length is taken half a point past its centre, so
// the child lands on whole points when both lengths are whole.
qreal centredAt(qreal outer, qreal inner);

class CapsuleLabel : public QQuickItem {
  Q_OBJECT
  QML_ANONYMOUS
  // The value's colour and the capsule's; unset, the palette's cyan.
  Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)

 public:
  QColor tint() const { return tint_; }
  void setTint(const QColor& tint);

 Q_SIGNALS:
  void tintChanged();

 protected:
  struct Look {
    qreal fillOpacity;
    qreal borderOpacity;
    qreal verticalPadding;  // both sides together
  };
  CapsuleLabel(Look look, QQuickItem* parent);
  // What the label shows, in the current palette.
  virtual LabelLine line() const = 0;
  // Width and height from the texts; call whenever a text changes.
  void relayout();
  QColor effectiveTint() const;
  QColor secondaryText() const;
  static constexpr qreal horizontalPadding = 13;

  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  Look look_;
  QColor tint_;
  QPointer<TiloraPalette> palette_;
  qint64 drawnImage_ = 0;  // the cache key of the image the texture holds
};

class ChipLabel : public CapsuleLabel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

 public:
  explicit ChipLabel(QQuickItem* parent = nullptr);
  QString title() const { return title_; }
  void setTitle(const QString& title);
  QString value() const { return value_; }
  void setValue(const QString& value);
  // The chip's width with these texts, without building one.
  Q_INVOKABLE qreal widthFor(const QString& title, const QString& value) const;

 Q_SIGNALS:
  void titleChanged();
  void valueChanged();

 protected:
  LabelLine line() const override;

 private:
  QString title_;
  QString value_;
};

class PillLabel : public CapsuleLabel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

 public:
  explicit PillLabel(QQuickItem* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);

 Q_SIGNALS:
  void textChanged();

 protected:
  LabelLine line() const override;

 private:
  QString text_;
};

// One line of plain text in one colour (never markup), cut with an
// ellipsis when the item is narrower than the text; sized as a Text item of
// the same font, so a layout places it as one.
class LineLabel : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
  // As a Text item's: what the label does with markup (shows it as typed).
  Q_PROPERTY(int textFormat READ textFormat CONSTANT)
  // The text as drawn, cut to the width.
  Q_PROPERTY(QString shownText READ shownText NOTIFY shownTextChanged)

 public:
  explicit LineLabel(QQuickItem* parent = nullptr);
  QString text() const { return text_; }
  void setText(const QString& text);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  QFont font() const { return font_; }
  void setFont(const QFont& font);
  static int textFormat() { return Qt::PlainText; }
  QString shownText() const { return shownText_; }

 Q_SIGNALS:
  void textChanged();
  void colorChanged();
  void fontChanged();
  void shownTextChanged();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void relayout();
  void elide();

  QString text_;
  QString shownText_;
  QColor color_ = Qt::black;
  QFont font_;
  qint64 drawnImage_ = 0;
};

}  // namespace tilora::app
