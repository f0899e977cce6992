// The settings hub: its search model over the core's catalogue (case,
// blanks, several words, the catalogue's own keywords, non-ASCII text), the
// list of pages behind the developer gate, the exit button by stage and the
// version footer's clipboard and banner.
#include "app/screens/settings/settings_hub_presenter.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/services/account/account_link_service.hpp"
#include "core/model/app_version.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

// Checks the hub at three levels: the search model on its own, the page rows as plain data, and
// the presenter bound to a started view model. Search results and page rows are reduced to lists
// of ids in their own order, so a wrong order fails as surely as a wrong entry. The presenter
// tests take the view model through its stages and let banners expire on the harness's clock. The
// footer test uses the clipboard, which needs a QGuiApplication to exist before the tests run.
std::vector<std::string> ids(const SettingsSearchModel& model) {
  std::vector<std::string> out;
  for (const auto& item : model.items()) out.push_back(item.id);
  return out;
}

struct SearchCase {
  std::string query;
  // Kept apart from the results because an empty list has two meanings: no search at all for
  // blanks, or a search that found nothing, as for "zebra".
  bool searching;
  std::vector<std::string> expected;
};

class SettingsSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SettingsSearch, FindsTheCatalogueItems) {
  SettingsSearchModel model;
  model.setQuery(QString::fromStdString(GetParam().query));
  EXPECT_EQ(model.isSearching(), GetParam().searching);
  EXPECT_EQ(ids(model), GetParam().expected);
  // Views read rowCount while the ids come from items(); the two must agree.
  EXPECT_EQ(model.rowCount(), static_cast<int>(GetParam().expected.size()));
}

// An accent is not folded away: "CAMÉRA" finds nothing although "camera walk" does. Tests are
// named by index, because the queries hold blanks and symbols that test names may not contain.
INSTANTIATE_TEST_SUITE_P(
    Queries, SettingsSearch,
    ::testing::Values(
        // Blanks only: the clear button would show, but the page list stays.
        SearchCase{"   ", false, {}},
        SearchCase{"haptics", true, {"experience.haptics"}},
        // Case and surrounding blanks do not matter.
        SearchCase{"  HAPTICS \t", true, {"experience.haptics"}},
        // A keyword of the catalogue finds an item whose texts lack the word.
        SearchCase{"vibration", true, {"experience.haptics"}},
        SearchCase{"colorblind", true, {"accessibility.colorblind"}},
        // Every word must match, in any order.
        SearchCase{"camera walk", true, {"general.walkAutoFollow"}},
        SearchCase{"walk camera", true, {"general.walkAutoFollow"}},
        // The section title counts too.
        SearchCase{"accessibility motion", true, {"accessibility.reduceMotion"}},
        // Text beyond ASCII, in any letter case.
        SearchCase{"70\u00B0", true, {"experience.cameraPitch"}},
        SearchCase{"CAM\u00C9RA", true, {}},
        SearchCase{"zebra", true, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SettingsSearchModel, RowsCarryTheCategoryFace) {
  SettingsSearchModel model;
  // Set before the query; the row found below belongs to the online category and must report this
  // colour as its tint.
  model.setLocalFactionColorHex("#123456");
  model.setQuery("email");
  // Without a row, index(0) would be invalid and the checks below would only compare empty
  // strings.
  ASSERT_EQ(model.rowCount(), 1);
  const QModelIndex row = model.index(0);
  EXPECT_EQ(model.data(row, SettingsSearchModel::TitleRole).toString(), "Linked Email Account");
  EXPECT_EQ(model.data(row, SettingsSearchModel::CategoryRole).toString(), "online");
  EXPECT_EQ(model.data(row, SettingsSearchModel::CategoryTitleRole).toString(), "Online & Profile");
  EXPECT_EQ(model.data(row, SettingsSearchModel::IconRole).toString(), "globe.americas.fill");
  EXPECT_EQ(model.data(row, SettingsSearchModel::TintHexRole).toString(), "#123456");
}

std::vector<std::string> destinations(const std::vector<SettingsPageRow>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(row.destination);
  return out;
}

// The lists are compared in order, so the developer page must come last and leave the other six
// where they were.
TEST(SettingsPageRows, DeveloperPageOnlyBehindTheGate) {
  const std::vector<std::string> everyone{"general", "accessibility", "interface", "online", "experience", "controls"};
  EXPECT_EQ(destinations(settingsPageRows(false, "#00FF00")), everyone);
  auto developer = everyone;
  developer.push_back("developerTools");
  EXPECT_EQ(destinations(settingsPageRows(true, "#00FF00")), developer);
}

// The fixed indexes rely on the page order checked in the test above: 0 is general, 3 online and 5
// controls. The online row carries a hex tint, while the general row names a colour role and
// leaves its hex empty.
TEST(SettingsPageRows, OnlineRowTakesTheFactionColour) {
  const auto rows = settingsPageRows(false, "#AB12CD");
  EXPECT_EQ(rows[3].title, "Online & Profile");
  EXPECT_EQ(rows[3].tintHex, "#AB12CD");
  EXPECT_EQ(rows[0].tintRole, "diplomaticTeal");
  EXPECT_EQ(rows[0].tintHex, "");
  EXPECT_EQ(rows[5].title, "Controls & Keybindings");
}

// Member order matters: the harness must exist before start() is called on it, and the hub is
// destroyed before the view model it points to.
struct HubFixture : ::testing::Test {
  testing::ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start();
  SettingsHubPresenter hub;
  void SetUp() override { hub.setViewModel(vm.get()); }
};

// Follows one view model from splash to home hub to game and back, so the button must track the
// current stage and not a state read once in setViewModel.
TEST_F(HubFixture, ExitButtonOnlyWhileAGameRuns) {
  EXPECT_FALSE(hub.showsExitButton());  // at the splash
  vm->completeLaunchSplash();
  EXPECT_FALSE(hub.showsExitButton());  // at the home hub
  vm->launchMode(static_cast<int>(GamePlayMode::soloSandbox));
  ASSERT_EQ(vm->stage(), GameViewModel::InGame);
  EXPECT_TRUE(hub.showsExitButton());
  hub.exitToHomeMenu();
  EXPECT_EQ(vm->stage(), GameViewModel::HomeHub);
}

TEST_F(HubFixture, FooterCopiesTheFullVersionAndShowsTheBanner) {
  // Known other text goes in first, so a version string left on the clipboard by an earlier run
  // cannot make the test pass.
  QGuiApplication::clipboard()->setText("something else");
  hub.copyVersionInfo();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), std::string(AppVersion::fullDisplayWithTimestamp));
  EXPECT_EQ(vm->statusBanner(), "Copied version info to clipboard");
  // Moving the clock does not remove the banner by itself; the dismiss call does, once the time is
  // up. The extra 0.1 s keeps the check off the exact limit.
  harness.clock.advance(GameViewModel::bannerSeconds + 0.1);
  vm->dismissBannersIfDue();
  EXPECT_FALSE(vm->statusBanner().has_value());
}

// Calls unlockDeveloperMode directly; no taps are counted here. The first call has no linked
// account and must do nothing, without even a banner.
TEST_F(HubFixture, SevenTapsUnlockOnlyForAnAllowListedAccount) {
  hub.unlockDeveloperMode();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
  EXPECT_FALSE(vm->statusBanner().has_value());
  const auto rowsBefore = hub.pageRows().size();
  vm->programServices().accounts->setLinkedSession("dev@tilora.test");
  ASSERT_TRUE(vm->programServices().accounts->isDeveloperAuthorized());
  // The page appears as soon as the account is authorised, before the unlock is called again.
  EXPECT_EQ(hub.pageRows().size(), rowsBefore + 1);
  hub.unlockDeveloperMode();
  EXPECT_TRUE(vm->isDeveloperModeUnlocked());
}

}  // namespace
}  // namespace tilora::app
