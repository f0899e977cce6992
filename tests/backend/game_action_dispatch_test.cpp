// The game-action procedure end to end: acknowledgements of the live
// backend, the local fallback, and the mock transport with its replay cache,
// refusal hook, tables and attached engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

using A = GameAction;

// Used both to script replies and to look up the recorded requests, so the two cannot drift apart.
constexpr const char* rpcPath = "/rest/v1/rpc/exec_game_action";

// Written in lower case on purpose: the requests and events below are expected to carry the
// upper-case form.
const UUID envelopeID = *UUID::parse("5b0c7c4e-2f55-4b8a-9d3e-1c2b3a4d5e6f");

// With the defaults, two calls for the same action build the same envelope, id and sequence
// included. The replay tests depend on that, and they pass another sequence when they need a
// different key. The default sequence of 4 is also the one expected wherever a reply names none.
GameCommandEnvelope envelopeOf(GameAction action, std::int64_t sequence = 4, std::optional<double> roll = std::nullopt,
                               UUID id = envelopeID) {
  return GameCommandEnvelope(id, sequence, Date(1000), "p1", HexShardID(0, 0), std::move(action), roll);
}

// Builds a plain row without improvement, resources or siphon. The shard id comes from the
// coordinate, so the row can be found under the tile's own shard.
SupabaseHexTileRow row(std::int64_t q, std::int64_t r, std::optional<std::string> owner, std::int64_t lr,
                       std::int64_t tier = 1, std::optional<std::string> unit = std::nullopt) {
  std::string coordId = std::to_string(q);
  coordId.push_back(':');
  coordId.append(std::to_string(r));
  return SupabaseHexTileRow(coordId, q, r, HexCoordinate(q, r).shardID().id(), std::move(owner), lr, "Forest",
                            std::nullopt, std::nullopt, tier, 0, 0, {}, false, 0, 3, std::nullopt, std::nullopt,
                            std::move(unit), 1, std::nullopt, std::nullopt);
}

// Commits 5 LR. Replies in the live tests name other scores, which shows which number comes from
// the action and which from the server.
const GameAction attack = A::LaunchTacticalAttack{"p1", HexCoordinate(0, 0), HexCoordinate(1, 0), 5};
// On an empty table this takes the tile from the assumed 1 LR to 5.
const GameAction reinforce = A::ReinforceTile{"p1", HexCoordinate(3, -2), 4};

// ---- Live backend -------------------------------------------------------------

class LiveDispatchTest : public LiveClientTest {
 protected:
  // Scripts one reply and dispatches one envelope, so each call stands for one full exchange. The
  // action defaults to a reinforcement; a test that expects a combat resolution has to pass the
  // attack.
  ActionDispatchAck reply(int status, const std::string& body, const GameAction& action = reinforce) {
    backend.script("POST", rpcPath, {status, body});
    return client->dispatchEnvelope(envelopeOf(action));
  }
};

TEST_F(LiveDispatchTest, SendsTheEnvelopeToTheProcedure) {
  backend.script("POST", rpcPath, {200, R"({"success": true})"});
  client->dispatchEnvelope(envelopeOf(attack, 9, 0.5));
  // The request is inspected as recorded by the backend, after the client has built its headers
  // and body.
  const auto calls = backend.requests("POST", rpcPath);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].header("apikey"), std::optional<std::string>("test-anon-key"));
  EXPECT_EQ(calls[0].header("Authorization"), std::optional<std::string>("Bearer test-anon-key"));
  EXPECT_EQ(calls[0].header("Content-Type"), std::optional<std::string>("application/json"));
  // Action type and player are top-level parameters of the procedure. Sequence, roll and envelope
  // id travel inside the payload.
  const Json body = calls[0].jsonBody();
  EXPECT_EQ(body["p_action_type"], "launchTacticalAttack");
  EXPECT_EQ(body["p_player_id"], "p1");
  EXPECT_EQ(body["p_payload"]["seqId"], 9);
  EXPECT_EQ(body["p_payload"]["combatRoll"], 0.5);
  EXPECT_EQ(body["p_payload"]["envelopeId"], "5B0C7C4E-2F55-4B8A-9D3E-1C2B3A4D5E6F");
  EXPECT_EQ(transport->sent().back().timeoutSeconds, 12);
  // An accepted command posts no shard event.
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/shard_events").empty());
}

TEST_F(LiveDispatchTest, AcknowledgementsOfSuccessfulReplies) {
  // One reply body with status 200 and the acknowledgement it must produce.
  struct Case {
    const char* body;
    std::optional<std::int64_t> sequence;
    bool accepted;
    std::optional<std::string> error;
    bool replay;
  };
  // "seqId" wins over "sequence", and the envelope's own 4 is used when neither can be read; the
  // text "9" does not count as a number, while 9.0 does. Only a boolean false refuses: a missing
  // success, the text "false", an empty body and a body that is no object are all accepted. An
  // error text is ignored unless the command was refused.
  const std::vector<Case> cases = {
      {R"({"success": true, "seqId": 9, "sequence": 4})", 9, true, std::nullopt, false},
      {R"({"success": true, "sequence": 5})", 5, true, std::nullopt, false},
      {R"({"success": true})", 4, true, std::nullopt, false},
      {R"({"seqId": "9"})", 4, true, std::nullopt, false},
      // Sequences beyond 64 bits or not whole are not read, never wrapped or rounded.
      {R"({"success": true, "seqId": 18446744073709551615, "sequence": 5})", 5, true, std::nullopt, false},
      {R"({"success": true, "seqId": 9223372036854775808})", 4, true, std::nullopt, false},
      {R"({"success": true, "seqId": 8.999999999999999999999})", 4, true, std::nullopt, false},
      {R"({"success": true, "seqId": 9.0})", 9, true, std::nullopt, false},
      {R"({"success": false})", 4, false, "Server rejected action", false},
      {R"({"success": false, "error": "Not your tile"})", 4, false, "Not your tile", false},
      {R"({"success": true, "error": "ignored"})", 4, true, std::nullopt, false},
      {R"({"success": "false", "idempotent_replay": true})", 4, true, std::nullopt, true},
      {"", 4, true, std::nullopt, false},
      {"[1, 2]", 4, true, std::nullopt, false},
      {"12", 4, true, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const ActionDispatchAck ack = reply(200, c.body);
    EXPECT_EQ(ack.actionType, "reinforceTile") << c.body;
    EXPECT_EQ(ack.sequence, c.sequence) << c.body;
    EXPECT_EQ(ack.accepted, c.accepted) << c.body;
    EXPECT_EQ(ack.errorMessage, c.error) << c.body;
    EXPECT_EQ(ack.idempotentReplay, c.replay) << c.body;
    // These replies answer a reinforcement, so no combat is read from them.
    EXPECT_FALSE(ack.combatResolution.has_value()) << c.body;
    // The "fallback" key marks an answer made locally, so its absence shows that the server's
    // reply was used, even when the body was empty.
    EXPECT_FALSE(ack.serverPayload.contains("fallback")) << c.body;
  }
  // A reply that is not an object has no named values to pass on.
  EXPECT_TRUE(reply(200, "[1]").serverPayload.empty());
}

TEST_F(LiveDispatchTest, ServerPayloadIsTheReplyAsText) {
  const ActionDispatchAck ack =
      reply(200, R"({"seqId": 3, "success": true, "gone": null, "odds": 0.75, "list": [1], "one": 1, "whole": 2.0,
                     "note": "hi", "nested": {"a": 1}})");
  // Numbers, booleans and texts are kept as text, and a whole number loses its decimals, so 2.0
  // becomes "2". Null, lists and nested objects are left out entirely.
  const ActionDispatchAck::ServerPayload expected = {
      {"seqId", "3"}, {"success", "true"}, {"odds", "0.75"}, {"one", "1"}, {"whole", "2"}, {"note", "hi"}};
  EXPECT_EQ(ack.serverPayload, expected);
}

TEST_F(LiveDispatchTest, CombatReplyOfATacticalAttack) {
  struct Case {
    const char* body;
    std::optional<double> probability;  // none: no resolution
  };
  // Without a win_probability in the reply the client derives it from the score difference: 0
  // gives 0.5, +1 gives 0.75 and -1 gives 0.25, while 7 gives 1.0 and -3 gives 0.0. A probability
  // sent by the server wins, as 0.3 does over the 1.0 that 9 against 2 would give. There is no
  // resolution unless attacker_won is present as a boolean.
  const std::vector<Case> cases = {
      {R"({"attacker_won": true, "attack_score": 5, "defense_score": 4})", 0.75},
      {R"({"attacker_won": true, "attack_score": 3, "defense_score": 3})", 0.5},
      {R"({"attacker_won": false, "attack_score": 2, "defense_score": 5})", 0.0},
      {R"({"attacker_won": true, "attack_score": 9, "defense_score": 2})", 1.0},
      {R"({"attacker_won": true, "attack_score": 4, "defense_score": 5})", 0.25},
      {R"({"attacker_won": true, "attack_score": 9, "defense_score": 2, "win_probability": 0.3})", 0.3},
      // Scores whose difference leaves the 64-bit range are far outside the
      // table, not wrapped round to the other end.
      {R"({"attacker_won": true, "attack_score": 9223372036854775807, "defense_score": -9223372036854775807})", 1.0},
      {R"({"attacker_won": false, "attack_score": -9223372036854775807, "defense_score": 9223372036854775807})", 0.0},
      // A score no 64-bit integer holds is not read (0), not wrapped to -1.
      {R"({"attacker_won": true, "attack_score": 18446744073709551615, "defense_score": 0})", 0.5},
      {R"({"attack_score": 5, "defense_score": 4})", std::nullopt},
      {R"({"attacker_won": "true"})", std::nullopt},
  };
  for (const Case& c : cases) {
    const ActionDispatchAck ack = reply(200, c.body, attack);
    // An ASSERT is needed here, because the next check dereferences the resolution.
    ASSERT_EQ(ack.combatResolution.has_value(), c.probability.has_value()) << c.body;
    if (c.probability) {
      EXPECT_DOUBLE_EQ(ack.combatResolution->winProbability, *c.probability) << c.body;
    }
  }

  // The reply says success false yet describes a combat: acceptance and resolution are read
  // independently of each other.
  const ActionDispatchAck full = reply(200, R"({"success": false, "attacker_won": true, "attack_score": 6,
      "defense_score": 2, "combat_roll": 0.125, "summary": "Taken", "defender_id": "p2"})", attack);
  EXPECT_FALSE(full.accepted);
  // The 5 is the LR committed by the action, the 6 and 2 are the server's scores. Their difference
  // of 4 gives the probability 1.0, and coordinates and attacker come from the action.
  const CombatResolution expected("p1", "p2", HexCoordinate(0, 0), HexCoordinate(1, 0), 5, 6, 2, true, 1.0, 0.125,
                                  ResourceBundle::zero(), "Taken");
  EXPECT_EQ(full.combatResolution, std::optional<CombatResolution>(expected));
  // With nothing but the winner in the reply, the summary gets a default text, while defender and
  // roll stay empty rather than being made up.
  const auto plain = reply(200, R"({"attacker_won": true})", attack).combatResolution;
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->summary, "Combat completed");
  EXPECT_EQ(plain->defenderID, std::nullopt);
  EXPECT_EQ(plain->combatRoll, std::nullopt);

  // Other actions never carry a resolution.
  EXPECT_FALSE(reply(200, R"({"attacker_won": true, "attack_score": 5})").combatResolution.has_value());
}

TEST_F(LiveDispatchTest, RefusalsWithAReasonAndLocalFallbacks) {
  struct Case {
    int status;
    const char* body;
    std::optional<std::string> refusal;  // none: local fallback
  };
  // A failed request counts as a refusal only if it gives a readable reason. Status 404 and the
  // code PGRST202 run the local path even though they carry a message. An HTML page or a bare code
  // has no reason, so they do the same. A message that is not text is passed over for "error",
  // which is how "second" is found.
  const std::vector<Case> cases = {
      {404, R"({"message": "no such function"})", std::nullopt},
      {400, R"({"code": "PGRST202", "message": "missing"})", std::nullopt},
      {400, R"({"code": "22P02", "message": "bad input"})", "bad input"},
      {500, "<html><body>oops</body></html>", std::nullopt},
      {500, R"({"error": "boom"})", "boom"},
      {500, R"({"message": 3, "error": "second"})", "second"},
      {503, R"({"code": "X"})", std::nullopt},
  };
  for (const Case& c : cases) {
    const ActionDispatchAck ack = reply(c.status, c.body);
    if (c.refusal) {
      EXPECT_FALSE(ack.accepted) << c.body;
      EXPECT_EQ(ack.errorMessage, c.refusal) << c.body;
      // An error body names no sequence here, so the envelope's own is reported.
      EXPECT_EQ(ack.sequence, std::optional<std::int64_t>(4));
      EXPECT_FALSE(ack.serverPayload.contains("fallback"));
    } else {
      EXPECT_TRUE(ack.accepted) << c.body;
      EXPECT_EQ(ack.errorMessage, std::nullopt) << c.body;
      // A local answer holds the sequence and the fallback mark and nothing else; the server's
      // failure text does not reach the caller.
      const ActionDispatchAck::ServerPayload expected = {{"seqId", "4"}, {"fallback", "local"}};
      EXPECT_EQ(ack.serverPayload, expected) << c.body;
    }
  }
  const ActionDispatchAck refused = reply(400, R"({"code": "22P02", "message": "bad input", "hint": null})");
  // On a refusal the error body becomes the payload under the same rules as a successful reply, so
  // the null hint is left out.
  const ActionDispatchAck::ServerPayload expected = {{"code", "22P02"}, {"message", "bad input"}};
  EXPECT_EQ(refused.serverPayload, expected);
}

TEST_F(LiveDispatchTest, FallbackRunsTheMockPathAndPublishesItsEvent) {
  backend.script("POST", rpcPath, {404, ""});
  EventCollector events;
  // The listener is registered before the dispatch, since the event is published while the
  // fallback runs.
  client->subscribe(HexShardID(0, 0), events.listener());
  const ActionDispatchAck ack = client->dispatchEnvelope(envelopeOf(reinforce));
  EXPECT_TRUE(ack.accepted);
  const auto published = client->publishedMockEvents();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].eventType, std::optional<std::string>("reinforceTile"));
  // The local event carries the envelope's id, so it can be matched to the command that caused it.
  EXPECT_EQ(published[0].payload->at("envelopeId"), "5B0C7C4E-2F55-4B8A-9D3E-1C2B3A4D5E6F");
  // Waits for the listener's copy, which is checked separately from the published list above.
  EXPECT_TRUE(events.waitForCount(1));
  // The fallback answer is not cached: the same envelope executes again.
  backend.script("POST", rpcPath, {404, ""});
  client->dispatchEnvelope(envelopeOf(reinforce));
  EXPECT_EQ(client->publishedMockEvents().size(), 2u);
  const auto tiles = client->stateManager().getMockTiles(HexShardID(0, 0));
  ASSERT_TRUE(tiles.has_value());
  // The first run takes the tile from 1 to 5 and the second from 5 to 9, so the LR itself proves
  // that the command ran twice.
  EXPECT_EQ(tiles->front().lr(), 9);
}

TEST_F(LiveDispatchTest, AFailingFallbackFailsTheDispatch) {
  // Both tiles belong to p1 and are adjacent, so the march fails because its source has a single
  // LR and no unit to send.
  client->setMockTile(row(0, 0, "p1", 1));
  client->setMockTile(row(1, 0, "p1", 1));
  backend.script("POST", rpcPath, {404, ""});
  const GameAction march = A::TransferFriendlyLR{"p1", HexCoordinate(0, 0), HexCoordinate(1, 0)};
  // After a fallback, a refusal by the mock rules leaves dispatchEnvelope as an exception. On the
  // mock transport the same kind of error comes back as a refusing acknowledgement.
  EXPECT_THROW(client->dispatchEnvelope(envelopeOf(march)), GameEngineError);
  EXPECT_TRUE(client->publishedMockEvents().empty());
}

TEST_F(LiveDispatchTest, BareDispatchReadsOnlyTheCombatReply) {
  backend.script("POST", rpcPath, {200, R"({"success": false, "attacker_won": true, "attack_score": 5,
      "defense_score": 4})"});
  // There is no acknowledgement to carry the success flag, so false is ignored and the combat is
  // still returned; 5 against 4 gives 0.75.
  const auto resolution = client->dispatchAction(attack);
  ASSERT_TRUE(resolution.has_value());
  EXPECT_DOUBLE_EQ(resolution->winProbability, 0.75);
  const Json body = backend.requests("POST", rpcPath).back().jsonBody();
  // A bare action has no envelope, so neither sequence nor id is sent. The shard is still part of
  // the payload.
  EXPECT_FALSE(body["p_payload"].contains("seqId"));
  EXPECT_FALSE(body["p_payload"].contains("envelopeId"));
  EXPECT_EQ(body["p_payload"]["shardId"], "shard:0:0");

  backend.script("POST", rpcPath, {200, "[1]"});
  // A body that is valid JSON but no object counts as an answer without combat, so the local path
  // does not run; the empty event list below confirms it.
  EXPECT_EQ(client->dispatchAction(attack), std::nullopt);
  EXPECT_TRUE(client->publishedMockEvents().empty());

  // An empty 2xx body, or a refusal of any kind, runs the local path.
  backend.script("POST", rpcPath, {200, ""});
  client->dispatchAction(reinforce);
  // Here a refusal with a reason still runs the action locally, whereas dispatchEnvelope reports
  // the same kind of reply as refused.
  backend.script("POST", rpcPath, {400, R"({"message": "refused"})"});
  client->dispatchAction(reinforce);
  const auto published = client->publishedMockEvents();
  // One event for the empty body and one for the refusal; the two replies before them added none.
  ASSERT_EQ(published.size(), 2u);
  EXPECT_FALSE(published[0].payload->contains("seqId"));
  EXPECT_FALSE(published[0].payload->contains("envelopeId"));
}

// ---- Mock transport -----------------------------------------------------------

class MockDispatchTest : public ::testing::Test {
 protected:
  // The options are built while the client is being initialised, so optionsWithClock may use the
  // clock but nothing declared after it.
  MockDispatchTest() : client(mockConfig(), optionsWithClock()) {}
  SupabaseClientOptions optionsWithClock() {
    SupabaseClientOptions options;
    // The options keep a pointer, so the clock has to outlive the client.
    options.clock = &clock;
    return options;
  }
  // Must stay declared before the client: members are built in this order and destroyed in
  // reverse, so the clock exists for the client's whole life. Its time is the timestamp expected
  // on published events.
  ManualClock clock{Date(5000)};
  SupabaseGameServiceClient client;
};

TEST_F(MockDispatchTest, SameEnvelopeExecutesOnceAndReplays) {
  const ActionDispatchAck first = client.dispatchEnvelope(envelopeOf(reinforce));
  const ActionDispatchAck::ServerPayload seq = {{"seqId", "4"}};
  EXPECT_EQ(first, ActionDispatchAck(4, true, "reinforceTile", std::nullopt, std::nullopt, false, seq));
  // The same id and sequence as before, so the stored answer comes back and differs from the first
  // one in the replay flag alone. Resetting that flag lets the whole acknowledgements be compared.
  ActionDispatchAck second = client.dispatchEnvelope(envelopeOf(reinforce));
  EXPECT_TRUE(second.idempotentReplay);
  second.idempotentReplay = false;
  EXPECT_EQ(second, first);
  // A single event shows that the second dispatch did not execute the command.
  EXPECT_EQ(client.publishedMockEvents().size(), 1u);

  // Another sequence is another key.
  client.dispatchEnvelope(envelopeOf(reinforce, 5));
  EXPECT_EQ(client.publishedMockEvents().size(), 2u);
  // Clearing the events forgets the answers too.
  client.clearMockEvents();
  EXPECT_TRUE(client.publishedMockEvents().empty());
  // The envelope is the same as at the start. With its answer forgotten it runs again and
  // publishes a new event.
  EXPECT_FALSE(client.dispatchEnvelope(envelopeOf(reinforce)).idempotentReplay);
  EXPECT_EQ(client.publishedMockEvents().size(), 1u);
}

TEST_F(MockDispatchTest, RejectionHandlerRefusesWithoutExecutingOrCaching) {
  // Refuses by returning a text and lets the command pass by returning nullopt; only sequence 4 is
  // refused.
  client.setMockRejectionHandler([](const GameCommandEnvelope& e) -> std::optional<std::string> {
    return e.sequence == 4 ? std::optional<std::string>("Not now") : std::nullopt;
  });
  const ActionDispatchAck refused = client.dispatchEnvelope(envelopeOf(reinforce));
  const ActionDispatchAck::ServerPayload payload = {{"seqId", "4"}, {"error", "Not now"}};
  // The reason appears twice, as the error message and under "error" in the payload, next to the
  // envelope's sequence.
  EXPECT_EQ(refused, ActionDispatchAck(4, false, "reinforceTile", std::nullopt, "Not now", false, payload));
  EXPECT_TRUE(client.publishedMockEvents().empty());
  // Not even a table exists for the shard, so the handler is asked before the command touches any
  // state.
  EXPECT_FALSE(client.stateManager().getMockTiles(HexShardID(0, 0)).has_value());
  client.setMockRejectionHandler(nullptr);
  // The identical envelope now runs and is not marked as a replay, which shows that the refusal
  // was not stored under its key.
  const ActionDispatchAck accepted = client.dispatchEnvelope(envelopeOf(reinforce));
  EXPECT_TRUE(accepted.accepted);
  EXPECT_FALSE(accepted.idempotentReplay);
}

TEST_F(MockDispatchTest, RefusalByTheMockRulesIsAnAnswer) {
  // Two steps apart, so adjacency fails. The tables are empty, and still the distance is reported
  // and not the missing ownership.
  const GameAction march = A::TransferFriendlyLR{"p1", HexCoordinate(0, 0), HexCoordinate(2, 0)};
  const ActionDispatchAck ack = client.dispatchEnvelope(envelopeOf(march));
  const std::string message = "Target tile must be adjacent to a tile you own (or reached during an active Walk).";
  const ActionDispatchAck::ServerPayload payload = {{"seqId", "4"}, {"error", message}};
  // The rule's own description becomes both the error message and the payload's error; no
  // exception reaches the caller.
  EXPECT_EQ(ack, ActionDispatchAck(4, false, "transferFriendlyLR", std::nullopt, message, false, payload));
  EXPECT_TRUE(client.publishedMockEvents().empty());
  // A refusal is not cached.
  EXPECT_FALSE(client.dispatchEnvelope(envelopeOf(march)).idempotentReplay);
}

TEST_F(MockDispatchTest, TablePathEventsAndPayloads) {
  client.setMockTile(row(0, 0, "p1", 6));
  client.setMockTile(row(1, 0, "p1", 2));
  client.setMockTile(row(2, 0, "p2", 1));
  client.setMockTile(row(3, 0, "p2", 12, 2));
  client.setMockTile(row(40, -33, "p1", 14));
  struct Case {
    GameAction action;
    std::optional<HexCoordinate> coordinate;
    HexShardID shard;
    const char* message;
    const char* payload;
  };
  // The cases run in order on shared tables. The march takes 5 of the 6 LR at (0,0) and raises
  // (1,0) from 2 to 7; the claim then moves 6 of those 7, so swapping the two would change the
  // numbers. The first case falls from 14 to the cap of 10 and reports a delta of 0. The ally tile
  // is full at 12 for tier 2, so it gets 0.
  const std::vector<Case> cases = {
      {A::ReinforceTile{"p1", HexCoordinate(40, -33), 3}, HexCoordinate(40, -33), HexShardID(1, -1),
       "p1 reinforced tile to 10 LR",
       R"({"playerID":"p1","q":"40","r":"-33","lr":"10","newLR":"10","deltaLR":"0","oldLR":"14"})"},
      {A::TransferFriendlyLR{"p1", HexCoordinate(0, 0), HexCoordinate(1, 0)}, HexCoordinate(1, 0), HexShardID(0, 0),
       "p1 marched +5 LR to Hex(1, 0)",
       R"({"playerID":"p1","sourceQ":"0","sourceR":"0","targetQ":"1","targetR":"0","movedLR":"5","newSourceLR":"1",
           "newTargetLR":"7","lr":"7"})"},
      {A::ClaimWildTile{"p1", HexCoordinate(1, 0), HexCoordinate(1, 1)}, HexCoordinate(1, 1), HexShardID(0, 0),
       "p1 captured frontier tile at Hex(1, 1)",
       R"({"playerID":"p1","targetQ":"1","targetR":"1","transferredLR":"6","sourceQ":"1","sourceR":"0"})"},
      {A::ReinforceAlly{"p1", HexCoordinate(3, 0), 5, std::nullopt}, HexCoordinate(3, 0), HexShardID(0, 0),
       "\U0001F6E1\uFE0F p1 reinforced ally at Hex(3, 0) (+0 LR)",
       R"({"playerID":"p1","targetQ":"3","targetR":"0","lrSent":"0"})"},
      {A::DeclareWar{"p1", "p2"}, std::nullopt, HexShardID(0, 0), "Executed declareWar",
       R"({"playerID":"p1","factionA":"p1","factionB":"p2","status":"hostile"})"},
      {A::UpgradeUnit{"p1", HexCoordinate(-40, 0)}, HexCoordinate(-40, 0), HexShardID(-1, 0), "Executed upgradeUnit",
       R"({"playerID":"p1","q":"-40","r":"0"})"},
  };
  for (const Case& c : cases) {
    // Empties the event list so that the single event belongs to this case; the tile tables keep
    // the effects of the earlier ones.
    client.clearMockEvents();
    EXPECT_EQ(client.dispatchAction(c.action), std::nullopt);
    const auto events = client.publishedMockEvents();
    ASSERT_EQ(events.size(), 1u) << c.message;
    const RegionShardEvent& e = events[0];
    EXPECT_EQ(e.message, c.message);
    // Without an envelope the event lies on the shard of the affected tile. An action without a
    // coordinate, such as declaring war, goes to shard (0, 0).
    EXPECT_EQ(e.shardID, c.shard) << c.message;
    EXPECT_EQ(e.affectedCoordinate, c.coordinate) << c.message;
    EXPECT_EQ(e.eventType, std::optional<std::string>(c.action.actionTypeName()));
    EXPECT_EQ(e.timestamp, Date(5000));
    std::map<std::string, std::string> expected;
    const Json parsed = json::parse(c.payload);
    // Event payloads hold nothing but text, so the expected JSON writes its numbers as strings
    // too. Comparing the whole map also catches keys that should not be there.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) expected[it.key()] = it.value().get<std::string>();
    EXPECT_EQ(e.payload, std::optional<RegionShardEvent::Payload>(expected)) << c.message;
  }
}

TEST_F(MockDispatchTest, EnvelopeEventsLieOnTheEnvelopesShardWithItsKeys) {
  // The envelope names shard (7, 7) although the tile (100, 0) lies in shard (2, 0), so the checks
  // can tell the two sources apart.
  GameCommandEnvelope envelope(envelopeID, 12, Date(1), "p1", HexShardID(7, 7),
                               A::ClaimWildTile{"p1", std::nullopt, HexCoordinate(100, 0)});
  EXPECT_TRUE(client.dispatchEnvelope(envelope).accepted);
  const auto events = client.publishedMockEvents();
  ASSERT_EQ(events.size(), 1u);
  // Subscribers of the envelope's shard get the event, even though the tile belongs to another
  // one.
  EXPECT_EQ(events[0].shardID, HexShardID(7, 7));
  EXPECT_EQ(events[0].payload->at("seqId"), "12");
  EXPECT_EQ(events[0].payload->at("envelopeId"), "5B0C7C4E-2F55-4B8A-9D3E-1C2B3A4D5E6F");
  // The row itself is kept under the tile's own shard.
  const auto tiles = client.stateManager().getMockTiles(HexShardID(2, 0));
  ASSERT_TRUE(tiles.has_value());
  EXPECT_EQ(tiles->front().ownerId(), std::optional<std::string>("p1"));
}

TEST_F(MockDispatchTest, AttackRollComesFromTheEnvelopeOrTheInjectedSource) {
  client.setMockTile(row(0, 0, "p1", 8));
  client.setMockTile(row(1, 0, "p2", 3));
  // Difference -1: probability 0.25; the envelope's roll of 0.2 wins.
  const GameAction weak = A::LaunchTacticalAttack{"p1", HexCoordinate(0, 0), HexCoordinate(1, 0), 2};
  const ActionDispatchAck ack = client.dispatchEnvelope(envelopeOf(weak, 1, 0.2));
  ASSERT_TRUE(ack.combatResolution.has_value());
  // 2 against 3 is a difference of -1, hence 0.25, and 0.2 lies below it, so the weaker side wins.
  // Committed LR and attack score are both 2.
  const CombatResolution expected("p1", "p2", HexCoordinate(0, 0), HexCoordinate(1, 0), 2, 2, 3, true, 0.25, 0.2,
                                  ResourceBundle::zero(), "Victory! Tile captured.");
  EXPECT_EQ(*ack.combatResolution, expected);
  const auto events = client.publishedMockEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].message, "\u2694\uFE0F p1 attacked Hex(1, 0) (Won: true)");
  // The attacker appears under three keys and the result under two. The envelope's sequence and id
  // are added to what the action itself reports.
  const RegionShardEvent::Payload payload = {
      {"playerID", "p1"},    {"attacker", "p1"},       {"attackerID", "p1"},     {"sourceQ", "0"},
      {"sourceR", "0"},      {"targetQ", "1"},         {"targetR", "0"},         {"committedLR", "2"},
      {"attackScore", "2"},  {"defenseScore", "3"},    {"winProbability", "0.25"}, {"won", "true"},
      {"attackerWon", "true"}, {"combatRoll", "0.2"},  {"defenderID", "p2"},     {"seqId", "1"},
      {"envelopeId", "5B0C7C4E-2F55-4B8A-9D3E-1C2B3A4D5E6F"}};
  EXPECT_EQ(events[0].payload, std::optional<RegionShardEvent::Payload>(payload));

  // Without a roll the injected source decides: 0.9 loses against 0.75.
  client.setMockTile(row(5, 0, "p1", 8));
  // A fresh pair of tiles, because the attack above changed the first two.
  client.setMockTile(row(6, 0, "p2", 3));
  client.setMockRandomSource(std::make_shared<ScriptedRandomSource>(std::vector<double>{0.9}));
  // 4 against 3 gives 0.75. A bare action cannot bring a roll, so the 0.9 is drawn, and it is not
  // below 0.75.
  const auto lost = client.dispatchAction(A::LaunchTacticalAttack{"p1", HexCoordinate(5, 0), HexCoordinate(6, 0), 4});
  ASSERT_TRUE(lost.has_value());
  EXPECT_FALSE(lost->attackerWon);
  EXPECT_EQ(lost->combatRoll, std::optional<double>(0.9));
  EXPECT_EQ(lost->summary, "Repelled by defender.");

  // Nothing committed: no roll, no defender row, no win.
  client.clearMockEvents();
  // The target is neither adjacent nor present in the table, yet the attack is answered with a
  // lost combat instead of an error.
  const auto empty = client.dispatchAction(A::LaunchTacticalAttack{"p1", HexCoordinate(5, 0), HexCoordinate(9, 9), 0});
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->combatRoll, std::nullopt);
  EXPECT_EQ(empty->defenderID, std::nullopt);
  const auto zeroPayload = client.publishedMockEvents().at(0).payload.value();
  EXPECT_EQ(zeroPayload.at("won"), "false");
  // Values that do not exist are left out of the payload; they are not written as empty text.
  EXPECT_FALSE(zeroPayload.contains("combatRoll"));
  EXPECT_FALSE(zeroPayload.contains("defenderID"));
}

TEST_F(MockDispatchTest, AttachedEngineJudgesAndDescribesTheCommand) {
  auto engine = std::make_shared<GameWorldEngine>(false, 2, clock);
  const std::string local(GameWorldEngine::localPlayerID);
  // From here on the engine, not the mock tile rules, decides whether a command is accepted.
  client.setMockEngine(engine);
  // Not the local player's tile: the engine refuses and nothing is published.
  const ActionDispatchAck refused =
      client.dispatchEnvelope(envelopeOf(A::ReinforceTile{local, HexCoordinate(3, -2), 1}));
  EXPECT_FALSE(refused.accepted);
  ASSERT_TRUE(refused.errorMessage.has_value());
  // The refusal takes the same form as one by the mock rules: the message is repeated in the
  // payload and no event is published.
  EXPECT_EQ(refused.serverPayload.at("error"), *refused.errorMessage);
  EXPECT_TRUE(client.publishedMockEvents().empty());

  // A command the engine accepts is described from the action itself.
  const ActionDispatchAck ack = client.dispatchEnvelope(envelopeOf(A::DeclareWar{local, "ai_x"}, 6));
  // Streams the engine's reason, so a failure of this check says why the command was refused.
  EXPECT_TRUE(ack.accepted) << ack.errorMessage.value_or("");
  const auto events = client.publishedMockEvents();
  ASSERT_EQ(events.size(), 1u);
  // The player opens the message here, while the table path writes "Executed declareWar" for the
  // same action.
  EXPECT_EQ(events[0].message, local + " executed declareWar");
  EXPECT_EQ(events[0].shardID, HexShardID(0, 0));
  EXPECT_EQ(events[0].affectedCoordinate, std::nullopt);
  // The payload still gets the action's own details and the envelope's keys, as on the table path.
  EXPECT_EQ(events[0].payload->at("status"), "hostile");
  EXPECT_EQ(events[0].payload->at("seqId"), "6");
  // With an engine attached the mock tables stay untouched.
  EXPECT_FALSE(client.stateManager().getMockTiles(HexShardID(0, 0)).has_value());
}

}  // namespace
}  // namespace tilora::testing
