#pragma once
// Lays out the island world of one adventure chapter: the local Home Base,
// the enemy camps in fixed places, landmark hexes and a few guaranteed
// resource nodes. Deterministic: only the turn timestamp comes from outside
// the arguments.
#include <map>
#include <string>

#include "core/base/date.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/modes/solo_adventure_progress.hpp"
#include "core/modes/solo_adventure_session.hpp"

namespace tilora {

struct SoloAdventureScenario {
  GameWorldSnapshot snapshot;
  SoloAdventureSession session;
  std::map<std::string, AIFaction> aiFactions;
};

namespace SoloAdventureScenarioBuilder {

inline constexpr HexCoordinate centerCoordinate{0, 0};

// The local Home Base: (-1, 1), (-2, 1) for chapters 2 and 3, (-3, 2) for 4 and 5.
HexCoordinate playerStartCoordinate(SoloAdventureChapter forChapter);

// The name is trimmed ("Commander" when nothing is left); an empty colour
// becomes "#00E5FF", any other is kept as given.
SoloAdventureScenario buildChapterSnapshot(SoloAdventureChapter chapter, const std::string& playerDisplayName,
                                           const std::string& factionColorHex, const Clock& clock = systemClock());

}  // namespace SoloAdventureScenarioBuilder

}  // namespace tilora
