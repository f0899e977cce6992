// Asio fences its own atomics; GCC flags every such fence under
// ThreadSanitizer although the synchronisation itself is instrumented.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include "core/backend/realtime_socket.hpp"

#include <algorithm>
#include <atomic>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace tilora {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Keeps one websocket going on a thread of its own: `run` makes one attempt after another through
// `runSession` and waits out the back-off in between. While a connection is up, three coroutines
// share this state without locks, because they all run on the single thread that drives the
// io_context: the write loop drains the outbox, the heartbeat loop adds to it and watches the
// peer, and the read loop decides when the session is over. Other threads read the atomics or post
// work to that thread. Closing sets `closeRequested`, wakes whatever is waiting and leaves it to
// `run` to reach `finish`.
struct RealtimeSocket::Impl : std::enable_shared_from_this<RealtimeSocket::Impl> {
  Impl(URL url_, RealtimeSocketOptions options_)
      : url(std::move(url_)),
        options(std::move(options_)),
        wakeWriter(ioc),
        heartbeatTimer(ioc),
        closeDeadline(ioc),
        reconnectTimer(ioc) {
    // With no expiry in reach, a wait on this timer ends through a cancel, which turns it into a
    // wake-up signal for the writer.
    wakeWriter.expires_at(asio::steady_timer::time_point::max());
  }

  URL url;
  RealtimeSocketOptions options;
  // Declared before the io_context so that it outlives every stream using it.
  std::optional<asio::ssl::context> tlsContext;
  asio::io_context ioc;
  // Everything below up to the atomics is touched only on the socket's thread.
  asio::steady_timer wakeWriter;
  asio::steady_timer heartbeatTimer;
  asio::steady_timer closeDeadline;
  asio::steady_timer reconnectTimer;
  // Holds the initial frames and at most one heartbeat: a heartbeat is only
  // queued once everything before it has gone out.
  std::deque<std::string> outbox;
  // The number of the current connection attempt; the loops of an earlier
  // connection see a different number and stop.
  int session = 0;
  bool sessionLive = false;
  // Never cleared once set: `run` makes no further attempt, and an error that arrives afterwards
  // is not recorded as a failure.
  bool closeRequested = false;
  bool ended = false;
  bool writing = false;
  int heartbeatCount = 0;
  // Beats since the peer's last message, including beats that were held back because of a stalled
  // write.
  int unansweredBeats = 0;
  int stalledBeats = 0;
  std::optional<RealtimeSocketFailure> sessionFailure;
  // Closes the socket of the current attempt; empty between attempts.
  std::function<void()> abortConnection;

  std::atomic<RealtimeSocketState> publicState{RealtimeSocketState::connecting};
  // -1 means no failure so far; any other value is a RealtimeSocketFailure, whose values start at
  // 0.
  std::atomic<int> failure{-1};
  std::jthread thread;
  std::atomic<bool> finished{false};

  // The loops ask this again after each wait, since the session may have ended or been replaced
  // while they were suspended.
  bool isCurrent(int s) const { return !ended && sessionLive && session == s; }

  void setState(RealtimeSocketState next) {
    // The exchange publishes the state before the callback runs. A repeated state gives no
    // callback, so a second failed attempt in a row stays `disconnected` silently.
    if (publicState.exchange(next) != next && options.onStateChange) options.onStateChange(next);
  }

  // Cuts the current connection for a reason of our own; the read side then
  // ends the session and a reconnect follows.
  void endSession(RealtimeSocketFailure why) {
    // Recorded before the cut, because the cut makes the pending read fail with an error that says
    // nothing about the reason.
    sessionFailure = why;
    if (abortConnection) abortConnection();
  }

  // Must run on the socket's thread. A live session closes through its writer, which wakes, sends
  // what is queued and then starts the closing handshake; a pending back-off ends at once.
  void requestClose() {
    if (closeRequested || ended) return;
    closeRequested = true;
    wakeWriter.cancel();
    reconnectTimer.cancel();
    heartbeatTimer.cancel();
    // A peer that does not answer the closing handshake is cut off.
    closeDeadline.expires_after(std::chrono::seconds(2));
    closeDeadline.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && self->abortConnection) self->abortConnection();
    });
    // Before the session is live there is no writer to send a close frame, so the attempt itself
    // is cut.
    if (!sessionLive && abortConnection) abortConnection();
  }

  // Cancels every timer, since a pending wait would keep the io_context, and with it the thread,
  // running.
  void finish() {
    ended = true;
    heartbeatTimer.cancel();
    wakeWriter.cancel();
    closeDeadline.cancel();
    reconnectTimer.cancel();
    setState(RealtimeSocketState::ended);
  }
};

std::string_view describe(RealtimeSocketFailure failure) {
  switch (failure) {
    case RealtimeSocketFailure::badAddress:
      return "the realtime address is not a websocket address";
    case RealtimeSocketFailure::connectFailed:
      return "the realtime server could not be reached";
    case RealtimeSocketFailure::closedByServer:
      return "the realtime server closed the connection";
    case RealtimeSocketFailure::connectionLost:
      return "the realtime connection was lost";
    case RealtimeSocketFailure::heartbeatTimeout:
      return "the realtime server stopped answering";
    case RealtimeSocketFailure::peerNotReading:
      return "the realtime server stopped reading";
    case RealtimeSocketFailure::messageTooLarge:
      return "the realtime server sent a message that is too long";
  }
  return "unknown";
}

// With a base of 1000 ms and a cap of 30000 ms, attempts 0 to 5 wait 1000, 2000, 4000, 8000, 16000
// and 30000 ms. Comparing with half the ceiling before doubling avoids overflow, and a base of
// zero or less counts as 1 ms. A cap below the base is raised to the base.
std::chrono::milliseconds realtimeReconnectDelay(int attempt, std::chrono::milliseconds base,
                                                 std::chrono::milliseconds cap) {
  const auto floor = std::max(base, std::chrono::milliseconds(1));
  const auto ceiling = std::max(cap, floor);
  std::chrono::milliseconds delay = floor;
  for (int i = 0; i < attempt && delay < ceiling; ++i) delay = delay > ceiling / 2 ? ceiling : delay * 2;
  return std::min(delay, ceiling);
}

namespace {

using Impl = RealtimeSocket::Impl;

// Sends one frame at a time, as the websocket stream allows a single write in progress. It is the
// sole sender of frames and of the close, so a close goes out after the frames already queued.
template <class Stream>
asio::awaitable<void> writeLoop(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws, int session) {
  while (self->isCurrent(session)) {
    while (!self->outbox.empty() && self->isCurrent(session)) {
      // Moved into the coroutine's own frame, because the buffer must stay valid until the write
      // completes.
      std::string frame = std::move(self->outbox.front());
      self->outbox.pop_front();
      ws->text(true);
      self->writing = true;
      auto [ec, written] = co_await ws->async_write(asio::buffer(frame), asio::as_tuple(asio::use_awaitable));
      (void)written;
      // A write left over from an earlier connection may complete after the next attempt has begun
      // and must not clear that one's flag.
      if (self->session == session) self->writing = false;
      if (ec) co_return;  // send failures are not reported; the read side ends the connection
    }
    if (!self->isCurrent(session)) co_return;
    if (self->closeRequested) {
      auto [ec] = co_await ws->async_close(websocket::close_code::normal, asio::as_tuple(asio::use_awaitable));
      (void)ec;
      co_return;
    }
    // Nothing else runs on this thread between the checks above and the wait, so a frame queued
    // later always finds the writer waiting and its cancel is not lost.
    self->wakeWriter.expires_at(asio::steady_timer::time_point::max());
    auto [ec] = co_await self->wakeWriter.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
  }
}

// Also the connection's watchdog: a peer that sends nothing for the allowed
// number of heartbeats, or leaves our frames unsent that long, is cut off.
asio::awaitable<void> heartbeatLoop(std::shared_ptr<Impl> self, int session) {
  // Without an interval or a frame to send, the loop ends here and the connection has no watchdog.
  if (self->options.heartbeatInterval.count() <= 0 || !self->options.heartbeatFrame) co_return;
  const int allowed = std::max(1, self->options.maxMissedHeartbeats);
  while (self->isCurrent(session) && !self->closeRequested) {
    self->heartbeatTimer.expires_after(self->options.heartbeatInterval);
    auto [ec] = co_await self->heartbeatTimer.async_wait(asio::as_tuple(asio::use_awaitable));
    if (!self->isCurrent(session) || self->closeRequested) co_return;
    if (ec && ec != asio::error::operation_aborted) co_return;
    if (ec) continue;
    // Example with 2 allowed beats and 25 s between them: a silent peer that still reads gets
    // beats at 25 s and 50 s and is cut at 75 s. A write stuck from the start is counted at 25 s
    // and cut at 50 s, as `peerNotReading`, since that test comes first.
    const bool stalled = self->writing || !self->outbox.empty();
    self->stalledBeats = stalled ? self->stalledBeats + 1 : 0;
    if (self->stalledBeats >= allowed) {
      self->endSession(RealtimeSocketFailure::peerNotReading);
      co_return;
    }
    if (self->unansweredBeats >= allowed) {
      self->endSession(RealtimeSocketFailure::heartbeatTimeout);
      co_return;
    }
    // A heartbeat waits for the frames before it; it is never queued behind
    // a stalled write, so the queue cannot grow while the peer does not read.
    if (!stalled) {
      ++self->heartbeatCount;
      self->outbox.push_back(self->options.heartbeatFrame(self->heartbeatCount));
      self->wakeWriter.cancel();
    }
    // Counted even when no beat was sent, so the silence is measured in intervals.
    ++self->unansweredBeats;
  }
}

template <class Stream>
asio::awaitable<beast::error_code> readLoop(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws) {
  beast::flat_buffer buffer;
  while (!self->ended) {
    // Unsubscribed: close normally and keep reading until the peer's close
    // frame (or the deadline) ends the read; leaving here would cut the
    // connection without a closing handshake.
    const bool receiving = !self->options.shouldReceive || self->options.shouldReceive();
    if (!receiving) self->requestClose();
    buffer.clear();
    auto [ec, read] = co_await ws->async_read(buffer, asio::as_tuple(asio::use_awaitable));
    (void)read;
    if (ec) co_return ec;
    // Any message at all shows the peer is alive.
    self->unansweredBeats = 0;
    // The question was asked before the read began, so a message that was already being waited for
    // when the answer turned false is still delivered; later ones are read and dropped.
    if (!receiving) continue;
    if (ws->got_text() && self->options.onText) {
      self->options.onText(beast::buffers_to_string(buffer.data()));
    }
  }
  co_return beast::error_code{};
}

struct Endpoint {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

// Gives nothing for a scheme other than ws and wss or for a missing host. A wss address without a
// port gets 443, and the path "/a" with the query "b=1" gives the target "/a?b=1".
std::optional<Endpoint> endpointOf(const URL& url) {
  const URLComponents parts = url.components();
  if (!parts.scheme || !parts.host || parts.host->empty()) return std::nullopt;
  Endpoint endpoint;
  if (*parts.scheme == "wss") {
    endpoint.secure = true;
  } else if (*parts.scheme != "ws") {
    return std::nullopt;
  }
  endpoint.host = *parts.host;
  // The resolver and the certificate check take an IPv6 literal without its brackets; `runSession`
  // puts them back for the Host header.
  if (endpoint.host.starts_with("[") && endpoint.host.ends_with("]")) {
    endpoint.host = endpoint.host.substr(1, endpoint.host.size() - 2);
  }
  endpoint.port = parts.port && !parts.port->empty() ? *parts.port : (endpoint.secure ? "443" : "80");
  endpoint.target = parts.path.empty() ? "/" : parts.path;
  if (parts.query) {
    endpoint.target.push_back('?');
    endpoint.target.append(*parts.query);
  }
  return endpoint;
}

struct SessionOutcome {
  bool connected = false;
  // The connection lasted `stableConnection` or longer.
  bool stayedUp = false;
  std::optional<RealtimeSocketFailure> failure;
};

RealtimeSocketFailure failureOfRead(const beast::error_code& ec) {
  if (ec == websocket::error::closed) return RealtimeSocketFailure::closedByServer;
  if (ec == websocket::error::message_too_big) return RealtimeSocketFailure::messageTooLarge;
  return RealtimeSocketFailure::connectionLost;
}

// Takes one attempt from resolving to the end of its connection. After each step `closeRequested`
// is tested before the error, because our own close makes the pending step fail and that must not
// count as `connectFailed`. An empty `secureHandshake` means a plain connection.
template <class Stream>
asio::awaitable<SessionOutcome> runSession(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws,
                                           const Endpoint& endpoint,
                                           std::function<asio::awaitable<beast::error_code>(Stream&)> secureHandshake) {
  constexpr SessionOutcome unreachable{false, false, RealtimeSocketFailure::connectFailed};
  // Holds a reference to the stream, so the socket can be cut at any stage until `run` clears the
  // function. Shutting down a socket that is not connected yet fails, and that error does not
  // matter.
  self->abortConnection = [ws] {
    auto& lowest = beast::get_lowest_layer(*ws);
    beast::error_code ignored;
    lowest.socket().shutdown(tcp::socket::shutdown_both, ignored);
    lowest.close();
  };
  if (self->closeRequested) co_return SessionOutcome{};
  auto& lowest = beast::get_lowest_layer(*ws);

  tcp::resolver resolver(self->ioc);
  auto [resolveError, results] =
      co_await resolver.async_resolve(endpoint.host, endpoint.port, asio::as_tuple(asio::use_awaitable));
  if (self->closeRequested) co_return SessionOutcome{};
  if (resolveError) co_return unreachable;

  lowest.expires_after(self->options.connectTimeout);
  auto [connectError, connected] = co_await lowest.async_connect(results, asio::as_tuple(asio::use_awaitable));
  (void)connected;
  if (self->closeRequested) co_return SessionOutcome{};
  if (connectError) co_return unreachable;

  if (secureHandshake) {
    lowest.expires_after(self->options.connectTimeout);
    const beast::error_code ec = co_await secureHandshake(*ws);
    if (self->closeRequested) co_return SessionOutcome{};
    if (ec) co_return unreachable;
  }

  // From here the websocket layer keeps its own timeouts; the limit left on the TCP stream would
  // otherwise cut a healthy connection.
  lowest.expires_never();
  websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
  timeouts.handshake_timeout = self->options.connectTimeout;
  ws->set_option(timeouts);
  // Checked against each frame's header, before its payload is read.
  ws->read_message_max(self->options.maxMessageBytes);
  std::string hostHeader;
  if (endpoint.host.find(':') != std::string::npos) {
    hostHeader.push_back('[');
    hostHeader.append(endpoint.host);
    hostHeader.push_back(']');
  } else {
    hostHeader = endpoint.host;
  }
  hostHeader.push_back(':');
  hostHeader.append(endpoint.port);
  auto [handshakeError] =
      co_await ws->async_handshake(hostHeader, endpoint.target, asio::as_tuple(asio::use_awaitable));
  if (self->closeRequested) co_return SessionOutcome{};
  if (handshakeError) co_return unreachable;

  const auto now = [&self] {
    return self->options.monotonicNow ? self->options.monotonicNow() : std::chrono::steady_clock::now();
  };
  const auto connectedAt = now();
  const int session = self->session;
  // Set, together with the counters and the outbox, before the loops start: they stop as soon as
  // `isCurrent` is false.
  self->sessionLive = true;
  self->writing = false;
  self->heartbeatCount = 0;
  self->unansweredBeats = 0;
  self->stalledBeats = 0;
  self->sessionFailure.reset();
  // The joins of every connection go first, in their order, ahead of any
  // heartbeat; nothing of an earlier connection is carried over.
  self->outbox.assign(self->options.initialFrames.begin(), self->options.initialFrames.end());
  self->setState(RealtimeSocketState::connected);
  asio::co_spawn(self->ioc, writeLoop(self, ws, session), asio::detached);
  asio::co_spawn(self->ioc, heartbeatLoop(self, session), asio::detached);
  const beast::error_code readError = co_await readLoop(self, ws);

  // Cleared first, so that the loops woken by the two cancels see that their session is over.
  self->sessionLive = false;
  self->wakeWriter.cancel();
  self->heartbeatTimer.cancel();
  // A write stuck on a peer that does not read ends with the socket.
  if (self->abortConnection) self->abortConnection();
  const bool stayedUp = now() - connectedAt >= self->options.stableConnection;
  if (self->closeRequested) co_return SessionOutcome{true, stayedUp, std::nullopt};
  // A reason recorded by the watchdog wins over the read error that its cut produced.
  co_return SessionOutcome{true, stayedUp, self->sessionFailure.value_or(failureOfRead(readError))};
}

// The socket's whole life in one coroutine: when it returns and the other work has drained, the
// thread ends.
asio::awaitable<void> run(std::shared_ptr<Impl> self) {
  const std::optional<Endpoint> endpoint = endpointOf(self->url);
  if (!endpoint) {
    // Stored before `finish`, so the callback for `ended` can already read the reason.
    self->failure.store(static_cast<int>(RealtimeSocketFailure::badAddress));
    self->finish();
    co_return;
  }
  if (endpoint->secure) {
    self->tlsContext.emplace(asio::ssl::context::tls_client);
    auto& context = *self->tlsContext;
    context.set_verify_mode(asio::ssl::verify_peer);
    beast::error_code ec;
    if (self->options.tls.caFile) {
      context.load_verify_file(*self->options.tls.caFile, ec);
    } else {
      context.set_default_verify_paths(ec);
    }
    // A valid chain is not enough; the certificate must also be issued for this host.
    context.set_verify_callback(asio::ssl::host_name_verification(endpoint->host));
  }
  int attempt = 0;
  while (!self->closeRequested) {
    ++self->session;
    SessionOutcome outcome;
    if (endpoint->secure) {
      using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
      // Each attempt gets a new stream, while the TLS context is shared by all of them.
      auto ws = std::make_shared<Stream>(self->ioc, *self->tlsContext);
      const std::string host = endpoint->host;
      // The captured host lives in the function object, not in the coroutine it starts;
      // `runSession` holds its own copy of the object while it awaits the handshake.
      std::function<asio::awaitable<beast::error_code>(Stream&)> handshake =
          [host](Stream& stream) -> asio::awaitable<beast::error_code> {
        // Server name indication, so that virtual hosts present their own certificate.
        if (!SSL_set_tlsext_host_name(stream.next_layer().native_handle(), host.c_str())) {
          co_return beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
        }
        auto [error] = co_await stream.next_layer().async_handshake(asio::ssl::stream_base::client,
                                                                    asio::as_tuple(asio::use_awaitable));
        co_return error;
      };
      outcome = co_await runSession<Stream>(self, ws, *endpoint, handshake);
    } else {
      using Stream = websocket::stream<beast::tcp_stream>;
      auto ws = std::make_shared<Stream>(self->ioc);
      outcome = co_await runSession<Stream>(self, ws, *endpoint, {});
    }
    // Releases the old stream, so a close during the back-off does not reach for its socket.
    self->abortConnection = nullptr;
    if (self->closeRequested) break;
    // Reset before the delay is computed: after a connection that lasted long enough the next wait
    // is the base delay again, while a brief one continues the doubling.
    if (outcome.stayedUp) attempt = 0;
    if (outcome.failure) self->failure.store(static_cast<int>(*outcome.failure));
    self->setState(RealtimeSocketState::disconnected);
    const auto delay =
        realtimeReconnectDelay(attempt++, self->options.reconnectDelay, self->options.maxReconnectDelay);
    if (self->options.onReconnectScheduled) self->options.onReconnectScheduled(delay);
    self->reconnectTimer.expires_after(delay);
    // `requestClose` cancels this wait, and the loop condition then ends the loop.
    auto [ec] = co_await self->reconnectTimer.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
  }
  self->finish();
}

}  // namespace

std::unique_ptr<RealtimeSocket> RealtimeSocket::open(const URL& url, RealtimeSocketOptions options) {
  auto impl = std::make_shared<Impl>(url, std::move(options));
  // Queued before the thread starts, since an io_context without work returns from `run` at once.
  // The thread's own reference to the state lets it outlive this object when it is detached.
  asio::co_spawn(impl->ioc, run(impl), asio::detached);
  impl->thread = std::jthread([impl] {
    impl->ioc.run();
    impl->finished.store(true);
  });
  return std::unique_ptr<RealtimeSocket>(new RealtimeSocket(impl));
}

RealtimeSocket::RealtimeSocket(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

void RealtimeSocket::close() {
  // Posted, because the state that `requestClose` changes belongs to the socket's thread.
  asio::post(impl_->ioc, [impl = impl_] { impl->requestClose(); });
}

RealtimeSocketState RealtimeSocket::state() const { return impl_->publicState.load(); }

std::optional<RealtimeSocketFailure> RealtimeSocket::lastFailure() const {
  const int code = impl_->failure.load();
  if (code < 0) return std::nullopt;
  return static_cast<RealtimeSocketFailure>(code);
}

bool RealtimeSocket::hasEnded() const { return impl_->finished.load(); }

RealtimeSocket::~RealtimeSocket() {
  close();
  // A thread cannot join itself, so a destructor that runs inside a callback lets the thread go on
  // alone.
  if (impl_->thread.get_id() == std::this_thread::get_id()) {
    impl_->thread.detach();
  } else if (impl_->thread.joinable()) {
    impl_->thread.join();
  }
}

}  // namespace tilora
