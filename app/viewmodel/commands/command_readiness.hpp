#pragma once
// The quick slots' own words for why a build, a training or an upgrade on
// one's own tile is turned down. They word a refusal only: whether the
// command goes ahead is the dispatcher's check of it.
#include <optional>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora::app::readiness {

// Power a field tile needs before the player's next structure of that kind.
std::int64_t improvementBuildMinimumLR(const GameWorldEngine& engine, RegionalImprovement improvement,
                                       const std::string& player);
// None when the tile may take the structure.
std::optional<std::string> improvementBuildRefusal(const GameWorldEngine& engine, const HexTile& tile,
                                                   RegionalImprovement improvement, const std::string& player);
std::optional<std::string> baseBuildRefusal(const HexTile& tile, HomeBaseImprovement building);
std::optional<std::string> trainRefusal(const GameWorldEngine& engine, const HexTile& tile, CombatUnitType unit,
                                        std::int64_t reserve, const std::string& player);
std::optional<std::string> unitUpgradeRefusal(const GameWorldEngine& engine, const HexTile& tile,
                                              std::int64_t reserve, const std::string& player);

}  // namespace tilora::app::readiness
