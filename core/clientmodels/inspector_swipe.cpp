/*
 * Picks at most one action for each swipe side from the facts about a tile, and turns raw finger
 * travel into a drawn offset and an armed side. Both action functions walk an ordered chain of
 * cases and return at the first that applies, so the order of the checks decides which action
 * wins. The physics functions keep no state: displayOffset shapes the drag, and its result is what
 * revealProgress and detentTransition measure against the commit threshold.
 */
#include "core/clientmodels/inspector_swipe.hpp"

#include <algorithm>
#include <cmath>

namespace tilora {

namespace {

namespace kind = tileInspectorSwipeActionKind;
using Tone = TileInspectorSwipeTone;

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

std::optional<TileInspectorSwipeDescriptor> bookmarkAction(const TileInspectorSwipeContext& c) {
  // Unbookmarking stays possible after bookmarking is no longer allowed.
  if (c.isBookmarked) {
    return TileInspectorSwipeDescriptor{kind::ToggleBookmark{c.tileCoordinate, true}, "Unbookmark",
                                        "bookmark.slash.fill", Tone::sovereignGold};
  }
  if (c.canBookmark) {
    return TileInspectorSwipeDescriptor{kind::ToggleBookmark{c.tileCoordinate, false}, "Bookmark", "bookmark.fill",
                                        Tone::sovereignGold};
  }
  return std::nullopt;
}

std::optional<TileInspectorSwipeDescriptor> rightAction(const TileInspectorSwipeContext& c) {
  const auto& source = c.activeAttackSourceCoordinate;
  const std::int64_t available = c.activeAttackSourceAvailableLR;

  if (c.isRivalOwned) {
    if (!source) return std::nullopt;
    // These relations are ruled out before the raider test, so even a raider faction with a pact
    // gets no attack. An empty relation equals none of them and falls through.
    if (c.relation == DiplomaticRelation::pact || c.relation == DiplomaticRelation::tradePartner ||
        c.relation == DiplomaticRelation::coalitionAlly) {
      return std::nullopt;
    }
    if (c.isRaiderFaction || c.relation == DiplomaticRelation::hostile) {
      if (available < 1) return std::nullopt;
      // The whole available amount is committed and also shown, so 7 available gives "Attack (7)".
      return TileInspectorSwipeDescriptor{kind::Attack{*source, c.tileCoordinate, available},
                                          "Attack (" + std::to_string(available) + ")", "bolt.fill",
                                          Tone::hostileCrimson};
    }
    // Unlike an attack, declaring war needs no available LR, only a source tile and an owner to
    // name.
    if (c.relation == DiplomaticRelation::neutral && hasText(c.ownerID)) {
      return TileInspectorSwipeDescriptor{kind::DeclareWar{*c.ownerID, *source, c.tileCoordinate}, "Declare War",
                                          "flag.2.crossed.fill", Tone::sovereignGold};
    }
    return std::nullopt;
  }
  if (!c.isWild) {
    if (c.isOwnedByPlayer && c.playerReserveLR > 0 && c.tileLR < c.maxTileLRCapacity) {
      return TileInspectorSwipeDescriptor{kind::PourOneLR{c.tileCoordinate}, "+1 LR", "square.stack.3d.up.fill",
                                          Tone::electricCyan};
    }
    return std::nullopt;
  }
  // Distance 1 still qualifies. The source is tested here because it is dereferenced below.
  if (c.isPlayerWipedOut || c.distanceToOwned > 1 || !c.canClaimSelectedTile || !source || available < 1) {
    return std::nullopt;
  }
  return TileInspectorSwipeDescriptor{kind::ClaimWild{*source, c.tileCoordinate, available}, "Claim Wild",
                                      "flag.fill", Tone::electricCyan};
}

std::optional<TileInspectorSwipeDescriptor> leftAction(const TileInspectorSwipeContext& c) {
  if (c.isRivalOwned) {
    if (!c.isRaiderFaction && hasText(c.ownerID)) {
      return TileInspectorSwipeDescriptor{kind::OpenDiplomacy{*c.ownerID}, "Diplomacy", "flag.2.crossed.fill",
                                          Tone::diplomaticTeal};
    }
    return bookmarkAction(c);
  }
  // A tile that is neither rival-owned, wild nor the player's has no left action, even when it is
  // bookmarked.
  if (!c.isOwnedByPlayer) return c.isWild ? bookmarkAction(c) : std::nullopt;
  if (!c.hasImprovement) {
    return TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Build", "hammer.fill", Tone::sovereignGold};
  }
  // Build, Upgrade and Details open the same shelf under different titles. The bookmark gets this
  // side only once the tile is at tier 3 or above and filled to capacity.
  if (c.structureTier < 3) {
    return TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Upgrade", "arrow.up.circle.fill",
                                        Tone::electricCyan};
  }
  if (c.tileLR < c.maxTileLRCapacity) {
    return TileInspectorSwipeDescriptor{kind::ExpandBuildShelf{}, "Details", "building.2.fill", Tone::sovereignGold};
  }
  return bookmarkAction(c);
}

}  // namespace

TileInspectorSwipeActions TileInspectorSwipeResolver::resolve(const TileInspectorSwipeContext& context) {
  // Both members have the same type, so swapping these two calls would still compile but exchange
  // the sides.
  return {rightAction(context), leftAction(context)};
}

double TileInspectorSwipePhysics::displayOffset(double rawTranslationX, bool isEligible) {
  if (rawTranslationX == 0) return 0;
  const double sign = rawTranslationX >= 0 ? 1.0 : -1.0;
  const double magnitude = std::abs(rawTranslationX);
  if (isEligible) {
    if (magnitude <= commitThreshold) return rawTranslationX;
    const double travel = maxActionOffset - commitThreshold;
    // The curve starts at exactly 68, so the drawing does not jump at the threshold. A drag of 116
    // gives 68 + 40 * (1 - 1/e), about 93.3.
    const double eased = commitThreshold + travel * (1 - std::exp(-(magnitude - commitThreshold) / 48));
    return sign * std::min(eased, maxActionOffset);
  }
  // A drag of 55 is drawn at about 17.7. The cap of 28 lies below the commit threshold, so an
  // ineligible drag cannot arm a side.
  const double band = maxRubberBandOffset * (1 - std::exp(-magnitude / 55));
  return sign * std::min(band, maxRubberBandOffset);
}

double TileInspectorSwipePhysics::revealProgress(double displayOffsetX) {
  const double progress = std::abs(displayOffsetX) / commitThreshold;
  // Written as a negated comparison so that NaN also yields 0.
  if (!(progress > 0)) return 0;
  return std::min(progress, 1.0);
}

TileInspectorSwipeDetent TileInspectorSwipePhysics::detentTransition(
    std::optional<TileInspectorSwipeDirection> previousArmed, double displayOffsetX, bool hasRightAction,
    bool hasLeftAction) {
  // Comparing with an empty previousArmed counts as different, so the first crossing fires, as
  // does a direct change from left to right.
  if (displayOffsetX >= commitThreshold && hasRightAction) {
    return {TileInspectorSwipeDirection::right, previousArmed != TileInspectorSwipeDirection::right};
  }
  if (displayOffsetX <= -commitThreshold && hasLeftAction) {
    return {TileInspectorSwipeDirection::left, previousArmed != TileInspectorSwipeDirection::left};
  }
  // Disarming is silent, and the empty side lets the next crossing fire again.
  return {std::nullopt, false};
}

}  // namespace tilora
