// Local refusals of builds, training and unit upgrades (see command_readiness.hpp).
#include "app/viewmodel/commands/command_readiness.hpp"

namespace tilora::app::readiness {

// Tells from the tile, the player's holdings and the reserve whether a build, a training or an
// upgrade would be refused, and words the reason for display. An empty optional means that none of
// the tests here found an obstacle. Each check returns at the first failing test, so the order of
// the tests decides which reason the player reads. Nothing is changed on the way: engine and tile
// are const, and the reserve comes from the caller.
std::int64_t improvementBuildMinimumLR(const GameWorldEngine& engine, RegionalImprovement improvement,
                                       const std::string& player) {
  // The threshold follows how many of this improvement the player already owns, so it has to be
  // asked again after each build.
  return regionalImprovement::buildMinimumTileLR(engine.ownedStructureCount(improvement, player));
}

std::optional<std::string> improvementBuildRefusal(const GameWorldEngine& engine, const HexTile& tile,
                                                   RegionalImprovement improvement, const std::string& player) {
  // Tested before the LR, because growing the tile would not help while its slot is taken.
  if (tile.improvement) return "Tile already has a " + std::string(displayName(*tile.improvement));
  const std::int64_t need = improvementBuildMinimumLR(engine, improvement, player);
  // Reaching the threshold is enough: with a need of 50, a tile at 49 is refused and one at 50
  // passes.
  if (tile.lr < need) {
    return "Grow tile to " + std::to_string(need) + "+ LR to build " + std::string(displayName(improvement));
  }
  return std::nullopt;
}

std::optional<std::string> baseBuildRefusal(const HexTile& tile, HomeBaseImprovement building) {
  if (tile.baseImprovement) return "Home Base already hosts " + std::string(displayName(*tile.baseImprovement));
  // Unlike the regional threshold, this one is fixed and ignores what the player owns.
  if (tile.lr < homeBaseImprovement::buildMinimumTileLR) {
    return "Grow Home Base to " + std::to_string(homeBaseImprovement::buildMinimumTileLR) + "+ LR to build " +
           std::string(displayName(building));
  }
  return std::nullopt;
}

std::optional<std::string> trainRefusal(const GameWorldEngine& engine, const HexTile& tile, CombatUnitType unit,
                                        std::int64_t reserve, const std::string& player) {
  const std::string name(displayName(unit));
  if (tile.combatUnit) return "This tile already stations a " + std::string(displayName(tile.combatUnit->type));
  if (requiresHealthDepartment(unit) && !engine.hasHomeBaseBuilding(HomeBaseImprovement::healthDepartment, player)) {
    return std::string("Requires a Health Department on your Home Base");
  }
  // Asked for tier 1, the tier of a newly trained unit. A unit that needs no resource yields an
  // empty optional and skips the test.
  if (auto resource = requiredTacticalResource(unit, 1); resource && !engine.hasTacticalResource(*resource, player)) {
    return "Requires " + std::string(displayName(*resource)) + " to train " + name;
  }
  const std::int64_t count = engine.ownedUnitCount(player);
  const std::int64_t cap = engine.unitCap(player);
  // At the cap is already too many: 4 units under a cap of 4 are refused with "(4/4)". The
  // comparison also holds if the count is above the cap.
  if (count >= cap) return "Unit cap reached (" + std::to_string(count) + "/" + std::to_string(cap) + ")";
  // A reserve equal to the cost passes.
  if (reserve < trainLRCost(unit)) {
    return "Need " + std::to_string(trainLRCost(unit)) + " Reserve LR to train " + name;
  }
  return std::nullopt;
}

std::optional<std::string> unitUpgradeRefusal(const GameWorldEngine& engine, const HexTile& tile,
                                              std::int64_t reserve, const std::string& player) {
  // Has to come first, as the next line dereferences the unit.
  if (!tile.combatUnit) return std::string("No unit on this tile");
  const CombatUnitState& unit = *tile.combatUnit;
  // Past this test toTier is at most 3.
  if (unit.tier >= 3) return std::string(displayName(unit.type)) + " is at Tier 3";
  const std::int64_t toTier = unit.tier + 1;
  const std::string name(displayName(unit.type));
  // The resource belongs to the tier being reached, so a tier 1 unit is checked against the needs
  // of tier 2.
  if (auto resource = requiredTacticalResource(unit.type, toTier);
      resource && !engine.hasTacticalResource(*resource, player)) {
    return "Requires " + std::string(displayName(*resource)) + " to upgrade " + name;
  }
  // A tier without a listed cost counts as 0, so any reserve that is not negative then passes.
  const std::int64_t cost = upgradeLRCost(unit.type, toTier).value_or(0);
  if (reserve < cost) return "Need " + std::to_string(cost) + " Reserve LR to upgrade " + name;
  return std::nullopt;
}

}  // namespace tilora::app::readiness
