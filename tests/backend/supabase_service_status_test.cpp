/*
 * Checks the small value types that describe the state of the Supabase service: the error for a
 * taken display name, the client's connection state, and the sync status of a shard. The first two
 * are compared as plain values. The status is derived: resolve takes a connection state together
 * with several flags and a count, and yields online, syncing or offline, which label and colorHex
 * then turn into display text. No client or network is involved.
 */
#include "core/backend/supabase_service_status.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tilora {
namespace {

TEST(SupabaseServiceErrorTest, DescribesTheTakenName) {
  const auto error = SupabaseServiceError::displayNameTaken("Mira");
  EXPECT_EQ(error.errorDescription(), "\"Mira\" is already taken by another player. Choose another name.");
  EXPECT_STREQ(error.what(), error.errorDescription().c_str());
  EXPECT_EQ(SupabaseServiceError::displayNameTaken("").errorDescription(),
            "\"\" is already taken by another player. Choose another name.");
  EXPECT_EQ(error, SupabaseServiceError::displayNameTaken("Mira"));
  // Equality compares the stored name exactly, so a change of case makes a different error.
  EXPECT_FALSE(error == SupabaseServiceError::displayNameTaken("mira"));
  try {
    // Catching through std::exception shows that code knowing just the base class still gets the
    // full sentence from what().
    throw error;
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "\"Mira\" is already taken by another player. Choose another name.");
  }
}

TEST(SupabaseConnectionStateTest, EqualByCaseAndShardCount) {
  EXPECT_EQ(SupabaseConnectionState(), SupabaseConnectionState::disconnected());
  EXPECT_EQ(SupabaseConnectionState::disconnected(), SupabaseConnectionState::disconnected());
  EXPECT_EQ(SupabaseConnectionState::connected(2), SupabaseConnectionState::connected(2));
  EXPECT_FALSE(SupabaseConnectionState::connected(1) == SupabaseConnectionState::connected(2));
  // A connection with zero shards must stay distinct from disconnected, because an idle
  // multiplayer session resolves the first to online and the second to offline.
  EXPECT_FALSE(SupabaseConnectionState::connected(0) == SupabaseConnectionState::disconnected());
  EXPECT_FALSE(SupabaseConnectionState::connecting() == SupabaseConnectionState::disconnected());
}

TEST(ShardSyncStatusTest, RawValuesLabelsAndColors) {
  EXPECT_EQ(enumFromRawValue<ShardSyncStatus>("online"), ShardSyncStatus::online);
  // Raw values match by exact case, so the capitalised label is not accepted back and gives
  // nullopt.
  EXPECT_EQ(enumFromRawValue<ShardSyncStatus>("Online"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<ShardSyncStatus>("syncing"), ShardSyncStatus::syncing);
  EXPECT_EQ(label(ShardSyncStatus::online), "Online");
  EXPECT_EQ(label(ShardSyncStatus::syncing), "Syncing");
  EXPECT_EQ(label(ShardSyncStatus::offline), "Offline");
  EXPECT_EQ(colorHex(ShardSyncStatus::online), "#28DB7A");
  EXPECT_EQ(colorHex(ShardSyncStatus::syncing), "#00E5FF");
  EXPECT_EQ(colorHex(ShardSyncStatus::offline), "#FFB703");
}

TEST(ShardSyncStatusTest, ResolveTakesTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    bool serverConnected;
    bool bootConnecting;
    bool multiplayer;
    SupabaseConnectionState connection;
    // Signed, and a value counts as work in flight only above zero: -4 on a connected shard still
    // resolves to online.
    std::int64_t inFlight;
    bool pulling;
    bool syncError;
    ShardSyncStatus expected;
  };
  using S = SupabaseConnectionState;
  // The cases pin this order: a sync error gives offline; booting or a connecting client gives
  // syncing; no server gives offline; a positive in-flight count or a running pull gives syncing;
  // connected in multiplayer gives online; the rest is offline. Swapping two rules breaks a case.
  // With no server, two envelopes in flight and a pull running, the answer is offline, because the
  // server rule comes before the work rule.
  const std::vector<Case> cases = {
      {"sync error beats everything", true, false, true, S::connected(2), 0, false, true, ShardSyncStatus::offline},
      {"sync error beats booting", true, true, true, S::connecting(), 3, true, true, ShardSyncStatus::offline},
      {"boot connecting", false, true, false, S::disconnected(), 0, false, false, ShardSyncStatus::syncing},
      {"client connecting without server", false, false, false, S::connecting(), 0, false, false,
       ShardSyncStatus::syncing},
      {"no server though client connected", false, false, true, S::connected(3), 0, false, false,
       ShardSyncStatus::offline},
      {"no server hides work in flight", false, false, true, S::disconnected(), 2, true, false,
       ShardSyncStatus::offline},
      {"envelope in flight while disconnected", true, false, false, S::disconnected(), 1, false, false,
       ShardSyncStatus::syncing},
      {"pull in progress", true, false, true, S::connected(1), 0, true, false, ShardSyncStatus::syncing},
      {"idle and disconnected", true, false, true, S::disconnected(), 0, false, false, ShardSyncStatus::offline},
      {"connected to no shard in multiplayer", true, false, true, S::connected(0), 0, false, false,
       ShardSyncStatus::online},
      {"connected outside multiplayer", true, false, false, S::connected(0), 0, false, false,
       ShardSyncStatus::offline},
      {"negative count is nothing in flight", true, false, true, S::connected(1), -4, false, false,
       ShardSyncStatus::online},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shardSyncStatus::resolve(c.serverConnected, c.bootConnecting, c.multiplayer, c.connection, c.inFlight,
                                       c.pulling, c.syncError),
              c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace tilora
