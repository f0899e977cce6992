#pragma once
// The small diorama of a tile's biome on its top surface: meadow bushes and
// flowers, pines, little houses, lakes, tide pools and palms, bog pools, rock
// columns. Without a terrain model file the props are procedural; the compact
// variant keeps them near the rim for tiles whose middle is taken.
#include <cstdint>
#include <functional>
#include <string>

#include "app/region/models/region_model_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

// Looks a model template up by slug, themed for the palette and faction
// colour when given; nothing when none ships.
using RegionTemplateLookup = std::function<std::optional<RegionModelNode>(
    const std::string& slug, const MyRegionThemePalette* palette, const std::string* factionColorHex)>;

RegionModelNode buildBiomePropsNode(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                    bool compactRimOnly, const RegionTemplateLookup& templates = {});

void populateMeadowProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                         std::uint64_t seed);
void populateForestProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                         std::uint64_t seed);
void populateUrbanAsNatureProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly,
                                std::uint64_t seed);
void populateLakeProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly);
void populateBeachProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly);
void populateSwampProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly);
void populateDesertProps(RegionModelNode& into, const MyRegionThemePalette& palette, bool compactRimOnly);

RegionModelNode buildPineTreeNode(float scale, const MyRegionThemePalette& palette, std::int64_t variant);
RegionModelNode buildPalmTreeNode(const MyRegionThemePalette& palette);
RegionModelNode buildBoulderNode(float radius, const std::string& hex);

}  // namespace tilora::region
