#pragma once
// One client websocket (ws or wss) running on its own thread: it sends a few
// frames each time it connects, sends a periodic heartbeat frame, hands every
// text message to a callback, and keeps an honest account of whether it is
// connected. A connection that drops, is closed by the server, cannot be
// made, falls silent or stops reading is replaced after a capped exponential
// back-off (which only a connection that stayed up starts afresh), and the initial frames (the channel joins) go out again; only
// closing it, or its owner no longer wanting messages, ends it for good.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backend/supabase_transport.hpp"
#include "core/backend/url.hpp"

namespace tilora {

enum class RealtimeSocketState {
  // The first attempt is under way and nothing has failed yet.
  connecting,
  // The handshake completed; frames flow.
  connected,
  // The last attempt failed or the connection was lost; a new attempt is
  // scheduled (or running) after the back-off.
  disconnected,
  // Closed, unwanted or unusable: nothing more happens.
  ended,
};

// Why the last connection (or attempt) ended, when it was not our own close.
enum class RealtimeSocketFailure {
  // The address is no ws or wss address; the socket ends at once.
  badAddress,
  // Resolving, connecting or a handshake failed (refused, unreachable,
  // untrusted certificate, time-out).
  connectFailed,
  // The server closed the connection with a closing handshake.
  closedByServer,
  // The connection broke without a closing handshake.
  connectionLost,
  // The peer sent nothing, not even a heartbeat reply, for
  // `maxMissedHeartbeats` heartbeats in a row.
  heartbeatTimeout,
  // Our frames stayed unsent for `maxMissedHeartbeats` heartbeats in a row:
  // the peer does not read.
  peerNotReading,
  // The peer sent a message longer than `maxMessageBytes`.
  messageTooLarge,
};

std::string_view describe(RealtimeSocketFailure failure);

// The wait before reconnect attempt `attempt` (0 for the first after a
// loss): `base` doubled per attempt, never more than `cap`.
std::chrono::milliseconds realtimeReconnectDelay(int attempt, std::chrono::milliseconds base,
                                                 std::chrono::milliseconds cap);

struct RealtimeSocketOptions {
  // Sent in this order as soon as each handshake completes.
  std::vector<std::string> initialFrames;
  // Time between heartbeats, counted from each connection's start; zero or
  // less sends none (and so never notices a silent peer).
  std::chrono::milliseconds heartbeatInterval{25000};
  // The text of the n-th heartbeat of a connection (n = 1, 2, ...).
  std::function<std::string(int)> heartbeatFrame;
  // Heartbeats in a row without any message from the peer, or without our
  // previous frame having gone out, after which the connection is cut and
  // replaced.
  int maxMissedHeartbeats = 2;
  // Back-off before reconnecting: doubled per failed attempt up to the cap,
  // and started afresh only once a connection has stayed up for
  // `stableConnection`: a server that accepts and then drops at once keeps
  // the wait growing instead of being called every second.
  std::chrono::milliseconds reconnectDelay{1000};
  std::chrono::milliseconds maxReconnectDelay{30000};
  std::chrono::milliseconds stableConnection{30000};
  // The monotonic clock a connection's time up is read from; the steady
  // clock when empty.
  std::function<std::chrono::steady_clock::time_point()> monotonicNow;
  // Longest message accepted from the peer. A change notification carries
  // one row (the widest, a tile row, is under 1 KB with its old copy) and is
  // not read further, so 1 MiB is ample; a longer message closes the
  // connection with code 1009 before it is buffered.
  std::size_t maxMessageBytes = std::size_t{1} << 20;
  // Asked before each receive; false closes the socket normally (1000)
  // and nothing more is delivered.
  std::function<bool()> shouldReceive;
  // Each text message, on the socket's thread. Data messages are dropped.
  std::function<void(const std::string&)> onText;
  // Each change of state, on the socket's thread, after state() reads it.
  std::function<void(RealtimeSocketState)> onStateChange;
  // Each reconnect as it is scheduled, with its delay, on the socket's thread.
  std::function<void(std::chrono::milliseconds)> onReconnectScheduled;
  TLSSettings tls;
  // Limit for resolving, connecting and each handshake.
  std::chrono::milliseconds connectTimeout{15000};
};

class RealtimeSocket {
 public:
  // Starts connecting at once; never fails here (an address that is no ws
  // or wss address simply ends the socket).
  static std::unique_ptr<RealtimeSocket> open(const URL& url, RealtimeSocketOptions options);

  // Closes with code 1000 (normal closure) and stops reconnecting; returns
  // at once. Harmless after the socket has ended.
  void close();
  RealtimeSocketState state() const;
  // Why the last connection or attempt ended; none while nothing failed.
  std::optional<RealtimeSocketFailure> lastFailure() const;
  // Whether the socket's thread has finished.
  bool hasEnded() const;

  // Closes and waits for the thread, unless called on the socket's own
  // thread (from its callback), in which case the thread finishes alone.
  ~RealtimeSocket();

  RealtimeSocket(const RealtimeSocket&) = delete;
  RealtimeSocket& operator=(const RealtimeSocket&) = delete;

  struct Impl;

 private:
  explicit RealtimeSocket(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

}  // namespace tilora
