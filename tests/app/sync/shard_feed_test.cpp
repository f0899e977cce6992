// The shard feed's merge (dedup, server wins, stable newest-first) and its
// refresh spacing.
#include "app/viewmodel/sync/shard_feed.hpp"

#include <gtest/gtest.h>

#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app {
namespace {

// The last group of a UUID has twelve characters: eleven zeros and one digit, so id(3) ends in
// 000000000003. Only 0 to 9 fit; 10 would make thirteen, and the parse result is used unchecked.
UUID id(int n) { return *UUID::parse("00000000-0000-4000-8000-" + std::string(11, '0') + std::to_string(n)); }

RegionShardEvent event(int n, double at, std::string message) {
  return RegionShardEvent(id(n), Date(at), HexShardID(0, 0), std::nullopt, std::move(message), std::nullopt,
                          std::nullopt);
}

std::vector<std::string> messages(const std::vector<RegionShardEvent>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(e.message);
  return out;
}

TEST(ShardFeed, MergeDeduplicatesWithTheServerWinningAndSortsStablyNewestFirst) {
  const std::vector<RegionShardEvent> server = {event(1, 300, "server-1"), event(2, 100, "server-2"),
                                                event(3, 200, "server-3")};
  const std::vector<RegionShardEvent> engine = {event(1, 300, "local-copy-of-1"), event(4, 200, "local-4"),
                                                event(5, 400, "local-5")};
  // By time this is 400, 300, 200, 200, 100. Event 1 is in both lists and keeps the server's
  // message. The two events at 200 tie, and the server's stays ahead of the local one because the
  // sort is stable.
  EXPECT_EQ(messages(mergedShardFeed(server, engine)),
            (std::vector<std::string>{"local-5", "server-1", "server-3", "local-4", "server-2"}));
  EXPECT_TRUE(mergedShardFeed({}, {}).empty());
}

TEST(ShardFeed, UnforcedRefreshWaitsMoreThanTenSeconds) {
  const Date last(1000);
  // The limit itself does not count as passed: exactly 10 seconds is still too early, 10.1 is
  // enough.
  EXPECT_FALSE(shouldRefreshShardFeed(false, last, last.addingSeconds(10)));
  EXPECT_TRUE(shouldRefreshShardFeed(false, last, last.addingSeconds(10.1)));
  EXPECT_TRUE(shouldRefreshShardFeed(true, last, last));
  // A last refresh in the distant past stands for a feed that was never fetched, so the first
  // unforced refresh is due at once.
  EXPECT_TRUE(shouldRefreshShardFeed(false, Date::distantPast(), last));
}

TEST(ShardFeed, PulledFeedReplacesOnlyOnANewSizeOrFirstEvent) {
  const std::vector<RegionShardEvent> current = {event(1, 2, "a"), event(2, 1, "b")};
  // Only the size and the first event's id are compared. Both match here, so a changed message and
  // a different second event go unnoticed.
  EXPECT_FALSE(pulledFeedDiffers(current, {event(1, 2, "changed"), event(9, 1, "c")}));
  EXPECT_TRUE(pulledFeedDiffers(current, {event(3, 3, "new"), event(1, 2, "a")}));
  EXPECT_TRUE(pulledFeedDiffers(current, {event(1, 2, "a")}));
  EXPECT_FALSE(pulledFeedDiffers({}, {}));
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app::testing {
namespace {

class ShardFeedRefreshTest : public LiveWorldTest {
 protected:
  // The reads made while connecting are finished and struck from the record, so fetches() counts
  // only what the test itself causes.
  void SetUp() override {
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
    backend.clearRequests();
  }
  std::size_t fetches() { return backend.requests("GET", "/rest/v1/shard_events").size(); }
};

TEST_F(ShardFeedRefreshTest, UnforcedRefreshesAreSpacedAndAFailedFetchKeepsTheFeed) {
  const RegionShardEvent news(UUID::random(), Date(700'000'000), *vm->connectedShardID(), std::nullopt, "news",
                              std::nullopt, std::nullopt);
  backend.setRows("shard_events", {SupabaseShardEventRow(news).toJson()});
  // Eleven seconds get past the spacing, whatever refresh the connection made last.
  harness.clock.advance(11);
  sync().refreshShardFeed(false);
  ASSERT_TRUE(idle());
  EXPECT_EQ(fetches(), 1u);
  ASSERT_EQ(vm->remoteShardFeed().size(), 1u);
  harness.clock.advance(10);
  sync().refreshShardFeed(false);
  // Exactly ten seconds after the last fetch is too soon. A request that went out late would push
  // the count after the forced refresh to 3.
  EXPECT_EQ(fetches(), 1u);
  backend.script("GET", "/rest/v1/shard_events", {500, "<html>no</html>", "text/html"});
  sync().refreshShardFeed(true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(fetches(), 2u);
  EXPECT_EQ(vm->remoteShardFeed().size(), 1u);
  EXPECT_EQ(fetches(), 2u);
  // The clock has not moved since the last fetch, so opening this tab has to bypass the spacing.
  sync().openDashboard(RegionDashboardTab::shardFeed);
  EXPECT_TRUE(vm->isShowingRegionSheet());
  ASSERT_TRUE(idle());
  EXPECT_EQ(fetches(), 3u);
}

}  // namespace
}  // namespace tilora::app::testing
