#pragma once
// Procedural combat unit models of the region scene: the three foot units
// (vanguard, archer, medic) in the faction colour, and the three emplacements
// (siphon spire, beam obelisk, artillery battery). Tiers arrive clamped.
#include <cstdint>
#include <string>

#include "app/region/models/region_model_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

RegionModelNode buildVanguardUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                      const std::string& factionColorHex);
RegionModelNode buildArcherUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                    const std::string& factionColorHex);
RegionModelNode buildMedicUnitNode(std::int64_t tier, const MyRegionThemePalette& palette,
                                   const std::string& factionColorHex);

RegionModelNode buildSiphonNode(std::int64_t tier, const MyRegionThemePalette& palette);
RegionModelNode buildBeamNode(std::int64_t tier, const MyRegionThemePalette& palette);
RegionModelNode buildArtilleryNode(std::int64_t tier, const MyRegionThemePalette& palette);

}  // namespace tilora::region
