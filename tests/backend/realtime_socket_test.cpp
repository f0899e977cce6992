#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

}  // namespace
}  // namespace tilora::testing
