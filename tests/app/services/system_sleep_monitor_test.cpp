// The machine's sleep and wake from a fake login manager on a private bus (a
// dbus-daemon started per test): the login manager's PrepareForSleep says
// sleep and wake, the same signal from anyone else is not heard, and without
// a bus nothing is announced.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/services/power/system_sleep_monitor.hpp"
#include "tests/support/private_session_bus.hpp"

namespace tilora::app {
namespace {

class SystemSleepMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus.start()) << "dbus-daemon is needed";
    managerBus = bus.connect("manager");
    programBus = bus.connect("program");
    ASSERT_TRUE(managerBus->isConnected() && programBus->isConnected());
  }

  void TearDown() override { monitor.reset(); }

  void startLoginManager() {
    ASSERT_TRUE(managerBus->registerService(QString::fromLatin1(SystemSleepMonitor::serviceName)));
  }

  static void prepareForSleep(QDBusConnection& from, bool sleeping) {
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(SystemSleepMonitor::objectPath),
                                                     QString::fromLatin1(SystemSleepMonitor::interfaceName),
                                                     QString::fromLatin1(SystemSleepMonitor::signalName));
    signal << sleeping;
    ASSERT_TRUE(from.send(signal));
  }

  tilora::testing::PrivateSessionBus bus;
  std::unique_ptr<QDBusConnection> managerBus;
  std::unique_ptr<QDBusConnection> programBus;
  std::unique_ptr<SystemSleepMonitor> monitor;
};

TEST_F(SystemSleepMonitorTest, TheLoginManagersSignalSaysSleepAndWake) {
  startLoginManager();
  monitor = std::make_unique<SystemSleepMonitor>(*programBus);
  QSignalSpy sleeps(monitor.get(), &SystemSleepMonitor::aboutToSleep);
  QSignalSpy wakes(monitor.get(), &SystemSleepMonitor::wokeUp);

  prepareForSleep(*managerBus, true);
  ASSERT_TRUE(sleeps.wait(5000));
  EXPECT_EQ(wakes.count(), 0);
  prepareForSleep(*managerBus, false);
  ASSERT_TRUE(wakes.wait(5000));
  EXPECT_EQ(sleeps.count(), 1);
}

TEST_F(SystemSleepMonitorTest, TheSameSignalFromAnotherSenderIsNotHeard) {
  startLoginManager();
  monitor = std::make_unique<SystemSleepMonitor>(*programBus);
  QSignalSpy sleeps(monitor.get(), &SystemSleepMonitor::aboutToSleep);
  QSignalSpy wakes(monitor.get(), &SystemSleepMonitor::wokeUp);
  const auto impostor = bus.connect("impostor");
  prepareForSleep(*impostor, true);
  // A round trip of the impostor's: the bus has routed its signal before it
  // answers, so anything routed to the program is queued ahead of the
  // manager's wake that follows.
  ASSERT_TRUE(impostor->interface()->isServiceRegistered(QString::fromLatin1(SystemSleepMonitor::serviceName)).value());
  prepareForSleep(*managerBus, false);
  ASSERT_TRUE(wakes.wait(5000));
  EXPECT_EQ(sleeps.count(), 0);
}

TEST_F(SystemSleepMonitorTest, WithoutABusNothingIsAnnounced) {
  QDBusConnection none =
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere"));
  ASSERT_FALSE(none.isConnected());
  SystemSleepMonitor unheard(none);
  QSignalSpy sleeps(&unheard, &SystemSleepMonitor::aboutToSleep);
  // The login manager on the test's bus speaks; this monitor is on none.
  startLoginManager();
  monitor = std::make_unique<SystemSleepMonitor>(*programBus);
  QSignalSpy heard(monitor.get(), &SystemSleepMonitor::aboutToSleep);
  prepareForSleep(*managerBus, true);
  ASSERT_TRUE(heard.wait(5000));
  EXPECT_EQ(sleeps.count(), 0);
  QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

}  // namespace
}  // namespace tilora::app
