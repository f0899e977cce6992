// The local player's standing toward a faction as the rules weigh it.
#pragma once

#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

// The pair entry first, then the per-faction table: what the attack, loan
// and war checks act on. The one-id view differs once two other factions
// sign a pact, so every screen shows this reading instead.
inline DiplomaticRelation localRelationToward(const GameWorldEngine& engine, const std::string& faction) {
  return engine.diplomaticRelation(std::string(GameWorldEngine::localPlayerID), faction);
}

}  // namespace tilora
