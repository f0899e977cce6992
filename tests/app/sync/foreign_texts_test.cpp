// A hostile server or player: a name far past the name rules with
// directional overrides and control characters, and events of fifty
// thousand emoji. What reaches the engine, the feed, the banner, the inbox
// and its stored list is clean and short.
#include <algorithm>

#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

const std::string hostileName = "\u202EAdmin\u202D\u2066x\u2069\x1B\x07\t\b\r\nlive\uFFFF" + repeated("A", 100000);
const std::string hostileNameShown = "Adminx\uFFFD\uFFFD \uFFFD live\uFFFD" + repeated("A", 3) + "…";

class ForeignTextsTest : public LiveWorldTest {
 protected:
  // Realtime on, with the shard's events polled often.
  std::shared_ptr<SupabaseGameServiceClient> pollingClient() {
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::milliseconds(100);
    options.requestTimeoutOverride = 3;
    return std::make_shared<SupabaseGameServiceClient>(
        SupabaseBackendConfig(*URL::parse(backend.baseURL()), "loopback-anon-key", true, false), options);
  }
};


// The unoptimised builds (the sanitizer presets) run this world about ten
// times slower: its requests then outlast the transport's wait and the
// exchange it checks no longer happens. The default build runs it.
#ifdef __OPTIMIZE__
constexpr bool optimisedBuild = true;
#else
constexpr bool optimisedBuild = false;
#endif

TEST_F(ForeignTextsTest, AHostileNameAndLongEventsArriveCleanAndShort) {
  if (!optimisedBuild) GTEST_SKIP() << "too slow without optimisation";
  start(pollingClient());
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  vm->tile().confirmHomeBasePlacement();
  ASSERT_TRUE(idle());
  const HexCoordinate base = canonical(vm->localPlayer().homeBaseCoordinate);
  Json rival = playerRowJson("rival-hostile", "x", HexCoordinate(base.q + 3, base.r));
  rival["username"] = hostileName;
  rival["faction_name"] = hostileName;
  backend.setRows("players", {playerRowJson(remoteID, "Mira", base), rival});

  // Nineteen events of fifty thousand emoji each, as another player's
  // client might post them.
  const std::string emoji = repeated("😀", 50000);
  std::vector<Json> events;
  const Date later = systemClock().now().addingSeconds(60);
  for (int i = 0; i < 19; ++i) {
    Json row =
        SupabaseShardEventRow(RegionShardEvent(UUID::random(), later.addingSeconds(i), shard(), std::nullopt,
                                               "\u202E" + hostileName + " says " + emoji, std::nullopt, std::nullopt))
            .toJson();
    events.push_back(row);
  }
  backend.setRows("shard_events", events);
  ASSERT_FALSE(pull(false));

  // The World Hub's players and every screen that names the rival.
  ASSERT_TRUE(vm->engine().players().contains("rival-hostile"));
  EXPECT_EQ(vm->engine().players().at("rival-hostile").displayName, hostileNameShown);
  // The World Feed.
  ASSERT_FALSE(vm->remoteShardFeed().empty());
  // The hostile lines, wherever the player's own events came in among them.
  const auto hostile = std::find_if(vm->remoteShardFeed().begin(), vm->remoteShardFeed().end(),
                                    [](const auto& entry) { return entry.message.starts_with("Adminx"); });
  ASSERT_NE(hostile, vm->remoteShardFeed().end());
  const std::string line = hostile->message;
  EXPECT_TRUE(line.starts_with("Adminx\uFFFD\uFFFD \uFFFD live\uFFFDAAAA")) << line.substr(0, 80);
  EXPECT_EQ(text::characterCount(line), text::foreignMessageMaxCharacters);
  EXPECT_TRUE(line.ends_with("…"));

  // The banner and the inbox, through the polled feed.
  const auto filed = [&] {
    return std::count_if(vm->inboxItems().begin(), vm->inboxItems().end(),
                         [](const InboxItem& item) { return item.title == "Live Shard Event"; });
  };
  ASSERT_TRUE(waitFor([&] { return filed() == 19; })) << filed();
  ASSERT_TRUE(idle());
  for (const InboxItem& item : vm->inboxItems()) {
    EXPECT_LE(text::characterCount(item.subtitle), text::foreignMessageMaxCharacters);
  }
  EXPECT_EQ(vm->inboxItems().front().subtitle.substr(0, 10), line.substr(0, 10));
  ASSERT_TRUE(vm->statusBanner());
  EXPECT_LE(text::characterCount(*vm->statusBanner()), text::foreignMessageMaxCharacters);
  // The stored inbox stays small: it took 5.7 MB for these nineteen.
  const auto stored = harness.prefs->data(GameViewModel::savedInboxItemsKey);
  ASSERT_TRUE(stored);
  EXPECT_LT(stored->size(), 40'000U);
}

TEST_F(ForeignTextsTest, AnInboxStoredWholeByAnOlderVersionIsReadBoundedAndWrittenSmaller) {
  Json list = Json::array();
  const std::string emoji = repeated("😀", 50000);
  for (int i = 0; i < 19; ++i) {
    list.push_back(InboxItem(UUID::random(), Date(1000 + i), "Live Shard Event", "x", InboxCategory::alert,
                             InboxSeverity::info, false, std::nullopt, std::nullopt)
                       .toJson());
    list.back()["subtitle"] = hostileName + " says " + emoji;
  }
  harness.prefs->setData(GameViewModel::savedInboxItemsKey, json::dump(list));
  ASSERT_GT(harness.prefs->data(GameViewModel::savedInboxItemsKey)->size(), 3'000'000U);

  const std::vector<InboxItem> items = loadStoredInbox(*harness.prefs);
  ASSERT_EQ(items.size(), 19U);
  EXPECT_TRUE(items[0].subtitle.starts_with(hostileNameShown.substr(0, 9)));
  EXPECT_EQ(text::characterCount(items[0].subtitle), 2 * text::foreignMessageMaxCharacters);
  EXPECT_LT(harness.prefs->data(GameViewModel::savedInboxItemsKey)->size(), 60'000U);
}

}  // namespace
}  // namespace tilora::app::testing
