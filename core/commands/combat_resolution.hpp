#pragma once
// The outcome of one melee attack from a tile on an adjacent tile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct CombatResolution {
  // Without a win probability the odds-table value for the two scores is used.
  CombatResolution(std::string attackerID, std::optional<std::string> defenderID, HexCoordinate sourceTile,
                   HexCoordinate targetTile, std::int64_t committedLR, std::int64_t attackScore,
                   std::int64_t defenseScore, bool attackerWon, std::optional<double> winProbability,
                   std::optional<double> combatRoll, ResourceBundle resourcesCaptured, std::string summary);

  std::string attackerID;
  std::optional<std::string> defenderID;
  HexCoordinate sourceTile;
  HexCoordinate targetTile;
  std::int64_t committedLR;
  std::int64_t attackScore;
  std::int64_t defenseScore;
  bool attackerWon;
  double winProbability;
  std::optional<double> combatRoll;
  ResourceBundle resourcesCaptured;
  std::string summary;

  // The melee odds table: 0, 0.25, 0.5, 0.75 or 1 by how far the attack
  // score lies below or above the defence score.
  static double derivedWinProbability(std::int64_t attackScore, std::int64_t defenseScore);

  Json toJson() const;
  // A missing or null "winProbability" is derived from the scores.
  static CombatResolution fromJson(const Json& j);

  bool operator==(const CombatResolution&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::CombatResolution> {
  std::size_t operator()(const tilora::CombatResolution& resolution) const noexcept;
};
