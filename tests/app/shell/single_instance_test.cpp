// A second start while one runs hands over and exits; once the first is
// gone, the next start becomes the running one. Two real processes.
#include "app/shell/single_instance.hpp"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tilora::app {
namespace {

int runProbe(const QString& directory) {
  QProcess probe;
  probe.start(QStringLiteral(TILORA_SINGLE_INSTANCE_PROBE), {directory});
  // The probe talks to our socket, so keep our event loop turning meanwhile.
  QDeadlineTimer deadline(20000);
  while (!probe.waitForFinished(10)) {
    QCoreApplication::processEvents();
    if (deadline.hasExpired()) return -1;
  }
  return probe.exitCode();
}

TEST(SingleInstanceTest, SecondStartBringsTheFirstForwardAndExits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SingleInstanceGuard first(dir.path(), QStringLiteral("tilora"));
  ASSERT_EQ(first.acquire(), SingleInstanceGuard::Role::primary);
  QSignalSpy activations(&first, &SingleInstanceGuard::activationRequested);

  EXPECT_EQ(runProbe(dir.path()), 3);
  EXPECT_TRUE(activations.count() == 1 || activations.wait(5000));
  EXPECT_EQ(activations.count(), 1);
}

TEST(SingleInstanceTest, StartAfterTheFirstQuitBecomesTheRunningOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    SingleInstanceGuard first(dir.path(), QStringLiteral("tilora"));
    ASSERT_EQ(first.acquire(), SingleInstanceGuard::Role::primary);
  }
  EXPECT_EQ(runProbe(dir.path()), 0);
}

TEST(SingleInstanceTest, LockLeftByADeadProcessIsTakenOver) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A crashed run leaves its lock file naming a process that no longer exists.
  QFile lock(dir.filePath(QStringLiteral("tilora.lock")));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write("999999\nTilora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  SingleInstanceGuard next(dir.path(), QStringLiteral("tilora"));
  EXPECT_EQ(next.acquire(), SingleInstanceGuard::Role::primary);
}

}  // namespace
}  // namespace tilora::app
