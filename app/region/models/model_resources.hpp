#pragma once
// Where the model parameter trees meet the shared geometry: the cached mesh
// of a shape, the material of a material params, the motion as the scene plays
// it, and the whole tree as a scene node tree.
#include "app/region/models/region_model_node.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node.hpp"

namespace tilora::region {

// The shape's mesh from the shared cache; flat shading is cached as well.
// Repeated requests are answered from a memo keyed by the raw parameters, so
// building a region formats no cache key twice.
app::RegionMeshRef meshFor(const RegionShape& shape, bool flatShaded);
app::RegionMaterial materialFor(const MaterialParams& params);
// The shared material object of the params; equal parameters give the same object.
const app::RegionMaterialRef& materialRefFor(const MaterialParams& params);
app::RegionMotion motionFor(const RegionMotion& motion);
// The tree as scene nodes (shared meshes and materials), crease lines added
// as decorative children.
app::RegionNode toRegionNode(const RegionModelNode& node);

}  // namespace tilora::region
