#pragma once
// A dbus-daemon of the test's own: started with `start()`, ended with the
// object, so the services a test puts on it never meet the desktop's and
// tests run side by side. Connections are made by role under names unique to
// this bus and closed with it. Header only: the core's tests do not link Qt.
#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace tilora::testing {

class PrivateSessionBus {
 public:
  PrivateSessionBus() = default;
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;
  ~PrivateSessionBus() {
    for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() != QProcess::NotRunning) {
      daemon_.terminate();
      daemon_.waitForFinished(5000);
    }
  }

  // False when no dbus-daemon could be started.
  bool start() {
    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                          QStringLiteral("--print-address=1")});
    daemon_.start();
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return false;
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    return !address_.isEmpty();
  }

  const QString& address() const { return address_; }

  std::unique_ptr<QDBusConnection> connect(const QString& role) {
    const QString name = role + QString::number(reinterpret_cast<quintptr>(this));
    names_ << name;
    return std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address_, name));
  }

 private:
  QProcess daemon_;
  QString address_;
  QStringList names_;
};

}  // namespace tilora::testing
