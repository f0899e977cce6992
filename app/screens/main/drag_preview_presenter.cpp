// The drag read-out and its placement; see drag_preview_presenter.hpp.
#include "app/screens/main/drag_preview_presenter.hpp"

#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "app/viewmodel/surface/ranged_surface.hpp"
#include "core/dispatch/command_offer.hpp"

namespace tilora::app {
namespace {

const char* const hexagonMark = "\u2B21";  // ⬡
const char* const systemOrange = "#FF9F0A";

// The switch has no default; the empty string after it covers a value outside the four listed
// kinds.
std::string rangedEmoji(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "\U0001F3F9";
    // The trailing U+FE0F asks for the colour emoji form of a character that also has a plain text
    // form.
    case RangedAttackKind::directionalBeam: return "\u26A1\uFE0F";
    case RangedAttackKind::directionalBeamExplode: return "\U0001F4A5";
    case RangedAttackKind::mortar: return "\u2604\uFE0F";
  }
  return "";
}

std::string rangedName(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "Volley";
    case RangedAttackKind::directionalBeam: return "Beam";
    case RangedAttackKind::directionalBeamExplode: return "Blast Beam";
    case RangedAttackKind::mortar: return "Mortar";
  }
  return "";
}

std::string rangedSymbol(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "arrow.up.right.circle.fill";
    case RangedAttackKind::directionalBeam: return "bolt.horizontal.fill";
    case RangedAttackKind::directionalBeamExplode: return "burst.fill";
    case RangedAttackKind::mortar: return "scope";
  }
  return "";
}

}  // namespace

// The branches are tried in a fixed order and the first match wins: no preview, cancel, ranged
// shot, rival, own or ally, wild. A tile that is both a rival's and a valid ranged target
// therefore reads as a shot, not as an attack.
std::optional<DragPreview> dragPreview(const GameWorldEngine& engine, std::optional<HexCoordinate> sourceHex,
                                       std::optional<HexCoordinate> targetHex,
                                       const std::optional<DirectRangedSpec>& ranged) {
  if (!sourceHex) return std::nullopt;
  const HexTile* source = engine.tiles().find(*sourceHex);
  const std::string local(GameWorldEngine::localPlayerID);
  // Without a preview `shown` is false, so a drag from an unstored or foreign hex shows no pill,
  // not even the cancel one.
  if (!source || source->ownership.ownerID() != local) return std::nullopt;
  // No target and a target without a stored tile both end as null and become the cancel pill. Past
  // that check `targetHex` is known to hold a value, which the dereferences below rely on.
  const HexTile* target = targetHex ? engine.tiles().find(*targetHex) : nullptr;
  if (!target) {
    return DragPreview{DragPreview::Kind::cancel, "arrow.uturn.backward.circle.fill", "textSecondary", "Cancel",
                       "white"};
  }

  // The pill words the core's offer for the drop; the numbers it names are
  // what an attack from the source commits.
  const std::int64_t committed = attackCommitFrom(engine, *sourceHex);
  const std::optional<std::string> owner = target->ownership.ownerID();
  const auto n = [](std::int64_t value) { return std::to_string(value); };
  // The left operand must stay first: it keeps an empty `ranged` from being dereferenced.
  const bool shot = ranged && ranged->validTargets.contains(*targetHex);
  const CommandOffer offer =
      dropOffer(engine, local, *sourceHex, *targetHex, shot ? std::optional(ranged->kind) : std::nullopt);

  if (shot) {
    return DragPreview{DragPreview::Kind::ranged, rangedSymbol(ranged->kind), systemOrange,
                       rangedEmoji(ranged->kind) + " " + rangedName(ranged->kind) + " \u2022 Fire " + n(committed) +
                           " " + hexagonMark,
                       "white"};
  }
  // Set when the drop would reinforce an ally. Such a tile has another owner, yet it must skip the
  // rival branch and reach the transfer wording further down.
  const auto* help = offer.command ? offer.command->as<GameAction::ReinforceAlly>() : nullptr;
  if (owner && *owner != local && !help) {
    // An attack the rules refuse (a shield, a pact) says why instead of
    // giving odds.
    if (!offer.accepted() && offer.check.refusal) {
      return DragPreview{DragPreview::Kind::rival, "hexagon.fill", "hostileCrimson",
                         offer.check.refusal->description(), "sovereignGold"};
    }
    DragPreview pill{DragPreview::Kind::rival, "hexagon.fill", "hostileCrimson", "", "white"};
    const std::optional<CombatOddsPreview>& odds = offer.check.preview.odds;
    // Missing odds and an estimate of zero or less both fall through to the 0% wording. An
    // estimate of 12 ends the text in "+12".
    if (odds && odds->attackerSurvivingEstimate > 0) {
      pill.text = "Attack " + odds->winPercentageText() + " \u2022 \u2694\uFE0F +" + n(odds->attackerSurvivingEstimate);
    } else {
      // Both strengths are spelled out here: 8 committed with attack level 2 against an effective
      // defence of 15 reads as 10 vs 15.
      pill.text = "Attack 0% \u2022 \u2694\uFE0F" + n(committed + source->attackLevel) + " vs \U0001F6E1\uFE0F" +
                  n(engine.effectiveDefense(*target));
    }
    return pill;
  }
  if (owner) {
    // One's own tile, or an ally's the drop grows.
    DragPreview pill{DragPreview::Kind::own, "arrow.triangle.turn.up.right.diamond.fill", "strideEmerald", "",
                     "white"};
    if (offer.accepted()) {
      pill.text = "Transfer \u2022 Move +" + n(offer.check.preview.targetLRChange) + " " + hexagonMark;
      return pill;
    }
    pill.textColor = "sovereignGold";
    // A refused transfer turns gold and gives its reason. Siege and full capacity have short
    // wordings, a missing refusal also reads as full capacity, and any other uses its own
    // description.
    const std::optional<GameEngineError>& refusal = offer.check.refusal;
    if (refusal && std::holds_alternative<GameEngineError::TileUnderSiegeCannotReceiveTransfers>(refusal->value())) {
      pill.text = "Blocked by Siege";
    } else if (!refusal || std::holds_alternative<GameEngineError::TileAtMaxLRCapacity>(refusal->value())) {
      pill.text = "At Max Capacity";
    } else {
      pill.text = refusal->description();
    }
    return pill;
  }
  // Appended rather than `+`: GCC 12 sees out-of-bounds copies in the
  // temporaries of `std::string&& + const char*` here that are not there.
  std::string capture = "Capture \u2022 Move ";
  capture.append(hexagonMark).append(n(committed)).append(" LR");
  return DragPreview{DragPreview::Kind::wild, "flag.fill", "electricCyan", std::move(capture), "white"};
}

// On a 390 by 844 screen with the pointer at (20, 400), maxWidth is 366 and half is 125. The
// centre's x is held within 137 to 253 and becomes 137; y becomes 400 - 56 = 344, inside 85 to
// 743.
DragPillPlacement dragPillPlacement(double width, double height, QPointF pointer) {
  DragPillPlacement placement;
  placement.maxWidth = std::max(160.0, width - 24);
  const double half = std::min(placement.maxWidth, 250.0) / 2;
  // std::clamp is undefined when its lower bound exceeds the upper, so both axes test the bounds
  // first and fall back to the middle. That happens below a width of about 184, where the 160
  // minimum and two margins of 12 no longer fit, and below a height of 186.
  const double x = width - half - 12 >= 12 + half ? std::clamp(pointer.x(), 12 + half, width - half - 12) : width / 2;
  const double y = height - 101 >= 85 ? std::clamp(pointer.y() - 56, 85.0, height - 101) : height / 2;
  placement.centre = QPointF(x, y);
  return placement;
}

DragPreviewPresenter::DragPreviewPresenter(QObject* parent)
    : HudPresenter({ViewField::activeDragSourceHex, ViewField::activeDragTargetHex, ViewField::activeDragCurrentPoint},
                   parent) {}

void DragPreviewPresenter::recompute(const GameViewState& vm) {
  pointer_ = vm.activeDragCurrentPoint();
  const auto& source = vm.activeDragSourceHex();
  std::optional<DirectRangedSpec> ranged;
  // The ranged unit is looked up only for a stored source with a target under the pointer; without
  // a target the preview cannot be a shot anyway.
  if (source && vm.activeDragTargetHex() && vm.engine().tiles().find(*source)) {
    ranged = vm.ranged().directRangedSpec(*source);
  }
  preview_ = dragPreview(vm.engine(), source, vm.activeDragTargetHex(), ranged);
}

void DragPreviewPresenter::clear() {
  preview_.reset();
  pointer_ = {};
}

// Uses the pointer stored by the last recompute. As a plain invokable it has no notify signal, so
// a QML binding must also read a property such as `pointer` to follow the drag.
QVariantMap DragPreviewPresenter::placement(double width, double height) const {
  const DragPillPlacement p = dragPillPlacement(width, height, pointer_);
  return {{"maxWidth", p.maxWidth}, {"x", p.centre.x()}, {"y", p.centre.y()}};
}

}  // namespace tilora::app
