#pragma once
// A started view model for the World Hub, shop and objectives tests: a
// manual clock, recording audio and haptics, a mock backend, recording reset
// hooks, and a way to put fetched feed events in place (the online sync
// fills them in the program).
#include <gtest/gtest.h>

#include "app/services/account/account_link_service.hpp"
#include "app/shell/app_clock.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {

// Defined here only: the view model names it a friend.
struct IsolatedSessionTestAccess {
  static void setRemoteShardFeed(GameViewModel& vm, std::vector<RegionShardEvent> events) {
    vm.remoteShardFeed_.set(std::move(events));
  }
};

namespace testing {

class RecordingResetHooks final : public DeviceResetHooks {
 public:
  explicit RecordingResetHooks(ServiceLog& log) : log_(log) {}
  void clearPlayerDataOnServerAndReconnect(const std::string& id, const std::string&) override {
    log_.add("clearPlayerDataOnServer:" + id);
  }
  void resetServerWorldAndReconnect() override { log_.add("resetServerWorld"); }

 private:
  ServiceLog& log_;
};

inline std::vector<std::string> callsStartingWith(const std::vector<std::string>& calls, std::string_view prefix) {
  std::vector<std::string> found;
  for (const auto& call : calls) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

struct HubTest : ::testing::Test {
  ViewModelHarness harness;
  RecordingResetHooks resetHooks{harness.log};
  std::unique_ptr<GameViewModel> vm;

  void SetUp() override {
    setAppClock(&harness.clock);
    vm = harness.start(ViewModelHarness::mockClient());
    vm->setDeviceResetHooks(&resetHooks);
  }
  void TearDown() override { setAppClock(nullptr); }

  // Home base at (0, 0), in the live world, with an empty log.
  void placeHome() {
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    harness.log.take();
  }

  std::vector<std::string> calls() { return harness.log.take(); }
  std::string status() const { return vm->statusBanner().value_or(""); }
  std::string error() const { return vm->errorBanner().value_or(""); }

  void putPlayer(PlayerState player) { writableEngine(*vm).registerPlayer(std::move(player)); }
  void modifyLocal(const std::function<void(PlayerState&)>& change) {
    PlayerState me = vm->localPlayer();
    change(me);
    writableEngine(*vm).registerPlayer(std::move(me));
  }
  void putTile(HexCoordinate at, const std::string& owner, std::int64_t lr = 3) {
    HexTile tile = HexTile::generateWildTile(at);
    if (!owner.empty()) tile.ownership = TileOwnership::owned(owner);
    tile.lr = lr;
    writableEngine(*vm).setTile(std::move(tile));
  }
};

inline RegionShardEvent feedEvent(std::string_view id, double at, std::string message,
                                  std::optional<HexCoordinate> where = std::nullopt, HexShardID shard = {3, -2}) {
  return RegionShardEvent(*UUID::parse(id), Date(at), shard, where, std::move(message), std::nullopt, std::nullopt);
}

}  // namespace testing
}  // namespace tilora::app
