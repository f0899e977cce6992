// The login manager's sleep signal; see system_sleep_monitor.hpp.
#include "app/services/power/system_sleep_monitor.hpp"

namespace tilora::app {

// Turns the login manager's sleep signal into aboutToSleep and wokeUp; on an unconnected bus it
// subscribes to nothing.
SystemSleepMonitor::SystemSleepMonitor(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {
  if (!bus_.isConnected()) return;
  bus_.connect(QString::fromLatin1(serviceName), QString::fromLatin1(objectPath), QString::fromLatin1(interfaceName),
               QString::fromLatin1(signalName), this, SLOT(prepareForSleep(bool)));
}

// Found by name through the SLOT string above, so name and parameter type must match it.
void SystemSleepMonitor::prepareForSleep(bool sleeping) {
  if (sleeping) {
    Q_EMIT aboutToSleep();
  } else {
    Q_EMIT wokeUp();
  }
}

}  // namespace tilora::app
