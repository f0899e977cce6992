// The developer tools' server raiders on a live backend: the tick and the
// spawn are followed by a pull of the shard, and their banner waits for it.
#include <QObject>

#include "tests/app/sync/live_world_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

using ServerRaidersTest = LiveWorldTest;

// The tiles reads the server had answered, and whether a pull still ran,
// when the status banner first showed `text`.
struct BannerMoment {
  std::size_t tileReads = 0;
  bool pullRunning = false;
  bool seen = false;
};

void watchBanner(GameViewModel& vm, const tilora::testing::LoopbackBackend& backend, std::string text,
                 BannerMoment& moment) {
  QObject::connect(&vm, &GameViewModel::statusBannerChanged, &vm, [&vm, &backend, &moment, text] {
    if (moment.seen || vm.statusBanner() != std::optional<std::string>(text)) return;
    moment.seen = true;
    moment.tileReads = backend.requests("GET", "/rest/v1/hex_tiles").size();
    moment.pullRunning = vm.liveWorldSync().isShardPullActive();
  });
}

TEST_F(ServerRaidersTest, TheSpawnBannerFollowsThePullOfTheShard) {
  startPlaced();
  backend.script("POST", "/rest/v1/rpc/spawn_shard_raider",
                 {200, Json{{"success", true}, {"raider_id", "raider-1"}, {"name", "Ash Horde"}}.dump()});
  const std::size_t readsBefore = backend.requests("GET", "/rest/v1/hex_tiles").size();
  BannerMoment moment;
  watchBanner(*vm, backend, "🏴☠️ Dev · Ash Horde spawned on server", moment);
  vm->settings().spawnRaiderFactionNearby();
  EXPECT_EQ(vm->statusBanner(), std::optional<std::string>("🏴☠️ Spawning server Raider faction..."));
  ASSERT_TRUE(waitFor([&] { return moment.seen; }));
  EXPECT_EQ(moment.tileReads, readsBefore + 1) << "the shard was pulled before the banner";
  EXPECT_FALSE(moment.pullRunning);
}

TEST_F(ServerRaidersTest, TheTickBannerFollowsThePullEvenWhenTheTickFailed) {
  startPlaced();
  writableEngine(*vm).isAuthoritativeMultiplayerClient() = true;
  // The loopback backend has no such procedure: the tick fails.
  vm->setStatusBanner(std::nullopt);
  const std::size_t readsBefore = backend.requests("GET", "/rest/v1/hex_tiles").size();
  BannerMoment moment;
  watchBanner(*vm, backend, "Synced server Raiders", moment);
  vm->triggerAIRivalActions();
  EXPECT_FALSE(vm->statusBanner().has_value());
  ASSERT_TRUE(waitFor([&] { return moment.seen; }));
  EXPECT_FALSE(backend.requests("POST", "/rest/v1/rpc/tick_shard_raiders").empty());
  EXPECT_EQ(moment.tileReads, readsBefore + 1) << "the shard was pulled before the banner";
  EXPECT_FALSE(moment.pullRunning);
}

}  // namespace
}  // namespace tilora::app::testing
