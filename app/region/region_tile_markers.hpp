#pragma once
// Markers on region tiles: coloured walls (with spikes towards hostile
// neighbours) along the edges a tile shares with another faction, the
// targeting reticle on a ranged attack's source and targets, and the pulsing
// outline of the selected tile.
#include <vector>

#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app::MyRegionNodeBuilders {

const char* rangedAttackColorHex(RangedAttackKind kind);

// "FrontierMarkers": one wall per contact, plus a spike for a neighbour at
// war or a raider; empty without contacts.
RegionNode buildFrontierMarkersNode(const std::vector<MyRegionFrontierContact>& contacts);
// "RangedTargetReticle" (two outlines, a pulsing ring and a bobbing pointer)
// or "RangedSourceRing" (the outer outline only); decorative.
RegionNode buildRangedTargetReticleNode(RangedAttackKind kind, bool isTarget);
// "SelectionHalo": cyan when the tile is ready for a command, else yellow,
// fading between 0.55 and 1 every 1.3 s: the outline and, inside it, a solid
// rim of a dark band under a glowing one in the halo's colour.
RegionNode buildSelectionHaloNode(bool isCommandReady);
inline constexpr float selectionHaloRimRadius = 0.74f;
inline constexpr const char* selectionHaloDarkBand = "#0B1220";

}  // namespace tilora::app::MyRegionNodeBuilders
