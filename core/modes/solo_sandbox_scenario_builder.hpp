#pragma once
// Lays out the sandbox island: a radius-4 hex island with a ready Home Base
// and three developed neighbours for one of the presets, plus a sparring
// raider camp on the skirmish preset. Deterministic: only the turn timestamp
// (and the active hex scale, through the anchor) comes from outside the
// arguments.
#include <map>
#include <string>

#include "core/base/date.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora {

struct SoloSandboxScenario {
  GameWorldSnapshot snapshot;
  SoloSandboxSession session;
  std::map<std::string, AIFaction> aiFactions;
};

namespace SoloSandboxScenarioBuilder {

inline constexpr std::int64_t arenaRadius = 4;
inline constexpr HexCoordinate centerCoordinate{0, 0};
// The sparring camp of the skirmish preset.
inline constexpr std::string_view sparringRaiderID = "raider-horde-sandbox_spar";
inline constexpr HexCoordinate sparringRaiderCoordinate{2, -1};

HexCoordinate playerStartCoordinate(SoloSandboxPreset preset);

// The island biome of a hex; the centre is always grassland.
TerrainBiome sandboxBiome(HexCoordinate at, SoloSandboxPreset preset);

// The name is trimmed ("Commander" when nothing is left); an empty colour
// becomes "#00E5FF", any other is kept as given.
SoloSandboxScenario buildSandboxSnapshot(SoloSandboxPreset preset, const std::string& playerDisplayName,
                                         const std::string& factionColorHex, const Clock& clock = systemClock());

}  // namespace SoloSandboxScenarioBuilder

}  // namespace tilora
