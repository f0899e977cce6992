#pragma once
// The sync over a recording host and a live backend client pointed at the
// loopback backend (short request time-outs, no background loops), with a
// solo world whose home base is at (0, 0).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "tests/app/sync/recording_sync_host.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::app::testing {

class LiveSyncTest : public ::testing::Test {
 protected:
  // A generous time-out by default, so a loaded machine never turns an
  // answer into a time-out; the stall tests choose a short one.
  explicit LiveSyncTest(double requestTimeoutSeconds = 60.0) {
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::hours(1);
    options.heartbeatInterval = std::chrono::hours(1);
    options.requestTimeoutOverride = requestTimeoutSeconds;
    host.client = std::make_shared<SupabaseGameServiceClient>(tilora::testing::liveConfig(backend), options);
    host.placeHome();
    sync = std::make_unique<OnlineSync>(host);
  }

  const std::string local{GameWorldEngine::localPlayerID};

  // Applies the command locally, as the command layer does.
  GameCommandEnvelope dispatch(const GameAction& action) {
    return host.dispatcher().dispatch(action, host.engine(), local, HexShardID(0, 0));
  }
  GameCommandEnvelope dispatchAndSubmit(const GameAction& action) {
    const GameCommandEnvelope envelope = dispatch(action);
    submit(envelope, action);
    return envelope;
  }
  // Hands the command over with the tiles the command layer reads off it.
  void submit(const GameCommandEnvelope& envelope, const GameAction& action) {
    sync->submitCanonicalEnvelope(envelope, action,
                                  coordinateForAction(action, host.anchorCoordinate(), host.lastLocation()),
                                  sourceCoordinateForAction(action));
  }
  // Until every backend call the sync started has come back.
  void settle() { ASSERT_TRUE(processEventsUntil([&] { return sync->tasks().pending() == 0; }, settleDeadline)); }
  std::chrono::milliseconds settleDeadline{ampleDeadline};

  std::vector<std::string> paths(std::string_view method) const {
    std::vector<std::string> out;
    for (const auto& request : backend.requests()) {
      if (request.method == method) out.push_back(request.path);
    }
    return out;
  }

  tilora::testing::LoopbackBackend backend;
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  RecordingSyncHost host{prefs};
  std::unique_ptr<OnlineSync> sync;
};

inline constexpr const char* procedurePath = "/rest/v1/rpc/exec_game_action";

inline tilora::testing::ScriptedReply verdict(bool accepted, std::optional<std::string> error = std::nullopt) {
  Json body{{"success", accepted}};
  if (error) body["error"] = *error;
  return {200, body.dump()};
}

}  // namespace tilora::app::testing
