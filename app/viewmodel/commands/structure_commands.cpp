// Structure, unit, workshop, shop and respawn commands (see structure_commands.hpp).
#include "app/viewmodel/commands/structure_commands.hpp"

#include <algorithm>

#include "core/model/terrain_biome.hpp"

namespace tilora::app {
namespace {

// Turns a button press on a tile, the workshop or the shop into one command for the local player,
// with the banner text that goes with it. Tiles are read as copies through `tileAt`, so names and
// tiers taken before a command stay usable after it. Most calls end in `performEngineAction`; a
// structure upgrade dispatches by itself because its banner needs the tier that results, and the
// wiped player's respawn submits a rule and carries out its own follow-up steps. Calls that settle
// or respawn the player classify the visible geography again as a later step. This banner is
// shared by both kinds of respawn.
const char* const respawnBanner = "Respawned · +5 LR · 60m shield";

std::string unitName(CombatUnitType type) { return std::string(rawValue(type)); }

}  // namespace

std::string StructureCommands::slotName(ShopCosmeticSlot slot) {
  switch (slot) {
    case ShopCosmeticSlot::islandTheme: return "Island Theme";
    case ShopCosmeticSlot::walkTrail: return "Walk Trail";
    case ShopCosmeticSlot::territoryBorder: return "Territory Border";
    case ShopCosmeticSlot::unitVariant: return "Unit Variant";
  }
  return "";
}

// Returns a copy rather than a pointer, so callers can hold it across an action that changes the
// engine's tiles.
HexTile StructureCommands::tileAt(HexCoordinate at) {
  const HexTile* tile = context_.engine().tiles().find(at);
  return tile ? *tile : HexTile::generateWildTile(at);
}

void StructureCommands::buildImprovement(HexCoordinate at, RegionalImprovement improvement) {
  context_.performEngineAction(GameAction::BuildImprovement{CommandContext::localPlayerID(), at, improvement},
                               "Built " + std::string(rawValue(improvement)) + " (Tier 1)");
}

void StructureCommands::buildBaseImprovement(HexCoordinate at, HomeBaseImprovement improvement) {
  context_.performEngineAction(
      GameAction::BuildBaseImprovement{CommandContext::localPlayerID(), at, improvement},
      "Built " + std::string(rawValue(improvement)) + " on Home Base");
}

// The name is read before the action, while the structure still stands. A regional improvement
// comes before a base improvement, the same order as in `structureName`, and a tile with neither
// sends no action.
void StructureCommands::demolishStructure(HexCoordinate at) {
  const HexTile tile = tileAt(at);
  std::string name;
  if (tile.improvement) {
    name = rawValue(*tile.improvement);
  } else if (tile.isHomeBase && tile.baseImprovement) {
    name = rawValue(*tile.baseImprovement);
  } else {
    return;
  }
  context_.performEngineAction(GameAction::DemolishStructure{CommandContext::localPlayerID(), at},
                               "Demolished " + name);
}

std::optional<StructureUpgradeRecipe> StructureCommands::nextStructureUpgrade(const HexTile& tile) {
  // A base improvement counts only on a home base tile.
  if (!tile.improvement && !(tile.isHomeBase && tile.baseImprovement)) return std::nullopt;
  if (tile.structureTier >= 3) return std::nullopt;
  // Tier 1 asks for the recipe of tier 2, and tier 2 for that of tier 3.
  return StructureUpgradeRecipe::recipe(tile.structureTier + 1);
}

std::string StructureCommands::structureName(const HexTile& tile) {
  if (tile.improvement) return std::string(displayName(*tile.improvement));
  if (tile.isHomeBase && tile.baseImprovement) return std::string(displayName(*tile.baseImprovement));
  return "";
}

// Checks the power locally first, so a tile that is too small gets a banner with the exact amount:
// with 10 required, a tile at 9 is refused here and one at 10 goes on to the dispatch. Returns
// true only after the dispatch has accepted the upgrade.
bool StructureCommands::upgradeStructure(HexCoordinate at) {
  const HexTile tile = tileAt(at);
  const auto recipe = nextStructureUpgrade(tile);
  const std::string name = structureName(tile);
  // Without a recipe (no structure, tier 3, not one's own) the rules refuse
  // with their own words.
  if (recipe && tile.lr < recipe->requiredTileLR) {
    context_.showErrorBanner("Grow tile to " + std::to_string(recipe->requiredTileLR) + "+ LR to upgrade " + name);
    context_.failureCue();
    return false;
  }
  // The construction haptic comes before the dispatch, so a refusal is felt as this cue followed
  // by the failure cue.
  context_.host().haptics().triggerConstruction();
  const GameAction upgrade(GameAction::UpgradeStructure{CommandContext::localPlayerID(), at});
  // The banner is left empty because the new tier is read from the engine only after the dispatch.
  if (!context_.dispatchOptimisticAction(upgrade, "")) {
    context_.failureCue();
    return false;
  }
  const HexTile* upgraded = context_.engine().tiles().find(at);
  // Falls back to the old tier plus one if the tile can't be found; `tile` is the copy from before
  // the upgrade.
  const std::int64_t tier = upgraded ? upgraded->structureTier : tile.structureTier + 1;
  // The banner names the tier's own cap; the tile's cap also counts the
  // player's tile limit on top of the tier's bonus.
  const std::int64_t cap = HexTile::maxTileLRCapacity(tier);
  context_.showStatusBanner("Upgraded " + name + " to Tier " + std::to_string(tier) + " (Cap " +
                            std::to_string(cap) + " LR)!");
  return true;
}

void StructureCommands::configureSynthWorkshop(const std::vector<TacticalResourceType>& resources) {
  // One slot is the default, also when no home base is among the owned tiles. A home base of tier
  // 2 or higher gives two.
  std::size_t slots = 1;
  for (const HexTile& tile : context_.engine().ownedTiles(CommandContext::localPlayerID())) {
    if (tile.isHomeBase) {
      slots = tile.structureTier >= 2 ? 2 : 1;
      break;
    }
  }
  std::vector<TacticalResourceType> kept;
  for (TacticalResourceType resource : resources) {
    // Slots are counted on what was kept, so a duplicate uses none: A, A, B with two slots keeps A
    // and B, and with one slot keeps A.
    if (kept.size() >= slots) break;
    if (std::find(kept.begin(), kept.end(), resource) == kept.end()) kept.push_back(resource);
  }
  std::string names;
  for (TacticalResourceType resource : kept) names += (names.empty() ? "" : " + ") + std::string(rawValue(resource));
  // An empty choice is submitted as well, with "None" in the banner.
  context_.performEngineAction(GameAction::ConfigureSynthWorkshop{CommandContext::localPlayerID(), kept},
                               "Synth Workshop: " + (names.empty() ? std::string("None") : names));
}

void StructureCommands::activateShopBoost(const std::string& itemID) {
  // The catalog entry only serves the banner. An unknown ID gets a general word and is still
  // submitted, which leaves the decision to the rules.
  const auto item = ShopCatalog::item(itemID);
  context_.performEngineAction(GameAction::ActivateShopBoost{CommandContext::localPlayerID(), itemID},
                               "Activated " + (item ? item->title : std::string("Boost")));
}

void StructureCommands::unlockShopItem(const std::string& itemID, ShopUnlockMethod method) {
  const auto item = ShopCatalog::item(itemID);
  context_.performEngineAction(GameAction::UnlockShopItem{CommandContext::localPlayerID(), itemID, method},
                               "Unlocked " + (item ? item->title : std::string("Item")));
}

void StructureCommands::equipShopCosmetic(ShopCosmeticSlot slot, const std::optional<std::string>& itemID) {
  // Without an item ID the action carries an empty choice, and the banner names the slot instead,
  // as in "Reset Walk Trail".
  const auto item = itemID ? ShopCatalog::item(*itemID) : std::nullopt;
  context_.performEngineAction(GameAction::EquipShopCosmetic{CommandContext::localPlayerID(), slot, itemID},
                               item ? "Equipped " + item->title : "Reset " + slotName(slot));
}

void StructureCommands::trainUnit(HexCoordinate at, CombatUnitType type) {
  context_.performEngineAction(GameAction::TrainUnit{CommandContext::localPlayerID(), at, type},
                               "Trained " + unitName(type));
}

void StructureCommands::upgradeUnit(HexCoordinate at) {
  const HexTile tile = tileAt(at);
  if (!tile.combatUnit) return;
  // Refers into the local copy of the tile, so it stays valid while the action runs.
  const CombatUnitState& unit = *tile.combatUnit;
  // The tier in the banner stops at 3: a unit of tier 2 reads T3, and so does one already at 3.
  context_.performEngineAction(GameAction::UpgradeUnit{CommandContext::localPlayerID(), at},
                               "Upgraded " + unitName(unit.type) + " to T" +
                                   std::to_string(std::min<std::int64_t>(unit.tier + 1, 3)));
}

void StructureCommands::dismissUnit(HexCoordinate at) {
  const HexTile tile = tileAt(at);
  if (!tile.combatUnit) return;
  context_.performEngineAction(GameAction::DismissUnit{CommandContext::localPlayerID(), at},
                               "Dismissed " + unitName(tile.combatUnit->type));
}

// Without a target, archer, beam and artillery open an aim and return, so no action is sent from
// here. The other types, and a call that brings a target, go on to `UseUnitAbility`.
void StructureCommands::useUnitAbility(HexCoordinate at, std::optional<HexCoordinate> target) {
  const HexTile tile = tileAt(at);
  if (!tile.combatUnit) return;
  const CombatUnitState& unit = *tile.combatUnit;
  if (!target) {
    switch (unit.type) {
      case CombatUnitType::archer: ranged_.beginRangedTargeting(RangedAttackKind::archerVolley, at, 0); return;
      // Tiers 1 and 2 aim the plain beam; from tier 3 the exploding one is used.
      case CombatUnitType::beam:
        ranged_.beginRangedTargeting(
            unit.tier < 3 ? RangedAttackKind::directionalBeam : RangedAttackKind::directionalBeamExplode, at,
            std::nullopt);
        return;
      case CombatUnitType::artillery:
        ranged_.beginRangedTargeting(RangedAttackKind::mortar, at, std::nullopt);
        return;
      // The types that need no aim go on to the action below, with an empty target.
      default: break;
    }
  }
  std::string ability;
  switch (unit.type) {
    case CombatUnitType::vanguard: ability = "Vanguard Ability"; break;
    case CombatUnitType::archer: ability = "Volley"; break;
    case CombatUnitType::medic: ability = "Field Patch"; break;
    case CombatUnitType::siphon: ability = "Leech Burst"; break;
    case CombatUnitType::beam: ability = "Fire Beam"; break;
    case CombatUnitType::artillery: ability = "Fire Mortar"; break;
  }
  context_.performEngineAction(GameAction::UseUnitAbility{CommandContext::localPlayerID(), at, target},
                               "Used " + ability);
}

void StructureCommands::foundSettlerHub(HexCoordinate at) {
  // The biome name is worked out as an argument, so it comes from the tile as it was before the
  // action.
  context_.performEngineAction(GameAction::FoundSettlerHub{CommandContext::localPlayerID(), at},
                               "Settled " + std::string(shortName(tileAt(at).biome)));
  // Runs after the action whatever its result, since the result is not read here.
  context_.core().classifyVisibleTilesGeography();
}

void StructureCommands::establishFootstepFoothold(HexCoordinate at) {
  context_.performEngineAction(GameAction::EstablishFootstepFoothold{CommandContext::localPlayerID(), at},
                               "👣 Established Foothold at " + at.description() + "! (+1 LR)");
  context_.core().classifyVisibleTilesGeography();
}

void StructureCommands::executeComebackRespawn(HexCoordinate at) {
  context_.performEngineAction(GameAction::ComebackRespawn{CommandContext::localPlayerID(), at}, respawnBanner);
  context_.core().classifyVisibleTilesGeography();
}

void StructureCommands::executeTrapFreeRespawn(HexCoordinate at) {
  respawnWipedPlayer(LocalRule::RespawnWipedPlayer{CommandContext::localPlayerID(), at});
}

// The world is changed first, and selection, mode, save and sync follow only on acceptance. A
// refusal returns before them, so the current selection stays as it was.
void StructureCommands::respawnWipedPlayer(const LocalRule::RespawnWipedPlayer& respawn) {
  ViewCoreHost& core = context_.core();
  const HexCoordinate at = respawn.at;
  context_.host().haptics().triggerReinforce();
  const RuleOutcome outcome = context_.submitRule(respawn);
  if (!outcome.accepted()) {
    // A refusal can come without a reason, and then no banner is shown.
    if (outcome.refusal) context_.showErrorBanner(outcome.refusal->description());
    return;
  }
  // Clears an error left by an earlier attempt, so it does not stand beside the success banner.
  core.setErrorBanner(std::nullopt);
  context_.showStatusBanner(respawnBanner);
  core.setSelectedCoordinate(at);
  const HexTile* tile = context_.engine().tiles().find(at);
  // A respawn tile with 2 LR or more opens ready for a command; with 1 LR, or if it can't be
  // found, it opens for inspection.
  if (tile && tile->lr >= 2) {
    core.enterCommandReady(at);
  } else {
    core.enterInspecting(at);
  }
  core.bumpStateVersion();
  context_.saveWorldSnapshot();
  core.classifyVisibleTilesGeography();
  // Comes last, after the respawned world has been saved locally.
  if (!context_.isIsolatedSession()) core.syncPlacedHomeBaseToServer();
}

bool StructureCommands::canEstablishFootstepFoothold(HexCoordinate at) {
  return context_.engine().canEstablishFootstepFoothold(CommandContext::localPlayerID(), at);
}

bool StructureCommands::isPlayerWipedOut() {
  // Owning no tiles is not enough: a player who has yet to place a home base owns none either and
  // must not be offered a respawn.
  return context_.engine().hasPlacedHomeBase() && context_.engine().ownedTiles(CommandContext::localPlayerID()).empty();
}

}  // namespace tilora::app
