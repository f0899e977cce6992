#pragma once
// A view model for the play-mode tests: a temporary preference directory, a
// manual clock, recording services, and a recording backend hook, so a test
// sees every envelope, row upload and shard pull a mode would send. Helpers
// place the live home base and restart the view model on the same
// preferences.
#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace testing {

class RecordingModeSync final : public CommandSyncPort {
 public:
  explicit RecordingModeSync(ServiceLog& log) : log_(log) {}
  void submitCanonicalEnvelope(const GameCommandEnvelope&, const GameAction& action, std::optional<HexCoordinate>,
                               std::optional<HexCoordinate>) override {
    log_.add("submit:" + std::string(action.actionTypeName()));
  }
  void syncTurnAdvanceToServer() override { log_.add("syncTurnAdvance"); }
  void syncPlayerStateToServer() override { log_.add("syncPlayerState"); }
  void syncDiplomacyToServer(const std::string& factionID) override { log_.add("syncDiplomacy:" + factionID); }
  void syncTradeRoutesToServer(const std::optional<std::string>&) override { log_.add("syncTradeRoutes"); }

 private:
  ServiceLog& log_;
};

inline bool contains(const std::vector<std::string>& calls, std::string_view call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

inline std::size_t countStartingWith(const std::vector<std::string>& calls, std::string_view prefix) {
  return static_cast<std::size_t>(
      std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

struct ModesTest : ::testing::Test {
  ViewModelHarness harness;
  RecordingModeSync sync{harness.log};
  std::unique_ptr<GameViewModel> vm;

  void SetUp() override { vm = startViewModel(); }
  void TearDown() override {
    if (vm) vm->waitForWorldSave();
    vm.reset();
  }

  // Started with the connection settled: with no backend it ends offline
  // on the event loop's next turn.
  std::unique_ptr<GameViewModel> startViewModel(std::function<void(ScriptedLocation&)> configure = {}) {
    auto started = harness.start(ViewModelHarness::mockClient(), std::move(configure));
    started->setCommandSync(&sync);
    for (int turn = 0; turn < 100 && started->serverBootState().kind == ServerBootState::Kind::connecting; ++turn) {
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(started->serverBootState().kind, ServerBootState::Kind::failed);
    return started;
  }

  // A new run on the same preference directory.
  void restart(std::function<void(ScriptedLocation&)> configure = {}) {
    vm->waitForWorldSave();
    vm.reset();
    harness.reopenPreferences();
    vm = startViewModel(std::move(configure));
  }

  // A named player's home base at (0, 0), in the live world, empty log.
  void placeHomeInLiveWorld() {
    harness.prefs->setString(GameViewModel::displayNameKey, "Tester");
    restart();
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    vm->setStatusBanner(std::nullopt);
    harness.log.take();
  }

  GameWorldSnapshot exportWorld() const {
    return vm->engine().exportSnapshot(vm->anchorCoordinate().latitude, vm->anchorCoordinate().longitude);
  }

  // An own tile with a wild hex beside it, and that hex.
  std::optional<std::pair<HexTile, HexCoordinate>> wildBesideOwnedTile() const {
    for (const HexTile& tile : vm->engine().ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
      for (HexCoordinate next : tile.coordinate().neighbors()) {
        const HexTile* found = vm->engine().tiles().find(next);
        if (found == nullptr || found->ownership.isWild()) return std::pair{tile, next};
      }
    }
    return std::nullopt;
  }

  // Claims a wild hex beside the player's land through the commands,
  // growing the source first when it is too small to march.
  void claimOneWildTile() {
    const auto found = wildBesideOwnedTile();
    ASSERT_TRUE(found.has_value());
    const auto& [source, target] = *found;
    if (source.lr < 3) {
      if (vm->localPlayer().lrBalance < 3) vm->settings().grantDeveloperBonusLR(5);
      ASSERT_TRUE(vm->tile().reinforceTile(source.coordinate().q, source.coordinate().r, 3 - source.lr))
          << vm->errorBanner().value_or("");
    }
    vm->selectTile(target);
    vm->commands().tiles().claimWildTile(target);
    const HexTile* claimed = vm->engine().tiles().find(target);
    ASSERT_NE(claimed, nullptr);
    ASSERT_EQ(claimed->ownership.ownerID(), GameWorldEngine::localPlayerID) << vm->errorBanner().value_or("");
  }

  std::string status() const { return vm->statusBanner().value_or(""); }
};

}  // namespace testing
}  // namespace tilora::app
