#pragma once
// `ChipLabel` (a stat chip: a muted title and a tinted value) and
// `PillLabel` (an outlined status pill: one tinted text) as one item each,
// for rows a long list creates as they scroll in. The QML chip (StatChip,
// BadgePill) is a capsule, a Row and up to four texts and symbols: six
// objects to create, bind and lay out, a few of them per row. Here the
// capsule is geometry and the texts are one image, rasterised once per
// texts, colours, font and pixel offset and shared by every label that shows
// the same. Sizes and text positions are the QML chip's to the pixel.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>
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

// The line drawn at `dpr` device pixels a point, its top left `offset`
// device pixels (0 ≤ offset < 1, in quarters) into the image past a margin
// of `labelImageMargin` pixels. The same image for the same arguments.
inline constexpr int labelImageMargin = 2;
QImage labelImage(const LabelLine& line, qreal dpr, QPointF offset);

// `line` drawn into `node` (made when null) with its top left at `topLeft`
// in `item`, on the window's pixel grid where the item stands now; a new
// texture only when the image differs from `drawnImage`, which it updates.
QSGImageNode* labelImageNode(QQuickItem& item, QSGImageNode* node, const LabelLine& line, QPointF topLeft,
                             qint64& drawnImage);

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

}  // namespace tilora::app
