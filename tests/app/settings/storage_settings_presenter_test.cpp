// The storage section's list of copies: each copy says first what it holds
// (the tiles and reserve of its world, or that it holds none) and when it
// was saved to the second, so two copies taken a few seconds apart, or one
// with a world and one without, never read alike.
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "app/screens/settings/storage_settings_presenter.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;

QString field(const QVariant& copy, const char* name) { return copy.toMap().value(QString::fromLatin1(name)).toString(); }

TEST(StorageSettingsPresenterTest, EachCopyIsLabelledByWhatItHoldsAndWhenToTheSecond) {
  ViewModelHarness h;
  auto vm = h.start(ViewModelHarness::mockClient());
  writableEngine(*vm).setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  vm->setCustomFactionColor("#22C55E");  // saves the world
  vm->waitForWorldSave();
  const std::string local(GameWorldEngine::localPlayerID);
  const std::size_t tiles = vm->engine().ownedTileCount(local);
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  ASSERT_EQ(tiles, 1u);

  const Date first = h.clock.now();
  backUpProgramPreferences(*h.prefs, first, "why");
  backUpProgramPreferences(*h.prefs, Date(first.secondsSinceReferenceDate + 7), "why");
  h.prefs->remove(GameViewModel::savedWorldSnapshotKey);
  backUpProgramPreferences(*h.prefs, Date(first.secondsSinceReferenceDate + 9), "why");

  StorageSettingsPresenter presenter;
  presenter.setViewModel(vm.get());
  const QVariantList copies = presenter.copies();
  ASSERT_EQ(copies.size(), 3);
  const QString holding = QString::fromStdString("1 tile · " + std::to_string(reserve) + " LR in reserve");
  EXPECT_EQ(field(copies[0], "title"), "No saved world");
  EXPECT_EQ(field(copies[1], "title"), holding);
  EXPECT_EQ(field(copies[2], "title"), holding);
  // Seven seconds apart, and the time is read to the second.
  const std::string iso = formatISO8601(first, false);
  const QString second = QString::fromStdString(iso.substr(0, 10) + " " + iso.substr(11, 8) + " UTC");
  EXPECT_TRUE(field(copies[2], "detail").startsWith("Saved " + second)) << field(copies[2], "detail").toStdString();
  EXPECT_NE(field(copies[1], "detail"), field(copies[2], "detail"));
}

TEST(StorageSettingsPresenterTest, EachRestoreAndExportSaysHereWhatItCameTo) {
  ViewModelHarness h;
  const std::string worldKey = GameViewModel::savedWorldSnapshotKey;
  const std::string unreadable = worldKey + ".unreadable-1766000000";
  h.prefs->setData(unreadable, "{\"hasPlacedHomeBase\": true, \"tiles\": 7");
  auto vm = h.start(ViewModelHarness::mockClient());
  StorageSettingsPresenter presenter;
  presenter.setViewModel(vm.get());
  EXPECT_TRUE(presenter.outcome().isEmpty());

  EXPECT_FALSE(presenter.restoreSetAside(QString::fromStdString(unreadable)));
  EXPECT_TRUE(presenter.outcome().contains("still cannot be read")) << presenter.outcome().toStdString();
  // The export goes to the documents folder: one of a home of its own.
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("XDG_CONFIG_HOME");
  const QString path = presenter.exportSetAside(QString::fromStdString(unreadable));
  ASSERT_FALSE(path.isEmpty());
  EXPECT_TRUE(presenter.outcome().contains(path)) << presenter.outcome().toStdString();
  EXPECT_TRUE(path.startsWith(home.path())) << path.toStdString();
  qputenv("HOME", oldHome);
  if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
  EXPECT_FALSE(presenter.restore("no such copy"));
  EXPECT_TRUE(presenter.outcome().startsWith("⚠")) << presenter.outcome().toStdString();
}

}  // namespace
}  // namespace tilora::app
