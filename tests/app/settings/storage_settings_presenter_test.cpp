// The storage section's list of copies: each copy says first what it holds
// (the tiles and reserve of its world, or that it holds none) and when it
// was saved to the second, so two copies taken a few seconds apart, or one
// with a world and one without, never read alike.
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

}  // namespace
}  // namespace tilora::app
