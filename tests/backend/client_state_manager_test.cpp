/*
 * Checks how the mock-backed service client and its state manager keep subscriptions, listeners
 * and mock tables. Subscribing and unsubscribing go through the client, and its connection state
 * follows from the number of open channels, while tiles, routes, loans and acknowledgements are
 * written straight to the manager. Published events both reach the shard's listener and are
 * recorded in the mock event list. Stopping, resetting and deleting by player each clear a
 * different part of this state, so the tests check what survives as well as what goes. The last
 * test runs the same calls from several threads at once.
 */
#include "core/backend/client_state_manager.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

// Builds a tile row in which only coordinate, shard, owner and lr vary. The row id is the
// coordinate as text, so q 200 and r -130 give "200:-130".
SupabaseHexTileRow tileRow(std::int64_t q, std::int64_t r, std::string shard, std::optional<std::string> owner,
                           std::int64_t lr = 1) {
  std::string coordId = std::to_string(q);
  coordId.push_back(':');
  coordId.append(std::to_string(r));
  return SupabaseHexTileRow(coordId, q, r, std::move(shard), std::move(owner), lr, "Grasslands", std::nullopt,
                            std::nullopt, 1, 0, 0, {}, false, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1,
                            std::nullopt, std::nullopt);
}

ActionDispatchAck ack() { return ActionDispatchAck(1, true, "processTurn", std::nullopt, std::nullopt, false, {}); }

TEST(ClientStateManagerTest, NewClientIsDisconnected) {
  SupabaseGameServiceClient client(mockConfig());
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::disconnected());
  EXPECT_TRUE(client.subscribedChannels().empty());
  EXPECT_EQ(client.mockEngine(), nullptr);
}

TEST(ClientStateManagerTest, SubscriptionsDriveTheConnectionState) {
  SupabaseGameServiceClient client(mockConfig());
  EventCollector first;
  EventCollector second;
  client.subscribe(HexShardID(0, 0), first.listener());
  // A second subscription to the same shard replaces the first listener and opens no further
  // channel, so the count stays at 1 and only the second collector sees the event.
  client.subscribe(HexShardID(0, 0), second.listener());
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(1));
  EXPECT_EQ(client.stateManager().listeners(HexShardID(0, 0)).size(), 1u);
  client.publishShardEvent(
      RegionShardEvent(UUID::random(), Date(1), HexShardID(0, 0), std::nullopt, "m", std::nullopt, std::nullopt));
  EXPECT_TRUE(first.events().empty());
  EXPECT_EQ(second.events().size(), 1u);

  client.subscribe(HexShardID(1, 0), first.listener());
  // Without a listener the channel still counts towards the connection state, but the listener
  // list for the shard stays empty.
  client.subscribe(HexShardID(2, 0));  // channel only
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(3));
  EXPECT_TRUE(client.stateManager().listeners(HexShardID(2, 0)).empty());
  // Leaving a shard that was never subscribed changes nothing; the count stays at 3.
  client.unsubscribe(HexShardID(7, 7));
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(3));
  client.unsubscribe(HexShardID(0, 0));
  client.unsubscribe(HexShardID(1, 0));
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(1));
  client.unsubscribe(HexShardID(2, 0));
  // Closing the last channel gives the disconnected state, not connected with a count of zero.
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::disconnected());
}

TEST(ClientStateManagerTest, StoppingKeepsPauseAndMockTables) {
  SupabaseGameServiceClient client(mockConfig());
  auto& state = client.stateManager();
  client.subscribe(HexShardID(0, 0), EventCollector().listener());
  // The pause is set before the disconnect so that its survival can be checked: stopping ends
  // channels and listeners, but touches neither the pause flag nor the mock tables.
  client.setBackgroundPollingPaused(true);
  state.setMockTile(tileRow(0, 0, "shard:0:0", "p1"));
  client.disconnectAllShards();
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::disconnected());
  EXPECT_TRUE(client.subscribedChannels().empty());
  EXPECT_TRUE(state.listeners(HexShardID(0, 0)).empty());
  EXPECT_TRUE(state.isPollingPaused());
  EXPECT_TRUE(state.getMockTiles(HexShardID(0, 0)).has_value());
}

TEST(ClientStateManagerTest, MockTilesAreKeyedByShardAndCoordinate) {
  ClientStateManager state;
  // A shard without a table reads as an empty optional, not as an empty list.
  EXPECT_FALSE(state.getMockTiles(HexShardID(0, 0)).has_value());
  // Both rows have coordinate 1:1, so the later one overwrites the earlier and a single row with
  // lr 9 remains.
  state.setMockTiles({tileRow(1, 1, "shard:0:0", "p1", 1), tileRow(1, 1, "shard:0:0", "p1", 9)}, HexShardID(0, 0));
  ASSERT_EQ(state.getMockTiles(HexShardID(0, 0))->size(), 1u);
  EXPECT_EQ(state.getMockTiles(HexShardID(0, 0))->front().lr(), 9);

  struct Case {
    std::string shardText;
    HexShardID expected;
  };
  // Empty parts are skipped, so "shard::3:4" still gives (3, 4), and the leading word is not
  // checked. With a number missing or unreadable the whole result falls back to (0, 0):
  // "shard:3:x" does not keep its 3. Malformed text therefore shares a key with the real shard (0,
  // 0).
  for (const auto& c : {Case{"shard:3:-2", {3, -2}}, Case{"shard:3", {0, 0}}, Case{"xyz", {0, 0}},
                        Case{"shard::3:4", {3, 4}}, Case{"other:5:6", {5, 6}}, Case{"shard:3:x", {0, 0}}}) {
    EXPECT_EQ(shardOfShardText(c.shardText), c.expected) << c.shardText;
  }
  // No shard is passed here, so the table is chosen by parsing the row's own shard text.
  state.setMockTile(tileRow(200, -130, "shard:3:-2", std::nullopt));
  ASSERT_TRUE(state.getMockTiles(HexShardID(3, -2)).has_value());

  state.deleteMockTiles(std::string("p1"));
  EXPECT_FALSE(state.getMockTiles(HexShardID(0, 0)).has_value());  // emptied table reads as none
  EXPECT_TRUE(state.getMockTiles(HexShardID(3, -2)).has_value());  // unowned rows stay
}

TEST(ClientStateManagerTest, DeletingTradeRecordsMatchesWholeIdsOnly) {
  // The id "p1" is a prefix of "p10", so a deletion that matched by prefix or substring would also
  // remove the second player's records.
  ClientStateManager state;
  state.setMockTradeRoute(SupabaseTradeRouteRow::fromJson(
      Json{{"id", "r1"}, {"shard_id", "shard:0:0"}, {"owner_id", "p1"}, {"partner_id", "p2"}, {"origin_q", 0},
           {"origin_r", 0}, {"dest_q", 1}, {"dest_r", 1}}));
  state.setMockTradeRoute(SupabaseTradeRouteRow::fromJson(
      Json{{"id", "r2"}, {"shard_id", "shard:0:0"}, {"owner_id", "p10"}, {"partner_id", "p2"}, {"origin_q", 0},
           {"origin_r", 0}, {"dest_q", 1}, {"dest_r", 1}}));
  // Here p1 is the borrower and not the lender, so the loan goes only if deletion looks at that
  // side as well.
  state.setMockAlliedLoan(SupabaseAlliedTroopLoanRow::fromJson(
      Json{{"id", "l1"}, {"shard_id", "shard:0:0"}, {"lender_id", "p3"}, {"borrower_id", "p1"}, {"source_q", 0},
           {"source_r", 0}, {"target_q", 1}, {"target_r", 0}, {"loaned_lr", 2}, {"created_turn", 1}}));
  state.storeMockAck("p1:AAAAAAAA-0000-4000-8000-000000000000:1", ack());
  state.storeMockAck("p10:AAAAAAAA-0000-4000-8000-000000000000:1", ack());
  // Despite its name, this call also removes the player's loans and stored acknowledgements, as
  // the checks below show.
  state.deleteMockTradeRoutes("p1");
  const auto routes = state.getMockTradeRoutes(HexShardID(0, 0));
  ASSERT_EQ(routes.size(), 1u);
  EXPECT_EQ(routes[0].id(), "r2");
  EXPECT_TRUE(state.getMockAlliedLoans(HexShardID(0, 0)).empty());

  // The envelope repeats the command id and number used in the stored key, so the key built from
  // it must equal that string, with player, command id and number joined by colons. Dereferencing
  // the parsed id requires valid UUID text.
  const GameCommandEnvelope kept(*UUID::parse("AAAAAAAA-0000-4000-8000-000000000000"), 1, Date(0), "p10",
                                 HexShardID(0, 0), GameAction(GameAction::ProcessTurn{}));
  EXPECT_EQ(mockAcknowledgementKey(kept), "p10:AAAAAAAA-0000-4000-8000-000000000000:1");
  EXPECT_TRUE(state.cachedMockAck(kept).has_value());
  // Differs from the kept envelope only in the player, so the missing acknowledgement is due to
  // the deletion.
  const GameCommandEnvelope removed(*UUID::parse("AAAAAAAA-0000-4000-8000-000000000000"), 1, Date(0), "p1",
                                    HexShardID(0, 0), GameAction(GameAction::ProcessTurn{}));
  EXPECT_FALSE(state.cachedMockAck(removed).has_value());
}

TEST(ClientStateManagerTest, ResetEmptiesTablesButKeepsSubscriptions) {
  SupabaseGameServiceClient client(mockConfig());
  auto& state = client.stateManager();
  client.subscribe(HexShardID(0, 0), EventCollector().listener());
  state.setMockTile(tileRow(0, 0, "shard:0:0", "p1"));
  state.setMockShard(SupabaseWorldShardRow("shard:0:0", 4, std::nullopt));
  client.publishShardEvent(
      RegionShardEvent(UUID::random(), Date(1), HexShardID(0, 0), std::nullopt, "m", std::nullopt, std::nullopt));
  // The reset empties tiles, shard rows and recorded events. Channels and listeners are held apart
  // from them, so the client stays connected with its one listener.
  state.resetMockServerWorld();
  EXPECT_FALSE(state.getMockTiles(HexShardID(0, 0)).has_value());
  EXPECT_FALSE(state.getMockShard(HexShardID(0, 0)).has_value());
  EXPECT_TRUE(state.mockEvents().empty());
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::connected(1));
  EXPECT_EQ(state.listeners(HexShardID(0, 0)).size(), 1u);
}

TEST(ClientStateManagerTest, ConcurrentSubscribersAndReaders) {
  SupabaseGameServiceClient client(mockConfig());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The thread number is captured by value because the loop goes on changing it while the
    // threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) {
        // Using the thread number as one coordinate gives 200 different shards, so no thread
        // replaces or removes another's subscription, while all of them still work on the same
        // shared state.
        const HexShardID shard(t, i);
        client.subscribe(shard, [](const RegionShardEvent&) {});
        client.publishShardEvent(
            RegionShardEvent(UUID::random(), Date(i), shard, std::nullopt, "m", std::nullopt, std::nullopt));
        (void)client.connectionState();
        client.unsubscribe(shard);
      }
    });
  }
  // All threads must finish before the final state is read and before the client they refer to is
  // destroyed.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(client.connectionState(), SupabaseConnectionState::disconnected());
  // Four threads publish 50 events each. Recorded events outlast the unsubscribe, so a smaller
  // count would mean that concurrent writes lost some.
  EXPECT_EQ(client.stateManager().mockEvents().size(), 200u);
}

}  // namespace
}  // namespace tilora::testing
