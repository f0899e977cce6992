// The World Hub frame: badges, sections, the sub-tab kept in the view
// model, forced feed refreshes and the seven-tap developer unlock.
#include "app/screens/hub/world_hub_presenter.hpp"
#include "tests/app/hub/hub_fixture.hpp"

namespace tilora::app::testing {
namespace {

TEST(WorldHubBadges, OnlineAndInbox) {
  EXPECT_EQ(onlinePlayersBadge(1).toStdString(), "1");
  const struct {
    int unread;
    const char* badge;
  } cases[] = {{0, ""}, {1, "1"}, {99, "99"}, {150, "99"}};
  for (const auto& c : cases) EXPECT_EQ(unreadInboxBadge(c.unread).toStdString(), c.badge) << c.unread;
}

struct WorldHubPresenterTest : HubTest {
  WorldHubPresenter hub;
  int refreshes = 0;
  void SetUp() override {
    HubTest::SetUp();
    hub.setFeedRefresher([this](bool force) {
      EXPECT_TRUE(force);
      ++refreshes;
    });
    hub.setViewModel(vm.get());
  }
};

// Alone in the world, the player here counts as online once a server is
// reached; before, nobody does, as the Players tab's own row says.
TEST_F(WorldHubPresenterTest, AloneInTheWorldTheLocalPlayerCountsAsOnlineOnceConnected) {
  ASSERT_NE(vm->serverReach(), ServerReach::connected);
  EXPECT_EQ(hub.onlineBadge().toStdString(), "0");
  EXPECT_FALSE(hub.showsInboxBadge());
  vm->setServerBootState(ServerBootState::connected());
  hub.refresh();
  EXPECT_EQ(hub.onlineBadge().toStdString(), "1");
}

TEST_F(WorldHubPresenterTest, OpensOnTheWorldSectionAndForcesOneFeedRefresh) {
  EXPECT_EQ(hub.activeSection(), WorldHubPresenter::World);
  hub.appeared();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(WorldHubPresenterTest, SectionChoiceIsTheSheetsOwnAndPlaysTheHaptic) {
  calls();
  hub.selectSection(WorldHubPresenter::Shop);
  EXPECT_EQ(hub.activeSection(), WorldHubPresenter::Shop);
  EXPECT_EQ(calls(), std::vector<std::string>{"generic"});
  hub.selectSection(9);
  EXPECT_EQ(hub.activeSection(), WorldHubPresenter::Shop);

  // A new presentation starts on World again; the sub-tab lives on in the view model.
  hub.selectTab(WorldHubPresenter::Players);
  WorldHubPresenter reopened;
  reopened.setViewModel(vm.get());
  EXPECT_EQ(reopened.activeSection(), WorldHubPresenter::World);
  EXPECT_EQ(reopened.selectedTab(), WorldHubPresenter::Players);
}

TEST_F(WorldHubPresenterTest, WorldFeedTabRefreshesEveryTimeItIsChosen) {
  hub.selectTab(WorldHubPresenter::ShardFeed);
  hub.selectTab(WorldHubPresenter::ShardFeed);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(vm->selectedDashboardTab(), RegionDashboardTab::shardFeed);
  hub.selectTab(WorldHubPresenter::MyRegion);
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(hub.selectedTab(), WorldHubPresenter::MyRegion);
}

TEST_F(WorldHubPresenterTest, NoHapticWhileHapticsAreOff) {
  harness.haptics.enabled = false;
  calls();
  hub.selectSection(WorldHubPresenter::Diplomacy);
  hub.done();
  EXPECT_TRUE(calls().empty());
}

TEST_F(WorldHubPresenterTest, SevenTapsUnlockOnlyForAnAllowedAccount) {
  hub.unlockDeveloperMode();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
  vm->programServices().accounts->setLinkedSession("dev@tilora.test");
  hub.unlockDeveloperMode();
  EXPECT_TRUE(vm->isDeveloperModeUnlocked());
  EXPECT_EQ(status(), "\U0001F6E0 Developer mode unlocked");
}

}  // namespace
}  // namespace tilora::app::testing
