// The view model's road of a command: its own dispatcher and the observers
// of its events, the optimistic
// dispatch with its banners, confirmation at once inside an isolated session
// or offline, and submission of the canonical command in the live world.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/sync/recording_sync_host.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {

struct SyncTestAccess {
  // What a connection to a reachable backend leaves behind.
  static void goOnline(GameViewModel& vm) { vm.isMultiplayerActive_.set(true); }
};

namespace {

using A = GameAction;
using testing::procedurePath;
using testing::ViewModelHarness;

const std::string dispatchLocal(GameWorldEngine::localPlayerID);

struct DispatchTest : ::testing::Test {
  DispatchTest() {
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::hours(1);
    options.heartbeatInterval = std::chrono::hours(1);
    options.requestTimeoutOverride = 5.0;
    client = std::make_shared<SupabaseGameServiceClient>(tilora::testing::liveConfig(backend), options);
    vm = harness.start(client);
  }
  ~DispatchTest() override {
    if (vm) vm->waitForWorldSave();
  }

  // Into the live world once the connection ended, then the home base at
  // (0, 0), with every write and pull of both answered: the requests a test
  // reads afterwards are its own, and the world is the same on every run.
  void place() {
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return vm->serverBootState().kind != ServerBootState::Kind::connecting && quiet(); }));
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    ASSERT_TRUE(testing::processEventsUntil([&] { return quiet(); }));
  }
  void placeAndPlay() {
    place();
    ASSERT_TRUE(vm->isServerConnected());
    backend.clearRequests();
  }
  bool quiet() {
    return vm->onlineSync().tasks().pending() == 0 && vm->liveWorldSync().pendingWork() == 0 &&
           !vm->liveWorldSync().isShardPullActive();
  }
  void settle() {
    ASSERT_TRUE(testing::processEventsUntil([&] { return vm->onlineSync().tasks().pending() == 0; }));
  }
  std::vector<std::string> posts() const {
    std::vector<std::string> out;
    for (const auto& request : backend.requests()) {
      if (request.method == "POST") out.push_back(request.path);
    }
    return out;
  }
  A reinforceHome(std::int64_t by = 1) { return A::ReinforceTile{dispatchLocal, HexCoordinate(0, 0), by}; }

  tilora::testing::LoopbackBackend backend;
  std::shared_ptr<SupabaseGameServiceClient> client;
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm;
};

TEST_F(DispatchTest, EachViewModelHasADispatcherOfItsOwn) {
  GameActionDispatcher* first = &vm->actionDispatcher();
  EXPECT_EQ(&vm->actionDispatcher(), first);
  EXPECT_EQ(&vm->dispatcher(), first);
  EXPECT_EQ(first->maxCapacity(), 32);
  EXPECT_EQ(first->maxPresentationHistory(), 128);
  ViewModelHarness other;
  auto second = other.start();
  EXPECT_NE(&second->actionDispatcher(), first);
  // Events of one view model reach only its own observers.
  int heardBySecond = 0;
  second->observePresentationEvents([&](const GamePresentationEvent&) { ++heardBySecond; });
  placeAndPlay();
  ASSERT_TRUE(vm->dispatchOptimisticAction(reinforceHome(), ""));
  EXPECT_EQ(heardBySecond, 0);
  second->waitForWorldSave();
}

TEST_F(DispatchTest, ObserversHearEveryEventInTheOrderTheyRegistered) {
  placeAndPlay();
  std::vector<std::string> heard;
  vm->observePresentationEvents([&](const GamePresentationEvent& e) { heard.push_back("a " + e.id()); });
  vm->observePresentationEvents([&](const GamePresentationEvent& e) { heard.push_back("b " + e.id()); });
  const std::size_t earlier = vm->recentPresentationEvents().size();
  ASSERT_TRUE(vm->dispatchOptimisticAction(reinforceHome(), ""));
  ASSERT_FALSE(heard.empty());
  ASSERT_EQ(heard.size() % 2, 0u);
  for (std::size_t i = 0; i < heard.size(); i += 2) {
    EXPECT_EQ(heard[i].substr(0, 2), "a ");
    EXPECT_EQ(heard[i + 1], "b " + heard[i].substr(2));
  }
  EXPECT_EQ(vm->recentPresentationEvents().size(), earlier + heard.size() / 2);
}

TEST_F(DispatchTest, ARefusedCommandShowsTheRuleAndChangesNothingElse) {
  placeAndPlay();
  SyncTestAccess::goOnline(*vm);
  const int version = vm->stateVersion();
  const auto envelope = vm->dispatchOptimisticAction(A::ReinforceTile{dispatchLocal, HexCoordinate(40, 40), 1}, "Done");
  EXPECT_FALSE(envelope.has_value());
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_NE(vm->statusBanner(), "Done");
  EXPECT_EQ(vm->stateVersion(), version);
  settle();
  EXPECT_TRUE(backend.requests().empty());

  // The next command taken clears the refusal, even without a text of its own.
  ASSERT_TRUE(vm->dispatchOptimisticAction(reinforceHome(), ""));
  EXPECT_EQ(vm->errorBanner(), std::nullopt);
  EXPECT_NE(vm->statusBanner(), "");
  EXPECT_GT(vm->stateVersion(), version);
}

TEST_F(DispatchTest, InTheLiveWorldTheCanonicalCommandGoesToTheBackendAndIsConfirmed) {
  placeAndPlay();
  SyncTestAccess::goOnline(*vm);
  backend.script("POST", procedurePath, testing::verdict(true));
  const auto envelope = vm->dispatchOptimisticAction(reinforceHome(), "Reinforced");
  ASSERT_TRUE(envelope.has_value());
  EXPECT_EQ(envelope->playerID, dispatchLocal) << "the engine keeps the local id";
  EXPECT_EQ(vm->statusBanner(), "Reinforced");
  EXPECT_EQ(vm->inFlightSyncCount(), 1);
  settle();

  const auto sent = backend.requests("POST", procedurePath);
  ASSERT_EQ(sent.size(), 1u);
  const Json body = sent.front().jsonBody();
  EXPECT_EQ(body.at("p_player_id"), vm->persistentRemotePlayerID());
  EXPECT_EQ(body.at("p_payload").at("envelopeId"), envelope->id.uuidString());
  EXPECT_EQ(body.at("p_payload").at("shardId"), vm->activeCanonicalShardID().id());
  EXPECT_TRUE(vm->dispatcher().unacknowledgedBuffer().empty());
  EXPECT_EQ(vm->inFlightSyncCount(), 0);
  EXPECT_TRUE(vm->hasCompletedInitialServerUpload());
}

TEST_F(DispatchTest, ARelocatedHomeBaseIsSubmittedUnderTheShardOfTheNewHome) {
  placeAndPlay();
  SyncTestAccess::goOnline(*vm);
  // A far tile of the player's own, in another canonical shard.
  const HexCoordinate far(200, 0);
  writableEngine(*vm).setTile([&] {
    HexTile tile = HexTile::generateWildTile(far);
    tile.ownership = TileOwnership::owned(dispatchLocal);
    return tile;
  }());
  const HexShardID before = vm->activeCanonicalShardID();
  ASSERT_TRUE(vm->safety().relocateHomeBase(far));
  const HexShardID after = vm->activeCanonicalShardID();
  ASSERT_NE(before, after);
  settle();
  const auto sent = backend.requests("POST", procedurePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().jsonBody().at("p_payload").at("shardId"), after.id());
}

TEST_F(DispatchTest, OfflineTheLiveWorldPlaysOnTheLocalEngine) {
  // The server answers the connection's first request with an HTML error page.
  backend.script("GET", "/rest/v1/hex_tiles",
                 tilora::testing::ScriptedReply{500, "<html>down</html>", "text/html"}, 100);
  place();
  ASSERT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  backend.clearRequests();
  const std::int64_t before = vm->engine().tiles().find(HexCoordinate(0, 0))->lr;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(vm->dispatchOptimisticAction(reinforceHome(), "")) << i;
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(0, 0))->lr, before + 3);
  // Nothing waits for a backend that is not there.
  EXPECT_TRUE(vm->dispatcher().unacknowledgedBuffer().empty());
  EXPECT_EQ(vm->inFlightSyncCount(), 0);
  settle();
  EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DispatchTest, InsideAnIsolatedSessionTheCommandIsFinalAtOnceAndNothingIsSent) {
  placeAndPlay();
  SyncTestAccess::goOnline(*vm);
  IsolatedSessionTestAccess::enterSandbox(*vm);
  ASSERT_TRUE(vm->dispatchOptimisticAction(reinforceHome(), ""));
  EXPECT_TRUE(vm->dispatcher().unacknowledgedBuffer().empty());
  settle();
  EXPECT_TRUE(backend.requests().empty());
}

// Random commands sent through the view model in the live world, a few in
// flight at a time, met by random verdicts of the server: once every answer
// is in, the world is the one a plain engine reaches by applying, in order,
// the commands the server accepted. The rows the sync writes and reads back
// after a refusal are part of the round trip under test.
//
// Picks among the player's tiles as the view model shows them, so most
// commands pass the local rules and reach the server.
GameAction randomTerritoryAction(SeededRandomSource& random, const GameWorldEngine& world) {
  std::vector<HexTile> owned = world.ownedTiles(dispatchLocal);
  std::sort(owned.begin(), owned.end(), [](const HexTile& a, const HexTile& b) {
    return std::pair(a.coordinate().q, a.coordinate().r) < std::pair(b.coordinate().q, b.coordinate().r);
  });
  const HexCoordinate at = owned[static_cast<std::size_t>(random.nextInt(0, std::int64_t(owned.size()) - 1))].coordinate();
  switch (random.nextInt(0, 6)) {
    case 0:
    case 1:
      return A::ReinforceTile{dispatchLocal, at, random.nextInt(1, 3)};
    case 2:
    case 3:
      return A::ClaimWildTile{dispatchLocal, at, at.neighbors()[static_cast<std::size_t>(random.nextInt(0, 5))]};
    case 4:
      return A::UpgradeTileAttack{dispatchLocal, at, random.nextInt(1, 2)};
    case 5:
      return A::TrainUnit{dispatchLocal, at, CombatUnitType::vanguard};
    default:
      return A::DismissUnit{dispatchLocal, at};
  }
}

// The world without the event log, whose entries carry fresh random ids,
// and without the times the server last saw each player (a refusal's pull
// brings the server's own stamp in).
GameWorldSnapshot worldOf(const GameWorldEngine& engine) {
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  snapshot.shardEventLog.clear();
  for (auto& [id, player] : snapshot.players) player.lastSeenAt.reset();
  return snapshot;
}

TEST_F(DispatchTest, RandomVerdictsEndInTheWorldOfTheAcceptedCommands) {
  placeAndPlay();
  SyncTestAccess::goOnline(*vm);
  writableEngine(*vm).combatRollProvider() = [] { return 0.5; };
  // A reserve deep enough for a run of commands, known to the server too.
  PlayerState me = vm->engine().players().at(dispatchLocal);
  me.lrBalance = 400;
  writableEngine(*vm).registerPlayer(me);
  vm->onlineSync().syncPlayerStateToServer();
  ASSERT_TRUE(testing::processEventsUntil([&] { return quiet(); }));
  int applied = 0;
  int refused = 0;
  // Each seed plays on from the world the one before left.
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SeededRandomSource random(seed);
    const GameWorldSnapshot start = worldOf(vm->engine());
    backend.clearRequests();
    struct Sent {
      GameAction action;
      std::string envelopeID;
    };
    std::vector<Sent> sent;
    std::map<std::string, bool> verdictOf;
    std::size_t heard = 0;
    for (int batch = 0; batch < 24; ++batch) {
      // Several commands in flight are all accepted; a command alone may be
      // refused. (When a later command's confirmation covers a refused one,
      // the sync takes the server's rows as the truth, and this server
      // keeps whatever the client wrote.)
      const std::int64_t size = random.nextInt(1, 3);
      std::vector<bool> verdicts;
      for (std::int64_t i = 0; i < size; ++i) {
        verdicts.push_back(size > 1 || random.nextBool());
        // Scripted first, so no command reaches the server before its answer.
        backend.script("POST", procedurePath,
                       testing::verdict(verdicts.back(), verdicts.back() ? std::nullopt : std::optional<std::string>("no")));
      }
      for (std::int64_t i = 0; i < size; ++i) {
        const GameAction action = randomTerritoryAction(random, vm->engine());
        // A command refused here never reaches the server.
        if (const auto envelope = vm->dispatchOptimisticAction(action, "")) {
          sent.push_back({action, envelope->id.uuidString()});
        }
      }
      ASSERT_TRUE(testing::processEventsUntil([&] { return quiet(); })) << "seed " << seed << " batch " << batch;
      backend.clearScripts();
      // The batch's verdicts answered its commands in the order they arrived.
      const auto arrived = backend.requests("POST", procedurePath);
      ASSERT_LE(arrived.size() - heard, verdicts.size()) << "seed " << seed << " batch " << batch;
      for (std::size_t i = heard; i < arrived.size(); ++i) {
        verdictOf[arrived[i].jsonBody().at("p_payload").at("envelopeId").get<std::string>()] = verdicts[i - heard];
      }
      heard = arrived.size();
    }
    ASSERT_TRUE(vm->dispatcher().unacknowledgedBuffer().empty()) << "seed " << seed;
    ASSERT_EQ(heard, sent.size()) << "seed " << seed;

    GameWorldEngine reference{false, 2, harness.clock};
    reference.restore(start);
    reference.combatRollProvider() = [] { return 0.5; };
    for (const Sent& s : sent) {
      ASSERT_EQ(verdictOf.count(s.envelopeID), 1u) << "seed " << seed;
      if (!verdictOf[s.envelopeID]) {
        ++refused;
        continue;
      }
      EXPECT_NO_THROW(reference.dispatch(s.action)) << s.action.actionTypeName() << ", seed " << seed;
      ++applied;
    }
    EXPECT_EQ(worldOf(vm->engine()), worldOf(reference)) << "seed " << seed;
  }
  // The sequences reach both kinds of verdict.
  EXPECT_GT(applied, 20);
  EXPECT_GT(refused, 3);
}

}  // namespace
}  // namespace tilora::app
