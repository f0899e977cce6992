// The card of one's own tile: Grow and the two drawer tabs in the bar, the
// structure card (build, upgrade, demolish), the workshop, the unit card
// (train, upgrade, dismiss, ability, aim, siphon direction), the hive
// pulses, the trade offer and the home-base move.
#include <algorithm>

#include "app/screens/inspector/inspector_card.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"
#include "app/viewmodel/commands/structure_commands.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/engine/local_relation.hpp"
#include "core/model/player_state.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app::inspector {
namespace {

void refuseIf(InspectorAction& a, const std::optional<std::string>& refusal) {
  if (refusal) refuse(a, *refusal);
}

void addStructureCard(const GameViewState& vm, const HexTile& tile, std::vector<InspectorAction>& out) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  if (tile.isHomeBase && !tile.baseImprovement) {
    for (HomeBaseImprovement b : allCases<HomeBaseImprovement>()) {
      InspectorAction a = makeAction("buildBase-" + keyName(displayName(b)), "Build " + std::string(displayName(b)),
                               InspectorSection::structure, InspectorOp::buildBase);
      a.arg = static_cast<int>(b);
      a.note = tierEffectSummary(b, 1);
      a.subject = displayName(b);
      runsCommand(engine, a, GameAction::BuildBaseImprovement{localID(), tile.coordinate(), b});
      out.push_back(std::move(a));
    }
  } else if (!tile.isHomeBase && !tile.improvement) {
    for (RegionalImprovement i : allCases<RegionalImprovement>()) {
      InspectorAction a = makeAction("build-" + keyName(displayName(i)), "Build " + std::string(displayName(i)),
                               InspectorSection::structure, InspectorOp::buildImprovement);
      a.arg = static_cast<int>(i);
      a.note = std::string(description(i));
      a.subject = displayName(i);
      runsCommand(engine, a, GameAction::BuildImprovement{localID(), tile.coordinate(), i});
      out.push_back(std::move(a));
    }
  }
  if (!tile.hasAnyStructure()) return;
  const std::string name = StructureCommands::structureName(tile);
  if (const auto recipe = StructureCommands::nextStructureUpgrade(tile)) {
    InspectorAction a = makeAction("upgradeStructure", "Upgrade " + name + " to Tier " + std::to_string(recipe->targetTier),
                             InspectorSection::structure, InspectorOp::upgradeStructure);
    a.note = "Uses " + std::to_string(recipe->stackCompressionCost) + " LR of the tile";
    a.subject = name;
    runsCommand(engine, a, GameAction::UpgradeStructure{localID(), tile.coordinate()});
    out.push_back(std::move(a));
  }
  InspectorAction demolish = makeAction("demolish", "Demolish " + name, InspectorSection::structure, InspectorOp::demolish);
  demolish.note = "No LR is refunded";
  runsCommand(engine, demolish, GameAction::DemolishStructure{localID(), tile.coordinate()});
  out.push_back(std::move(demolish));
}

void addWorkshopCard(const GameViewState& vm, const HexTile& tile, InspectorCard& card) {
  if (!tile.isHomeBase || tile.baseImprovement != HomeBaseImprovement::synthWorkshop) return;
  const GameWorldEngine& engine = std::as_const(vm).engine();
  const std::vector<TacticalResourceType> chosen = vm.localPlayer().synthResources;
  const std::vector<TacticalResourceType> supplied = engine.resolvedSynthResources(localID());
  const std::int64_t slots = engine.synthesizedTacticalSlotCount(localID());
  std::string names;
  for (TacticalResourceType r : chosen) names += (names.empty() ? "" : " + ") + std::string(displayName(r));
  card.workshopLine = "Synth Workshop: " + (names.empty() ? std::string("None") : names);
  for (TacticalResourceType r : allCases<TacticalResourceType>()) {
    InspectorAction a = makeAction("workshop-" + keyName(displayName(r)), std::string(displayName(r)),
                             InspectorSection::workshop, InspectorOp::workshopToggle);
    a.arg = static_cast<int>(r);
    a.selected = std::find(chosen.begin(), chosen.end(), r) != chosen.end();
    const bool supplies = std::find(supplied.begin(), supplied.end(), r) != supplied.end();
    a.note = tile.isUnderSiege ? "Supplies nothing while the Home Base is besieged"
             : supplies        ? "Supplies 1 missing resource"
                               : std::to_string(slots) + (slots == 1 ? " slot" : " slots");
    runsCommand(engine, a,
                GameAction::ConfigureSynthWorkshop{localID(), engine.synthWorkshopChoiceToggling(r, localID())});
    card.actions.push_back(std::move(a));
  }
}

// The shot a ranged unit's aim fires, or none for a unit without one.
std::optional<RangedAttackKind> aimKind(const CombatUnitState& unit) {
  switch (unit.type) {
    case CombatUnitType::archer: return RangedAttackKind::archerVolley;
    case CombatUnitType::beam:
      return unit.tier < 3 ? RangedAttackKind::directionalBeam : RangedAttackKind::directionalBeamExplode;
    case CombatUnitType::artillery: return RangedAttackKind::mortar;
    default: return std::nullopt;
  }
}

// The aim opens on a unit that could fire now, as the core offers it.
void checkAim(const GameWorldEngine& engine, const HexTile& tile, RangedAttackKind kind, InspectorAction& a) {
  a.subject = RangedCommands::name(kind);
  takesOffer(a, aimOffer(engine, localID(), tile.coordinate(), kind));
}

void addUnitCard(const GameViewState& vm, const HexTile& tile, std::vector<InspectorAction>& out) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  if (!tile.combatUnit) {
    for (CombatUnitType u : allCases<CombatUnitType>()) {
      InspectorAction a = makeAction("train-" + keyName(displayName(u)), "Train " + std::string(displayName(u)),
                               InspectorSection::unit, InspectorOp::train);
      a.arg = static_cast<int>(u);
      a.note = tierEffectSummary(u, 1) + " · " + std::to_string(trainLRCost(u)) + " Reserve LR";
      a.subject = displayName(u);
      runsCommand(engine, a, GameAction::TrainUnit{localID(), tile.coordinate(), u});
      out.push_back(std::move(a));
    }
    return;
  }
  const CombatUnitState& unit = *tile.combatUnit;
  const std::string name(displayName(unit.type));
  if (unit.tier < 3) {
    InspectorAction a = makeAction("upgradeUnit", "Upgrade " + name + " to T" + std::to_string(unit.tier + 1),
                             InspectorSection::unit, InspectorOp::upgradeUnit);
    a.note = std::to_string(upgradeLRCost(unit.type, unit.tier + 1).value_or(0)) + " Reserve LR";
    a.subject = name;
    runsCommand(engine, a, GameAction::UpgradeUnit{localID(), tile.coordinate()});
    out.push_back(std::move(a));
  }
  // The rules have no Vanguard ability: no button for it.
  if (const auto ability = activeAbilityName(unit.type)) {
    InspectorAction a = makeAction("ability", std::string(*ability), InspectorSection::unit, InspectorOp::ability);
    if (const auto kind = aimKind(unit)) {
      checkAim(engine, tile, *kind, a);
    } else {
      runsCommand(engine, a, GameAction::UseUnitAbility{localID(), tile.coordinate(), std::nullopt});
    }
    out.push_back(std::move(a));
  }
  if (const auto& aim = vm.activeRangedTargeting(); aim && aim->source == tile.coordinate()) {
    out.push_back(makeAction("cancelAim", "Cancel Aim", InspectorSection::unit, InspectorOp::cancelAim));
  }
  if (unit.type == CombatUnitType::siphon) {
    for (const HexDirection& d : HexCoordinate::directions()) {
      InspectorAction a = makeAction("siphon-" + std::string(d.name), std::string(d.name), InspectorSection::unit,
                               InspectorOp::siphon);
      a.text = std::string(d.name);
      a.selected = tile.siphonPreferredDirection == a.text;
      runsCommand(engine, a, GameAction::ActivateSiphon{localID(), tile.coordinate(), a.text});
      out.push_back(std::move(a));
    }
  }
  InspectorAction dismiss = makeAction("dismissUnit", "Dismiss " + name, InspectorSection::unit, InspectorOp::dismissUnit);
  runsCommand(engine, dismiss, GameAction::DismissUnit{localID(), tile.coordinate()});
  out.push_back(std::move(dismiss));
}

void addHivePulses(const GameViewState& vm, const HexTile& tile, std::vector<InspectorAction>& out) {
  for (HivePulseVariant v : allCases<HivePulseVariant>()) {
    InspectorAction a = makeAction("hive-" + keyName(displayName(v)), std::string(displayName(v)), InspectorSection::abilities,
                             InspectorOp::hivePulse);
    a.arg = static_cast<int>(v);
    a.note = std::string(summaryDescription(v));
    runsCommand(std::as_const(vm).engine(), a, GameAction::TriggerHivePulse{localID(), tile.coordinate(), v});
    out.push_back(std::move(a));
  }
}

// A border tile may go in trade to a faction next to it whenever the rules
// would take an offer of this tile alone to it (not the home, not besieged,
// not the last tile, not at war). Raiders get no diplomacy.
void addTradeCard(const GameViewState& vm, const HexTile& tile, std::vector<InspectorAction>& out) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  std::vector<std::string> offered;
  for (const HexDirection& d : HexCoordinate::directions()) {
    const HexCoordinate n(tile.coordinate().q + d.dq, tile.coordinate().r + d.dr);
    const HexTile* neighbour = engine.tiles().find(n);
    if (!neighbour) continue;
    const std::optional<std::string> owner = neighbour->ownership.ownerID();
    if (!owner || *owner == localID() || isRaiderOwner(engine, *owner)) continue;
    if (std::find(offered.begin(), offered.end(), *owner) != offered.end()) continue;
    offered.push_back(*owner);
    const GameAction offer = GameAction::ProposeTileTrade{localID(), *owner, tile.coordinate(), std::nullopt, {}, {}};
    if (!checkCommand(engine, offer).accepted()) continue;
    InspectorAction a = makeAction("trade-" + *owner, "Offer in Trade to " + vm.effectiveDisplayName(*owner),
                             InspectorSection::trade, InspectorOp::trade);
    a.text = *owner;
    out.push_back(std::move(a));
  }
}

}  // namespace

void addOwnActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  std::vector<InspectorAction>& out = card.actions;
  InspectorAction grow = makeAction("grow", "Grow", InspectorSection::bar, InspectorOp::grow);
  grow.note = "Tap or hold to pour +1 LR";
  runsCommand(engine, grow, GameAction::ReinforceTile{localID(), tile.coordinate(), 1});
  out.push_back(std::move(grow));
  // The tutorial's and the key guide's words: "Build" and "Units".
  out.push_back(makeAction("build", "Build", InspectorSection::bar, InspectorOp::openBuild));
  out.push_back(makeAction("units", "Units", InspectorSection::bar, InspectorOp::openUnits));
  addStructureCard(vm, tile, out);
  addWorkshopCard(vm, tile, card);
  addUnitCard(vm, tile, out);
  addHivePulses(vm, tile, out);
  addTradeCard(vm, tile, out);
  // Moving the home is an identity action of the live world only.
  if (vm.isLocalIsolatedSession()) return;
  const std::optional<CommandOffer> relocation =
      relocationOffer(engine, localID(), tile.coordinate(), vm.localPlayer().isPrivacySafeHomeBase);
  if (!relocation) return;
  InspectorAction move = makeAction("relocate", "Move Home Base Here", InspectorSection::tile, InspectorOp::relocate);
  move.note = "7-day cooldown";
  // The cooldown is this device's to keep; the move itself is the rules'.
  if (!vm.safety().canRelocateHomeBase()) {
    refuseIf(move, "Home Base Relocation on cooldown: " + vm.safety().formattedRemainingRelocationCooldown() + " remaining.");
  } else {
    takesOffer(move, *relocation);
  }
  out.push_back(std::move(move));
}

}  // namespace tilora::app::inspector
