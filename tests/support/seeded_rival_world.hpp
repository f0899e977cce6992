#pragma once
// The seeded rival world the turn benchmarks and the long-game test play: a
// square patch of stored wild tiles around the origin, the local player and
// 10 computer factions of the three archetypes with compact territories of
// radius 3 inside it, played 10 turns in so the raiders have spawned and the
// factions have started to move. Only the wild part grows with the tile
// count. Header-only, so the benchmarks use it without the test library.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::seeded_rival_world {

inline constexpr int factionCount = 11;  // the local player and 10 computer factions
inline constexpr std::int64_t territoryRadius = 3;
inline constexpr int warmUpTurns = 10;

// Eight hexes or more apart, all inside the 2k patch.
inline const HexCoordinate territoryCenters[factionCount] = {{0, 0},    {-16, -12}, {-8, -12}, {0, -12},
                                                             {8, -12},  {16, -12},  {-16, -4}, {-8, -4},
                                                             {8, -4},   {-16, 4},   {8, 4}};
inline const AIArchetype archetypes[] = {AIArchetype::ambitiousConqueror, AIArchetype::pragmaticMerchant,
                                         AIArchetype::defensiveHermit};

inline std::string factionID(int i) {
  return i == 0 ? std::string(GameWorldEngine::localPlayerID) : "faction-" + std::to_string(i);
}

struct World {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{11};
  SeededRandomSource rolls{12};
  std::unique_ptr<GameWorldEngine> engine;
  GameWorldSnapshot prepared;  // after the warm-up
};

// The engine of a world like `World` (its clock, and its seeded ids and
// combat rolls), which holds the engine and outlives it.
template <class AnyWorld>
GameWorldEngine& startEngine(AnyWorld& world) {
  world.engine = std::make_unique<GameWorldEngine>(false, 2, world.clock);
  world.engine->setIDRandomSource(world.ids);
  SeededRandomSource& rolls = world.rolls;
  world.engine->combatRollProvider() = [&rolls] { return rolls.nextUnit(); };
  return *world.engine;
}

inline std::unique_ptr<World> makeWorld(std::int64_t storedTiles) {
  auto world = std::make_unique<World>();
  GameWorldEngine& engine = startEngine(*world);

  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
      engine.setTile(HexTile::generateWildTile({q - side / 2, r - side / 2}));
    }
  }
  for (int i = 0; i < factionCount; ++i) {
    const std::string id = factionID(i);
    const bool computer = i > 0;
    engine.registerPlayer(PlayerState({.id = id,
                                       .displayName = "Faction " + std::to_string(i),
                                       .factionColorHex = "#EC4899",
                                       .isAI = computer,
                                       .lrBalance = 10,
                                       .homeBaseCoordinate = territoryCenters[i]}));
    if (computer) {
      engine.aiFactions().insert_or_assign(id, AIFaction(id, "Rival " + std::to_string(i), archetypes[i % 3],
                                                         "#EF4444", territoryCenters[i]));
    }
    for (HexCoordinate c : territoryCenters[i].hexesWithin(territoryRadius)) {
      HexTile tile = HexTile::generateWildTile(c);
      tile.ownership = TileOwnership::owned(id);
      tile.isHomeBase = c == territoryCenters[i];
      tile.lr = 2 + (c.q + c.r + 40) % 6;
      engine.setTile(std::move(tile));
    }
  }
  engine.activeQuests() = GameWorldEngine::defaultRegionalQuests();

  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.currentTurn = 5;  // raiders may spawn from the first turn on
  snapshot.subscribedShards = {territoryCenters[0].shardID()};
  engine.restore(snapshot);
  for (int turn = 0; turn < warmUpTurns; ++turn) {
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    engine.processTurn();
  }
  world->prepared = engine.exportSnapshot(0, 0);
  return world;
}

}  // namespace tilora::seeded_rival_world
