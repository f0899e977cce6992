#pragma once
// The look of the walk button's fob: a disc with a walking figure that
// widens into a labelled capsule while a walk runs, the pointer hovers or
// the button is held; a running walk shows a stop square on dark red.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class StrideFobLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY changed)
  Q_PROPERTY(bool isHovering READ isHovering WRITE setIsHovering NOTIFY changed)
  Q_PROPERTY(bool isPressed READ isPressed WRITE setIsPressed NOTIFY changed)
  Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(QString glyph READ glyph NOTIFY changed)
  Q_PROPERTY(double borderOpacity READ borderOpacity NOTIFY changed)
  Q_PROPERTY(double scale READ scale NOTIFY changed)

 public:
  explicit StrideFobLook(QObject* parent = nullptr) : QObject(parent) {}

  bool isActive() const { return active_; }
  void setIsActive(bool on) { assign(active_, on); }
  bool isHovering() const { return hovering_; }
  void setIsHovering(bool on) { assign(hovering_, on); }
  bool isPressed() const { return pressed_; }
  void setIsPressed(bool on) { assign(pressed_, on); }

  bool isExpanded() const { return active_ || hovering_ || pressed_; }
  // Empty while collapsed.
  QString label() const;
  QString glyph() const { return active_ ? QStringLiteral("stop.fill") : QStringLiteral("figure.walk"); }
  double borderOpacity() const { return active_ ? 0.65 : isExpanded() ? 0.62 : 0.44; }
  double scale() const { return pressed_ ? 0.95 : 1.0; }

 Q_SIGNALS:
  void changed();

 private:
  void assign(bool& field, bool on) {
    if (field == on) return;
    field = on;
    Q_EMIT changed();
  }
  bool active_ = false;
  bool hovering_ = false;
  bool pressed_ = false;
};

}  // namespace tilora::app
