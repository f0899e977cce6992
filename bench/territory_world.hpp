#pragma once
// The world the rule benchmarks share: a square patch of stored wild tiles
// around the origin with 10 territories of radius 3 (37 tiles each) inside
// it, so only the wild part grows with the tile count. Players 5 to 9 are
// computer players.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora::bench {

inline constexpr int territoryPlayerCount = 10;
inline constexpr std::int64_t territoryRadius = 3;

inline std::string territoryPlayerID(int i) {
  return i == 0 ? std::string(GameWorldEngine::localPlayerID) : "player-" + std::to_string(i);
}

// Eight hexes or more apart, all inside the 1k patch.
inline const HexCoordinate territoryCenters[territoryPlayerCount] = {
    {-4, 2}, {-12, -6}, {-4, -6}, {4, -6}, {12, -6}, {-12, 2}, {4, 2}, {12, 2}, {-8, 10}, {0, 10}};

// The computer players get faction records when `withFactionRecords`.
inline std::unique_ptr<GameWorldEngine> makeTerritoryWorld(std::int64_t storedTiles, bool withFactionRecords) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
      engine->setTile(HexTile::generateWildTile({q - side / 2, r - side / 2}));
    }
  }
  for (int i = 0; i < territoryPlayerCount; ++i) {
    const std::string id = territoryPlayerID(i);
    const bool computer = i >= 5;
    engine->registerPlayer(PlayerState({.id = id,
                                        .displayName = "Player " + std::to_string(i),
                                        .factionColorHex = "#EC4899",
                                        .isAI = computer,
                                        .lrBalance = 20,
                                        .homeBaseCoordinate = territoryCenters[i]}));
    if (computer && withFactionRecords) {
      engine->aiFactions().insert_or_assign(
          id, AIFaction(id, "Rival " + std::to_string(i), AIArchetype::ambitiousConqueror, "#EF4444",
                        territoryCenters[i]));
    }
    for (HexCoordinate c : territoryCenters[i].hexesWithin(territoryRadius)) {
      HexTile tile = HexTile::generateWildTile(c);
      tile.ownership = TileOwnership::owned(id);
      tile.isHomeBase = c == territoryCenters[i];
      tile.lr = 2 + (c.q + c.r + 40) % 8;
      engine->setTile(std::move(tile));
    }
  }
  return engine;
}

}  // namespace tilora::bench
