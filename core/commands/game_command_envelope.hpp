#pragma once
// One dispatched command on its way to the authority, and the authority's
// answer to it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/commands/combat_resolution.hpp"
#include "core/commands/game_action.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

struct GameCommandEnvelope {
  GameCommandEnvelope(UUID id, std::int64_t sequence, Date timestamp, std::string playerID, HexShardID shardID,
                      GameAction action, std::optional<double> combatRoll = std::nullopt);

  UUID id;
  // The dispatcher's running number: 1 for its first command after a reset.
  std::int64_t sequence;
  Date timestamp;
  std::string playerID;
  HexShardID shardID;
  GameAction action;
  // For an attack, the draw in [0, 1] the client used.
  std::optional<double> combatRoll;

  Json toJson() const;
  static GameCommandEnvelope fromJson(const Json& j);

  bool operator==(const GameCommandEnvelope&) const = default;
};

struct ActionDispatchAck {
  // Each field of the authority's reply rendered as text.
  using ServerPayload = std::map<std::string, std::string>;

  ActionDispatchAck(std::optional<std::int64_t> sequence, bool accepted, std::string actionType,
                    std::optional<CombatResolution> combatResolution, std::optional<std::string> errorMessage,
                    bool idempotentReplay, ServerPayload serverPayload);

  std::optional<std::int64_t> sequence;
  bool accepted;
  // The answered action's actionTypeName.
  std::string actionType;
  std::optional<CombatResolution> combatResolution;
  std::optional<std::string> errorMessage;
  // The verdict repeats the one already given for an envelope with the same id.
  bool idempotentReplay;
  ServerPayload serverPayload;

  Json toJson() const;
  static ActionDispatchAck fromJson(const Json& j);

  bool operator==(const ActionDispatchAck&) const = default;
};

}  // namespace tilora
