/*
 * Answers what a structure gives, costs and says, by lookup from its kind, its tier or the number
 * already owned, and keeps no changing state. Per-tier values go through byTier, so a tier outside
 * 1 to 3 still gets an answer, while the upgrade recipe is strict and has one only for 2 and 3.
 * tierEffectSummary builds its text from the same per-tier functions, so the text follows the
 * constants. Stored improvements are decoded through fromLegacyRawValue, which folds older names
 * onto the current kinds.
 */
#include "core/model/improvements.hpp"

#include <initializer_list>

#include "core/base/number_format.hpp"
#include "core/base/random.hpp"

namespace tilora {

namespace {

// Picks the tier-1, tier-2 or tier-3 value; out-of-range tiers take the
// nearest end of the table.
template <class T>
T byTier(std::int64_t tier, T tier1, T tier2, T tier3) {
  // Tiers 0 and -4 stop here with tier1, and 7 falls through to tier3. A caller that must refuse a
  // bad tier has to check it itself.
  if (tier <= 1) return tier1;
  if (tier == 2) return tier2;
  return tier3;
}

// Joins the pieces of a display text. (Appending also sidesteps a false
// -Wrestrict warning of GCC 12 on "literal" + std::string temporaries.)
std::string concatParts(std::initializer_list<std::string_view> parts) {
  // The pieces are only views; out copies their characters, so the result does not depend on
  // temporary strings in the argument list outliving the call.
  std::string out;
  for (auto part : parts) out += part;
  return out;
}

}  // namespace

std::string_view id(StructureCategory category) { return rawValue(category); }

RegionalImprovement JsonCodec<RegionalImprovement>::decode(const Json& j) {
  // This check comes first because get_ref needs a value that holds a string.
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  // The older name is not remembered: "Windmill" reads as market and encodes again as "Market".
  return regionalImprovement::fromLegacyRawValue(j.get_ref<const std::string&>()).value_or(RegionalImprovement::market);
}

std::string_view id(RegionalImprovement improvement) { return rawValue(improvement); }
std::string_view displayName(RegionalImprovement improvement) { return rawValue(improvement); }
// The answer ignores the kind, so a kind outside the economy would need a real switch here.
StructureCategory category(RegionalImprovement) { return StructureCategory::economy; }

// The numbers in these texts are literals that repeat marketYieldPerFriendlyNeighbor,
// marketVaultCapBonus and springTargetCount. A change to those tables must be made here too.
std::string_view description(RegionalImprovement improvement) {
  switch (improvement) {
    case RegionalImprovement::market:
      return "+1/+1.5/+2 Reserve LR/m per adjacent friendly hex & +10/+15/+20 Reserve vault cap. Anchors Trade "
             "Routes.";
    case RegionalImprovement::spring:
      return "Bubbles +1 LR/m onto adjacent friendly stacks below cap (T1: 2, T2: 4, T3: 6 lowest neighbors).";
  }
  return {};
}

const ResourceBundle& resourceRequirement(RegionalImprovement) { return ResourceBundle::zero(); }

// The kind is ignored, so a market and a spring of the same tier get the same bonus.
std::int64_t maxTileLRBonus(RegionalImprovement, std::int64_t tier) { return byTier<std::int64_t>(tier, 0, 2, 5); }

namespace regionalImprovement {

// Only market has older names. Returning nullopt leaves the fallback to the caller; the JSON
// decoder picks market.
std::optional<RegionalImprovement> fromLegacyRawValue(std::string_view text) {
  if (text == "Market" || text == "Windmill" || text == "Hydroelectric Dam" || text == "Trading Post" ||
      text == "Trade Hub") {
    return RegionalImprovement::market;
  }
  if (text == "Spring") return RegionalImprovement::spring;
  return std::nullopt;
}

double marketYieldPerFriendlyNeighbor(std::int64_t tier) { return byTier(tier, 1.0, 1.5, 2.0); }
std::int64_t marketVaultCapBonus(std::int64_t tier) { return byTier<std::int64_t>(tier, 10, 15, 20); }
std::int64_t springTargetCount(std::int64_t tier) { return byTier<std::int64_t>(tier, 2, 4, 6); }

// The count is taken before the new structure is added: the first needs 6, the second 8, the third
// and later ones 10. A negative count reads as none.
std::int64_t buildMinimumTileLR(std::int64_t existingOwnedCount) {
  if (existingOwnedCount <= 0) return 6;
  if (existingOwnedCount == 1) return 8;
  return 10;
}

// Stays one below buildMinimumTileLR for the same count (5 of 6, 7 of 8, 9 of 10), so the two
// tables should change together if that gap is to hold.
std::int64_t buildStackCompressionCost(std::int64_t existingOwnedCount) {
  if (existingOwnedCount <= 0) return 5;
  if (existingOwnedCount == 1) return 7;
  return 9;
}

}  // namespace regionalImprovement

std::string_view id(HomeBaseImprovement improvement) { return rawValue(improvement); }
std::string_view displayName(HomeBaseImprovement improvement) { return rawValue(improvement); }

std::string_view systemImage(HomeBaseImprovement improvement) {
  switch (improvement) {
    case HomeBaseImprovement::townHall:
      return "building.columns.fill";
    case HomeBaseImprovement::healthDepartment:
      return "cross.case.fill";
    case HomeBaseImprovement::civicChapter:
      return "person.3.fill";
    case HomeBaseImprovement::scoutGuild:
      return "binoculars.fill";
    case HomeBaseImprovement::transitHub:
      return "arrow.triangle.branch";
    case HomeBaseImprovement::synthWorkshop:
      return "wrench.and.screwdriver.fill";
  }
  return {};
}

namespace homeBaseImprovement {

double townHallIncomeBonus(std::int64_t tier) { return byTier(tier, 0.5, 1.0, 1.5); }
std::int64_t townHallVaultBonus(std::int64_t tier) { return byTier<std::int64_t>(tier, 5, 10, 15); }
// Falls as the tier rises, unlike the tables around it, since a shorter interval heals more often.
// It is never 0.
std::int64_t healthDeptHealIntervalTurns(std::int64_t tier) { return byTier<std::int64_t>(tier, 3, 2, 1); }
std::int64_t healthDeptRespawnShieldBonus(std::int64_t tier) { return byTier<std::int64_t>(tier, 1, 2, 3); }
// Tiers 2 and 3 give the same 2 routes, so the last upgrade adds nothing here.
std::int64_t civicChapterExtraTradeRoutes(std::int64_t tier) { return byTier<std::int64_t>(tier, 1, 2, 2); }
// The gain comes only at tier 3; tier 2 still gives 1.
std::int64_t scoutGuildVisionBonus(std::int64_t tier) { return byTier<std::int64_t>(tier, 1, 1, 2); }
std::int64_t scoutGuildWalkRange(std::int64_t tier) { return byTier<std::int64_t>(tier, 10, 20, 30); }
std::int64_t transitHubHopLimit(std::int64_t tier) { return byTier<std::int64_t>(tier, 2, 3, 4); }
std::int64_t synthWorkshopSlotCount(std::int64_t tier) { return byTier<std::int64_t>(tier, 1, 2, 2); }

}  // namespace homeBaseImprovement

std::string tierEffectSummary(HomeBaseImprovement improvement, std::int64_t tier) {
  using namespace homeBaseImprovement;
  // Chosen from the tier, not from the printed count. It fits because civicChapterExtraTradeRoutes
  // and synthWorkshopSlotCount both give 1 at tier 1 and 2 above it; a change to either table must
  // keep that or adjust this test.
  const std::string_view plural = tier >= 2 ? "s" : "";
  switch (improvement) {
    case HomeBaseImprovement::townHall:
      return concatParts({"+", formatFixed(townHallIncomeBonus(tier), 1), " LR/m Home \u00B7 +",
                          formatInteger(townHallVaultBonus(tier)), " Vault"});
    case HomeBaseImprovement::healthDepartment:
      return concatParts({"Heals +1 LR/", formatInteger(healthDeptHealIntervalTurns(tier)), "m \u00B7 +",
                          formatInteger(healthDeptRespawnShieldBonus(tier)), " Shield"});
    case HomeBaseImprovement::civicChapter:
      // The trust part is fixed text, the same at each tier; only the slot count and its plural
      // vary.
      return concatParts(
          {"+1 Trust \u00B7 +", formatInteger(civicChapterExtraTradeRoutes(tier)), " Trade slot", plural});
    case HomeBaseImprovement::scoutGuild:
      return concatParts({"+", formatInteger(scoutGuildVisionBonus(tier)), " Vision \u00B7 +1 LR Walk (",
                          formatInteger(scoutGuildWalkRange(tier)), "h)"});
    case HomeBaseImprovement::transitHub:
      return concatParts({"Relay LR up to ", formatInteger(transitHubHopLimit(tier)), " hops"});
    case HomeBaseImprovement::synthWorkshop:
      return concatParts({"Supplies ", formatInteger(synthWorkshopSlotCount(tier)), " missing resource", plural});
  }
  return {};
}

std::optional<StructureUpgradeRecipe> StructureUpgradeRecipe::recipe(std::int64_t forTargetTier) {
  // Unlike byTier, nothing is clamped: 1 and 4 both give nullopt, so callers must test the result
  // before using it.
  switch (forTargetTier) {
    case 2:
      // Filled by position: target tier 2, 10 required on the tile, compression cost 9, no LR
      // cost, no resources. Reordering the struct's integer fields would silently change what
      // these numbers mean.
      return StructureUpgradeRecipe{2, 10, 9, 0, ResourceBundle::zero()};
    case 3:
      return StructureUpgradeRecipe{3, 12, 11, 0, ResourceBundle::zero()};
    default:
      return std::nullopt;
  }
}

Json StructureUpgradeRecipe::toJson() const {
  Json out = Json::object();
  json::put(out, "targetTier", targetTier);
  json::put(out, "requiredTileLR", requiredTileLR);
  json::put(out, "stackCompressionCost", stackCompressionCost);
  json::put(out, "lrCost", lrCost);
  json::put(out, "resourceCost", resourceCost);
  return out;
}

StructureUpgradeRecipe StructureUpgradeRecipe::fromJson(const Json& j) {
  json::requireObject(j, "StructureUpgradeRecipe");
  // Also positional, so the keys must stay in the struct's field order. A braced list is evaluated
  // left to right, so the keys are looked up in that order.
  return {json::require<std::int64_t>(j, "targetTier"), json::require<std::int64_t>(j, "requiredTileLR"),
          json::require<std::int64_t>(j, "stackCompressionCost"), json::require<std::int64_t>(j, "lrCost"),
          json::require<ResourceBundle>(j, "resourceCost")};
}

}  // namespace tilora

std::size_t std::hash<tilora::StructureUpgradeRecipe>::operator()(
    const tilora::StructureUpgradeRecipe& recipe) const noexcept {
  // Each step mixes the running hash before the next field is XORed in, so the same numbers in
  // different fields normally hash differently. Feed only fields that operator== compares, or
  // equal recipes could get different hashes.
  auto feed = [](std::uint64_t h, std::uint64_t v) { return tilora::splitMix64(h ^ v); };
  std::uint64_t h = 0;
  h = feed(h, static_cast<std::uint64_t>(recipe.targetTier));
  h = feed(h, static_cast<std::uint64_t>(recipe.requiredTileLR));
  h = feed(h, static_cast<std::uint64_t>(recipe.stackCompressionCost));
  h = feed(h, static_cast<std::uint64_t>(recipe.lrCost));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(recipe.resourceCost));
  return static_cast<std::size_t>(h);
}
