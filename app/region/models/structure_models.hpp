#pragma once
// Procedural structure models of the region scene: the home base citadel,
// the two regional improvements (market bazaar, crystal spring shrine) and
// the public landmark's temple. Each builds in the tile-local frame with the
// tile top at y = 0.
#include <cstdint>
#include <string>

#include "app/region/models/region_model_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

// `tier` as stored on the tile; the builder clamps it, the name keeps it.
RegionModelNode buildHomeBaseNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                  const std::string& factionColorHex);
// `tier` already clamped into 1...3.
RegionModelNode buildMarketNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                const std::string& factionColorHex);
RegionModelNode buildSpringNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                const std::string& factionColorHex);
// A public landmark: a small gilded temple, the same for every landmark.
RegionModelNode buildLandmarkNode(const MyRegionThemePalette& palette);

// Sunlit or tactical variant of a value.
template <typename T>
T byStyle(const MyRegionThemePalette& palette, T sunlit, T tactical) {
  return palette.isTactical() ? tactical : sunlit;
}

}  // namespace tilora::region
