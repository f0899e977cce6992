// Packing of a region mesh into Qt Quick 3D's vertex and index buffers.
#include "app/region/region_mesh_geometry.hpp"

#include <QVector3D>
#include <algorithm>
#include <cstring>

#include "app/region/region_geometry_helper.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {

// Starts as an empty mesh with a real stride: Quick 3D divides by the stride
// of a geometry it draws, so one that never got a key must not have 0.
RegionMeshGeometry::RegionMeshGeometry(QQuick3DObject* parent) : QQuick3DGeometry(parent) { setMesh(Mesh{}); }

// Looks up a cached mesh by key and packs it into interleaved vertex data, a 32-bit index list and
// per-material ranges for Qt Quick 3D. The mesh must be in RegionMeshCache before its key is set:
// an unknown key gives an empty geometry, and setting the same key again does nothing. The listing
// of attributes and the writing of vertices must agree on order and sizes.
void RegionMeshGeometry::setMeshKey(const QString& key) {
  if (key == meshKey_) return;
  meshKey_ = key;
  const auto ref = RegionMeshCache::shared().find(key.toStdString());
  setMesh(ref ? *ref.mesh : Mesh{});
  Q_EMIT meshKeyChanged();
}

// Bytes per vertex: positions with normals and texture coordinates take 3 + 3 + 2 = 8 floats, or
// 32 bytes. An empty mesh still gets 12.
int RegionMeshGeometry::strideFor(const Mesh& mesh) {
  int floats = 3;
  if (!mesh.normals.empty()) floats += 3;
  if (!mesh.colors.empty()) floats += 4;
  if (!mesh.uvs.empty()) floats += 2;
  return floats * static_cast<int>(sizeof(float));
}

void RegionMeshGeometry::setMesh(const Mesh& mesh) {
  // Drops the attributes and subsets of the previous mesh, which the calls below would otherwise
  // add to.
  clear();
  vertexCount_ = static_cast<int>(mesh.positions.size());
  const bool lines = mesh.isLines();
  const int stride = strideFor(mesh);
  // The bytes start uninitialised, so the loop has to fill the whole stride of every vertex. It
  // reads the optional lists by position index, which needs them to be as long as the positions.
  QByteArray vertices(vertexCount_ * stride, Qt::Uninitialized);
  auto* out = reinterpret_cast<float*>(vertices.data());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const auto& p = mesh.positions[i];
    *out++ = p.x;
    *out++ = p.y;
    *out++ = p.z;
    if (!mesh.normals.empty()) {
      *out++ = mesh.normals[i].x;
      *out++ = mesh.normals[i].y;
      *out++ = mesh.normals[i].z;
    }
    if (!mesh.colors.empty()) {
      *out++ = mesh.colors[i].r;
      *out++ = mesh.colors[i].g;
      *out++ = mesh.colors[i].b;
      *out++ = mesh.colors[i].a;
    }
    if (!mesh.uvs.empty()) {
      *out++ = mesh.uvs[i].x;
      *out++ = mesh.uvs[i].y;
    }
  }
  // Offsets repeat the order written above. With all attributes present, normals start at byte 12,
  // colours at 24 and texture coordinates at 40, in a stride of 48.
  int offset = 0;
  addAttribute(Attribute::PositionSemantic, offset, Attribute::F32Type);
  offset += 3 * 4;
  if (!mesh.normals.empty()) {
    addAttribute(Attribute::NormalSemantic, offset, Attribute::F32Type);
    offset += 3 * 4;
  }
  if (!mesh.colors.empty()) {
    addAttribute(Attribute::ColorSemantic, offset, Attribute::F32Type);
    offset += 4 * 4;
  }
  if (!mesh.uvs.empty()) addAttribute(Attribute::TexCoord0Semantic, offset, Attribute::F32Type);
  addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);

  // Every subset goes in as a plain list of its primitive.
  std::vector<std::uint32_t> indices;
  struct Range { int offset; int count; };
  std::vector<Range> ranges;
  // Quick 3D matches materials to subsets by order, so subsets go in by
  // material slot, those of one slot as one range.
  std::vector<const MeshSubset*> ordered;
  // A geometry has a single primitive type, so in a mesh that mixes lines with triangles the line
  // subsets are left out.
  for (const auto& subset : mesh.subsets)
    if (lines == (subset.primitive == app::PrimitiveType::lines)) ordered.push_back(&subset);
  // The stable sort keeps subsets of one slot in their mesh order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const MeshSubset* a, const MeshSubset* b) { return a->materialSlot < b->materialSlot; });
  for (const auto* subset : ordered) {
    const int start = static_cast<int>(indices.size());
    if (subset->primitive == app::PrimitiveType::triangleStrip) {
      for (std::size_t i = 0; i + 2 < subset->indices.size(); ++i) {
        const bool odd = i % 2 == 1;
        // Odd triangles of a strip run the other way round, so their first two corners are
        // swapped: strip 0, 1, 2, 3 becomes (0, 1, 2) and (2, 1, 3).
        indices.insert(indices.end(), {subset->indices[odd ? i + 1 : i], subset->indices[odd ? i : i + 1],
                                       subset->indices[i + 2]});
      }
    } else {
      indices.insert(indices.end(), subset->indices.begin(), subset->indices.end());
    }
    while (static_cast<int>(ranges.size()) < subset->materialSlot) ranges.push_back({start, 0});
    // Slots without a subset have received empty ranges by now, so a range's position equals its
    // slot. Six indices in slot 0 and three in slot 2 give {0, 6}, {6, 0}, {6, 3}; a further
    // subset of slot 2 would lengthen the last range.
    const int count = static_cast<int>(indices.size()) - start;
    if (static_cast<int>(ranges.size()) == subset->materialSlot + 1) ranges.back().count += count;
    else ranges.push_back({start, count});
  }
  QByteArray indexData(static_cast<qsizetype>(indices.size() * sizeof(std::uint32_t)), Qt::Uninitialized);
  if (!indices.empty()) std::memcpy(indexData.data(), indices.data(), static_cast<std::size_t>(indexData.size()));

  // Measured from the positions being uploaded, since a mesh's reported bounds may describe
  // another scale.
  const Bounds b = mesh.positionBounds();
  const QVector3D min(b.min.x, b.min.y, b.min.z), max(b.max.x, b.max.y, b.max.z);
  setStride(stride);
  setVertexData(vertices);
  setIndexData(indexData);
  setPrimitiveType(lines ? PrimitiveType::Lines : PrimitiveType::Triangles);
  setBounds(min, max);
  // A single range covers the whole index list, so it needs no subset. A mesh using just slot 1
  // has two ranges, the first empty, and so keeps its material index.
  if (ranges.size() > 1)
    for (const auto& r : ranges) addSubset(r.offset, r.count, min, max);
  update();
}

}  // namespace tilora::app
