#pragma once
// One tile of the region scene as a model tree: the floating island base, the
// top outline, biome props, structure, unit, resource prop, markers and badge.
// The pieces built elsewhere (resource props, markers, the badge) come in
// through the context; without one the tile keeps an empty, placed node.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/region/models/biome_props.hpp"
#include "app/region/models/region_model_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

struct RegionTileBuildContext {
  RegionTemplateLookup templates;
  std::function<RegionModelNode(const RegionalResourceNode&, const MyRegionThemePalette&, bool isWild)> resourceProp;
  std::function<RegionModelNode(const std::vector<MyRegionFrontierContact>&)> frontierMarkers;
  std::function<RegionModelNode(RangedAttackKind kind, bool isTarget)> rangedReticle;
  std::function<RegionModelNode(bool isCommandReady)> selectionHalo;
  std::function<RegionModelNode(const MyRegionTileSnapshot&, float y, bool isTactical)> lrBadge;
};

// Node names of the pieces the context supplies.
inline constexpr const char* kResourcePropName = "ResourceProp";
inline constexpr const char* kFrontierMarkersName = "FrontierMarkers";
inline constexpr const char* kRangedReticleName = "RangedReticle";
inline constexpr const char* kSelectionHaloName = "SelectionHalo";
inline constexpr const char* kLRBadgeName = "LRBadge";

RegionModelNode buildTileNode(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                              const std::string& factionColorHex, const RegionTileBuildContext& context = {});
// An owned tile's base takes a share of `ownerColorHex` (none when empty).
RegionModelNode buildFloatingHexBase(const MyRegionTileSnapshot& tile, const MyRegionThemePalette& palette,
                                     const std::string& ownerColorHex = {});

// (top hex, rim hex) of an owned or a wild tile of the biome.
std::pair<std::string, std::string> biomeColors(TerrainBiome biome, const MyRegionThemePalette& palette);
std::pair<std::string, std::string> wildBiomeColors(TerrainBiome biome, const MyRegionThemePalette& palette);

RegionModelNode buildCrispHexOutline(float radius, float y, const std::string& colorHex, float opacity);

// Where the badge floats, or nothing when the tile shows none.
std::optional<float> lrBadgeHeight(const MyRegionTileSnapshot& tile);
// Power strata rings under the cap: 0...4.
int powerStrataCount(std::int64_t lr);

// Sets the mask on the subtree, leaving decorative nodes alone when asked.
void setCategoryRecursive(RegionModelNode& node, std::uint32_t category, bool excludingNonInteractive);

}  // namespace tilora::region
