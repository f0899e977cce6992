#pragma once
// The scene's faceted "studio" look for any mesh: flat shading (every
// triangle its own three vertices and face normal) and thin lines along the
// crease and boundary edges. Pure functions over meshes; the cached variants
// live with the mesh cache.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "app/region/region_mesh.hpp"
#include "app/region/region_node.hpp"

namespace tilora::app {

struct MyRegionGeometryHelper {
  MyRegionGeometryHelper() = delete;

  struct Vector3d {
    double x = 0;
    double y = 0;
    double z = 0;
    bool operator==(const Vector3d&) const = default;
  };

  struct ExtractedTriangle {
    Vector3d v0;
    Vector3d v1;
    Vector3d v2;
    // Unit face normal.
    Vector3d normal;
  };

  // A position on a grid of 0.0005 units (× 2000, rounded half away from
  // zero), so corners written separately meet again.
  struct QuantizedPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    static QuantizedPoint of(const Vector3d& p);
    auto operator<=>(const QuantizedPoint&) const = default;
  };

  // One undirected edge: `a` is the lexicographically smaller end.
  struct EdgeKey {
    QuantizedPoint a;
    QuantizedPoint b;

    static EdgeKey of(const QuantizedPoint& p, const QuantizedPoint& q);
    bool operator==(const EdgeKey&) const = default;
  };
  struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& key) const noexcept;
  };

  // The mesh's positions in model space: when a reported box differs from the
  // stored positions' box, positions are mapped onto it per axis.
  static std::vector<Vec3> readScaledVectors(const Mesh& mesh);
  // Triangles of a triangle list or strip (lines give none), skipping those
  // with an index past the positions or (almost) no area.
  static std::vector<ExtractedTriangle> extractTriangles(const MeshSubset& subset, const std::vector<Vec3>& vertices);
  // Unshared vertices with per-face normals, one triangle subset per
  // surviving subset (same material slot); colours and texture coordinates
  // are dropped. A mesh without positions or triangles comes back unchanged.
  static Mesh flatShaded(const Mesh& mesh);
  // Lines along the edges that only one face has, or whose faces meet at more
  // than `thresholdDegrees`; none when no such edge exists.
  static std::optional<Mesh> crispEdges(const Mesh& mesh, float thresholdDegrees);
  // A node drawing those lines in `colorHex` at `opacity`, unlit, reading but
  // not writing depth, scaled by 1.002 to sit just outside the surfaces,
  // decorative and casting no shadow. The lines are cached with the mesh.
  static std::optional<RegionNode> crispEdgesNode(const RegionMeshRef& mesh, float thresholdDegrees,
                                                  std::string_view colorHex, double opacity);
};

}  // namespace tilora::app
