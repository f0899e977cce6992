#pragma once
// A view model whose live world talks to the loopback backend: a device
// identity fixed before start-up (so the backend id is known), server rows
// seeded through the loopback's tables, and waits on conditions with
// deadlines while the GUI thread's event loop runs.
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_shard_event_row.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/support/loopback_backend.hpp"

namespace tilora::app::testing {

inline const std::string deviceID = "testdev1";
inline const std::string remoteID = "player-" + deviceID;

// Runs the event loop until `done` holds or a deadline far beyond the work
// passes: a busy machine only makes the wait longer.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 180'000) {
  return QTest::qWaitFor(done, milliseconds);
}

inline Json playerRowJson(const std::string& id, const std::string& name, std::optional<HexCoordinate> home,
                          std::int64_t reserve = 3) {
  return SupabasePlayerRow(id, name, std::nullopt, name, "#3B82F6", false, reserve, 0, 0, 0,
                           home ? std::optional(home->q) : std::nullopt, home ? std::optional(home->r) : std::nullopt,
                           false, 0, {}, std::nullopt, {}, Date(700'000'000))
      .toJson();
}

inline Json tileRowJson(HexCoordinate canonical, std::optional<std::string> owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(canonical);
  if (owner) tile.ownership = TileOwnership::owned(*owner);
  tile.lr = lr;
  return SupabaseHexTileRow(tile).toJson();
}

// A normal answer, late.
inline tilora::testing::ScriptedReply delayedReply(int milliseconds, std::string body = "[]") {
  tilora::testing::ScriptedReply reply;
  reply.body = std::move(body);
  reply.delay = std::chrono::milliseconds(milliseconds);
  return reply;
}

inline tilora::testing::ScriptedReply droppedReply() {
  tilora::testing::ScriptedReply reply;
  reply.dropConnection = true;
  return reply;
}

class LiveWorldTest : public ::testing::Test {
 protected:
  tilora::testing::LoopbackBackend backend;
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm;

  // A time-out far beyond a loopback answer on a busy machine; the stall
  // tests choose a short one.
  static constexpr double ampleTimeoutSeconds = 60;
  std::shared_ptr<SupabaseGameServiceClient> liveClient(double timeoutSeconds = ampleTimeoutSeconds,
                                                        bool realtime = false) {
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::hours(1);  // ticks are sent by the tests
    options.requestTimeoutOverride = timeoutSeconds;
    return std::make_shared<SupabaseGameServiceClient>(
        SupabaseBackendConfig(*URL::parse(backend.baseURL()), "loopback-anon-key", realtime, false), options);
  }

  // Starts the view model on the loopback backend; the connection sequence
  // begins on the first event-loop turn.
  void start(std::shared_ptr<SupabaseGameServiceClient> client = {}) {
    harness.prefs->setString(GameViewModel::deviceIdentityKey, deviceID);
    vm = harness.start(client ? client : liveClient());
  }

  LiveWorldSync& sync() { return vm->liveWorldSync(); }

  bool booted() {
    return waitFor([&] { return vm->serverBootState().kind != ServerBootState::Kind::connecting; });
  }

  // Both worker roads: the live world's pulls and the online sync's writes
  // (a placement's upload ends with a pull of its own).
  bool idle() {
    return waitFor([&] {
      return sync().pendingWork() == 0 && vm->onlineSync().tasks().pending() == 0 && !sync().isShardPullActive();
    });
  }

  bool requested(std::string_view method, std::string_view path) {
    return waitFor([&] { return !backend.requests(method, path).empty(); });
  }

  // Connected, with a home base placed on this device and known upstream.
  void startPlaced() {
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
    vm->tile().confirmHomeBasePlacement();
    ASSERT_FALSE(vm->isPlacingHomeBase());
    // The placement's upload ends with a pull of its own; a pull asked for
    // while it runs would be dropped.
    ASSERT_TRUE(idle());
    home = vm->localPlayer().homeBaseCoordinate;
    // The server knows the base: its row and tiles.
    backend.setRows("players", {playerRowJson(remoteID, "Mira", canonical(home))});
    std::vector<Json> tiles;
    for (const HexTile& tile : vm->engine().ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
      tiles.push_back(tileRowJson(canonical(tile.coordinate()), remoteID, tile.lr));
    }
    backend.setRows("hex_tiles", tiles);
    pull(false);
  }

  // One pull of the active shard, waited for; its error, if any.
  std::optional<std::string> pull(bool silent) {
    bool finished = false;
    std::optional<std::string> error;
    sync().pullPlayersAndShardTiles(shard(), silent, false, [&](const std::optional<std::string>& e) {
      finished = true;
      error = e;
    });
    EXPECT_TRUE(waitFor([&] { return finished; }));
    return error;
  }

  HexShardID shard() { return vm->activeCanonicalShardID(); }

  HexCoordinate home;

  // The canonical coordinate of a local hex of this view model.
  HexCoordinate canonical(HexCoordinate local) { return local.canonicalGlobalCoordinate(vm->anchorCoordinate()); }
  HexCoordinate localHex(HexCoordinate canonicalHex) {
    return HexCoordinate::fromCanonicalGlobal(canonicalHex, vm->anchorCoordinate());
  }

  void TearDown() override {
    if (vm) {
      idle();
      vm.reset();
    }
  }
};

}  // namespace tilora::app::testing
