// The computer rivals behind the engine's turn and trade hooks.
#include "core/engine/computer_rivals.hpp"

#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"

namespace tilora::computer_rivals {

void processTurn(GameWorldEngine& engine, const std::set<std::string>& excludingPlayerIDs) {
  AIRivalEngine::processAITurn(engine, excludingPlayerIDs);
}

bool acceptsTileTrade(const TileTradeOffer& offer, GameWorldEngine& engine) {
  return AIRivalEngine::evaluateTileTradeOffer(offer, engine);
}

}  // namespace tilora::computer_rivals
