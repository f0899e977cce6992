#pragma once
// The system's interface to a backend service.
#include <functional>
#include <optional>

#include "core/commands/combat_resolution.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/game_command_envelope.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

// Called from background threads, possibly concurrently with itself.
using ShardEventListener = std::function<void(const RegionShardEvent&)>;

class GameServiceProtocol {
 public:
  virtual ~GameServiceProtocol() = default;

  virtual void subscribe(HexShardID shard, ShardEventListener handler) = 0;
  virtual void unsubscribe(HexShardID shard) = 0;
  // Blocking; may throw.
  virtual std::optional<CombatResolution> dispatchAction(const GameAction& action) = 0;
  virtual ActionDispatchAck dispatchEnvelope(const GameCommandEnvelope& envelope) = 0;
  virtual void publishShardEvent(const RegionShardEvent& event) = 0;
};

}  // namespace tilora
