#pragma once
// Triangle meshes of the model primitives, in plain C++, wound
// counter-clockwise seen from outside (the front face of Qt Quick 3D), and a
// cache that builds each distinct shape once. Segment counts a model asks for
// are kept; the defaults are low so a whole region stays within budget.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/region/models/region_model_node.hpp"

namespace tilora::region {

struct ModelMesh {
  std::vector<std::array<float, 3>> positions;
  std::vector<std::array<float, 3>> normals;
  std::vector<std::uint32_t> indices;
  bool isLines = false;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return isLines ? 0 : indices.size() / 3; }
  std::array<float, 3> boundsMin() const;
  std::array<float, 3> boundsMax() const;
};

// Defaults for shapes that give no segment count.
inline constexpr int kDefaultRadialSegments = 12;
inline constexpr int kDefaultSphereSegments = 10;
inline constexpr int kDefaultTorusRing = 16;
inline constexpr int kDefaultTorusPipe = 6;

// The mesh of one shape; flat shading gives every triangle its own corners.
ModelMesh tessellate(const RegionShape& shape, bool flatShaded);

// Text key of a shape's parameters, for caches.
std::string shapeKey(const RegionShape& shape, bool flatShaded);

// Builds every distinct (shape, shading) once and shares the result.
class ModelMeshCache {
 public:
  std::shared_ptr<const ModelMesh> mesh(const RegionShape& shape, bool flatShaded);
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  std::size_t size() const { return meshes_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const ModelMesh>> meshes_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

}  // namespace tilora::region
