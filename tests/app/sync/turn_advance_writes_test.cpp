// The home-base and turn-advance writes: the shard's shared turn clock and
// its 50-second rule, the server ticks, the uploads, the announcements, the
// server that lost the player, and resets landing between the calls.
#include <gtest/gtest.h>

#include <limits>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/tile_upload_queue.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"

namespace tilora::app {
namespace {

using tilora::testing::ScriptedReply;


// The unoptimised builds (the sanitizer presets) run this world about ten
// times slower: its requests then outlast the transport's wait and the
// exchange it checks no longer happens. The default build runs it.
#ifdef __OPTIMIZE__
constexpr bool optimisedBuild = true;
#else
// GCC and Clang define __OPTIMIZE__ when they optimise. Under a compiler that does not define it
// this is false even in a release build, and the large-world test is skipped.
constexpr bool optimisedBuild = false;
#endif

// Calls decideSharedTurn directly, without fixture or server. A decision pairs the turn to use
// with whether this client moves the clock to it, so {7, false} keeps turn 7 and {8, true} asks
// for 8 to be written.
TEST(SharedTurnTest, TheClockMovesOnOnlyWhenNoClientMovedItInTheLastFiftySeconds) {
  const Date now(1000000);
  struct Case {
    std::string name;
    std::optional<SupabaseWorldShardRow> row;
    SharedTurnDecision decision;
  };
  const auto row = [](std::int64_t turn, std::optional<Date> at) { return SupabaseWorldShardRow("shard:0:0", turn, at); };
  // The largest turn a row can hold. Adding one would overflow a signed integer, so the turn has
  // to stay where it is even though a missing time stamp otherwise makes the next one due.
  const std::int64_t last = std::numeric_limits<std::int64_t>::max();
  // The limit is inclusive: 49.9 s after the last turn holds it back, exactly 50 s lets it go. A
  // stamp 30 s in the future, from a client whose clock runs ahead, gives a negative age and
  // counts as recent.
  const std::vector<Case> cases = {
      {"no row", std::nullopt, {1, true}},
      {"49 s ago", row(7, now.addingSeconds(-49.9)), {7, false}},
      {"50 s ago", row(7, now.addingSeconds(-50)), {8, true}},
      {"in the future", row(7, now.addingSeconds(30)), {7, false}},
      {"never advanced", row(7, std::nullopt), {8, true}},
      {"the last turn there is", row(last, std::nullopt), {last, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(decideSharedTurn(c.row, now), c.decision) << c.name;
}

// Each test starts registered, online in a shard, known to the server and with at least two owned
// tiles. Tests that need another state change it before they call a sync method.
class TurnWritesTest : public testing::LiveSyncTest {
 protected:
  TurnWritesTest() {
    host.registered = true;
    shard = activeCanonicalShardID(host);
    // The turn advance looks this row up first. Without a row under the host's id it takes the
    // lost-player path and sends none of the writes these tests check.
    backend.setRows("players", {Json{{"id", host.remoteID}, {"username", host.displayName}}});
    // A second tile of the player's own, beside the home base.
    HexTile tile = HexTile::generateWildTile(HexCoordinate(1, 0));
    tile.ownership = TileOwnership::owned(local);
    host.engine().setTile(tile);
    // The upload queue's retries wait for the test.
    sync->tileUploads().setRetryTimer([this](std::chrono::milliseconds delay, std::function<void()> fire) {
      // Delays are only ever added, so this list is the whole history of the back-off, while
      // `retries` holds just those not fired yet.
      retryDelays.push_back(delay);
      retries.push_back(std::move(fire));
    });
  }
  // Owns `count` tiles in all, in a row east of the home base.
  void ownTiles(std::size_t count) {
    // Tiles already owned count towards the total, so nothing is added when there are enough. Row
    // 2 keeps the new tiles off the one the constructor placed at (1, 0), and each new q adds one
    // tile, which ends the loop.
    for (int q = 1; ownedCount() < count; ++q) {
      HexTile tile = HexTile::generateWildTile(HexCoordinate(q, 2));
      tile.ownership = TileOwnership::owned(local);
      host.engine().setTile(tile);
    }
  }
  void fireRetry() {
    // A fatal assertion leaves only this helper, not the test that called it. The checks after the
    // call still run, and fail on their own.
    ASSERT_FALSE(retries.empty());
    // The callback is moved out and erased before it runs, because a failing retry pushes the next
    // one into the same vector while it is still executing.
    auto next = std::move(retries.front());
    retries.erase(retries.begin());
    next();
    settle();
  }
  std::size_t tilePosts() const { return backend.requests("POST", "/rest/v1/hex_tiles").size(); }
  void setTurnRow(std::int64_t turn, Date at) {
    backend.setRows("world_shards", {Json{{"shard_id", shard.id()}, {"current_turn", turn},
                                          {"last_turn_at", formatISO8601(at)}}});
  }
  std::size_t ownedCount() { return host.engine().ownedTiles(local).size(); }
  // Method and path of every request, in order.
  std::vector<std::string> trail() const {
    std::vector<std::string> out;
    for (const auto& r : backend.requests()) out.push_back(r.method + " " + r.path);
    return out;
  }
  // The player row, then the tiles in chunks of one request each.
  std::vector<std::string> expectedUploads() {
    // The chunk count is rounded up: with 500 rows to a chunk, 600 tiles give (600 + 499) / 500 =
    // 2 requests and 500 give 1. It follows the tiles owned at the time of the call, and no tiles
    // give no tile request.
    std::vector<std::string> out{"POST /rest/v1/players"};
    const std::size_t chunks = (ownedCount() + TileUploadQueue::chunkRows - 1) / TileUploadQueue::chunkRows;
    for (std::size_t i = 0; i < chunks; ++i) out.push_back("POST /rest/v1/hex_tiles");
    return out;
  }
  HexShardID shard;
  std::vector<std::chrono::milliseconds> retryDelays;
  std::vector<std::function<void()>> retries;
};

TEST_F(TurnWritesTest, AShardWithoutAClockStartsAtTurnOneTicksAndAnnouncesIt) {
  sync->syncTurnAdvanceToServer();
  settle();
  // The order matters: the clock is written before anything that belongs to the new turn, the
  // raiders tick before the uploads, the structures after them, and the event comes last, when the
  // turn's writes are done.
  std::vector<std::string> expected{"GET /rest/v1/players", "GET /rest/v1/world_shards", "POST /rest/v1/world_shards",
                                    "POST /rest/v1/rpc/tick_shard_raiders"};
  for (const auto& upload : expectedUploads()) expected.push_back(upload);
  expected.push_back("POST /rest/v1/rpc/tick_shard_structures");
  expected.push_back("POST /rest/v1/shard_events");
  EXPECT_EQ(trail(), expected);

  // The player is looked up by id, not by reading the whole table.
  const auto lookup = backend.requests("GET", "/rest/v1/players").front();
  EXPECT_EQ(lookup.queryValue("id"), "eq." + host.remoteID);
  const Json clock = backend.requests("POST", "/rest/v1/world_shards").front().jsonBody();
  // A write may carry its row bare or in an array of one, so the check accepts both forms.
  const Json written = clock.is_array() ? clock.at(0) : clock;
  EXPECT_EQ(written.at("current_turn"), 1);
  EXPECT_EQ(written.at("shard_id"), shard.id());
  const Json event = backend.requests("POST", "/rest/v1/shard_events").front().jsonBody();
  const Json row = event.is_array() ? event.at(0) : event;
  EXPECT_EQ(row.at("event_type"), "turnAdvance");
  EXPECT_EQ(row.at("message"), "Turn 1 advanced on shard");
  // The turn is a number in the clock row but a string in the event's payload.
  EXPECT_EQ(row.at("payload").at("turn"), "1");
  EXPECT_EQ(host.raiderTicks.at(shard), host.manualClock.now());
  EXPECT_EQ(host.calls.back(), "pull " + shard.id() + " silent");
}

TEST_F(TurnWritesTest, FiftySecondsAfterTheLastTurnTheNextOneIsWritten) {
  // Exactly on the limit. The manual clock stands still between this line and the decision, so the
  // age cannot drift past 50 s by itself.
  setTurnRow(12, host.manualClock.now().addingSeconds(-50));
  sync->syncTurnAdvanceToServer();
  settle();
  const Json clock = backend.requests("POST", "/rest/v1/world_shards").front().jsonBody();
  EXPECT_EQ((clock.is_array() ? clock.at(0) : clock).at("current_turn"), 13);
  const Json event = backend.requests("POST", "/rest/v1/shard_events").front().jsonBody();
  EXPECT_EQ((event.is_array() ? event.at(0) : event).at("message"), "Turn 13 advanced on shard");
}

TEST_F(TurnWritesTest, WithinFiftySecondsOnlyThePlayerAndTilesGoUpBeforeASilentPull) {
  setTurnRow(12, host.manualClock.now().addingSeconds(-10));
  sync->syncTurnAdvanceToServer();
  settle();
  // A client that does not move the clock neither writes it, nor asks for ticks, nor announces a
  // turn.
  std::vector<std::string> expected{"GET /rest/v1/players", "GET /rest/v1/world_shards"};
  for (const auto& upload : expectedUploads()) expected.push_back(upload);
  EXPECT_EQ(trail(), expected);
  EXPECT_TRUE(host.raiderTicks.empty());
  EXPECT_EQ(host.calls.back(), "pull " + shard.id() + " silent");
}

TEST_F(TurnWritesTest, AServerThatLostThePlayerSendsTheDeviceBackToAFreshStart) {
  backend.setRows("players", {Json{{"id", "player-someone-else"}, {"username", "Other"}}});
  sync->syncTurnAdvanceToServer();
  settle();
  // The write ends at the lookup. Going on to the player upload would put the lost player back on
  // the server before the device has started afresh.
  EXPECT_EQ(trail(), (std::vector<std::string>{"GET /rest/v1/players"}));
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset 🌐 Server reset · Choose your display name keepingIdentity",
                                                  "connect"}));
}

TEST_F(TurnWritesTest, AFailedPlayerLookupIsNoProofOfALostPlayer) {
  // An error answer says nothing about which players exist, so the write carries on to the player
  // upload where an answer without the player would have reset the device.
  backend.script("GET", "/rest/v1/players", ScriptedReply{500, "<html>oops</html>", "text/html"});
  sync->syncTurnAdvanceToServer();
  settle();
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "connect"), 0);
  EXPECT_FALSE(backend.requests("POST", "/rest/v1/players").empty());
}

TEST_F(TurnWritesTest, NothingIsSentBeforeRegistrationDuringAResetOrOffline) {
  struct Case {
    std::string name;
    bool registered, resetting, online;
  };
  // Each case differs in one flag from the state that may send, so each guard is tested alone. The
  // requests are not cleared between cases, so one sent in an earlier case also fails those after
  // it.
  for (const Case& c : {Case{"not registered", false, false, true}, Case{"resetting", true, true, true},
                        Case{"offline", true, false, false}}) {
    host.registered = c.registered;
    host.resetInProgress = c.resetting;
    host.online = c.online;
    sync->syncTurnAdvanceToServer();
    settle();
    EXPECT_TRUE(backend.requests().empty()) << c.name;
  }
}

TEST_F(TurnWritesTest, AResetDuringEachWaitStopsTheWriteThere) {
  // After the player lookup, after the clock read, between two tile rows.
  ASSERT_GE(ownedCount(), 2u);
  struct Case {
    std::string name;
    std::string method, path;
    // Requests expected up to and including the one held open; 0 means the number is not checked.
    std::size_t requestsBefore;
  };
  const std::vector<Case> cases = {
      {"player lookup", "GET", "/rest/v1/players", 1},
      {"clock read", "GET", "/rest/v1/world_shards", 2},
      {"first tile row", "POST", "/rest/v1/hex_tiles", 0},
  };
  for (const Case& c : cases) {
    backend.clearRequests();
    // A turn taken just now is not due, which keeps the clock write and the ticks out of the
    // counts below.
    setTurnRow(3, host.manualClock.now());
    // The slow answer keeps the request open long enough for the reset to land while the write is
    // waiting for it.
    backend.script(c.method, c.path, ScriptedReply{200, "[]", "application/json", std::chrono::milliseconds(600)});
    sync->syncTurnAdvanceToServer();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !backend.requests(c.method, c.path).empty(); })) << c.name;
    const std::size_t sent = backend.requests().size();
    // A new generation marks the world as replaced. The answer still arrives during settle(), and
    // the write has to notice that it belongs to the world before.
    ++host.generation;
    settle();
    EXPECT_EQ(backend.requests().size(), sent) << c.name << ": nothing after the reset";
    if (c.requestsBefore) {
      EXPECT_EQ(sent, c.requestsBefore) << c.name;
    }
  }
}

TEST_F(TurnWritesTest, AServerResetStartingBetweenTwoTileRowsStopsBeforeTheNext) {
  ASSERT_GE(ownedCount(), 2u);
  setTurnRow(3, host.manualClock.now());
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{200, "[]", "application/json", std::chrono::milliseconds(600)});
  sync->syncTurnAdvanceToServer();
  ASSERT_TRUE(testing::processEventsUntil([&] { return !backend.requests("POST", "/rest/v1/hex_tiles").empty(); }));
  host.resetInProgress = true;
  settle();
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").size(), 1u);
  // An uninterrupted turn advance ends with a pull, even when tiles fail to upload. Its absence
  // shows that the whole write stopped, not just the queue.
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(), [](const std::string& c) { return c.rfind("pull", 0) == 0; }),
            0);
}

TEST_F(TurnWritesTest, WithTheMockTransportNoServerTickIsAskedButTheTurnIsAnnounced) {
  host.client = std::make_shared<SupabaseGameServiceClient>(SupabaseBackendConfig::mock());
  // The player row set on the backend belongs to the HTTP transport, so this client gets the
  // player through its own upsert.
  host.client->upsertPlayer(host.remoteID, host.displayName, std::nullopt, host.displayName, "#00E5FF", 0,
                            std::nullopt, std::nullopt, false, false, std::nullopt);
  sync->syncTurnAdvanceToServer();
  settle();
  EXPECT_TRUE(host.raiderTicks.empty());
  bool announced = false;
  for (const auto& event : host.client->publishedMockEvents()) {
    if (event.eventType == std::optional<std::string>("turnAdvance")) announced = true;
  }
  EXPECT_TRUE(announced);
}

// ---- Home base -----------------------------------------------------------------------------

TEST_F(TurnWritesTest, AHomeBaseUploadsItsTilesCreatesTheClockFollowsTheShardAndPulls) {
  sync->syncPlacedHomeBaseToServer();
  // Checked before settle(): the shard is followed within the call itself, without waiting for a
  // server answer.
  EXPECT_EQ(host.followedShard, shard);
  settle();
  // Unlike a turn advance, this write starts with the uploads: it has no player lookup and asks
  // for no ticks.
  std::vector<std::string> expected = expectedUploads();
  expected.push_back("GET /rest/v1/world_shards");
  expected.push_back("POST /rest/v1/world_shards");
  expected.push_back("POST /rest/v1/shard_events");
  std::vector<std::string> posts;
  for (const auto& step : trail()) {
    if (step.find("/rest/v1/") != std::string::npos) posts.push_back(step);
  }
  EXPECT_EQ(posts, expected);
  const Json player = backend.requests("POST", "/rest/v1/players").front().jsonBody();
  // The server stores canonical coordinates, so the local home hex (0, 0) is converted through the
  // anchor before the comparison.
  const HexCoordinate home = toCanonicalHex(HexCoordinate(0, 0), host.anchor);
  EXPECT_EQ(player.at("faction_name"), host.displayName);
  EXPECT_EQ(player.at("home_q"), home.q);
  const Json event = backend.requests("POST", "/rest/v1/shard_events").front().jsonBody();
  const Json row = event.is_array() ? event.at(0) : event;
  EXPECT_EQ(row.at("event_type"), "placeHomeBase");
  EXPECT_EQ(row.at("message"), host.displayName + " established a Home Base");
  EXPECT_TRUE(host.uploaded);
  EXPECT_EQ(host.calls.back(), "pull " + shard.id() + " alignOnly");
  EXPECT_EQ(host.client->subscribedChannels().count(SupabaseGameServiceClient::realtimeChannel(shard)), 1u);
}

TEST_F(TurnWritesTest, AnExistingClockIsLeftAsItIs) {
  // An hour is far past the 50-second rule, yet the turn stays at 40: placing a home base creates
  // a missing clock but never advances one.
  setTurnRow(40, host.manualClock.now().addingSeconds(-3600));
  sync->syncPlacedHomeBaseToServer();
  settle();
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/world_shards").empty());
  EXPECT_EQ(backend.rows("world_shards").front().at("current_turn"), 40);
}

TEST_F(TurnWritesTest, WithoutOwnedTilesTheHomeHexAloneGoesUp) {
  // With every tile wild the owned list is empty and would make no chunk, so the single request
  // below must come from the home hex itself.
  for (const HexTile& tile : host.engine().ownedTiles(local)) {
    HexTile wild = tile;
    wild.ownership = TileOwnership::wild();
    host.engine().setTile(wild);
  }
  ASSERT_EQ(ownedCount(), 0u);
  sync->syncPlacedHomeBaseToServer();
  settle();
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").size(), 1u);
}

TEST_F(TurnWritesTest, AFailedTileUploadWarnsAndStopsTheHomeBaseWrite) {
  ownTiles(TileUploadQueue::chunkRows + 100);
  // Scripted replies are used in order: this one answers the first chunk, and the next, repeated
  // without end, fails every later one until the scripts are cleared.
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{200, "[]"});
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{500, "<html>down</html>", "text/html"}, -1);
  sync->syncPlacedHomeBaseToServer();
  settle();
  // The second chunk fails: nothing more is sent until the queue's retry.
  EXPECT_EQ(host.multiplayerStatus.rfind("⚠️ Sync warning: ", 0), 0u) << host.multiplayerStatus;
  EXPECT_EQ(tilePosts(), 2u);
  // The clock and the event come after the tiles in this write, so a failed chunk keeps both from
  // being sent.
  EXPECT_TRUE(backend.requests("GET", "/rest/v1/world_shards").empty());
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/shard_events").empty());
  EXPECT_FALSE(host.uploaded);
  // The retry sends the chunk the server did not take, and only that.
  backend.clearScripts();
  fireRetry();
  EXPECT_EQ(tilePosts(), 3u);
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").back().jsonBody().size(), 100u);
  // Only 100 of the 600 rows are stored because the scripted 200 answered the first chunk without
  // writing it to the table. The queue counts those 500 as taken all the same.
  EXPECT_EQ(backend.rows("hex_tiles").size(), 100u);
}

// A large world: a 3,000-tile turn advance costs six tile requests, a turn
// that changed no tile none, an outage of the tiles table is waited out with
// a growing pause instead of a request per tile, and afterwards only what
// was not taken goes up.
TEST_F(TurnWritesTest, AThreeThousandTileWorldGoesUpInChunksAndWaitsOutAFailingServer) {
  if (!optimisedBuild) GTEST_SKIP() << "too slow without optimisation";
  ownTiles(3000);
  // With the turn not due, the advance makes no clock write, tick or event, which leaves the nine
  // requests counted below.
  setTurnRow(3, host.manualClock.now());
  sync->syncTurnAdvanceToServer();
  settle();
  EXPECT_EQ(tilePosts(), 6u);
  EXPECT_EQ(backend.rows("hex_tiles").size(), 3000u);
  EXPECT_EQ(backend.requests().size(), 9u) << "the player lookup, the clock read, the player and six tile requests";

  // The next turn with nothing changed sends no tile.
  backend.clearRequests();
  sync->syncTurnAdvanceToServer();
  settle();
  EXPECT_EQ(tilePosts(), 0u);

  // Every tile grew; the table fails for a while (25 s of retries: after
  // 1, 2, 4 and 8 s).
  for (const HexTile& owned : host.engine().ownedTiles(local)) {
    HexTile grown = owned;
    // The queue compares a row's content with what the server last took and ignores its time
    // stamp, so a real change is needed to make all 3,000 rows go up again.
    grown.lr += 1;
    host.engine().setTile(grown);
  }
  backend.clearRequests();
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{201, ""});
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{500, "<html>down</html>", "text/html"}, -1);
  sync->syncTurnAdvanceToServer();
  settle();
  EXPECT_EQ(tilePosts(), 2u);
  // A turn advance goes on to its pull when tiles fail, whereas the home-base write stops. The
  // waiting rows are left to the queue.
  EXPECT_EQ(host.calls.back(), "pull " + shard.id() + " silent") << "the write ends as before";
  // Each retry sends one chunk and fails, so the two requests become six. The first failure and
  // these four ask for five delays, and the 16 s one is still held.
  for (int i = 0; i < 4; ++i) fireRetry();
  EXPECT_EQ(retryDelays, (std::vector<std::chrono::milliseconds>{std::chrono::seconds(1), std::chrono::seconds(2),
                                                                 std::chrono::seconds(4), std::chrono::seconds(8),
                                                                 std::chrono::seconds(16)}));
  EXPECT_EQ(tilePosts(), 6u);

  // The server is back: the 2,500 rows it did not take go up, in five requests.
  backend.clearScripts();
  fireRetry();
  EXPECT_EQ(tilePosts(), 11u);
  std::size_t resent = 0;
  const auto posts = backend.requests("POST", "/rest/v1/hex_tiles");
  // The first six requests are the chunk that was taken and the five refused ones; the sum covers
  // only those sent after the server came back, 5 × 500 rows.
  for (std::size_t i = 6; i < posts.size(); ++i) resent += posts[i].jsonBody().size();
  EXPECT_EQ(resent, 2500u);
  EXPECT_TRUE(retries.empty());
}

}  // namespace
}  // namespace tilora::app
