/*
 * Holds the figures shown before a fight: the defence a tile gains from friendly neighbours, and
 * the odds of an attack on it. The preview takes both sides' effective power, derives the
 * difference, and from that the win chance and the estimated survivors. Both types are plain
 * values that go to JSON and back, and their text helpers only format stored figures.
 */
#include "core/engine/combat_odds.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/number_format.hpp"
#include "core/model/melee_odds.hpp"

namespace tilora {

namespace {

// Zero counts as positive and reads "+0"; a negative value gets no prefix here, its minus being
// left to formatInteger.
std::string signedFigure(std::int64_t value) {
  std::string out;
  if (value >= 0) out.append("+");
  out.append(formatInteger(value));
  return out;
}

}  // namespace

// Stores each figure as given. The total is not checked against its parts, so the caller must pass
// figures that agree.
NeighborDefenseBonusBreakdown::NeighborDefenseBonusBreakdown(std::int64_t flatBonus_,
                                                             std::int64_t relationshipTierBonus_,
                                                             std::int64_t multiNeighborBonus_,
                                                             std::int64_t karmaTrustModifier_,
                                                             std::int64_t totalBonus_,
                                                             std::optional<DiplomaticRelation> strongestRelation_,
                                                             std::int64_t friendlyNeighborCount_)
    : flatBonus(flatBonus_),
      relationshipTierBonus(relationshipTierBonus_),
      multiNeighborBonus(multiNeighborBonus_),
      karmaTrustModifier(karmaTrustModifier_),
      totalBonus(totalBonus_),
      strongestRelation(strongestRelation_),
      friendlyNeighborCount(friendlyNeighborCount_) {}

// Gives no text when the total is zero or negative, even if single parts are positive, or when no
// relation is known. With flat 2, tier 3, flank 1, trust -1 and total 5, the line starts "+5 Ally
// DEF (" and lists the relation with +5, then "Flank +1" and "Trust -1".
std::optional<std::string> NeighborDefenseBonusBreakdown::summaryText() const {
  if (totalBonus <= 0 || !strongestRelation) return std::nullopt;
  std::vector<std::string> parts;
  std::string relationPart(badgeEmoji(*strongestRelation));
  relationPart.append(" ");
  relationPart.append(displayName(*strongestRelation));
  relationPart.append(" ");
  // The flat and tier bonuses are shown as one figure beside the relation, so neither can be read
  // off the text alone.
  relationPart.append(signedFigure(flatBonus + relationshipTierBonus));
  parts.push_back(std::move(relationPart));
  if (multiNeighborBonus > 0) {
    std::string flank("Flank +");
    flank.append(formatInteger(multiNeighborBonus));
    parts.push_back(std::move(flank));
  }
  // Trust can lower the defence as well as raise it, so only zero is left out, whereas the flank
  // part appears only when positive.
  if (karmaTrustModifier != 0) {
    std::string trust("Trust ");
    trust.append(signedFigure(karmaTrustModifier));
    parts.push_back(std::move(trust));
  }
  // Prints the stored total rather than adding up the parts; the plus can be fixed because totals
  // below 1 have already returned.
  std::string out("+");
  out.append(formatInteger(totalBonus));
  out.append(" Ally DEF (");
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.append(", ");
    out.append(parts[i]);
  }
  out.append(")");
  return out;
}

Json NeighborDefenseBonusBreakdown::toJson() const {
  Json out = Json::object();
  json::put(out, "flatBonus", flatBonus);
  json::put(out, "relationshipTierBonus", relationshipTierBonus);
  json::put(out, "multiNeighborBonus", multiNeighborBonus);
  json::put(out, "karmaTrustModifier", karmaTrustModifier);
  json::put(out, "totalBonus", totalBonus);
  json::put(out, "strongestRelation", strongestRelation);
  json::put(out, "friendlyNeighborCount", friendlyNeighborCount);
  return out;
}

// The strongest relation is the one field read as optional, since a breakdown may have none; the
// numbers are all required.
NeighborDefenseBonusBreakdown NeighborDefenseBonusBreakdown::fromJson(const Json& j) {
  json::requireObject(j, "NeighborDefenseBonusBreakdown");
  return {json::require<std::int64_t>(j, "flatBonus"),
          json::require<std::int64_t>(j, "relationshipTierBonus"),
          json::require<std::int64_t>(j, "multiNeighborBonus"),
          json::require<std::int64_t>(j, "karmaTrustModifier"),
          json::require<std::int64_t>(j, "totalBonus"),
          json::optional<DiplomaticRelation>(j, "strongestRelation"),
          json::require<std::int64_t>(j, "friendlyNeighborCount")};
}

// The win chance and the survivors are computed from the member delta, so the class must declare
// delta before both: members are initialised in declaration order, not in the order listed here.
// Attacker 10 against defender 7 gives delta 3, and a destination capacity of 2 cuts the survivors
// to 2. Deltas from -1 to 1 all estimate 1 survivor, capacity permitting, and -2 or less gives 0.
// Without a base figure the defender's effective power stands in for it.
CombatOddsPreview::CombatOddsPreview(HexCoordinate attackerCoordinate_, HexCoordinate targetCoordinate_,
                                     std::int64_t attackerCommittedLR_, std::int64_t attackerEffectiveLR_,
                                     std::int64_t defenderEffectivePower_, std::int64_t destinationMaxCapacity_,
                                     std::optional<std::int64_t> defenderBaseLR_, std::int64_t defenderStructureDEF_,
                                     std::int64_t defenderNeighborBonus_,
                                     std::optional<std::string> defenderNeighborSummary_,
                                     std::int64_t defenderSiegePenalty_)
    : attackerCoordinate(attackerCoordinate_),
      targetCoordinate(targetCoordinate_),
      attackerCommittedLR(attackerCommittedLR_),
      attackerEffectiveLR(attackerEffectiveLR_),
      defenderEffectivePower(defenderEffectivePower_),
      delta(attackerEffectiveLR_ - defenderEffectivePower_),
      winProbability(calculateWinProbability(delta)),
      attackerSurvivingEstimate(delta >= -1 ? std::min(std::max<std::int64_t>(delta, 1), destinationMaxCapacity_)
                                            : 0),
      destinationMaxCapacity(destinationMaxCapacity_),
      defenderBaseLR(defenderBaseLR_.value_or(defenderEffectivePower_)),
      defenderStructureDEF(defenderStructureDEF_),
      defenderNeighborBonus(defenderNeighborBonus_),
      defenderNeighborSummary(std::move(defenderNeighborSummary_)),
      defenderSiegePenalty(defenderSiegePenalty_) {}

// Uses the shared melee formula, so the preview has no odds curve of its own to keep in step.
double CombatOddsPreview::calculateWinProbability(std::int64_t delta) { return meleeWinProbability(delta); }

std::int64_t CombatOddsPreview::winProbabilityPercentage() const {
  return static_cast<std::int64_t>(std::round(winProbability * 100.0));
}

std::string CombatOddsPreview::winPercentageText() const {
  std::string out = formatInteger(winProbabilityPercentage());
  out.append("%");
  return out;
}

// Writes the derived figures next to their inputs, because fromJson requires them and restores
// them as written.
Json CombatOddsPreview::toJson() const {
  Json out = Json::object();
  json::put(out, "attackerCoordinate", attackerCoordinate);
  json::put(out, "targetCoordinate", targetCoordinate);
  json::put(out, "attackerCommittedLR", attackerCommittedLR);
  json::put(out, "attackerEffectiveLR", attackerEffectiveLR);
  json::put(out, "defenderEffectivePower", defenderEffectivePower);
  json::put(out, "delta", delta);
  json::put(out, "winProbability", winProbability);
  json::put(out, "attackerSurvivingEstimate", attackerSurvivingEstimate);
  json::put(out, "destinationMaxCapacity", destinationMaxCapacity);
  json::put(out, "defenderBaseLR", defenderBaseLR);
  json::put(out, "defenderStructureDEF", defenderStructureDEF);
  json::put(out, "defenderNeighborBonus", defenderNeighborBonus);
  json::put(out, "defenderNeighborSummary", defenderNeighborSummary);
  json::put(out, "defenderSiegePenalty", defenderSiegePenalty);
  return out;
}

// Builds the preview through the constructor, which derives delta, win chance and survivors
// afresh, then overwrites those three. The base power is required here although the constructor
// can do without it: by the time a preview is written, the fallback has already been resolved to a
// number.
CombatOddsPreview CombatOddsPreview::fromJson(const Json& j) {
  json::requireObject(j, "CombatOddsPreview");
  CombatOddsPreview preview(json::require<HexCoordinate>(j, "attackerCoordinate"),
                            json::require<HexCoordinate>(j, "targetCoordinate"),
                            json::require<std::int64_t>(j, "attackerCommittedLR"),
                            json::require<std::int64_t>(j, "attackerEffectiveLR"),
                            json::require<std::int64_t>(j, "defenderEffectivePower"),
                            json::require<std::int64_t>(j, "destinationMaxCapacity"),
                            json::require<std::int64_t>(j, "defenderBaseLR"),
                            json::require<std::int64_t>(j, "defenderStructureDEF"),
                            json::require<std::int64_t>(j, "defenderNeighborBonus"),
                            json::optional<std::string>(j, "defenderNeighborSummary"),
                            json::require<std::int64_t>(j, "defenderSiegePenalty"));
  // The stored figures win over the derived ones.
  preview.delta = json::require<std::int64_t>(j, "delta");
  // Assigning delta does not recompute what depends on it, so the chance and the survivors each
  // need their own assignment.
  preview.winProbability = json::require<double>(j, "winProbability");
  preview.attackerSurvivingEstimate = json::require<std::int64_t>(j, "attackerSurvivingEstimate");
  return preview;
}

}  // namespace tilora
