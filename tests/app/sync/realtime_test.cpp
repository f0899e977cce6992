// Realtime events of the followed shard: the own echo confirms a command
// only with its envelope id, foreign events are announced and filed (the
// inbox capped), ticks pull silently and only while active, nothing is
// handled during a reset, events cross from the client's threads to the
// GUI thread before they touch anything, the subscription moves with the
// shard of the anchor while the home base is being placed, and the sync
// badge follows the websocket itself.
#include <algorithm>
#include <thread>

#include "tests/app/sync/live_world_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// Sends shard events into the live world sync and watches the inbox, the status banner, the
// dispatcher's unacknowledged commands and the requests the loopback records. Most cases hand an
// event straight to handleRemoteShardEvent, and one publishes it through the client on another
// thread. The last two classes watch which channel the client reads and what its websocket does.
// Handling an event can start a pull that ends on the event loop, so cases wait for idle() before
// checking its effects and before they finish.
const std::string local(GameWorldEngine::localPlayerID);

class RealtimeTest : public LiveWorldTest {
 protected:
  // Placing the home base can leave a banner and log entries behind. Both are emptied last, after
  // the upload and its pull, so a case sees only what its own event causes.
  void SetUp() override {
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(idle());
    vm->setStatusBanner(std::nullopt);
    harness.log.take();
  }

  // Every event gets a fresh id and the view model's active shard. Without a type it is a general
  // message.
  RegionShardEvent event(std::optional<std::string> type, std::optional<RegionShardEvent::Payload> payload,
                         std::string message = "Something happened") {
    return RegionShardEvent(UUID::random(), harness.clock.now(), vm->activeCanonicalShardID(), std::nullopt,
                            std::move(message), std::move(type), std::move(payload));
  }

  // Goes to the dispatcher directly and submits nothing to the backend, so the command stays
  // unacknowledged until an echo confirms it.
  GameCommandEnvelope dispatchReinforce() {
    const HexCoordinate home = vm->localPlayer().homeBaseCoordinate;
    return vm->dispatcher().dispatch(GameAction::ReinforceTile{.playerID = local, .tile = home, .lrSpent = 1},
                                     writableEngine(*vm), local, vm->activeCanonicalShardID());
  }
};

TEST_F(RealtimeTest, TheOwnEchoConfirmsOnlyWithTheEnvelopeIDAndAnnouncesNothing) {
  struct Case {
    const char* what;
    std::optional<std::string> seq;  // none: the envelope's own sequence
    bool withEnvelopeID;
    bool confirms;
  };
  // Only the first row confirms. The bare sequence is right but lacks the envelope id; in the last
  // two the id is right but "+" and "seventeen" are not numbers, so both parts have to match.
  const Case cases[] = {
      {"sequence and envelope id", std::nullopt, true, true},
      {"bare sequence", std::nullopt, false, false},
      {"only a sign", "+", true, false},
      {"letters", "seventeen", true, false},
  };
  PlayerState me = vm->localPlayer();
  // Each of the four cases spends 1, so the balance must not run out on the way.
  me.lrBalance = 50;
  writableEngine(*vm).registerPlayer(me);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Leaves the buffer empty, so that afterwards it holds this case's command alone.
    vm->dispatcher().reset();
    const GameCommandEnvelope envelope = dispatchReinforce();
    RegionShardEvent::Payload payload{{"playerID", remoteID},
                                      {"seqId", c.seq.value_or(std::to_string(envelope.sequence))}};
    if (c.withEnvelopeID) payload["envelopeId"] = envelope.id.uuidString();
    const std::size_t inbox = vm->inboxItems().size();
    sync().handleRemoteShardEvent(event("reinforceTile", payload));
    // Read before the event loop runs again, so it is the echo itself that emptied the buffer and
    // not a later pull.
    EXPECT_EQ(vm->dispatcher().unacknowledgedBuffer().empty(), c.confirms);
    ASSERT_TRUE(idle());
    EXPECT_EQ(vm->inboxItems().size(), inbox);
    EXPECT_FALSE(vm->statusBanner());
  }
  // The last case leaves its command unconfirmed; it is dropped here so that it does not reach the
  // teardown.
  vm->dispatcher().reset();
}

TEST_F(RealtimeTest, AForeignEventIsAnnouncedFiledAndPulled) {
  backend.clearRequests();
  sync().handleRemoteShardEvent(event(std::nullopt, std::nullopt, "Nine claimed a hex"));
  // The inbox item is there as soon as the call returns, while the banner below is waited for.
  ASSERT_FALSE(vm->inboxItems().empty());
  EXPECT_EQ(vm->inboxItems().front().title, "Live Shard Event");
  EXPECT_EQ(vm->inboxItems().front().subtitle, "Nine claimed a hex");
  ASSERT_TRUE(waitFor([&] { return vm->statusBanner() == std::optional<std::string>("Nine claimed a hex"); }));
  ASSERT_TRUE(idle());
  EXPECT_EQ(harness.log.take(), std::vector<std::string>{"generic"});
  EXPECT_FALSE(backend.requests("GET", "/rest/v1/hex_tiles").empty());
}

TEST_F(RealtimeTest, TheInboxKeepsTheNewestHundred) {
  std::vector<InboxItem> full;
  for (int i = 0; i < 100; ++i) {
    full.emplace_back(UUID::random(), Date(i), "old " + std::to_string(i), "", InboxCategory::alert,
                      InboxSeverity::info, true, std::nullopt, std::nullopt);
  }
  vm->setInboxItems(full);
  sync().handleRemoteShardEvent(event(std::nullopt, std::nullopt, "fresh"));
  ASSERT_EQ(vm->inboxItems().size(), 100u);
  EXPECT_EQ(vm->inboxItems().front().subtitle, "fresh");
  // The new item goes in front and the list is cut from the back, so "old 99" is the one lost. The
  // cut goes by position: "old 0" has the earliest date and is not the one dropped.
  EXPECT_EQ(vm->inboxItems().back().title, "old 98");
  ASSERT_TRUE(idle());
}

TEST_F(RealtimeTest, TicksPullSilentlyAndOnlyWhileActive) {
  backend.clearRequests();
  sync().applicationResignedActive();
  sync().handleRemoteShardEvent(event("shardSyncTick", std::nullopt));
  ASSERT_TRUE(idle());
  EXPECT_TRUE(backend.requests("GET", "/rest/v1/hex_tiles").empty());

  sync().applicationBecameActive();
  // Becoming active starts work of its own. It has to end before the requests are cleared, or its
  // reads could pass for the tick's.
  ASSERT_TRUE(idle());
  backend.clearRequests();
  const int version = vm->stateVersion();
  const std::size_t inbox = vm->inboxItems().size();
  sync().handleRemoteShardEvent(event("shardSyncTick", std::nullopt));
  // Waiting for the read comes first, because idle() alone would also hold if the tick had started
  // nothing.
  ASSERT_TRUE(requested("GET", "/rest/v1/hex_tiles"));
  ASSERT_TRUE(idle());
  EXPECT_EQ(vm->inboxItems().size(), inbox);
  EXPECT_FALSE(vm->statusBanner());
  // An unchanged version is what makes the pull silent.
  EXPECT_EQ(vm->stateVersion(), version);
}

TEST_F(RealtimeTest, NothingIsHandledDuringAServerReset) {
  // The late answer keeps the reset open for at least 300 ms, so the event below arrives in the
  // middle of it.
  backend.script("DELETE", "/rest/v1/hex_tiles", delayedReply(300));
  vm->settings().resetServer();
  ASSERT_TRUE(vm->isBackendResetInProgress());
  const std::size_t inbox = vm->inboxItems().size();
  sync().handleRemoteShardEvent(event(std::nullopt, std::nullopt, "ignored"));
  EXPECT_EQ(vm->inboxItems().size(), inbox);
  ASSERT_TRUE(waitFor([&] { return !vm->isBackendResetInProgress(); }));
  ASSERT_TRUE(idle());
}

TEST_F(RealtimeTest, EventsFromTheClientsThreadsReachTheGuiThreadOnly) {
  const auto client = vm->serviceClient();
  const RegionShardEvent foreign = event(std::nullopt, std::nullopt, "from afar");
  // The client and the event are captured by value, so the thread works on its own copies.
  std::thread listenerThread([client, foreign] { client->publishShardEvent(foreign); });
  // The GUI thread is blocked here until publishing returns, so publishing must not wait for the
  // GUI thread. The event can only be handled once waitFor runs the event loop.
  listenerThread.join();
  ASSERT_TRUE(waitFor([&] { return !vm->inboxItems().empty() && vm->inboxItems().front().subtitle == "from afar"; }));
  ASSERT_TRUE(idle());
}

// Polls the followed shard every few milliseconds, so the loopback sees
// which channel the client reads.
class ShardFollowTest : public LiveWorldTest {
 protected:
  std::shared_ptr<SupabaseGameServiceClient> pollingClient() {
    SupabaseClientOptions options;
    // Short enough for a changed channel to show up soon; the fixture's usual client polls once an
    // hour.
    options.pollingInterval = std::chrono::milliseconds(20);
    options.requestTimeoutOverride = 3;
    return std::make_shared<SupabaseGameServiceClient>(
        SupabaseBackendConfig(*URL::parse(backend.baseURL()), "loopback-anon-key", false, false), options);
  }

  bool polled(HexShardID shard) {
    return waitFor([&] {
      for (const auto& request : backend.requests("GET", "/rest/v1/shard_events")) {
        for (const auto& [key, value] : request.query) {
          if (key == "shard_id" && value == "eq." + shard.id()) return true;
        }
      }
      return false;
    });
  }
};

TEST_F(ShardFollowTest, AFirstFixFarAwayDuringPlacementMovesTheChannelToItsShard) {
  start(pollingClient());
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  ASSERT_TRUE(vm->isPlacingHomeBase());
  ASSERT_TRUE(vm->connectedShardID());
  const HexShardID before = *vm->connectedShardID();
  // Shows that the old channel is really being read before the move, so the later check is about a
  // change.
  ASSERT_TRUE(polled(before));

  // Tokyo lies far outside the shard of the built-in starting coast.
  harness.location->onInitialLocationFix(LocationFix{.coordinate = {35.6762, 139.6503},
                                                     .timestamp = harness.clock.now(),
                                                     .horizontalAccuracy = 10});
  const HexShardID after = vm->activeCanonicalShardID();
  // If both places lay in the same shard, the checks below would hold without any move.
  ASSERT_NE(after, before);
  EXPECT_EQ(vm->connectedShardID(), std::optional(after));
  // The view model's idea of the connected shard is not enough; the client has to request the new
  // channel too.
  EXPECT_TRUE(polled(after)) << "the client never read the new shard's channel";
  ASSERT_TRUE(idle());
}

// The sync badge follows the realtime websocket itself: a drop is told to
// the screens at once and reads offline, the reconnect reads online again.
class RealtimeSocketBadgeTest : public LiveWorldTest {};

TEST_F(RealtimeSocketBadgeTest, TheBadgeFollowsALostAndReplacedSocket) {
  SupabaseClientOptions options;
  options.pollingInterval = std::chrono::hours(1);
  options.requestTimeoutOverride = 3;
  options.reconnectDelay = std::chrono::milliseconds(50);
  start(std::make_shared<SupabaseGameServiceClient>(
      SupabaseBackendConfig(*URL::parse(backend.baseURL()), "loopback-anon-key", true, false), options));
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  vm->tile().confirmHomeBasePlacement();
  ASSERT_TRUE(idle());
  std::vector<ShardSyncStatus> told;
  // Goes before `told` does, and the connection with it.
  QObject receiver;
  QObject::connect(vm.get(), &GameViewModel::fieldPublished, &receiver, [&](ViewField field) {
    // The signal only names the field, so the status is read at the moment of each notice, which
    // keeps the order in which the screens heard it.
    if (field == ViewField::serviceConnectionState) told.push_back(vm->shardSyncStatus());
  });
  // The socket has to be up before it is dropped. Clearing the list afterwards makes its first
  // entry belong to the drop.
  ASSERT_TRUE(waitFor([&] { return vm->shardSyncStatus() == ShardSyncStatus::online; }));
  told.clear();
  const std::size_t connections = backend.webSocketConnectionCount();

  backend.dropWebSockets();
  // A pull of the moment may read syncing in between; offline comes first.
  const auto offline = [&] { return std::find(told.begin(), told.end(), ShardSyncStatus::offline); };
  ASSERT_TRUE(waitFor([&] { return offline() != told.end() && std::find(offline(), told.end(), ShardSyncStatus::online) != told.end(); }));
  EXPECT_EQ(told.front(), ShardSyncStatus::offline);
  // Exactly one more connection, so the lost socket was replaced once and not several times.
  EXPECT_EQ(backend.webSocketConnectionCount(), connections + 1);
}

}  // namespace
}  // namespace tilora::app::testing
