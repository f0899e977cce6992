// The command half of the client: the game-action procedure with its
// acknowledgements and local fallback, the mock server's execution of
// commands, and the engine-backed mock tile reads.
#include <cmath>
#include <exception>
#include <utility>

#include "core/backend/game_action_payloads.hpp"
#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/backend/supabase_reply_rows.hpp"
#include "core/backend/supabase_row_keys.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/number_format.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/melee_odds.hpp"

namespace tilora {

namespace {

// Shared by dispatchAction and dispatchEnvelope, so both commands reach the same remote procedure.
constexpr std::string_view gameActionProcedure = "exec_game_action";
// Shown when a 2xx reply says the command failed but carries no error text.
constexpr std::string_view defaultRefusal = "Server rejected action";

// A whole number within 64 bits; anything else (a fraction, a number beyond
// the range, a text) reads as absent, never wrapped or rounded.
std::optional<std::int64_t> integerValue(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  try {
    return json::decode<std::int64_t>(*it);
  } catch (const JsonDecodingError&) {
    return std::nullopt;
  }
}

// Whole numbers are accepted as well, so a probability sent as 1 reads as 1.0. A number written as
// text reads as absent.
std::optional<double> numberValue(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number()) return std::nullopt;
  // A number no double holds reads as absent.
  if (!std::isfinite(it->get<double>())) return std::nullopt;
  return it->get<double>();
}

// Only a JSON true or false counts. A 1 or the text "true" reads as absent, and the caller's
// default then applies.
std::optional<bool> booleanValue(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

std::optional<std::string> stringValue(const Json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string numberText(const Json& value) {
  // Unsigned values come first because those above the signed 64-bit maximum would not survive the
  // conversion on the next line.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return formatInteger(value.get<std::int64_t>());
  // Below 1e15 a double holds whole numbers exactly and the cast to 64 bits cannot overflow. So
  // 3.0 prints as "3", while 2.5 and 1e15 itself go to formatDouble.
  const double x = value.get<double>();
  // Whole numbers print without a decimal point, as the backend sent them.
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 1e15) {
    return formatInteger(static_cast<std::int64_t>(x));
  }
  return formatDouble(x);
}

// Strings, booleans and numbers as text; null, arrays, objects and numbers no
// double holds left out.
ActionDispatchAck::ServerPayload stringifyJSONDictionary(const std::optional<Json>& object) {
  ActionDispatchAck::ServerPayload out;
  // No object and an empty object both give an empty payload.
  if (!object) return out;
  for (auto it = object->begin(); it != object->end(); ++it) {
    const Json& value = it.value();
    if (value.is_string()) {
      out[it.key()] = value.get<std::string>();
    } else if (value.is_boolean()) {
      out[it.key()] = value.get<bool>() ? "true" : "false";
    } else if (value.is_number() && std::isfinite(value.get<double>())) {
      // Finiteness is checked by the branch condition before numberText runs, so the text forms of
      // infinity do not enter the payload.
      out[it.key()] = numberText(value);
    }
  }
  return out;
}

// Combines the server's verdict with the command: players' tiles and the committed LR come from
// the action, scores and outcome from the reply. Gives none when the reply has no verdict or the
// action is not a tactical attack.
std::optional<CombatResolution> parseCombatResolution(const Json& reply, const GameAction& action) {
  if (reply.empty()) return std::nullopt;
  // This field alone marks a reply as a combat result. Every other one has a default or may stay
  // empty, so replies to other commands end here.
  const std::optional<bool> attackerWon = booleanValue(reply, "attacker_won");
  if (!attackerWon) return std::nullopt;
  const std::int64_t attackScore = integerValue(reply, "attack_score").value_or(0);
  const std::int64_t defenseScore = integerValue(reply, "defense_score").value_or(0);
  // A missing probability is worked out from the two scores, which are themselves 0 when absent; a
  // reply without scores thus gets the odds of 0 against 0.
  const double winProbability =
      numberValue(reply, "win_probability").value_or(meleeWinProbability(attackScore, defenseScore));
  const std::optional<double> combatRoll = numberValue(reply, "combat_roll");
  const std::string summary = stringValue(reply, "summary").value_or("Combat completed");
  const auto* attack = action.as<GameAction::LaunchTacticalAttack>();
  if (!attack) return std::nullopt;
  return CombatResolution(attack->playerID, stringValue(reply, "defender_id"), attack->source, attack->target,
                          attack->committedLR, attackScore, defenseScore, *attackerWon, winProbability, combatRoll,
                          ResourceBundle::zero(), summary);
}

// The reply body as a JSON object; none for anything else.
std::optional<Json> replyObject(const std::string& body) {
  // Malformed text throws and is swallowed, while valid JSON such as [1] merely fails the object
  // test; callers see the same empty result for both.
  try {
    Json parsed = supabase_rows::parseReply(body);
    if (parsed.is_object()) return parsed;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::string errorDescription(const std::exception& error) {
  // The cast finds the engine's error type behind a plain std::exception, which works only while
  // callers catch by reference; a copy would lose the type and its description.
  if (const auto* engineError = dynamic_cast<const GameEngineError*>(&error)) return engineError->description();
  return error.what();
}

ActionDispatchAck::ServerPayload seqPayload(std::int64_t sequence) {
  return {{row_keys::seqId, formatInteger(sequence)}};
}

}  // namespace

void SupabaseGameServiceClient::setMockRandomSource(std::shared_ptr<RandomSource> source) {
  // A null source selects the system one, so mockRandom_ is set after this call.
  // dispatchMockAction dereferences it without a test when an attack runs.
  mockRandom_ = source ? std::move(source) : std::make_shared<SystemRandomSource>();
}

void SupabaseGameServiceClient::setMockRejectionHandler(ClientStateManager::MockRejectionEvaluator handler) {
  // Kept in the shared state and consulted by dispatchEnvelope in mock transport only.
  // dispatchAction does not ask it, since it has no envelope to show.
  core_->state.setMockRejectionEvaluator(std::move(handler));
}

void SupabaseGameServiceClient::seedMockTiles(const std::vector<SupabaseHexTileRow>& rows, HexShardID shard) {
  // These rows back the mock commands when no engine is installed; with an engine,
  // dispatchMockAction goes to the engine instead.
  core_->state.setMockTiles(rows, shard);
}

void SupabaseGameServiceClient::setMockTile(const SupabaseHexTileRow& row) { core_->state.setMockTile(row); }

std::vector<RegionShardEvent> SupabaseGameServiceClient::publishedMockEvents() const {
  return core_->state.mockEvents();
}

void SupabaseGameServiceClient::clearMockEvents() {
  core_->state.clearMockEvents();
  // The acknowledgements go together with the events. If they stayed, an envelope sent again would
  // be answered from the cache and would publish no new event.
  core_->state.clearMockAckCache();
}

// Runs a command without an envelope and returns only its combat result. With no sequence, id,
// shard or roll to pass on, it neither asks for nor stores an acknowledgement. An exception from
// the local run reaches the caller.
std::optional<CombatResolution> SupabaseGameServiceClient::dispatchAction(const GameAction& action) {
  const auto fallback = [&] { return dispatchMockAction(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt); };
  if (core_->config.isMockTransport) return fallback();

  HTTPResponse response;
  try {
    // Building and encoding the request lie inside the try as well, so a failure there falls back
    // just as a failed send does.
    HTTPRequest request = makeRequest(rpcURL(gameActionProcedure), "POST", writeTimeout);
    request.body = json::dump(actionToRPCPayload(action, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    response = send(request);
  } catch (const std::exception&) {
    return fallback();
  }
  // A missing status or one outside 200 to 299 runs the command locally without a look at the
  // body.
  if (!response.statusCode || *response.statusCode < 200 || *response.statusCode > 299) return fallback();
  Json parsed;
  try {
    parsed = supabase_rows::parseReply(response.body);
  } catch (const std::exception&) {
    return fallback();
  }
  // Valid JSON that is not an object counts as accepted without a combat result. Malformed JSON
  // has already taken the fallback above.
  if (!parsed.is_object()) return std::nullopt;
  return parseCombatResolution(parsed, action);
}

// Runs a command and always describes the outcome in an acknowledgement unless the local run after
// a server failure throws. Mock transport goes through refusal, cache and execution in that order;
// otherwise the server is asked first, and its status and body decide between its verdict and a
// local run.
ActionDispatchAck SupabaseGameServiceClient::dispatchEnvelope(const GameCommandEnvelope& envelope) {
  const std::string actionType(envelope.action.actionTypeName());

  if (core_->config.isMockTransport) {
    // Asked before the cache, so a handler can refuse an envelope that was accepted earlier. The
    // refusal is not stored, and the same envelope may pass once the handler allows it.
    if (const auto evaluator = core_->state.mockRejectionEvaluator()) {
      if (std::optional<std::string> refusal = evaluator(envelope)) {
        ActionDispatchAck::ServerPayload payload = seqPayload(envelope.sequence);
        payload[row_keys::error] = *refusal;
        return ActionDispatchAck(envelope.sequence, false, actionType, std::nullopt, *refusal, false,
                                 std::move(payload));
      }
    }
    // A known envelope is answered without running it again, so tiles do not change twice and no
    // second event appears. The replay flag is set on this local copy.
    if (std::optional<ActionDispatchAck> cached = core_->state.cachedMockAck(envelope)) {
      cached->idempotentReplay = true;
      return *cached;
    }
    std::optional<CombatResolution> resolution;
    // In mock transport a failed command becomes an unsuccessful acknowledgement. Nothing is
    // cached for it, so the same envelope can be tried again, for instance after the tiles have
    // changed.
    try {
      resolution = dispatchMockAction(envelope.action, envelope.sequence, envelope.id, envelope.shardID,
                                      envelope.combatRoll);
    } catch (const std::exception& error) {
      const std::string description = errorDescription(error);
      ActionDispatchAck::ServerPayload payload = seqPayload(envelope.sequence);
      payload[row_keys::error] = description;
      return ActionDispatchAck(envelope.sequence, false, actionType, std::nullopt, description, false,
                               std::move(payload));
    }
    ActionDispatchAck ack(envelope.sequence, true, actionType, std::move(resolution), std::nullopt, false,
                          seqPayload(envelope.sequence));
    // Stored only after the command succeeded, and with the replay flag still false; the flag is
    // raised when the entry is handed out.
    core_->state.storeMockAck(mockAcknowledgementKey(envelope), ack);
    return ack;
  }

  // Whatever gives no usable verdict runs the command locally; a failure of
  // that local run is the operation's failure.
  const auto localFallback = [&] {
    // No try surrounds this call, unlike the mock branch above, so a refused command leaves
    // dispatchEnvelope as an exception here.
    std::optional<CombatResolution> resolution = dispatchMockAction(
        envelope.action, envelope.sequence, envelope.id, envelope.shardID, envelope.combatRoll);
    ActionDispatchAck::ServerPayload payload = seqPayload(envelope.sequence);
    // Marks the acknowledgement so that its reader can tell a local run from a server's answer.
    payload["fallback"] = "local";
    return ActionDispatchAck(envelope.sequence, true, actionType, std::move(resolution), std::nullopt, false,
                             std::move(payload));
  };

  HTTPResponse response;
  try {
    HTTPRequest request = makeRequest(rpcURL(gameActionProcedure), "POST", writeTimeout);
    // Unlike dispatchAction, this sends the sequence, id, shard and roll, which ties the server's
    // answer to this one envelope.
    request.body = json::dump(
        actionToRPCPayload(envelope.action, envelope.sequence, envelope.id, envelope.shardID, envelope.combatRoll));
    response = send(request);
  } catch (const std::exception&) {
    return localFallback();
  }
  if (!response.statusCode) return localFallback();
  const int status = *response.statusCode;
  // Parsed before the status is judged, because accepted and refused replies both draw on it. An
  // unreadable body gives no object but is not yet a reason to fall back.
  const std::optional<Json> reply = replyObject(response.body);

  if (status >= 200 && status <= 299) {
    // The status already reports success, so a body that is no object still counts as accepted,
    // with an empty payload. A local run here would apply the command a second time.
    if (!reply) return ActionDispatchAck(envelope.sequence, true, actionType, std::nullopt, std::nullopt, false, {});
    // Absent means accepted, so only an explicit false turns a 2xx reply into a refusal.
    const bool success = booleanValue(*reply, row_keys::success).value_or(true);
    const std::optional<std::string> error = stringValue(*reply, row_keys::error);
    const bool replay = booleanValue(*reply, "idempotent_replay").value_or(false);
    std::optional<CombatResolution> resolution = parseCombatResolution(*reply, envelope.action);
    // The server's number wins, looked up under two keys, and the envelope's own is the last
    // resort. With envelope 7 and a reply of 9 under the first key, the acknowledgement carries 9.
    std::optional<std::int64_t> sequence = integerValue(*reply, row_keys::seqId);
    if (!sequence) sequence = integerValue(*reply, row_keys::sequence);
    if (!sequence) sequence = envelope.sequence;
    // Stays empty on success, even if the reply has an error text.
    std::optional<std::string> message;
    // The server's reason is shown in a banner: one line of bounded length.
    if (!success) message = error ? text::cleanedForeignMessage(*error) : std::string(defaultRefusal);
    return ActionDispatchAck(sequence, success, actionType, std::move(resolution), std::move(message), replay,
                             stringifyJSONDictionary(reply));
  }

  std::optional<std::string> code;
  std::optional<std::string> message;
  if (reply) {
    code = stringValue(*reply, "code");
    message = stringValue(*reply, row_keys::message);
    // The error key is read only when the message key holds no text, so a reply with both shows
    // the message.
    if (!message) message = stringValue(*reply, row_keys::error);
  }
  // Tested before the message: a 404 means the procedure was not found, so its explanatory text is
  // not taken as a verdict on the command.
  if (status == 404) return localFallback();
  // PostgREST's code for a function it cannot find, which may come with another status. An absent
  // code compares unequal and passes on.
  if (code == std::optional<std::string>("PGRST202")) return localFallback();
  // A readable reason is the server's verdict, so the command is refused and not run locally.
  if (message) {
    return ActionDispatchAck(envelope.sequence, false, actionType, std::nullopt, text::cleanedForeignMessage(*message),
                             false, stringifyJSONDictionary(reply));
  }
  // Errors without a usable reason end here, such as a 500 whose body is an HTML page.
  return localFallback();
}

// Executes a command on the installed engine or, without one, on the mock tables, then publishes
// one event describing it. Both paths fill the same shard, coordinate, message and payload. An
// exception on the way leaves before the publishing, so a refused command produces no event. The
// result is set for an attack on the tables, or to whatever the engine returns.
std::optional<CombatResolution> SupabaseGameServiceClient::dispatchMockAction(
    const GameAction& action, std::optional<std::int64_t> sequence, const std::optional<UUID>& envelopeID,
    std::optional<HexShardID> shardOverride, std::optional<double> combatRoll) {
  std::map<std::string, std::string> base;
  if (sequence) base[row_keys::seqId] = formatInteger(*sequence);
  if (envelopeID) base[row_keys::envelopeId] = envelopeID->uuidString();
  // The base entries win over the path's own.
  const auto merged = [&base](std::map<std::string, std::string> payload) {
    // insert_or_assign overwrites where insert would keep the path's value; the event must carry
    // the envelope's own sequence and id.
    for (const auto& [key, value] : base) payload.insert_or_assign(key, value);
    return payload;
  };
  const std::string actionType(action.actionTypeName());
  // Taken once so that the tile changes and the published event bear the same time.
  const Date now = this->now();

  std::optional<CombatResolution> result;
  HexShardID shard;
  std::optional<HexCoordinate> coordinate;
  std::string message;
  std::map<std::string, std::string> payload;

  // The local shared_ptr keeps the engine alive for the whole dispatch, even if the member is
  // replaced meanwhile.
  if (const std::shared_ptr<GameWorldEngine> engine = mockEngine_) {
    result = engine->dispatch(action);
    HexShardID fallbackShard(0, 0);
    if (!engine->subscribedShards().empty()) fallbackShard = *engine->subscribedShards().begin();
    // The envelope's shard comes first, then the one the action names. The fallback is the first
    // subscribed shard, or (0, 0) when there is no subscription.
    shard = shardOverride ? *shardOverride : action.shardID(fallbackShard);
    payload = merged(shardEventPayload(action, result));
    // Only a combat result brings its own summary; other commands get a plain line made of the
    // actor and the action type.
    if (result) {
      message = result->summary;
    } else {
      message = action.actorPlayerID();
      message.append(" executed ");
      message.append(actionType);
    }
    coordinate = action.targetCoordinate();
  } else {
    ClientStateManager& state = core_->state;
    // The five commands the mock tables judge; their event lies on the shard
    // of their own coordinate unless the command names one.
    bool modelled = true;
    const auto putCoordinate = [](std::map<std::string, std::string>& m, const char* qKey, const char* rKey,
                                  HexCoordinate c) {
      m[qKey] = formatInteger(c.q);
      m[rKey] = formatInteger(c.r);
    };
    if (const auto* reinforce = action.as<GameAction::ReinforceTile>()) {
      const auto outcome = state.executeMockReinforce(reinforce->playerID, reinforce->tile, reinforce->lrSpent, now);
      coordinate = reinforce->tile;
      payload[row_keys::playerID] = reinforce->playerID;
      putCoordinate(payload, row_keys::q, row_keys::r, reinforce->tile);
      payload[row_keys::lr] = formatInteger(outcome.newLR);
      payload["newLR"] = formatInteger(outcome.newLR);
      // The gain is never negative: from 40 to 55 it is 15, and a drop from 55 to 40 would report
      // 0.
      payload[row_keys::deltaLR] = formatInteger(std::max<std::int64_t>(outcome.newLR - outcome.oldLR, 0));
      payload["oldLR"] = formatInteger(outcome.oldLR);
      message = reinforce->playerID;
      message.append(" reinforced tile to ");
      message.append(formatInteger(outcome.newLR));
      message.append(" LR");
    } else if (const auto* claim = action.as<GameAction::ClaimWildTile>()) {
      const std::int64_t placed = state.executeMockClaimWild(claim->playerID, claim->source, claim->target, now);
      coordinate = claim->target;
      payload[row_keys::playerID] = claim->playerID;
      putCoordinate(payload, row_keys::targetQ, row_keys::targetR, claim->target);
      payload["transferredLR"] = formatInteger(placed);
      // The source keys are left out when the claim names none, so a reader of the event must not
      // expect them.
      if (claim->source) putCoordinate(payload, row_keys::sourceQ, row_keys::sourceR, *claim->source);
      message = claim->playerID;
      message.append(" captured frontier tile at ");
      message.append(claim->target.description());
    } else if (const auto* march = action.as<GameAction::TransferFriendlyLR>()) {
      const auto outcome = state.executeMockTransferFriendlyLR(march->playerID, march->source, march->target, now);
      coordinate = march->target;
      payload[row_keys::playerID] = march->playerID;
      putCoordinate(payload, row_keys::sourceQ, row_keys::sourceR, march->source);
      putCoordinate(payload, row_keys::targetQ, row_keys::targetR, march->target);
      payload["movedLR"] = formatInteger(outcome.movedLR);
      payload["newSourceLR"] = formatInteger(outcome.newSourceLR);
      payload["newTargetLR"] = formatInteger(outcome.newTargetLR);
      // The general LR key repeats the target's new value, in keeping with the event's coordinate,
      // which is also the target.
      payload[row_keys::lr] = formatInteger(outcome.newTargetLR);
      message = march->playerID;
      message.append(" marched +");
      message.append(formatInteger(outcome.movedLR));
      message.append(" LR to ");
      message.append(march->target.description());
    } else if (const auto* attack = action.as<GameAction::LaunchTacticalAttack>()) {
      // Both the envelope's roll and the random source are passed. dispatchAction's fallback
      // supplies no roll, so here the roll is empty for it.
      const auto outcome = state.executeMockAttack(attack->playerID, attack->source, attack->target,
                                                   attack->committedLR, combatRoll, *mockRandom_, now);
      coordinate = attack->target;
      // One text serves both outcome keys and the message, so they cannot disagree.
      const std::string won = outcome.attackerWon ? "true" : "false";
      payload[row_keys::playerID] = attack->playerID;
      payload["attacker"] = attack->playerID;
      payload["attackerID"] = attack->playerID;
      putCoordinate(payload, row_keys::sourceQ, row_keys::sourceR, attack->source);
      putCoordinate(payload, row_keys::targetQ, row_keys::targetR, attack->target);
      payload[row_keys::committedLR] = formatInteger(attack->committedLR);
      payload[row_keys::attackScore] = formatInteger(outcome.attackScore);
      payload[row_keys::defenseScore] = formatInteger(outcome.defenseScore);
      payload[row_keys::winProbability] = formatDouble(outcome.winProbability);
      payload["won"] = won;
      payload[row_keys::attackerWon] = won;
      // An absent roll or defender leaves its key out; an empty text would look like a value.
      if (outcome.combatRoll) payload[row_keys::combatRoll] = formatDouble(*outcome.combatRoll);
      if (outcome.defenderID) payload[row_keys::defenderID] = *outcome.defenderID;
      message = "\u2694\uFE0F ";
      message.append(attack->playerID);
      message.append(" attacked ");
      message.append(attack->target.description());
      message.append(" (Won: ");
      message.append(won);
      message.append(")");
      result = CombatResolution(attack->playerID, outcome.defenderID, attack->source, attack->target,
                                attack->committedLR, outcome.attackScore, outcome.defenseScore, outcome.attackerWon,
                                outcome.winProbability, outcome.combatRoll, ResourceBundle::zero(),
                                outcome.attackerWon ? "Victory! Tile captured." : "Repelled by defender.");
    } else if (const auto* ally = action.as<GameAction::ReinforceAlly>()) {
      // The returned amount, not the requested one, goes into the payload and the message.
      const std::int64_t sent = state.executeMockReinforceAlly(ally->playerID, ally->target, ally->lrSent,
                                                              ally->source, now);
      coordinate = ally->target;
      payload[row_keys::playerID] = ally->playerID;
      putCoordinate(payload, row_keys::targetQ, row_keys::targetR, ally->target);
      payload[row_keys::lrSent] = formatInteger(sent);
      if (ally->source) putCoordinate(payload, row_keys::sourceQ, row_keys::sourceR, *ally->source);
      message = "\U0001F6E1\uFE0F ";
      message.append(ally->playerID);
      message.append(" reinforced ally at ");
      message.append(ally->target.description());
      message.append(" (+");
      message.append(formatInteger(sent));
      message.append(" LR)");
    } else {
      // Not modelled by the mock tables: accepted as it is, only logged.
      modelled = false;
      coordinate = action.targetCoordinate();
      payload = shardEventPayload(action, std::nullopt);
      message = "Executed ";
      message.append(actionType);
      // Settled here because the target coordinate may be empty for such a command, and the line
      // after the branches would dereference it.
      shard = shardOverride ? *shardOverride : action.shardID(HexShardID(0, 0));
    }
    // Each modelled branch sets the coordinate, which makes the dereference valid. A new branch
    // must do so too, or clear the flag and choose its shard itself.
    if (modelled) shard = shardOverride ? *shardOverride : coordinate->shardID();
    payload = merged(std::move(payload));
  }

  // Comes last, after the tiles have changed, so whoever receives the event finds the new state.
  // Message and payload are moved out and must not be read afterwards.
  publishShardEvent(RegionShardEvent(UUID::random(), now, shard, coordinate, std::move(message), actionType,
                                     std::move(payload)));
  return result;
}

std::vector<SupabaseHexTileRow> SupabaseGameServiceClient::mockTilesFromEngine(HexShardID shard) const {
  std::vector<SupabaseHexTileRow> rows;
  // Without an engine the list is empty; rows seeded into the mock tables are not consulted here.
  if (!mockEngine_) return rows;
  for (const HexTile& tile : mockEngine_->tiles()) {
    // The engine's whole tile list is scanned for each call, and a tile's shard is derived from
    // its coordinate, so the cost grows with the world and not with the shard.
    if (tile.coordinate().shardID() == shard) rows.emplace_back(tile, shard);
  }
  return rows;
}

}  // namespace tilora
