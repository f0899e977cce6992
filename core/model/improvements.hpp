#pragma once
// Structures of ordinary tiles and of the home base, their per-tier
// constants and the shared upgrade recipe.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/json.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class StructureCategory { economy };

template <>
struct EnumTraits<StructureCategory> {
  static constexpr std::string_view typeName = "StructureCategory";
  static constexpr RawValueCase<StructureCategory> cases[] = {{StructureCategory::economy, "Economy"}};
};

std::string_view id(StructureCategory category);

enum class RegionalImprovement { market, spring };

template <>
struct EnumTraits<RegionalImprovement> {
  static constexpr std::string_view typeName = "RegionalImprovement";
  static constexpr RawValueCase<RegionalImprovement> cases[] = {
      {RegionalImprovement::market, "Market"},
      {RegionalImprovement::spring, "Spring"},
  };
};

// Read through the older structure names; a name that maps to nothing
// reads as a market rather than failing the tile.
template <>
struct JsonCodec<RegionalImprovement> {
  static Json encode(RegionalImprovement improvement) { return std::string(rawValue(improvement)); }
  static RegionalImprovement decode(const Json& j);
};

std::string_view id(RegionalImprovement improvement);
std::string_view displayName(RegionalImprovement improvement);
StructureCategory category(RegionalImprovement improvement);
std::string_view description(RegionalImprovement improvement);
const ResourceBundle& resourceRequirement(RegionalImprovement improvement);
// Extra power the structure's tile may hold: 0, 2, 5 for tiers 1, 2, 3.
std::int64_t maxTileLRBonus(RegionalImprovement improvement, std::int64_t tier);

// Tiers below 1 read as tier 1 and above 3 as tier 3 throughout.
namespace regionalImprovement {
// Current names and the structure names of earlier versions, exact match.
std::optional<RegionalImprovement> fromLegacyRawValue(std::string_view text);
double marketYieldPerFriendlyNeighbor(std::int64_t tier);
std::int64_t marketVaultCapBonus(std::int64_t tier);
std::int64_t springTargetCount(std::int64_t tier);
// Each further improvement of the same kind costs more to build.
std::int64_t buildMinimumTileLR(std::int64_t existingOwnedCount);
std::int64_t buildStackCompressionCost(std::int64_t existingOwnedCount);
}  // namespace regionalImprovement

enum class HomeBaseImprovement { townHall, healthDepartment, civicChapter, scoutGuild, transitHub, synthWorkshop };

template <>
struct EnumTraits<HomeBaseImprovement> {
  static constexpr std::string_view typeName = "HomeBaseImprovement";
  static constexpr RawValueCase<HomeBaseImprovement> cases[] = {
      {HomeBaseImprovement::townHall, "Town Hall"},
      {HomeBaseImprovement::healthDepartment, "Health Department"},
      {HomeBaseImprovement::civicChapter, "Civic Chapter"},
      {HomeBaseImprovement::scoutGuild, "Scout Guild"},
      {HomeBaseImprovement::transitHub, "Transit Hub"},
      {HomeBaseImprovement::synthWorkshop, "Synth Workshop"},
  };
};

std::string_view id(HomeBaseImprovement improvement);
std::string_view displayName(HomeBaseImprovement improvement);
std::string_view systemImage(HomeBaseImprovement improvement);
// One-line effect of the building at that tier ("+1.0 LR/m Home · +10 Vault").
std::string tierEffectSummary(HomeBaseImprovement improvement, std::int64_t tier);

namespace homeBaseImprovement {
inline constexpr std::int64_t buildMinimumTileLR = 6;
inline constexpr std::int64_t buildStackCompressionCost = 5;
double townHallIncomeBonus(std::int64_t tier);
std::int64_t townHallVaultBonus(std::int64_t tier);
std::int64_t healthDeptHealIntervalTurns(std::int64_t tier);
std::int64_t healthDeptRespawnShieldBonus(std::int64_t tier);
std::int64_t civicChapterExtraTradeRoutes(std::int64_t tier);
std::int64_t scoutGuildVisionBonus(std::int64_t tier);
std::int64_t scoutGuildWalkRange(std::int64_t tier);
std::int64_t transitHubHopLimit(std::int64_t tier);
std::int64_t synthWorkshopSlotCount(std::int64_t tier);
}  // namespace homeBaseImprovement

// What raising any structure to tier 2 or 3 requires.
struct StructureUpgradeRecipe {
  std::int64_t targetTier = 0;
  std::int64_t requiredTileLR = 0;
  std::int64_t stackCompressionCost = 0;
  std::int64_t lrCost = 0;
  ResourceBundle resourceCost;

  // Tiers 2 and 3 only.
  static std::optional<StructureUpgradeRecipe> recipe(std::int64_t forTargetTier);

  Json toJson() const;
  // Every key is required.
  static StructureUpgradeRecipe fromJson(const Json& j);

  bool operator==(const StructureUpgradeRecipe&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::StructureUpgradeRecipe> {
  std::size_t operator()(const tilora::StructureUpgradeRecipe& recipe) const noexcept;
};
