// The services QML reaches by name are the ones handed to its engine: two
// engines handed two sets each read and drive their own (sign-in state,
// haptics, appearance and the palette on it).
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <memory>

#include "app/composition/qml_services.hpp"
#include "app/viewmodel/program_services.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

struct QmlServicesTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};

  // An object whose `value` is `expression`, made in `engine`.
  static std::unique_ptr<QObject> make(QQmlEngine& engine, const QString& expression) {
    QQmlComponent component(&engine);
    component.setData(("import QtQml\nimport Tilora\nQtObject { property var value: " + expression + " }").toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
  }
  static QVariant read(QQmlEngine& engine, const QString& expression) {
    const auto object = make(engine, expression);
    return object ? object->property("value") : QVariant();
  }
};

TEST_F(QmlServicesTest, EachEngineReadsAndDrivesTheServicesHandedToIt) {
  ProgramServiceStandIns firstParts(prefs, clock);
  ProgramServiceStandIns secondParts(prefs, clock);
  ProgramServices first;
  ProgramServices second;
  firstParts.fill(first);
  secondParts.fill(second);
  first.accounts->setLinkedSession(std::string("first@tilora.test"));
  first.tactile->setHapticsEnabled(true);
  second.tactile->setHapticsEnabled(true);
  Appearance light;
  Appearance dark;
  light.setThemeMode(Appearance::Light);
  dark.setThemeMode(Appearance::Dark);

  QQmlEngine one;
  QQmlEngine two;
  exposeServicesTo(one, {.appearance = &light, .accounts = first.accounts, .tactile = first.tactile});
  exposeServicesTo(two, {.appearance = &dark, .accounts = second.accounts, .tactile = second.tactile});

  EXPECT_TRUE(read(one, "AccountLinkService.isLinked").toBool());
  EXPECT_FALSE(read(two, "AccountLinkService.isLinked").toBool());
  EXPECT_FALSE(read(one, "Appearance.dark").toBool());
  EXPECT_TRUE(read(two, "Appearance.dark").toBool());
  EXPECT_FALSE(read(one, "TiloraPalette.dark").toBool());
  EXPECT_TRUE(read(two, "TiloraPalette.dark").toBool());

  // A palette follows its own engine's appearance when it changes.
  light.setThemeMode(Appearance::Dark);
  EXPECT_TRUE(read(one, "TiloraPalette.dark").toBool());

  const int firstBefore = first.tactile->performedPatterns();
  const int secondBefore = second.tactile->performedPatterns();
  (void)make(two, "{ TactileFeedbackService.tap(); return 0; }");
  EXPECT_EQ(first.tactile->performedPatterns(), firstBefore);
  EXPECT_EQ(second.tactile->performedPatterns(), secondBefore + 1);
}

}  // namespace
}  // namespace tilora::app
