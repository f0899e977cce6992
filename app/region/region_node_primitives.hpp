#pragma once
// Node-level building blocks shared by every model builder of the region
// scene: the standard material, the pointy hex prism and frustum, the crisp
// hex outline, the bob motion and the boulder. Meshes and materials come from
// the shared caches, so equal calls share them.
#include <string_view>

#include "app/region/region_material.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node.hpp"

namespace tilora::app::MyRegionNodeBuilders {

// Physically based, opaque colour of `hex`, the roughness, metalness 0.04
// unless given, single-sided.
RegionMaterialRef standardMaterial(std::string_view hex, float roughness, float metalness = 0.04f);

// A node showing `mesh` with one material.
RegionNode meshNode(const RegionMeshRef& mesh, const RegionMaterialRef& material, std::string name = {});

// The hex prism in its own x-y plane, extruded along z (see shapes::hexPrism).
RegionMeshRef pointyTopHexPrism(float radius, float depth, float chamfer);
// A prism laid flat (Euler x = −π/2): extrusion along y, centred on
// `position`.
RegionNode lyingPrismNode(float radius, float depth, float chamfer, const RegionMaterialRef& material,
                          Vec3 position = {});

// Hex frustum along y, centred, faces outward.
RegionNode makeHexFrustumNode(float topRadius, float bottomRadius, float height, const RegionMaterialRef& material);

// The hex's six corners at height y joined by lines, unlit in `colorHex` at
// `opacity`, reading depth; decorative.
RegionNode buildCrispHexOutline(float radius, float y, std::string_view colorHex, float opacity);

// Up by `amplitude` and down again, each over `duration` seconds, eased,
// forever.
RegionMotion bobAction(float amplitude, float duration);

// A rounded box of 1.4 × 0.95 × 1.2 radius (chamfer 0.35 radius) in `hex`,
// roughness 0.88, casting a shadow; smooth, not flat-shaded.
RegionNode buildBoulderNode(float radius, std::string_view hex);

}  // namespace tilora::app::MyRegionNodeBuilders
