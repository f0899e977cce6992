// The worker road of every backend call: answers come back on the GUI
// thread, failures arrive as text, and nothing of a reset world, or of a
// sync that is gone, is delivered. Background callbacks take the same road.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <thread>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "tests/app/sync/recording_sync_host.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::app {
namespace {

using tilora::testing::LoopbackBackend;
using tilora::testing::ScriptedReply;

struct TasksFixture : ::testing::Test {
  TasksFixture() {
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::hours(1);
    options.heartbeatInterval = std::chrono::hours(1);
    host.client = std::make_shared<SupabaseGameServiceClient>(tilora::testing::liveConfig(backend, false), options);
  }
  LoopbackBackend backend;
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  testing::RecordingSyncHost host{prefs};
};

TEST_F(TasksFixture, AnswersAndFailuresComeBackOnTheGuiThread) {
  BackendTasks tasks(host);
  backend.setRows("world_shards", {Json{{"shard_id", "shard:0:0"}, {"current_turn", 7}}});
  backend.script("GET", "/rest/v1/players", ScriptedReply{500, "<html><body>Bad gateway</body></html>", "text/html"});

  std::optional<BackendOutcome<std::optional<SupabaseWorldShardRow>>> shard;
  std::optional<BackendOutcome<std::vector<SupabasePlayerRow>>> players;
  QThread* shardThread = nullptr;
  tasks.run([](SupabaseGameServiceClient& c) { return c.fetchWorldShard(HexShardID(0, 0)); },
            [&](auto outcome) {
              shardThread = QThread::currentThread();
              shard = std::move(outcome);
            });
  tasks.run([](SupabaseGameServiceClient& c) { return c.fetchPlayers(); },
            [&](auto outcome) { players = std::move(outcome); });
  EXPECT_EQ(tasks.pending(), 2);
  ASSERT_TRUE(testing::processEventsUntil([&] { return shard && players; }));

  EXPECT_EQ(shardThread, QThread::currentThread());
  ASSERT_TRUE(shard->ok());
  ASSERT_TRUE(shard->value->has_value());
  EXPECT_EQ((*shard->value)->currentTurn(), 7);
  EXPECT_FALSE(players->ok());
  EXPECT_NE(players->error.find("HTTP 500"), std::string::npos) << players->error;
  // The key never travels in a failure's text.
  EXPECT_EQ(players->error.find("test-anon-key"), std::string::npos);
  EXPECT_EQ(tasks.pending(), 0);
}

TEST_F(TasksFixture, NothingIsDeliveredIntoAWorldThatWasResetMeanwhile) {
  BackendTasks tasks(host);
  bool delivered = false;
  // The answer can only be handled on this thread, which resets before it
  // looks at its events again: the reset always lands during the wait.
  tasks.run([](SupabaseGameServiceClient& c) { return c.fetchPlayers(); }, [&](auto) { delivered = true; });
  ++host.generation;
  ASSERT_TRUE(testing::processEventsUntil([&] { return tasks.pending() == 0; }));
  EXPECT_FALSE(delivered);

  // A task that began before the reset is checked against its own start.
  const int before = tasks.generation();
  ++host.generation;
  tasks.run(before, [](SupabaseGameServiceClient& c) { c.fetchPlayers(); }, [&](auto) { delivered = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return tasks.pending() == 0; }));
  EXPECT_FALSE(delivered);

  tasks.run([](SupabaseGameServiceClient& c) { c.fetchPlayers(); }, [&](auto) { delivered = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return tasks.pending() == 0; }));
  EXPECT_TRUE(delivered);
}

TEST_F(TasksFixture, WithoutAClientTheCallFailsTheSameWay) {
  host.client.reset();
  BackendTasks tasks(host);
  std::optional<BackendOutcome<BackendDone>> outcome;
  tasks.run([](SupabaseGameServiceClient& c) { c.fetchPlayers(); }, [&](auto o) { outcome = std::move(o); });
  ASSERT_TRUE(testing::processEventsUntil([&] { return outcome.has_value(); }));
  EXPECT_FALSE(outcome->ok());
}

TEST_F(TasksFixture, AnswersForASyncThatIsGoneAreDroppedWithoutHarm) {
  backend.script("GET", "/rest/v1/players", ScriptedReply{200, "[]", "application/json", std::chrono::milliseconds(200)});
  bool delivered = false;
  {
    BackendTasks tasks(host);
    tasks.run([](SupabaseGameServiceClient& c) { return c.fetchPlayers(); }, [&](auto) { delivered = true; });
  }
  ASSERT_TRUE(backend.waitForRequests([](const auto& requests) { return !requests.empty(); }));
  // Long enough for the delayed answer to have come back and been dropped.
  QThreadPool::globalInstance()->waitForDone();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(delivered);
}

TEST_F(TasksFixture, BackgroundCallbacksArriveOnTheGuiThreadInOrderUntilAReset) {
  BackendTasks tasks(host);
  std::vector<int> received;
  std::atomic<bool> offGuiThread{false};
  const auto callback = tasks.guiCallback<int>(tasks.generation(), [&](const int& value) {
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) offGuiThread = true;
    received.push_back(value);
  });
  constexpr int perThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&callback, t] {
      for (int i = 0; i < perThread; ++i) callback(t * perThread + i);
    });
  }
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(testing::processEventsUntil([&] { return received.size() == 4 * perThread; }));
  EXPECT_FALSE(offGuiThread);
  // Each thread's values in the order it sent them.
  for (int t = 0; t < 4; ++t) {
    int last = -1;
    for (int v : received) {
      if (v / perThread != t) continue;
      EXPECT_GT(v, last);
      last = v;
    }
  }

  callback(-1);
  ++host.generation;
  QCoreApplication::processEvents();
  EXPECT_EQ(received.size(), 4u * perThread);
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

TEST_F(TasksFixture, CallsInTurnPassOverFailuresAndStopAtAReset) {
  BackendTasks tasks(host);
  backend.script("GET", "/rest/v1/trade_routes", ScriptedReply{500, "<html>oops</html>", "text/html"});
  const HexShardID shard(0, 0);
  bool done = false;
  tasks.runInTurn(tasks.generation(),
                  {[shard](SupabaseGameServiceClient& c) { c.fetchDiplomaticRelations(shard); },
                   [shard](SupabaseGameServiceClient& c) { c.fetchTradeRoutes(shard); },
                   [shard](SupabaseGameServiceClient& c) { c.fetchTileTradeOffers(shard); }},
                  [&] { done = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return done; }));
  std::vector<std::string> paths;
  for (const auto& request : backend.requests()) paths.push_back(request.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/rest/v1/diplomatic_relations", "/rest/v1/trade_routes",
                                             "/rest/v1/tile_trade_offers"}));

  // A reset that lands while the first answer is on its way back: its event
  // is posted before the answer's, so it is handled first.
  backend.clearRequests();
  done = false;
  int* generation = &host.generation;
  tasks.runInTurn(tasks.generation(),
                  {[shard, generation](SupabaseGameServiceClient& c) {
                     c.fetchDiplomaticRelations(shard);
                     detail::postToGui([generation] { ++*generation; });
                   },
                   [shard](SupabaseGameServiceClient& c) { c.fetchTradeRoutes(shard); }},
                  [&] { done = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return tasks.pending() == 0; }));
  EXPECT_FALSE(done);
  EXPECT_EQ(backend.requests().size(), 1u);
}

}  // namespace
}  // namespace tilora::app
