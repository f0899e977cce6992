#pragma once
// Process-wide caches of the region scene's meshes and materials, keyed by
// the parameters they were built from, so that equal shapes and equal
// surfaces are built once and shared by every node. GUI thread only: the
// scene is built there and nothing here locks.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "app/region/region_material.hpp"
#include "app/region/region_mesh.hpp"
#include "app/region/region_shapes.hpp"

namespace tilora::app {

// A cached mesh and the key it is cached under; the key is what the Qt Quick
// 3D geometry asks for.
struct RegionMeshRef {
  std::string key;
  std::shared_ptr<const Mesh> mesh;

  explicit operator bool() const { return mesh != nullptr; }
};

class RegionMeshCache {
 public:
  static RegionMeshCache& shared();

  // The mesh under `key`, built by `build` on the first request.
  RegionMeshRef get(const std::string& key, const std::function<Mesh()>& build);
  // Stores a mesh built elsewhere (replacing one of the same key).
  RegionMeshRef put(const std::string& key, Mesh mesh);
  // Null when absent; counts no hit or miss.
  RegionMeshRef find(const std::string& key) const;
  // Drops one entry; meshes still held elsewhere live on.
  void erase(const std::string& key) { meshes_.erase(key); }

  std::size_t size() const { return meshes_.size(); }
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  void clear();

 private:
  std::unordered_map<std::string, std::shared_ptr<const Mesh>> meshes_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

class RegionMaterialCache {
 public:
  static RegionMaterialCache& shared();

  // The one shared object equal to `material`.
  RegionMaterialRef get(const RegionMaterial& material);

  std::size_t size() const { return materials_.size(); }
  std::size_t hits() const { return hits_; }
  std::size_t misses() const { return misses_; }
  void clear();

 private:
  std::unordered_map<std::string, RegionMaterialRef> materials_;
  std::size_t hits_ = 0;
  std::size_t misses_ = 0;
};

// Shorthand for the shared material cache.
RegionMaterialRef regionMaterial(const RegionMaterial& material);

// The shape library through the mesh cache: equal parameters give the same
// mesh object. Keys name the shape and its parameters. Rounds (cylinders,
// cones, spheres) are built with the segments their size shows
// (shapes::drawnRoundSegments), and their keys name the count built; so are
// a box's rounded edges.
namespace meshes {
RegionMeshRef cylinder(float radius, float height, int radialSegments = shapes::kDefaultRadialSegments);
RegionMeshRef cone(float topRadius, float bottomRadius, float height, int radialSegments = shapes::kDefaultRadialSegments);
RegionMeshRef sphere(float radius, int segments = shapes::kDefaultSphereSegments);
RegionMeshRef box(float width, float height, float length, float chamfer = 0);
RegionMeshRef pyramid(float width, float height, float length);
RegionMeshRef torus(float ringRadius, float pipeRadius);
RegionMeshRef plane(float width, float height);
RegionMeshRef hexPrism(float radius, float depth, float chamfer);
RegionMeshRef hexFrustum(float topRadius, float bottomRadius, float height);
RegionMeshRef hexOutline(float radius, float y);
// The flat-shaded copy of a cached mesh, cached itself.
RegionMeshRef flatShaded(const RegionMeshRef& mesh);
// A key fragment for a number: shortest text that reads back the same float.
std::string number(float value);
}  // namespace meshes

}  // namespace tilora::app
