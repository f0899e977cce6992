#pragma once
// The defence a tile draws from allied neighbours, and the forecast of a
// melee attack the interface shows before the player commits.
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

struct NeighborDefenseBonusBreakdown {
  std::int64_t flatBonus = 0;
  std::int64_t relationshipTierBonus = 0;
  std::int64_t multiNeighborBonus = 0;
  std::int64_t karmaTrustModifier = 0;
  // Capped at 6.
  std::int64_t totalBonus = 0;
  std::optional<DiplomaticRelation> strongestRelation;
  std::int64_t friendlyNeighborCount = 0;

  NeighborDefenseBonusBreakdown() = default;
  NeighborDefenseBonusBreakdown(std::int64_t flatBonus_, std::int64_t relationshipTierBonus_,
                                std::int64_t multiNeighborBonus_, std::int64_t karmaTrustModifier_,
                                std::int64_t totalBonus_, std::optional<DiplomaticRelation> strongestRelation_,
                                std::int64_t friendlyNeighborCount_);

  static NeighborDefenseBonusBreakdown zero() { return {}; }

  // "+5 Ally DEF (🛡️ Ally +3, Flank +1, Trust +1)"; none without a bonus.
  std::optional<std::string> summaryText() const;

  Json toJson() const;
  static NeighborDefenseBonusBreakdown fromJson(const Json& j);

  bool operator==(const NeighborDefenseBonusBreakdown&) const = default;
};

struct CombatOddsPreview {
  HexCoordinate attackerCoordinate;
  HexCoordinate targetCoordinate;
  std::int64_t attackerCommittedLR = 0;
  std::int64_t attackerEffectiveLR = 0;
  std::int64_t defenderEffectivePower = 0;
  std::int64_t delta = 0;
  double winProbability = 0;
  std::int64_t attackerSurvivingEstimate = 0;
  std::int64_t destinationMaxCapacity = 0;
  std::int64_t defenderBaseLR = 0;
  std::int64_t defenderStructureDEF = 0;
  std::int64_t defenderNeighborBonus = 0;
  std::optional<std::string> defenderNeighborSummary;
  std::int64_t defenderSiegePenalty = 0;

  // Derives delta, probability and surviving estimate; a missing base LR
  // takes the defence score.
  CombatOddsPreview(HexCoordinate attackerCoordinate_, HexCoordinate targetCoordinate_,
                    std::int64_t attackerCommittedLR_, std::int64_t attackerEffectiveLR_,
                    std::int64_t defenderEffectivePower_, std::int64_t destinationMaxCapacity_,
                    std::optional<std::int64_t> defenderBaseLR_, std::int64_t defenderStructureDEF_,
                    std::int64_t defenderNeighborBonus_, std::optional<std::string> defenderNeighborSummary_,
                    std::int64_t defenderSiegePenalty_);

  // The melee odds table: below -1 never, -1 a quarter, 0 even, +1 three
  // quarters, +2 and more always.
  static double calculateWinProbability(std::int64_t delta);

  // Rounded to the nearest whole percent, halves away from zero.
  std::int64_t winProbabilityPercentage() const;
  // "75%".
  std::string winPercentageText() const;

  Json toJson() const;
  static CombatOddsPreview fromJson(const Json& j);

  bool operator==(const CombatOddsPreview&) const = default;
};

}  // namespace tilora
