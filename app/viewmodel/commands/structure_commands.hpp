#pragma once
// The inspector's build, unit, workshop and ability buttons, the credit
// shop's buttons and the respawn choices of a wiped-out player. Almost all
// are thin: read the tile they are given, compose the banner from display names,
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

  // Each tile operation acts on the tile it is given, whatever is selected.
  void buildImprovement(HexCoordinate at, RegionalImprovement improvement);
  void buildBaseImprovement(HexCoordinate at, HomeBaseImprovement improvement);
  void demolishStructure(HexCoordinate at);
  // Raises the own tile's structure one tier when the tile holds enough
  // power, with the construction cue and a banner naming the new cap.
  bool upgradeStructure(HexCoordinate at);
  // The next tier's recipe of the tile's structure; none without a structure
  // or at tier 3.
  static std::optional<StructureUpgradeRecipe> nextStructureUpgrade(const HexTile& tile);
  // "Market", "Town Hall"; empty without a structure.
  static std::string structureName(const HexTile& tile);
  void configureSynthWorkshop(const std::vector<TacticalResourceType>& resources);
  void activateShopBoost(const std::string& itemID);
  void unlockShopItem(const std::string& itemID, ShopUnlockMethod method);
  void equipShopCosmetic(ShopCosmeticSlot slot, const std::optional<std::string>& itemID);
  void trainUnit(HexCoordinate at, CombatUnitType type);
  void upgradeUnit(HexCoordinate at);
  void dismissUnit(HexCoordinate at);
  void useUnitAbility(HexCoordinate at, std::optional<HexCoordinate> target);
  void foundSettlerHub(HexCoordinate at);
  void establishFootstepFoothold(HexCoordinate at);
  void executeComebackRespawn(HexCoordinate at);
  void executeFreshFrontierRespawn(HexCoordinate at) { executeComebackRespawn(at); }
  void executeTrapFreeRespawn(HexCoordinate at);
  // Submits exactly `respawn`, the value the card checked.
  void respawnWipedPlayer(const LocalRule::RespawnWipedPlayer& respawn);

  bool canEstablishFootstepFoothold(HexCoordinate at);
  bool isPlayerWipedOut();

  static std::string slotName(ShopCosmeticSlot slot);

 private:
  // The tile there; a tile never stored reads as the wild tile it would be.
  HexTile tileAt(HexCoordinate at);

  CommandContext& context_;
  RangedCommands& ranged_;
};

}  // namespace tilora::app
