#pragma once
// The local player's progress in the chosen playstyle: XP, the tier it gives,
// the perks unlocked so far and the perk values the rules add.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct PlaystyleMasteryState {
  static constexpr std::int64_t tier2XPThreshold = 100;
  static constexpr std::int64_t tier3XPThreshold = 250;

  // XP and quest count below 0 become 0; a given tier is held within 1...3
  // (not raised to match the XP); without one the tier follows the XP.
  PlaystyleMasteryState(Playstyle playstyle, std::int64_t xp = 0, std::optional<std::int64_t> tier = std::nullopt,
                        std::int64_t completedQuestCount = 0);

  Playstyle playstyle;
  std::int64_t xp;
  std::int64_t tier;
  std::int64_t completedQuestCount;

  static std::int64_t tierForXP(std::int64_t xp);

  // Adds a positive amount, counts a completed quest and raises the tier
  // (never lowering it, never above 3); the new tier when it rose.
  std::optional<std::int64_t> awardXP(std::int64_t amount, bool questCompleted);

  std::int64_t currentTierBaseXP() const;
  std::optional<std::int64_t> nextTierXPThreshold() const;
  // 0...1 toward the next tier; 1 at the last tier.
  double progressToNextTier() const;

  std::vector<PlaystylePerk> unlockedPerks() const;
  std::optional<PlaystylePerk> nextLockedPerk() const;

  // Perk values; 0, false or empty unless the style and tier unlock them.
  std::int64_t trailheadStrideBonusLR() const;
  bool hasFreeFirstFootholdPerStride() const;
  std::int64_t strideVisionRadiusBonus() const;
  // Promised by the builder's perk text, but deliberately empty.
  ResourceBundle builderStartingResourceBonus() const;
  std::int64_t structureUpgradeLRDiscount() const { return 0; }
  std::int64_t structuredTileMaxLRBonus() const;
  std::int64_t homeBaseDefenseBonus() const;
  std::int64_t fortifiedAttackBonus() const;
  std::int64_t bonusSiegeAttrition() const;

  Json toJson() const;
  // Lenient: missing or null keys take their defaults (explorer, 0 XP, the
  // tier of the XP, 0 quests); a wrong type still fails.
  static PlaystyleMasteryState fromJson(const Json& j);

  bool operator==(const PlaystyleMasteryState&) const = default;

 private:
  bool unlocks(Playstyle style, std::int64_t fromTier) const { return playstyle == style && tier >= fromTier; }
};

}  // namespace tilora
