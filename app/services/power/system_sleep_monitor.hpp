#pragma once
// The machine's sleep and wake, heard from the login manager on the system
// bus: its PrepareForSleep signal says true before the machine sleeps and
// false after it woke. Only the login manager's own signal counts: the
// match names its service, so the bus delivers it only from the name's
// owner. Without a system bus or a login manager nothing is announced, and
// the program's own activation is all its users observe. GUI thread only.
#include <QDBusConnection>
#include <QObject>

namespace tilora::app {

class SystemSleepMonitor : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* serviceName = "org.freedesktop.login1";
  static constexpr const char* objectPath = "/org/freedesktop/login1";
  static constexpr const char* interfaceName = "org.freedesktop.login1.Manager";
  static constexpr const char* signalName = "PrepareForSleep";

  // Listens on `bus` from now on.
  explicit SystemSleepMonitor(const QDBusConnection& bus, QObject* parent = nullptr);

 Q_SIGNALS:
  void aboutToSleep();
  void wokeUp();

 private Q_SLOTS:
  void prepareForSleep(bool sleeping);

 private:
  QDBusConnection bus_;
};

}  // namespace tilora::app
