// Counting, bounds, merging and building helpers of the region scene's mesh.
#include "app/region/region_mesh.hpp"

#include <algorithm>
#include <limits>

namespace tilora::app {

// Measures, merges, moves and builds indexed meshes. Builders add vertices and index them from a
// subset; `append` then joins finished parts into one mesh, shifting their indices past the
// vertices already there. Optional attribute lists must stay either empty or as long as the
// positions, and mirrored triangle lists get their winding reversed.
std::size_t MeshSubset::primitiveCount() const {
  switch (primitive) {
    case PrimitiveType::triangles: return indices.size() / 3;
    // Past the first two indices, each further one adds a triangle, so 5 indices give 3. The size
    // is unsigned, so without the check a shorter strip would wrap to a huge count.
    case PrimitiveType::triangleStrip: return indices.size() >= 3 ? indices.size() - 2 : 0;
    case PrimitiveType::lines: return indices.size() / 2;
  }
  return 0;
}

std::size_t Mesh::indexCount() const {
  std::size_t n = 0;
  for (const auto& s : subsets) n += s.indices.size();
  return n;
}

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (const auto& s : subsets)
    if (s.primitive != PrimitiveType::lines) n += s.primitiveCount();
  return n;
}

bool Mesh::isLines() const {
  // `all_of` is true for an empty list, so the first test keeps a mesh without subsets from
  // counting as lines.
  return !subsets.empty() && std::all_of(subsets.begin(), subsets.end(),
                                         [](const MeshSubset& s) { return s.primitive == PrimitiveType::lines; });
}

Bounds Mesh::positionBounds() const {
  if (positions.empty()) return {};
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The box starts inside out so that the first point sets both corners. An empty mesh has to
  // return earlier, or these infinities would be the result.
  Bounds b{{inf, inf, inf}, {-inf, -inf, -inf}};
  for (const auto& p : positions) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
  }
  return b;
}

Bounds Mesh::bounds() const { return reportedBounds ? *reportedBounds : positionBounds(); }

void Mesh::append(const Mesh& part, const Transform& transform, int materialSlot) {
  // Taken before any vertex is added: it is both the shift for the part's indices and the length
  // to which earlier attributes are padded.
  const auto base = static_cast<std::uint32_t>(positions.size());
  // Optional attributes stay aligned with the positions: a part without them
  // gets neutral values, earlier vertices get them when a part brings some.
  const auto pad = [&](auto& list, const auto& partList, auto neutral) {
    if (partList.empty() && list.empty()) return;
    // Adding 3 coloured vertices to 4 uncoloured ones first fills 4 white entries here, and the
    // insert below brings the list to 7. If the part has no colours, the next line fills its 3
    // entries instead.
    list.resize(base, neutral);
    if (partList.empty()) list.resize(base + part.positions.size(), neutral);
  };
  pad(normals, part.normals, Vec3{0, 1, 0});
  pad(colors, part.colors, Rgba{1, 1, 1, 1});
  pad(uvs, part.uvs, Vec2{});
  for (const auto& p : part.positions) positions.push_back(transform.apply(p));
  for (const auto& n : part.normals) normals.push_back(transform.applyNormal(n));
  colors.insert(colors.end(), part.colors.begin(), part.colors.end());
  uvs.insert(uvs.end(), part.uvs.begin(), part.uvs.end());

  const bool flip = transform.mirrors();
  for (const auto& s : part.subsets) {
    auto target = std::find_if(subsets.begin(), subsets.end(), [&](const MeshSubset& t) {
      // Strips keep their own subsets: running two index lists together would draw extra triangles
      // across the seam.
      return t.materialSlot == materialSlot && t.primitive == s.primitive && s.primitive != PrimitiveType::triangleStrip;
    });
    if (target == subsets.end()) {
      subsets.push_back(MeshSubset{s.primitive, {}, materialSlot});
      // `push_back` may move the vector's storage, so the iterator is fetched again before a
      // reference is taken from it.
      target = subsets.end() - 1;
    }
    auto& out = target->indices;
    if (flip && s.primitive == PrimitiveType::triangles) {
      for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
        out.push_back(base + s.indices[i]);
        // Swapping the last two corners turns (0, 1, 2) into (0, 2, 1), which reverses the facing.
        out.push_back(base + s.indices[i + 2]);
        out.push_back(base + s.indices[i + 1]);
      }
    } else {
      for (auto i : s.indices) out.push_back(base + i);
    }
  }
}

Mesh Mesh::transformed(const Transform& transform) const {
  // The reported bounds aren't carried over, so `bounds()` of the result is measured from the
  // moved positions.
  Mesh out;
  out.positions.reserve(positions.size());
  for (const auto& p : positions) out.positions.push_back(transform.apply(p));
  for (const auto& n : normals) out.normals.push_back(transform.applyNormal(n));
  out.colors = colors;
  out.uvs = uvs;
  out.subsets = subsets;
  if (transform.mirrors())
    for (auto& s : out.subsets)
      if (s.primitive == PrimitiveType::triangles)
        for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) std::swap(s.indices[i + 1], s.indices[i + 2]);
  return out;
}

// Adds one normal per position, so the lists stay aligned if they were before. The returned index
// goes into a subset's index list.
std::uint32_t Mesh::addVertex(Vec3 position, Vec3 normal) {
  positions.push_back(position);
  normals.push_back(normal);
  return static_cast<std::uint32_t>(positions.size() - 1);
}

// Creates the missing subsets up to `index` as triangle lists whose material slot is their own
// position: asking an empty mesh for 2 creates slots 0, 1 and 2. Growing the subset list later can
// invalidate the returned reference.
MeshSubset& Mesh::subset(int index) {
  while (static_cast<int>(subsets.size()) <= index)
    subsets.push_back(MeshSubset{PrimitiveType::triangles, {}, static_cast<int>(subsets.size())});
  return subsets[static_cast<std::size_t>(index)];
}

void Mesh::addFlatTriangle(Vec3 a, Vec3 b, Vec3 c, int subsetIndex) {
  // The normal follows the right-hand rule: (0, 0, 0), (1, 0, 0), (0, 1, 0) gives (0, 0, 1).
  // Corners on one line give a zero normal.
  const Vec3 n = (b - a).cross(c - a).normalized();
  // This reference survives the `addVertex` calls because they grow the vertex lists, not the
  // subsets.
  auto& s = subset(subsetIndex);
  s.indices.push_back(addVertex(a, n));
  s.indices.push_back(addVertex(b, n));
  s.indices.push_back(addVertex(c, n));
}

}  // namespace tilora::app
