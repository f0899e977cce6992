// The top HUD: the compact command bar, the one toast, the mode HUD, the
// developer gate, the world hub globe and the walk control's taps.
#include "app/screens/main/top_hud_presenter.hpp"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/main/main_test_fixture.hpp"

namespace tilora::app {
namespace {

// The limit itself is not compact: 419.5 is and 420 is not. A width of 0 counts as compact.
TEST(TopHudRulesTest, CommandBarIsCompactBelow420) {
  const std::pair<double, bool> cases[] = {{0, true}, {419.5, true}, {420, false}, {900, false}};
  for (const auto& [width, compact] : cases) EXPECT_EQ(isCompactCommandBar(width), compact) << width;
}

// An error hides the status whenever both are set. What counts is whether a text is present, not
// whether it has characters, so an empty string gives a banner while nullopt gives none.
TEST(TopHudRulesTest, ErrorToastWinsOverStatus) {
  using O = std::optional<std::string>;
  struct Case {
    O status, error;
    std::optional<HudToast> toast;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt},
      {"Claimed", std::nullopt, HudToast{"Claimed", false}},
      {std::nullopt, "Not enough LR", HudToast{"Not enough LR", true}},
      {"Claimed", "Not enough LR", HudToast{"Not enough LR", true}},
      {"", std::nullopt, HudToast{"", false}},  // an empty text is still a banner
  };
  for (const Case& c : cases) EXPECT_EQ(hudToast(c.status, c.error), c.toast);
}

TEST(TopHudRulesTest, GlobeColoursAndLabel) {
  // The colour is a C string, so its characters are compared; a plain equality check would compare
  // addresses.
  EXPECT_STREQ(syncStatusColorHex(ShardSyncStatus::online), "#28DB7A");
  EXPECT_STREQ(syncStatusColorHex(ShardSyncStatus::syncing), "#00E5FF");
  EXPECT_STREQ(syncStatusColorHex(ShardSyncStatus::offline), "#FFB703");
  EXPECT_EQ(worldHubAccessibilityLabel(3, 0), "World Hub, 3 Online Players, 0 Unread Notifications");
  EXPECT_EQ(worldHubAccessibilityLabel(1, 12), "World Hub, 1 Online Players, 12 Unread Notifications");
}

// An active walk is looked at before placement. With both true the tap ends the walk, so a player
// is never stuck in one; placement only blocks a new start.
TEST(TopHudRulesTest, WalkTapDuringPlacementOnlyEnds) {
  struct Case {
    bool placing, active;
    WalkTap tap;
  };
  const Case cases[] = {{true, false, WalkTap::refuseDuringPlacement},
                        {true, true, WalkTap::endWalk},
                        {false, true, WalkTap::endWalk},
                        {false, false, WalkTap::startWalk}};
  for (const Case& c : cases) EXPECT_EQ(walkTap(c.placing, c.active), c.tap) << c.placing << c.active;
}

// Haptics are switched on before each test because one test switches them off. Tests compare the
// pattern count with a value taken just before the tap, so they do not depend on where the counter
// starts.
struct TopHudPresenterTest : MainScreenFixture {
  TopHudPresenter presenter;
  void SetUp() override {
    presenter.setViewModel(vm.get());
    vm->programServices().tactile->setHapticsEnabled(true);
  }
  int haptics() const { return vm->programServices().tactile->performedPatterns(); }
};

// The error covers the status without replacing it, which is why clearing the error alone brings
// "Tile claimed" back. A tap on the toast is different: it clears both, so no older status appears
// from underneath.
TEST_F(TopHudPresenterTest, ToastFollowsTheBannersAndATapClearsBoth) {
  enterLiveWorld();
  EXPECT_FALSE(presenter.hasToast());
  vm->setStatusBanner("Tile claimed");
  EXPECT_EQ(presenter.toastText(), "Tile claimed");
  EXPECT_FALSE(presenter.toastIsError());
  vm->setErrorBanner("Not enough LR");
  EXPECT_EQ(presenter.toastText(), "Not enough LR");
  EXPECT_TRUE(presenter.toastIsError());
  // Clearing the error alone brings the status back.
  vm->setErrorBanner(std::nullopt);
  EXPECT_EQ(presenter.toastText(), "Tile claimed");
  // The error is raised again so that both banners are set when the tap comes.
  vm->setErrorBanner("Not enough LR");
  presenter.tapToast();
  EXPECT_FALSE(presenter.hasToast());
  EXPECT_FALSE(vm->statusBanner().has_value());
  EXPECT_FALSE(vm->errorBanner().has_value());
}

TEST_F(TopHudPresenterTest, DeveloperGateFollowsTheLinkedAccount) {
  struct Case {
    std::optional<std::string> email;
    bool shown;
  };
  // The rows run in order on one view model. The last one repeats the first to show that signing
  // out after an allowed account closes the gate again.
  const Case cases[] = {{std::nullopt, false}, {"player@example.test", false}, {"dev@tilora.test", true},
                        {std::nullopt, false}};
  for (const Case& c : cases) {
    vm->programServices().accounts->setLinkedSession(c.email);
    EXPECT_EQ(presenter.showsDeveloperTools(), c.shown) << c.email.value_or("(none)");
  }
  // A refused account's tap opens nothing.
  vm->programServices().accounts->setLinkedSession(std::string("player@example.test"));
  // The tap is called directly although the button is hidden for this account, so the check has to
  // be made in the handler as well as in the visibility.
  presenter.tapDeveloperTools();
  EXPECT_FALSE(vm->isShowingDeveloperToolsSheet());
  vm->programServices().accounts->setLinkedSession(std::string("dev@tilora.test"));
  // Taken after the refused tap, so the difference below counts only the allowed one.
  const int before = haptics();
  presenter.tapDeveloperTools();
  EXPECT_TRUE(vm->isShowingDeveloperToolsSheet());
  EXPECT_EQ(haptics(), before + 1);
}

// One tap plays exactly one pattern. With haptics off the buttons must still open their sheets
// while the counter stands still.
TEST_F(TopHudPresenterTest, ButtonsPlayOneHapticFirstAndNoneWhenOff) {
  enterLiveWorld();
  int before = haptics();
  presenter.tapGameMenu();
  EXPECT_TRUE(vm->isShowingSettingsSheet());
  EXPECT_EQ(haptics(), before + 1);
  // Lowered so that the second menu tap has something to change; otherwise the check after it
  // would pass on the old value.
  vm->setShowingSettingsSheet(false);
  vm->programServices().tactile->setHapticsEnabled(false);
  before = haptics();
  presenter.tapGameMenu();
  presenter.tapWorldHub();
  EXPECT_TRUE(vm->isShowingSettingsSheet());
  EXPECT_TRUE(vm->isShowingRegionSheet());
  EXPECT_EQ(haptics(), before);
}

TEST_F(TopHudPresenterTest, GlobeOpensThePlayersTabAndReconnectsWhenOffline) {
  enterLiveWorld();
  // With no server configured the connection ends offline.
  for (int i = 0; i < 100 && vm->serverBootState().kind == ServerBootState::Kind::connecting; ++i) {
    // Connecting finishes through the event loop, so events are pumped by hand. The loop ends as
    // soon as the state leaves connecting and gives up after 100 passes; the assertion below then
    // stops the test if it is still connecting.
    QCoreApplication::processEvents();
  }
  ASSERT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  // Brings the presenter up to date with the failed connection before its colour is read.
  presenter.refresh();
  ASSERT_EQ(vm->shardSyncStatus(), ShardSyncStatus::offline);
  EXPECT_EQ(presenter.syncColor(), QString(syncStatusColorHex(ShardSyncStatus::offline)));
  EXPECT_FALSE(presenter.isSyncing());
  // Created after the first connection has failed, so it records only boot changes from here on.
  // The wait below needs a signal emitted while it is running.
  QSignalSpy boots(vm.get(), &GameViewModel::bootStateChanged);
  presenter.tapWorldHub();
  EXPECT_TRUE(vm->isShowingRegionSheet());
  EXPECT_EQ(vm->selectedDashboardTab(), RegionDashboardTab::players);
  // The tap runs the connection sequence again.
  ASSERT_TRUE(boots.wait(2000));
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connecting("Connecting to Tilora server..."));
}

// The clock moves one second before each tap, giving each fetch its own date. Without that step
// the second tap could be skipped and the stored date would still match.
TEST_F(TopHudPresenterTest, EveryGlobeTapFetchesTheShardFeedEvenWithinItsSpacing) {
  enterLiveWorld();
  for (int second : {1, 2}) {
    clock.advance(1);
    presenter.tapWorldHub();
    EXPECT_EQ(vm->lastShardFeedFetchDate(), clock.now()) << second;
  }
}

// The expected values come from the view model's own counts, so the test holds for whatever number
// of messages a new world starts with. The badge needs at least one.
TEST_F(TopHudPresenterTest, UnreadBadgeOnlyFromOne) {
  EXPECT_EQ(presenter.unreadCount(), vm->unreadInboxCount());
  EXPECT_EQ(presenter.showsUnreadBadge(), vm->unreadInboxCount() >= 1);
  EXPECT_EQ(presenter.worldHubLabel().toStdString(),
            worldHubAccessibilityLabel(vm->onlinePlayersCount(), vm->unreadInboxCount()));
}

// The control stays visible during placement and its tap still plays a haptic, but instead of a
// walk the player gets a status banner, which reaches the toast like any other status.
TEST_F(TopHudPresenterTest, WalkRefusedWhilePlacingTheHomeBase) {
  enterLiveWorld();
  ASSERT_TRUE(vm->isPlacingHomeBase());
  EXPECT_TRUE(presenter.showsWalkControl());
  EXPECT_EQ(presenter.walkLabel(), "Start Walk");
  const int before = haptics();
  presenter.tapWalk();
  EXPECT_EQ(haptics(), before + 1);
  EXPECT_FALSE(vm->isStrideActive());
  EXPECT_EQ(vm->statusBanner(), "Place your Home Base first to start a Walk.");
  EXPECT_EQ(presenter.toastText(), "Place your Home Base first to start a Walk.");
}

TEST_F(TopHudPresenterTest, IsolatedSessionsHideTheWalkAndShowTheirHud) {
  enterLiveWorld();
  // Puts the view model in the sandbox directly, without going through the hub.
  IsolatedSessionTestAccess::enterSandbox(*vm);
  EXPECT_FALSE(presenter.showsWalkControl());
  EXPECT_EQ(presenter.modeHudValue(), TopHudPresenter::SoloSandboxHud);
}

// Confirming placement lifts the refusal, and the same tap then first starts and next ends the
// walk. The assertions in between matter: had the first tap failed, the second would start a walk
// instead of ending one.
TEST_F(TopHudPresenterTest, WalkStartsAndEndsOnceTheHomeBaseStands) {
  enterLiveWorld();
  vm->tile().confirmHomeBasePlacement();
  ASSERT_FALSE(vm->isPlacingHomeBase());
  presenter.tapWalk();
  ASSERT_TRUE(vm->isStrideActive());
  EXPECT_TRUE(presenter.isWalkActive());
  EXPECT_EQ(presenter.walkLabel(), "End Walk");
  presenter.tapWalk();
  EXPECT_FALSE(vm->isStrideActive());
  EXPECT_EQ(presenter.walkLabel(), "Start Walk");
}

}  // namespace
}  // namespace tilora::app
