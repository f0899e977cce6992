#pragma once
// Lays out the bare radius-4 island of a solo battle: the local Home Base and
// one to three computer rivals on Home Bases of their own, by difficulty.
// Deterministic: only the turn timestamp comes from outside the arguments.
#include <map>
#include <string>

#include "core/base/date.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/modes/solo_battle_session.hpp"

namespace tilora {

struct SoloBattleScenario {
  GameWorldSnapshot snapshot;
  SoloBattleSession session;
  std::map<std::string, AIFaction> aiFactions;
};

namespace SoloBattleScenarioBuilder {

inline constexpr std::int64_t arenaRadius = 4;
inline constexpr HexCoordinate centerCoordinate{0, 0};
inline constexpr HexCoordinate playerStartCoordinate{-2, 1};

// The name is trimmed ("Commander" when nothing is left); an empty colour
// becomes "#00E5FF", any other is kept as given.
SoloBattleScenario buildBattleSnapshot(SoloBattleDifficulty difficulty, const std::string& playerDisplayName,
                                       const std::string& factionColorHex, const Clock& clock = systemClock());

}  // namespace SoloBattleScenarioBuilder

}  // namespace tilora
