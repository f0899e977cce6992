// Asio fences its own atomics; GCC flags every such fence under
// ThreadSanitizer although the synchronisation itself is instrumented.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include "tests/support/loopback_backend.hpp"

#include <algorithm>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>

#include "core/base/postgres_timestamp.hpp"
#include "core/backend/url.hpp"

namespace tilora::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts matter because std::tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The text a filter compares a column with.
std::optional<std::string> columnText(const Json& row, const std::string& column) {
  // A missing column and a JSON null both count as no value. Strings come back without quotes and
  // other values as their JSON text, so the number 5 and the string "5" compare equal in a filter.
  auto it = row.find(column);
  if (it == row.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

// Returns -1, 0 or 1. Both texts must parse as timestamps to be compared as such, then both as
// numbers, and otherwise they are compared as text. As numbers "9" sorts before "10"; as text it
// would sort after.
int compareValues(const std::string& a, const std::string& b) {
  const auto& box = PostgresDateFormatterBox::shared();
  auto da = box.parse(a);
  auto db = box.parse(b);
  if (da && db) return *da < *db ? -1 : (*db < *da ? 1 : 0);
  char* endA = nullptr;
  char* endB = nullptr;
  const double na = std::strtod(a.c_str(), &endA);
  const double nb = std::strtod(b.c_str(), &endB);
  // An end pointer on the terminator means the whole text was a number, so "12abc" does not count.
  // Empty texts need their own check, since strtod stops at their terminator too.
  if (!a.empty() && !b.empty() && *endA == '\0' && *endB == '\0') return na < nb ? -1 : (nb < na ? 1 : 0);
  return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
}

// Splits at commas outside double quotes and drops the quotes: a,"b,c" gives a and b,c. Empty
// input gives one empty item, not an empty list.
std::vector<std::string> splitTopLevel(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ',' && !quoted) {
      out.push_back(current);
      current.clear();
      continue;
    }
    current.push_back(c);
  }
  out.push_back(current);
  return out;
}

// Tests one filter in the "operator.value" form. A null or missing column fails everything but
// "is.null", even "neq.", as a null does in SQL. An unknown operator matches no row, so a PATCH or
// DELETE that uses one changes nothing.
bool matchesCondition(const Json& row, const std::string& column, std::string_view condition) {
  const auto value = columnText(row, column);
  if (condition == "not.is.null") return value.has_value();
  if (condition == "is.null") return !value.has_value();
  if (condition.starts_with("eq.")) return value && *value == condition.substr(3);
  if (condition.starts_with("neq.")) return value && *value != condition.substr(4);
  if (condition.starts_with("in.(") && condition.ends_with(")")) {
    if (!value) return false;
    // Drops the four characters of "in.(" and the closing bracket, hence size minus 5: "in.(a,b)"
    // has 8 characters and leaves the 3 of "a,b".
    for (const auto& option : splitTopLevel(condition.substr(4, condition.size() - 5))) {
      if (option == *value) return true;
    }
    return false;
  }
  if (condition.starts_with("gte.")) return value && compareValues(*value, std::string(condition.substr(4))) >= 0;
  if (condition.starts_with("gt.")) return value && compareValues(*value, std::string(condition.substr(3))) > 0;
  if (condition.starts_with("lte.")) return value && compareValues(*value, std::string(condition.substr(4))) <= 0;
  if (condition.starts_with("lt.")) return value && compareValues(*value, std::string(condition.substr(3))) < 0;
  return false;
}

bool matchesOr(const Json& row, std::string_view expression) {
  if (!expression.starts_with("(") || !expression.ends_with(")")) return false;
  for (const auto& part : splitTopLevel(expression.substr(1, expression.size() - 2))) {
    // The first dot ends the column name, so later dots stay in the condition: "id.eq.a.b" tests
    // id against "a.b".
    const auto dot = part.find('.');
    if (dot == std::string::npos) continue;
    if (matchesCondition(row, part.substr(0, dot), std::string_view(part).substr(dot + 1))) return true;
  }
  return false;
}

// These names are skipped as filters. Without that, "limit=10" would be read as a condition on a
// column called limit and no row would match.
const std::set<std::string, std::less<>> controlParameters = {"select", "order", "limit", "on_conflict", "offset"};

// All filters must hold. A query without filters matches every row, so a PATCH or DELETE without
// one touches the whole table.
bool matchesFilters(const Json& row, const std::vector<std::pair<std::string, std::string>>& query) {
  for (const auto& [name, value] : query) {
    if (controlParameters.contains(name)) continue;
    if (name == "or") {
      if (!matchesOr(row, value)) return false;
    } else if (!matchesCondition(row, name, value)) {
      return false;
    }
  }
  return true;
}

std::string missingTableBody(const std::string& table) {
  Json body = {{"code", "PGRST205"},
               {"details", nullptr},
               {"hint", nullptr},
               {"message", "Could not find the table 'public." + table + "' in the schema cache"}};
  return body.dump();
}

}  // namespace

// Header names are compared without regard to case, as HTTP requires, and the first match wins.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

// Names must match exactly and the first one wins. A parameter sent without a value gives an empty
// string; only an absent one gives nullopt.
std::optional<std::string> RecordedRequest::queryValue(std::string_view name) const {
  for (const auto& [key, value] : query) {
    if (key == name) return value;
  }
  return std::nullopt;
}

// Throws if the recorded body is not valid JSON, an empty body included.
Json RecordedRequest::jsonBody() const { return Json::parse(body); }

// The constructor creates each of these tables empty, so reading one answers "[]" where an unknown
// table answers 404.
const std::vector<std::string>& LoopbackBackend::standardTables() {
  static const std::vector<std::string> tables = {
      "hex_tiles",          "players",        "shard_events",     "diplomatic_relations", "trade_routes",
      "allied_troop_loans", "tile_trade_offers", "world_shards",  "raider_camps",         "raider_patrols",
      "action_idempotency_log", "hex_shards"};
  return tables;
}

struct WebSocketSession;

// State shared by the test's threads and the one server thread. The mutex guards the plain data
// from recorded to readsWebSockets, and changed signals news to the waiting tests. The coroutines
// release the mutex before each co_await; holding it there would block the server thread itself
// once another handler wanted it.
struct LoopbackBackend::Impl {
  // Declared first so that it is destroyed last: the acceptor and the sessions' sockets and timers
  // belong to it.
  asio::io_context ioc;
  tcp::acceptor acceptor{ioc};
  std::uint16_t port = 0;
  std::thread thread;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<RecordedRequest> recorded;
  struct Script {
    std::string method;
    std::string path;
    ScriptedReply reply;
    // Uses left. A negative count is never reduced, so such a script answers for as long as it
    // stays registered.
    int remaining;
  };
  std::vector<Script> scripts;
  std::map<std::string, std::vector<Json>> tables;
  std::map<std::string, std::function<void(Json&)>> insertDefaults;
  bool emptyReads = false;
  std::vector<std::pair<std::string, std::string>> hiddenFromReads;
  std::vector<std::pair<std::string, Json>> refusedWrites;
  // What tests may see of one connection. Records are never removed, so an index into sockets
  // stays the connection's number after it closes.
  struct SocketRecord {
    std::string target;
    std::vector<std::string> frames;
    std::optional<int> closeCode;
    bool open = true;
  };
  std::vector<SocketRecord> sockets;
  bool repliesToJoins = true;
  bool repliesToHeartbeats = true;
  bool readsWebSockets = true;
  // Only touched on the server's thread.
  std::vector<std::shared_ptr<WebSocketSession>> sessions;

  void notify() { changed.notify_all(); }

  // The caller must hold the mutex. The first script for the method and path wins, so a second one
  // for the same path takes over only when the first is used up: with counts 2 and 1, the third
  // request gets the second reply.
  std::optional<ScriptedReply> takeScript(const std::string& method, const std::string& path) {
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
      if (it->method == method && it->path == path) {
        // Copied before the count is reduced, because erasing the script destroys its reply.
        ScriptedReply reply = it->reply;
        if (it->remaining > 0 && --it->remaining == 0) scripts.erase(it);
        return reply;
      }
    }
    return std::nullopt;
  }

  ScriptedReply answerTable(const RecordedRequest& request, const std::string& table);
  ScriptedReply answer(const RecordedRequest& request);
};

// One WebSocket, touched only on the server thread. The reading coroutine and everyone who pushes
// put messages in outbox, and a single writing coroutine sends them, because a Beast stream allows
// just one write at a time.
struct WebSocketSession : std::enable_shared_from_this<WebSocketSession> {
  WebSocketSession(tcp::socket socket, std::size_t index_)
      : ws(std::move(socket)), index(index_), wake(ws.get_executor()) {
    // The timer serves as a signal, not a clock: it never expires by itself, and cancelling it
    // wakes the writer.
    wake.expires_at(asio::steady_timer::time_point::max());
  }
  websocket::stream<beast::tcp_stream> ws;
  std::size_t index;
  asio::steady_timer wake;
  std::deque<std::pair<std::string, bool>> outbox;
  bool closeRequested = false;
  bool ended = false;

  // If the writer is busy sending, the cancel wakes nobody, but nothing is lost: the writer looks
  // at outbox again before it next waits.
  void send(std::string message, bool binary) {
    outbox.emplace_back(std::move(message), binary);
    wake.cancel();
  }
  void requestClose() {
    closeRequested = true;
    wake.cancel();
  }
  // Cuts the TCP connection without a WebSocket close frame, as a lost network would. ended is set
  // first so that the writer stops even with messages still queued.
  void drop() {
    ended = true;
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws).close();
    wake.cancel();
  }
};

namespace {

using Impl = LoopbackBackend::Impl;

asio::awaitable<void> writeWebSocket(Impl* self, std::shared_ptr<WebSocketSession> session) {
  (void)self;
  while (!session->ended) {
    while (!session->outbox.empty() && !session->ended) {
      // The pair is copied into the coroutine, so the bytes stay alive until async_write has
      // finished, whatever happens to outbox meanwhile.
      auto [message, binary] = session->outbox.front();
      session->outbox.pop_front();
      session->ws.binary(binary);
      auto [ec, n] = co_await session->ws.async_write(asio::buffer(message), asio::as_tuple(asio::use_awaitable));
      (void)n;
      if (ec) co_return;
    }
    if (session->ended) co_return;
    // Checked only once outbox is empty, so messages queued before the close request still go out
    // ahead of the close frame.
    if (session->closeRequested) {
      auto [ec] = co_await session->ws.async_close(websocket::close_code::normal, asio::as_tuple(asio::use_awaitable));
      (void)ec;
      co_return;
    }
    // Nothing suspends between the checks above and this wait, and everything runs on one thread,
    // so no wake-up can slip in between.
    session->wake.expires_at(asio::steady_timer::time_point::max());
    auto [ec] = co_await session->wake.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
  }
}

asio::awaitable<void> serveWebSocket(Impl* self, tcp::socket socket,
                                     http::request<http::string_body> upgrade) {
  std::size_t index = 0;
  {
    std::lock_guard lock(self->mutex);
    index = self->sockets.size();
    // Recorded before the handshake, so the connection count includes a handshake that then fails.
    self->sockets.push_back({std::string(upgrade.target()), {}, std::nullopt, true});
  }
  auto session = std::make_shared<WebSocketSession>(std::move(socket), index);
  // Listed before the handshake ends. A message pushed this early waits in outbox until the writer
  // starts.
  self->sessions.push_back(session);
  bool reads = true;
  {
    std::lock_guard lock(self->mutex);
    reads = self->readsWebSockets;
  }
  // The upgrade request has already been read from the socket, so it is handed over here; waiting
  // for it on the stream would never end.
  auto [acceptError] = co_await session->ws.async_accept(upgrade, asio::as_tuple(asio::use_awaitable));
  if (!acceptError && !reads) {
    // Holds the connection open, unread, until the server goes away.
    self->notify();
    asio::steady_timer never(self->ioc);
    never.expires_at(asio::steady_timer::time_point::max());
    auto [ec] = co_await never.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
    co_return;
  }
  if (!acceptError) {
    self->notify();
    asio::co_spawn(self->ioc, writeWebSocket(self, session), asio::detached);
    beast::flat_buffer buffer;
    while (true) {
      buffer.clear();
      auto [ec, n] = co_await session->ws.async_read(buffer, asio::as_tuple(asio::use_awaitable));
      (void)n;
      if (ec) break;
      // Binary frames are neither recorded nor answered.
      if (!session->ws.got_text()) continue;
      std::string text = beast::buffers_to_string(buffer.data());
      bool replyToJoin = false;
      bool replyToHeartbeat = false;
      {
        std::lock_guard lock(self->mutex);
        self->sockets[index].frames.push_back(text);
        // The switches are copied under the lock for each frame, so changing one also affects
        // connections that are already open.
        replyToJoin = self->repliesToJoins;
        replyToHeartbeat = self->repliesToHeartbeats;
      }
      // Parsed without exceptions: text that is not a JSON object gives an empty event name and so
      // no reply, yet its frame stays recorded.
      const Json frame = Json::parse(text, nullptr, false);
      const std::string event = frame.is_object() ? frame.value("event", "") : "";
      if ((replyToJoin && event == "phx_join") || (replyToHeartbeat && event == "heartbeat")) {
        // Repeats the request's ref and topic, by which a Phoenix client matches the reply to its
        // join or heartbeat.
        Json answer = {{"event", "phx_reply"},
                       {"payload", {{"response", Json::object()}, {"status", "ok"}}},
                       {"ref", frame.value("ref", "")},
                       {"topic", frame.value("topic", "")}};
        session->send(answer.dump(), false);
      }
      self->notify();
    }
  }
  {
    std::lock_guard lock(self->mutex);
    self->sockets[index].open = false;
    // A code exists only if the other side sent a close frame. After a dropped connection
    // closeCode stays empty.
    if (session->ws.reason().code != websocket::close_code::none) {
      self->sockets[index].closeCode = static_cast<int>(session->ws.reason().code);
    }
  }
  session->ended = true;
  // Wakes the writer so that it sees ended and returns; otherwise it would wait on and keep the
  // session alive.
  session->wake.cancel();
  std::erase(self->sessions, session);
  self->notify();
}

http::response<http::string_body> makeResponse(const ScriptedReply& reply, unsigned version) {
  http::response<http::string_body> response{static_cast<http::status>(reply.status), version};
  response.set(http::field::server, "tilora-loopback");
  if (!reply.contentType.empty()) response.set(http::field::content_type, reply.contentType);
  response.body() = reply.body;
  // One request per connection: the client is told not to reuse it, and serveConnection reads no
  // second one.
  response.keep_alive(false);
  response.prepare_payload();
  // Must follow prepare_payload, which sets a Content-Length and would undo the chunked encoding.
  if (reply.chunked) response.chunked(true);
  return response;
}

// Serves one connection from the first byte to the last: read the request, hand over a WebSocket
// upgrade or record the request, choose the answer, then delay, drop or send it.
asio::awaitable<void> serveConnection(Impl* self, tcp::socket socket) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  auto [readError, n] = co_await http::async_read(stream, buffer, request, asio::as_tuple(asio::use_awaitable));
  (void)n;
  if (readError) co_return;

  const std::string target(request.target());
  const auto question = target.find('?');
  const std::string path = target.substr(0, question);
  // An upgrade on this path appears among the sockets only; requests() does not list it.
  if (websocket::is_upgrade(request) && path == "/realtime/v1/websocket") {
    co_await serveWebSocket(self, stream.release_socket(), std::move(request));
    co_return;
  }

  RecordedRequest recorded;
  recorded.method = std::string(request.method_string());
  recorded.target = target;
  recorded.path = path;
  if (question != std::string::npos) {
    recorded.rawQuery = target.substr(question + 1);
    URLComponents parts;
    parts.query = recorded.rawQuery;
    for (const auto& item : parts.queryItems()) recorded.query.emplace_back(item.name, item.value.value_or(""));
  }
  for (const auto& field : request) {
    recorded.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
  }
  recorded.body = request.body();

  ScriptedReply reply;
  {
    std::lock_guard lock(self->mutex);
    // Recording and answering share one lock, so a test that sees a request in the list also finds
    // its effect on the tables.
    self->recorded.push_back(recorded);
    reply = self->answer(recorded);
  }
  self->notify();

  // Waiting on a timer leaves the server thread free, so other connections are served during the
  // delay.
  if (reply.delay.count() > 0) {
    asio::steady_timer timer(self->ioc);
    timer.expires_after(reply.delay);
    co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
  }
  // The request was recorded and its delay has passed, but the client gets a closed connection and
  // no status line.
  if (reply.dropConnection) {
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream.close();
    co_return;
  }
  auto response = makeResponse(reply, request.version());
  auto [writeError, written] = co_await http::async_write(stream, response, asio::as_tuple(asio::use_awaitable));
  (void)written;
  (void)writeError;
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> acceptLoop(Impl* self) {
  while (true) {
    auto [ec, socket] = co_await self->acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    if (ec) co_return;
    // Each connection runs in its own coroutine, so a stalled one does not hold up the next
    // accept.
    asio::co_spawn(self->ioc, serveConnection(self, std::move(socket)), asio::detached);
  }
}

}  // namespace

// The caller holds the mutex. A script is looked up before anything else, so it can override a
// table or answer a path outside the REST prefix. Unscripted rpc calls get 404, as there are no
// functions.
ScriptedReply Impl::answer(const RecordedRequest& request) {
  if (auto scripted = takeScript(request.method, request.path)) return *scripted;
  constexpr std::string_view restPrefix = "/rest/v1/";
  if (!request.path.starts_with(restPrefix)) return {404, "not found", "text/plain"};
  const std::string rest = request.path.substr(restPrefix.size());
  if (rest.starts_with("rpc/")) {
    Json body = {{"code", "PGRST202"}, {"message", "Could not find the function public." + rest.substr(4)}};
    return {404, body.dump()};
  }
  return answerTable(request, rest);
}

// Plays a small PostgREST over the rows in memory. The caller must hold the mutex, since rows
// refers straight into tables.
ScriptedReply Impl::answerTable(const RecordedRequest& request, const std::string& table) {
  auto found = tables.find(table);
  if (found == tables.end()) return {404, missingTableBody(table)};
  std::vector<Json>& rows = found->second;

  if (request.method == "GET") {
    std::vector<Json> selected;
    if (emptyReads) return {200, "[]"};
    // Only string columns can hide a row. The row stays in the table, so PATCH, DELETE and a
    // merging POST still reach it.
    const auto hidden = [&](const Json& row) {
      return std::any_of(hiddenFromReads.begin(), hiddenFromReads.end(), [&](const auto& rule) {
        return row.contains(rule.first) && row[rule.first].is_string() && row[rule.first] == rule.second;
      });
    };
    for (const auto& row : rows) {
      if (matchesFilters(row, request.query) && !hidden(row)) selected.push_back(row);
    }
    if (auto order = request.queryValue("order")) {
      // Turns "level.desc,name" into (level, descending) and (name, ascending).
      std::vector<std::pair<std::string, bool>> keys;
      for (const auto& part : splitTopLevel(*order)) {
        const auto dot = part.rfind('.');
        keys.emplace_back(part.substr(0, dot), dot != std::string::npos && part.substr(dot + 1) == "desc");
      }
      // The stable sort keeps rows that tie on every key in table order. A missing column sorts as
      // an empty text.
      std::stable_sort(selected.begin(), selected.end(), [&](const Json& a, const Json& b) {
        for (const auto& [column, descending] : keys) {
          const auto ta = columnText(a, column).value_or("");
          const auto tb = columnText(b, column).value_or("");
          const int c = compareValues(ta, tb);
          if (c != 0) return descending ? c > 0 : c < 0;
        }
        return false;
      });
    }
    if (auto limit = request.queryValue("limit")) {
      // A negative limit is raised to 0 before the cast, which would otherwise turn -1 into a huge
      // count.
      const auto count = static_cast<std::size_t>(std::max(0L, std::stol(*limit)));
      if (selected.size() > count) selected.resize(count);
    }
    // Columns are picked last, so a read can sort by a column it does not return. A selected
    // column the row lacks is left out, not set to null.
    if (auto select = request.queryValue("select"); select && *select != "*") {
      const auto columns = splitTopLevel(*select);
      for (auto& row : selected) {
        Json projected = Json::object();
        for (const auto& column : columns) {
          if (row.contains(column)) projected[column] = row[column];
        }
        row = std::move(projected);
      }
    }
    return {200, Json(selected).dump()};
  }

  if (request.method == "POST") {
    const Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) return {400, R"({"code":"PGRST102","message":"Empty or invalid json"})"};
    const std::vector<Json> incoming = body.is_array() ? body.get<std::vector<Json>>() : std::vector<Json>{body};
    // The whole batch is checked before any row is stored, so one refused row means none is
    // written.
    for (const auto& row : incoming) {
      for (const auto& [column, value] : refusedWrites) {
        if (row.is_object() && row.contains(column) && row[column] == value) {
          return {422, R"({"code":"23514","message":"new row violates check constraint"})"};
        }
      }
    }
    const auto conflict = request.queryValue("on_conflict");
    for (const auto& row : incoming) {
      bool merged = false;
      if (conflict && row.contains(*conflict)) {
        for (auto& existing : rows) {
          if (existing.contains(*conflict) && existing[*conflict] == row[*conflict]) {
            // Only the columns sent are overwritten: {"id":1,"a":1,"b":2} merged with
            // {"id":1,"b":3} on id keeps a and gets b as 3.
            for (auto it = row.begin(); it != row.end(); ++it) existing[it.key()] = it.value();
            merged = true;
            break;
          }
        }
      }
      if (!merged) {
        rows.push_back(row);
        // Only new rows get defaults, not merged ones. The callback runs with the mutex held, so
        // calling a locking method of the backend from it would deadlock.
        if (auto fill = insertDefaults.find(table); fill != insertDefaults.end()) fill->second(rows.back());
      }
    }
    return {201, ""};
  }

  if (request.method == "PATCH") {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object()) return {400, R"({"code":"PGRST102","message":"Empty or invalid json"})"};
    for (auto& row : rows) {
      if (!matchesFilters(row, request.query)) continue;
      for (auto it = body.begin(); it != body.end(); ++it) row[it.key()] = it.value();
    }
    // The answer is 204 even when no row matched, so the status does not tell a client whether
    // anything changed.
    return {204, ""};
  }

  if (request.method == "DELETE") {
    std::erase_if(rows, [&](const Json& row) { return matchesFilters(row, request.query); });
    return {204, ""};
  }
  return {405, "method not allowed", "text/plain"};
}

LoopbackBackend::LoopbackBackend() : impl_(std::make_unique<Impl>()) {
  for (const auto& table : standardTables()) impl_->tables[table];
  // Port 0 lets the system choose a free port, so several backends can run side by side; the real
  // number is read back after binding.
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->port = impl_->acceptor.local_endpoint().port();
  // Spawned before the thread starts, because ioc.run() returns at once when it has no work. The
  // pending accept then keeps it running.
  asio::co_spawn(impl_->ioc, acceptLoop(impl_.get()), asio::detached);
  impl_->thread = std::thread([impl = impl_.get()] { impl->ioc.run(); });
}

LoopbackBackend::~LoopbackBackend() {
  // Pending connections are cut when the io_context destroys their handlers.
  impl_->ioc.stop();
  // The thread must end before impl_ is destroyed, since its coroutines hold raw pointers to it.
  impl_->thread.join();
}

std::uint16_t LoopbackBackend::port() const { return impl_->port; }

std::string LoopbackBackend::baseURL() const {
  std::string out = "http://127.0.0.1:";
  out.append(std::to_string(impl_->port));
  return out;
}

// The path is compared without the query string. Scripts for the same method and path queue up in
// the order added.
void LoopbackBackend::script(std::string method, std::string path, ScriptedReply reply, int times) {
  std::lock_guard lock(impl_->mutex);
  impl_->scripts.push_back({std::move(method), std::move(path), std::move(reply), times});
}

void LoopbackBackend::clearScripts() {
  std::lock_guard lock(impl_->mutex);
  impl_->scripts.clear();
}

void LoopbackBackend::createTable(const std::string& table) {
  std::lock_guard lock(impl_->mutex);
  // Indexing creates the table if it is absent and leaves the rows of an existing one alone.
  impl_->tables[table];
}

void LoopbackBackend::dropTable(const std::string& table) {
  std::lock_guard lock(impl_->mutex);
  impl_->tables.erase(table);
}

void LoopbackBackend::setRows(const std::string& table, std::vector<Json> rows) {
  std::lock_guard lock(impl_->mutex);
  impl_->tables[table] = std::move(rows);
}

void LoopbackBackend::setEmptyReads(bool empty) {
  std::lock_guard lock(impl_->mutex);
  impl_->emptyReads = empty;
}

void LoopbackBackend::hideFromReads(std::string column, std::string value) {
  std::lock_guard lock(impl_->mutex);
  impl_->hiddenFromReads.emplace_back(std::move(column), std::move(value));
}

void LoopbackBackend::refuseWritesHolding(std::string column, Json value) {
  std::lock_guard lock(impl_->mutex);
  impl_->refusedWrites.emplace_back(std::move(column), std::move(value));
}

void LoopbackBackend::setInsertDefaults(const std::string& table, std::function<void(Json& row)> fill) {
  std::lock_guard lock(impl_->mutex);
  impl_->insertDefaults[table] = std::move(fill);
}

// An unknown table gives an empty list, just like a table without rows.
std::vector<Json> LoopbackBackend::rows(const std::string& table) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->tables.find(table);
  return it == impl_->tables.end() ? std::vector<Json>{} : it->second;
}

std::vector<RecordedRequest> LoopbackBackend::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

std::vector<RecordedRequest> LoopbackBackend::requests(std::string_view method, std::string_view path) const {
  std::vector<RecordedRequest> out;
  // requests() takes the lock and returns a copy. Locking here as well would deadlock, and moving
  // out of the copy leaves the record intact.
  for (auto& request : requests()) {
    if (request.method == method && request.path == path) out.push_back(std::move(request));
  }
  return out;
}

void LoopbackBackend::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  // Clearing also restarts the count that waitForRequests predicates see.
  impl_->recorded.clear();
}

bool LoopbackBackend::waitForRequests(const std::function<bool(const std::vector<RecordedRequest>&)>& done,
                                      std::chrono::milliseconds timeout) const {
  // done runs with the mutex held, so it must judge by the list it is given and not call the
  // backend's locking getters.
  std::unique_lock lock(impl_->mutex);
  return impl_->changed.wait_for(lock, timeout, [&] { return done(impl_->recorded); });
}

std::size_t LoopbackBackend::webSocketConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->sockets.size();
}

std::size_t LoopbackBackend::openWebSocketCount() const {
  std::lock_guard lock(impl_->mutex);
  return static_cast<std::size_t>(
      std::count_if(impl_->sockets.begin(), impl_->sockets.end(), [](const auto& s) { return s.open; }));
}

std::vector<std::string> LoopbackBackend::webSocketTargets() const {
  std::lock_guard lock(impl_->mutex);
  std::vector<std::string> out;
  for (const auto& socket : impl_->sockets) out.push_back(socket.target);
  return out;
}

std::vector<std::string> LoopbackBackend::webSocketFrames(std::size_t connection) const {
  std::lock_guard lock(impl_->mutex);
  if (connection >= impl_->sockets.size()) return {};
  return impl_->sockets[connection].frames;
}

std::optional<int> LoopbackBackend::webSocketCloseCode(std::size_t connection) const {
  std::lock_guard lock(impl_->mutex);
  if (connection >= impl_->sockets.size()) return std::nullopt;
  return impl_->sockets[connection].closeCode;
}

bool LoopbackBackend::waitForWebSockets(const std::function<bool(const LoopbackBackend&)>& done,
                                        std::chrono::milliseconds timeout) const {
  // The predicate reads through the locking getters, so it is polled on
  // every change notification rather than evaluated under the lock.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (done(*this)) return true;
    std::unique_lock lock(impl_->mutex);
    // A change may come after done has looked and before this wait begins, and its notification is
    // then missed. Slices of at most 20 ms bound how long that goes unnoticed.
    if (impl_->changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                               std::chrono::milliseconds(20))) ==
            std::cv_status::timeout &&
        std::chrono::steady_clock::now() >= deadline) {
      // Released before the last check because done takes the same lock through the getters.
      lock.unlock();
      return done(*this);
    }
  }
}

void LoopbackBackend::pushToWebSockets(const std::string& message, bool binary) {
  // Posted because only the server thread may touch sessions. The call returns before anything is
  // sent, so a test must wait for the effect.
  asio::post(impl_->ioc, [impl = impl_.get(), message, binary] {
    for (auto& session : impl->sessions) session->send(message, binary);
  });
}

void LoopbackBackend::closeWebSockets() {
  asio::post(impl_->ioc, [impl = impl_.get()] {
    for (auto& session : impl->sessions) session->requestClose();
  });
}

void LoopbackBackend::dropWebSockets() {
  asio::post(impl_->ioc, [impl = impl_.get()] {
    // Dropping a session does not erase it here: its reader does that when it resumes later, so
    // the loop's iterators stay valid.
    for (auto& session : impl->sessions) session->drop();
  });
}

void LoopbackBackend::setRepliesToJoins(bool reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->repliesToJoins = reply;
}

void LoopbackBackend::setRepliesToHeartbeats(bool reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->repliesToHeartbeats = reply;
}

void LoopbackBackend::setReadsWebSockets(bool read) {
  std::lock_guard lock(impl_->mutex);
  // Read once as a connection is set up, so it affects later connections and not those already
  // open.
  impl_->readsWebSockets = read;
}

}  // namespace tilora::testing
