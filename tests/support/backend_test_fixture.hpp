#pragma once
// Shared set-up of the backend client's tests: a loopback backend and a live
// client pointed at it, with short loop intervals and a transport that keeps
// every request it sends.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/backend/supabase_game_service_client.hpp"
#include "tests/support/loopback_backend.hpp"

namespace tilora::testing {

// Sends through curl and keeps a copy of each request (time-out included).
class RecordingTransport final : public HTTPTransport {
 public:
  HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override {
    {
      std::lock_guard lock(mutex_);
      sent_.push_back(request);
    }
    return curl_.send(request, stop);
  }
  std::vector<HTTPRequest> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  CurlHTTPTransport curl_;
  mutable std::mutex mutex_;
  std::vector<HTTPRequest> sent_;
};

// Collects the events a listener hears, from any thread. The listener shares
// the collector's storage, so it stays valid after the collector is gone.
class EventCollector {
 public:
  ShardEventListener listener() {
    return [state = state_](const RegionShardEvent& event) {
      {
        std::lock_guard lock(state->mutex);
        state->events.push_back(event);
      }
      state->changed.notify_all();
    };
  }
  std::vector<RegionShardEvent> events() const {
    std::lock_guard lock(state_->mutex);
    return state_->events;
  }
  bool waitFor(const std::function<bool(const std::vector<RegionShardEvent>&)>& done,
               std::chrono::milliseconds timeout = std::chrono::minutes(3)) const {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, timeout, [&] { return done(state_->events); });
  }
  bool waitForCount(std::size_t count, std::chrono::milliseconds timeout = std::chrono::minutes(3)) const {
    return waitFor([count](const auto& events) { return events.size() >= count; }, timeout);
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<RegionShardEvent> events;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

inline std::size_t countTicks(const std::vector<RegionShardEvent>& events) {
  std::size_t n = 0;
  for (const auto& event : events) {
    if (event.eventType == std::optional<std::string>("shardSyncTick")) ++n;
  }
  return n;
}

inline SupabaseBackendConfig liveConfig(const LoopbackBackend& backend, bool realtime = true) {
  return SupabaseBackendConfig(*URL::parse(backend.baseURL()), "test-anon-key", realtime, false);
}

inline SupabaseBackendConfig mockConfig() {
  return SupabaseBackendConfig(*URL::parse("https://mock.tilora.invalid"), "fake-pub-code", true, true);
}

class LiveClientTest : public ::testing::Test {
 protected:
  explicit LiveClientTest(std::chrono::milliseconds pollingInterval = std::chrono::hours(1),
                          std::chrono::milliseconds heartbeatInterval = std::chrono::hours(1),
                          const Clock* clock = nullptr)
      : transport(std::make_shared<RecordingTransport>()) {
    SupabaseClientOptions options;
    options.transport = transport;
    options.clock = clock;
    options.pollingInterval = pollingInterval;
    options.heartbeatInterval = heartbeatInterval;
    client = std::make_unique<SupabaseGameServiceClient>(liveConfig(backend), options);
  }

  LoopbackBackend backend;
  std::shared_ptr<RecordingTransport> transport;
  std::unique_ptr<SupabaseGameServiceClient> client;
};

}  // namespace tilora::testing
