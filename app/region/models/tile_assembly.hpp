#pragma once
// Turns model trees into what the renderer draws. Per tile: one mesh of its
// static parts in which every matte opaque part shares one vertex-coloured
// subset (one draw for the whole island base) and other surfaces (metal,
// glow, glass) keep a subset each; a separate mesh per animated node; its
// outline and crease lines; and the pieces built as scene nodes elsewhere,
// kept as they come. Across the region: shared decoration as instance tables
// (one draw per prototype) and every line in one batch.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/region/models/region_model_node.hpp"
#include "app/region/models/region_tile_node.hpp"
#include "app/region/region_instancing.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

// A mesh with the material of each of its subset slots.
struct MaterialMesh {
  app::Mesh mesh;
  std::vector<app::RegionMaterialRef> materials;

  bool empty() const { return mesh.subsets.empty(); }
  std::size_t drawCount() const { return mesh.subsets.size(); }
  // Appends the part in the frame; matte opaque parts go to the shared
  // vertex-coloured slot, others to the slot of their material.
  void append(const app::Mesh& part, const app::Transform& frame, const MaterialParams& material);
  // The same for a scene node's mesh: subset `subset` (all when negative)
  // with its material.
  void append(const app::Mesh& part, const app::Transform& frame, const app::RegionMaterialRef& material,
              int subset = -1);

 private:
  void appendTo(const app::Mesh& part, const app::Transform& frame, const app::RegionMaterialRef& slotMaterial,
                const app::Rgba& color, int subset);
};

// The material of the shared vertex-coloured slot.
const app::RegionMaterialRef& matteVertexColorMaterial();
// Whether a material joins that slot: lit, opaque, single-sided, not metal,
// no glow. Its roughness becomes the slot's.
bool joinsMatteSlot(const MaterialParams& material);
bool joinsMatteSlot(const app::RegionMaterial& material);

struct LineBatch {
  std::vector<app::Vec3> positions;  // pairs
  std::vector<app::Rgba> colors;
  std::size_t segmentCount() const { return positions.size() / 2; }
  void append(const app::Mesh& lines, const app::Transform& frame, const app::Rgba& color);
};

struct AnimatedPart {
  std::string name;
  // The node's frame within the tile; the mesh is in that frame.
  app::Transform transform;
  app::RegionMotion motion;
  // The frame of the node's parent within the tile and the node's own rest
  // pose with its motion, so a view can place it at any time of the motion.
  app::Transform parentFrame;
  app::RegionNode pivot;
  MaterialMesh mesh;
};

// One instance of a shared prototype, in scene coordinates.
struct InstanceEntry {
  // At rest.
  app::Transform transform;
  // Set when the instance sways or bobs: `pivot` is the moving node's rest
  // pose carrying the motion, `pivotParent` the frame of its parent in the
  // scene and `offset` the shape's frame under the moving node.
  std::optional<app::RegionMotion> motion;
  app::Transform pivotParent;
  app::RegionNode pivot;
  app::Transform offset;
  // Entries under one moving node carry the same number within their tile,
  // so the node's pose is worked out once for all of them.
  int pivotGroup = -1;
  std::string tileName;
  // Turns to face the camera (the badges); the renderer sets its rotation.
  bool billboard = false;
  // Drawn after the scene's other content (the badges' order).
  int renderingOrder = 0;
};

// The moving node's own frame in the scene `seconds` into its motion; a
// moving entry's frame is this times its offset.
app::Transform posedPivot(const InstanceEntry& entry, double seconds);

struct InstancePrototype {
  app::RegionMeshRef mesh;
  app::RegionMaterialRef material;
  std::vector<InstanceEntry> instances;
  // Equal parts that differ only here are two prototypes.
  bool castsShadow = false;
};

// The prototype's instances as the Quick 3D instance table takes them
// (position, Euler angles, scale). The props scale unevenly only at their
// leaves, so every transform splits this way without shear.
std::vector<app::RegionInstance> instanceTableOf(const InstancePrototype& prototype);
// One instance of that table: the transform as position, Euler angles, scale.
app::RegionInstance instanceOf(const app::Transform& transform);

struct TileContent {
  std::string name;  // "hex:q,r", the pickable model
  app::Vec3 position;
  MaterialMesh staticMesh;
  std::vector<AnimatedPart> animated;
  LineBatch lines;  // tile-local
  // Pieces kept as scene nodes (moving, camera-facing or textured parts of
  // the badge, markers and props), in the tile's frame; their static parts
  // are merged like the rest.
  std::vector<app::RegionNode> overlays;
  bool castsShadow = false;
};

struct RegionContentStats {
  std::size_t tiles = 0;
  std::size_t meshes = 0;     // meshes handed to the renderer
  std::size_t drawCalls = 0;  // without shadow passes, the sum of the next four and the line batch
  std::size_t tileDraws = 0;
  std::size_t animatedDraws = 0;
  std::size_t overlayDraws = 0;
  std::size_t prototypeDraws = 0;
  std::size_t instances = 0;  // instanced decoration entries
  std::size_t vertices = 0;
  std::size_t lineSegments = 0;
};

struct RegionSceneContent {
  std::vector<TileContent> tiles;
  std::map<std::string, InstancePrototype> prototypes;  // by mesh key and material object
  LineBatch lines;                                      // all tiles, scene coordinates
  RegionContentStats stats() const;
};

// Assembles one tile tree; its instanced subtrees go into `content`.
TileContent assembleTile(const RegionModelNode& tile, RegionSceneContent& content);

// Builds and assembles every render tile of the snapshot.
RegionSceneContent buildRegionContent(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette,
                                      const RegionTileBuildContext& context = {});

// The whole tree flattened into one mesh (animated parts at rest, instances
// in place), for previews.
MaterialMesh flattenForPreview(const RegionModelNode& node);

}  // namespace tilora::region
