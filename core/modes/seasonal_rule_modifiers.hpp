#pragma once
// The five numbers by which a seasonal era changes the rules. Outside an era
// the engine holds the standard values.
#include <cstdint>

#include "core/base/json.hpp"

namespace tilora {

struct SeasonalRuleModifiers {
  static constexpr double minimumPassiveLRMultiplier = 0.25;
  static constexpr double minimumRaiderBountyMultiplier = 0.5;
  static constexpr std::int64_t minimumUnitCapBonus = 0;
  static constexpr double minimumLandmarkYieldMultiplier = 0.5;
  static constexpr std::int64_t minimumStartingReserveLR = 3;

  // Every value is raised to its minimum; a NaN multiplier becomes the minimum.
  SeasonalRuleModifiers(double passiveLRMultiplier, double raiderBountyMultiplier, std::int64_t unitCapBonus,
                        double landmarkYieldMultiplier, std::int64_t startingReserveLR);

  // 1.0, 1.0, 0, 1.0 and 12.
  static SeasonalRuleModifiers standard();

  double passiveLRMultiplier;
  double raiderBountyMultiplier;
  std::int64_t unitCapBonus;
  double landmarkYieldMultiplier;
  std::int64_t startingReserveLR;

  // All five keys are written; on reading a missing or null key takes its
  // standard value and present values are raised to their minimums.
  Json toJson() const;
  static SeasonalRuleModifiers fromJson(const Json& j);

  bool operator==(const SeasonalRuleModifiers&) const = default;
};

}  // namespace tilora
