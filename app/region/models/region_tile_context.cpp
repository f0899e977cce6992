// Wiring of the tile builder to the asset registry and to the pieces built
// as scene nodes.
#include "app/region/models/region_tile_context.hpp"

#include <memory>

#include "app/region/region_asset_registry.hpp"
#include "app/region/region_lr_badge.hpp"
#include "app/region/region_node.hpp"
#include "app/region/region_resource_props.hpp"
#include "app/region/region_tile_markers.hpp"

namespace tilora::region {

// The scene node is moved into shared, constant storage, so copies of the holder refer to the same
// node. Placing the holder leaves the piece's own transform untouched.
RegionModelNode holding(std::string name, app::RegionNode node) {
  RegionModelNode holder(std::move(name));
  holder.external = std::make_shared<const app::RegionNode>(std::move(node));
  return holder;
}

// The callbacks capture nothing, so the context can be copied and kept after this call.
RegionTileBuildContext sharedTileBuildContext() {
  namespace builders = app::MyRegionNodeBuilders;
  RegionTileBuildContext context;
  // Null pointers mean no palette or no faction colour and become empty optionals for the
  // registry. An empty result makes buildTileNode fall back to the model it builds itself.
  context.templates = [](const std::string& slug, const MyRegionThemePalette* palette,
                         const std::string* factionColorHex) -> std::optional<RegionModelNode> {
    auto node = app::MyRegionAssetRegistry::shared().loadBundledUSDZIfAvailable(
        slug, palette ? std::optional(*palette) : std::nullopt,
        factionColorHex ? std::optional(*factionColorHex) : std::nullopt);
    if (!node) return std::nullopt;
    return holding("usdz:" + slug, std::move(*node));
  };
  // This name and those below are the same ones buildTileNode gives its placeholders, so a search
  // by name works with or without the callback.
  context.resourceProp = [](const RegionalResourceNode& node, const MyRegionThemePalette& palette, bool isWild) {
    return holding(kResourcePropName, builders::buildResourceNodeProp(node, palette, isWild));
  };
  context.frontierMarkers = [](const std::vector<MyRegionFrontierContact>& contacts) {
    return holding(kFrontierMarkersName, builders::buildFrontierMarkersNode(contacts));
  };
  context.rangedReticle = [](RangedAttackKind kind, bool isTarget) {
    return holding(kRangedReticleName, builders::buildRangedTargetReticleNode(kind, isTarget));
  };
  context.selectionHalo = [](bool isCommandReady) {
    return holding(kSelectionHaloName, builders::buildSelectionHaloNode(isCommandReady));
  };
  // buildTileNode sets a height on the badge itself just when this callback is absent; setting it
  // here as well would raise the badge twice.
  context.lrBadge = [](const MyRegionTileSnapshot& tile, float y, bool isTactical) {
    // The badge node places itself at y; its holder stays at the tile origin.
    return holding(kLRBadgeName, builders::buildLRBadgeNode(tile, y, isTactical));
  };
  return context;
}

}  // namespace tilora::region
