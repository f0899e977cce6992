// The card's words for the rules' refusals; see inspector_reasons.hpp.
#include "app/screens/inspector/inspector_reasons.hpp"

#include "app/screens/inspector/inspector_card.hpp"
#include "app/ui/count_text.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app::inspector {
namespace {

using E = GameEngineError;

std::string n(std::int64_t value) { return std::to_string(value); }

// The header's own siege badge, so the greyed Grow and the badge read alike.
const std::string& siegeBadge() {
  static const std::string text = [] {
    HexTile besieged = HexTile::generateWildTile(HexCoordinate(0, 0));
    besieged.isUnderSiege = true;
    return besieged.siegeBadgeText().value_or("");
  }();
  return text;
}

std::string shielded(const E::TargetTileIsProtectedByShield& e) {
  return "Shielded: " + turnCountText(e.remainingTurns);
}

// The texts of one action kind; none where the rules' sentence stands.
std::optional<std::string> cardText(const E::Case& c, const InspectorAction& a) {
  const auto* sourceLR = std::get_if<E::InsufficientSourceTileLR>(&c);
  const auto* reserve = std::get_if<E::InsufficientLR>(&c);
  switch (a.op) {
    case InspectorOp::grow:
    case InspectorOp::growSource:
      if (std::holds_alternative<E::TileUnderSiegeCannotReceiveTransfers>(c)) return siegeBadge();
      if (const auto* full = std::get_if<E::TileAtMaxLRCapacity>(&c)) {
        return "Tile is at maximum LR capacity (⬡" + n(full->maxLR) + ")";
      }
      if (reserve) return std::string("No Reserve LR left · Wait for next tick");
      break;
    case InspectorOp::claim:
      if (sourceLR || std::holds_alternative<E::TargetNotAdjacentToRegion>(c)) {
        return std::string("Select an adjacent tile with 2+ LR to claim");
      }
      break;
    case InspectorOp::buildImprovement:
      if (sourceLR) return "Grow tile to " + n(sourceLR->required) + "+ LR to build " + a.subject;
      break;
    case InspectorOp::buildBase:
      if (sourceLR) return "Grow Home Base to " + n(sourceLR->required) + "+ LR to build " + a.subject;
      break;
    case InspectorOp::upgradeStructure:
      if (sourceLR) return "Grow tile to " + n(sourceLR->required) + "+ LR to upgrade " + a.subject;
      break;
    case InspectorOp::train:
    case InspectorOp::upgradeUnit: {
      const std::string verb = a.op == InspectorOp::train ? "train" : "upgrade";
      if (const auto* building = std::get_if<E::UnitRequiresHomeBaseBuilding>(&c)) {
        return "Requires a " + std::string(displayName(building->required)) + " on your Home Base";
      }
      if (const auto* missing = std::get_if<E::MissingTacticalResource>(&c)) {
        return "Requires " + std::string(displayName(missing->required)) + " to " + verb + " " +
               std::string(displayName(missing->unit));
      }
      if (const auto* cap = std::get_if<E::UnitCapReached>(&c)) {
        return "Unit cap reached (" + n(cap->current) + "/" + n(cap->cap) + ")";
      }
      if (reserve) return "Need " + n(reserve->required) + " Reserve LR to " + verb + " " + a.subject;
      break;
    }
    case InspectorOp::attack:
      if (const auto* shield = std::get_if<E::TargetTileIsProtectedByShield>(&c)) return shielded(*shield);
      break;
    case InspectorOp::ability:
      // An aim's shot (the ability of a ranged unit): its cost, or nothing
      // in range it may hit.
      if (a.subject.empty()) break;
      if (reserve) return "Need at least ⬡" + n(reserve->required) + " Reserve LR to fire " + a.subject;
      if (sourceLR) return "Need at least ⬡" + n(sourceLR->required) + " LR on tile to fire " + a.subject;
      if (std::holds_alternative<E::RangedAttackInvalidTarget>(c) ||
          std::holds_alternative<E::TargetTileIsProtectedByShield>(c)) {
        return "No hostile targets in range for " + a.subject;
      }
      break;
    case InspectorOp::rangedShot:
      if (const auto* shield = std::get_if<E::TargetTileIsProtectedByShield>(&c)) return shielded(*shield);
      if (reserve) return "Need at least ⬡" + n(reserve->required) + " Reserve LR to fire " + a.subject;
      if (sourceLR) return "Need at least ⬡" + n(sourceLR->required) + " LR on tile to fire " + a.subject;
      break;
    default: break;
  }
  return std::nullopt;
}

}  // namespace

std::string reasonFor(const GameEngineError& refusal, const InspectorAction& action) {
  return cardText(refusal.value(), action).value_or(refusal.description());
}

}  // namespace tilora::app::inspector
