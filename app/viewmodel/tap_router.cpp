// Tap routing and selection over the view-core host.
#include "app/viewmodel/tap_router.hpp"

#include <algorithm>
#include <set>

#include "app/viewmodel/home_base_placement.hpp"
#include "core/dispatch/command_offer.hpp"

namespace tilora::app::taps {

namespace {

// Turns a drawn height in metres into degrees of latitude: 1111.3292 m comes to 0.01 degrees.
constexpr double metersPerDegreeLatitude = 111132.92;

// The string is built once, on first use, and lives until the program ends, so the returned
// reference stays valid and comparisons need no new string.
const std::string& tapLocalID() {
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

bool isOwn(const HexTile& tile) { return tile.ownership.ownerID() == tapLocalID(); }

// Reads never store: a missing tile is the wild tile it would generate.
HexTile peek(ViewCoreHost& host, HexCoordinate at) {
  // The const reference selects the engine's const look-up. Calling tile() on the mutable engine
  // instead could store the missing tile.
  const GameWorldEngine& engine = host.engine();
  return engine.tile(at);
}

void selectionFeedback(ViewCoreHost& host) {
  host.playTileSelectSound();
  host.selectionHaptic();
}

void pickCandidate(ViewCoreHost& host, HexCoordinate hex) {
  // Isolated sessions leave the manual-pick flag alone. The candidate is set before the preview is
  // rebuilt, because the rebuild gets nothing but the host to read it from.
  if (!host.isLocalIsolatedSession()) host.setHasUserManuallyPickedHomeBaseCandidate(true);
  host.setCandidateHomeBaseHex(hex);
  placement::rebuildPlacementPreviewTiles(host);
  host.bumpStateVersion();
}

void preChooseAttackSource(ViewCoreHost& host, HexCoordinate target) {
  // With no own neighbour the earlier source and commit stay as they are. Otherwise the first
  // neighbour becomes the source, and the commit is worked out from that same tile so the two
  // match.
  const std::vector<HexTile> adjacent = host.engine().adjacentOwnedTiles(tapLocalID(), target);
  if (adjacent.empty()) return;
  host.setSelectedAttackSource(adjacent.front().coordinate());
  host.setCommittedLRForAttack(attackCommitFrom(host.engine(), adjacent.front().coordinate()));
}

void commandFromReadySource(ViewCoreHost& host, HexCoordinate source, HexCoordinate target) {
  if (target == source) {
    // The armed tile is set down.
    host.setSelectedCoordinate(target);
    host.enterInspecting(target);
    selectionFeedback(host);
    return;
  }
  // A shot goes first: when the target is in range of the source's unit, the tile is fired at even
  // if the rules would also take a move there.
  const TileMoveIntent intent = moveIntent(host, source, target);
  if (intent.shot) {
    host.executeDirectRangedAttack(source, target, *intent.shot);
    return;
  }
  // An attack still waiting for a war declaration is not accepted yet, but it must pass this test
  // to reach the attack command below.
  if (!intent.move.accepted() && !intent.move.awaitsWarDeclaration) {
    // Nothing the rules would take: the tap looks at the tile instead.
    selectTile(host, target);
    return;
  }
  switch (intent.move.kind) {
    case MoveIntentKind::claim:
      host.claimWildTileFromSource(source, target);
      break;
    case MoveIntentKind::transfer:
      host.transferFriendlyLR(source, target);
      break;
    case MoveIntentKind::allyHelp:
      host.reinforceAllyTileFromSource(source, target);
      break;
    case MoveIntentKind::attack:
      // The empty optional means that no custom commit size is given.
      host.attackRivalTileFromSource(source, target, std::nullopt);
      break;
    case MoveIntentKind::none:
      selectTile(host, target);
      break;
  }
}

}  // namespace

TileMoveIntent moveIntent(ViewCoreHost& host, HexCoordinate from, HexCoordinate to) {
  const GameWorldEngine& engine = host.engine();
  TileMoveIntent intent{engine.moveIntent(from, to, tapLocalID()), std::nullopt};
  // The spec is fetched once and its target set tested, so a source without a ranged unit, or a
  // target outside the set, leaves the shot empty and the plain move stands.
  if (const std::optional<DirectRangedSpec> spec = host.directRangedSpec(from); spec && spec->validTargets.contains(to)) {
    intent.shot = spec->kind;
  }
  return intent;
}

void leaveQuickPour(ViewCoreHost& host) {
  if (!host.isQuickPourActive()) return;
  host.setActivePourStepIndex(0);
  host.exitQuickPour();
}

void handleMapTap(ViewCoreHost& host, GeoCoordinate at) {
  // While a home base is being placed, the click maps straight to the flat hex grid, with no
  // correction for raised tiles and no test that the hex is on the board.
  if (host.isPlacingHomeBase()) {
    pickCandidate(host, HexCoordinate::from(at, host.anchorCoordinate()));
    return;
  }
  const std::optional<HexCoordinate> hex = resolveTappedHexWith3DElevation(host, at);
  bool visible = false;
  if (hex) {
    const BoardTileList& tiles = host.visibleTiles();
    // The resolved hex may lie outside the drawn board. Such a tap counts as a tap on nothing: it
    // ends a quick pour and clears the selection.
    visible = std::any_of(tiles.begin(), tiles.end(), [&](const HexTile& t) { return t.coordinate() == *hex; });
  }
  if (visible) {
    handleHexTap(host, *hex);
    return;
  }
  leaveQuickPour(host);
  clearSelection(host);
}

std::optional<HexCoordinate> resolveTappedHexWith3DElevation(ViewCoreHost& host, GeoCoordinate at) {
  const GeoCoordinate anchor = host.anchorCoordinate();
  const BoardTileList& tiles = host.visibleTiles();
  // Goes from the last tile in the list to the first, so the later one wins when several raised
  // tiles match the same click.
  for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
    if (it->ownership.isWild()) continue;
    const double h = HexCoordinate::visualTiersAndHeightFactor(it->lr).heightFactor;
    // Undoes the northward drawing offset by moving the click south by the tile's height. If
    // factor times unit height came to 1111.3292 m, a click at latitude 50.00 would be tested at
    // 49.99, and the tile is hit if that point falls in its own hex.
    const GeoCoordinate shifted{at.latitude - h * HexCoordinate::defaultUnitHeightMeters / metersPerDegreeLatitude,
                                at.longitude};
    if (HexCoordinate::from(shifted, anchor) == it->coordinate()) return it->coordinate();
  }
  // No raised tile matched, so the click means the flat hex under it; the result is therefore
  // filled on every path.
  return HexCoordinate::from(at, anchor);
}

// The checks run from the most specific mode to the plainest, and the first that takes the tap
// ends it: placement, ranged targeting, the isolated board's edge, the sandbox tool, quick pour,
// an armed tile, then selection. Moving one changes which mode wins.
void handleHexTap(ViewCoreHost& host, HexCoordinate target) {
  if (host.isPlacingHomeBase()) {
    pickCandidate(host, target);
    return;
  }
  if (const std::optional<HexCoordinate> rangedSource = host.rangedTargetingSource()) {
    if (host.rangedTargetingAllows(target)) {
      host.executeRangedAttack(target);
      return;
    }
    // A tap outside the allowed targets closes the targeting and then, unless it hit the firing
    // tile, goes on as an ordinary tap on that hex.
    host.cancelRangedTargeting();
    // Tapping the firing tile again only cancels.
    if (target == *rangedSource) return;
  }
  // Read before any look-up that would store a wild tile off the mode's board.
  if (host.isLocalIsolatedSession() && host.engine().tiles().find(target) == nullptr) {
    leaveQuickPour(host);
    clearSelection(host);
    return;
  }
  if (host.applySoloSandboxToolIfNeeded(target)) return;

  // This look-up uses the mutable engine and may store a wild tile, which is why the
  // isolated-session test has to come earlier.
  const HexTile targetTile = host.engine().tile(target);
  if (host.isQuickPourActive()) {
    // Each tap on an own tile pours one step and keeps the pour running. A tap on any other tile
    // ends the pour and is then handled like a normal tap.
    if (isOwn(targetTile)) {
      host.pourOneLR(target, true, std::nullopt);
      return;
    }
    leaveQuickPour(host);
  }
  if (const auto* ready = std::get_if<hexGestureCorePhase::CommandReady>(&host.gesturePhase())) {
    // The source is passed by value. The commands behind this call can change the gesture phase,
    // and the pointer into that phase must not be read after they do.
    commandFromReadySource(host, ready->source, target);
    return;
  }
  // Reached when no tile is armed, so a second tap on an inspected tile deselects it. An empty
  // selection equals no hex and falls through to selectTile.
  if (host.selectedCoordinate() == target) {
    clearSelection(host);
    host.selectionHaptic();
    return;
  }
  selectTile(host, target);
}

void selectTile(ViewCoreHost& host, HexCoordinate hex) {
  host.setSelectedCoordinate(hex);
  const HexTile tile = host.engine().tile(hex);
  // A tile the player can command from becomes armed, so the next tap is read as its target; any
  // other tile is just inspected.
  if (canLiftTile(host, tile)) {
    host.enterCommandReady(hex);
  } else {
    host.enterInspecting(hex);
  }
  host.setErrorBanner(std::nullopt);
  host.setStatusBanner(std::nullopt);
  selectionFeedback(host);
  preChooseAttackSource(host, hex);
}

void clearSelection(ViewCoreHost& host) {
  // The chosen attack source is left in place. That does no harm to later picks, since
  // activeAttackSourceFor ignores a source that does not border the new target. The status banner
  // stays too, unlike in selectTile.
  host.setSelectedCoordinate(std::nullopt);
  host.clearActiveRangedTargeting();
  host.bumpStateVersion();
  host.clearDragHexes();
  host.resetGestureToIdle();
  host.setErrorBanner(std::nullopt);
}

void peekTile(ViewCoreHost& host, HexCoordinate hex) {
  if (host.isPlacingHomeBase()) return;
  leaveQuickPour(host);
  host.setSelectedCoordinate(hex);
  // Inspects even a tile that could be commanded from, so after a peek the next tap is not taken
  // as an order.
  host.enterInspecting(hex);
  host.setErrorBanner(std::nullopt);
  host.setStatusBanner(std::nullopt);
  selectionFeedback(host);
  preChooseAttackSource(host, hex);
}

bool canLiftTile(ViewCoreHost& host, const HexTile& tile) {
  const GameWorldEngine& engine = host.engine();
  return engine.canCommandFrom(tile.coordinate(), tapLocalID());
}

std::optional<HexTile> selectedTile(ViewCoreHost& host) {
  const std::optional<HexCoordinate> selected = host.selectedCoordinate();
  if (!selected) return std::nullopt;
  return peek(host, *selected);
}

std::vector<HexTile> adjacentOwnedSourcesForSelectedTarget(ViewCoreHost& host) {
  const std::optional<HexCoordinate> selected = host.selectedCoordinate();
  if (!selected) return {};
  return host.engine().adjacentOwnedTiles(tapLocalID(), *selected);
}

std::optional<HexTile> activeAttackSourceForSelectedTarget(ViewCoreHost& host) {
  const std::optional<HexCoordinate> selected = host.selectedCoordinate();
  if (!selected) return std::nullopt;
  return activeAttackSourceFor(host, *selected);
}

std::optional<HexTile> activeAttackSourceFor(ViewCoreHost& host, HexCoordinate target) {
  const std::vector<HexTile> candidates = host.engine().adjacentOwnedTiles(tapLocalID(), target);
  if (candidates.empty()) return std::nullopt;
  const std::optional<HexCoordinate> chosen = host.selectedAttackSource();
  // The chosen source counts if it is among the target's own neighbours. If A was chosen but just
  // B and C border the target, the first of those two is returned.
  const auto it = std::find_if(candidates.begin(), candidates.end(),
                               [&](const HexTile& t) { return chosen == t.coordinate(); });
  return it != candidates.end() ? *it : candidates.front();
}

void chooseAttackSource(ViewCoreHost& host, HexCoordinate source) {
  // The choice is stored even with nothing selected; the commit is updated once there is a target
  // with an own neighbour.
  host.setSelectedAttackSource(source);
  if (!host.selectedCoordinate()) return;
  const std::optional<HexTile> active = activeAttackSourceForSelectedTarget(host);
  if (!active) return;
  const HexTile chosen = peek(host, source);
  // A source the player does not own gets the minimum commit of 1 instead of an amount worked out
  // from its strength.
  host.setCommittedLRForAttack(isOwn(chosen) ? attackCommitFrom(host.engine(), source) : 1);
}

bool isAdjacentToSelected(const ViewCoreHost& host, HexCoordinate hex) {
  // During placement the candidate hex takes the role of the selection. A distance of exactly 1 is
  // required, so the reference hex is not adjacent to itself.
  const std::optional<HexCoordinate> reference =
      host.isPlacingHomeBase() ? std::optional<HexCoordinate>(host.candidateHomeBaseHex()) : host.selectedCoordinate();
  return reference && reference->distance(hex) == 1;
}

bool isActiveAttackSource(ViewCoreHost& host, HexCoordinate hex) {
  const std::optional<HexTile> selected = selectedTile(host);
  // An own selected tile has no attack source, even though it may have own neighbours.
  if (!selected || isOwn(*selected)) return false;
  const std::optional<HexTile> active = activeAttackSourceForSelectedTarget(host);
  return active && active->coordinate() == hex;
}

bool canClaimSelectedTile(ViewCoreHost& host) {
  const std::optional<HexTile> selected = selectedTile(host);
  if (!selected || !selected->ownership.isWild()) return false;
  const std::optional<HexTile> active = activeAttackSourceForSelectedTarget(host);
  // Without an own neighbour the engine gets an empty source and gives the verdict itself.
  return host.engine().canPlayerCaptureFromAdjacentTile(
      tapLocalID(), selected->coordinate(), active ? std::optional<HexCoordinate>(active->coordinate()) : std::nullopt);
}

std::int64_t distanceToOwnedRegion(ViewCoreHost& host, HexCoordinate hex) {
  if (host.isPlacingHomeBase()) return host.candidateHomeBaseHex().distance(hex);
  // When the engine finds no distance, 99 stands in, so callers get a plain number that reads as
  // far away.
  return host.engine().minDistanceToOwned(hex, tapLocalID()).value_or(99);
}

}  // namespace tilora::app::taps
