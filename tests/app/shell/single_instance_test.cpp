// A second start on the same save while one runs hands over and exits, or,
// when it cannot reach the running one, says the save is in use; once the
// first is gone, the next start becomes the running one. Two real processes.
#include "app/shell/single_instance.hpp"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tilora::app {
namespace {

int runProbe(const QString& configDirectory, const QString& socketDirectory = {}) {
  QProcess probe;
  QStringList arguments{configDirectory};
  if (!socketDirectory.isEmpty()) arguments << socketDirectory;
  probe.start(QStringLiteral(TILORA_SINGLE_INSTANCE_PROBE), arguments);
  if (!probe.waitForStarted(20000)) return -2;
  // The probe talks to our socket, so keep our event loop turning meanwhile.
  // The event loop may itself see the probe end, after which waiting for it
  // would only time out: hence the state check.
  QDeadlineTimer deadline(20000);
  while (probe.state() != QProcess::NotRunning && !probe.waitForFinished(10)) {
    QCoreApplication::processEvents();
    if (deadline.hasExpired()) return -1;
  }
  return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -3;
}

TEST(SingleInstanceTest, SecondStartBringsTheFirstForwardAndExits) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto first = SingleInstanceGuard::forConfigDirectory(dir.path(), dir.path());
  ASSERT_EQ(first->acquire(), SingleInstanceGuard::Role::primary);
  QSignalSpy activations(first.get(), &SingleInstanceGuard::activationRequested);

  EXPECT_EQ(runProbe(dir.path()), 3);
  EXPECT_TRUE(activations.count() == 1 || activations.wait(5000));
  EXPECT_EQ(activations.count(), 1);
}

// The lock is the save's: another session with a runtime directory of its
// own still finds the save in use, and one on another save runs.
TEST(SingleInstanceTest, TheLockFollowsTheConfigDirectoryNotTheRuntimeDirectory) {
  QTemporaryDir config, otherConfig, runtime, otherRuntime;
  ASSERT_TRUE(config.isValid() && otherConfig.isValid() && runtime.isValid() && otherRuntime.isValid());
  const auto first = SingleInstanceGuard::forConfigDirectory(config.path(), runtime.path());
  ASSERT_EQ(first->acquire(), SingleInstanceGuard::Role::primary);
  EXPECT_TRUE(first->holdsLock());
  QSignalSpy activations(first.get(), &SingleInstanceGuard::activationRequested);

  EXPECT_EQ(runProbe(config.path(), otherRuntime.path()), 4);
  EXPECT_EQ(runProbe(otherConfig.path(), runtime.path()), 0);
  EXPECT_EQ(activations.count(), 0);
  EXPECT_EQ(runProbe(config.path(), runtime.path()), 3);
  EXPECT_TRUE(activations.count() == 1 || activations.wait(5000));
}

TEST(SingleInstanceTest, StartAfterTheFirstQuitBecomesTheRunningOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  {
    const auto first = SingleInstanceGuard::forConfigDirectory(dir.path(), dir.path());
    ASSERT_EQ(first->acquire(), SingleInstanceGuard::Role::primary);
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
  const auto next = SingleInstanceGuard::forConfigDirectory(dir.path(), dir.path());
  EXPECT_EQ(next->acquire(), SingleInstanceGuard::Role::primary);
}

}  // namespace
}  // namespace tilora::app
