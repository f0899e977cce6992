#pragma once
// The inspector's build, unit, workshop and ability buttons, the credit
// shop's buttons and the respawn choices of a wiped-out player. Almost all
// are thin: read the selected tile, compose the banner from display names,
// build one action and hand it to `performEngineAction`. A ranged unit's
// ability opens an aim instead; the trap-free respawn is a rule outside the
// action table, run against a pre-command snapshot so a refusal restores the
// world, and writes nothing to the backend inside an isolated session.
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/commands/command_context.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"
#include "core/model/shop_catalog.hpp"
#include "core/model/shop_unlock_method.hpp"

namespace tilora::app {

class StructureCommands {
 public:
  StructureCommands(CommandContext& context, RangedCommands& ranged) : context_(context), ranged_(ranged) {}

  void buildImprovementOnSelectedTile(RegionalImprovement improvement);
  void buildBaseImprovementOnSelectedTile(HomeBaseImprovement improvement);
  void demolishStructureOnSelectedTile();
  // Raises the selected own tile's structure one tier when the tile holds
  // enough power, with the construction cue and a banner naming the new cap.
  bool upgradeStructureOnSelectedTile();
  // The next tier's recipe of the tile's structure; none without a structure
  // or at tier 3.
  static std::optional<StructureUpgradeRecipe> nextStructureUpgrade(const HexTile& tile);
  // "Market", "Town Hall"; empty without a structure.
  static std::string structureName(const HexTile& tile);
  void configureSynthWorkshop(const std::vector<TacticalResourceType>& resources);
  void activateShopBoost(const std::string& itemID);
  void unlockShopItem(const std::string& itemID, ShopUnlockMethod method);
  void equipShopCosmetic(ShopCosmeticSlot slot, const std::optional<std::string>& itemID);
  void trainUnitOnSelectedTile(CombatUnitType type);
  void upgradeUnitOnSelectedTile();
  void dismissUnitOnSelectedTile();
  void useUnitAbilityOnSelectedTile(std::optional<HexCoordinate> target);
  void foundSettlerHubOnSelectedTile();
  void establishFootstepFoothold(HexCoordinate at);
  void establishFootstepFootholdOnSelectedTile();
  void executeComebackRespawn(HexCoordinate at);
  void executeFreshFrontierRespawn(HexCoordinate at) { executeComebackRespawn(at); }
  void executeTrapFreeRespawn(HexCoordinate at);

  bool canAffordSettler();
  bool canEstablishFootstepFoothold(HexCoordinate at);
  bool canAffordFootstepFoothold();
  bool isPlayerWipedOut();

  static std::string slotName(ShopCosmeticSlot slot);

 private:
  // The selected coordinate and its tile, when one is selected.
  std::optional<std::pair<HexCoordinate, HexTile>> selected();

  CommandContext& context_;
  RangedCommands& ranged_;
};

}  // namespace tilora::app
