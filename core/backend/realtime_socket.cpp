// Asio fences its own atomics; GCC flags every such fence under
// ThreadSanitizer although the synchronisation itself is instrumented.
#if defined(__SANITIZE_THREAD__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif
#include "core/backend/realtime_socket.hpp"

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

struct RealtimeSocket::Impl : std::enable_shared_from_this<RealtimeSocket::Impl> {
  Impl(URL url_, RealtimeSocketOptions options_)
      : url(std::move(url_)), options(std::move(options_)), wakeWriter(ioc), heartbeatTimer(ioc), closeDeadline(ioc) {
    wakeWriter.expires_at(asio::steady_timer::time_point::max());
  }

  URL url;
  RealtimeSocketOptions options;
  // Declared before the io_context so that it outlives every stream using it.
  std::optional<asio::ssl::context> tlsContext;
  asio::io_context ioc;
  // Everything below is touched only on the socket's thread.
  asio::steady_timer wakeWriter;
  asio::steady_timer heartbeatTimer;
  asio::steady_timer closeDeadline;
  std::deque<std::string> outbox;
  bool connected = false;
  bool closeRequested = false;
  bool ended = false;
  int heartbeatCount = 0;
  std::function<void()> abortConnection;

  std::jthread thread;
  std::atomic<bool> finished{false};

  void requestClose() {
    if (closeRequested || ended) return;
    closeRequested = true;
    wakeWriter.cancel();
    // A peer that does not answer the closing handshake is cut off.
    closeDeadline.expires_after(std::chrono::seconds(2));
    closeDeadline.async_wait([self = shared_from_this()](beast::error_code ec) {
      if (!ec && self->abortConnection) self->abortConnection();
    });
    if (!connected && abortConnection) abortConnection();
  }

  void finish() {
    ended = true;
    heartbeatTimer.cancel();
    wakeWriter.cancel();
    closeDeadline.cancel();
  }
};

namespace {

using Impl = RealtimeSocket::Impl;

template <class Stream>
asio::awaitable<void> writeLoop(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws) {
  while (!self->ended) {
    while (!self->outbox.empty() && !self->ended) {
      std::string frame = std::move(self->outbox.front());
      self->outbox.pop_front();
      ws->text(true);
      auto [ec, written] = co_await ws->async_write(asio::buffer(frame), asio::as_tuple(asio::use_awaitable));
      (void)written;
      if (ec) co_return;  // send failures are not reported; the read side ends the socket
    }
    if (self->ended) co_return;
    if (self->closeRequested) {
      auto [ec] = co_await ws->async_close(websocket::close_code::normal, asio::as_tuple(asio::use_awaitable));
      (void)ec;
      co_return;
    }
    self->wakeWriter.expires_at(asio::steady_timer::time_point::max());
    auto [ec] = co_await self->wakeWriter.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)ec;
  }
}

asio::awaitable<void> heartbeatLoop(std::shared_ptr<Impl> self) {
  if (self->options.heartbeatInterval.count() <= 0 || !self->options.heartbeatFrame) co_return;
  while (!self->ended && !self->closeRequested) {
    self->heartbeatTimer.expires_after(self->options.heartbeatInterval);
    auto [ec] = co_await self->heartbeatTimer.async_wait(asio::as_tuple(asio::use_awaitable));
    if (self->ended || self->closeRequested) co_return;
    if (ec && ec != asio::error::operation_aborted) co_return;
    if (ec) continue;
    ++self->heartbeatCount;
    self->outbox.push_back(self->options.heartbeatFrame(self->heartbeatCount));
    self->wakeWriter.cancel();
  }
}

template <class Stream>
asio::awaitable<void> readLoop(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws) {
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
    if (ec) break;
    if (!receiving) continue;
    if (ws->got_text() && self->options.onText) {
      self->options.onText(beast::buffers_to_string(buffer.data()));
    }
  }
}

struct Endpoint {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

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

template <class Stream>
asio::awaitable<void> runSession(std::shared_ptr<Impl> self, std::shared_ptr<Stream> ws, const Endpoint& endpoint,
                                 std::function<asio::awaitable<beast::error_code>(Stream&)> secureHandshake) {
  self->abortConnection = [ws] {
    auto& lowest = beast::get_lowest_layer(*ws);
    beast::error_code ignored;
    lowest.socket().shutdown(tcp::socket::shutdown_both, ignored);
    lowest.close();
  };
  if (self->closeRequested) co_return;
  auto& lowest = beast::get_lowest_layer(*ws);

  tcp::resolver resolver(self->ioc);
  auto [resolveError, results] =
      co_await resolver.async_resolve(endpoint.host, endpoint.port, asio::as_tuple(asio::use_awaitable));
  if (resolveError || self->closeRequested) co_return;

  lowest.expires_after(self->options.connectTimeout);
  auto [connectError, connected] = co_await lowest.async_connect(results, asio::as_tuple(asio::use_awaitable));
  (void)connected;
  if (connectError || self->closeRequested) co_return;

  if (secureHandshake) {
    lowest.expires_after(self->options.connectTimeout);
    if (auto ec = co_await secureHandshake(*ws); ec || self->closeRequested) co_return;
  }

  lowest.expires_never();
  websocket::stream_base::timeout timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
  timeouts.handshake_timeout = self->options.connectTimeout;
  ws->set_option(timeouts);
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
  if (handshakeError) co_return;

  self->connected = true;
  // The initial frames go first, in their order, ahead of any early heartbeat.
  self->outbox.insert(self->outbox.begin(), self->options.initialFrames.begin(), self->options.initialFrames.end());
  asio::co_spawn(self->ioc, writeLoop(self, ws), asio::detached);
  co_await readLoop(self, ws);
}

asio::awaitable<void> run(std::shared_ptr<Impl> self) {
  const std::optional<Endpoint> endpoint = endpointOf(self->url);
  if (!endpoint) {
    self->finish();
    co_return;
  }
  asio::co_spawn(self->ioc, heartbeatLoop(self), asio::detached);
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
    context.set_verify_callback(asio::ssl::host_name_verification(endpoint->host));
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
    auto ws = std::make_shared<Stream>(self->ioc, context);
    const std::string host = endpoint->host;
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
    co_await runSession<Stream>(self, ws, *endpoint, handshake);
  } else {
    using Stream = websocket::stream<beast::tcp_stream>;
    auto ws = std::make_shared<Stream>(self->ioc);
    co_await runSession<Stream>(self, ws, *endpoint, {});
  }
  self->abortConnection = nullptr;
  self->finish();
}

}  // namespace

std::unique_ptr<RealtimeSocket> RealtimeSocket::open(const URL& url, RealtimeSocketOptions options) {
  auto impl = std::make_shared<Impl>(url, std::move(options));
  asio::co_spawn(impl->ioc, run(impl), asio::detached);
  impl->thread = std::jthread([impl] {
    impl->ioc.run();
    impl->finished.store(true);
  });
  return std::unique_ptr<RealtimeSocket>(new RealtimeSocket(impl));
}

RealtimeSocket::RealtimeSocket(std::shared_ptr<Impl> impl) : impl_(std::move(impl)) {}

void RealtimeSocket::close() {
  asio::post(impl_->ioc, [impl = impl_] { impl->requestClose(); });
}

bool RealtimeSocket::hasEnded() const { return impl_->finished.load(); }

RealtimeSocket::~RealtimeSocket() {
  close();
  if (impl_->thread.get_id() == std::this_thread::get_id()) {
    impl_->thread.detach();
  } else if (impl_->thread.joinable()) {
    impl_->thread.join();
  }
}

}  // namespace tilora
