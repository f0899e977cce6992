#pragma once
// The version texts of the build, for the splash and the hub's footer.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class AppInfo : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString titleDisplay READ titleDisplay CONSTANT)
  Q_PROPERTY(QString buildSubtitle READ buildSubtitle CONSTANT)

 public:
  using QObject::QObject;
  QString titleDisplay() const;
  QString buildSubtitle() const;
};

}  // namespace tilora::app
