// A finished e-mail sign-in carried into the game, the id an unlinked device
// plays under, and the developer tools' gate.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "app/services/account/account_link_service.hpp"
#include "tests/app/modes/modes_fixture.hpp"

namespace tilora::app {
namespace {

using testing::contains;
using testing::countStartingWith;
using testing::ModesTest;

namespace outcome = accountLinkOutcome;

struct AccountLinkTest : ModesTest {
  // One live command left unconfirmed by the (recording) backend.
  void leaveOneCommandUnconfirmed() {
    claimOneWildTile();
    // Guards the later check that an adopted account empties the buffer, which would pass for
    // nothing if no command were waiting. As a fatal assertion inside a helper it ends only the
    // helper; the calling test runs on with the failure recorded.
    ASSERT_FALSE(vm->dispatcher().unacknowledgedBuffer().empty());
  }
};

TEST_F(AccountLinkTest, EachOutcomeClosesTheSheetAdoptsAValidNameAndShowsItsBanner) {
  struct Case {
    const char* name;
    AccountLinkOutcome outcome;
    std::optional<std::string> chosenName;  // none: the earlier name stays
    const char* banner;
    // True for the two adopted-account rows. It stands for the emptied command buffer and also
    // switches on the extra checks of the registration flags, the name prompt and the selection.
    bool resetsCommands;
  };
  // The first two rows pin the name rule: "  Mira   Stone " loses its outer blanks and its inner
  // run shrinks to one, giving "Mira Stone", while "M" is turned down and the earlier name stays.
  const Case cases[] = {
      {"linked, name with stray blanks", outcome::Linked{"acct-1", "  Mira   Stone "}, "Mira Stone", "Email linked.",
       false},
      {"linked, one-character name", outcome::Linked{"acct-1", "M"}, std::nullopt, "Email linked.", false},
      {"linked, no name", outcome::Linked{"acct-1", std::nullopt}, std::nullopt, "Email linked.", false},
      {"no player yet", outcome::NoPlayer{}, std::nullopt, "Email linked.", false},
      {"adopted, no name", outcome::AdoptedAccount{"acct-2", std::nullopt}, std::nullopt, "Signed in.", true},
      {"adopted with a name", outcome::AdoptedAccount{"acct-2", "Orin"}, "Orin", "Signed in.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    placeHomeInLiveWorld();
    leaveOneCommandUnconfirmed();
    vm->openAccountLinkSheet(AccountLinkSheetMode::linkEmail);
    // Parks a conflict first, so that finding none afterwards shows that the outcome cleared it.
    vm->safety().applyLinkedAccountOutcome(outcome::Conflict{});
    // Read after the sheet and the conflict are set up, so a higher number later is owed to the
    // outcome alone.
    const int version = vm->stateVersion();
    const std::string worldNameBefore = vm->localPlayer().displayName;
    QSignalSpy boots(vm.get(), &GameViewModel::bootStateChanged);

    vm->safety().applyLinkedAccountOutcome(c.outcome);
    EXPECT_FALSE(vm->isShowingAccountLinkSheet());
    EXPECT_FALSE(vm->pendingAccountConflict().has_value());
    EXPECT_EQ(status(), c.banner);
    EXPECT_GT(vm->stateVersion(), version);
    // Without a new name the two places fall back differently: the chosen name to "Tester", the
    // world's player to whatever name it held before the outcome.
    const std::string expectedName = c.chosenName.value_or("Tester");
    EXPECT_EQ(vm->chosenPlayerDisplayName(), expectedName);
    EXPECT_EQ(harness.prefs->string(GameViewModel::displayNameKey), expectedName);
    EXPECT_EQ(vm->localPlayer().displayName, c.chosenName.value_or(worldNameBefore));
    // Checked in both directions: the linked rows must keep the waiting command just as surely as
    // the adopted rows must drop it.
    EXPECT_EQ(vm->dispatcher().unacknowledgedBuffer().empty(), c.resetsCommands);
    if (c.resetsCommands) {
      EXPECT_TRUE(vm->hasRegisteredPlayerOnServer());
      EXPECT_TRUE(vm->hasCompletedInitialServerUpload());
      EXPECT_FALSE(vm->isShowingDisplayNamePrompt());
      EXPECT_FALSE(vm->selectedCoordinate().has_value());
    }
    // With no server the sync it asks for is a new connection attempt, which
    // ends offline again.
    // The deadline is far beyond the work: a busy machine only makes it slower.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boots.count() >= 2; }, 180000));
    // Read only after two boot changes, so that it is the end of the new attempt and not the
    // failure left from the earlier one.
    EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  }
}

TEST_F(AccountLinkTest, AnAdoptedNameIsSavedWithTheLiveWorld) {
  placeHomeInLiveWorld();
  vm->safety().applyLinkedAccountOutcome(outcome::Linked{"acct-1", "Mira Stone"});
  restart();
  EXPECT_EQ(vm->localPlayer().displayName, "Mira Stone");
  EXPECT_EQ(vm->chosenPlayerDisplayName(), "Mira Stone");
}

TEST_F(AccountLinkTest, AConflictIsParkedForThePlayerAndChangesNothingElse) {
  placeHomeInLiveWorld();
  vm->openAccountLinkSheet(AccountLinkSheetMode::signIn);
  const AccountRegionConflict conflict{{"player-dev", "Device", 4, 20}, {"player-acct", "Account", 9, 50}};
  // Taken after the sheet is open, because the conflict itself must not raise the version.
  const int version = vm->stateVersion();
  QSignalSpy pulls(vm.get(), &GameViewModel::shardSyncRequested);
  vm->safety().applyLinkedAccountOutcome(outcome::Conflict{conflict});
  EXPECT_EQ(vm->pendingAccountConflict(), conflict);
  EXPECT_TRUE(vm->isShowingAccountLinkSheet());
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(pulls.count(), 0);
  EXPECT_EQ(status(), "");
}

TEST_F(AccountLinkTest, TheGuestIdIsTheDevicesOwnAndOutlivesARestartButNotAReset) {
  const std::string guest = vm->deviceGuestPlayerID();
  ASSERT_TRUE(guest.starts_with("player-"));
  EXPECT_GT(guest.size(), std::string("player-").size());
  // The fallback "?" turns a missing stored identity into a failed comparison instead of an access
  // to an empty optional.
  EXPECT_EQ(guest, "player-" + harness.prefs->string(GameViewModel::deviceIdentityKey).value_or("?"));
  restart();
  EXPECT_EQ(vm->deviceGuestPlayerID(), guest);
  // The second argument decides whether the identity survives. The keeping reset has to run first,
  // since the other one replaces the id that both are compared with.
  vm->resetLocalDeviceToFreshInstall("Reset", true);
  EXPECT_EQ(vm->deviceGuestPlayerID(), guest);
  vm->resetLocalDeviceToFreshInstall("Reset", false);
  EXPECT_NE(vm->deviceGuestPlayerID(), guest);
}

TEST_F(AccountLinkTest, TheDeveloperGateOpensOnceForAnAllowListedAccountAndClosesOnSignOut) {
  struct Case {
    std::optional<std::string> email;
    bool unlocks;
  };
  // The allow-list is the TILORA_DEV_EMAILS setting the test program sets.
  for (const Case& c : {Case{std::nullopt, false}, Case{"someone@example.test", false},
                        Case{"DEV@tilora.test", true}}) {
    SCOPED_TRACE(c.email.value_or("signed out"));
    restart();
    vm->programServices().accounts->setLinkedSession(c.email);
    // Empties the log after the restart and the sign-in, so that only what unlocking records is
    // counted.
    harness.log.take();
    // Asking twice shows that an open gate stays quiet: the unlocking row expects one "generic"
    // entry for the two calls, the others none.
    for (int i = 0; i < 2; ++i) vm->unlockDeveloperMode();
    EXPECT_EQ(vm->isDeveloperModeUnlocked(), c.unlocks);
    EXPECT_EQ(status(), c.unlocks ? "🛠 Developer mode unlocked" : "");
    EXPECT_EQ(countStartingWith(harness.log.take(), "generic"), c.unlocks ? 1u : 0u);
  }
  // Works on the view model left by the last row, the one that unlocks. With another row last, the
  // gate would already be closed and this check would prove nothing.
  vm->programServices().accounts->setLinkedSession(std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
}

}  // namespace
}  // namespace tilora::app
