#pragma once
// Tap routing and selection: a map click, a keyboard step or a region-scene
// tap becomes exactly one reaction (a home-base pick, a ranged shot, a pour
// step, a command from the armed tile, or a selection change), plus the
// selection predicates and the move intent the inspector, painters, drags
// and keys ask.
#include <vector>

#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app {

// What a command from an own tile onto another would do: the shot of the
// source's ranged unit when the target is in its range, else the rules' move
// (which may be none or refused).
struct TileMoveIntent {
  MoveIntent move;
  std::optional<RangedAttackKind> shot;

  // A shot, a move the rules take, or an attack that waits for the war
  // prompt: carrying it out does something.
  bool isActionable() const { return shot.has_value() || move.accepted() || move.awaitsWarDeclaration; }
  bool operator==(const TileMoveIntent&) const = default;
};

}  // namespace tilora::app

namespace tilora::app::taps {

// Reads without storing a tile, like the predicates below.
TileMoveIntent moveIntent(ViewCoreHost& host, HexCoordinate from, HexCoordinate to);

void handleMapTap(ViewCoreHost& host, GeoCoordinate at);
// The hex under a click, corrected for raised (owned) tiles, which are drawn
// north of their footprint.
std::optional<HexCoordinate> resolveTappedHexWith3DElevation(ViewCoreHost& host, GeoCoordinate at);
void handleHexTap(ViewCoreHost& host, HexCoordinate target);
void selectTile(ViewCoreHost& host, HexCoordinate hex);
void clearSelection(ViewCoreHost& host);
void peekTile(ViewCoreHost& host, HexCoordinate hex);
// Ends a running quick pour; nothing otherwise.
void leaveQuickPour(ViewCoreHost& host);

// Predicates; they read tiles without storing any.
bool canLiftTile(ViewCoreHost& host, const HexTile& tile);
std::optional<HexTile> selectedTile(ViewCoreHost& host);
std::optional<HexTile> activeAttackSourceForSelectedTarget(ViewCoreHost& host);
// The same for a given target: the chosen source when it borders the
// target, else the strongest own neighbour.
std::optional<HexTile> activeAttackSourceFor(ViewCoreHost& host, HexCoordinate target);
void chooseAttackSource(ViewCoreHost& host, HexCoordinate source);
std::vector<HexTile> adjacentOwnedSourcesForSelectedTarget(ViewCoreHost& host);
bool isAdjacentToSelected(const ViewCoreHost& host, HexCoordinate hex);
bool isActiveAttackSource(ViewCoreHost& host, HexCoordinate hex);
bool canClaimSelectedTile(ViewCoreHost& host);
std::int64_t distanceToOwnedRegion(ViewCoreHost& host, HexCoordinate hex);

}  // namespace tilora::app::taps
