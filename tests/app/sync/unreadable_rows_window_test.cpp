// The World Hub in a window on a view model that pulls from the loopback
// backend: after a pull that left out a row the server sent unreadable, the
// Players card says so once, with the number; after a pull that read every
// row it says nothing.
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/composition/qml_services.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

QQuickItem* findItem(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// Shown items whose text holds `part`.
int shownTextsHolding(QQuickItem* item, const QString& part) {
  if (!item || !item->isVisible()) return 0;
  int count = item->property("text").toString().contains(part) ? 1 : 0;
  for (QQuickItem* child : item->childItems()) count += shownTextsHolding(child, part);
  return count;
}

class UnreadableRowsWindowTest : public LiveWorldTest {
 protected:
  // Handed to the engine as the program's root hands its own; outlives it.
  Appearance appearance;
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> sheet;

  // The hub on its Players tab, on screen.
  void showHub() {
    vm->setSelectedDashboardTab(RegionDashboardTab::players);
    exposeServicesTo(engine, {.appearance = &appearance,
                              .accounts = vm->programServices().accounts,
                              .tactile = vm->programServices().tactile,
                              .controls = vm->programServices().controls});
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Tilora\nWorldHubSheet { width: 760; height: 900 }", QUrl());
    QObject* made = component.createWithInitialProperties({{"viewModel", QVariant::fromValue<QObject*>(vm.get())}});
    ASSERT_TRUE(made) << component.errorString().toStdString();
    sheet.reset(qobject_cast<QQuickItem*>(made));
    ASSERT_TRUE(sheet);
    window.resize(760, 900);
    window.setColor(QColor("#27415a"));
    sheet->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitFor([&] { return findItem(sheet.get(), "unreadableRowsNote") != nullptr; }));
  }

  QQuickItem* note() { return findItem(sheet.get(), "unreadableRowsNote"); }
  QString noteText() { return findItem(sheet.get(), "unreadableRowsText")->property("text").toString(); }

  void TearDown() override {
    sheet.reset();
    LiveWorldTest::TearDown();
  }
};

TEST_F(UnreadableRowsWindowTest, TheHubSaysOnceHowManyRowsCouldNotBeRead) {
  startPlaced();
  showHub();
  // The hub's own feed refresh first: a pull asked for while it runs is dropped.
  ASSERT_TRUE(idle());
  EXPECT_FALSE(note()->isVisible()) << noteText().toStdString();

  const std::vector<Json> tiles = backend.rows("hex_tiles");
  ASSERT_FALSE(tiles.empty());
  std::vector<Json> served = tiles;
  Json unreadable = tiles.front();
  unreadable["coord_id"] = "9:9";
  unreadable["lr"] = "many";
  served.push_back(unreadable);
  backend.setRows("hex_tiles", served);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(pull(false));
  ASSERT_TRUE(waitFor([&] { return note()->isVisible(); }))
      << vm->multiplayerStatus();
  EXPECT_EQ(noteText(), QStringLiteral("1 row could not be read"));
  // Said once in the window.
  EXPECT_EQ(shownTextsHolding(window.contentItem(), QStringLiteral("could not be read")), 1);
  // Offscreen the software renderer leaves out the custom-drawn cards; run
  // with QT_QPA_PLATFORM=xcb under Xvfb for the full picture.
  window.grabWindow().save(QStringLiteral(TILORA_SCREENSHOT_DIR "/world-hub-unreadable-rows.png"));

  backend.setRows("hex_tiles", tiles);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(pull(false));
  EXPECT_TRUE(waitFor([&] { return !note()->isVisible(); }));
}

}  // namespace
}  // namespace tilora::app::testing
