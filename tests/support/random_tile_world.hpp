#pragma once
// A random world around the local home base at (0, 0) with every kind of tile
// a screen tells apart: own, wild, a rival's, a raider's, an ally's, besieged,
// shielded, full, walked through; an owner for every relation (neutral, war,
// pact, trade partnership, coalition), computer factions and other humans, a
// raider faction and a raider camp of the sandbox's kind; units, structures,
// a troop loan; and, on some seeds, a local player who lost every tile.
// Header-only and on the engine alone, so rule tests and screen tests share it.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::random_tile_world {

struct Faction {
  std::string id;
  DiplomaticRelation relation;
  std::optional<AIArchetype> computer;  // none: another human
};

inline const std::vector<Faction>& factions() {
  static const std::vector<Faction> all = {
      {"faction-neutral", DiplomaticRelation::neutral, AIArchetype::ambitiousConqueror},
      {"faction-war", DiplomaticRelation::hostile, AIArchetype::defensiveHermit},
      {"human-pact", DiplomaticRelation::pact, std::nullopt},
      {"human-trade", DiplomaticRelation::tradePartner, std::nullopt},
      {"faction-coalition", DiplomaticRelation::coalitionAlly, AIArchetype::pragmaticMerchant},
      {"human-neutral", DiplomaticRelation::neutral, std::nullopt},
      {"raider-horde-camp", DiplomaticRelation::hostile, AIArchetype::raiderHorde},
      // The sandbox's camp: a raider's id under a rival's record.
      {"raider-horde-sandbox_3_0", DiplomaticRelation::hostile, AIArchetype::ambitiousConqueror},
  };
  return all;
}

// Whether a seed lays the world of a player who lost every tile.
inline bool isWipedOut(std::uint64_t seed) { return seed % 4 == 3; }

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : source_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  // In [0, n).
  std::int64_t below(std::int64_t n) { return static_cast<std::int64_t>(source_.nextBits() % std::uint64_t(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <class T>
  const T& pick(const std::vector<T>& from) {
    return from[static_cast<std::size_t>(below(static_cast<std::int64_t>(from.size())))];
  }

 private:
  SeededRandomSource source_;
};

// Lays the world on `engine`, whose local player is registered and whose home
// base stands at (0, 0); the tiles within `radius` are replaced.
inline void lay(GameWorldEngine& engine, std::uint64_t seed, std::int64_t radius = 4) {
  Dice dice(seed);
  const std::string local(GameWorldEngine::localPlayerID);
  const bool wipedOut = isWipedOut(seed);

  std::vector<std::string> owners = {local, local, local, ""};
  for (const Faction& f : factions()) {
    owners.push_back(f.id);
    PlayerState p({.id = f.id,
                   .displayName = f.id + " Guild",
                   .factionColorHex = "#F59E0B",
                   .isAI = f.computer.has_value(),
                   .lrBalance = dice.below(12)});
    engine.registerPlayer(p);
    if (f.computer) {
      engine.aiFactions().insert_or_assign(f.id, AIFaction(f.id, f.id + " Guild", *f.computer, "#F59E0B", {0, 0}));
    }
    engine.setDiplomaticRelation(f.relation, local, f.id);
    engine.setDiplomaticRelation(f.relation, std::string(GameWorldEngine::localPlayerID), f.id);
  }

  const std::vector<RegionalImprovement> improvements = allCases<RegionalImprovement>();
  const std::vector<HomeBaseImprovement> buildings = allCases<HomeBaseImprovement>();
  const std::vector<CombatUnitType> units = allCases<CombatUnitType>();
  std::set<std::string> homed;
  std::set<HexCoordinate> walked;
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(radius)) {
    HexTile t = HexTile::generateWildTile(c);
    const bool home = c == HexCoordinate(0, 0);
    std::string owner = home ? local : dice.pick(owners);
    if (wipedOut && owner == local) owner.clear();
    if (owner.empty()) {
      t.lr = dice.below(3);
      if (dice.chance(30)) walked.insert(c);
      if (dice.chance(10)) t.starterShieldTurns = 1 + dice.below(3);
      engine.setTile(t);
      continue;
    }
    t.ownership = TileOwnership::owned(owner);
    t.lr = 1 + dice.below(t.maxTileLRCapacity());
    t.isHomeBase = home || (owner != local && homed.insert(owner).second);
    if (dice.chance(15)) t.starterShieldTurns = 1 + dice.below(3);
    if (!home && dice.chance(12)) t.isUnderSiege = true;
    if (t.isHomeBase && dice.chance(60)) {
      t.baseImprovement = dice.pick(buildings);
      t.structureTier = 1 + dice.below(3);
    } else if (!t.isHomeBase && dice.chance(25)) {
      t.improvement = dice.pick(improvements);
      t.structureTier = 1 + dice.below(3);
    }
    if (dice.chance(30)) t.combatUnit = CombatUnitState(dice.pick(units), 1 + dice.below(3));
    engine.setTile(t);
    if (t.isHomeBase && owner != local) {
      PlayerState p = engine.players().at(owner);
      p.homeBaseCoordinate = c;
      engine.registerPlayer(p);
    }
  }

  PlayerState me = engine.players().at(local);
  me.lrBalance = dice.below(4) == 0 ? 0 : dice.below(25);
  me.diplomacyKarma = dice.chance(50) ? 20 : 0;
  me.footstepVisitedCoordinates = walked;
  if (dice.chance(50)) me.synthResources = {allCases<TacticalResourceType>()[0]};
  engine.registerPlayer(me);
  engine.setPlayerResources(local, ResourceBundle(dice.below(12), dice.below(12), dice.below(12)));
  engine.playstyleMastery() = PlaystyleMasteryState(dice.chance(70) ? Playstyle::explorer : Playstyle::builder, 0,
                                                    1 + dice.below(3));

  // Some owners' limits lift their tiles' cap above what a tile holds alone.
  for (const Faction& f : factions()) {
    if (!dice.chance(40)) continue;
    PlayerState p = engine.players().at(f.id);
    p.maxTileLRLimit = 15;
    engine.registerPlayer(p);
  }

  // A loan to the coalition from an own neighbour, when the rules take one.
  for (const HexTile& t : engine.ownedTiles("faction-coalition")) {
    for (const HexTile& mine : engine.adjacentOwnedTiles(local, t.coordinate())) {
      if (mine.lr < 3) continue;
      try {
        engine.lendAlliedTroops(local, mine.coordinate(), t.coordinate(), 1);
        return;
      } catch (const GameEngineError&) {
      }
    }
  }
}

}  // namespace tilora::random_tile_world
