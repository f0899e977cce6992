/*
 * Builds an engine with a requested number of stored tiles for benchmarks to export.
 * makeSnapshotWorld creates the engine and hands it to populateSnapshotWorld, which registers the
 * players and sets their resources before laying the tiles. Owners and levels follow from the loop
 * indices, with no random choice.
 */
#pragma once
// The benchmark world of the snapshot benchmarks: a square-ish patch of wild
// tiles, a third of them owned by 10 players.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora::bench {

inline constexpr int snapshotPlayerCount = 10;

inline std::string snapshotPlayerID(std::int64_t i) {
  if (i == 0) return std::string(GameWorldEngine::localPlayerID);
  std::string id = "player-";
  id.append(std::to_string(i));
  return id;
}

inline void populateSnapshotWorld(GameWorldEngine& engine, std::int64_t count) {
  for (std::int64_t i = 0; i < snapshotPlayerCount; ++i) {
    engine.registerPlayer(PlayerState({.id = snapshotPlayerID(i),
                                       .displayName = "Player " + std::to_string(i),
                                       .factionColorHex = "#EC4899",
                                       .isAI = i != 0,
                                       .lrBalance = 5}));
    engine.setPlayerResources(snapshotPlayerID(i), ResourceBundle(i, 1, 2));
  }
  // The root is cut to a whole number, so one is added to leave enough room: 1000 tiles give side
  // 32 and 1024 places, and the loops stop at 1000.
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < count; ++q) {
    for (std::int64_t r = 0; r < side && placed < count; ++r, ++placed) {
      HexTile tile = HexTile::generateWildTile({q - side / 2, r - side / 2});
      if ((q + r) % 3 == 0) {
        tile.ownership = TileOwnership::owned(snapshotPlayerID((q * 7 + r) % snapshotPlayerCount));
        // Here q + r is a multiple of 3, so the level is 1, 4 or 7: q = 4, r = 5 gives level 1 and
        // player index 33 % 10 = 3.
        tile.lr = 1 + (q + r) % 9;
      }
      engine.setTile(std::move(tile));
    }
  }
}

inline std::unique_ptr<GameWorldEngine> makeSnapshotWorld(std::int64_t count) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  populateSnapshotWorld(*engine, count);
  return engine;
}

}  // namespace tilora::bench
