#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "core/backend/realtime_socket.hpp"
#include "tests/support/loopback_backend.hpp"

namespace tilora::testing {
namespace {

using namespace std::chrono_literals;

URL socketURL(const LoopbackBackend& backend) {
  return *URL::parse("ws://127.0.0.1:" + std::to_string(backend.port()) + "/realtime/v1/websocket");
}

// The owner stops wanting messages while a read is pending; the next message
// wakes the read, and the socket must then close with the normal code rather
// than drop the connection.
TEST(RealtimeSocketTest, StoppingToReceiveClosesNormallyAndDeliversNothingMore) {
  LoopbackBackend backend;
  std::atomic<bool> receiving{true};
  std::mutex mutex;
  std::vector<std::string> texts;
  RealtimeSocketOptions options;
  options.heartbeatInterval = 0ms;
  options.shouldReceive = [&] { return receiving.load(); };
  options.onText = [&](const std::string& text) {
    std::lock_guard lock(mutex);
    texts.push_back(text);
  };
  auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.openWebSocketCount() == 1; }));

  backend.pushToWebSockets("first");
  ASSERT_TRUE(backend.waitForWebSockets([&](const LoopbackBackend&) {
    std::lock_guard lock(mutex);
    return !texts.empty();
  }));
  receiving.store(false);
  backend.pushToWebSockets("wakes the pending read");
  backend.pushToWebSockets("after the close");

  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.webSocketCloseCode(0).has_value(); }));
  EXPECT_EQ(backend.webSocketCloseCode(0), std::optional<int>(1000));
  ASSERT_TRUE(backend.waitForWebSockets([&](const LoopbackBackend&) { return socket->hasEnded(); }));
  std::lock_guard lock(mutex);
  // The waking message may still arrive (its read began before the owner
  // stopped); nothing read after that is delivered.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "first");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "after the close"), 0);
}

TEST(RealtimeReconnectDelayTest, DoublesFromTheBaseUpToTheCap) {
  struct Case {
    int attempt;
    std::chrono::milliseconds base;
    std::chrono::milliseconds cap;
    std::chrono::milliseconds delay;
  };
  const Case cases[] = {
      {0, 1000ms, 30000ms, 1000ms},  {1, 1000ms, 30000ms, 2000ms},   {4, 1000ms, 30000ms, 16000ms},
      {5, 1000ms, 30000ms, 30000ms}, {60, 1000ms, 30000ms, 30000ms}, {1 << 30, 1000ms, 30000ms, 30000ms},
      {3, 0ms, 5ms, 5ms},            {2, 10ms, 1ms, 10ms},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(realtimeReconnectDelay(c.attempt, c.base, c.cap), c.delay) << c.attempt << " " << c.base.count();
  }
}

// What the socket reports from its own thread, and a wait on it.
class SocketWatch {
 public:
  void attach(RealtimeSocketOptions& options) {
    options.onStateChange = [this](RealtimeSocketState state) {
      std::lock_guard lock(mutex_);
      states_.push_back(state);
      changed_.notify_all();
    };
    options.onReconnectScheduled = [this](std::chrono::milliseconds delay) {
      std::lock_guard lock(mutex_);
      delays_.push_back(delay);
      changed_.notify_all();
    };
    options.onText = [this](const std::string& text) {
      std::lock_guard lock(mutex_);
      texts_.push_back(text);
      changed_.notify_all();
    };
  }
  bool waitFor(const std::function<bool(const SocketWatch&)>& done) {
    std::unique_lock lock(mutex_);
    // Far beyond the work: a loaded machine only makes it come later.
    return changed_.wait_for(lock, 3min, [&] { return done(*this); });
  }
  // Read under the lock, from waitFor's predicate or after the socket ended.
  std::vector<RealtimeSocketState> states_;
  std::vector<std::chrono::milliseconds> delays_;
  std::vector<std::string> texts_;

  std::vector<RealtimeSocketState> states() {
    std::lock_guard lock(mutex_);
    return states_;
  }
  std::vector<std::chrono::milliseconds> delays() {
    std::lock_guard lock(mutex_);
    return delays_;
  }
  std::vector<std::string> texts() {
    std::lock_guard lock(mutex_);
    return texts_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

RealtimeSocketOptions quickOptions() {
  RealtimeSocketOptions options;
  options.heartbeatInterval = 0ms;
  options.reconnectDelay = 1ms;
  options.maxReconnectDelay = 8ms;
  return options;
}

// Nothing listens: the socket never claims to be connected, says so at once
// after the first refusal, and keeps trying with a growing, capped wait.
TEST(RealtimeSocketTest, ARefusedAddressIsDisconnectedAndRetriedWithBackOff) {
  std::uint16_t port = 0;
  {
    LoopbackBackend gone;
    port = gone.port();
  }
  SocketWatch watch;
  RealtimeSocketOptions options = quickOptions();
  watch.attach(options);
  auto socket =
      RealtimeSocket::open(*URL::parse("ws://127.0.0.1:" + std::to_string(port) + "/realtime/v1/websocket"),
                           std::move(options));
  ASSERT_TRUE(watch.waitFor([](const SocketWatch& w) { return w.delays_.size() >= 6; }));
  EXPECT_EQ(socket->state(), RealtimeSocketState::disconnected);
  EXPECT_EQ(socket->lastFailure(), std::optional(RealtimeSocketFailure::connectFailed));
  const auto delays = watch.delays();
  EXPECT_EQ(std::vector(delays.begin(), delays.begin() + 6),
            (std::vector<std::chrono::milliseconds>{1ms, 2ms, 4ms, 8ms, 8ms, 8ms}));
  const auto states = watch.states();
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), RealtimeSocketState::disconnected);
  EXPECT_EQ(std::count(states.begin(), states.end(), RealtimeSocketState::connected), 0);
  socket->close();
  ASSERT_TRUE(watch.waitFor([](const SocketWatch& w) { return w.states_.back() == RealtimeSocketState::ended; }));
  EXPECT_EQ(socket->state(), RealtimeSocketState::ended);
}

// A connection the server cuts or closes is reported down, replaced after
// the back-off, and the joins go out again on the new one; closing the
// socket ends it for good.
TEST(RealtimeSocketTest, ALostConnectionIsReplacedAndRejoins) {
  struct Case {
    const char* name;
    void (LoopbackBackend::*end)();
    RealtimeSocketFailure failure;
  };
  const Case cases[] = {{"dropped", &LoopbackBackend::dropWebSockets, RealtimeSocketFailure::connectionLost},
                        {"closed", &LoopbackBackend::closeWebSockets, RealtimeSocketFailure::closedByServer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackBackend backend;
    backend.setRepliesToJoins(false);
    SocketWatch watch;
    RealtimeSocketOptions options = quickOptions();
    options.initialFrames = {"join-a", "join-b"};
    watch.attach(options);
    auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
    ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.webSocketFrames(0).size() == 2; }));
    EXPECT_EQ(socket->state(), RealtimeSocketState::connected);

    (backend.*c.end)();
    ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) {
      return b.webSocketConnectionCount() == 2 && b.webSocketFrames(1).size() == 2;
    }));
    EXPECT_EQ(backend.webSocketFrames(1), (std::vector<std::string>{"join-a", "join-b"}));
    ASSERT_TRUE(watch.waitFor([](const SocketWatch& w) {
      return std::count(w.states_.begin(), w.states_.end(), RealtimeSocketState::connected) == 2;
    }));
    EXPECT_EQ(watch.states(), (std::vector<RealtimeSocketState>{RealtimeSocketState::connected,
                                                                RealtimeSocketState::disconnected,
                                                                RealtimeSocketState::connected}));
    EXPECT_EQ(socket->lastFailure(), std::optional(c.failure));

    socket->close();
    ASSERT_TRUE(backend.waitForWebSockets([&](const LoopbackBackend&) { return socket->hasEnded(); }));
    EXPECT_EQ(backend.webSocketCloseCode(1), std::optional<int>(1000));
    EXPECT_EQ(socket->state(), RealtimeSocketState::ended);
    EXPECT_EQ(backend.webSocketConnectionCount(), 2u);
  }
}

// A server that accepts and drops at once must not be called every second
// for ever: the back-off keeps growing over such connections, and only one
// that stayed up (on the socket's clock, moved by hand here) starts it afresh.
TEST(RealtimeSocketTest, OnlyAConnectionThatStayedUpStartsTheBackOffAfresh) {
  LoopbackBackend backend;
  SocketWatch watch;
  RealtimeSocketOptions options = quickOptions();
  options.stableConnection = 30s;
  auto clockMs = std::make_shared<std::atomic<std::int64_t>>(0);
  options.monotonicNow = [clockMs] {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(clockMs->load()));
  };
  watch.attach(options);
  auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
  const auto connections = [](const SocketWatch& w) {
    return std::count(w.states_.begin(), w.states_.end(), RealtimeSocketState::connected);
  };
  const auto up = [&](long n) {
    return watch.waitFor([&](const SocketWatch& w) { return connections(w) == n; }) &&
           backend.waitForWebSockets([&](const LoopbackBackend& b) {
             return b.webSocketConnectionCount() == static_cast<std::size_t>(n) && b.openWebSocketCount() == 1;
           });
  };
  for (long n = 1; n <= 5; ++n) {
    ASSERT_TRUE(up(n));
    backend.dropWebSockets();
  }
  ASSERT_TRUE(up(6));
  EXPECT_EQ(watch.delays(), (std::vector<std::chrono::milliseconds>{1ms, 2ms, 4ms, 8ms, 8ms}));

  *clockMs += 30000;
  backend.dropWebSockets();
  ASSERT_TRUE(watch.waitFor([](const SocketWatch& w) { return w.delays_.size() == 6; }));
  EXPECT_EQ(watch.delays().back(), 1ms);
  socket->close();
}

std::string heartbeat(int n) { return R"({"topic":"phoenix","event":"heartbeat","ref":")" + std::to_string(n) + "\"}"; }

std::size_t heartbeatsIn(const std::vector<std::string>& frames) {
  return static_cast<std::size_t>(std::count_if(
      frames.begin(), frames.end(), [](const std::string& f) { return f.find("heartbeat") != std::string::npos; }));
}

// A peer that answers nothing for two heartbeats in a row is taken for dead:
// the connection is cut after the second unanswered one and a new one made.
// A peer that answers keeps its connection however long it lasts.
TEST(RealtimeSocketTest, ASilentPeerIsCutAfterTwoUnansweredHeartbeats) {
  for (const bool answers : {false, true}) {
    SCOPED_TRACE(answers ? "answering" : "silent");
    LoopbackBackend backend;
    backend.setRepliesToJoins(false);
    backend.setRepliesToHeartbeats(answers);
    SocketWatch watch;
    RealtimeSocketOptions options = quickOptions();
    options.heartbeatInterval = 5ms;
    options.heartbeatFrame = heartbeat;
    watch.attach(options);
    auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
    if (answers) {
      ASSERT_TRUE(
          backend.waitForWebSockets([](const LoopbackBackend& b) { return heartbeatsIn(b.webSocketFrames(0)) >= 8; }));
      EXPECT_EQ(backend.webSocketConnectionCount(), 1u);
      EXPECT_EQ(socket->lastFailure(), std::nullopt);
    } else {
      ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) {
        return b.webSocketConnectionCount() >= 2 && !b.webSocketFrames(1).empty();
      }));
      EXPECT_EQ(backend.webSocketFrames(0), (std::vector<std::string>{heartbeat(1), heartbeat(2)}));
      // Each connection counts its heartbeats afresh.
      EXPECT_EQ(backend.webSocketFrames(1).front(), heartbeat(1));
      EXPECT_EQ(socket->lastFailure(), std::optional(RealtimeSocketFailure::heartbeatTimeout));
    }
  }
}

// A peer that never reads lets our writes back up. No heartbeat is queued
// behind a stalled write, and after two heartbeat periods of stall the
// connection is cut and replaced.
TEST(RealtimeSocketTest, APeerThatNeverReadsIsCutInsteadOfQueuedFor) {
  LoopbackBackend backend;
  backend.setReadsWebSockets(false);
  SocketWatch watch;
  RealtimeSocketOptions options = quickOptions();
  // Far more than the loopback buffers take in, so the write stalls.
  options.initialFrames = {std::string(std::size_t{48} << 20, 'x')};
  options.heartbeatInterval = 20ms;
  options.heartbeatFrame = heartbeat;
  watch.attach(options);
  auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.webSocketConnectionCount() >= 2; },
                                        10s));
  EXPECT_EQ(socket->lastFailure(), std::optional(RealtimeSocketFailure::peerNotReading));
}

// A message longer than the limit ends the connection before it is
// buffered, and is never delivered; one at the limit is.
TEST(RealtimeSocketTest, AMessageOverTheLimitIsRefused) {
  LoopbackBackend backend;
  backend.setRepliesToJoins(false);
  SocketWatch watch;
  RealtimeSocketOptions options = quickOptions();
  options.maxMessageBytes = 1024;
  watch.attach(options);
  auto socket = RealtimeSocket::open(socketURL(backend), std::move(options));
  ASSERT_TRUE(backend.waitForWebSockets([](const LoopbackBackend& b) { return b.openWebSocketCount() == 1; }));
  const std::string fits(1024, 'a');
  backend.pushToWebSockets(fits);
  backend.pushToWebSockets(std::string(64 * 1024, 'b'));
  // The closing frame (1009) may be lost to the reset that cutting a
  // connection with unread bytes sends, so the client's own account tells.
  ASSERT_TRUE(watch.waitFor([](const SocketWatch& w) { return !w.delays_.empty(); }));
  EXPECT_EQ(socket->lastFailure(), std::optional(RealtimeSocketFailure::messageTooLarge));
  EXPECT_EQ(watch.texts(), std::vector<std::string>{fits});
}

}  // namespace
}  // namespace tilora::testing
