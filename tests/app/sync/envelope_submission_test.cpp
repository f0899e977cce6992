// Commands of the live world on their way to the backend and back: the
// canonical envelope, the tiles kept in flight, the direct row writes and
// confirmation of an accepted or unanswered command, the rollback and replay
// of a refused one, the device's own event with the envelope id, offline
// play, resets that land during each wait, and servers that fail or stall.
#include <gtest/gtest.h>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"

namespace tilora::app {
namespace {

using A = GameAction;
using testing::procedurePath;
using testing::verdict;
using tilora::testing::ScriptedReply;

// Commands are sent through the sync layer between a loopback backend and a recording host, and
// both ends are checked: the requests by path and body, the host by its tiles in flight, counters,
// banners and call log. dispatch() applies a command to the local engine and leaves it in the
// unacknowledged buffer, dispatchAndSubmit() also sends it, and settle() runs events until the
// sync's work is done. Answers are handled on the test's own thread, so whatever a test changes
// between submitting and settling is in place when the handler runs. The closing test needs no
// backend and checks touchedTiles() on an engine of its own.
class SubmissionTest : public testing::LiveSyncTest {
 protected:
  // The time-out is a parameter so that a derived fixture can shorten it. The reserve of 50 LR
  // keeps the reinforcements below from being refused by the local rules.
  explicit SubmissionTest(double requestTimeoutSeconds = 5.0) : LiveSyncTest(requestTimeoutSeconds) {
    PlayerState player = host.localPlayer();
    player.lrBalance = 50;
    host.engine().registerPlayer(player);
  }
  std::int64_t homeLR() { return host.engine().tiles().find(HexCoordinate(0, 0))->lr; }
  // Each command adds exactly 1 LR to the home tile, so homeLR() tells how many of them are
  // applied at the moment.
  A reinforceHome() { return A::ReinforceTile{local, HexCoordinate(0, 0), 1}; }
};

TEST_F(SubmissionTest, TheCanonicalEnvelopeSharesTheCommandsIdentityAndCarriesTheBackendsSide) {
  const A action = reinforceHome();
  const GameCommandEnvelope localEnvelope = dispatch(action);
  const GameCommandEnvelope canonical = sync->submission().canonicalEnvelope(localEnvelope, action);
  // Id and sequence have to survive the translation, because the buffer is keyed by sequence and
  // the device's own event is matched by id.
  EXPECT_EQ(canonical.id, localEnvelope.id);
  EXPECT_EQ(canonical.sequence, localEnvelope.sequence);
  EXPECT_EQ(canonical.timestamp, localEnvelope.timestamp);
  // What does change is the point of view: the local player id becomes the remote one, and the
  // action and shard are expressed in the canonical frame.
  EXPECT_EQ(canonical.playerID, host.remoteID);
  EXPECT_EQ(canonical.action, canonicalizeAction(action, canonicalFrame(host)));
  EXPECT_EQ(canonical.shardID, activeCanonicalShardID(host));
  EXPECT_EQ(canonical.combatRoll, std::nullopt);
}

TEST_F(SubmissionTest, AnAcceptedCommandWritesItsRowsIsConfirmedAndStaysProtected) {
  backend.script("POST", procedurePath, verdict(true));
  const std::int64_t before = homeLR();
  const GameCommandEnvelope envelope = dispatchAndSubmit(reinforceHome());
  // In flight until the answer is handled.
  EXPECT_EQ(host.inFlight.at(envelope.sequence), std::set<HexCoordinate>{HexCoordinate(0, 0)});
  EXPECT_EQ(host.inFlightSyncCount, 1);
  settle();

  // The comparison is ordered: the verdict comes first, then the player row, then the tile row, so
  // nothing is written before the server has accepted.
  EXPECT_EQ(paths("POST"), (std::vector<std::string>{procedurePath, "/rest/v1/players", "/rest/v1/hex_tiles"}));
  const Json tileRow = backend.requests("POST", "/rest/v1/hex_tiles").front().jsonBody();
  // The row is keyed by the canonical coordinate as "q:r", not by the local (0, 0).
  const HexCoordinate k = toCanonicalHex(HexCoordinate(0, 0), host.anchor);
  EXPECT_EQ(tileRow.at("coord_id"), std::to_string(k.q) + ":" + std::to_string(k.r));
  EXPECT_EQ(tileRow.at("owner_id"), host.remoteID);
  const Json playerRow = backend.requests("POST", "/rest/v1/players").front().jsonBody();
  EXPECT_EQ(playerRow.at("id"), host.remoteID);
  EXPECT_EQ(playerRow.at("username"), host.displayName);

  EXPECT_EQ(homeLR(), before + 1);
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  EXPECT_TRUE(host.inFlight.empty());
  EXPECT_EQ(host.inFlightSyncCount, 0);
  // The tile passes from the in-flight set to the acknowledged set in the same settlement, so its
  // protection does not lapse in between.
  EXPECT_EQ(host.acknowledged.count(HexCoordinate(0, 0)), 1u);
  EXPECT_FALSE(host.hasRecentShardSyncError);
  // Exact equality works because the host's clock is manual and does not move during the test.
  EXPECT_EQ(host.lastShardSyncedAt, host.manualClock.now());
  EXPECT_TRUE(host.uploaded);
  EXPECT_EQ(host.errorBanner, std::nullopt);
}

TEST_F(SubmissionTest, ARefusalRollsBackReplaysLaterCommandsPullsAndShowsTheReason) {
  struct Case {
    std::optional<std::string> error;
    std::string banner;
  };
  // The client answers a refusal without a reason with its own text.
  for (const Case& c : {Case{"Tile is shielded", "Tile is shielded"}, Case{std::nullopt, "Server rejected action"}}) {
    // Both passes play on in one world, so the logs are cleared and the balance and version are
    // read afresh each time.
    host.calls.clear();
    host.errorBanner.reset();
    backend.clearRequests();
    const std::int64_t before = homeLR();
    const int version = host.stateVersion;
    // Two commands applied; the first is refused while the second is still
    // waiting to be sent.
    const A first = reinforceHome();
    const GameCommandEnvelope refused = dispatch(first);
    const GameCommandEnvelope later = dispatch(reinforceHome());
    ASSERT_EQ(homeLR(), before + 2);
    backend.script("POST", procedurePath, verdict(false, c.error));
    // Only the first command is submitted. The second stays in the buffer, which is where the
    // rollback finds it for the replay.
    sync->submitCanonicalEnvelope(refused, first, std::nullopt, std::nullopt);
    settle();
    // The banner follows the pull and may arrive after settle() has returned, so it is awaited by
    // itself.
    ASSERT_TRUE(testing::processEventsUntil([&] { return host.errorBanner.has_value(); }));

    // With both commands applied the tile stands at before + 2; the rollback takes it to before,
    // and the replay of the later command brings it to before + 1.
    EXPECT_EQ(homeLR(), before + 1) << "the refused command is undone, the later one replayed";
    EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(refused.sequence), 0u);
    EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(later.sequence), 1u);
    EXPECT_EQ(host.inFlight.count(refused.sequence), 0u);
    EXPECT_EQ(host.inFlightSyncCount, 1) << "the later command is still unconfirmed";
    EXPECT_EQ(host.errorBanner, c.banner);
    // Rollback and replay together count as a single change of state.
    EXPECT_EQ(host.stateVersion, version + 1);
    // The order matters: the shard is pulled before the reason is shown, so a reset during the
    // pull can still suppress the banner and the save.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pull " + activeCanonicalShardID(host).description(),
                                                    "errorBanner " + c.banner, "dismissBanners", "save"}));
    // No rows for a refused command.
    EXPECT_EQ(paths("POST"), (std::vector<std::string>{procedurePath}));
    // The later command was never sent and will get no answer, so it is acknowledged by hand to
    // leave the buffer empty for the next pass.
    host.dispatcher().acknowledge(later.sequence);
  }
}

TEST_F(SubmissionTest, RefusedWalkCommandsAreSettledLikeAcceptedOnes) {
  backend.script("POST", procedurePath, verdict(false, "no"));
  const A start = A::StartStride{local, HexCoordinate(0, 0)};
  dispatchAndSubmit(start);
  ASSERT_TRUE(host.localPlayer().activeStride.has_value());
  settle();
  EXPECT_EQ(host.errorBanner, std::nullopt);
  EXPECT_TRUE(host.localPlayer().activeStride.has_value()) << "not rolled back";
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  EXPECT_TRUE(host.inFlight.empty());
  // A refused walk command still sends its player and tile rows, since the local walk stands and
  // the server has to learn of it.
  EXPECT_EQ(paths("POST"), (std::vector<std::string>{procedurePath, "/rest/v1/players", "/rest/v1/hex_tiles"}));

  // Only actions that isWalkCommand() names are exempt from rollback. Establishing a foothold and
  // claiming the tile underfoot are not among them, and neither is reinforcing.
  const std::vector<std::pair<A, bool>> walks = {
      {A::StartStride{local, HexCoordinate(0, 0)}, true}, {A::StepStride{local, HexCoordinate(1, 0)}, true},
      {A::RecordWalkProgress{local, HexCoordinate(1, 0), 0.5}, true}, {A::ToggleStrideAutoClaim{local, true}, true},
      {A::EndStride{local}, true}, {A::EstablishFootstepFoothold{local, HexCoordinate(1, 0)}, false},
      {A::ClaimUnderfootTile{local}, false}, {reinforceHome(), false},
  };
  for (const auto& [action, walk] : walks) EXPECT_EQ(isWalkCommand(action), walk) << action.actionTypeName();
}

TEST_F(SubmissionTest, WithoutAVerdictTheDeviceAnnouncesTheCommandWithItsEnvelopeId) {
  // A server that answers HTML 500s gives no verdict: the client plays the
  // command itself and the device announces it.
  backend.script("POST", procedurePath, ScriptedReply{500, "<html>Internal error</html>", "text/html"});
  const GameCommandEnvelope envelope = dispatchAndSubmit(reinforceHome());
  settle();
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  EXPECT_FALSE(host.hasRecentShardSyncError);

  const HexCoordinate k = toCanonicalHex(HexCoordinate(0, 0), host.anchor);
  std::vector<Json> announced;
  // Other events may be posted to the same table, so the announcement is picked out by its message
  // with the canonical coordinate.
  for (const auto& request : backend.requests("POST", "/rest/v1/shard_events")) {
    const Json body = request.jsonBody();
    // PostgREST accepts a single object as well as an array of rows, so both shapes are read.
    const Json row = body.is_array() ? body.at(0) : body;
    if (row.value("message", "") == host.displayName + " updated " + k.description()) announced.push_back(row);
  }
  ASSERT_EQ(announced.size(), 1u);
  const Json& row = announced.front();
  EXPECT_EQ(row.at("event_type"), "reinforceTile");
  const Json payload = row.at("payload");
  EXPECT_EQ(payload.at("playerID"), host.remoteID);
  // The sequence travels as text inside the payload, while the envelope holds a number.
  EXPECT_EQ(payload.at("seqId"), std::to_string(envelope.sequence));
  // This id is what lets the device recognise the event as its own when it comes back, as the next
  // test shows.
  EXPECT_EQ(payload.at("envelopeId"), envelope.id.uuidString());
}

TEST_F(SubmissionTest, TheDevicesOwnEventConfirmsItsCommandByEnvelopeIdOnly) {
  const A action = reinforceHome();
  // The command is dispatched but not submitted, so nothing other than the echo can take it out of
  // the buffer.
  const GameCommandEnvelope envelope = dispatch(action);
  const GameCommandEnvelope canonical = sync->submission().canonicalEnvelope(envelope, action);
  const HexCoordinate k = toCanonicalHex(HexCoordinate(0, 0), host.anchor);
  // A command with the same sequence from before a reset has another id.
  GameCommandEnvelope stranger = canonical;
  stranger.id = UUID::random();
  EXPECT_FALSE(host.dispatcher().acknowledgeShardEcho(
      appliedHereEvent(stranger, k, host.displayName, host.remoteID, Date(0)), host.remoteID));
  // The right envelope id is not enough either: the event must also come from this device's
  // player.
  EXPECT_FALSE(host.dispatcher().acknowledgeShardEcho(
      appliedHereEvent(canonical, k, host.displayName, "player-other", Date(0)), host.remoteID));
  // Both rejected events have left the command waiting; only the matching pair of envelope id and
  // player below removes it.
  EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().size(), 1u);
  EXPECT_TRUE(host.dispatcher().acknowledgeShardEcho(
      appliedHereEvent(canonical, k, host.displayName, host.remoteID, Date(0)), host.remoteID));
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
}

TEST_F(SubmissionTest, AnAcceptedCommandIsNotAnnouncedAndACommandWithoutTilesNeverIs) {
  backend.script("POST", procedurePath, verdict(true));
  dispatchAndSubmit(reinforceHome());
  settle();
  // No verdict and no tile: nothing to announce.
  const A war = A::DeclareWar{local, "player-rival"};
  // The envelope is built by hand with sequence 90 and never passes through the dispatcher, so
  // neither the engine nor the buffer knows the command.
  sync->submitCanonicalEnvelope(GameCommandEnvelope(UUID::random(), 90, host.manualClock.now(), local,
                                                    HexShardID(0, 0), war),
                                war, std::nullopt, std::nullopt);
  // A command without tiles still gets an entry, with an empty set, so it is tracked until it
  // settles like any other.
  EXPECT_EQ(host.inFlight.at(90), std::set<HexCoordinate>{});
  settle();
  EXPECT_EQ(paths("POST").back(), "/rest/v1/players") << "the player row and no tile row";
  // Other events are allowed here; only the device's own "updated" message must be absent.
  for (const auto& request : backend.requests("POST", "/rest/v1/shard_events")) {
    EXPECT_EQ(request.body.find(host.displayName + " updated"), std::string::npos) << request.body;
  }
  EXPECT_TRUE(host.inFlight.empty());
}

TEST_F(SubmissionTest, OfflineTheCommandIsFinalOnTheLocalEngineAtOnce) {
  host.online = false;
  const std::int64_t before = homeLR();
  // There is no settle() in this test: the command has to be final by the time the call returns,
  // without a task left behind.
  dispatchAndSubmit(reinforceHome());
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  EXPECT_TRUE(host.inFlight.empty());
  EXPECT_EQ(host.inFlightSyncCount, 0);
  EXPECT_EQ(homeLR(), before + 1);
  EXPECT_EQ(sync->tasks().pending(), 0);
  EXPECT_TRUE(backend.requests().empty());
}

TEST_F(SubmissionTest, AResetDuringTheVerdictWaitDropsTheAnswer) {
  backend.script("POST", procedurePath, verdict(false, "no"));
  const std::int64_t before = homeLR();
  const GameCommandEnvelope envelope = dispatchAndSubmit(reinforceHome());
  // The answer can only be handled on this thread: the reset lands first.
  ++host.generation;
  settle();
  // The refused command's effect stays at before + 1, because the handler sees another generation
  // than the one it was sent under.
  EXPECT_EQ(homeLR(), before + 1) << "no rollback into a reset world";
  EXPECT_EQ(host.errorBanner, std::nullopt);
  EXPECT_EQ(paths("POST"), (std::vector<std::string>{procedurePath}));
  // The late answer is dropped as a whole, so it does not even remove the in-flight entry.
  EXPECT_EQ(host.inFlight.count(envelope.sequence), 1u);
}

TEST_F(SubmissionTest, AServerResetInProgressKeepsTheCommandInFlight) {
  backend.script("POST", procedurePath, verdict(true));
  const GameCommandEnvelope envelope = dispatchAndSubmit(reinforceHome());
  // Here the generation is unchanged and the flag alone holds back the handling: even an accepted
  // command is neither confirmed nor followed by row writes.
  host.resetInProgress = true;
  settle();
  EXPECT_EQ(host.inFlight.count(envelope.sequence), 1u);
  EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(envelope.sequence), 1u);
  EXPECT_EQ(paths("POST"), (std::vector<std::string>{procedurePath}));
}

TEST_F(SubmissionTest, AResetDuringTheRowWritesStopsThemAndSettlesNothing) {
  backend.script("POST", procedurePath, verdict(true));
  // The delay of one second opens a window for the reset, yet lies well within the fixture's
  // time-out of 5 seconds, so the write itself still succeeds.
  backend.script("POST", "/rest/v1/players", ScriptedReply{200, "[]", "application/json", std::chrono::seconds(1)});
  const GameCommandEnvelope envelope = dispatchAndSubmit(reinforceHome());
  // The reset lands while the player row's answer is on its way.
  ASSERT_TRUE(testing::processEventsUntil([&] { return !backend.requests("POST", "/rest/v1/players").empty(); }));
  ++host.generation;
  settle();
  // The player row had already gone out, but the tile row must not follow it: the generation has
  // to be compared again after each wait, not only when the verdict arrives.
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/hex_tiles").empty());
  EXPECT_FALSE(host.uploaded);
  EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(envelope.sequence), 1u);
}

TEST_F(SubmissionTest, AResetDuringTheRefusalsPullShowsNoBanner) {
  backend.script("POST", procedurePath, verdict(false, "no"));
  // The pull runs after the rollback and before the banner, so raising the generation inside it
  // places the reset in the middle of the refusal's handling.
  host.onPull = [&](HexShardID) { ++host.generation; };
  dispatchAndSubmit(reinforceHome());
  settle();
  // A banner can come later than settle(), so two more rounds of events give a wrong one the
  // chance to appear before its absence is checked.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(host.errorBanner, std::nullopt);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "save"), 0);
}

// Requests give up after half a second here.
struct StallingServerTest : SubmissionTest {
  StallingServerTest() : SubmissionTest(0.5) {}
};

TEST_F(StallingServerTest, AStallingServerStillLetsTheCommandSettleAndTheGameGoOn) {
  // The verdict never comes in time and the rows time out as well.
  backend.script("POST", procedurePath, ScriptedReply{200, "{}", "application/json", std::chrono::seconds(2)});
  // Both replies take 2 seconds against a time-out of half a second, so the client gives up on
  // each of them and settles without having read an answer.
  backend.script("POST", "/rest/v1/players", ScriptedReply{200, "[]", "application/json", std::chrono::seconds(2)});
  const std::int64_t before = homeLR();
  const GameCommandEnvelope first = dispatchAndSubmit(reinforceHome());
  // The game keeps playing meanwhile.
  const GameCommandEnvelope second = dispatch(reinforceHome());
  EXPECT_EQ(homeLR(), before + 2);
  settle();
  EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(first.sequence), 0u);
  EXPECT_EQ(host.dispatcher().unacknowledgedBuffer().count(second.sequence), 1u) << "never submitted";
  EXPECT_TRUE(host.inFlight.empty());
  // A missing verdict is not a refusal: the first command is settled without a rollback, and both
  // reinforcements stay applied.
  EXPECT_EQ(homeLR(), before + 2);
}

TEST_F(SubmissionTest, AnswersInReverseOrderBothSettle) {
  // Replies are handed out in the order they were scripted, so the first command waits 300 ms
  // while the second is answered at once and settles before it.
  backend.script("POST", procedurePath,
                 ScriptedReply{200, Json{{"success", true}}.dump(), "application/json", std::chrono::milliseconds(300)});
  backend.script("POST", procedurePath, verdict(true));
  dispatchAndSubmit(reinforceHome());
  dispatchAndSubmit(reinforceHome());
  settle();
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  // Entries are keyed by sequence, so each answer removes its own, whichever comes first.
  EXPECT_TRUE(host.inFlight.empty());
  EXPECT_EQ(host.inFlightSyncCount, 0);
}

TEST_F(SubmissionTest, AnActionAppliedOutsideTheDispatcherIsSubmittedWithoutAWayBack) {
  backend.script("POST", procedurePath, verdict(true));
  const A action = reinforceHome();
  // The engine is called directly, past the dispatcher, so no envelope exists until
  // syncActionToRemote() makes one for sending.
  host.engine().dispatch(action);
  sync->syncActionToRemote(action);
  // A sequence of its own, and no snapshot to roll back to.
  EXPECT_TRUE(host.dispatcher().unacknowledgedBuffer().empty());
  EXPECT_EQ(host.inFlight.size(), 1u);
  settle();
  const auto sent = backend.requests("POST", procedurePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front().jsonBody().at("p_player_id"), host.remoteID);
  EXPECT_TRUE(host.inFlight.empty());

  // A turn goes up as a turn advance (here: not yet registered, so nothing).
  backend.clearRequests();
  sync->syncActionToRemote(A::ProcessTurn{});
  settle();
  EXPECT_TRUE(backend.requests().empty());
}

TEST(TouchedTilesTest, PulsesBeamsAndRelocationsProtectTheirWholeArea) {
  GameWorldEngine engine(false, 2);
  engine.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Ada", 1, Date(0));
  const std::string local(GameWorldEngine::localPlayerID);
  // The target lies ten steps from the source at (0, 0), so the area around it cannot overlap the
  // source and the counts below simply add up.
  const HexCoordinate c(10, -4);
  struct Case {
    std::string name;
    A action;
    std::size_t count;
  };
  // A hex with its first ring has 1 + 6 = 7 tiles, and with the second ring 1 + 6 + 12 = 19. A
  // plain beam touches its source and its target, 2 in all; an exploding one touches the source
  // and the 7 around the target, 8 in all.
  const std::vector<Case> cases = {
      {"mine pulse", A::TriggerHivePulse{local, c, HivePulseVariant::mine}, 1},
      {"raise pulse", A::TriggerHivePulse{local, c, HivePulseVariant::raiseHive}, 7},
      {"bomb pulse", A::TriggerHivePulse{local, c, HivePulseVariant::bomb}, 7},
      {"mixed pulse", A::TriggerHivePulse{local, c, HivePulseVariant::mixed}, 19},
      {"exploding beam", A::LaunchRangedAttack{local, HexCoordinate(0, 0), c, RangedAttackKind::directionalBeamExplode, 1},
       8},
      {"plain beam", A::LaunchRangedAttack{local, HexCoordinate(0, 0), c, RangedAttackKind::directionalBeam, 1}, 2},
      {"no tiles", A::DeclareWar{local, "faction-x"}, 0},
  };
  for (const Case& k : cases) {
    const auto target = coordinateForAction(k.action, GeoCoordinate{25.7617, -80.1918}, std::nullopt);
    const auto source = sourceCoordinateForAction(k.action);
    EXPECT_EQ(touchedTiles(k.action, target, source, engine).size(), k.count) << k.name;
  }
  const A relocate = A::RelocateHomeBase{local, c, false};
  // A relocation touches the new home and each tile the player owns, not just the old and the new
  // home.
  std::set<HexCoordinate> expected{c};
  for (const HexTile& tile : engine.ownedTiles(local)) expected.insert(tile.coordinate());
  // Without owned tiles the expected set would hold the target alone, and the comparison would
  // prove nothing about the rest of the territory.
  ASSERT_GT(expected.size(), 1u);
  EXPECT_EQ(touchedTiles(relocate, c, std::nullopt, engine), expected);
}

}  // namespace
}  // namespace tilora::app
