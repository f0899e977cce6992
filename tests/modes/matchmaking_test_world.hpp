#pragma once
// A match world restored into an engine, with helpers that hand tiles to a
// seat, take Home Bases and set reserves, for the session tests.
#include <gtest/gtest.h>

#include <string>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/matchmaking_scenario_builder.hpp"

namespace tilora::matchmaking_test {

class MatchWorld : public ::testing::Test {
 protected:
  // A room with only the local player; the empty seats take computer players.
  OnlineMatchmakingSession start(MatchmakingFormat format) {
    auto built = MatchmakingScenarioBuilder::buildMatchSnapshot("match-abcdef123", format,
                                                                MatchmakingRegionPreference::europe, "remote-me",
                                                                "Me", "#EC4899", {}, false, clock, ids);
    engine.restore(built.snapshot);
    return built.session;
  }

  // Hands `count` wild arena tiles to the player.
  void giveWildTiles(const std::string& owner, std::int64_t count) {
    for (const HexCoordinate c : engine.tiles().sortedCoordinates()) {
      if (count == 0) return;
      if (!engine.tiles().at(c).ownership.isWild()) continue;
      engine.withMutableTile(c, [&](HexTile& t) { t.ownership = TileOwnership::owned(owner); });
      --count;
    }
    ADD_FAILURE() << "not enough wild tiles";
  }

  // The player's Home Base tiles become `newOwner`'s (wild when empty).
  void takeHomeBase(const std::string& of, const std::string& newOwner = {}) {
    for (const HexTile& t : engine.ownedTiles(of)) {
      if (!t.isHomeBase) continue;
      engine.withMutableTile(t.coordinate(), [&](HexTile& tile) {
        tile.ownership = newOwner.empty() ? TileOwnership::wild() : TileOwnership::owned(newOwner);
      });
    }
  }

  void setReserve(const std::string& of, std::int64_t reserve) {
    PlayerState p = engine.players().at(of);
    p.lrBalance = reserve;
    engine.registerPlayer(std::move(p));
  }

  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{11};
  GameWorldEngine engine{false, 2, clock};
};

}  // namespace tilora::matchmaking_test
