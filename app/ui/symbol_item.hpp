#pragma once
// `Symbol`: one of our symbols (app/resources/symbols) in one colour at
// `size` pixels square. Each name, pixel size and colour is rasterised once
// (antialiased, even-odd rule) and kept, so a list of rows with the same
// icons costs one texture upload each rather than a path to triangulate.
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class TiloraPalette;

// The symbol `name` filled with `color` in a `pixels`-square image; the
// same image for the same arguments. Null for an unknown name.
QImage symbolImage(const QString& name, int pixels, const QColor& color);

class Symbol : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged REQUIRED)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

 public:
  explicit Symbol(QQuickItem* parent = nullptr);

  QString name() const { return name_; }
  void setName(const QString& name);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal size() const { return size_; }
  void setSize(qreal size);

 Q_SIGNALS:
  void nameChanged();
  void colorChanged();
  void sizeChanged();

 protected:
  void componentComplete() override;
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  QString name_;
  QColor color_;  // invalid: the palette's primary text colour
  qreal size_ = 16;
  QPointer<TiloraPalette> palette_;
  // What the node's texture shows; a new one only when this changes.
  QString drawnName_;
  QColor drawnColor_;
  int drawnPixels_ = 0;
};

}  // namespace tilora::app
