#pragma once
// The two wire forms of a game action on the backend side: the named
// arguments of the "exec_game_action" procedure and the all-text payload of
// the shard event the mock server publishes for an executed action. Both are
// pure functions of their arguments.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/commands/combat_resolution.hpp"
#include "core/commands/game_action.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

// {"p_action_type", "p_player_id", "p_payload"}. The payload carries the
// action's own keys, then "shardId" (the given shard, else the one derived
// from the action's coordinates, else "shard:0:0"), "seqId" and "sequence"
// with a sequence, and "envelopeId" with an id.
Json actionToRPCPayload(const GameAction& action, std::optional<std::int64_t> sequence,
                        const std::optional<UUID>& envelopeID, std::optional<HexShardID> shardID,
                        std::optional<double> combatRoll);

// The text payload of the shard event for an executed action; the resolution
// is read only for a tactical attack.
std::map<std::string, std::string> shardEventPayload(const GameAction& action,
                                                     const std::optional<CombatResolution>& resolution);

// The fixed texts the backend reads for the enumerations inside actions.
std::string_view payloadText(RegionalImprovement value);
std::string_view payloadText(HomeBaseImprovement value);
std::string_view payloadText(CombatUnitType value);
std::string_view payloadText(HivePulseVariant value);
std::string_view payloadText(RangedAttackKind value);
std::string_view payloadText(ResourceType value);
std::string_view payloadText(TacticalResourceType value);
std::string_view payloadText(ShopCosmeticSlot value);
std::string_view payloadText(ShopUnlockMethod value);

}  // namespace tilora
