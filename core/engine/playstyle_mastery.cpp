/*
 * Turns earned XP into a tier from 1 to 3, and that tier into perks and rule bonuses for one
 * playstyle. The tier is stored beside the XP rather than recomputed on reading, so awardXP must
 * be the path for gains: adding to xp directly leaves the tier behind. Perk lists, progress and
 * bonuses read the stored tier. Loading goes through StoredMastery and then the constructor, so
 * stored values meet the same limits as new ones.
 */
#include "core/engine/playstyle_mastery.hpp"

#include <algorithm>

#include "core/base/json_fields.hpp"

namespace tilora {

// With xp -5 and no tier this gives xp 0 and tier 1; a given tier 7 becomes 3, and a given tier 3
// stays 3 even at 0 XP.
PlaystyleMasteryState::PlaystyleMasteryState(Playstyle playstyle_, std::int64_t xp_, std::optional<std::int64_t> tier_,
                                             std::int64_t completedQuestCount_)
    : playstyle(playstyle_),
      xp(std::max<std::int64_t>(xp_, 0)),
      tier(tier_ ? std::clamp<std::int64_t>(*tier_, 1, 3) : tierForXP(std::max<std::int64_t>(xp_, 0))),
      completedQuestCount(std::max<std::int64_t>(completedQuestCount_, 0)) {}

// Tested from the top down, since 250 XP passes both thresholds: 99 gives 1, 100 gives 2, 250
// gives 3.
std::int64_t PlaystyleMasteryState::tierForXP(std::int64_t value) {
  if (value >= tier3XPThreshold) return 3;
  if (value >= tier2XPThreshold) return 2;
  return 1;
}

// One award can skip a tier: 90 XP plus 170 makes 260, so tier 1 becomes 3 and 3 is returned.
// Taking the larger of old and derived tier protects a stored tier that is ahead of its XP.
std::optional<std::int64_t> PlaystyleMasteryState::awardXP(std::int64_t amount, bool questCompleted) {
  const std::int64_t previous = tier;
  if (amount > 0) xp += amount;
  if (questCompleted) completedQuestCount += 1;
  tier = std::min<std::int64_t>(3, std::max(previous, tierForXP(xp)));
  if (tier > previous) return tier;
  return std::nullopt;
}

std::int64_t PlaystyleMasteryState::currentTierBaseXP() const {
  switch (tier) {
    case 2:
      return tier2XPThreshold;
    case 3:
      return tier3XPThreshold;
    default:
      return 0;
  }
}

std::optional<std::int64_t> PlaystyleMasteryState::nextTierXPThreshold() const {
  if (tier == 1) return tier2XPThreshold;
  if (tier == 2) return tier3XPThreshold;
  return std::nullopt;
}

double PlaystyleMasteryState::progressToNextTier() const {
  if (tier == 1) return std::clamp(static_cast<double>(xp) / static_cast<double>(tier2XPThreshold), 0.0, 1.0);
  if (tier == 2) {
    // At 175 XP this is 75 of 150, so 0.5. A tier 2 given with less than 100 XP counts as 0 rather
    // than negative.
    const auto above = std::max<std::int64_t>(xp - tier2XPThreshold, 0);
    return std::clamp(static_cast<double>(above) / static_cast<double>(tier3XPThreshold - tier2XPThreshold), 0.0,
                      1.0);
  }
  return 1.0;
}

std::vector<PlaystylePerk> PlaystyleMasteryState::unlockedPerks() const {
  std::vector<PlaystylePerk> out;
  for (auto& perk : masteryPerks(playstyle)) {
    if (perk.tier() <= tier) out.push_back(std::move(perk));
  }
  return out;
}

std::optional<PlaystylePerk> PlaystyleMasteryState::nextLockedPerk() const {
  for (auto& perk : masteryPerks(playstyle)) {
    // Takes the first match in list order, so the list's order decides which perk is shown as
    // next.
    if (perk.tier() > tier) return perk;
  }
  return std::nullopt;
}

// Bonuses add up with the tier: an explorer at tier 3 has this one and the two below it.
std::int64_t PlaystyleMasteryState::trailheadStrideBonusLR() const { return unlocks(Playstyle::explorer, 1) ? 1 : 0; }
bool PlaystyleMasteryState::hasFreeFirstFootholdPerStride() const { return unlocks(Playstyle::explorer, 2); }
std::int64_t PlaystyleMasteryState::strideVisionRadiusBonus() const { return unlocks(Playstyle::explorer, 3) ? 1 : 0; }
ResourceBundle PlaystyleMasteryState::builderStartingResourceBonus() const { return ResourceBundle::zero(); }
std::int64_t PlaystyleMasteryState::structuredTileMaxLRBonus() const { return unlocks(Playstyle::builder, 3) ? 5 : 0; }
std::int64_t PlaystyleMasteryState::homeBaseDefenseBonus() const { return unlocks(Playstyle::strategist, 1) ? 1 : 0; }
std::int64_t PlaystyleMasteryState::fortifiedAttackBonus() const { return unlocks(Playstyle::strategist, 2) ? 1 : 0; }
std::int64_t PlaystyleMasteryState::bonusSiegeAttrition() const { return unlocks(Playstyle::strategist, 3) ? 1 : 0; }

namespace {

// The record as stored; a missing tier is derived from the experience.
struct StoredMastery {
  Playstyle playstyle = Playstyle::explorer;
  std::int64_t xp = 0;
  // Left empty when the key is absent, which is how the constructor knows to derive the tier.
  std::optional<std::int64_t> tier;
  std::int64_t completedQuestCount = 0;
};

struct PlaystyleMasteryFields {
  using Record = PlaystyleMasteryState;
  using Target = StoredMastery;
  using M = PlaystyleMasteryState;
  static constexpr std::string_view typeName = "PlaystyleMasteryState";
  static constexpr auto fields = std::tuple{
      json_fields::optional("playstyle", &M::playstyle, &StoredMastery::playstyle),
      json_fields::optional("xp", &M::xp, &StoredMastery::xp),
      json_fields::optional("tier", &M::tier, &StoredMastery::tier),
      json_fields::optional("completedQuestCount", &M::completedQuestCount, &StoredMastery::completedQuestCount),
  };
  static PlaystyleMasteryState finish(StoredMastery&& s) {
    return PlaystyleMasteryState(s.playstyle, s.xp, s.tier, s.completedQuestCount);
  }
};

}  // namespace

Json PlaystyleMasteryState::toJson() const { return json_fields::toJson<PlaystyleMasteryFields>(*this); }
PlaystyleMasteryState PlaystyleMasteryState::fromJson(const Json& j) {
  return json_fields::fromJson<PlaystyleMasteryFields>(j);
}

}  // namespace tilora
