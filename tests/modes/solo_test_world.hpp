#pragma once
// An engine for the solo-mode tests, with a fixed clock, seeded event ids, a
// fixed combat roll and no random raider spawns, plus helpers that hand wild
// tiles to a faction and take Home Bases away.
#include <gtest/gtest.h>

#include <string>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::solo_test {

inline const std::string local(GameWorldEngine::localPlayerID);

class SoloWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setIDRandomSource(ids);
    engine.combatRollProvider() = [] { return 0.5; };
    engine.suppressRandomRaiderSpawns() = true;
  }

  // Hands `count` wild tiles of the map to `owner`, in coordinate order.
  void giveWildTiles(const std::string& owner, std::int64_t count) {
    for (const HexCoordinate c : engine.tiles().sortedCoordinates()) {
      if (count == 0) return;
      if (!engine.tiles().at(c).ownership.isWild()) continue;
      engine.withMutableTile(c, [&](HexTile& t) { t.ownership = TileOwnership::owned(owner); });
      --count;
    }
    ASSERT_EQ(count, 0) << "not enough wild tiles";
  }

  // Every tile of `of` that is a Home Base becomes `newOwner`'s (wild when empty).
  void takeHomeBases(const std::string& of, const std::string& newOwner = {}) {
    for (const HexTile& t : engine.ownedTiles(of)) {
      if (!t.isHomeBase) continue;
      engine.withMutableTile(t.coordinate(), [&](HexTile& tile) {
        tile.ownership = newOwner.empty() ? TileOwnership::wild() : TileOwnership::owned(newOwner);
      });
    }
  }

  // Every tile of `of` goes wild.
  void wipeOut(const std::string& of) {
    for (const HexTile& t : engine.ownedTiles(of)) {
      engine.withMutableTile(t.coordinate(), [](HexTile& tile) { tile.ownership = TileOwnership::wild(); });
    }
  }

  std::int64_t ownedCount(const std::string& of) const {
    return static_cast<std::int64_t>(engine.ownedTiles(of).size());
  }

  ManualClock clock{Date(790'000'000)};
  SeededRandomSource ids{23};
  GameWorldEngine engine{false, 2, clock};
};

}  // namespace tilora::solo_test
