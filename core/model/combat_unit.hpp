#pragma once
// Unit types with their per-type and per-tier figures, and the unit
// stationed on a tile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora {

enum class CombatUnitRole { melee, ranged, support, siege };

template <>
struct EnumTraits<CombatUnitRole> {
  static constexpr std::string_view typeName = "CombatUnitRole";
  static constexpr RawValueCase<CombatUnitRole> cases[] = {
      {CombatUnitRole::melee, "Melee"},
      {CombatUnitRole::ranged, "Ranged"},
      {CombatUnitRole::support, "Support"},
      {CombatUnitRole::siege, "Siege"},
  };
};

std::string_view id(CombatUnitRole role);

enum class CombatUnitType { vanguard, archer, medic, siphon, beam, artillery };

template <>
struct EnumTraits<CombatUnitType> {
  static constexpr std::string_view typeName = "CombatUnitType";
  static constexpr RawValueCase<CombatUnitType> cases[] = {
      {CombatUnitType::vanguard, "Vanguard"}, {CombatUnitType::archer, "Archer"},
      {CombatUnitType::medic, "Medic"},       {CombatUnitType::siphon, "Siphon"},
      {CombatUnitType::beam, "Beam"},         {CombatUnitType::artillery, "Artillery"},
  };
};

std::string_view id(CombatUnitType type);
std::string_view displayName(CombatUnitType type);
CombatUnitRole role(CombatUnitType type);
// Reserve LR paid to train the unit (tier 1).
std::int64_t trainLRCost(CombatUnitType type);
// Only tiers 2 and 3 have a price.
std::optional<std::int64_t> upgradeLRCost(CombatUnitType type, std::int64_t toTier);
std::optional<TacticalResourceType> requiredTacticalResource(CombatUnitType type, std::int64_t forTier);
std::optional<std::string_view> activeAbilityName(CombatUnitType type);
std::optional<std::int64_t> activeAbilityLRCost(CombatUnitType type);
std::string_view systemImage(CombatUnitType type);
bool halvesMineDamage(CombatUnitType type);
bool requiresHealthDepartment(CombatUnitType type);

// Tiers below 1 behave as tier 1 and above 3 as tier 3.
std::int64_t meleeAttackBonus(CombatUnitType type, std::int64_t tier);
std::int64_t meleeDefenseBonus(CombatUnitType type, std::int64_t tier);
std::int64_t medicPatchAmount(CombatUnitType type, std::int64_t tier);
std::int64_t archerVolleyDamage(CombatUnitType type, std::int64_t tier);
std::int64_t medicPassiveTargetCount(CombatUnitType type, std::int64_t tier);
std::int64_t siphonTargetCount(CombatUnitType type, std::int64_t tier);
std::vector<RangedAttackKind> unlockedRangedAttacks(CombatUnitType type, std::int64_t tier);
bool unlocksRangedAttack(CombatUnitType type, RangedAttackKind kind, std::int64_t tier);
// One-line effect of the unit at that tier ("Volley 2 DMG · Range 1–2 (1 Reserve LR)").
std::string tierEffectSummary(CombatUnitType type, std::int64_t tier);

namespace combatUnitType {
// Current names and the names older saves used, exact match.
std::optional<CombatUnitType> fromLegacyRawValue(std::string_view text);
}  // namespace combatUnitType

// The unit stationed on a tile.
struct CombatUnitState {
  CombatUnitType type = CombatUnitType::vanguard;
  std::int64_t tier = 1;

  // The tier is clamped into 1...3.
  CombatUnitState(CombatUnitType type_, std::int64_t tier_ = 1);

  Json toJson() const;
  // "tier" may be missing (tier 1); a stored tier is clamped.
  static CombatUnitState fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static CombatUnitState readJson(JsonReader& in);

  bool operator==(const CombatUnitState&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::CombatUnitState> {
  std::size_t operator()(const tilora::CombatUnitState& unit) const noexcept;
};
