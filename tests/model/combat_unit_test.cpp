/*
 * Pins down the figures, texts and unlocks of the combat units by type and tier, then the stored
 * form of a single unit. Tiers run from 1 to 3, and the tests keep probing outside that range:
 * per-tier figures and unit states pull a stray tier back to the nearest end, while upgrade prices
 * give no value. Old unit names are read by a separate function and are refused by the normal
 * decoding.
 */
#include "core/model/combat_unit.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using T = CombatUnitType;

TEST(CombatUnitTypeTest, PerTypeTable) {
  EXPECT_EQ(allCases<CombatUnitType>(),
            (std::vector{T::vanguard, T::archer, T::medic, T::siphon, T::beam, T::artillery}));
  // The columns are the type, its role, the cost to train, and the costs to upgrade to tier 2 and
  // to tier 3.
  const std::tuple<T, CombatUnitRole, int, int, int> rows[] = {
      {T::vanguard, CombatUnitRole::melee, 4, 6, 9}, {T::archer, CombatUnitRole::ranged, 5, 7, 10},
      {T::medic, CombatUnitRole::support, 5, 7, 10}, {T::siphon, CombatUnitRole::support, 6, 8, 12},
      {T::beam, CombatUnitRole::siege, 7, 9, 14},    {T::artillery, CombatUnitRole::siege, 7, 9, 14},
  };
  for (const auto& [type, unitRole, train, up2, up3] : rows) {
    SCOPED_TRACE(std::string(rawValue(type)));
    EXPECT_EQ(role(type), unitRole);
    EXPECT_EQ(trainLRCost(type), train);
    EXPECT_EQ(upgradeLRCost(type, 2), up2);
    EXPECT_EQ(upgradeLRCost(type, 3), up3);
    // The price is looked up by the tier being reached. Tier 1 comes with training and there is no
    // tier 4, so neither has an upgrade price.
    EXPECT_EQ(upgradeLRCost(type, 1), std::nullopt);
    EXPECT_EQ(upgradeLRCost(type, 4), std::nullopt);
  }
  EXPECT_EQ(activeAbilityName(T::vanguard), std::nullopt);
  EXPECT_EQ(activeAbilityName(T::siphon), "Leech Burst");
  EXPECT_EQ(activeAbilityLRCost(T::medic), 2);
  EXPECT_EQ(activeAbilityLRCost(T::beam), std::nullopt);
  EXPECT_EQ(systemImage(T::vanguard), "shield.lefthalf.filled");
  EXPECT_TRUE(halvesMineDamage(T::vanguard));
  EXPECT_FALSE(halvesMineDamage(T::medic));
  EXPECT_TRUE(requiresHealthDepartment(T::medic));
  EXPECT_FALSE(requiresHealthDepartment(T::siphon));
}

TEST(CombatUnitTypeTest, TacticalResources) {
  // Vanguard and medic need no resource at tier 1 and hides from tier 2 on. Archer and siphon
  // already need theirs at tier 1.
  EXPECT_EQ(requiredTacticalResource(T::vanguard, 1), std::nullopt);
  EXPECT_EQ(requiredTacticalResource(T::medic, 1), std::nullopt);
  EXPECT_EQ(requiredTacticalResource(T::vanguard, 2), TacticalResourceType::hides);
  EXPECT_EQ(requiredTacticalResource(T::medic, 3), TacticalResourceType::hides);
  EXPECT_EQ(requiredTacticalResource(T::archer, 1), TacticalResourceType::timber);
  EXPECT_EQ(requiredTacticalResource(T::siphon, 1), TacticalResourceType::hides);
  EXPECT_EQ(requiredTacticalResource(T::artillery, 3), TacticalResourceType::ore);
}

TEST(CombatUnitTypeTest, PerTierFigures) {
  // Tier 5 counts as 3, giving +3. In the same way tiers 0 and -4 below count as 1, and 8 counts
  // as 3. A type without the ability gets 0, as the archer does for melee.
  EXPECT_EQ(meleeAttackBonus(T::vanguard, 5), 3);
  EXPECT_EQ(meleeAttackBonus(T::archer, 5), 0);
  EXPECT_EQ(meleeDefenseBonus(T::vanguard, 2), 1);
  EXPECT_EQ(meleeDefenseBonus(T::vanguard, 3), 2);
  EXPECT_EQ(meleeDefenseBonus(T::beam, 3), 0);
  EXPECT_EQ(archerVolleyDamage(T::archer, 0), 2);
  EXPECT_EQ(medicPatchAmount(T::medic, 2), 3);
  EXPECT_EQ(medicPassiveTargetCount(T::medic, -4), 1);
  EXPECT_EQ(siphonTargetCount(T::siphon, 8), 3);
}

TEST(CombatUnitTypeTest, RangedAttacks) {
  EXPECT_FALSE(unlocksRangedAttack(T::beam, RangedAttackKind::directionalBeamExplode, 2));
  EXPECT_TRUE(unlocksRangedAttack(T::beam, RangedAttackKind::directionalBeamExplode, 3));
  // The higher attack adds to the plain beam and does not replace it; the list is compared in this
  // order.
  EXPECT_EQ(unlockedRangedAttacks(T::beam, 3),
            (std::vector{RangedAttackKind::directionalBeam, RangedAttackKind::directionalBeamExplode}));
  EXPECT_TRUE(unlocksRangedAttack(T::artillery, RangedAttackKind::mortar, 1));
  for (T type : {T::vanguard, T::medic, T::siphon}) {
    // Goes through the kinds the enum lists, so a newly added ranged kind is checked for these
    // three types as well.
    for (RangedAttackKind kind : allCases<RangedAttackKind>()) EXPECT_FALSE(unlocksRangedAttack(type, kind, 3));
  }
}

TEST(CombatUnitTypeTest, TierEffectSummaries) {
  // The summaries follow the figures tested above: vanguard defence stays at +1 for tier 2 while
  // attack rises to +2. Medic tier 0 gives the tier 1 text, and artillery tier 5 shows the tier
  // pulled back to 3. The escapes are a middle dot and an en dash, and both must match exactly.
  const std::tuple<T, std::int64_t, const char*> cases[] = {
      {T::vanguard, 1, "+1 ATK \u00B7 +1 DEF \u00B7 Halves Mines"},
      {T::vanguard, 2, "+2 ATK \u00B7 +1 DEF \u00B7 Halves Mines"},
      {T::vanguard, 3, "+3 ATK \u00B7 +2 DEF \u00B7 Halves Mines"},
      {T::archer, 1, "Volley 2 DMG \u00B7 Range 1\u20132 (1 Reserve LR)"},
      {T::archer, 3, "Volley 4 DMG \u00B7 Range 1\u20133 (1 Reserve LR)"},
      {T::medic, 1, "+1 LR/m to 1 tile \u00B7 Patch +2 LR"},
      {T::medic, 2, "+1 LR/m to 2 tiles \u00B7 Patch +3 LR"},
      {T::medic, 0, "+1 LR/m to 1 tile \u00B7 Patch +2 LR"},
      {T::siphon, 1, "Drains 1 hostile border/m \u00B7 Leech Burst"},
      {T::siphon, 3, "Drains 3 hostile borders/m \u00B7 Leech Burst"},
      {T::beam, 1, "Ray 1\u20132 (Stack = Ammo)"},
      {T::beam, 2, "Ray 1\u20133 (Stack = Ammo)"},
      {T::beam, 3, "Ray 1\u20134 + 1 LR splash (Stack = Ammo)"},
      {T::artillery, 1, "Mortar 2\u20132 (Stack = Ammo)"},
      {T::artillery, 5, "Mortar 2\u20134 + 1 LR splash (Stack = Ammo)"},
  };
  for (const auto& [type, tier, text] : cases) {
    EXPECT_EQ(tierEffectSummary(type, tier), text) << rawValue(type) << " " << tier;
  }
}

TEST(CombatUnitTypeTest, LegacyNames) {
  // Several old names lead to one type, and current names such as "Vanguard" are taken too. Case
  // matters: "Mine" gives artillery, while "mine" gives nothing.
  const std::pair<const char*, std::optional<T>> cases[] = {
      {"Vanguard", T::vanguard}, {"Raider Outpost", T::siphon}, {"Timber Mill", T::beam}, {"Lumber Camp", T::beam},
      {"Mine", T::artillery},    {"Stoneworks", T::artillery},  {"mine", std::nullopt},   {"Market", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(combatUnitType::fromLegacyRawValue(text), expected) << text;
  // The normal lookup does not know the old names, so data that may hold them has to go through
  // fromLegacyRawValue.
  EXPECT_EQ(enumFromRawValue<CombatUnitType>("Timber Mill"), std::nullopt);
}

TEST(CombatUnitStateTest, TierIsClamped) {
  // The constructor itself limits the tier, so a state built with 7 holds 3, and one built with 0
  // or -2 holds 1.
  EXPECT_EQ(CombatUnitState(T::beam, 7).tier, 3);
  EXPECT_EQ(CombatUnitState(T::beam, 0).tier, 1);
  EXPECT_EQ(CombatUnitState(T::beam, -2).tier, 1);
}

TEST(CombatUnitStateTest, Json) {
  // A missing tier reads as 1 and a tier of 9 becomes 3, so a bad tier number does not lose the
  // unit. The type gets no such help: wrong case, an old name or no type at all throws.
  EXPECT_EQ(CombatUnitState::fromJson(Json::parse(R"({"type":"Archer"})")), CombatUnitState(T::archer, 1));
  EXPECT_EQ(CombatUnitState::fromJson(Json::parse(R"({"type":"Archer","tier":9})")), CombatUnitState(T::archer, 3));
  EXPECT_THROW(CombatUnitState::fromJson(Json::parse(R"({"type":"archer"})")), JsonDecodingError);
  EXPECT_THROW(CombatUnitState::fromJson(Json::parse(R"({"type":"Timber Mill"})")), JsonDecodingError);
  EXPECT_THROW(CombatUnitState::fromJson(Json::parse(R"({"tier":2})")), JsonDecodingError);
  EXPECT_EQ(CombatUnitState(T::archer, 2).toJson(), Json::parse(R"({"type":"Archer","tier":2})"));
}

}  // namespace
}  // namespace tilora
