#pragma once
// The computer rivals' behaviour: one turn for every computer faction
// (underdog coalitions, diplomacy, fortification, then one attack or claim),
// the answer to a tile trade offered to a computer faction, and the placement
// of a new rival.
//
// A namespace-like class: it is never instantiated and keeps no state. Every
// operation receives the engine and acts through the engine's own rule
// operations with the faction as the acting player, so a rival obeys the same
// rules as a human player. A refused rule is discarded and the faction goes
// on with its next candidate.
//
// Computer factions draw no random numbers: every choice follows from the
// world by fixed orders and tie-breaks (ids in text order, tiles by q, then
// r), so the same world always gives the same moves. The only chance in their
// turn is the engine's combat roll inside an attack.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/ai_faction.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

class GameWorldEngine;

class AIRivalEngine {
 public:
  AIRivalEngine() = delete;

  // ---- Turn driver --------------------------------------------------------

  // One turn for every computer player (by id, ascending) that is not
  // excluded and still owns a tile when its turn comes. Never throws.
  static void processAITurn(GameWorldEngine& engine, const std::set<std::string>& excludingPlayerIDs);

  // The archetype of a faction without a profile, from its id (case-sensitive):
  // raider prefixes, then "solaris", then "vanguard", else a merchant.
  static AIArchetype defaultArchetype(const std::string& forFaction);

  // The power a player holds on his frontier near a coordinate; at least 1,
  // and 2 for a player without tiles.
  static std::int64_t calculatePlayerFrontierPower(GameWorldEngine& in, HexCoordinate near,
                                                   const std::string& playerID);

  // Places a rival next to the anchor (the local home base, else (0, 0)),
  // scaled to the local player's frontier power there. Never throws; an
  // existing id is overwritten.
  static AIFaction spawnAsymmetricRival(GameWorldEngine& in, const std::string& id, const std::string& displayName,
                                        const std::string& colorHex, AIArchetype archetype,
                                        std::optional<HexCoordinate> relativeTo, double powerMultiplier);

  // ---- Diplomacy and coalitions ---------------------------------------------

  // A faction down to one or two tiles allies with a partner against the
  // faction holding the most tiles; true when it is (or just became) that
  // partner's coalition ally.
  static bool evaluateUnderdogCoalition(const std::string& forFaction, GameWorldEngine& in);

  // Weighs every other faction by strength, karma and relation and, by the
  // archetype, declares war, makes or breaks pacts, opens trade routes or
  // forms coalitions. Never throws.
  static void evaluateDiplomacy(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in);

  // True to accept a tile trade offered to a computer faction. Changes
  // nothing but the wild tiles its look-ups generate.
  static bool evaluateTileTradeOffer(const TileTradeOffer& offer, GameWorldEngine& in);

  // ---- Fortification ----------------------------------------------------------

  // Spends the reserve on the faction's own tiles: raiders pour it toward
  // their prey, hermits build markets and raise defence, everyone else tops
  // up weak tiles. Never throws.
  static void executeFortification(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in);

  // ---- Combat and expansion -------------------------------------------------

  // At most one move: an attack it expects to win, else one claim of a wild
  // neighbour. Raiders attack up to twice and march one tile. Never throws.
  static void executeTacticalCombatAndExpansion(const std::string& forFaction, AIArchetype archetype,
                                                GameWorldEngine& in);
  // A rival's attack step alone; true when it attacked. The turn's search
  // repairs what the faction's last searches kept (see
  // rival_attack_candidates.hpp); the full walk reads the whole contested
  // border and keeps nothing. Both make the same moves.
  static bool attackANeighbour(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in);
  static bool attackANeighbourByFullWalk(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in);
  // A raider's attacks and march, through what its last turns kept, or by
  // the full walk of its border that keeps nothing; both make the same moves.
  static void raiderCombatAndMarch(const std::string& forRaider, GameWorldEngine& in);
  static void raiderCombatAndMarchByFullWalk(const std::string& forRaider, GameWorldEngine& in);

 private:
  // The profile's archetype, else the one the id gives.
  static AIArchetype archetypeOf(const std::string& forFaction, const GameWorldEngine& in);
  // The raider's targets are every unshielded tile of its prey: this marks
  // the prey among the owner slots of the engine's tile index, for its
  // nearest-tile look-ups.
  static std::vector<char> raiderPreySlots(const std::string& forRaider, const GameWorldEngine& in);
  // Whether the raider may go after that owner's tiles at all.
  static bool isRaiderPrey(const std::string& owner, const std::string& forRaider, const GameWorldEngine& in);
  static void executeRaiderCombatAndMarch(const std::string& forRaider, GameWorldEngine& in, bool keep);
  // Whether the faction is at war with an owner of some tile.
  static bool atWarWithAnyOwner(const std::string& forFaction, const GameWorldEngine& in);
  static void executeRaiderFortification(const std::string& forRaider, GameWorldEngine& in);
  // Markets on border tiles strong enough for the next one.
  static void executeHermitBuilding(const std::string& forFaction, GameWorldEngine& in);
};

}  // namespace tilora
