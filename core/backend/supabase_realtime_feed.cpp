// Realtime shard feed: subscriptions, the websocket of each shard, the
// polling loop over shard_events, publishing and reading shard events.
#include <algorithm>
#include <array>
#include <cctype>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"

namespace tilora {

namespace {

constexpr std::string_view syncTickName = row_keys::shardSyncTick;
// The most events one poll takes, oldest first. A longer burst is worked off over several polls:
// fifty events at distinct milliseconds take three, since each later page begins with the last
// event already seen and so brings 19 new ones.
constexpr std::string_view recentEventsLimit = "20";
// The position in this list gives the join ref, 1 to 3. The shard_events table is not among them:
// its rows reach the listeners through the polling loop, while the socket only tells that
// something changed.
constexpr std::array<std::string_view, 3> joinedTables = {row_tables::hex_tiles, row_tables::diplomatic_relations,
                                                          row_tables::world_shards};
// Heartbeat refs continue from the join refs' side of the counter: 11, 12, ...
constexpr int heartbeatRefBase = 10;

// Builds a local nudge with a fresh random id and no content of its own. It is handed to listeners
// only, neither recorded in the state nor posted to the backend.
RegionShardEvent makeSyncTick(HexShardID shard, Date now) {
  return RegionShardEvent(UUID::random(), now, shard, std::nullopt, std::string(syncTickName),
                          std::string(syncTickName), std::nullopt);
}

// Builds the Phoenix channel join that asks for the changes of one table in the public schema; the
// event "*" covers inserts, updates and deletes alike. The ref travels as text, so ref 2 is sent
// as "2".
std::string joinFrame(std::string_view table, int ref) {
  std::string topic = "realtime:public:";
  topic.append(table);
  OrderedJson change = OrderedJson::object();
  change[row_keys::event] = "*";
  change["schema"] = "public";
  change["table"] = std::string(table);
  OrderedJson frame = OrderedJson::object();
  frame[row_keys::topic] = topic;
  frame[row_keys::event] = "phx_join";
  // The nested objects come into being through the chained indexing. The explicit array call keeps
  // the single change inside a list, which is the shape this setting takes.
  frame[row_keys::payload]["config"]["postgres_changes"] = OrderedJson::array({change});
  frame[row_keys::ref] = std::to_string(ref);
  return frame.dump();
}

// A count of 1 gives the ref "11". The refs stay apart from those of the joins as long as there
// are no more than ten joined tables.
std::string heartbeatFrame(int count) {
  OrderedJson frame = OrderedJson::object();
  frame[row_keys::topic] = "phoenix";
  frame[row_keys::event] = "heartbeat";
  frame[row_keys::payload] = OrderedJson::object();
  frame[row_keys::ref] = std::to_string(heartbeatRefBase + count);
  return frame.dump();
}

// Searches the raw text instead of parsing the frame. A frame that merely mentions one of these
// words counts as well, which costs no more than a spare tick; a heartbeat reply without them is
// ignored.
bool isChangeNotification(std::string_view text) {
  return text.find("postgres_changes") != std::string_view::npos ||
         text.find("\"INSERT\"") != std::string_view::npos || text.find("\"UPDATE\"") != std::string_view::npos ||
         text.find("\"DELETE\"") != std::string_view::npos;
}

// Calls the listeners one after another on the calling thread, so a slow one holds up those behind
// it and, in the polling loop, the next poll.
void deliver(const std::vector<ShardEventListener>& listeners, const RegionShardEvent& event) {
  for (const auto& listener : listeners) {
    if (listener) listener(event);
  }
}

// Shared by the polling loop and fetchRecentShardEvents. The time comes in as finished text, so
// the cursor can work out its floor from exactly the bound that is sent. Rows that cannot be
// decoded are reported and left out by decodeArray; other failures reach the caller.
std::vector<SupabaseShardEventRow> fetchRecent(const detail::SupabaseClientCore& core, HexShardID shard,
                                               const std::string& sinceText, std::stop_token stop) {
  std::string shardFilter = "eq.";
  shardFilter.append(SupabaseGameServiceClient::realtimeChannel(shard));
  std::string createdFilter = "gte.";
  createdFilter.append(sinceText);
  const URL url = core.restURL(row_tables::shard_events, {{row_keys::shard_id, shardFilter},
                                                {row_keys::created_at, createdFilter},
                                                {"order", "created_at.asc"},
                                                {"limit", std::string(recentEventsLimit)}});
  const HTTPRequest request =
      core.makeRequest(url, "GET", SupabaseGameServiceClient::recentEventsTimeout);
  const HTTPResponse response = core.send(request, stop);
  validateHTTPResponse(response);
  return supabase_rows::decodeArray<SupabaseShardEventRow>(response.body, row_tables::shard_events);
}

// The events of the shard that were already delivered at the newest
// delivered time. The poll asks for events at or after that time (rendered
// to milliseconds), so events sharing it are not lost, and these ids keep
// the ones already seen from being delivered twice.
//
// Clients stamp their own events, so a date far ahead of this device's
// clock (a wrong clock, or a hostile peer) would make every later poll ask
// for the future and hear nothing. Such an event is delivered once, but the
// cursor does not move past this device's time plus the tolerance.
struct DeliveredCursor {
  static constexpr double aheadToleranceSeconds = 60;
  // Ids of events ahead of the cursor are kept until it passes them; this
  // bounds what a flood of future-dated events can make it hold.
  static constexpr std::size_t maxDelivered = 1000;

  Date since;
  std::vector<std::pair<UUID, Date>> delivered;

  std::string sinceText() const { return PostgresDateFormatterBox::shared().formatFractional(since); }
  bool wasDelivered(const UUID& id) const {
    return std::any_of(delivered.begin(), delivered.end(), [&](const auto& entry) { return entry.first == id; });
  }
  // Expects only rows that were not delivered before, since it adds their ids without looking for
  // duplicates. The steps build on one another: move the cursor, derive the floor from it, drop
  // the ids below the floor, then remember the new ones.
  void advance(const std::vector<SupabaseShardEventRow>& rows, Date now) {
    const Date latest = now.addingSeconds(aheadToleranceSeconds);
    for (const auto& row : rows) {
      // With the clock at 12:00:00, an event stamped 12:00:50 moves the cursor and one stamped
      // 12:05:00 does not. The maximum keeps the cursor from ever going back.
      if (row.createdAt() <= latest) since = std::max(since, row.createdAt());
    }
    // Formatting and parsing again gives the bound the next poll will really use. With the cursor
    // at 5.123456 s the text says 5.123, so an event at 5.123200 comes back in the next reply; a
    // floor at the exact cursor time would have forgotten its id and delivered it twice.
    const Date floor = PostgresDateFormatterBox::shared().parse(sinceText()).value_or(since);
    // The next poll no longer asks for events before the floor, so their ids have done their work.
    std::erase_if(delivered, [&](const auto& entry) { return entry.second < floor; });
    for (const auto& row : rows) {
      // This also keeps the ids of events too far ahead to move the cursor, which later polls will
      // return again.
      if (row.createdAt() >= floor) delivered.emplace_back(row.id(), row.createdAt());
    }
    if (delivered.size() > maxDelivered) {
      // The farthest ahead go first: the poll meets the nearest ones first.
      std::stable_sort(delivered.begin(), delivered.end(),
                       [](const auto& a, const auto& b) { return a.second < b.second; });
      delivered.resize(maxDelivered);
    }
  }
};

// Runs until it is stopped, the core is gone or the channel is no longer subscribed. It holds the
// core weakly and locks it afresh each round; the lock ends with the round, so the sleep does not
// keep the core alive.
void runPollingLoop(std::weak_ptr<detail::SupabaseClientCore> weakCore, HexShardID shard, std::stop_token stop) {
  const std::string channel = SupabaseGameServiceClient::realtimeChannel(shard);
  DeliveredCursor cursor;
  std::chrono::milliseconds interval{0};
  {
    auto core = weakCore.lock();
    if (!core) return;
    // The feed starts at the present: events from before the loop began are not replayed. The
    // interval is read once as well, so a later change of the core's setting does not reach a
    // running loop.
    cursor.since = core->clock.now();
    interval = core->pollingInterval;
  }
  if (stop.stop_requested()) return;
  while (true) {
    sleepUnlessStopped(stop, interval);
    if (stop.stop_requested()) return;
    auto core = weakCore.lock();
    if (!core || !core->state.isSubscribed(channel)) return;

    // While paused the loop goes on sleeping and the cursor stays where it is, so the first poll
    // after the pause asks for what was missed.
    if (!core->state.isPollingPaused()) {
      // Empty means the fetch failed, while an empty list means it succeeded without news.
      std::optional<std::vector<SupabaseShardEventRow>> fresh;
      try {
        std::vector<SupabaseShardEventRow> rows = fetchRecent(*core, shard, cursor.sinceText(), stop);
        // Drops the events at the cursor's own time that the inclusive time filter returned once
        // more.
        std::erase_if(rows, [&](const SupabaseShardEventRow& row) { return cursor.wasDelivered(row.id()); });
        fresh = std::move(rows);
      } catch (const std::exception&) {
        // A stop can end the request with an error; leaving here keeps a loop that is being shut
        // down from sending a last tick.
        if (stop.stop_requested()) return;
        fresh.reset();
      }
      // Taken after the fetch, so listeners added or removed during the request are respected.
      const std::vector<ShardEventListener> listeners = core->state.listeners(shard);
      if (fresh && !fresh->empty()) {
        // The cursor moves before the listeners are called. Those calls stand outside the try
        // block, so only the errors of fetching and filtering are swallowed.
        cursor.advance(*fresh, core->clock.now());
        for (const auto& row : *fresh) deliver(listeners, row.toRegionShardEvent());
      } else {
        // Nothing new, or the fetch failed: the listener still hears a tick.
        deliver(listeners, makeSyncTick(shard, core->clock.now()));
      }
    }
    if (stop.stop_requested()) return;
  }
}

}  // namespace

std::string SupabaseGameServiceClient::realtimeChannel(HexShardID shard) { return shard.id(); }

// Keeps the host of the endpoint but replaces its whole path and query. Nothing is returned when
// the endpoint cannot be taken apart, and the caller then goes without a socket.
std::optional<URL> SupabaseGameServiceClient::realtimeWebSocketURL() const {
  std::optional<URLComponents> parts = URLComponents::parse(core_->config.endpointURL.absoluteString());
  if (!parts) return std::nullopt;
  // Plain http reaches only this machine (the endpoint is checked), so only
  // there does the socket go without TLS.
  const bool plain = parts->scheme && parts->scheme->size() == 4 &&
                     std::equal(parts->scheme->begin(), parts->scheme->end(), "http", [](char a, char b) {
                       // The cast is needed because tolower is undefined for negative char values.
                       // The comparison ignores case, so "HTTP" counts as plain too.
                       return std::tolower(static_cast<unsigned char>(a)) == b;
                     });
  parts->scheme = plain ? "ws" : "wss";
  parts->path = "/realtime/v1/websocket";
  parts->setQueryItems({{"apikey", core_->config.anonKey}, {"vsn", "1.0.0"}});
  return URL::parse(parts->string());
}

// The subscription is entered before the transport starts, because the polling loop and the socket
// both ask isSubscribed and would give up on a channel not yet known.
void SupabaseGameServiceClient::subscribe(HexShardID shard, ShardEventListener handler) {
  core_->state.subscribe(shard, realtimeChannel(shard), std::move(handler));
  if (core_->config.isMockTransport || !core_->config.isRealtimeEnabled) return;
  startLiveRealtimeTransport(shard);
}

// Marks the channel as subscribed without a handler and starts neither socket nor polling.
void SupabaseGameServiceClient::subscribe(HexShardID shard) {
  core_->state.subscribe(shard, realtimeChannel(shard), std::nullopt);
}

void SupabaseGameServiceClient::unsubscribe(HexShardID shard) {
  core_->state.unsubscribe(shard, realtimeChannel(shard));
}

// Acts on the polling loops alone; the socket callback does not look at this flag, so change
// notifications still produce ticks.
void SupabaseGameServiceClient::setBackgroundPollingPaused(bool paused) { core_->state.setPollingPaused(paused); }

void SupabaseGameServiceClient::disconnectAllShards() { core_->state.stopAllNetworkLoops(); }

// Starts the socket, if an address for it can be made, and the polling loop, then hands both to
// the state. The callbacks hold the core weakly: a strong reference would close a cycle, since the
// core's state takes over the very objects that carry them.
void SupabaseGameServiceClient::startLiveRealtimeTransport(HexShardID shard) {
  std::weak_ptr<detail::SupabaseClientCore> weakCore = core_;
  std::unique_ptr<RealtimeSocket> socket;
  if (std::optional<URL> url = realtimeWebSocketURL()) {
    RealtimeSocketOptions options;
    for (std::size_t i = 0; i < joinedTables.size(); ++i) {
      options.initialFrames.push_back(joinFrame(joinedTables[i], static_cast<int>(i) + 1));
    }
    options.heartbeatInterval = core_->heartbeatInterval;
    options.heartbeatFrame = heartbeatFrame;
    options.reconnectDelay = core_->reconnectDelay;
    options.maxReconnectDelay = core_->maxReconnectDelay;
    options.onStateChange = [weakCore](RealtimeSocketState) {
      if (auto core = weakCore.lock()) core->state.noteConnectionChanged();
    };
    options.tls = core_->tls;
    const std::string channel = realtimeChannel(shard);
    options.shouldReceive = [weakCore, channel] {
      auto core = weakCore.lock();
      return core && core->state.isSubscribed(channel);
    };
    options.onText = [weakCore, shard](const std::string& text) {
      if (!isChangeNotification(text)) return;
      auto core = weakCore.lock();
      if (!core) return;
      // The changed row inside the frame is not decoded; listeners learn only that something
      // changed.
      const RegionShardEvent tick = makeSyncTick(shard, core->clock.now());
      deliver(core->state.listeners(shard), tick);
    };
    socket = RealtimeSocket::open(*url, std::move(options));
  }
  auto polling = std::make_unique<BackgroundTask>(
      [weakCore, shard](std::stop_token stop) { runPollingLoop(weakCore, shard, stop); });
  // The socket may be null here, in which case polling serves the shard alone.
  core_->state.registerNetworkLoops(shard, std::move(polling), std::move(socket));
}

// Local listeners come first and hear the event in every configuration, even when the post that
// follows fails. Errors of that post are not caught, so the caller may see one after the event was
// already delivered locally.
void SupabaseGameServiceClient::publishShardEvent(const RegionShardEvent& event) {
  deliver(core_->state.recordEventAndGetListeners(event), event);
  if (core_->config.isMockTransport || !core_->config.isRealtimeEnabled) return;
  postRemoteShardEvent(SupabaseShardEventRow(event));
}

void SupabaseGameServiceClient::postRemoteShardEvent(const SupabaseShardEventRow& row) {
  const URL url = core_->config.endpointURL.appendingPathComponent("rest/v1/shard_events");
  HTTPRequest request = makeRequest(url, "POST", writeTimeout);
  request.body = json::dump(row.toJson());
  validateHTTPResponse(send(request));
}

// Returns the newest events first, unlike the polling fetch, which goes from old to new. A limit
// of 0 or -5 is treated as 1.
std::vector<SupabaseShardEventRow> SupabaseGameServiceClient::fetchShardEvents(HexShardID shard,
                                                                               std::int64_t limit) {
  const std::int64_t effectiveLimit = limit < 1 ? 1 : limit;
  if (core_->config.isMockTransport) {
    std::vector<RegionShardEvent> events = core_->state.mockEvents();
    // Filtering has to come before the cut below, or events of other shards would use up the
    // limit.
    std::erase_if(events, [&](const RegionShardEvent& event) { return event.shardID != shard; });
    // Gives the mock the same newest-first order as the query; events with equal times keep the
    // order in which the state lists them.
    std::stable_sort(events.begin(), events.end(),
                     [](const RegionShardEvent& a, const RegionShardEvent& b) { return a.timestamp > b.timestamp; });
    if (events.size() > static_cast<std::size_t>(effectiveLimit)) {
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(effectiveLimit), events.end());
    }
    std::vector<SupabaseShardEventRow> rows;
    rows.reserve(events.size());
    for (const auto& event : events) rows.emplace_back(event);
    return rows;
  }
  std::string shardFilter = "eq.";
  shardFilter.append(realtimeChannel(shard));
  const URL url = restURL(row_tables::shard_events, {{row_keys::shard_id, shardFilter},
                                           {"select", "*"},
                                           {"order", "created_at.desc"},
                                           {"limit", std::to_string(effectiveLimit)}});
  const HTTPResponse response = send(makeRequest(url, "GET", shardTableReadTimeout));
  validateHTTPResponse(response);
  return supabase_rows::decodeArray<SupabaseShardEventRow>(response.body, row_tables::shard_events);
}

// Works without a cursor: events at `since` itself are included, and a repeated call returns the
// same ones again.
std::vector<SupabaseShardEventRow> SupabaseGameServiceClient::fetchRecentShardEvents(HexShardID shard, Date since,
                                                                                     std::stop_token stop) {
  return fetchRecent(*core_, shard, PostgresDateFormatterBox::shared().formatFractional(since), stop);
}

}  // namespace tilora
