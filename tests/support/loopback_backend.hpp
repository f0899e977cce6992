#pragma once
// A backend on the loopback interface for the backend client's tests: a REST
// interface over in-memory tables, scripted replies (errors, HTML, delays,
// dropped connections), remote procedures, and the realtime websocket. Every
// request is recorded. It listens on 127.0.0.1 on a free port and serves from
// its own thread until destroyed.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/json.hpp"

namespace tilora::testing {

struct RecordedRequest {
  std::string method;
  // The request target exactly as sent ("/rest/v1/t?a=b").
  std::string target;
  std::string path;
  // The query text as sent, without "?".
  std::string rawQuery;
  // Decoded query items in order.
  std::vector<std::pair<std::string, std::string>> query;
  // Header fields in the order received.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  std::optional<std::string> header(std::string_view name) const;
  bool hasHeader(std::string_view name) const { return header(name).has_value(); }
  std::optional<std::string> queryValue(std::string_view name) const;
  Json jsonBody() const;
};

struct ScriptedReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  // Waited before answering.
  std::chrono::milliseconds delay{0};
  // Close the connection instead of answering.
  bool dropConnection = false;
  // Send the body in chunks, without announcing its length.
  bool chunked = false;
};

class LoopbackBackend {
 public:
  // The tables the client knows, created empty.
  static const std::vector<std::string>& standardTables();

  LoopbackBackend();
  ~LoopbackBackend();
  LoopbackBackend(const LoopbackBackend&) = delete;
  LoopbackBackend& operator=(const LoopbackBackend&) = delete;

  std::uint16_t port() const;
  // "http://127.0.0.1:<port>"
  std::string baseURL() const;

  // The next `times` requests with this method and path (no query) get
  // `reply` instead of the table's answer; `times` < 0 keeps it for good.
  void script(std::string method, std::string path, ScriptedReply reply, int times = 1);
  void clearScripts();

  // Tables. A request to a table that does not exist is answered 404 with
  // the REST layer's "PGRST205" error.
  void createTable(const std::string& table);
  void dropTable(const std::string& table);
  void setRows(const std::string& table, std::vector<Json> rows);
  // Fills the columns a database would default (creation times, ids) into
  // each row a POST inserts; called on the server's thread, under its lock.
  void setInsertDefaults(const std::string& table, std::function<void(Json& row)> fill);
  std::vector<Json> rows(const std::string& table) const;
  // Two ways a project answers with valid but empty data: every table read
  // answered with an empty list while writes are still taken (a fresh,
  // wrong or row-secured project), and reads that leave out the rows whose
  // `column` holds `value` in every table (one player's rows hidden).
  void setEmptyReads(bool empty);
  void hideFromReads(std::string column, std::string value);
  // A write (POST) that holds a row whose `column` holds `value` is
  // refused whole with 422, as a constraint of the table would.
  void refuseWritesHolding(std::string column, Json value);

  // Recorded requests, oldest first (websocket upgrades excluded).
  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requests(std::string_view method, std::string_view path) const;
  void clearRequests();
  // Waits until `done` holds for the recorded requests or the time-out passes.
  bool waitForRequests(const std::function<bool(const std::vector<RecordedRequest>&)>& done,
                       std::chrono::milliseconds timeout = std::chrono::minutes(3)) const;

  // Realtime websocket at "/realtime/v1/websocket". Connections are numbered
  // from 0 in the order they were accepted.
  std::size_t webSocketConnectionCount() const;
  std::size_t openWebSocketCount() const;
  std::vector<std::string> webSocketTargets() const;
  // Text frames received on one connection, in order.
  std::vector<std::string> webSocketFrames(std::size_t connection) const;
  // Close code the client sent on that connection, when it closed it.
  std::optional<int> webSocketCloseCode(std::size_t connection) const;
  bool waitForWebSockets(const std::function<bool(const LoopbackBackend&)>& done,
                         std::chrono::milliseconds timeout = std::chrono::minutes(3)) const;
  // Sends a message on every open connection.
  void pushToWebSockets(const std::string& message, bool binary = false);
  // Closing handshake with code 1000 from the server side.
  void closeWebSockets();
  // Cuts every connection without a closing handshake.
  void dropWebSockets();
  // Whether join frames are answered with a "phx_reply" (on by default).
  void setRepliesToJoins(bool reply);
  // Whether heartbeat frames are answered with a "phx_reply" (on by
  // default, as the realtime service does).
  void setRepliesToHeartbeats(bool reply);
  // Whether connections accepted from now on are read at all (on by
  // default). A connection that is not read records no frames and lets the
  // client's writes back up.
  void setReadsWebSockets(bool read);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tilora::testing
