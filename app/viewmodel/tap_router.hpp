#pragma once
// Tap routing and selection: a map click, a keyboard step or a region-scene
// tap becomes exactly one reaction (a home-base pick, a ranged shot, a pour
// step, a command from the armed tile, or a selection change), plus the
// selection predicates the inspector, painters and keys ask.
#include <vector>

#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::taps {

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
void chooseAttackSource(ViewCoreHost& host, HexCoordinate source);
std::vector<HexTile> adjacentOwnedSourcesForSelectedTarget(ViewCoreHost& host);
bool isAdjacentToSelected(const ViewCoreHost& host, HexCoordinate hex);
bool isActiveAttackSource(ViewCoreHost& host, HexCoordinate hex);
bool canClaimSelectedTile(ViewCoreHost& host);
std::int64_t distanceToOwnedRegion(ViewCoreHost& host, HexCoordinate hex);

}  // namespace tilora::app::taps
