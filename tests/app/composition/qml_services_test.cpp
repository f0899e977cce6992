// The services QML reaches by name are the ones handed to its engine: two
// engines handed two sets each read and drive their own (sign-in state,
// haptics, appearance and the palette on it), and QML's keyboard controls
// are whichever implementation the engine was handed.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "app/composition/qml_services.hpp"
#include "app/viewmodel/program_services.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// Keyboard controls that keep only the tab chosen and the overlay flag.
class RecordedControls final : public KeyboardControls {
 public:
  // Hands out a reference, which is why the class keeps a bindings member although no test changes
  // it.
  const MacControlBindings& bindings() const override { return bindings_; }
  void setBinding(MacKeyBinding, MacControlAction) override {}
  void applyPreset(MacControlPreset) override {}
  void resetToDefaults() override {}
  void applyPresetNamed(const QString&) override {}
  bool setBindingFromQtKey(const QString&, int, int) override { return false; }
  QString presetName() const override { return QStringLiteral("recorded"); }
  int bindingsRevision() const override { return 0; }
  bool isShowingShortcutsOverlay() const override { return overlay; }
  void setShowingShortcutsOverlay(bool showing) override {
    // The flag is stored before the signal goes out, because QML bindings read the property again
    // as soon as they are notified.
    overlay = showing;
    Q_EMIT shortcutsOverlayChanged();
  }
  bool isCapturingKeybinding() const override { return false; }
  void setCapturingKeybinding(bool) override {}
  QString activeQuickSlotTabName() const override { return tab; }
  void selectQuickSlotTab(const QString& name) override {
    // Same order as for the overlay flag: a binding woken by the signal must find the new tab
    // name.
    tab = name;
    Q_EMIT activeQuickSlotTabChanged();
  }
  void attach(KeyboardControlsTarget&) override {}
  void detach(KeyboardControlsTarget&) override {}
  void setCameraHooks(KeyboardCameraHooks) override {}
  void playHapticTick() const override {}

  QString tab = QStringLiteral("buildings");
  bool overlay = false;

 private:
  MacControlBindings bindings_ = MacControlBindings::hexClusterDefault();
};

// The directory is declared before the store, so the store is destroyed first, while its folder
// still exists.
struct QmlServicesTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};

  // An object whose `value` is `expression`, made in `engine`.
  static std::unique_ptr<QObject> make(QQmlEngine& engine, const QString& expression) {
    QQmlComponent component(&engine);
    // The expression becomes the binding of a `var` property. "Appearance.dark" gives a plain
    // value, while a block in braces with a return runs as a function body; the tests use that
    // form to call methods and assign properties.
    component.setData(("import QtQml\nimport Tilora\nQtObject { property var value: " + expression + " }").toUtf8(),
                      QUrl());
    // Creating the object evaluates the binding, so any call in the expression has taken place
    // when make() returns. The caller owns the object.
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    return object;
  }
  static QVariant read(QQmlEngine& engine, const QString& expression) {
    // When creation fails, make() has already recorded the failure. The invalid QVariant returned
    // here reads as false, so a check for false alone would not notice it.
    const auto object = make(engine, expression);
    return object ? object->property("value") : QVariant();
  }
};

TEST_F(QmlServicesTest, EachEngineReadsAndDrivesTheServicesHandedToIt) {
  // Both sets share preferences and clock but have their own service objects. They are declared
  // before the engines, so they are still alive when the engines are destroyed.
  ProgramServiceStandIns firstParts(prefs, clock);
  ProgramServiceStandIns secondParts(prefs, clock);
  ProgramServices first;
  ProgramServices second;
  firstParts.fill(first);
  secondParts.fill(second);
  // One set is signed in and the other is not, so an engine that read the wrong set would give the
  // opposite answer.
  first.accounts->setLinkedSession(std::string("first@tilora.test"));
  // Haptics are on in both sets, so a tap that reached the wrong one would be counted there.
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
  // The palette is asked separately from the appearance because it has to find the appearance of
  // its own engine.
  EXPECT_FALSE(read(one, "TiloraPalette.dark").toBool());
  EXPECT_TRUE(read(two, "TiloraPalette.dark").toBool());

  // A palette follows its own engine's appearance when it changes.
  light.setThemeMode(Appearance::Dark);
  // This engine's palette was read above as light, so the check covers a change after first use
  // and not just the value at creation.
  EXPECT_TRUE(read(one, "TiloraPalette.dark").toBool());

  // Counts are compared as differences, so patterns performed during the setup do not matter.
  const int firstBefore = first.tactile->performedPatterns();
  const int secondBefore = second.tactile->performedPatterns();
  (void)make(two, "{ TactileFeedbackService.tap(); return 0; }");
  EXPECT_EQ(first.tactile->performedPatterns(), firstBefore);
  EXPECT_EQ(second.tactile->performedPatterns(), secondBefore + 1);
}

TEST_F(QmlServicesTest, QmlDrivesTheKeyboardControlsHandedToItsEngine) {
  // Declared before the engine, which keeps using it until the engine is destroyed.
  RecordedControls handed;
  QQmlEngine engine;
  // Appearance, accounts and haptics are left at their defaults, since the expressions below touch
  // the keyboard controls alone.
  exposeServicesTo(engine, {.controls = &handed});

  (void)make(engine, "{ MacControlsManager.selectQuickSlotTab('units'); return 0; }");
  (void)make(engine, "{ MacControlsManager.isShowingShortcutsOverlay = true; return 0; }");
  // First the C++ object is checked, to show that the QML calls arrived, and then the values are
  // read back through QML for the other direction.
  EXPECT_EQ(handed.tab, QStringLiteral("units"));
  EXPECT_TRUE(handed.overlay);
  EXPECT_EQ(read(engine, "MacControlsManager.activeQuickSlotTab").toString(), QStringLiteral("units"));
  // The name "recorded" is returned by the class above, so it shows which implementation QML
  // reached.
  EXPECT_EQ(read(engine, "MacControlsManager.presetName").toString(), QStringLiteral("recorded"));
}

}  // namespace
}  // namespace tilora::app
