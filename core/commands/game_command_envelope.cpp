/*
 * Converts a command envelope and its acknowledgement to and from JSON. Each toJson writes the
 * fields under keys spelled like the members; the matching fromJson reads those keys into locals
 * and hands them to the constructor by position. Keys, read types and argument order therefore
 * have to change together on both sides.
 */
#include "core/commands/game_command_envelope.hpp"

#include <utility>

namespace tilora {

// Strings and the action arrive by value and are moved into place, so a caller passing temporaries
// pays for no extra copy. Nothing is validated here, neither the sequence nor the range of
// combatRoll.
GameCommandEnvelope::GameCommandEnvelope(UUID id_, std::int64_t sequence_, Date timestamp_, std::string playerID_,
                                         HexShardID shardID_, GameAction action_, std::optional<double> combatRoll_)
    : id(id_),
      sequence(sequence_),
      timestamp(timestamp_),
      playerID(std::move(playerID_)),
      shardID(shardID_),
      action(std::move(action_)),
      combatRoll(combatRoll_) {}

Json GameCommandEnvelope::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "sequence", sequence);
  json::put(j, "timestamp", timestamp);
  json::put(j, "playerID", playerID);
  json::put(j, "shardID", shardID);
  json::put(j, "action", action);
  json::put(j, "combatRoll", combatRoll);
  return j;
}

GameCommandEnvelope GameCommandEnvelope::fromJson(const Json& j) {
  // Comes ahead of the key lookups below, which take j to be an object.
  json::requireObject(j, "GameCommandEnvelope");
  auto id = json::require<UUID>(j, "id");
  auto sequence = json::require<std::int64_t>(j, "sequence");
  auto timestamp = json::require<Date>(j, "timestamp");
  auto playerID = json::require<std::string>(j, "playerID");
  auto shardID = json::require<HexShardID>(j, "shardID");
  auto action = json::require<GameAction>(j, "action");
  // Read as optional, unlike the fields above, because an envelope may be built without a draw.
  auto combatRoll = json::optional<double>(j, "combatRoll");
  return {id, sequence, timestamp, std::move(playerID), shardID, std::move(action), combatRoll};
}

ActionDispatchAck::ActionDispatchAck(std::optional<std::int64_t> sequence_, bool accepted_, std::string actionType_,
                                     std::optional<CombatResolution> combatResolution_,
                                     std::optional<std::string> errorMessage_, bool idempotentReplay_,
                                     ServerPayload serverPayload_)
    : sequence(sequence_),
      accepted(accepted_),
      actionType(std::move(actionType_)),
      combatResolution(std::move(combatResolution_)),
      errorMessage(std::move(errorMessage_)),
      idempotentReplay(idempotentReplay_),
      serverPayload(std::move(serverPayload_)) {}

Json ActionDispatchAck::toJson() const {
  Json j = Json::object();
  json::put(j, "sequence", sequence);
  json::put(j, "accepted", accepted);
  json::put(j, "actionType", actionType);
  json::put(j, "combatResolution", combatResolution);
  json::put(j, "errorMessage", errorMessage);
  json::put(j, "idempotentReplay", idempotentReplay);
  json::put(j, "serverPayload", serverPayload);
  return j;
}

ActionDispatchAck ActionDispatchAck::fromJson(const Json& j) {
  json::requireObject(j, "ActionDispatchAck");
  // An acknowledgement may lack a sequence, whereas an envelope must have one.
  auto sequence = json::optional<std::int64_t>(j, "sequence");
  auto accepted = json::require<bool>(j, "accepted");
  auto actionType = json::require<std::string>(j, "actionType");
  auto combatResolution = json::optional<CombatResolution>(j, "combatResolution");
  auto errorMessage = json::optional<std::string>(j, "errorMessage");
  auto idempotentReplay = json::require<bool>(j, "idempotentReplay");
  auto serverPayload = json::require<ServerPayload>(j, "serverPayload");
  // The order must follow the constructor. accepted and idempotentReplay are both bool, so
  // swapping them would still compile: a repeated refusal (false, true) would come out as a
  // first-time acceptance (true, false).
  return {sequence,
          accepted,
          std::move(actionType),
          std::move(combatResolution),
          std::move(errorMessage),
          idempotentReplay,
          std::move(serverPayload)};
}

}  // namespace tilora
