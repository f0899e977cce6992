// Preview scenes of the model families, flattened into one vertex-coloured
// mesh each.
#include "tests/app/qml/region_family_preview.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/region/models/model_resources.hpp"
#include "app/region/models/region_tile_node.hpp"
#include "app/region/models/structure_models.hpp"
#include "app/region/models/unit_models.hpp"
#include "app/region/region_color.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::region {
namespace {

using app::Transform;

// Gives the node's transform relative to its parent; bake multiplies these down the tree.
Transform localOf(const RegionModelNode& node) {
  return Transform::compose({node.position[0], node.position[1], node.position[2]},
                            {node.euler[0], node.euler[1], node.euler[2]}, {node.scale[0], node.scale[1], node.scale[2]});
}

// Appends the node and its descendants to out, depth first. The frame passed in must already
// include the node's own local transform, so the first caller hands over localOf(root).
void bake(const RegionModelNode& node, const Transform& frame, app::Mesh& out) {
  // Hex outlines are left out, as are nodes lacking a shape or a material.
  if (node.shape && node.material && !std::holds_alternative<HexOutlineShape>(*node.shape)) {
    const auto base = out.positions.size();
    out.append(*meshFor(*node.shape, node.flatShaded).mesh, frame, 0);
    // Vertex colours are taken as linear; the colour texts are sRGB.
    auto color = app::MyRegionColorHelper::color(node.material->diffuseHex, 1);
    // Approximates sRGB decoding with a 2.2 power, so a channel of 0.5 becomes about 0.218. Alpha
    // is not touched.
    for (float* c : {&color.r, &color.g, &color.b}) *c = std::pow(*c, 2.2f);
    // Brings the colour list to exactly the vertex count from before the append, so the next
    // resize gives this node's colour to its new vertices alone. With 24 vertices before and 12
    // appended, entries 24 to 35 get the colour.
    out.colors.resize(base, app::Rgba{1, 1, 1, 1});
    out.colors.resize(out.positions.size(), color);
  }
  // Runs outside the shape test, so children of a skipped or purely grouping node are still baked.
  for (const auto& child : node.children) bake(child, frame * localOf(child), out);
}

MyRegionTileSnapshot sampleTile(TerrainBiome biome, MyRegionTileAffiliation affiliation, std::int64_t lr,
                                std::uint64_t seed) {
  MyRegionTileSnapshot tile;
  tile.biome = biome;
  tile.affiliation = affiliation;
  tile.lr = lr;
  // Derived from the same lr, so the two fields agree.
  tile.lrElevation = MyRegionTileSnapshot::dioramaElevation(lr);
  tile.seed = seed;
  return tile;
}

// Members in a row along x, `gap` apart, centred.
RegionModelNode row(std::vector<RegionModelNode> members, float gap) {
  RegionModelNode root("preview");
  // Three members with a gap of 2.1 start at -2.1 and land at -2.1, 0 and 2.1. An empty list skips
  // the loop and yields a bare root.
  const float start = -gap * static_cast<float>(members.size() - 1) / 2;
  for (std::size_t i = 0; i < members.size(); ++i) {
    // Added rather than assigned, so a member keeps any x offset it came with.
    members[i].position[0] += start + gap * static_cast<float>(i);
    root.add(std::move(members[i]));
  }
  return root;
}

// Builds the node tree for one family name, or nullopt when no branch matches.
std::optional<RegionModelNode> scene(const std::string& family, const MyRegionThemePalette& palette) {
  const std::string faction = "#E4572E";
  if (family == "island") {
    auto owned = sampleTile(TerrainBiome::forestAndJungle, MyRegionTileAffiliation::owned, 9, 7);
    auto rival = sampleTile(TerrainBiome::grassland, MyRegionTileAffiliation::rivalAtWar, 4, 3);
    auto wild = sampleTile(TerrainBiome::desert, MyRegionTileAffiliation::wild, 0, 1);
    return row({buildTileNode(owned, palette, faction), buildTileNode(rival, palette, faction),
                buildTileNode(wild, palette, faction)},
               2.1f);
  }
  if (family == "biomes") {
    std::vector<RegionModelNode> tiles;
    // The index is cast straight to TerrainBiome, so the bound must follow the enum's numbering.
    for (int b = 0; b < 7; ++b) {
      auto tile = sampleTile(static_cast<TerrainBiome>(b), MyRegionTileAffiliation::owned, 2, 10 + b);
      tile.seed = static_cast<std::uint64_t>(b == 5 ? 0 : b);
      auto node = buildTileNode(tile, palette, faction);
      // Four columns at x -3.15, -1.05, 1.05 and 3.15; the remaining three tiles fill the second
      // row from the left, leaving its last column empty.
      node.position = {static_cast<float>(b % 4) * 2.1f - 3.15f, 0, b < 4 ? -1.1f : 1.1f};
      tiles.push_back(std::move(node));
    }
    RegionModelNode root("preview");
    for (auto& t : tiles) root.add(std::move(t));
    return root;
  }
  // Lines up tiers 1 to 3 of one builder from left to right.
  const auto tiers = [&](const std::function<RegionModelNode(std::int64_t)>& build) {
    return row({build(1), build(2), build(3)}, 1.5f);
  };
  if (family == "citadel") return tiers([&](std::int64_t t) { return buildHomeBaseNode(t, palette, faction); });
  if (family == "market") return tiers([&](std::int64_t t) { return buildMarketNode(t, palette, faction); });
  if (family == "spring") return tiers([&](std::int64_t t) { return buildSpringNode(t, palette, faction); });
  if (family == "infantry" || family == "emplacements") {
    const bool foot = family == "infantry";
    RegionModelNode root("preview");
    for (int t = 1; t <= 3; ++t) {
      std::vector<RegionModelNode> members;
      if (foot) {
        members = {buildVanguardUnitNode(t, palette, faction), buildArcherUnitNode(t, palette, faction),
                   buildMedicUnitNode(t, palette, faction)};
      } else {
        members = {buildSiphonNode(t, palette), buildBeamNode(t, palette), buildArtilleryNode(t, palette)};
      }
      auto line = row(std::move(members), foot ? 0.8f : 1.5f);
      // One line per tier along z, with tier 2 at the origin; row has already centred each line in
      // x.
      line.position[2] = (static_cast<float>(t) - 2) * (foot ? 0.8f : 1.5f);
      root.add(std::move(line));
    }
    return root;
  }
  return std::nullopt;
}

}  // namespace

// Each name needs a matching branch in scene, otherwise meshKey returns an empty string for it.
QStringList RegionFamilyPreview::families() const {
  return {"island", "biomes", "citadel", "market", "spring", "infantry", "emplacements"};
}

// Builds, bakes and normalises the scene on each call, stores the mesh in the shared cache and
// returns its key. An unknown family returns early and stores nothing.
QString RegionFamilyPreview::meshKey(const QString& family, bool tactical) const {
  const auto palette = MyRegionThemePalette::palette(tactical ? MyRegionThemeStyle::tactical : MyRegionThemeStyle::sunlit,
                                                     FloatingIslandThemePreset::defaultTheme);
  const auto tree = scene(family.toStdString(), palette);
  if (!tree) return {};
  app::Mesh mesh;
  bake(*tree, localOf(*tree), mesh);
  const auto bounds = mesh.positionBounds();
  const auto extent = bounds.extent();
  // Scales the longest side to 2: extents of 6, 1 and 3 give a factor of 1/3. The 0.001 floor
  // avoids dividing by zero for an empty or point-sized mesh.
  const float scale = 2.0f / std::max({extent.x, extent.y, extent.z, 0.001f});
  const auto centre = bounds.centre();
  // The right-hand factor applies first, so the centre moves to the origin before scaling; the
  // reverse order would shift by an unscaled distance.
  const auto fit = Transform::scaling({scale, scale, scale}) * Transform::translation(centre * -1.0f);
  // The style is part of the key so both variants of a family can be cached side by side.
  const std::string key = "preview:" + family.toStdString() + (tactical ? ":tactical" : ":sunlit");
  app::RegionMeshCache::shared().put(key, mesh.transformed(fit));
  return QString::fromStdString(key);
}

}  // namespace tilora::region
