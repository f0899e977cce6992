// GoogleTest entry for the application's tests: a QGuiApplication exists
// first, since fonts, painting and Qt Quick need one. These tests need no
// window, so they run offscreen unless told otherwise (test discovery too).
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "app/viewmodel/sync/backend_tasks.hpp"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The developer allow-list the tests sign in with.
  if (qEnvironmentVariableIsEmpty("TILORA_DEV_EMAILS")) qputenv("TILORA_DEV_EMAILS", "dev@tilora.test");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // A job a test left on the pool ends before the program's statics (the
  // system clock among them) are destroyed under it.
  tilora::app::detail::waitForWorkers();
  return result;
}
