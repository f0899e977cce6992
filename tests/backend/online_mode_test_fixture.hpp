#pragma once
// A live client on a fixed clock against a loopback backend that has the
// matchmaking and era tables, and a mock-transport client whose transport
// would record anything it sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/backend/supabase_game_service_client.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {

class OnlineModeTest : public ::testing::Test {
 protected:
  OnlineModeTest() : transport(std::make_shared<RecordingTransport>()), mockTransport(std::make_shared<RecordingTransport>()) {
    for (const char* table : {"matchmaking_matches", "matchmaking_participants", "seasonal_eras",
                              "seasonal_era_entries", "seasonal_era_awards"}) {
      backend.createTable(table);
    }
    SupabaseClientOptions options;
    options.transport = transport;
    options.pollingInterval = std::chrono::hours(1);
    options.heartbeatInterval = std::chrono::hours(1);
    options.clock = &clock;
    client = std::make_unique<SupabaseGameServiceClient>(liveConfig(backend, false), options);
    options.transport = mockTransport;
    mockClient = std::make_unique<SupabaseGameServiceClient>(mockConfig(), options);
  }

  // The time text the operations stamp their writes with.
  std::string stamp() const { return PostgresDateFormatterBox::shared().formatFractional(clock.now()); }

  // 2023-03-10T00:13:20.250Z
  ManualClock clock{Date(700'100'000.25)};
  LoopbackBackend backend;
  std::shared_ptr<RecordingTransport> transport;
  std::shared_ptr<RecordingTransport> mockTransport;
  std::unique_ptr<SupabaseGameServiceClient> client;
  std::unique_ptr<SupabaseGameServiceClient> mockClient;
};

}  // namespace tilora::testing
