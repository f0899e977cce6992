/*
 * Builds, writes and reads the era's rule numbers, with the constructor as the one place that
 * enforces the lower bounds. Both the standard set and values read from JSON pass through it. The
 * fields are public, so a later direct assignment is not checked.
 */
#include "core/modes/seasonal_rule_modifiers.hpp"

#include <algorithm>
#include <cmath>

namespace tilora {

namespace {

// NaN needs its own test: std::max compares with less-than, which is false for NaN, and would
// return the NaN.
double atLeast(double value, double minimum) { return std::isnan(value) ? minimum : std::max(value, minimum); }

}  // namespace

// Only lower bounds apply: a passive multiplier of 0.1 becomes 0.25 and a reserve of 1 becomes 3,
// while large values pass unchanged.
SeasonalRuleModifiers::SeasonalRuleModifiers(double passiveLRMultiplier_, double raiderBountyMultiplier_,
                                             std::int64_t unitCapBonus_, double landmarkYieldMultiplier_,
                                             std::int64_t startingReserveLR_)
    : passiveLRMultiplier(atLeast(passiveLRMultiplier_, minimumPassiveLRMultiplier)),
      raiderBountyMultiplier(atLeast(raiderBountyMultiplier_, minimumRaiderBountyMultiplier)),
      unitCapBonus(std::max(unitCapBonus_, minimumUnitCapBonus)),
      landmarkYieldMultiplier(atLeast(landmarkYieldMultiplier_, minimumLandmarkYieldMultiplier)),
      startingReserveLR(std::max(startingReserveLR_, minimumStartingReserveLR)) {}

SeasonalRuleModifiers SeasonalRuleModifiers::standard() { return SeasonalRuleModifiers(1.0, 1.0, 0, 1.0, 12); }

Json SeasonalRuleModifiers::toJson() const {
  Json j = Json::object();
  json::put(j, "passiveLRMultiplier", passiveLRMultiplier);
  json::put(j, "raiderBountyMultiplier", raiderBountyMultiplier);
  json::put(j, "unitCapBonus", unitCapBonus);
  json::put(j, "landmarkYieldMultiplier", landmarkYieldMultiplier);
  json::put(j, "startingReserveLR", startingReserveLR);
  return j;
}

SeasonalRuleModifiers SeasonalRuleModifiers::fromJson(const Json& j) {
  json::requireObject(j, "SeasonalRuleModifiers");
  // Defaults come from standard(), so changing that set also changes what incomplete JSON reads
  // as. An object holding just a starting reserve of 1 yields 3 there and standard values
  // elsewhere.
  const auto standardValues = standard();
  return SeasonalRuleModifiers(
      json::valueOr<double>(j, "passiveLRMultiplier", standardValues.passiveLRMultiplier),
      json::valueOr<double>(j, "raiderBountyMultiplier", standardValues.raiderBountyMultiplier),
      json::valueOr<std::int64_t>(j, "unitCapBonus", standardValues.unitCapBonus),
      json::valueOr<double>(j, "landmarkYieldMultiplier", standardValues.landmarkYieldMultiplier),
      json::valueOr<std::int64_t>(j, "startingReserveLR", standardValues.startingReserveLR));
}

}  // namespace tilora
