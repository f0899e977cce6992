#pragma once
// The region scene's plain mesh: vertex positions with optional normals,
// colours and texture coordinates, and index lists (subsets) each drawn with
// one material slot. Every model of the scene is built as one of these on the
// CPU; RegionMeshGeometry hands it to Qt Quick 3D.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/region/region_math.hpp"

namespace tilora::app {

enum class PrimitiveType { triangles, triangleStrip, lines };

struct MeshSubset {
  PrimitiveType primitive = PrimitiveType::triangles;
  std::vector<std::uint32_t> indices;
  // Index into the node's material list.
  int materialSlot = 0;

  // Triangles of a list, triangles of a strip, or lines.
  std::size_t primitiveCount() const;
};

struct Bounds {
  Vec3 min;
  Vec3 max;
  Vec3 centre() const { return (min + max) * 0.5f; }
  Vec3 extent() const { return max - min; }
};

struct Mesh {
  std::vector<Vec3> positions;
  // Each either empty or one entry per position.
  std::vector<Vec3> normals;
  std::vector<Rgba> colors;
  std::vector<Vec2> uvs;
  std::vector<MeshSubset> subsets;
  // The box a model file's loader reports, which may differ from the stored
  // positions (a file can store positions scaled); absent for built meshes.
  std::optional<Bounds> reportedBounds;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t indexCount() const;
  std::size_t triangleCount() const;
  bool isLines() const;
  // Reported bounds if there are any, else those of the positions; a mesh
  // without positions has zero bounds.
  Bounds bounds() const;
  Bounds positionBounds() const;

  // Appends `part` moved by `transform`; every subset of the part goes to
  // `materialSlot` and is merged into an existing subset of that slot and
  // primitive, so a merged mesh draws once per material. Mirroring
  // transforms flip the winding so faces stay outward.
  void append(const Mesh& part, const Transform& transform, int materialSlot);
  // The mesh with every vertex moved by `transform`.
  Mesh transformed(const Transform& transform) const;

  // Helpers for builders: a vertex with a normal, and a flat triangle of
  // three fresh vertices whose normal is the face normal.
  std::uint32_t addVertex(Vec3 position, Vec3 normal);
  void addFlatTriangle(Vec3 a, Vec3 b, Vec3 c, int subset = 0);
  MeshSubset& subset(int index = 0);
};

}  // namespace tilora::app
