#pragma once
// Builds the arena a seasonal era is played on: an island of radius 5 around
// the player's Home Base, laid out from the era's seed, with three landmarks
// and three raider camps. The same era always gives the same tiles; only the
// entry line's id and the timestamps come from outside the arguments.
#include <cstdint>
#include <map>
#include <string>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora {

struct SeasonalEraScenario {
  GameWorldSnapshot snapshot;
  SeasonalEraSession session;
  std::map<std::string, AIFaction> aiFactions;
};

namespace SeasonalEraScenarioBuilder {

inline constexpr std::int64_t arenaRadius = 5;
inline constexpr HexCoordinate playerStartCoordinate{0, 0};

// The biome the era's seed gives a hex (landmarks and the start are always
// grassland; the coastal twist turns the rim into beaches and coves).
TerrainBiome arenaBiome(const SeasonalEraDefinition& era, HexCoordinate at);

// Whoever restores the returned snapshot installs `era.modifiers` in the
// engine afterwards: the snapshot does not carry them. The session has
// already been scored once against the fresh arena.
SeasonalEraScenario buildEraSnapshot(const SeasonalEraDefinition& era, const std::string& playerDisplayName,
                                     const std::string& factionColorHex, bool isSyncedToServer,
                                     const Clock& clock = systemClock(), RandomSource& random = systemRandom());

}  // namespace SeasonalEraScenarioBuilder

}  // namespace tilora
