#pragma once
// The five numbers by which a seasonal era changes the rules, and the named
// twists the players see. Outside an era the engine holds the standard
// values. Twists are labels: nothing derives the numbers from them.
#include <cstdint>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class SeasonalRuleTwistKind { lrSurge, raiderBountyRush, expandedUnitCap, landmarkFortune, coastalFrontier };

template <>
struct EnumTraits<SeasonalRuleTwistKind> {
  static constexpr std::string_view typeName = "SeasonalRuleTwistKind";
  static constexpr RawValueCase<SeasonalRuleTwistKind> cases[] = {
      {SeasonalRuleTwistKind::lrSurge, "lrSurge"},
      {SeasonalRuleTwistKind::raiderBountyRush, "raiderBountyRush"},
      {SeasonalRuleTwistKind::expandedUnitCap, "expandedUnitCap"},
      {SeasonalRuleTwistKind::landmarkFortune, "landmarkFortune"},
      {SeasonalRuleTwistKind::coastalFrontier, "coastalFrontier"},
  };
};

// The raw value.
std::string_view id(SeasonalRuleTwistKind twist);
std::string_view displayName(SeasonalRuleTwistKind twist);
// The short form joined into an era's entry line.
std::string_view shortBadge(SeasonalRuleTwistKind twist);
std::string_view summary(SeasonalRuleTwistKind twist);
// Name of a system symbol.
std::string_view systemImage(SeasonalRuleTwistKind twist);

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
