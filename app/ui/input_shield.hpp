#pragma once
// `InputShield`: an item that takes every pointer input landing on it (each
// mouse button, the wheel, touch, a trackpad's pinch or rotation) so none
// of it reaches what lies below, the map above all. Placed under a sheet or
// a HUD card, it catches what the controls above it leave.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class InputShield : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit InputShield(QQuickItem* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void touchEvent(QTouchEvent* event) override;
};

}  // namespace tilora::app
