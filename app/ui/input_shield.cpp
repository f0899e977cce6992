/*
 * Claims pointer events for the item by accepting them in its handlers, where QQuickItem's own
 * would ignore them and let them go on to items below.
 */
#include "app/ui/input_shield.hpp"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace tilora::app {

InputShield::InputShield(QQuickItem* parent) : QQuickItem(parent) {
  // An item is sent no mouse press or touch until it asks for them; without these two calls those
  // handlers would stay idle.
  setAcceptedMouseButtons(Qt::AllButtons);
  setAcceptTouchEvents(true);
}

bool InputShield::event(QEvent* event) {
  // A pinch or rotation on a trackpad comes as a native gesture.
  if (event->type() == QEvent::NativeGesture) {
    event->accept();
    return true;
  }
  return QQuickItem::event(event);
}

void InputShield::mousePressEvent(QMouseEvent* event) { event->accept(); }
void InputShield::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void InputShield::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void InputShield::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void InputShield::wheelEvent(QWheelEvent* event) { event->accept(); }
void InputShield::touchEvent(QTouchEvent* event) { event->accept(); }

}  // namespace tilora::app
