/*
 * Gives each seasonal twist its fixed display texts and holds the rule numbers above their lower
 * limits. The text functions map a twist to a string literal and share no state with the numbers.
 * The numbers enter through the constructor, which applies the limits, so values from code, from
 * standard() and from fromJson meet the same floor. toJson and fromJson use the same five keys.
 */
#include "core/model/seasonal_rule_modifiers.hpp"

#include <algorithm>
#include <cmath>

namespace tilora {

namespace {

// The NaN test has to come first: std::max compares with <, which is false for NaN, so it would
// hand the NaN back. With a minimum of 0.25, 0.1 gives 0.25 and 1.5 stays 1.5. There is no upper
// limit.
double atLeast(double value, double minimum) { return std::isnan(value) ? minimum : std::max(value, minimum); }

}  // namespace

std::string_view id(SeasonalRuleTwistKind twist) { return rawValue(twist); }

// The figures are typed into the text, so a changed multiplier needs new wording here, in
// shortBadge and in summary.
std::string_view displayName(SeasonalRuleTwistKind twist) {
  switch (twist) {
    case SeasonalRuleTwistKind::lrSurge: return "1.5\u00D7 LR Flow";
    case SeasonalRuleTwistKind::raiderBountyRush: return "2\u00D7 Raider Bounties";
    case SeasonalRuleTwistKind::expandedUnitCap: return "+2 Unit Cap";
    case SeasonalRuleTwistKind::landmarkFortune: return "2\u00D7 Landmark Yield";
    case SeasonalRuleTwistKind::coastalFrontier: return "Coastal Islands";
  }
  // Reached only by a value that names no enumerator, such as one made by a cast; the result is an
  // empty view.
  return {};
}

std::string_view shortBadge(SeasonalRuleTwistKind twist) {
  switch (twist) {
    case SeasonalRuleTwistKind::lrSurge: return "1.5\u00D7 LR";
    case SeasonalRuleTwistKind::raiderBountyRush: return "2\u00D7 Raiders";
    case SeasonalRuleTwistKind::expandedUnitCap: return "+2 Units";
    case SeasonalRuleTwistKind::landmarkFortune: return "2\u00D7 Landmarks";
    case SeasonalRuleTwistKind::coastalFrontier: return "Archipelago";
  }
  return {};
}

std::string_view summary(SeasonalRuleTwistKind twist) {
  switch (twist) {
    case SeasonalRuleTwistKind::lrSurge: return "Passive Reserve LR generation increases by 50%.";
    case SeasonalRuleTwistKind::raiderBountyRush: return "Clearing Raider tiles and camps awards double LR bounties.";
    case SeasonalRuleTwistKind::expandedUnitCap: return "Raises realm Combat Unit limit by +2.";
    case SeasonalRuleTwistKind::landmarkFortune: return "Controlled Landmarks pay double turn LR income.";
    case SeasonalRuleTwistKind::coastalFrontier: return "Remixed archipelago map with beaches, coves, and outer reefs.";
  }
  return {};
}

std::string_view systemImage(SeasonalRuleTwistKind twist) {
  switch (twist) {
    case SeasonalRuleTwistKind::lrSurge: return "bolt.fill";
    case SeasonalRuleTwistKind::raiderBountyRush: return "flame.fill";
    case SeasonalRuleTwistKind::expandedUnitCap: return "person.3.fill";
    case SeasonalRuleTwistKind::landmarkFortune: return "building.columns.fill";
    case SeasonalRuleTwistKind::coastalFrontier: return "water.waves";
  }
  return {};
}

// The limits are applied at construction; a later assignment to a field is not checked. Doubles
// and integers are mixed in the parameter list and convert implicitly, so swapped arguments may
// still compile. A bonus of -2 becomes 0 and a reserve of 1 becomes 3.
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
  // Defaults come from standard() and not from the minimums, so an absent passiveLRMultiplier
  // reads as 1.0, not 0.25.
  const auto standardValues = standard();
  return SeasonalRuleModifiers(
      json::valueOr<double>(j, "passiveLRMultiplier", standardValues.passiveLRMultiplier),
      json::valueOr<double>(j, "raiderBountyMultiplier", standardValues.raiderBountyMultiplier),
      json::valueOr<std::int64_t>(j, "unitCapBonus", standardValues.unitCapBonus),
      json::valueOr<double>(j, "landmarkYieldMultiplier", standardValues.landmarkYieldMultiplier),
      json::valueOr<std::int64_t>(j, "startingReserveLR", standardValues.startingReserveLR));
}

}  // namespace tilora
