/*
 * Checks the JSON form of a game command envelope and of the acknowledgement that answers one.
 * Three helpers build fixed sample values, and the tests turn these into JSON, compare it, break
 * it in one place or read it back. Optional fields are left out when empty, and both a missing key
 * and a null read back as empty. The other fields are required, and a bad document must end in
 * JsonDecodingError.
 */
#include "core/commands/game_command_envelope.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tilora {
namespace {

// Upper case is the form toJson is expected to write, so the round trips compare text as well as
// value. The parse result is dereferenced at once, so this literal has to stay a valid UUID.
const UUID commandID = *UUID::parse("9B2C1D4E-0A1B-4C2D-8E3F-405162738495");

// Builds a fresh, equal envelope on each call, so a test can change one copy and compare it with
// another. The timestamp ends in .5, which a double holds exactly, while still showing that
// fractions of a second are kept.
GameCommandEnvelope envelope(std::optional<double> roll = std::nullopt) {
  return {commandID,
          3,
          Date(734000000.5),
          "player-local",
          HexShardID(1, -2),
          GameAction::LaunchTacticalAttack{"player-local", {0, 0}, {1, 0}, 6},
          roll};
}

CombatResolution resolution() {
  return {"player-local", "ai-1", {0, 0}, {1, 0}, 6, 7, 5, true, 0.75, 0.4, ResourceBundle(1, 0, 0), "Won"};
}

ActionDispatchAck ack() {
  return {3, true, "launchTacticalAttack", resolution(), std::nullopt, false, {{"seqId", "3"}, {"fallback", "local"}}};
}

// ---- Envelope ----------------------------------------------------------------

TEST(GameCommandEnvelopeTest, WritesEveryFieldAndRoundTrips) {
  const auto value = envelope(0.42);
  const Json j = value.toJson();
  EXPECT_EQ(j, Json::parse(R"({
      "id": "9B2C1D4E-0A1B-4C2D-8E3F-405162738495", "sequence": 3, "timestamp": 734000000.5,
      "playerID": "player-local", "shardID": {"shardQ": 1, "shardR": -2},
      "action": {"launchTacticalAttack": {"playerID": "player-local", "source": {"q": 0, "r": 0},
                 "target": {"q": 1, "r": 0}, "committedLR": 6}},
      "combatRoll": 0.42})"));
  // Goes through text, not just the Json object, so number printing counts too: 0.42 has no exact
  // binary form and must be written with enough digits to parse back to the same double.
  EXPECT_EQ(GameCommandEnvelope::fromJson(json::parse(json::dump(j))), value);
}

TEST(GameCommandEnvelopeTest, WithoutRollLeavesTheKeyOutAndRoundTrips) {
  const Json j = envelope().toJson();
  EXPECT_FALSE(j.contains("combatRoll"));
  EXPECT_EQ(GameCommandEnvelope::fromJson(j), envelope());

  // A null roll must read the same as a missing one, although toJson never writes null here.
  Json withNull = j;
  withNull["combatRoll"] = nullptr;
  EXPECT_EQ(GameCommandEnvelope::fromJson(withNull).combatRoll, std::nullopt);
}

TEST(GameCommandEnvelopeTest, ReadsLowerCaseId) {
  Json j = envelope().toJson();
  j["id"] = "9b2c1d4e-0a1b-4c2d-8e3f-405162738495";
  EXPECT_EQ(GameCommandEnvelope::fromJson(j).id, commandID);
}

TEST(GameCommandEnvelopeTest, EqualityCoversTimestampAndId) {
  auto later = envelope();
  // Near 734000000 neighbouring doubles lie about 0.00000012 apart, so adding 0.001 really changes
  // the value and equality has to notice it.
  later.timestamp = later.timestamp.addingSeconds(0.001);
  EXPECT_NE(later, envelope());
  auto otherID = envelope();
  otherID.id = *UUID::parse("9B2C1D4E-0A1B-4C2D-8E3F-405162738496");
  EXPECT_NE(otherID, envelope());
  auto otherAction = envelope();
  otherAction.action = GameAction::ProcessTurn{};
  EXPECT_NE(otherAction, envelope());
}

TEST(GameCommandEnvelopeTest, MalformedDocumentsFail) {
  const Json valid = envelope(0.5).toJson();
  // Each call copies the valid document, so every entry in the list below has a single defect and
  // cannot pass because of another one.
  const auto without = [&](const char* key) {
    Json j = valid;
    j.erase(key);
    return j;
  };
  const auto with = [&](const char* key, Json value) {
    Json j = valid;
    j[key] = std::move(value);
    return j;
  };
  // An action object must hold exactly one key, so both the empty object and the one with two
  // actions fail. A sequence of 3.5 is refused, not rounded, and a roll of the wrong type is an
  // error even though the roll may be absent.
  const Json bad[] = {
      without("id"),
      without("sequence"),
      without("timestamp"),
      without("playerID"),
      without("shardID"),
      without("action"),
      with("id", "9B2C1D4E"),
      with("sequence", "3"),
      with("sequence", 3.5),
      with("timestamp", "2024-01-01T00:00:00Z"),
      with("shardID", Json::parse(R"({"shardR": 1})")),
      with("action", Json::object()),
      with("action", Json::parse(R"({"processTurn": {}, "endStride": {"playerID": "p"}})")),
      with("combatRoll", "0.5"),
  };
  for (const auto& j : bad) EXPECT_THROW(GameCommandEnvelope::fromJson(j), JsonDecodingError) << j.dump();
}

TEST(GameCommandEnvelopeTest, ActionFailureIsReportedUnderTheActionKey) {
  Json j = envelope().toJson();
  j["action"] = Json::object();
  // EXPECT_THROW would only check the type; catching by hand gives access to the reason and the
  // path. The path must name the envelope's key, although the fault lies inside the nested action
  // object.
  try {
    GameCommandEnvelope::fromJson(j);
    FAIL() << "expected a decoding error";
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.reason(), json::invalidNumberOfKeysMessage);
    EXPECT_EQ(e.path(), "action");
  }
}

// ---- Acknowledgement ---------------------------------------------------------

TEST(ActionDispatchAckTest, WritesEveryFieldAndRoundTrips) {
  const Json j = ack().toJson();
  EXPECT_EQ(j["sequence"], 3);
  EXPECT_EQ(j["accepted"], true);
  EXPECT_EQ(j["actionType"], "launchTacticalAttack");
  EXPECT_EQ(j["combatResolution"], resolution().toJson());
  EXPECT_FALSE(j.contains("errorMessage"));
  EXPECT_EQ(j["idempotentReplay"], false);
  EXPECT_EQ(j["serverPayload"], Json::parse(R"({"seqId": "3", "fallback": "local"})"));
  EXPECT_EQ(ActionDispatchAck::fromJson(json::parse(json::dump(j))), ack());
}

// Reads the smallest valid acknowledgement: three keys may be missing, but serverPayload has to be
// there even when it holds nothing. Writing the result must not bring the absent keys back as
// nulls.
TEST(ActionDispatchAckTest, AbsentOptionalsAreLeftOutAndReadBackAbsent) {
  const auto read = ActionDispatchAck::fromJson(
      Json::parse(R"({"accepted": false, "actionType": "sendLR", "idempotentReplay": true, "serverPayload": {}})"));
  EXPECT_EQ(read.sequence, std::nullopt);
  EXPECT_EQ(read.combatResolution, std::nullopt);
  EXPECT_EQ(read.errorMessage, std::nullopt);
  EXPECT_TRUE(read.serverPayload.empty());
  EXPECT_EQ(read, ActionDispatchAck(std::nullopt, false, "sendLR", std::nullopt, std::nullopt, true, {}));

  const Json written = read.toJson();
  for (const char* key : {"sequence", "combatResolution", "errorMessage"}) EXPECT_FALSE(written.contains(key)) << key;

  const auto nulls = ActionDispatchAck::fromJson(Json::parse(
      R"({"sequence": null, "accepted": false, "actionType": "sendLR", "combatResolution": null,
          "errorMessage": null, "idempotentReplay": true, "serverPayload": {}})"));
  EXPECT_EQ(nulls, read);
}

TEST(ActionDispatchAckTest, RefusalKeepsItsMessage) {
  const ActionDispatchAck refused(7, false, "claimWildTile", std::nullopt, "Tile is not adjacent.", false,
                                  {{"seqId", "7"}, {"error", "Tile is not adjacent."}});
  EXPECT_EQ(ActionDispatchAck::fromJson(refused.toJson()), refused);
  EXPECT_EQ(refused.toJson()["errorMessage"], "Tile is not adjacent.");
}

// Replaces a required key with a similar one holding a valid value. The decoder must not accept
// the substitute, and the error path must name the key it expected, not the one it found.
TEST(ActionDispatchAckTest, KeysAreMatchedExactly) {
  const Json valid = ack().toJson();
  Json successKey = valid;
  successKey.erase("accepted");
  successKey["success"] = true;
  Json snakeKey = valid;
  snakeKey.erase("idempotentReplay");
  snakeKey["idempotent_replay"] = false;
  for (const auto& [j, key] : {std::pair{successKey, "accepted"}, std::pair{snakeKey, "idempotentReplay"}}) {
    try {
      ActionDispatchAck::fromJson(j);
      // ADD_FAILURE records the problem and lets the loop go on to the second key, whereas FAIL
      // would leave the test here.
      ADD_FAILURE() << "expected a decoding error for " << key;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.path(), key);
    }
  }
}

TEST(ActionDispatchAckTest, MalformedDocumentsFail) {
  const Json valid = ack().toJson();
  const auto without = [&](const char* key) {
    Json j = valid;
    j.erase(key);
    return j;
  };
  const auto with = [&](const char* key, Json value) {
    Json j = valid;
    j[key] = std::move(value);
    return j;
  };
  // Payload values must already be strings: the number 3 and the boolean true are refused, not
  // converted. An incomplete combatResolution makes the whole acknowledgement fail and is not
  // dropped as if it were absent.
  const Json bad[] = {
      without("accepted"),
      without("actionType"),
      without("idempotentReplay"),
      without("serverPayload"),
      with("serverPayload", nullptr),
      with("serverPayload", Json::parse(R"({"seqId": 3})")),
      with("serverPayload", Json::parse(R"({"ok": true})")),
      with("accepted", "true"),
      with("sequence", "3"),
      with("errorMessage", 404),
      with("combatResolution", Json::parse(R"({"attackerID": "p"})")),
  };
  for (const auto& j : bad) EXPECT_THROW(ActionDispatchAck::fromJson(j), JsonDecodingError) << j.dump();
}

}  // namespace
}  // namespace tilora
