// The privacy sheet over a started view model: the preview a neutral rival
// sees in each mode, the walk note, the zone badge, the alert opt-ins, and
// the blocked list as players are unblocked; every change stored by the view
// model and confirmed with the selection cue.
#include <gtest/gtest.h>

#include "app/screens/account/privacy_sheet_presenter.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"

namespace tilora::app {
namespace {

// Each test changes a setting through the sheet, then reads the result back from the sheet, the
// view model's stored settings or its status banner. SetUp attaches the tactile service and the
// view model, then clears the performer, so cue totals count only what the test itself does. The
// sheet is declared after the services, so it is destroyed first, while the objects it was given
// still exist.
class PrivacySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet.setTactile(&services.tactile);
    sheet.setViewModel(services.vm.get());
    services.performer.clear();
  }
  GameViewModel& vm() { return *services.vm; }
  testing::SettingsServices services;
  PrivacySheetPresenter sheet;
};

TEST_F(PrivacySheetTest, ThePreviewShowsTheRealNameOnlyInPublicMode) {
  const std::string realName = vm().localPlayer().displayName;
  const std::string alias = PlayerPrivacySettings::generateAnonymizedAlias(vm().localPlayer());
  // If the alias equalled the real name, the previews of mode 0 and of modes 1 and 2 could not be
  // told apart.
  ASSERT_NE(realName, alias);
  struct Case {
    int mode;
    std::string preview;
    std::string description;
    std::string banner;
  };
  const Case cases[] = {
      {0, realName, "Your real display name is visible to everyone on the map and leaderboard.",
       "Privacy Mode updated: Public"},
      {1, alias, "Only Allies see your name. Other players see an anonymized alias.",
       "Privacy Mode updated: Allies Only"},
      {2, alias, "Your name is masked with an anonymized alias for all other players.",
       "Privacy Mode updated: Anonymous"},
  };
  for (const auto& c : cases) {
    sheet.chooseUsernameMode(c.mode);
    EXPECT_EQ(sheet.usernameMode(), c.mode);
    EXPECT_EQ(sheet.previewName().toStdString(), c.preview);
    EXPECT_EQ(sheet.usernameModeDescription().toStdString(), c.description);
    EXPECT_EQ(vm().statusBanner(), c.banner);
  }
  // One cue for each of the three choices, mode 0 included.
  EXPECT_EQ(services.performer.total(), 3u);
  EXPECT_EQ(sheet.usernameModeNames(), (QStringList{"Public", "Allies Only", "Anonymous"}));
}

TEST_F(PrivacySheetTest, WalkBroadcastAndAlertsFollowTheStoredSettings) {
  int changes = 0;
  QObject::connect(&sheet, &PrivacySheetPresenter::changed, [&] { ++changes; });
  sheet.setDelayWalkBroadcast(false);
  EXPECT_FALSE(sheet.delayWalkBroadcast());
  EXPECT_EQ(vm().statusBanner(), "Delayed Walk Broadcast OFF: Live steps broadcast in real-time.");
  sheet.setDelayWalkBroadcast(true);
  EXPECT_TRUE(sheet.delayWalkBroadcast());
  // Only a lower bound: how many times a toggle emits the signal is left open.
  EXPECT_GT(changes, 0);

  // Index 1 is the trade offer alert, 0 the border contest alert and 2 the bank cap alert. The
  // border alert is read afterwards to show that switching one index leaves its neighbour on.
  sheet.setAlert(1, false);
  EXPECT_TRUE(sheet.borderContestAlerts());
  EXPECT_FALSE(sheet.tradeOfferAlerts());
  EXPECT_FALSE(vm().privacySettings().optInTradeOfferAlerts);
  sheet.setAlert(2, false);
  EXPECT_FALSE(sheet.bankCapAlerts());
  EXPECT_EQ(sheet.restrictedZonesBadge(), "0 Zones");
}

TEST_F(PrivacySheetTest, UnblockingEmptiesTheListRowByRow) {
  vm().safety().blockPlayer("rival-a");
  vm().safety().blockPlayer("rival-b");
  // The blocks above go straight to the safety service and not through the sheet, so the change is
  // announced by hand before the list is read.
  Q_EMIT vm().stateVersionChanged();
  EXPECT_EQ(sheet.blockedPlayerIDs(), (QStringList{"rival-a", "rival-b"}));
  sheet.unblock("rival-a");
  EXPECT_EQ(sheet.blockedPlayerIDs(), (QStringList{"rival-b"}));
  EXPECT_EQ(vm().statusBanner(), "Unblocked player: rival-a");
  sheet.unblock("rival-b");
  EXPECT_TRUE(sheet.blockedPlayerIDs().isEmpty());
}

TEST_F(PrivacySheetTest, WithHapticsOffEveryControlStillWorks) {
  services.tactile.setHapticsEnabled(false);
  sheet.chooseUsernameMode(2);
  sheet.setAlert(0, false);
  EXPECT_EQ(sheet.usernameMode(), 2);
  EXPECT_FALSE(sheet.borderContestAlerts());
  // The cue is dropped while the settings above still change, so storing a choice does not depend
  // on the haptic.
  EXPECT_EQ(services.performer.total(), 0u);
}

}  // namespace
}  // namespace tilora::app
