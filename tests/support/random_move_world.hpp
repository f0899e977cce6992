#pragma once
// A random world around the origin for the tests that hold a screen's or a
// list's reading of the move rules against the rules themselves: own tiles,
// wild tiles, tiles of three rivals in every relation (one without a player
// record), units, shields and real siege pockets, all drawn from the seed;
// `replay` is a second engine to run the same commands through a dispatcher.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora::rules_test {

class RandomMoveWorld {
  std::mt19937 random_;
  const std::vector<std::string> rivals_{"rival-1", "rival-2", "rival-3"};
  ManualClock clock_{Date(800'000'000)};
  SeededRandomSource ids_{5};

 public:
  GameWorldEngine engine{false, 2, clock_};
  GameWorldEngine replay{false, 2, clock_};
  const std::vector<HexCoordinate> cells = HexCoordinate(0, 0).hexesWithin(6);

  explicit RandomMoveWorld(std::uint32_t seed) : random_(seed) {
    for (GameWorldEngine* e : {&engine, &replay}) {
      GameWorldSnapshot snapshot = e->exportSnapshot(0, 0);
      snapshot.hasPlacedHomeBase = true;
      snapshot.subscribedShards = {HexCoordinate(0, 0).shardID()};
      e->restore(snapshot);
      e->setIDRandomSource(ids_);
      e->combatRollProvider() = [] { return 0.4; };
    }
    const int reserve = pick(0, 12);
    engine.registerPlayer(player(local, reserve, pick(10, 12)));
    for (const std::string& id : rivals_) {
      // One rival without a record: its tiles still count, its limit not.
      if (id != rivals_.back()) engine.registerPlayer(player(id, 5, pick(10, 12)));
      static constexpr DiplomaticRelation relations[] = {
          DiplomaticRelation::neutral, DiplomaticRelation::hostile, DiplomaticRelation::pact,
          DiplomaticRelation::tradePartner, DiplomaticRelation::coalitionAlly};
      engine.setDiplomaticRelation(relations[pick(0, 4)], local, id);
    }
    for (const HexCoordinate c : cells) {
      const int roll = pick(0, 99);
      if (roll < 6) continue;  // never seen
      if (roll < 30) {
        engine.setTile(wildTile(c));
        continue;
      }
      const std::string& owner = roll < 70 ? local : rivals_[static_cast<std::size_t>(pick(0, 2))];
      HexTile t = ownedTile(c, owner, pick(1, 12));
      t.lr = std::min(t.lr, engine.maxTileLRCapacity(c, owner));
      if (pick(0, 3) == 0) t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
      if (owner != local && pick(0, 9) == 0) t.starterShieldTurns = 3;
      engine.setTile(std::move(t));
    }
    // Real pockets rather than stray flags, so a move changes no flag
    // beyond its own effect.
    engine.updateSiegeStatus();
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
};

}  // namespace tilora::rules_test
