#pragma once
// The online modes' tests: a view model whose backend is the loopback server
// with the matchmaking and era tables, reached through a transport that can
// hold chosen requests until the test lets them go (so replies can be made
// to arrive in any order), and a second client that plays "another player"
// straight against the same server. Waits run the GUI event loop until a
// condition holds or a deadline passes.
#include <gtest/gtest.h>

#include <QTest>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/support/loopback_backend.hpp"

namespace tilora::app::testing {

// Sends through curl; a request that matches a hold waits until the test
// opens it.
class GatedTransport final : public HTTPTransport {
 public:
  struct Hold {
    std::string method;
    std::string pathEnd;
    std::string bodyPart;
    bool taken = false;
    bool arrived = false;
    bool open = false;
  };

  HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override {
    std::shared_ptr<Hold> hold;
    {
      std::unique_lock lock(mutex_);
      for (const auto& candidate : holds_) {
        if (!candidate->taken && candidate->method == request.method &&
            request.url.path().ends_with(candidate->pathEnd) &&
            request.body.value_or("").find(candidate->bodyPart) != std::string::npos) {
          hold = candidate;
          break;
        }
      }
      if (hold) {
        hold->taken = true;
        hold->arrived = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return hold->open; });
      }
    }
    return curl_.send(request, stop);
  }

  // The next request with this method whose path ends so (and whose body
  // holds `bodyPart`) waits for `release`.
  std::shared_ptr<Hold> holdNext(std::string method, std::string pathEnd, std::string bodyPart = "") {
    std::lock_guard lock(mutex_);
    auto hold = std::make_shared<Hold>();
    hold->method = std::move(method);
    hold->pathEnd = std::move(pathEnd);
    hold->bodyPart = std::move(bodyPart);
    holds_.push_back(hold);
    return hold;
  }
  bool arrived(const std::shared_ptr<Hold>& hold) {
    std::lock_guard lock(mutex_);
    return hold->arrived;
  }
  void release(const std::shared_ptr<Hold>& hold) {
    std::lock_guard lock(mutex_);
    hold->open = true;
    changed_.notify_all();
  }
  void releaseAll() {
    std::lock_guard lock(mutex_);
    for (auto& hold : holds_) hold->open = true;
    changed_.notify_all();
  }

 private:
  CurlHTTPTransport curl_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<Hold>> holds_;
};

// The deadline is far beyond the work: a busy machine only makes it slower.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 180'000) {
  return QTest::qWaitFor(done, milliseconds);
}

inline const std::string deviceID = "onlinedev";
inline const std::string localID = "player-" + deviceID;

struct OnlineModesTest : ::testing::Test {
  tilora::testing::LoopbackBackend backend;
  ViewModelHarness harness;
  std::shared_ptr<GatedTransport> transport = std::make_shared<GatedTransport>();
  std::unique_ptr<GameViewModel> vm;

  void SetUp() override {
    for (const char* table : {"matchmaking_matches", "matchmaking_participants", "seasonal_eras",
                              "seasonal_era_entries", "seasonal_era_awards"}) {
      backend.createTable(table);
    }
    // The database stamps each new room; later rooms are newer.
    backend.setInsertDefaults("matchmaking_matches", [count = std::make_shared<int>(0)](Json& row) {
      if (!row.contains("created_at")) {
        row["created_at"] = PostgresDateFormatterBox::shared().formatFractional(Date(700000000 + ++*count));
      }
    });
  }
  void TearDown() override {
    transport->releaseAll();
    if (vm) {
      settle();
      vm->waitForWorldSave();
      vm.reset();
    }
  }

  std::shared_ptr<SupabaseGameServiceClient> clientFor(std::shared_ptr<HTTPTransport> through,
                                                       const Clock* clock = nullptr) {
    SupabaseClientOptions options;
    options.clock = clock;
    options.pollingInterval = std::chrono::hours(1);
    options.requestTimeoutOverride = 5;
    options.transport = std::move(through);
    return std::make_shared<SupabaseGameServiceClient>(
        SupabaseBackendConfig(*URL::parse(backend.baseURL()), "loopback-anon-key", false, false), options);
  }

  // Another player's own client on the same server, on a clock of its own.
  ManualClock otherClock{Date(700000000)};
  std::shared_ptr<SupabaseGameServiceClient> other = clientFor(std::make_shared<CurlHTTPTransport>(), &otherClock);

  // A named player on the loopback backend, connected.
  void start() {
    harness.prefs->setString(GameViewModel::deviceIdentityKey, deviceID);
    harness.prefs->setString(GameViewModel::displayNameKey, "Tester");
    vm = harness.start(clientFor(transport));
    ASSERT_TRUE(waitFor([&] { return vm->serverBootState().kind != ServerBootState::Kind::connecting; }));
    ASSERT_TRUE(vm->isServerConnected());
  }

  // A new run on the same preference directory and server.
  void restart() {
    settle();
    vm->waitForWorldSave();
    vm.reset();
    harness.reopenPreferences();
    vm = harness.start(clientFor(transport));
    ASSERT_TRUE(waitFor([&] { return vm->serverBootState().kind != ServerBootState::Kind::connecting; }));
  }

  // Every online-mode call has come back.
  bool settle() {
    return waitFor([&] { return vm->onlineSync().tasks().pending() == 0; });
  }

  std::vector<Json> rooms() const { return backend.rows("matchmaking_matches"); }
  std::vector<Json> seats() const { return backend.rows("matchmaking_participants"); }
  std::vector<tilora::testing::RecordedRequest> requestsTo(std::string_view method, std::string_view table) const {
    return backend.requests(method, "/rest/v1/" + std::string(table));
  }
};

}  // namespace tilora::app::testing
