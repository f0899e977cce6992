// Presence: the online window and its reference time, the dashboard's order
// and who may be flown to, the heartbeat, and the machine's sleep and wake.
#include "app/viewmodel/sync/presence.hpp"

#include <gtest/gtest.h>

#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app {
namespace {

// Tests presence in two layers. The PresenceTest cases call free functions on a bare engine with a
// manual clock, so the online window, the counts, the dashboard's order and the jump rule follow
// from registered player records alone. The heartbeat and sleep classes start a whole view model
// on the loopback backend, wait until it is idle, clear the recorded requests and then count POSTs
// to the players table, so the start-up's own writes are not taken for beats.
const std::string presenceLocal(GameWorldEngine::localPlayerID);
const Date now(900'000'000);

// Puts each player's home at (4, 4), which the jump test relies on when it marks that one hex as
// discovered. An empty `seen` stands for a player with no last-seen time.
PlayerState human(const std::string& id, std::string name, std::optional<Date> seen, bool isAI = false) {
  return PlayerState({.id = id, .displayName = std::move(name), .isAI = isAI, .homeBaseCoordinate = {4, 4},
                      .lastSeenAt = seen});
}

struct PresenceTest : ::testing::Test {
  // Must stay above the engine: members are built in declaration order, and the engine's
  // constructor takes this clock.
  ManualClock clock{now};
  GameWorldEngine engine{false, 2, clock};
  // The local player has no last-seen time, so where it counts as online its identity is the
  // reason. The name Zed would sort last, which lets the dashboard test show that the first place
  // is not won by name.
  void SetUp() override { engine.registerPlayer(human(presenceLocal, "Zed", std::nullopt)); }
};

TEST_F(PresenceTest, OnlineWindowIsInclusiveAndTheFutureCountsAsOnline) {
  struct Case {
    std::optional<double> seenAgo;
    bool online;
  };
  // The window is 180 s with its edge included, so 180 is online and 180.001 is not. The -30
  // becomes a time 30 s after now, as when another device's clock runs ahead. A rival with no time
  // at all is offline.
  const Case cases[] = {{180, true}, {180.001, false}, {-30, true}, {std::nullopt, false}, {0, true}};
  for (const auto& c : cases) {
    const std::optional<Date> seen = c.seenAgo ? std::optional(now.addingSeconds(-*c.seenAgo)) : std::nullopt;
    EXPECT_EQ(isPlayerOnline(human("rival-1", "R", seen), now), c.online) << c.seenAgo.value_or(-1);
  }
  EXPECT_TRUE(isPlayerOnline(human(presenceLocal, "Me", std::nullopt), now));
}

TEST_F(PresenceTest, OnlineCountUsesAFreshPullAsItsReferenceTime) {
  // Seen 181 s before now: online only against a pull two seconds old.
  engine.registerPlayer(human("rival-1", "R", now.addingSeconds(-181)));
  // Both are seen at this very moment, so their kind and not their time keeps them out of the
  // count. The horde is passed as not AI, which leaves its id to give it away.
  engine.registerPlayer(human("rival-ai", "AI", now, /*isAI=*/true));
  engine.registerPlayer(human("raider-horde-1", "Horde", now));
  // Measured from the pull two seconds ago the rival's gap is 181 - 2 = 179 s, inside the window,
  // so it counts beside the local player. A pull ten seconds old is no longer taken as the
  // reference: the gap is then 181 s from now and only the local player is left.
  EXPECT_EQ(onlinePlayersCount(engine, now.addingSeconds(-2), now), 2);
  EXPECT_EQ(onlinePlayersCount(engine, now.addingSeconds(-10), now), 1);
  EXPECT_EQ(presentPlayersCount(engine, now.addingSeconds(-10)), 1);
}

TEST_F(PresenceTest, DashboardListsTheLocalPlayerFirstThenNamesIgnoringCase) {
  engine.registerPlayer(human("rival-b", "Bob", now));
  engine.registerPlayer(human("rival-a", "alice", now));
  engine.registerPlayer(human("rival-c", "Aaron", now, /*isAI=*/true));
  std::vector<std::string> names;
  for (const auto& player : dashboardPlayers(engine)) names.push_back(player.displayName);
  // A comparison by character code would put Bob before alice, since capitals come first. Aaron
  // would lead the rivals but is a computer player and is not listed.
  EXPECT_EQ(names, (std::vector<std::string>{"Zed", "alice", "Bob"}));
}

TEST_F(PresenceTest, JumpToABaseNeedsDiscoveryOrACoalition) {
  engine.registerPlayer(human("rival-pact", "P", now));
  engine.registerPlayer(human("rival-ally", "A", now));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, presenceLocal, "rival-pact");
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, presenceLocal, "rival-ally");
  // Returns a copy, so changing a record below has no effect on the engine until it is registered
  // again.
  const auto player = [&](const std::string& id) { return engine.players().at(id); };

  EXPECT_TRUE(canJumpToBase(player("rival-ally"), engine, false));
  EXPECT_FALSE(canJumpToBase(player("rival-pact"), engine, false));
  PlayerState me = player(presenceLocal);
  me.discoveredCoordinates.insert({4, 4});
  engine.registerPlayer(me);
  EXPECT_TRUE(canJumpToBase(player("rival-pact"), engine, false));

  // This changed copy is not registered, so the refusal shows that the flag is read from the
  // record passed in.
  PlayerState unplaced = player("rival-ally");
  unplaced.hasPlacedBase = false;
  EXPECT_FALSE(canJumpToBase(unplaced, engine, false));
  EXPECT_TRUE(canJumpToBase(player(presenceLocal), engine, false));
  EXPECT_FALSE(canJumpToBase(player(presenceLocal), engine, true));
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app::testing {
namespace {

class PresenceHeartbeatTest : public LiveWorldTest {
 protected:
  void SetUp() override {
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
    backend.clearRequests();
  }
  std::size_t writes() { return backend.requests("POST", "/rest/v1/players").size(); }
};

TEST_F(PresenceHeartbeatTest, ABeatWritesTheRowAndBumpsThePresenceRevision) {
  const int revision = vm->presenceRevision();
  sync().touchLocalPlayerPresence();
  ASSERT_TRUE(idle());
  EXPECT_EQ(writes(), 1u);
  EXPECT_EQ(vm->presenceRevision(), revision + 1);
  // The engine knows this player as localPlayerID; the row has to carry the id made from the
  // device identity.
  const Json body = backend.requests("POST", "/rest/v1/players")[0].jsonBody();
  EXPECT_EQ(body["id"], remoteID);
  EXPECT_TRUE(body["home_q"].is_null());  // still placing
}

TEST_F(PresenceHeartbeatTest, NoBeatWhileInactiveOrAppearingOffline) {
  sync().applicationResignedActive();
  EXPECT_FALSE(vm->turnCheckTimer());
  sync().touchLocalPlayerPresence();
  // Read without waiting, so it proves that no work was started, not that some has already
  // finished.
  EXPECT_EQ(sync().pendingWork(), 0);
  sync().applicationBecameActive();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(vm->turnCheckTimer());
  EXPECT_EQ(writes(), 1u);  // the activation's own beat

  vm->modifyGameSettings([](GameSettings& s) { s.online.presenceVisibility = OnlinePresenceVisibility::appearOffline; });
  sync().touchLocalPlayerPresence();
  ASSERT_TRUE(idle());
  EXPECT_EQ(writes(), 1u);
}

TEST_F(PresenceHeartbeatTest, TheRowIsLookedForByIDAndOnlyItsAbsenceResetsTheDevice) {
  // Many players upstream: only the by-id read is made, never the table.
  std::vector<Json> crowd;
  for (int i = 0; i < 50; ++i) crowd.push_back(playerRowJson("other-" + std::to_string(i), "O" + std::to_string(i), std::nullopt));
  // The device's own row has to be fetched before setRows replaces the table; it goes last, behind
  // 50 others.
  crowd.push_back(backend.rows("players").front());
  backend.setRows("players", crowd);
  sync().touchLocalPlayerPresence();
  ASSERT_TRUE(idle());
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_EQ(writes(), 1u);
  const auto reads = backend.requests("GET", "/rest/v1/players");
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].queryValue("id"), "eq." + remoteID);

  // No row: nothing is written, and only a second look a polling tick
  // later resets the device.
  backend.setRows("players", {});
  backend.clearRequests();
  sync().touchLocalPlayerPresence();
  ASSERT_TRUE(idle());
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/players").empty());
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  sync().touchLocalPlayerPresence();
  // The generation is awaited first because the boot state may still read connected from the
  // earlier start, which would end a wait on it too early.
  ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == 1; }));
  ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
  ASSERT_TRUE(idle());
  // The table was emptied above, so this one row was written in the course of the reset.
  EXPECT_EQ(backend.rows("players").size(), 1u);
}

// The program's activation as the test sets it.
class SetActivation final : public ApplicationActivationPort {
 public:
  bool isActive() const override { return active_; }
  // The flag changes before the signal goes out, so a listener that asks isActive() gets the new
  // value.
  void set(bool active) {
    active_ = active;
    Q_EMIT activeChanged(active);
  }

 private:
  // Starts inactive, which is why the first wake in the sleep test resumes nothing.
  bool active_ = false;
};

// The machine's sleep through the view model's sleep port: a sleep pauses
// the beat and the turn timer, a wake counts only while the program is
// active.
class PresenceSleepTest : public LiveWorldTest {
 protected:
  // The harness holds plain pointers to both ports. TearDown destroys the view model before these
  // members go, so it does not outlive them.
  SystemSleepPort sleep;
  SetActivation activation;
  void SetUp() override {
    // Both ports have to be in place before start() builds the view model.
    harness.systemSleep = &sleep;
    harness.activation = &activation;
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
    backend.clearRequests();
  }
  std::size_t writes() { return backend.requests("POST", "/rest/v1/players").size(); }
};

TEST_F(PresenceSleepTest, SleepPausesAndOnlyAWakeWhileActiveResumes) {
  Q_EMIT sleep.willSleep();
  EXPECT_FALSE(vm->turnCheckTimer());
  sync().touchLocalPlayerPresence();
  EXPECT_EQ(sync().pendingWork(), 0);
  Q_EMIT sleep.didWake();  // the program is in the background
  ASSERT_TRUE(idle());
  EXPECT_FALSE(vm->turnCheckTimer());
  EXPECT_EQ(writes(), 0u);

  // The program made active beats once; asleep again, the wake is what
  // resumes.
  activation.set(true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(writes(), 1u);
  Q_EMIT sleep.willSleep();
  EXPECT_FALSE(vm->turnCheckTimer());
  const std::size_t before = writes();
  Q_EMIT sleep.didWake();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(vm->turnCheckTimer());
  EXPECT_EQ(writes(), before + 1);
}

}  // namespace
}  // namespace tilora::app::testing
