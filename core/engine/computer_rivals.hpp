#pragma once
// What the engine's turn and trade rules ask of the computer factions: their
// turn, and their answer to a tile trade offered to one of them. The rivals'
// behaviour sits above the engine and acts through its rules, so the engine
// only declares these; the computer-faction layer defines them.
#include <set>
#include <string>

#include "core/model/tile_trade_offer.hpp"

namespace tilora {

class GameWorldEngine;

namespace computer_rivals {

// One turn for every computer player not excluded. Never throws.
void processTurn(GameWorldEngine& engine, const std::set<std::string>& excludingPlayerIDs);

// True to accept the offer. Changes nothing but the wild tiles its look-ups
// generate.
bool acceptsTileTrade(const TileTradeOffer& offer, GameWorldEngine& engine);

}  // namespace computer_rivals
}  // namespace tilora
