// The local player's standing toward a faction as the rules weigh it.
#pragma once

#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

// The pair table's entry: what the attack, loan and war checks act on, what
// the screens show and what is sent to the server.
inline DiplomaticRelation localRelationToward(const GameWorldEngine& engine, const std::string& faction) {
  return engine.diplomaticRelation(std::string(GameWorldEngine::localPlayerID), faction);
}

// Raider hordes take no diplomacy in any mode: a horde the rules count as a
// computer rival (the sandbox's sparring camp) still carries the raider id.
inline bool takesNoDiplomacy(const GameWorldEngine& engine, const std::string& faction) {
  return engine.isRaiderFaction(faction) || GameWorldEngine::hasRaiderFactionID(faction);
}

}  // namespace tilora
