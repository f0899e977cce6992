#pragma once
// Turns model trees into what the renderer draws. Per tile: one merged mesh
// of its static opaque parts (colour and surface values per vertex, so one
// draw), one of its static translucent parts, a separate mesh per animated
// node, and its outline and crease lines. Across the region: shared
// decoration as instance tables (one draw per prototype) and every line in
// one batch. Meshes of the primitives and materials are cached by parameters.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/region/models/model_shapes.hpp"
#include "app/region/models/model_transform.hpp"
#include "app/region/models/region_model_node.hpp"
#include "app/region/models/region_tile_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region {

// Vertex-coloured triangles: diffuse colour with alpha, (roughness,
// metalness) and emission colour × intensity per vertex.
struct MergedMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 3>> normals;
  std::vector<std::array<float, 4>> colors;
  std::vector<std::array<float, 2>> surface;
  std::vector<std::array<float, 3>> emission;
  std::vector<std::uint32_t> indices;

  bool empty() const { return indices.empty(); }
  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  std::array<float, 3> boundsMin() const;
  std::array<float, 3> boundsMax() const;
  void append(const ModelMesh& mesh, const ModelTransform& transform, const std::array<float, 4>& color,
              const RegionMaterialSpec& material);
};

// Coloured line segments (pairs of positions).
struct LineBatch {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 4>> colors;
  std::size_t segmentCount() const { return positions.size() / 2; }
};

struct AnimatedPart {
  std::string name;
  // The node's frame within the tile; its mesh is in that frame.
  ModelTransform transform;
  RegionMotion motion;
  MergedMesh opaque;
  MergedMesh translucent;
};

// One instance of a shared decoration prototype, in scene coordinates.
struct InstanceEntry {
  ModelTransform transform;
  // Set when the instance sways or bobs: `pivot` is the moving node's frame
  // and `offset` the shape's frame under it.
  std::optional<RegionMotion> motion;
  ModelTransform pivot;
  ModelTransform offset;
  std::string tileName;
};

struct InstancePrototype {
  std::shared_ptr<const ModelMesh> mesh;
  RegionMaterialSpec material;
  std::vector<InstanceEntry> instances;
};

struct TileContent {
  std::string name;  // "hex:q,r", the pickable node
  std::array<float, 3> position{0, 0, 0};
  MergedMesh opaque;
  MergedMesh translucent;
  std::vector<AnimatedPart> animated;
  LineBatch lines;  // tile-local
  bool castsShadow = false;
};

// Materials by their parameters, each kept once.
class ModelMaterialCache {
 public:
  // Index of the material; equal specs give the same index.
  std::size_t materialIndex(const RegionMaterialSpec& spec);
  const RegionMaterialSpec& material(std::size_t index) const { return materials_[index]; }
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  std::size_t size() const { return materials_.size(); }

 private:
  std::vector<RegionMaterialSpec> materials_;
  std::map<std::string, std::size_t> byKey_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

// Colour of a "#RRGGBB" text (also eight digits, the first two ignored).
std::array<float, 4> colorOfHex(const std::string& hex, float alpha);

struct RegionContentStats {
  std::size_t tiles = 0;
  std::size_t meshes = 0;      // distinct meshes handed to the renderer
  std::size_t drawCalls = 0;   // without shadow passes
  std::size_t instances = 0;   // instanced decoration entries
  std::size_t vertices = 0;    // merged, animated and prototype vertices
  std::size_t lineSegments = 0;
};

// The scene content of a whole region.
struct RegionSceneContent {
  std::vector<TileContent> tiles;
  std::map<std::string, InstancePrototype> prototypes;  // by shape and material
  LineBatch lines;                                      // every tile's lines, in scene coordinates
  RegionContentStats stats() const;
};

class TileAssembler {
 public:
  // Adds one tile tree; its instanced subtrees go into `content.prototypes`.
  TileContent assemble(const RegionModelNode& tile, RegionSceneContent& content);

  ModelMeshCache& meshes() { return meshes_; }
  ModelMaterialCache& materials() { return materials_; }

 private:
  ModelMeshCache meshes_;
  ModelMaterialCache materials_;
};

// Builds and assembles every render tile of the snapshot.
RegionSceneContent buildRegionContent(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette,
                                      TileAssembler& assembler, const RegionTileBuildContext& context = {});

// The crease and boundary edges of a triangle mesh sharper than the threshold.
std::vector<std::array<std::array<float, 3>, 2>> creaseEdges(const ModelMesh& mesh, float thresholdDegrees);

}  // namespace tilora::region
