// The card of a tile that is not one's own: the wild-tile bar (claim, grow
// the source, foothold, settler hub; respawn and Re-Pick Base once wiped
// out), the strike card of a rival or raider, the ally and troop cards, and
// the bookmark, report and block every card ends with.
#include <algorithm>

#include "app/screens/inspector/inspector_card.hpp"
#include "app/viewmodel/commands/ranged_commands.hpp"
#include "app/viewmodel/surface/ranged_surface.hpp"
#include "app/viewmodel/surface/structure_surface.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/engine/combat_odds.hpp"
#include "core/model/player_state.hpp"
#include "core/engine/troop_loan_rules.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app::inspector {
namespace {

// The name shown for a source tile: q 2 and r -1 give "Hex(2, -1)".
std::string hexName(HexCoordinate c) { return "Hex(" + std::to_string(c.q) + ", " + std::to_string(c.r) + ")"; }

// "Grow source": a source the rules find too weak to move onto the target,
// and a reserve to grow it from. Whether the reserve can pay is the rules'
// reading of the +1's cost.
void addGrowSource(const GameViewState& vm, const std::optional<HexTile>& source, HexCoordinate target,
                   InspectorSection section, std::vector<InspectorAction>& out) {
  // There are three ways to end without a button: no source, no offer from the rules, or a reserve
  // that cannot pay.
  if (!source) return;
  const std::optional<CommandOffer> offer =
      growSourceOffer(std::as_const(vm).engine(), localID(), source->coordinate(), target);
  if (!offer) return;
  InspectorAction a = makeAction("growSource", "Grow Source", section, InspectorOp::growSource);
  // The help line goes in before the offer is taken, so an accepted offer keeps it and a refused
  // one replaces it with the reason.
  a.note = hexName(source->coordinate()) + " has " + std::to_string(source->lr) + " LR";
  takesOffer(a, *offer);
  // Only a lack of LR hides the button. Any other refusal still adds it, greyed and with its
  // reason.
  if (a.refusal && std::holds_alternative<GameEngineError::InsufficientLR>(a.refusal->value())) return;
  out.push_back(std::move(a));
}

// One button per own neighbour that could start an attack or a loan.
void addSourcePicker(const GameViewState& vm, InspectorSection section, std::vector<InspectorAction>& out) {
  // The coordinate in the key keeps the buttons apart. No neighbour means no buttons, and the
  // caller chooses the section, as the strike and the troop cards share this picker.
  for (const HexTile& s : vm.tile().adjacentOwnedSourcesForSelectedTarget()) {
    InspectorAction a = makeAction("source-" + s.coordinate().id(), hexName(s.coordinate()) + " · " + std::to_string(s.lr) +
                                                                 " LR",
                             section, InspectorOp::chooseSource);
    a.at = s.coordinate();
    a.selected = vm.tile().isActiveAttackSource(s.coordinate());
    out.push_back(std::move(a));
  }
}

// One shot per own ranged unit that has this tile among its direct targets
// (the same rule as a drag from the unit onto the tile).
void addRangedShots(const GameViewState& vm, HexCoordinate target, std::vector<InspectorAction>& out) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  // This only bounds the search; whether a shot reaches is decided by the unit's own valid targets
  // below. A unit with a longer reach than 4 would be missed until this number grows with it.
  constexpr std::int64_t longestRange = 4;
  for (HexCoordinate c : target.hexesWithin(longestRange)) {
    const HexTile* t = engine.tiles().find(c);
    // A hex without a stored tile is passed over, and so is one without an owner, since an empty
    // owner never equals the player's id.
    if (!t || !t->combatUnit || t->ownership.ownerID() != localID() || c == target) continue;
    const auto spec = vm.ranged().directRangedSpec(c);
    if (!spec || !spec->validTargets.contains(target)) continue;
    InspectorAction shot = makeAction("ranged-" + c.id(),
                                      std::string(displayName(spec->kind)) + " from " + hexName(c),
                                      InspectorSection::strike, InspectorOp::rangedShot);
    shot.at = c;
    shot.arg = static_cast<int>(spec->kind);
    // The subject has to be set before the offer is taken, because a refusal is put into words at
    // that moment.
    shot.subject = RangedCommands::name(spec->kind);
    takesOffer(shot, directShotOffer(engine, localID(), c, target, spec->kind));
    out.push_back(std::move(shot));
  }
}

}  // namespace

void addWildActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  std::vector<InspectorAction>& out = card.actions;
  const HexCoordinate at = tile.coordinate();
  if (card.kind == InspectorTileKind::wildWipedOut) {
    // The way back first, once every tile is lost.
    InspectorAction respawn = makeAction("respawn", "Respawn Here", InspectorSection::bar, InspectorOp::respawn);
    // The respawn is checked as a local rule, so the action carries a rule and no command. A
    // refused one is still shown, with its reason.
    runsRule(engine, respawn, LocalRule::RespawnWipedPlayer{localID(), at});
    out.push_back(std::move(respawn));
    if (!vm.isLocalIsolatedSession()) {
      InspectorAction repick = makeAction("rePickBase", "Re-Pick Base", InspectorSection::bar, InspectorOp::rePickBase);
      repick.note = "Clears this device's player and starts fresh";
      out.push_back(std::move(repick));
    }
  } else {
    const std::optional<HexTile> source = vm.tile().activeAttackSourceForSelectedTarget();
    InspectorAction claim = makeAction("claim", "Claim", InspectorSection::bar, InspectorOp::claim);
    // Without a source the claim is still built, with an empty origin, and the rules decide
    // whether it can stand.
    const std::optional<HexCoordinate> from = source ? std::optional(source->coordinate()) : std::nullopt;
    runsCommand(engine, claim, GameAction::ClaimWildTile{localID(), from, at});
    if (claim.enabled && from) {
      // The preview counts LR leaving the source as a negative change, so the sign is turned: -3
      // reads "Moves 3 LR". The preview is read without a test, so an accepted claim has to carry
      // one.
      claim.note = "Moves " + std::to_string(-claim.preview->sourceLRChange) + " LR from " + hexName(*from);
    }
    out.push_back(std::move(claim));
    addGrowSource(vm, source, at, InspectorSection::bar, out);
  }
  // A hex walked through is stored by the walk; asking about one never
  // stored would store it.
  if (engine.tiles().find(at) && vm.structure().canEstablishFootstepFoothold(at.q, at.r)) {
    InspectorAction foothold = makeAction("foothold", "Foothold", InspectorSection::bar, InspectorOp::foothold);
    runsCommand(engine, foothold, GameAction::EstablishFootstepFoothold{localID(), at});
    out.push_back(std::move(foothold));
  }
  InspectorAction settle = makeAction("settle", "Settler Hub", InspectorSection::bar, InspectorOp::settle);
  // The cost is the help line of an accepted hub; a refusal writes its reason over it.
  settle.note = std::to_string(GameWorldEngine::settlerReserveLRCost) + " Reserve LR";
  runsCommand(engine, settle, GameAction::FoundSettlerHub{localID(), at});
  // Once wiped out only where the hub's own rule allows it.
  if (card.kind != InspectorTileKind::wildWipedOut || settle.enabled) out.push_back(std::move(settle));
}

void addRivalActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  std::vector<InspectorAction>& out = card.actions;
  const std::string owner = *tile.ownership.ownerID();
  const bool raider = card.kind == InspectorTileKind::raider;
  const std::optional<HexTile> source = vm.tile().activeAttackSourceForSelectedTarget();
  // One offer feeds the Attack button, the strike card and the question of war, so the three
  // cannot disagree within a build. Without a source it is asked with an empty origin.
  const CommandOffer offer = attackOffer(engine, localID(), source ? std::optional(source->coordinate()) : std::nullopt,
                                         tile.coordinate());
  // Whether war is declared first is the offer's: raiders are enemies already.
  const bool needsWar = offer.needsWar;

  InspectorAction attack = makeAction("attack", "Attack", InspectorSection::bar, InspectorOp::attack);
  // Without a command there is nothing to run, so the card uses its own words in place of the
  // rules' wording. The refusal is still kept on the action for those who read it.
  if (!offer.command) {
    refuse(attack, "Attack from an adjacent hex");
    attack.refusal = offer.check.refusal;
  } else {
    takesOffer(attack, offer);
    // War is mentioned only on an attack that may run; on a refused one the note already holds the
    // reason.
    if (attack.enabled && needsWar) attack.note = "Opens the declaration of war first";
  }
  out.push_back(std::move(attack));
  addGrowSource(vm, source, tile.coordinate(), InspectorSection::bar, out);
  if (!raider) {
    InspectorAction diplomacy = makeAction("diplomacy", "Diplomacy", InspectorSection::bar, InspectorOp::diplomacy);
    diplomacy.text = owner;
    out.push_back(std::move(diplomacy));
  }

  card.strike.shown = true;
  // The picker is added even when no source is active, since choosing one is what fills in the
  // strike card below.
  addSourcePicker(vm, InspectorSection::strike, out);
  if (source) {
    card.strike.source = source->coordinate();
    // The amount comes from the very command the Attack button sends, so the card shows what will
    // be committed.
    card.strike.committedLR = offer.command->as<GameAction::LaunchTacticalAttack>()->committedLR;
    // The odds and the Attack button are one reading: a refused attack shows
    // why, not its odds.
    const InspectorAction& read = *card.action("attack");
    if (!read.enabled) {
      card.strike.refusal = read.note;
    } else if (read.preview && read.preview->odds) {
      card.strike.oddsText = read.preview->odds->winPercentageText();
      card.strike.survivingEstimate = read.preview->odds->attackerSurvivingEstimate;
    }
  }
  addRangedShots(vm, tile.coordinate(), out);
  // A war of its own is offered only where the attack would have to open one, so the button is
  // gone once the owner is an enemy.
  if (!raider && needsWar) {
    InspectorAction war = makeAction("declareWar", "Declare War", InspectorSection::strike, InspectorOp::declareWar);
    war.text = owner;
    runsCommand(engine, war, GameAction::DeclareWar{localID(), owner});
    out.push_back(std::move(war));
  }
}

void addAllyActions(const GameViewState& vm, const HexTile& tile, const InspectorCardInputs& inputs, InspectorCard& card) {
  const GameWorldEngine& engine = std::as_const(vm).engine();
  std::vector<InspectorAction>& out = card.actions;
  const std::string owner = *tile.ownership.ownerID();
  const std::optional<HexTile> source = vm.tile().activeAttackSourceForSelectedTarget();

  if (mayReinforceAlly(engine, localID(), owner)) {
    InspectorAction grow = makeAction("growAlly", "Grow Ally", InspectorSection::ally, InspectorOp::growAlly);
    grow.note = source ? "Paid from " + hexName(source->coordinate()) : std::string("Paid from your Reserve");
    // An empty origin means the reserve pays, which is what the note above says; both follow from
    // the same `source`. The amount is a fixed 1 LR.
    const std::optional<HexCoordinate> from = source ? std::optional(source->coordinate()) : std::nullopt;
    runsCommand(engine, grow, GameAction::ReinforceAlly{localID(), tile.coordinate(), 1, from});
    out.push_back(std::move(grow));
  }

  // The whole loan block needs both the right to lend and an own tile next to this one. Recalls
  // are handled apart, further down, so a running loan can be ended without either.
  if (mayLendTroops(engine, localID(), owner) && !vm.tile().adjacentOwnedSourcesForSelectedTarget().empty()) {
    addSourcePicker(vm, InspectorSection::troop, out);
    // Without a chosen source nothing can be lent, so the most is 0 and the amount below becomes 0
    // as well.
    const std::int64_t most = source ? mostLendableLR(engine, source->coordinate(), tile.coordinate()) : 0;
    // The remembered amount is fitted to the current source, and with none remembered the most is
    // taken. If the most is 5, a remembered 8 becomes 5 and a 0 becomes 1. If the most is 0, the
    // lower bound drops to 0 too, because std::clamp needs its bounds in order.
    card.lendAmount = std::clamp<std::int64_t>(inputs.lendAmount.value_or(most), most > 0 ? 1 : 0, most);
    InspectorAction less = makeAction("lendLess", "−", InspectorSection::troop, InspectorOp::lendLess);
    // The test also covers an amount of 0. When the most is 1, both steps are greyed and only
    // "Lend 1 LR" is left to use.
    if (card.lendAmount <= 1) refuse(less, "A loan is at least 1 LR");
    InspectorAction more = makeAction("lendMore", "+", InspectorSection::troop, InspectorOp::lendMore);
    if (card.lendAmount >= most) refuse(more, "At most " + std::to_string(most) + " LR: the source keeps 1");
    InspectorAction lend = makeAction("lend", "Lend " + std::to_string(card.lendAmount) + " LR", InspectorSection::troop,
                                InspectorOp::lend);
    lend.arg = static_cast<int>(card.lendAmount);
    if (!source) {
      refuse(lend, "Lend from an adjacent tile with 2+ LR");
    } else {
      runsCommand(engine, lend,
                  GameAction::LendAlliedTroops{localID(), source->coordinate(), tile.coordinate(), card.lendAmount});
    }
    // The order here is the order in the card's list: minus, the loan, then plus.
    out.push_back(std::move(less));
    out.push_back(std::move(lend));
    out.push_back(std::move(more));
  }

  for (const AlliedTroopLoan& loan : engine.alliedTroopLoans()) {
    // A loan shows on the tile at either end of it, the one it came from and the one it went to.
    if (loan.sourceCoordinate() != tile.coordinate() && loan.targetCoordinate() != tile.coordinate()) continue;
    const bool lender = loan.lenderID() == localID();
    // Loans between two other parties are skipped. The lender recalls and the borrower returns,
    // but both run the same command; only the title differs.
    if (!lender && loan.borrowerID() != localID()) continue;
    InspectorAction recall = makeAction("recall-" + loan.id(),
                                  (lender ? "Recall " : "Return ") + std::to_string(loan.loanedLR) + " LR",
                                  InspectorSection::troop, InspectorOp::recall);
    recall.text = loan.id();
    runsCommand(engine, recall, GameAction::RecallAlliedTroops{localID(), loan.id()});
    out.push_back(std::move(recall));
  }

  InspectorAction diplomacy = makeAction("diplomacy", "Diplomacy", InspectorSection::bar, InspectorOp::diplomacy);
  diplomacy.text = owner;
  out.push_back(std::move(diplomacy));
}

void addTileActions(const GameViewState& vm, const HexTile& tile, InspectorCard& card) {
  std::vector<InspectorAction>& out = card.actions;
  const HexCoordinate at = tile.coordinate();
  // A bookmark that exists always keeps its button, even where a new one would not be allowed, so
  // it can be taken off again.
  const bool marked = vm.bookmark(at).has_value();
  if (marked || vm.tile().canBookmark(at)) {
    out.push_back(makeAction("bookmark", marked ? "Unbookmark" : "Bookmark", InspectorSection::tile, InspectorOp::bookmark));
  }
  // Server and identity actions stay out of isolated sessions.
  if (vm.isLocalIsolatedSession()) return;
  const std::optional<std::string> owner = tile.ownership.ownerID();
  // A report is about someone else's tile, never the player's own.
  if (owner != localID()) out.push_back(makeAction("report", "Report", InspectorSection::tile, InspectorOp::report));
  // Blocking needs a person behind the tile, so wild tiles, raiders and computer factions get no
  // button.
  if (owner && isOtherHuman(std::as_const(vm).engine(), *owner)) {
    InspectorAction block = makeAction("block", "Block Player", InspectorSection::tile, InspectorOp::block);
    block.text = *owner;
    out.push_back(std::move(block));
  }
}

}  // namespace tilora::app::inspector
