/*
 * Checks the live feed of a shard: what the client sends on its websocket and in its polls, and
 * what listeners hear in return. A live subscription runs a socket, whose change notices become
 * ticks, beside a polling loop, whose new rows become events and whose empty or failed polls
 * become ticks. Both work on background threads, so the tests wait on conditions and pause the
 * polling or close the socket where a count has to be exact. LoopbackBackend plays the server, and
 * without a live feed the events stay local.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/base/postgres_timestamp.hpp"
#include "tests/support/backend_test_fixture.hpp"
#include "tests/support/unreadable_row_capture.hpp"

namespace tilora::testing {
namespace {

using namespace std::chrono_literals;

// The join texts are compared character by character with the frames sent, so key order and the
// lack of spaces matter. The refs 1 to 3 follow the order in which a new socket sends its joins.
const std::string joinHexTiles =
    R"({"topic":"realtime:public:hex_tiles","event":"phx_join","payload":{"config":{"postgres_changes":[{"event":"*","schema":"public","table":"hex_tiles"}]}},"ref":"1"})";
const std::string joinRelations =
    R"({"topic":"realtime:public:diplomatic_relations","event":"phx_join","payload":{"config":{"postgres_changes":[{"event":"*","schema":"public","table":"diplomatic_relations"}]}},"ref":"2"})";
const std::string joinWorldShards =
    R"({"topic":"realtime:public:world_shards","event":"phx_join","payload":{"config":{"postgres_changes":[{"event":"*","schema":"public","table":"world_shards"}]}},"ref":"3"})";

// The coordinates, the event type and the payload are left out, so rows built here also show that
// the feed can do without them.
Json eventRow(const std::string& id, const std::string& createdAt, const std::string& message,
              const std::string& shard = "shard:0:0") {
  return Json{{"id", id}, {"shard_id", shard}, {"message", message}, {"created_at", createdAt}};
}

// The number fills the last group, padded to twelve digits: 1 gives
// 00000000-0000-4000-8000-000000000001. The text is 36 characters long, so it fits the buffer with
// its terminator. The argument must not be negative, because a minus sign would spoil the group.
std::string uuidText(int n) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "00000000-0000-4000-8000-%012d", n);
  return buffer;
}

// Counts the readings of the time taken off the thread that made it. A
// polling loop reads the clock on its own thread before anything else, so a
// loop started by mistake has been counted once the client's destruction has
// joined it.
class ThreadNotingClock final : public Clock {
 public:
  // Readings on the thread that built the clock are not counted, so the test and the client calls
  // it makes may ask for the time freely. The time itself stands still.
  Date now() const override {
    if (std::this_thread::get_id() != owner_) foreignReads_.fetch_add(1);
    return Date(1000);
  }
  int foreignReads() const { return foreignReads_.load(); }

 private:
  std::thread::id owner_ = std::this_thread::get_id();
  // Atomic because another thread may add to it while the test reads it, and mutable because now()
  // is const.
  mutable std::atomic<int> foreignReads_{0};
};

// Holds every shard-event poll until the poll is told to stop (or three
// minutes pass), so a test knows a poll is in flight and sees it cancelled.
// Other requests go out through curl.
class ParkingTransport final : public HTTPTransport {
 public:
  // The wait's condition is constantly false, so a notification alone does not end it; a stop
  // request or the timeout does. The mutex is released while waiting, which lets the test read the
  // counters. Whichever way the wait ends, the poll gets an exception instead of a reply.
  HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override {
    if (request.url.absoluteString().find("/rest/v1/shard_events") == std::string::npos) {
      return curl_.send(request, stop);
    }
    std::unique_lock lock(mutex_);
    ++parked_;
    changed_.notify_all();
    changed_.wait_for(lock, stop, std::chrono::minutes(3), [] { return false; });
    --parked_;
    // A poll that merely ran into the timeout is not counted, so cancelled() tells the two endings
    // apart. Both counters have changed before send returns to the polling loop.
    if (stop.stop_requested()) ++cancelled_;
    changed_.notify_all();
    throw std::runtime_error("poll released");
  }

  // The condition is checked before waiting, so a poll that parked before this call counts too.
  // False means that no poll was parked by the end of three minutes.
  bool waitUntilParked() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(3), [&] { return parked_ > 0; });
  }
  int parked() const {
    std::lock_guard lock(mutex_);
    return parked_;
  }
  int cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
  }

 private:
  CurlHTTPTransport curl_;
  mutable std::mutex mutex_;
  // A plain std::condition_variable has no wait that takes a stop token, so the _any form is
  // needed.
  std::condition_variable_any changed_;
  int parked_ = 0;
  int cancelled_ = 0;
};

bool allSocketsClosed(const LoopbackBackend& backend) { return backend.openWebSocketCount() == 0; }

TEST(RealtimeChannelTest, ChannelTextAndWebSocketAddress) {
  EXPECT_EQ(SupabaseGameServiceClient::realtimeChannel(HexShardID(0, 0)), "shard:0:0");
  EXPECT_EQ(SupabaseGameServiceClient::realtimeChannel(HexShardID(-1, 12)), "shard:-1:12");
  struct Case {
    std::string endpoint;
    std::string socket;
  };
  // The scheme picks ws or wss whatever its letter case, and host and port are kept. The
  // endpoint's own path and query are dropped: "/prefix?x=1" leaves no trace. The plus sign in the
  // key must become %2B, since a bare plus in a query can be read as a space.
  const Case cases[] = {
      {"http://127.0.0.1:54321", "ws://127.0.0.1:54321/realtime/v1/websocket?apikey=k%2B1&vsn=1.0.0"},
      {"https://p.example.co/prefix?x=1", "wss://p.example.co/realtime/v1/websocket?apikey=k%2B1&vsn=1.0.0"},
      {"HTTP://localhost:9", "ws://localhost:9/realtime/v1/websocket?apikey=k%2B1&vsn=1.0.0"},
      {"HTTPS://h.example", "wss://h.example/realtime/v1/websocket?apikey=k%2B1&vsn=1.0.0"},
  };
  for (const auto& c : cases) {
    const SupabaseGameServiceClient client(SupabaseBackendConfig(*URL::parse(c.endpoint), "k+1", true, false));
    EXPECT_EQ(client.realtimeWebSocketURL()->absoluteString(), c.socket) << c.endpoint;
  }
}

TEST(RealtimeFeedMockTest, MockOrRealtimeOffStartsNothingAndPublishesLocally) {
  LoopbackBackend backend;
  // The mock configuration and a live one with realtime turned off must behave alike: the client
  // says it is connected and delivers events itself, without a request or a socket.
  for (const auto& config : {mockConfig(), liveConfig(backend, /*realtime=*/false)}) {
    ThreadNotingClock clock;
    SupabaseClientOptions options;
    options.pollingInterval = 10ms;
    options.clock = &clock;
    {
      // The client has its own scope so that it is destroyed before the clock's count is read.
      // Reading the count earlier could miss a loop that had not got going yet.
      SupabaseGameServiceClient client(config, options);
      EventCollector heard;
      client.subscribe(HexShardID(2, 3), heard.listener());
      EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(1));
      const RegionShardEvent event(UUID::random(), Date(1000), HexShardID(2, 3), std::nullopt, "hello",
                                   std::nullopt, std::nullopt);
      client.publishShardEvent(event);
      ASSERT_EQ(heard.events().size(), 1u);
      EXPECT_EQ(heard.events()[0], event);
      EXPECT_EQ(client.stateManager().mockEvents().size(), 1u);
    }
    EXPECT_EQ(clock.foreignReads(), 0) << "a polling loop ran";
  }
  EXPECT_TRUE(backend.requests().empty());
  EXPECT_EQ(backend.webSocketConnectionCount(), 0u);
}

TEST(RealtimeFeedMockTest, MockHistoryIsNewestFirstAndLimited) {
  SupabaseGameServiceClient client(mockConfig());
  const HexShardID shard(1, 1);
  std::vector<UUID> ids;
  // Events 0 and 1 are dated 10, events 2 and 3 are dated 20. Newest first, with the publishing
  // order kept among equals, gives 2, 3, 0, 1, and the limit of 3 cuts off event 1.
  for (int i = 0; i < 4; ++i) {
    ids.push_back(UUID::random());
    client.publishShardEvent(RegionShardEvent(ids.back(), Date(i < 2 ? 10 : 20), shard, std::nullopt, "e",
                                              std::nullopt, std::nullopt));
  }
  // This event is the newest of all but belongs to another shard, so it would come first below if
  // the shard were not checked.
  client.publishShardEvent(
      RegionShardEvent(UUID::random(), Date(30), HexShardID(9, 9), std::nullopt, "other", std::nullopt, std::nullopt));
  const auto rows = client.fetchShardEvents(shard, 3);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id(), ids[2]);
  EXPECT_EQ(rows[1].id(), ids[3]);
  EXPECT_EQ(rows[2].id(), ids[0]);
  // A limit of 0 is raised to 1 instead of giving an empty history.
  EXPECT_EQ(client.fetchShardEvents(shard, 0).size(), 1u);
}

// The feed's clock stands at the time of the rows these tests serve: the
// poll takes no cursor far ahead of this device's time.
const Clock& feedClock() {
  // A function-local static is built once and lives until the program ends, so the pointer handed
  // to the fixture stays valid for every test that uses it.
  static const ManualClock clock(*parseISO8601("2999-01-01T00:00:00Z"));
  return clock;
}

class RealtimeFeedTest : public LiveClientTest {
 protected:
  RealtimeFeedTest() : LiveClientTest(40ms, 40ms, &feedClock()) {}

  // The argument is a number of sockets while frames are looked up from index 0, hence count - 1.
  // Three frames are the three joins, so a true result means that this socket has joined and not
  // merely connected.
  bool waitForSocket(std::size_t count = 1) {
    return backend.waitForWebSockets([count](const LoopbackBackend& b) {
      return b.webSocketConnectionCount() >= count && b.webSocketFrames(count - 1).size() >= 3;
    });
  }
};

TEST_F(RealtimeFeedTest, JoinsAndHeartbeatsAreSentExactly) {
  // The lengths pin the expected texts themselves: a slip in editing one of the constants fails
  // here, before it can look like a wrong frame from the client.
  EXPECT_EQ(joinHexTiles.size(), 162u);
  EXPECT_EQ(joinRelations.size(), 184u);
  EXPECT_EQ(joinWorldShards.size(), 168u);
  EventCollector heard;
  client->subscribe(HexShardID(0, 0), heard.listener());
  // Five frames are the three joins and two heartbeats. The heartbeat refs start at 11, so they do
  // not collide with the refs of the joins.
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.webSocketFrames(0).size() >= 5; }));
  const auto frames = backend.webSocketFrames(0);
  EXPECT_EQ(frames[0], joinHexTiles);
  EXPECT_EQ(frames[1], joinRelations);
  EXPECT_EQ(frames[2], joinWorldShards);
  EXPECT_EQ(frames[3], R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"11"})");
  EXPECT_EQ(frames[4], R"({"topic":"phoenix","event":"heartbeat","payload":{},"ref":"12"})");
  EXPECT_EQ(backend.webSocketTargets()[0], "/realtime/v1/websocket?apikey=test-anon-key&vsn=1.0.0");
}

TEST_F(RealtimeFeedTest, ConcurrentChangeNotificationsBecomeTicks) {
  // Empty polls tick as well, so with polling running the ticks caused by the socket could not be
  // counted.
  client->setBackgroundPollingPaused(true);
  EventCollector heard;
  client->subscribe(HexShardID(0, 0), heard.listener());
  ASSERT_TRUE(waitForSocket());
  // Four frames are pushed and exactly two events may come back, so a frame does not become a tick
  // just by arriving.
  backend.pushToWebSockets(R"({"event":"phx_reply","payload":{"status":"ok"},"ref":"11","topic":"phoenix"})");
  backend.pushToWebSockets(R"({"event":"postgres_changes","payload":{"data":{"type":"INSERT"}}})", true);
  backend.pushToWebSockets(R"({"event":"postgres_changes","payload":{"data":{"type":"INSERT"}}})");
  backend.pushToWebSockets(R"({"payload":{"type":"UPDATE"}})");
  ASSERT_TRUE(heard.waitForCount(2));
  // The server's closing handshake comes after the pushed frames and the
  // client handles frames in order, so once the socket is closed every frame
  // has been heard.
  backend.closeWebSockets();
  ASSERT_TRUE(backend.waitForWebSockets(allSocketsClosed));
  const auto events = heard.events();
  ASSERT_EQ(events.size(), 2u);
  for (const auto& event : events) {
    EXPECT_EQ(event.message, "shardSyncTick");
    EXPECT_EQ(event.eventType, std::optional<std::string>("shardSyncTick"));
    EXPECT_EQ(event.shardID, HexShardID(0, 0));
    EXPECT_FALSE(event.affectedCoordinate.has_value());
    EXPECT_FALSE(event.payload.has_value());
  }
  // Two ticks carry the same text and shard but need ids of their own, or a listener that tells
  // events apart by id would take the second for a repeat.
  EXPECT_NE(events[0].id, events[1].id);
  EXPECT_TRUE(backend.requests().empty());  // paused: no poll
}

// The connection state as the client's observer saw it, each time it fired.
class ConnectionStates {
 public:
  // The observer is handed no state, so it asks the client for the current one each time it fires.
  // The list is guarded because the test thread reads it too.
  void watch(SupabaseGameServiceClient& client) {
    client.setConnectionStateObserver([this, &client] {
      std::lock_guard lock(mutex_);
      seen_.push_back(client.connectionState());
      changed_.notify_all();
    });
  }
  // Whether `order` appears in what was seen, in that order (not
  // necessarily next to each other).
  bool waitForSequence(const std::vector<SupabaseConnectionState>& order) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 3min, [&] {
      // The whole history is walked again on each check, so states seen before the wait began
      // count as well. With connecting, connected, disconnected, connecting, connected recorded
      // and connected, disconnected, connected asked for, the index goes to 1, 2 and 3 and the
      // wait ends.
      std::size_t next = 0;
      for (const auto& state : seen_) {
        if (next < order.size() && state == order[next]) ++next;
      }
      return next == order.size();
    });
  }
  std::vector<SupabaseConnectionState> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<SupabaseConnectionState> seen_;
};

// A lost websocket is reported at once, is reopened after the back-off with
// its joins sent again, and the shard's polling goes on meanwhile.
TEST_F(RealtimeFeedTest, ConcurrentLostSocketIsReportedAndReplaced) {
  SupabaseClientOptions options;
  options.pollingInterval = 40ms;
  // With an hour between heartbeats, the frames examined below are the joins alone.
  options.heartbeatInterval = 1h;
  options.reconnectDelay = 20ms;
  // Made first, so it outlives the client that calls it.
  ConnectionStates states;
  SupabaseGameServiceClient live(liveConfig(backend), options);
  states.watch(live);
  EventCollector heard;
  live.subscribe(HexShardID(0, 0), heard.listener());
  ASSERT_TRUE(states.waitForSequence({SupabaseConnectionState::connected(1)}));
  backend.dropWebSockets();
  // The history is not cleared after the first wait, so the order has to begin with the first
  // connection again. Asking for the last state alone would be satisfied by the connection that
  // was just dropped.
  ASSERT_TRUE(states.waitForSequence({SupabaseConnectionState::connected(1), SupabaseConnectionState::disconnected(),
                                      SupabaseConnectionState::connected(1)}));
  EXPECT_EQ(states.seen().front(), SupabaseConnectionState::connecting());
  ASSERT_TRUE(waitForSocket(2));
  const auto frames = backend.webSocketFrames(1);
  EXPECT_EQ(std::vector(frames.begin(), frames.begin() + 3),
            (std::vector<std::string>{joinHexTiles, joinRelations, joinWorldShards}));

  // A change notice on the socket gives a tick with a fixed message, so hearing this text shows
  // that a poll delivered the row.
  backend.setRows("shard_events", {eventRow(uuidText(1), "2999-01-01T00:00:00.000Z", "after the drop")});
  ASSERT_TRUE(heard.waitFor([](const auto& events) {
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.message == "after the drop"; });
  }));
  live.unsubscribe(HexShardID(0, 0));
  EXPECT_EQ(live.connectionState(), SupabaseConnectionState::disconnected());
}

// With nothing listening the client never says connected: connecting while
// the first attempt runs, disconnected once it fails, and the sync badge
// reads offline.
TEST(RealtimeFeedRefusedTest, ConcurrentRefusedSocketIsNeverConnected) {
  std::string address;
  {
    // The backend lives just long enough to supply an address. It is destroyed at the closing
    // brace, after which the connection attempts are expected to be refused.
    LoopbackBackend gone;
    address = gone.baseURL();
  }
  SupabaseClientOptions options;
  // Polling is slowed to an hour to keep it out of the way, while the short reconnect delays let
  // failed attempts repeat quickly.
  options.pollingInterval = 1h;
  options.reconnectDelay = 5ms;
  options.maxReconnectDelay = 20ms;
  ConnectionStates states;
  SupabaseGameServiceClient live(SupabaseBackendConfig(*URL::parse(address), "test-anon-key", true, false), options);
  states.watch(live);
  live.subscribe(HexShardID(0, 0), EventCollector().listener());
  ASSERT_TRUE(states.waitForSequence({SupabaseConnectionState::disconnected()}));
  // The record covers each state reported so far, so a brief claim of being connected before the
  // failure would be caught here and not just a wrong final state.
  for (const auto& state : states.seen()) EXPECT_FALSE(state.isConnected());
  EXPECT_EQ(live.connectionState(), SupabaseConnectionState::disconnected());
  EXPECT_EQ(shardSyncStatus::resolve(true, false, true, live.connectionState(), 0, false, false),
            ShardSyncStatus::offline);
}

TEST_F(RealtimeFeedTest, PollingRequestIsExactAndEmptyPollTicks) {
  EventCollector heard;
  client->subscribe(HexShardID(-3, 4), heard.listener());
  ASSERT_TRUE(heard.waitForCount(1));
  EXPECT_EQ(heard.events()[0].message, "shardSyncTick");
  const auto polls = backend.requests("GET", "/rest/v1/shard_events");
  ASSERT_FALSE(polls.empty());
  const auto& poll = polls[0];
  // The time filter is inclusive, and rows are asked for oldest first. That order lets a poll cut
  // off at 20 rows be continued by the next one from the last row it received, without skipping
  // what lies between.
  ASSERT_EQ(poll.query.size(), 4u);
  EXPECT_EQ(poll.query[0], (std::pair<std::string, std::string>("shard_id", "eq.shard:-3:4")));
  EXPECT_EQ(poll.query[1].first, "created_at");
  EXPECT_TRUE(poll.query[1].second.starts_with("gte."));
  EXPECT_TRUE(PostgresDateFormatterBox::shared().parse(poll.query[1].second.substr(4)).has_value());
  EXPECT_EQ(poll.query[1].second.size(), 4u + 24u);  // milliseconds and "Z"
  EXPECT_EQ(poll.query[2], (std::pair<std::string, std::string>("order", "created_at.asc")));
  EXPECT_EQ(poll.query[3], (std::pair<std::string, std::string>("limit", "20")));
  // The decoded pairs above cannot show how the query was escaped; the raw text shows that the
  // colons of the channel go out as they are.
  EXPECT_TRUE(poll.rawQuery.starts_with("shard_id=eq.shard:-3:4&created_at=gte."));
  const auto sent = transport->sent();
  const auto it = std::find_if(sent.begin(), sent.end(), [](const HTTPRequest& r) {
    return r.url.absoluteString().find("shard_events") != std::string::npos;
  });
  ASSERT_NE(it, sent.end());
  // A poll gets 6 seconds, less than the 8 seconds that a history request gets in the last test.
  EXPECT_EQ(it->timeoutSeconds, 6.0);
}

TEST_F(RealtimeFeedTest, FailedPollTicksAndKeepsPolling) {
  // The error is scripted for two polls and the test waits for three events, so the loop has to
  // survive both failures. The body is HTML, not JSON, which must not end the loop either.
  backend.script("GET", "/rest/v1/shard_events", {500, "<html>boom</html>", "text/html"}, 2);
  EventCollector heard;
  client->subscribe(HexShardID(0, 0), heard.listener());
  ASSERT_TRUE(heard.waitForCount(3));
  EXPECT_EQ(countTicks(heard.events()), heard.events().size());
}

TEST_F(RealtimeFeedTest, EventsSharingTheLastTimestampAreNotLost) {
  // Pausing around the subscription lets the row be in place before polling starts, so it is there
  // for the first poll to find.
  client->setBackgroundPollingPaused(true);
  EventCollector heard;
  client->subscribe(HexShardID(0, 0), heard.listener());
  const std::string stamp = "2999-01-01T00:00:00.123Z";
  backend.setRows("shard_events", {eventRow(uuidText(1), stamp, "first")});
  client->setBackgroundPollingPaused(false);
  ASSERT_TRUE(heard.waitFor([](const auto& events) { return !events.empty() && events.back().message == "first"; }));
  // A second event lands at the same instant after the first was delivered.
  auto rows = backend.rows("shard_events");
  // The cursor now stands exactly at this stamp. A filter for later times alone would skip the
  // second row, so the stamp is asked for again, and the first row, which also matches it, has to
  // be recognised as already delivered.
  rows.push_back(eventRow(uuidText(2), stamp, "second"));
  backend.setRows("shard_events", rows);
  ASSERT_TRUE(heard.waitFor([](const auto& events) {
    return std::any_of(events.begin(), events.end(), [](const auto& e) { return e.message == "second"; });
  }));
  // Ticks come from polls that brought nothing new. Waiting for two of them gives a repeated
  // delivery of the first row time to show up before it is counted.
  ASSERT_TRUE(heard.waitFor([](const auto& events) { return countTicks(events) >= 2; }));
  std::size_t firsts = 0;
  for (const auto& event : heard.events()) firsts += event.message == "first" ? 1 : 0;
  EXPECT_EQ(firsts, 1u);
  const auto polls = backend.requests("GET", "/rest/v1/shard_events");
  // The cursor stays on the stamp of the last events and does not move a millisecond past it.
  EXPECT_EQ(polls.back().queryValue("created_at"), std::optional<std::string>("gte.2999-01-01T00:00:00.123Z"));
}

// Clients stamp their own events: one dated far ahead of this device's
// clock is delivered once but does not carry the cursor with it, so the
// events of the present still come in.
TEST_F(RealtimeFeedTest, AnEventDatedAheadOfTheClockIsHeardOnceAndTheFeedGoesOn) {
  struct Case {
    std::string ahead;
    // The poll after the event ahead was heard.
    std::string cursor;
  };
  // The clock stands at 00:00:00. A row dated thousands of years or one hour ahead leaves the
  // cursor at the clock's time, while a row 30 seconds ahead moves the cursor to its own time,
  // 00:00:30.
  const std::vector<Case> cases = {
      {"9999-12-31T23:59:59Z", "gte.2999-01-01T00:00:00.000Z"},
      {"2999-01-01T01:00:00Z", "gte.2999-01-01T00:00:00.000Z"},
      // Within the tolerance for a clock a little fast.
      {"2999-01-01T00:00:30Z", "gte.2999-01-01T00:00:30.000Z"},
  };
  const auto polls = [&] { return backend.requests("GET", "/rest/v1/shard_events"); };
  const auto count = [](const std::vector<RegionShardEvent>& events, const std::string& message) {
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.message == message; });
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    client->setBackgroundPollingPaused(true);
    backend.setRows("shard_events", {eventRow(uuidText(1), c.ahead, "ahead")});
    EventCollector heard;
    client->subscribe(HexShardID(0, 0), heard.listener());
    client->setBackgroundPollingPaused(false);
    ASSERT_TRUE(heard.waitFor([&](const auto& events) { return count(events, "ahead") > 0; }));
    // Earlier polls still carried the old cursor. Clearing them after the event was heard makes
    // the first request recorded next the one to examine.
    backend.clearRequests();
    ASSERT_TRUE(heard.waitFor([&](const auto&) { return !polls().empty(); }));
    EXPECT_EQ(polls().front().queryValue("created_at"), std::optional<std::string>(c.cursor));

    auto rows = backend.rows("shard_events");
    // This row is 45 seconds ahead of the clock, near enough for the cursor to follow it. It is
    // later than each cursor expected above, so it must be found in all three cases.
    rows.push_back(eventRow(uuidText(2), "2999-01-01T00:00:45Z", "raid"));
    backend.setRows("shard_events", rows);
    ASSERT_TRUE(heard.waitFor([&](const auto& events) { return count(events, "raid") > 0; }));
    backend.clearRequests();
    // The condition ignores the events and looks at the requests. Three more polls give either row
    // the chance to be delivered again before both are counted.
    ASSERT_TRUE(heard.waitFor([&](const auto&) { return polls().size() >= 3; }));
    // The next case uses the same shard and the same row ids. A new subscription must therefore
    // start with a fresh cursor and no memory of delivered rows: the second case expects 00:00:00
    // again although this one ends at 00:00:45.
    client->unsubscribe(HexShardID(0, 0));
    EXPECT_EQ(count(heard.events(), "ahead"), 1);
    EXPECT_EQ(count(heard.events(), "raid"), 1);
    EXPECT_EQ(polls().back().queryValue("created_at"), std::optional<std::string>("gte.2999-01-01T00:00:45.000Z"));
  }
}

TEST_F(RealtimeFeedTest, ManyRowsArriveTwentyAtATimeOldestFirst) {
  client->setBackgroundPollingPaused(true);
  EventCollector heard;
  client->subscribe(HexShardID(0, 0), heard.listener());
  std::vector<Json> rows;
  // The rows are one second apart, from 00:00:00 to 00:00:24, all near enough to the clock for the
  // cursor to follow. A poll asks for 20 rows, so events 0 to 19 can come with the first and
  // events 20 to 24 need another.
  for (int i = 0; i < 25; ++i) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "2999-01-01T00:00:%02d.000Z", i);
    rows.push_back(eventRow(uuidText(i), stamp, "event " + std::to_string(i)));
  }
  backend.setRows("shard_events", rows);
  backend.clearRequests();
  client->setBackgroundPollingPaused(false);
  ASSERT_TRUE(heard.waitFor([](const auto& events) {
    return std::count_if(events.begin(), events.end(), [](const auto& e) { return e.message != "shardSyncTick"; }) >=
           25;
  }));
  std::vector<std::string> messages;
  for (const auto& event : heard.events()) {
    // Ticks may fall between or after the rows, so they are left out before the order is checked.
    if (event.message != "shardSyncTick") messages.push_back(event.message);
  }
  // An exact count matters because the second poll starts at the time of the last row received,
  // which must not be delivered twice.
  ASSERT_EQ(messages.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(messages[static_cast<std::size_t>(i)], "event " + std::to_string(i));
  const auto polls = backend.requests("GET", "/rest/v1/shard_events");
  ASSERT_GE(polls.size(), 2u);
}

TEST_F(RealtimeFeedTest, ConcurrentResubscribeClosesTheFirstSocketNormally) {
  EventCollector first;
  EventCollector second;
  client->subscribe(HexShardID(0, 0), first.listener());
  ASSERT_TRUE(waitForSocket(1));
  client->subscribe(HexShardID(0, 0), second.listener());
  ASSERT_TRUE(waitForSocket(2));
  // Subscribing to the same shard again replaces the listener and its socket. Code 1000 is the
  // normal closure of the websocket protocol, so the old socket is closed properly and not just
  // dropped.
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.webSocketCloseCode(0).has_value(); }));
  EXPECT_EQ(backend.webSocketCloseCode(0), std::optional<int>(1000));
  EXPECT_EQ(client->subscribedChannels(), (std::set<std::string>{"shard:0:0"}));
  // The first listener may have heard ticks while it was subscribed, so its count is noted now and
  // compared later instead of being expected to be zero.
  const std::size_t firstHeard = first.events().size();
  backend.pushToWebSockets(R"({"event":"postgres_changes"})");
  // Closing after the push: once closed, the tick of the pushed frame has
  // reached every listener it was going to reach.
  backend.closeWebSockets();
  ASSERT_TRUE(backend.waitForWebSockets(allSocketsClosed));
  ASSERT_TRUE(second.waitFor([](const auto& events) { return !events.empty(); }));
  EXPECT_EQ(first.events().size(), firstHeard);
}

TEST_F(RealtimeFeedTest, ConcurrentUnsubscribeStopsBothLoopsPromptly) {
  // The test keeps its own reference to the transport, so that it can read the counters while the
  // client uses it.
  auto parking = std::make_shared<ParkingTransport>();
  SupabaseClientOptions options;
  options.transport = parking;
  // With 1 ms between polls one is parked almost at once. A parked poll blocks its loop, so no
  // second one can start, and exactly one cancellation is expected.
  options.pollingInterval = 1ms;
  options.heartbeatInterval = 40ms;
  SupabaseGameServiceClient live(liveConfig(backend), options);
  // The server stays silent, so the socket is waiting for a frame when the
  // unsubscription comes.
  backend.setRepliesToJoins(false);
  EventCollector heard;
  live.subscribe(HexShardID(0, 0), heard.listener());
  ASSERT_TRUE(waitForSocket());
  ASSERT_TRUE(parking->waitUntilParked());

  live.unsubscribe(HexShardID(0, 0));
  // The poll in flight was cancelled (a poll left to run out is held for
  // minutes and not counted) and its loop has ended by the time
  // unsubscribe returns; the socket is closed normally.
  EXPECT_EQ(parking->cancelled(), 1);
  // This is read without waiting: had unsubscribe returned before the poll was released, the count
  // could still be 1.
  EXPECT_EQ(parking->parked(), 0);
  EXPECT_EQ(live.connectionState(), SupabaseConnectionState::disconnected());
  EXPECT_TRUE(live.subscribedChannels().empty());
  ASSERT_TRUE(backend.waitForWebSockets(allSocketsClosed));
  EXPECT_EQ(backend.webSocketCloseCode(0), std::optional<int>(1000));
}

TEST_F(RealtimeFeedTest, ConcurrentListenerMayUnsubscribeFromItsOwnThread) {
  EventCollector heard;
  auto collect = heard.listener();
  // The listener runs on one of the client's own threads, so unsubscribe must not wait there for
  // the thread it is called from, as that wait could not end. The collector is called first, so
  // the event is recorded before the subscription goes away.
  client->subscribe(HexShardID(0, 0), [this, collect](const RegionShardEvent& event) {
    collect(event);
    client->unsubscribe(HexShardID(0, 0));
  });
  ASSERT_TRUE(heard.waitForCount(1));
  // The event is recorded before unsubscribe is called, so the test thread may get here first and
  // has to wait for the socket to close.
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.openWebSocketCount() == 0; }));
  EXPECT_EQ(client->connectionState(), SupabaseConnectionState::disconnected());
}

TEST_F(RealtimeFeedTest, PublishDeliversFirstThenPostsTheRow) {
  EventCollector heard;
  client->subscribe(HexShardID(5, -6));
  // The listener is registered with the state manager under the channel text, while the client's
  // own subscription has none, so what is heard here comes through the state manager.
  client->stateManager().subscribe(HexShardID(5, -6), "shard:5:-6", heard.listener());
  // The lower-case id goes out in capitals. The time 1797536402.75 goes out as 19:40:02, so the
  // three quarters of a second are cut off and not rounded up.
  const RegionShardEvent event(*UUID::parse("6a0c2f8e-1b2c-4d3e-8f00-112233445566"),
                               Date::fromUnixTime(1797536402.75), HexShardID(5, -6), HexCoordinate(320, -384),
                               "Tile claimed", std::string("claim"), RegionShardEvent::Payload{{"lr", "3"}});
  client->publishShardEvent(event);
  // There is no wait here: the event must have been delivered by the time publishShardEvent
  // returns.
  ASSERT_EQ(heard.events().size(), 1u);
  const auto posts = backend.requests("POST", "/rest/v1/shard_events");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].target, "/rest/v1/shard_events");
  EXPECT_FALSE(posts[0].hasHeader("Prefer"));
  EXPECT_EQ(posts[0].jsonBody(), (Json{{"id", "6A0C2F8E-1B2C-4D3E-8F00-112233445566"},
                                       {"shard_id", "shard:5:-6"},
                                       {"coord_q", 320},
                                       {"coord_r", -384},
                                       {"message", "Tile claimed"},
                                       {"event_type", "claim"},
                                       {"payload", {{"lr", "3"}}},
                                       {"created_at", "2026-12-17T19:40:02Z"}}));

  // The refused post reaches the caller as an error with the HTTP status as its code. The local
  // delivery came before the post and is not taken back, which is why two events are expected
  // after the failure.
  backend.script("POST", "/rest/v1/shard_events", {401, R"({"message":"bad key"})"});
  const RegionShardEvent bare(UUID::random(), Date(5), HexShardID(5, -6), std::nullopt, "bare", std::nullopt,
                              std::nullopt);
  try {
    client->publishShardEvent(bare);
    ADD_FAILURE();
  } catch (const SupabaseDomainError& error) {
    EXPECT_EQ(error.code(), 401);
  }
  EXPECT_EQ(heard.events().size(), 2u);
  EXPECT_EQ(client->stateManager().mockEvents().size(), 2u);
  // Empty optionals must have no key at all in the body; sending them as null would fail here.
  const Json bareBody = backend.requests("POST", "/rest/v1/shard_events").back().jsonBody();
  for (const char* key : {"coord_q", "coord_r", "event_type", "payload"}) EXPECT_FALSE(bareBody.contains(key)) << key;
}

TEST_F(RealtimeFeedTest, HistoryQueryAndTolerantRows) {
  backend.setRows("shard_events",
                  {Json{{"id", uuidText(1)}, {"shardId", "shard:2:2"}, {"message", "camel"},
                        {"createdAt", "2026-01-01 10:00:00.123456+00"}},
                   Json{{"message", "no shard"}, {"created_at", "2026-01-01T09:00:00Z"}}});
  backend.script("GET", "/rest/v1/shard_events", {200, json::dump(Json(backend.rows("shard_events")))});
  // A limit of -5 is raised to 1 in the query. The scripted reply holds two rows all the same, and
  // both are returned, so the limit is left to the server and not applied again to the reply.
  const auto rows = client->fetchShardEvents(HexShardID(2, 2), -5);
  const auto history = backend.requests("GET", "/rest/v1/shard_events").back();
  EXPECT_EQ(history.rawQuery, "shard_id=eq.shard:2:2&select=*&order=created_at.desc&limit=1");
  ASSERT_EQ(rows.size(), 2u);
  // The first row spells its shard and time in camelCase and is still read. The second names no
  // shard and falls back to shard 0:0, not to the shard that was asked for.
  EXPECT_EQ(rows[0].toRegionShardEvent().shardID, HexShardID(2, 2));
  EXPECT_EQ(rows[1].toRegionShardEvent().shardID, HexShardID(0, 0));
  EXPECT_EQ(transport->sent().back().timeoutSeconds, 8.0);

  // A row that cannot be read fails alone and is reported, by its id.
  const UnreadableRowCapture capture;
  // The first row has an id but an unreadable time, so it is reported under index 0 with that id.
  // The second has neither an id nor a time and is kept, so absent columns are tolerated where a
  // bad value is not.
  backend.script("GET", "/rest/v1/shard_events",
                 {200, R"([{"id":")" + uuidText(3) + R"(","created_at":"x"},{"message":"kept"}])"});
  const auto kept = client->fetchShardEvents(HexShardID(2, 2), 5);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].message(), "kept");
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].row.index, 0u);
  EXPECT_EQ(capture.reports()[0].row.identity, uuidText(3));
  // A reply that is not JSON still fails as a whole.
  backend.script("GET", "/rest/v1/shard_events", {200, std::string(R"([{"message":"m"}])") + '\0' + "junk"});
  // The reply begins with a complete array, followed by a NUL and more text. Reading it as a C
  // string would stop at the NUL and accept it, so the whole length has to be parsed.
  EXPECT_THROW(client->fetchShardEvents(HexShardID(2, 2), 5), JsonDecodingError);
}

}  // namespace
}  // namespace tilora::testing
