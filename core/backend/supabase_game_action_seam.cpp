// The command half of the client: the game-action procedure, the mock
// server's execution of commands and the engine-backed mock tile reads. Until
// that half is built these entry points refuse loudly instead of guessing.
#include <stdexcept>

#include "core/backend/supabase_client_core.hpp"
#include "core/backend/supabase_game_service_client.hpp"

namespace tilora {

std::optional<CombatResolution> SupabaseGameServiceClient::dispatchAction(const GameAction&) {
  throw std::logic_error("game-action dispatch is not available in this build");
}

ActionDispatchAck SupabaseGameServiceClient::dispatchEnvelope(const GameCommandEnvelope&) {
  throw std::logic_error("game-action dispatch is not available in this build");
}

std::vector<SupabaseHexTileRow> SupabaseGameServiceClient::mockTilesFromEngine(HexShardID) const {
  // The rules engine's tile map is read here once the engine type exists;
  // until then no engine can be attached, so this is never reached.
  return {};
}

}  // namespace tilora
