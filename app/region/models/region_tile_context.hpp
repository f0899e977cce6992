#pragma once
// The tile builder's context as the scene uses it: model templates from the
// asset registry, and the resource props, markers and badge built as scene
// nodes, each kept under a placed holder node of the tile.
#include "app/region/models/region_tile_node.hpp"

namespace tilora::region {

RegionTileBuildContext sharedTileBuildContext();

// A holder named `name` carrying the scene node as it comes.
RegionModelNode holding(std::string name, app::RegionNode node);

}  // namespace tilora::region
