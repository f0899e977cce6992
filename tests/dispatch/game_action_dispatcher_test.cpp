/*
 * Drives a GameActionDispatcher against a small real engine and checks how commands are numbered,
 * buffered, confirmed, refused and replayed. The fixture lays one player and three owned tiles,
 * send() pushes an action through the dispatcher, and world() and bufferedSequences() expose the
 * two states that the tests compare. Most tests follow one path: dispatch stores the world as it
 * was before the command, an acknowledgement removes that entry, and a rollback returns to it and
 * replays what came later. The last test runs random mixes of these steps and compares the result
 * with a second engine that received just the surviving commands.
 */
#include "core/dispatch/game_action_dispatcher.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/dispatch/event_derivation.hpp"

namespace tilora {
namespace {

const std::string gameActionDispatcherLocal(GameWorldEngine::localPlayerID);
const HexCoordinate gameActionDispatcherHome{0, 0};
const HexCoordinate gameActionDispatcherEast{1, 0};
const HexCoordinate south{0, 1};
// Derived from the home coordinate, which has to stay above it: globals in one source file are
// initialised in the order they are written.
const HexShardID gameActionDispatcherShard = gameActionDispatcherHome.shardID();

// The player can be swapped so that a test can name someone the engine does not know, such as
// "ghost", while the other callers act as the local player.
GameAction reinforce(HexCoordinate c, std::int64_t lr, const std::string& p = gameActionDispatcherLocal) {
  return GameAction(GameAction::ReinforceTile{p, c, lr});
}
GameAction train(HexCoordinate c) { return GameAction(GameAction::TrainUnit{gameActionDispatcherLocal, c, CombatUnitType::vanguard}); }
GameAction dismiss(HexCoordinate c) { return GameAction(GameAction::DismissUnit{gameActionDispatcherLocal, c}); }

class DispatcherTest : public ::testing::Test {
 public:
  void SetUp() override { setUpWorld(engine); }

  // Takes the engine as a parameter so that a test can lay the same starting world in a second
  // engine and use it as the expected result. The restore comes first because the player and tiles
  // are added on top of it, and the random test calls this again on a used engine to start over.
  void setUpWorld(GameWorldEngine& e) {
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {gameActionDispatcherShard};
    e.restore(snapshot);
    e.registerPlayer(PlayerState({.id = gameActionDispatcherLocal,
                                  .displayName = "Ada",
                                  .factionColorHex = "#EC4899",
                                  .lrBalance = 1000,
                                  .homeBaseCoordinate = gameActionDispatcherHome}));
    own(e, gameActionDispatcherHome, 2, true);
    own(e, gameActionDispatcherEast, 2);
    own(e, south, 2);
  }

  // Overwrites a generated tile with fixed values. Landmark and resource node are cleared so that
  // whatever generation put on that coordinate cannot influence the rules or the comparisons.
  static void own(GameWorldEngine& e, HexCoordinate c, std::int64_t lr, bool isHomeBase = false) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(gameActionDispatcherLocal);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    t.landmark.reset();
    t.resourceNode.reset();
    e.setTile(t);
  }

  // The world without the event log, whose entries carry fresh random ids.
  static GameWorldSnapshot world(const GameWorldEngine& e) {
    GameWorldSnapshot s = e.exportSnapshot(0, 0);
    s.shardEventLog.clear();
    return s;
  }

  // The envelope is sent under the local player even if the action names another one, so a refusal
  // for "ghost" comes from the action's own player.
  GameCommandEnvelope send(const GameAction& action) { return dispatcher.dispatch(action, engine, gameActionDispatcherLocal, gameActionDispatcherShard); }

  // Returns the keys in the buffer's own iteration order, which the callers expect to be
  // ascending. On the way it checks that each key matches the sequence inside the stored envelope.
  std::vector<std::int64_t> bufferedSequences() const {
    std::vector<std::int64_t> keys;
    for (const auto& [sequence, snapshot] : dispatcher.unacknowledgedBuffer()) {
      EXPECT_EQ(snapshot.envelope.sequence, sequence);
      keys.push_back(sequence);
    }
    return keys;
  }

  // Clock and id source are declared before the engine and dispatcher that are built from them.
  // Members are initialised in declaration order, so moving them down would hand over objects that
  // do not exist yet.
  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{7};
  GameWorldEngine engine{false, 2, clock};
  // Room for 32 unacknowledged commands and 128 presentation events, the same limits a
  // default-constructed dispatcher has. The eviction test counts on the 32.
  GameActionDispatcher dispatcher{32, 128, clock, ids};
};

TEST(DispatcherLimitsTest, LimitsBelowOneBecomeOne) {
  struct Case {
    std::int64_t given;
    std::int64_t kept;
  };
  // Both limits are raised to at least 1: -5 and 0 are kept as 1, while 1, 2 and 40 pass through
  // unchanged.
  for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{40, 40}}) {
    GameActionDispatcher d(c.given, c.given);
    EXPECT_EQ(d.maxCapacity(), c.kept) << c.given;
    EXPECT_EQ(d.maxPresentationHistory(), c.kept) << c.given;
    EXPECT_EQ(d.nextSequence(), 1);
  }
  EXPECT_EQ(GameActionDispatcher().maxCapacity(), 32);
  EXPECT_EQ(GameActionDispatcher().maxPresentationHistory(), 128);
}

// Follows one accepted command through its effects: the envelope's fields, the changed tile, the
// stored snapshot and the announced event.
TEST_F(DispatcherTest, DispatchNumbersAppliesSnapshotsAndAnnounces) {
  std::vector<GamePresentationEvent> seen;
  // The expectations inside hold for the first dispatch alone, when one command is buffered and
  // the next number is 2. The callback is therefore removed before the second send below.
  dispatcher.onPresentationEvent = [&](const GamePresentationEvent& e) {
    // The callback runs after the snapshot is stored and the number moved on.
    EXPECT_EQ(dispatcher.nextSequence(), 2);
    EXPECT_EQ(dispatcher.unacknowledgedBuffer().size(), 1u);
    seen.push_back(e);
  };
  const GameWorldSnapshot before = world(engine);
  const GameCommandEnvelope envelope = send(reinforce(gameActionDispatcherEast, 3));

  EXPECT_EQ(envelope.sequence, 1);
  EXPECT_EQ(envelope.playerID, gameActionDispatcherLocal);
  EXPECT_EQ(envelope.shardID, gameActionDispatcherShard);
  EXPECT_EQ(envelope.timestamp, clock.now());
  EXPECT_FALSE(envelope.combatRoll.has_value());
  // The tile started with 2 and receives 3, so the live world shows 5, while the snapshot checked
  // next must still show 2.
  EXPECT_EQ(engine.tile(gameActionDispatcherEast).lr, 5);
  // The snapshot is filed under the command's sequence and holds the world from before the command
  // was applied. That is what makes a later rollback possible.
  const EngineRollbackSnapshot& snapshot = dispatcher.unacknowledgedBuffer().at(1);
  EXPECT_EQ(snapshot.envelope, envelope);
  EXPECT_EQ(snapshot.tiles().find(gameActionDispatcherEast)->lr, 2);
  EXPECT_EQ(snapshot.players().at(gameActionDispatcherLocal).lrBalance, before.players.at(gameActionDispatcherLocal).lrBalance);
  EXPECT_EQ(snapshot.worldSnapshot.anchorLatitude, engine.gridAnchor().latitude);
  // The three numbers are the value before, the value after and the amount added: 2, 5 and 3.
  const std::vector<GamePresentationEvent> expected{GamePresentationEvent::TileReinforced{gameActionDispatcherEast, gameActionDispatcherLocal, 2, 5, 3}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(std::vector<GamePresentationEvent>(dispatcher.recentPresentationEvents().begin(),
                                               dispatcher.recentPresentationEvents().end()),
            expected);
  dispatcher.onPresentationEvent = nullptr;
  EXPECT_EQ(send(reinforce(gameActionDispatcherEast, 1)).sequence, 2);
}

// A refusal surfaces as a GameEngineError and must not leave a trace in the world, the numbering,
// the buffer, the history or the callback. One accepted command is sent first so that there is
// existing state to disturb.
TEST_F(DispatcherTest, RefusedDispatchLeavesEverythingAsItWas) {
  send(reinforce(gameActionDispatcherEast, 1));
  int calls = 0;
  dispatcher.onPresentationEvent = [&](const GamePresentationEvent&) { ++calls; };
  const GameWorldSnapshot before = world(engine);

  // Three different grounds for refusal: a tile that the fixture never gave to the player, an
  // unregistered player, and a dismissal on a tile without a unit.
  for (const GameAction& refused : {reinforce(HexCoordinate(5, 5), 1), reinforce(gameActionDispatcherEast, 1, "ghost"), dismiss(gameActionDispatcherEast)}) {
    EXPECT_THROW(send(refused), GameEngineError);
  }
  EXPECT_EQ(world(engine), before);
  // A refused command uses up no number. The next one is still 2, and the accepted command at the
  // end of the test receives it.
  EXPECT_EQ(dispatcher.nextSequence(), 2);
  EXPECT_EQ(bufferedSequences(), std::vector<std::int64_t>{1});
  EXPECT_EQ(dispatcher.recentPresentationEvents().size(), 1u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(send(reinforce(gameActionDispatcherEast, 1)).sequence, 2);
}

TEST_F(DispatcherTest, FullBufferEvictsTheOldestSilently) {
  // Training and dismissing alternate so that each command finds the state it needs: i = 0 trains,
  // i = 1 dismisses that unit, and i = 32 trains again. That makes 33 commands for 32 places.
  for (int i = 0; i < 33; ++i) send(i % 2 == 0 ? train(gameActionDispatcherEast) : dismiss(gameActionDispatcherEast));
  ASSERT_EQ(dispatcher.unacknowledgedBuffer().size(), 32u);
  // The 33rd command pushed out sequence 1, so the oldest entry is now 2.
  EXPECT_EQ(dispatcher.unacknowledgedBuffer().begin()->first, 2);
  const GameWorldSnapshot before = world(engine);
  // Without its snapshot an evicted command can no longer be undone. The refusal is reported as
  // not found, and the world stays as it is instead of being rolled back to some other entry.
  const RollbackReconciliationResult result = dispatcher.rollbackAndReconcile(1, engine, true);
  EXPECT_EQ(result, (RollbackReconciliationResult{1, false, {}, {}}));
  EXPECT_EQ(world(engine), before);

  // The smallest possible buffer: the second command replaces the first, leaving sequence 2.
  GameActionDispatcher single(1, 1, clock, ids);
  single.dispatch(reinforce(gameActionDispatcherEast, 1), engine, gameActionDispatcherLocal, gameActionDispatcherShard);
  single.dispatch(reinforce(gameActionDispatcherEast, 1), engine, gameActionDispatcherLocal, gameActionDispatcherShard);
  ASSERT_EQ(single.unacknowledgedBuffer().size(), 1u);
  EXPECT_EQ(single.unacknowledgedBuffer().begin()->first, 2);
}

// Confirming a number also confirms the ones before it. With 1 to 8 buffered, confirming 2 leaves
// 3 to 8, and confirming 5 then leaves 6 to 8.
TEST_F(DispatcherTest, AcknowledgementIsCumulative) {
  for (int i = 0; i < 8; ++i) send(i % 2 == 0 ? train(gameActionDispatcherEast) : dismiss(gameActionDispatcherEast));
  dispatcher.acknowledge(2);
  EXPECT_EQ(bufferedSequences(), (std::vector<std::int64_t>{3, 4, 5, 6, 7, 8}));
  // A late confirmation for a number already gone changes nothing, so confirmations may arrive out
  // of order.
  dispatcher.acknowledge(1);
  EXPECT_EQ(bufferedSequences().size(), 6u);
  dispatcher.acknowledge(5);
  EXPECT_EQ(bufferedSequences(), (std::vector<std::int64_t>{6, 7, 8}));
  // Confirming shrinks the buffer without touching the counter: eight commands were sent, so the
  // next is 9.
  EXPECT_EQ(dispatcher.nextSequence(), 9);
}

// The id is looked up in the buffer and then treated like its sequence. Confirming the second of
// three commands removes 1 and 2 and leaves 3.
TEST_F(DispatcherTest, AcknowledgementByEnvelopeID) {
  send(train(gameActionDispatcherEast));
  const GameCommandEnvelope second = send(dismiss(gameActionDispatcherEast));
  send(train(gameActionDispatcherEast));
  EXPECT_FALSE(dispatcher.acknowledge(UUID::random(ids)));
  EXPECT_EQ(bufferedSequences().size(), 3u);
  EXPECT_TRUE(dispatcher.acknowledge(second.id));
  EXPECT_EQ(bufferedSequences(), std::vector<std::int64_t>{3});
  // The entry left the buffer with the first confirmation, so the same id is unknown the second
  // time.
  EXPECT_FALSE(dispatcher.acknowledge(second.id));
}

// An echo has to match on player, sequence and envelope id together. The player is compared with
// the id passed to the call, here "remote-1", and not with the envelope, which was sent under the
// local id.
TEST_F(DispatcherTest, ShardEchoConfirmsOnlyWithTheEnvelopesOwnID) {
  const GameCommandEnvelope first = send(reinforce(gameActionDispatcherHome, 1));
  const GameCommandEnvelope second = send(reinforce(gameActionDispatcherHome, 1));
  // Everything but the payload stays the same, so a differing answer can come from the payload
  // alone.
  auto echo = [&](RegionShardEvent::Payload payload) {
    return RegionShardEvent(UUID::random(ids), clock.now(), gameActionDispatcherShard, gameActionDispatcherHome, "echo", "reinforceTile", std::move(payload));
  };
  struct Case {
    const char* why;
    RegionShardEvent::Payload payload;
  };
  // Each case differs from the accepted payload further down in a single entry, so each one tests
  // one condition by itself.
  const std::vector<Case> ignored{
      {"no envelope id", {{"playerID", "remote-1"}, {"seqId", "2"}}},
      {"another command's id", {{"playerID", "remote-1"}, {"seqId", "2"}, {"envelopeId", first.id.uuidString()}}},
      {"another player", {{"playerID", "remote-2"}, {"seqId", "2"}, {"envelopeId", second.id.uuidString()}}},
      {"unreadable sequence", {{"playerID", "remote-1"}, {"seqId", "+"}, {"envelopeId", second.id.uuidString()}}},
      {"unreadable id", {{"playerID", "remote-1"}, {"seqId", "2"}, {"envelopeId", "nope"}}},
  };
  for (const Case& c : ignored) {
    EXPECT_FALSE(dispatcher.acknowledgeShardEcho(echo(c.payload), "remote-1")) << c.why;
  }
  // An event that carries no payload at all is ignored too, rather than treated as an error.
  EXPECT_FALSE(dispatcher.acknowledgeShardEcho(
      RegionShardEvent(UUID::random(ids), clock.now(), gameActionDispatcherShard, gameActionDispatcherHome, "echo", "reinforceTile", std::nullopt),
      "remote-1"));
  EXPECT_EQ(bufferedSequences().size(), 2u);

  // The matching echo for 2 confirms cumulatively, like a plain acknowledgement, so command 1
  // leaves the buffer along with it.
  EXPECT_TRUE(dispatcher.acknowledgeShardEcho(
      echo({{"playerID", "remote-1"}, {"seqId", "2"}, {"envelopeId", second.id.uuidString()}}), "remote-1"));
  EXPECT_TRUE(bufferedSequences().empty());
}

// With no later command to replay, the rollback ends at the stored snapshot, and both sequence
// lists in the result are empty.
TEST_F(DispatcherTest, RollingBackTheNewestRestoresTheWorldBeforeIt) {
  send(reinforce(gameActionDispatcherEast, 1));
  const GameWorldSnapshot before = world(engine);
  send(reinforce(gameActionDispatcherEast, 2));
  const RollbackReconciliationResult result = dispatcher.rollbackAndReconcile(2, engine, true);
  EXPECT_EQ(result, (RollbackReconciliationResult{2, true, {}, {}}));
  EXPECT_EQ(world(engine), before);
  EXPECT_EQ(bufferedSequences(), std::vector<std::int64_t>{1});
  // The number of an undone command is not handed out again: after 1 and 2 the next stays 3.
  EXPECT_EQ(dispatcher.nextSequence(), 3);
  // Refusing it again finds nothing.
  EXPECT_FALSE(dispatcher.rollbackAndReconcile(2, engine, true).rolledBackFound);
}

TEST_F(DispatcherTest, RefusalReplaysLaterCommandsAndDropsThoseThatNowFail) {
  send(reinforce(gameActionDispatcherHome, 1));   // 1, stays below the refused one
  send(train(gameActionDispatcherEast));          // 2, refused by the server
  send(dismiss(gameActionDispatcherEast));        // 3, needs the unit of 2
  send(reinforce(south, 2));  // 4

  // The expected world is built independently by applying just commands 1 and 4, the ones that
  // should survive, to a fresh engine with the same setup and clock.
  GameWorldEngine expectedEngine{false, 2, clock};
  setUpWorld(expectedEngine);
  expectedEngine.dispatch(reinforce(gameActionDispatcherHome, 1));
  expectedEngine.dispatch(reinforce(south, 2));

  std::vector<GamePresentationEvent> seen;
  dispatcher.onPresentationEvent = [&](const GamePresentationEvent& e) { seen.push_back(e); };
  const std::size_t historyBefore = dispatcher.recentPresentationEvents().size();
  // Undoing 2 also removes the unit it trained. Command 3 then has nothing to dismiss and is
  // dropped, whereas 4 does not depend on either and is applied again.
  const RollbackReconciliationResult result = dispatcher.rollbackAndReconcile(2, engine, false);

  // In order: the refused sequence, whether it was found, the replayed sequences and the dropped
  // ones.
  EXPECT_EQ(result, (RollbackReconciliationResult{2, true, {4}, {3}}));
  EXPECT_EQ(world(engine), world(expectedEngine));
  EXPECT_EQ(bufferedSequences(), (std::vector<std::int64_t>{1, 4}));
  // The last argument was false, so the replay of 4 neither reaches the callback nor adds to the
  // history. Its event was already announced when it was first sent.
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(dispatcher.recentPresentationEvents().size(), historyBefore);
  EXPECT_EQ(dispatcher.nextSequence(), 5);
  // The replayed command keeps its envelope, with a fresh snapshot of the
  // world it was replayed on (without the refused command).
  const EngineRollbackSnapshot& replayed = dispatcher.unacknowledgedBuffer().at(4);
  EXPECT_EQ(replayed.envelope.sequence, 4);
  EXPECT_FALSE(replayed.tiles().find(gameActionDispatcherEast)->combatUnit.has_value());
}

// With the last argument true, the replayed commands announce their events again in sequence
// order. The undone command 1 announces nothing.
TEST_F(DispatcherTest, ReplayEventsAreRecordedOnlyWhenAsked) {
  send(reinforce(gameActionDispatcherEast, 1));
  send(reinforce(south, 1));
  send(reinforce(gameActionDispatcherHome, 1));
  std::vector<GamePresentationEvent> seen;
  dispatcher.onPresentationEvent = [&](const GamePresentationEvent& e) { seen.push_back(e); };
  dispatcher.rollbackAndReconcile(1, engine, true);
  const std::vector<GamePresentationEvent> expected{GamePresentationEvent::TileReinforced{south, gameActionDispatcherLocal, 2, 3, 1},
                                                    GamePresentationEvent::TileReinforced{gameActionDispatcherHome, gameActionDispatcherLocal, 2, 3, 1}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(dispatcher.recentPresentationEvents().back(), expected.back());
}

// The limit applies to the stored history and not to the callback. With room for two, "a" is
// dropped and "b" and "c" remain, while the callback has seen all three.
TEST_F(DispatcherTest, HistoryKeepsOnlyTheNewestEvents) {
  GameActionDispatcher small(32, 2, clock, ids);
  std::vector<GamePresentationEvent> seen;
  small.onPresentationEvent = [&](const GamePresentationEvent& e) { seen.push_back(e); };
  const std::vector<GamePresentationEvent> events{GamePresentationEvent::SettlerFounded{gameActionDispatcherHome, "a"},
                                                  GamePresentationEvent::SettlerFounded{gameActionDispatcherHome, "b"},
                                                  GamePresentationEvent::SettlerFounded{gameActionDispatcherHome, "c"}};
  for (const auto& e : events) small.recordPresentationEvent(e);
  EXPECT_EQ(seen, events);
  ASSERT_EQ(small.recentPresentationEvents().size(), 2u);
  EXPECT_EQ(small.recentPresentationEvents().front(), events[1]);
  small.clearPresentationHistory();
  EXPECT_TRUE(small.recentPresentationEvents().empty());
}

// The enqueue call is not given an engine, so it just numbers and files an action whose effect is
// already in the world.
TEST_F(DispatcherTest, PostAppliedEnvelopesAlwaysConsumeANumber) {
  send(reinforce(gameActionDispatcherEast, 1));
  const GameAction action = GameAction::SendLR{gameActionDispatcherLocal, "ally", 2};
  // Without a snapshot the envelope still takes number 2, but nothing is buffered, because there
  // would be no world to return to. A refusal of 2 is therefore reported as not found.
  const GameCommandEnvelope bare = dispatcher.enqueuePostAppliedEnvelope(action, "remote-1", gameActionDispatcherShard, std::nullopt);
  EXPECT_EQ(bare.sequence, 2);
  EXPECT_EQ(bare.playerID, "remote-1");
  EXPECT_EQ(bufferedSequences(), std::vector<std::int64_t>{1});
  EXPECT_FALSE(dispatcher.rollbackAndReconcile(2, engine, false).rolledBackFound);

  // Taken by value, so the later comparisons do not depend on the buffer entry it came from.
  const EngineRollbackSnapshot pre = dispatcher.unacknowledgedBuffer().at(1);
  // Moves the time on so that a snapshot stamped anew would differ. The stored entry has to keep
  // its original capture time.
  clock.advance(5);
  const GameCommandEnvelope stored = dispatcher.enqueuePostAppliedEnvelope(action, "remote-1", gameActionDispatcherShard, pre);
  EXPECT_EQ(stored.sequence, 3);
  // The supplied snapshot keeps its world and time but gets the new envelope in place of the one
  // for command 1. Otherwise the entry filed under 3 would carry a foreign sequence and id.
  const EngineRollbackSnapshot& kept = dispatcher.unacknowledgedBuffer().at(3);
  EXPECT_EQ(kept.envelope, stored);
  EXPECT_NE(kept.envelope.id, pre.envelope.id);
  EXPECT_EQ(kept.capturedAt, pre.capturedAt);
  EXPECT_EQ(kept.worldSnapshot, pre.worldSnapshot);
  EXPECT_EQ(send(reinforce(gameActionDispatcherEast, 1)).sequence, 4);
}

TEST_F(DispatcherTest, ResetNumbersFromOneAndKeepsTheCallback) {
  int calls = 0;
  dispatcher.onPresentationEvent = [&](const GamePresentationEvent&) { ++calls; };
  send(reinforce(gameActionDispatcherEast, 1));
  dispatcher.reset();
  EXPECT_TRUE(dispatcher.unacknowledgedBuffer().empty());
  EXPECT_TRUE(dispatcher.recentPresentationEvents().empty());
  EXPECT_EQ(send(reinforce(gameActionDispatcherEast, 1)).sequence, 1);
  // One call from before the reset and one after it, which shows that the callback outlives it.
  EXPECT_EQ(calls, 2);
}

// Both ways back to an earlier world are tried, the refused dispatch and the rollback with a
// replay. Neither may return the modifiers to their standard values.
TEST_F(DispatcherTest, RollbacksKeepTheSeasonalRules) {
  SeasonalRuleModifiers era = SeasonalRuleModifiers::standard();
  era.unitCapBonus = 3;
  era.passiveLRMultiplier = 1.5;
  engine.seasonalRuleModifiers() = era;

  EXPECT_THROW(send(reinforce(HexCoordinate(5, 5), 1)), GameEngineError);
  EXPECT_EQ(engine.seasonalRuleModifiers(), era);
  send(reinforce(gameActionDispatcherEast, 1));
  send(reinforce(gameActionDispatcherEast, 1));
  EXPECT_TRUE(dispatcher.rollbackAndReconcile(1, engine, false).rolledBackFound);
  EXPECT_EQ(engine.seasonalRuleModifiers(), era);
}

TEST_F(DispatcherTest, ReplayedAttackReusesItsCombatRoll) {
  // A rival tile next to the east tile, at even odds: 7 against 7.
  HexTile rival = HexTile::generateWildTile(HexCoordinate(2, 0));
  rival.ownership = TileOwnership::owned("rival");
  rival.lr = 7;
  rival.landmark.reset();
  rival.resourceNode.reset();
  engine.setTile(rival);
  engine.registerPlayer(PlayerState({.id = "rival",
                                     .displayName = "Rex",
                                     .factionColorHex = "#000000",
                                     .isAI = true,
                                     .homeBaseCoordinate = HexCoordinate(2, 0),
                                     .isPrivacySafeHomeBase = false}));
  own(engine, gameActionDispatcherEast, 8);
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, gameActionDispatcherLocal, "rival");
  // The provider gives a different number on successive draws, so a replay that drew again instead
  // of using the recorded roll would show up in the comparison.
  std::vector<double> rolls{0.3, 0.9, 0.1};
  std::size_t next = 0;
  engine.combatRollProvider() = [&] { return rolls[next++ % rolls.size()]; };

  // Exists to be refused later: undoing command 1 forces the attack, command 2, to be replayed.
  send(reinforce(gameActionDispatcherHome, 1));
  send(GameAction::LaunchTacticalAttack{gameActionDispatcherLocal, gameActionDispatcherEast, HexCoordinate(2, 0), 4});
  ASSERT_TRUE(engine.lastCombatResolution().has_value());
  const auto firstRoll = engine.lastCombatResolution()->combatRoll;
  const std::vector<double> recorded = dispatcher.unacknowledgedBuffer().at(2).combatRolls;
  // An empty list would make the later comparison of the rolls pass without proving anything.
  ASSERT_FALSE(recorded.empty());
  dispatcher.rollbackAndReconcile(1, engine, false);
  ASSERT_TRUE(dispatcher.unacknowledgedBuffer().contains(2));
  EXPECT_EQ(engine.lastCombatResolution()->combatRoll, firstRoll);
  EXPECT_EQ(dispatcher.unacknowledgedBuffer().at(2).combatRolls, recorded);
  // The replay won with the first roll (0.3); a fresh draw (0.9) would lose.
  EXPECT_TRUE(engine.lastCombatResolution()->attackerWon);
  EXPECT_EQ(engine.tile(HexCoordinate(2, 0)).ownership.ownerID(), gameActionDispatcherLocal);
}

// Random commands, random server refusals and confirmations: the world ends
// as if only the commands that were neither refused by the server nor
// dropped on replay had been applied, in order. Uses reinforceTile,
// upgradeTileAttack, trainUnit, dismissUnit and launchTacticalAttack on wild
// neighbours (the rules in this build that change the world); the generator
// is the one place to add more. Both worlds draw the same fixed combat roll.
using ActionGenerator = std::function<GameAction(SeededRandomSource&)>;

// Makes no attempt to produce legal commands: a dismissal may find no unit. The caller expects
// such refusals. The draws come in a fixed order, since braced initialisers are evaluated left to
// right, so a seed gives the same action sequence.
GameAction randomWorldAction(SeededRandomSource& random) {
  const HexCoordinate tiles[] = {gameActionDispatcherHome, gameActionDispatcherEast, south};
  const HexCoordinate at = tiles[random.nextInt(0, 2)];
  switch (random.nextInt(0, 4)) {
    case 0:
      return reinforce(at, random.nextInt(0, 4));
    case 1:
      return GameAction::UpgradeTileAttack{gameActionDispatcherLocal, at, random.nextInt(1, 3)};
    case 2:
      return train(at);
    case 3:
      return dismiss(at);
    default: {
      // Each target borders at least one of the three owned tiles but not all of them: (2, 0)
      // touches the east tile and is two steps from home.
      const HexCoordinate wildNear[] = {HexCoordinate(2, 0), HexCoordinate(1, 1), HexCoordinate(-1, 1),
                                        HexCoordinate(1, -1)};
      return GameAction::LaunchTacticalAttack{gameActionDispatcherLocal, at, wildNear[random.nextInt(0, 3)], random.nextInt(1, 3)};
    }
  }
}

// Returns void because a fatal gtest assertion leaves the function with a plain return. Such a
// failure ends just the current seed's run.
void runProperty(DispatcherTest& fixture, GameWorldEngine& engine, GameActionDispatcher& dispatcher,
                 const ActionGenerator& generate, std::uint64_t seed) {
  SeededRandomSource random(seed);
  // A constant roll makes a fight end the same way in both worlds, however many draws the
  // rollbacks have caused.
  engine.combatRollProvider() = [] { return 0.5; };
  std::map<std::int64_t, GameAction> kept;  // sequence -> action, still counted as applied
  for (int step = 0; step < 60; ++step) {
    // Of the ten values, 0 to 5 send a command, 6 and 7 refuse a buffered one, and 8 and 9 confirm
    // the oldest. With an empty buffer, 6 to 9 do nothing.
    const std::int64_t roll = random.nextInt(0, 9);
    if (roll < 6) {
      const GameAction action = generate(random);
      try {
        // The entry is added after dispatch has returned, so a command that throws is never
        // counted as applied.
        kept.emplace(dispatcher.dispatch(action, engine, gameActionDispatcherLocal, gameActionDispatcherShard).sequence, action);
      } catch (const GameEngineError&) {
      }
    } else if (roll < 8 && !dispatcher.unacknowledgedBuffer().empty()) {
      // The server refuses one command in flight.
      const auto& buffer = dispatcher.unacknowledgedBuffer();
      auto it = buffer.begin();
      std::advance(it, random.nextInt(0, static_cast<std::int64_t>(buffer.size()) - 1));
      const RollbackReconciliationResult result = dispatcher.rollbackAndReconcile(it->first, engine, false);
      ASSERT_TRUE(result.rolledBackFound);
      // The number is read from the result and not through the iterator, because the rollback has
      // removed the entry it pointed to.
      kept.erase(result.rejectedSequence);
      // Dropped commands no longer shape the world and leave the map as well. Replayed ones keep
      // their sequence, so their entries remain valid.
      for (std::int64_t dropped : result.droppedSequences) kept.erase(dropped);
    } else if (!dispatcher.unacknowledgedBuffer().empty()) {
      // Confirmed commands stay in the map: they have left the buffer and can no longer be undone,
      // so their effect is permanent.
      dispatcher.acknowledge(dispatcher.unacknowledgedBuffer().begin()->first);
    }
  }
  GameWorldEngine reference{false, 2, engine.clock()};
  fixture.setUpWorld(reference);
  reference.combatRollProvider() = [] { return 0.5; };
  // The map is sorted by sequence, so the survivors are applied in the order they were sent. Each
  // has to be accepted even though the refused and dropped commands are absent.
  for (const auto& [sequence, action] : kept) {
    EXPECT_NO_THROW(reference.dispatch(action)) << "sequence " << sequence;
  }
  EXPECT_EQ(DispatcherTest::world(engine), DispatcherTest::world(reference)) << "seed " << seed;
}

TEST_F(DispatcherTest, RandomRefusalsEndInTheWorldOfTheKeptCommands) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    // The fixture is built once per test and not once per seed, so the world is laid anew here.
    // The dispatcher is reset as well, or its snapshots would lead back into the previous seed's
    // world.
    SetUp();
    dispatcher.reset();
    runProperty(*this, engine, dispatcher, randomWorldAction, seed);
  }
}

}  // namespace
}  // namespace tilora
