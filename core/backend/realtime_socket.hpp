#pragma once
// One client websocket (ws or wss) running on its own thread: it sends a few
// frames once connected, sends a periodic heartbeat frame, hands every text
// message to a callback and ends, without reconnecting, when the connection
// closes or fails or when it is closed.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/backend/supabase_transport.hpp"
#include "core/backend/url.hpp"

namespace tilora {

struct RealtimeSocketOptions {
  // Sent in this order as soon as the handshake completes.
  std::vector<std::string> initialFrames;
  // Time between heartbeats, counted from the start; zero or less sends none.
  std::chrono::milliseconds heartbeatInterval{25000};
  // The text of the n-th heartbeat (n = 1, 2, ...).
  std::function<std::string(int)> heartbeatFrame;
  // Asked before each receive; false closes the socket normally (1000)
  // and nothing more is delivered.
  std::function<bool()> shouldReceive;
  // Each text message, on the socket's thread. Data messages are dropped.
  std::function<void(const std::string&)> onText;
  TLSSettings tls;
  // Limit for resolving, connecting and each handshake.
  std::chrono::milliseconds connectTimeout{15000};
};

class RealtimeSocket {
 public:
  // Starts connecting at once; never fails here (a URL that is no ws or wss
  // address, or a failed connection, simply ends the socket).
  static std::unique_ptr<RealtimeSocket> open(const URL& url, RealtimeSocketOptions options);

  // Closes with code 1000 (normal closure); returns at once. Harmless after
  // the socket has ended.
  void close();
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
