#pragma once
// The small hand-built prop a tile with a regional resource shows on its
// top: stump and logs, drying rack, ore boulder with crystals, silk spool,
// dye pots, a bobbing gem on a plinth, a stack of ingots.
#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"
#include "core/model/resource_node.hpp"

namespace tilora::app::MyRegionNodeBuilders {

// "ResourceProp_" + the resource's name, scaled 0.88 on a wild tile. Reads
// only the palette's cliff colours (ore boulder, gem plinth).
RegionNode buildResourceNodeProp(const RegionalResourceNode& node, const MyRegionThemePalette& palette, bool isWild);

}  // namespace tilora::app::MyRegionNodeBuilders
