/*
 * Holds the balance figures of the combat units as pure functions of type and tier, together with
 * the display text, JSON form and hash of a stationed unit. The per-tier functions accept any tier
 * and treat values outside 1 to 3 as the nearest end, while the upgrade price exists for tiers 2
 * and 3 only. The effect summary repeats many figures as its own literals instead of calling the
 * functions, so a balance change has to be made in both places. The four JSON functions of the
 * unit state share one field table, and reading ends in the constructor that clamps the tier.
 */
#include "core/model/combat_unit.hpp"

#include <algorithm>
#include <initializer_list>

#include "core/base/json_fields.hpp"
#include "core/base/number_format.hpp"
#include "core/base/random.hpp"

namespace tilora {

namespace {

// Needs no prior clamping: tier 0 or -5 picks the first value and tier 9 the third.
template <class T>
T byTier(std::int64_t tier, T tier1, T tier2, T tier3) {
  if (tier <= 1) return tier1;
  if (tier == 2) return tier2;
  return tier3;
}

std::int64_t clampedTier(std::int64_t tier) { return std::clamp<std::int64_t>(tier, 1, 3); }

constexpr std::string_view middleDot = " \u00B7 ";
constexpr std::string_view enDash = "\u2013";

// Joins the pieces of a display text. (Appending also sidesteps a false
// -Wrestrict warning of GCC 12 on "literal" + std::string temporaries.)
std::string concat(std::initializer_list<std::string_view> parts) {
  // The views may point into temporaries made in the caller's argument list. Those live until the
  // calling expression ends, so the characters must be copied here and the views not kept.
  std::string out;
  for (auto part : parts) out += part;
  return out;
}

}  // namespace

std::string_view id(CombatUnitRole role) { return rawValue(role); }

std::string_view id(CombatUnitType type) { return rawValue(type); }
// Shown name and id are both the raw value, so rewording the raw value changes the display, the id
// and the hash of a unit together.
std::string_view displayName(CombatUnitType type) { return rawValue(type); }

CombatUnitRole role(CombatUnitType type) {
  switch (type) {
    case CombatUnitType::vanguard:
      return CombatUnitRole::melee;
    case CombatUnitType::archer:
      return CombatUnitRole::ranged;
    case CombatUnitType::medic:
    case CombatUnitType::siphon:
      return CombatUnitRole::support;
    case CombatUnitType::beam:
    case CombatUnitType::artillery:
      return CombatUnitRole::siege;
  }
  return CombatUnitRole::melee;
}

std::int64_t trainLRCost(CombatUnitType type) {
  switch (type) {
    case CombatUnitType::vanguard:
      return 4;
    case CombatUnitType::archer:
    case CombatUnitType::medic:
      return 5;
    case CombatUnitType::siphon:
      return 6;
    case CombatUnitType::beam:
    case CombatUnitType::artillery:
      return 7;
  }
  return 0;
}

std::optional<std::int64_t> upgradeLRCost(CombatUnitType type, std::int64_t toTier) {
  // With other tiers ruled out here, the branches below can read "not third" as tier 2. An archer
  // costs 7 for tier 2 and 10 for tier 3, while a request for tier 1 or 4 gives no price.
  if (toTier != 2 && toTier != 3) return std::nullopt;
  const bool third = toTier == 3;
  switch (type) {
    case CombatUnitType::vanguard:
      return third ? 9 : 6;
    case CombatUnitType::archer:
    case CombatUnitType::medic:
      return third ? 10 : 7;
    case CombatUnitType::siphon:
      return third ? 12 : 8;
    case CombatUnitType::beam:
    case CombatUnitType::artillery:
      return third ? 14 : 9;
  }
  return std::nullopt;
}

std::optional<TacticalResourceType> requiredTacticalResource(CombatUnitType type, std::int64_t forTier) {
  switch (type) {
    case CombatUnitType::vanguard:
    case CombatUnitType::medic:
      // These two types need hides only from tier 2 on, whereas the other types need their
      // resource at every tier. The tier is not clamped here: 0 needs nothing and 9 still needs
      // hides.
      if (forTier < 2) return std::nullopt;
      return TacticalResourceType::hides;
    case CombatUnitType::archer:
      return TacticalResourceType::timber;
    case CombatUnitType::siphon:
      return TacticalResourceType::hides;
    case CombatUnitType::beam:
    case CombatUnitType::artillery:
      return TacticalResourceType::ore;
  }
  return std::nullopt;
}

std::optional<std::string_view> activeAbilityName(CombatUnitType type) {
  switch (type) {
    case CombatUnitType::vanguard:
      return std::nullopt;
    case CombatUnitType::archer:
      return "Volley";
    case CombatUnitType::medic:
      return "Field Patch";
    case CombatUnitType::siphon:
      return "Leech Burst";
    case CombatUnitType::beam:
      return "Fire Beam";
    case CombatUnitType::artillery:
      return "Fire Mortar";
  }
  return std::nullopt;
}

// No value means no LR price, not that the ability is missing: beam and artillery have an ability
// name but end in the default branch. A new unit type would land there too, without a compiler
// warning.
std::optional<std::int64_t> activeAbilityLRCost(CombatUnitType type) {
  switch (type) {
    case CombatUnitType::archer:
      return 1;
    case CombatUnitType::medic:
    case CombatUnitType::siphon:
      return 2;
    default:
      return std::nullopt;
  }
}

std::string_view systemImage(CombatUnitType type) {
  switch (type) {
    case CombatUnitType::vanguard:
      return "shield.lefthalf.filled";
    case CombatUnitType::archer:
      return "scope";
    case CombatUnitType::medic:
      return "cross.fill";
    case CombatUnitType::siphon:
      return "arrow.down.circle.fill";
    case CombatUnitType::beam:
      return "sun.max.fill";
    case CombatUnitType::artillery:
      return "burst.fill";
  }
  return {};
}

bool halvesMineDamage(CombatUnitType type) { return type == CombatUnitType::vanguard; }
bool requiresHealthDepartment(CombatUnitType type) { return type == CombatUnitType::medic; }

// Tiers 1, 2 and 3 give a vanguard 1, 2 and 3, and other types get 0. The effect summary repeats
// these figures.
std::int64_t meleeAttackBonus(CombatUnitType type, std::int64_t tier) {
  return type == CombatUnitType::vanguard ? byTier<std::int64_t>(tier, 1, 2, 3) : 0;
}

std::int64_t meleeDefenseBonus(CombatUnitType type, std::int64_t tier) {
  return type == CombatUnitType::vanguard ? byTier<std::int64_t>(tier, 1, 1, 2) : 0;
}

// Shares the volley table, so changing the archer's damage also changes the medic's healing: 2, 3
// and 4 for tiers 1 to 3.
std::int64_t medicPatchAmount(CombatUnitType type, std::int64_t tier) { return archerVolleyDamage(type, tier); }
// The type is ignored here and in the two counts below, so these return a figure even for a unit
// without that ability. The caller has to check the type first.
std::int64_t archerVolleyDamage(CombatUnitType, std::int64_t tier) { return byTier<std::int64_t>(tier, 2, 3, 4); }
std::int64_t medicPassiveTargetCount(CombatUnitType, std::int64_t tier) { return clampedTier(tier); }
std::int64_t siphonTargetCount(CombatUnitType, std::int64_t tier) { return clampedTier(tier); }

std::vector<RangedAttackKind> unlockedRangedAttacks(CombatUnitType type, std::int64_t tier) {
  switch (type) {
    case CombatUnitType::archer:
      return {RangedAttackKind::archerVolley};
    case CombatUnitType::beam:
      // The exploding beam is added to the plain one and does not replace it, so a tier 3 beam
      // keeps both kinds.
      if (tier >= 3) return {RangedAttackKind::directionalBeam, RangedAttackKind::directionalBeamExplode};
      return {RangedAttackKind::directionalBeam};
    case CombatUnitType::artillery:
      return {RangedAttackKind::mortar};
    default:
      return {};
  }
}

// Searches the unlocked list instead of repeating its rules, so the two answers cannot drift
// apart.
bool unlocksRangedAttack(CombatUnitType type, RangedAttackKind kind, std::int64_t tier) {
  const auto kinds = unlockedRangedAttacks(type, tier);
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string tierEffectSummary(CombatUnitType type, std::int64_t tier) {
  const std::string_view dot = middleDot;
  const std::string_view dash = enDash;
  switch (type) {
    case CombatUnitType::vanguard:
      return concat({"+", formatInteger(byTier<std::int64_t>(tier, 1, 2, 3)), " ATK", dot, "+",
                     formatInteger(tier >= 3 ? 2 : 1), " DEF", dot, "Halves Mines"});
    case CombatUnitType::archer:
      return concat({"Volley ", formatInteger(byTier<std::int64_t>(tier, 2, 3, 4)), " DMG", dot, "Range 1", dash,
                     formatInteger(tier >= 3 ? 3 : 2), " (1 Reserve LR)"});
    case CombatUnitType::medic: {
      const std::int64_t n = clampedTier(tier);
      // At tier 1 this reads "+1 LR/m to 1 tile · Patch +2 LR", at tier 2 "+1 LR/m to 2 tiles ·
      // Patch +3 LR". The plural follows the clamped count, so tier 0 also says "1 tile".
      return concat({"+1 LR/m to ", formatInteger(n), " tile", n != 1 ? "s" : "", dot, "Patch +",
                     formatInteger(byTier<std::int64_t>(tier, 2, 3, 4)), " LR"});
    }
    case CombatUnitType::siphon:
      // The plural tests the raw tier, which agrees with the clamped count: below 2 the count is
      // 1, from 2 upwards it is 2 or 3.
      return concat({"Drains ", formatInteger(clampedTier(tier)), " hostile border", tier >= 2 ? "s" : "", "/m", dot,
                     "Leech Burst"});
    case CombatUnitType::beam:
      if (tier >= 3) return concat({"Ray 1", dash, "4 + 1 LR splash (Stack = Ammo)"});
      // The far end of the range grows by one per tier: 2, 3, and 4 in the tier 3 text above,
      // which also adds the splash.
      return concat({"Ray 1", dash, tier == 2 ? "3" : "2", " (Stack = Ammo)"});
    case CombatUnitType::artillery:
      if (tier >= 3) return concat({"Mortar 2", dash, "4 + 1 LR splash (Stack = Ammo)"});
      return concat({"Mortar 2", dash, tier == 2 ? "3" : "2", " (Stack = Ammo)"});
  }
  return {};
}

namespace combatUnitType {

std::optional<CombatUnitType> fromLegacyRawValue(std::string_view text) {
  // Current names are tried first, so an old name can never shadow a current one. "Lumber Camp"
  // becomes a beam, and an unknown text gives no type instead of a default.
  if (auto current = enumFromRawValue<CombatUnitType>(text)) return current;
  if (text == "Raider Outpost") return CombatUnitType::siphon;
  if (text == "Timber Mill" || text == "Lumber Camp") return CombatUnitType::beam;
  if (text == "Mine" || text == "Stoneworks") return CombatUnitType::artillery;
  return std::nullopt;
}

}  // namespace combatUnitType

// Clamps only at construction. The members are public, so a later assignment can store any tier,
// which the per-tier functions then bring back into range themselves.
CombatUnitState::CombatUnitState(CombatUnitType type_, std::int64_t tier_) : type(type_), tier(clampedTier(tier_)) {}

namespace {
// Describes the record once for both the Json tree and the streaming functions. A new member goes
// into this table, and into the constructor call in finish, which would otherwise drop the value
// read.
struct CombatUnitStateFields {
  using Record = CombatUnitState;
  static constexpr std::string_view typeName = "CombatUnitState";
  static constexpr auto fields = std::tuple{json_fields::required("type", &CombatUnitState::type),
                                            json_fields::optional("tier", &CombatUnitState::tier)};
  // The state has no default constructor, so reading needs a starting object. Its tier of 1
  // matches the documented result for a missing "tier".
  static CombatUnitState blank() { return CombatUnitState(CombatUnitType::vanguard); }
  // A stored tier is clamped.
  static CombatUnitState finish(CombatUnitState&& read) { return CombatUnitState(read.type, read.tier); }
};
}  // namespace

Json CombatUnitState::toJson() const { return json_fields::toJson<CombatUnitStateFields>(*this); }
CombatUnitState CombatUnitState::fromJson(const Json& j) { return json_fields::fromJson<CombatUnitStateFields>(j); }
void CombatUnitState::writeJson(JsonWriter& out) const { json_fields::write<CombatUnitStateFields>(out, *this); }
CombatUnitState CombatUnitState::readJson(JsonReader& in) { return json_fields::read<CombatUnitStateFields>(in); }

}  // namespace tilora

std::size_t std::hash<tilora::CombatUnitState>::operator()(const tilora::CombatUnitState& unit) const noexcept {
  // The type is hashed by its raw text, so reordering the enumerators leaves the hash alone. It is
  // mixed before the tier goes in and again afterwards, because tiers differ only in their lowest
  // bits.
  const std::uint64_t typeHash = std::hash<std::string_view>{}(tilora::rawValue(unit.type));
  return static_cast<std::size_t>(
      tilora::splitMix64(tilora::splitMix64(typeHash) ^ static_cast<std::uint64_t>(unit.tier)));
}
